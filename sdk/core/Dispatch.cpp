// The main-thread dispatcher and the reachability poller.
#include <optional>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/OVDebug.h"

namespace Olvane::Sdk {

namespace {
// Guards g_source, g_lastReading and g_before, which a caller of SetReachabilitySource and the
// poll may touch at the same time.
std::mutex g_sourceMutex;
std::function<engine::InternetReachability()> g_source;
// The source's last reading, handed to the engine; and the engine's value before a source
// first wrote it, given back when the source is cleared.
std::optional<engine::InternetReachability> g_lastReading;
std::optional<engine::InternetReachability> g_before;

// Hands the source's reading to the engine's reachability, which every reader in the game
// consults, when it changed: a scripted drop set on the engine meanwhile stays until then.
void SyncFromSource() {
  std::function<engine::InternetReachability()> source;
  {
    // The source is copied under the lock and called after it is released, so a source that itself
    // calls SetReachabilitySource does not deadlock on this non-recursive mutex.
    std::lock_guard lock(g_sourceMutex);
    source = g_source;
  }
  if (!source) return;
  const engine::InternetReachability reading = source();
  {
    std::lock_guard lock(g_sourceMutex);
    // An empty g_lastReading equals no reading, so the first reading after a reset always goes
    // through.
    if (g_lastReading == reading) return;
    g_lastReading = reading;
  }
  engine::Application::SetInternetReachability(reading);
}

// Registration is a side effect of this constant's initialisation; its value carries no
// information.
const bool g_hooks = [] {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "Olvane.MainThreadDispatcher",
                         [] { MainThreadDispatcher::Bootstrap(); });
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "Olvane.NetworkOV", [] { NetworkOV::Bootstrap(); });
  return true;
}();
}  // namespace

void MainThreadDispatcher::Bootstrap() {
  (void)g_hooks;
  if (instance) return;
  auto& object = engine::Object::Create("MainThreadDispatcher");
  instance = engine::HandleOf(object.AddComponent<MainThreadDispatcher>());
  object.KeepAcrossLoads();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  engine::MainThreadQueue::Post(std::move(action));
}

void LockedEvent::Add(Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

// Searches from the back, so a handler added twice loses its newest entry: A, B, A becomes A, B.
// An unknown handler changes nothing.
void LockedEvent::Remove(const Handler& handler) {
  std::lock_guard lock(mutex_);
  for (auto it = handlers_.end(); it != handlers_.begin();) {
    --it;
    if (*it == handler) {
      handlers_.erase(it);
      return;
    }
  }
}

// Returns a copy, so the raiser calls handlers without holding the lock and a handler may call Add
// or Remove; such a change shows in the next snapshot.
std::vector<LockedEvent::Handler> LockedEvent::Snapshot() const {
  std::lock_guard lock(mutex_);
  return handlers_;
}

void LockedEvent::Clear() {
  std::lock_guard lock(mutex_);
  handlers_.clear();
}

void NetworkOV::Bootstrap() {
  (void)g_hooks;
  if (instance) return;
  // Seeded before the component exists, so the first poll raises the event only if the state
  // really differs from the one at start.
  lastKnownHasNetwork = HasNetwork();
  auto& object = engine::Object::Create("NetworkOV");
  instance = engine::HandleOf(object.AddComponent<NetworkOV>());
  object.KeepAcrossLoads();
}

engine::InternetReachability NetworkOV::Reachability() { return engine::Application::InternetReachability(); }

bool NetworkOV::HasNetwork() { return Reachability() != engine::InternetReachability::NotReachable; }

LockedEvent& NetworkOV::NetworkChanged() {
  static LockedEvent event;
  return event;
}

void NetworkOV::SetReachabilitySource(std::function<engine::InternetReachability()> source) {
  std::optional<engine::InternetReachability> giveBack;
  {
    std::lock_guard lock(g_sourceMutex);
    // Runs before g_source is replaced, as it needs the old one: swapping one source for another
    // keeps the value saved at first.
    if (!g_source && source) g_before = engine::Application::InternetReachability();
    if (g_source && !source) giveBack = std::exchange(g_before, std::nullopt);
    g_source = std::move(source);
    g_lastReading.reset();
  }
  if (giveBack) engine::Application::SetInternetReachability(*giveBack);
  SyncFromSource();
}

void NetworkOV::OnUpdate() {
  const double now = engine::Time::UnscaledNowPrecise();
  if (now < nextPollTime) return;
  // Counted from this poll, not from the time it was due: a poll at 5.3 puts the next at 6.3 or
  // later.
  nextPollTime = now + PollInterval;
  SyncFromSource();
  const bool has = HasNetwork();
  if (has == lastKnownHasNetwork) return;
  // Stored before the handlers run, so LastKnownHasNetwork already gives them the new state.
  lastKnownHasNetwork = has;
  for (const auto& handler : NetworkChanged().Snapshot()) {
    // Caught per handler, so a standard exception from one does not keep the others from hearing
    // the change.
    try {
      if (handler.IsAlive()) handler(has);
    } catch (const std::exception& e) {
      OVDebug::LogError(std::string("NetworkChanged subscriber lỗi: ") + e.what());
    }
  }
}

}  // namespace Olvane::Sdk
