/*
 * Track calls become queued entries, and a per-frame Tick drains them into the mediation network.
 * Bootstrap, run as an Install-stage load hook, resets the shared state and creates the ticking
 * object. Readiness comes from the network's SdkInitialized callback or from a slower poll in
 * Tick. QueueLock covers the deque, while the flags and the countdown are atomics.
 */
#include "sdk/AppLovinEvents.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "sdk/standins/MediationNetwork.h"

namespace {

Olvane::Sdk::Standins::MediationNetwork& Sdk() { return Olvane::Sdk::Standins::MediationNetwork::Instance(); }

const bool g_hook = [] {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "AppLovinEvents.Bootstrap", [] { AppLovinEvents::Bootstrap(); });
  return true;
}();

}  // namespace

void AppLovinEvents::Bootstrap() {
  (void)g_hook;
  {
    std::lock_guard lock(QueueLock);
    PendingEvents.clear();
  }
  isReady = false;
  // Clearing this lets app_open go out again after another Bootstrap.
  isAppOpenSent = false;
  pollCountdown = PollInterval;
  auto& object = engine::Object::Create("[AppLovinEvents]");
  object.SetHidden(true);
  object.KeepAcrossLoads();
  object.AddComponent<AppLovinEventsRunner>();
  // A repeated Bootstrap drops its earlier handler first, so handlers do not pile up.
  if (initSubscription) Sdk().SdkInitialized.Remove(initSubscription);
  initSubscription = Sdk().SdkInitialized.Add([] { isReady = true; });
}

// Gives "level_start { value=7 }" for one parameter; a missing and an empty list both give the
// bare name.
std::string AppLovinEvents::Describe(const std::string& name, const std::optional<Parameters>& parameters) {
  if (!parameters || parameters->empty()) return name;
  std::string text = name + " { ";
  for (std::size_t i = 0; i < parameters->size(); ++i) {
    if (i) text += ", ";
    text += (*parameters)[i].first + "=" + (*parameters)[i].second;
  }
  return text + " }";
}

void AppLovinEvents::Enqueue(Entry entry) {
  if (EnableLog) engine::Log::Info(std::string(LogPrefix) + "queued " + Describe(entry.name, entry.parameters));
  bool dropped = false;
  {
    std::lock_guard lock(QueueLock);
    // At 64 entries the oldest makes room, so a 65th event pushes out the first and the size stays
    // 64.
    if (PendingEvents.size() >= MaxPendingEvents) {
      PendingEvents.pop_front();
      dropped = true;
    }
    PendingEvents.push_back(std::move(entry));
  }
  if (dropped) {
    engine::Log::Warning(std::string(LogPrefix) + "Queue đầy (" + std::to_string(MaxPendingEvents) +
                         "), đã bỏ event cũ nhất. MAX SDK vẫn chưa init?");
  }
}

void AppLovinEvents::Track(const std::string& name) { Enqueue({name, std::nullopt}); }

void AppLovinEvents::Track(const std::string& name, const Parameters& parameters) { Enqueue({name, parameters}); }

void AppLovinEvents::TrackLevelStart(int level) { Track(EventLevelStart, {{ParamValue, std::to_string(level)}}); }

void AppLovinEvents::TrackLevelComplete(int level) {
  Track(EventLevelComplete, {{ParamValue, std::to_string(level)}});
}

void AppLovinEvents::TrackTutorialComplete() { Track(EventTutorialComplete); }

void AppLovinEvents::TrackCoins(int delta) {
  // A zero change is no transaction; a spend keeps its sign, so -50 is sent as "-50".
  if (delta == 0) return;
  Track(EventVirtualResourceTransaction, {{ParamValue, std::to_string(delta)}, {ParamResourceType, ResourceTypeCoins}});
}

void AppLovinEvents::TrackUseProp() { Track(EventUseProp); }
void AppLovinEvents::TrackShopEnter() { Track(EventGameShopEnter); }
void AppLovinEvents::TrackRewardedOpportunity() { Track(EventRewardedAdOpportunity); }
void AppLovinEvents::TrackAdView() { Track(EventAdView); }
void AppLovinEvents::TrackAdClicked() { Track(EventAdClicked); }

void AppLovinEvents::Send(const Entry& entry) {
  if (EnableLog) engine::Log::Info(std::string(LogPrefix) + "sent " + Describe(entry.name, entry.parameters));
  // The pointer refers into the entry, which outlives this call. Null stands for an event tracked
  // without a list.
  Sdk().TrackEvent(entry.name, entry.parameters ? &*entry.parameters : nullptr);
}

void AppLovinEvents::Tick() {
  if (!isReady) {
    // From 60, the first 59 calls return here and the 60th reaches 0 and asks the network.
    if (--pollCountdown >= 1) return;
    pollCountdown = PollInterval;
    if (!Sdk().IsInitialized()) return;
    isReady = true;
  }
  // The exchange yields the old value, so just the first ready tick sends this, ahead of the
  // queue.
  if (!isAppOpenSent.exchange(true)) Send({EventAppOpen, std::nullopt});
  for (;;) {
    Entry next;
    {
      // The lock is released before Send, because QueueLock is not recursive and other threads may
      // be queueing meanwhile.
      std::lock_guard lock(QueueLock);
      if (PendingEvents.empty()) return;
      next = std::move(PendingEvents.front());
      PendingEvents.pop_front();
    }
    Send(next);
  }
}

std::size_t AppLovinEvents::PendingCount() {
  std::lock_guard lock(QueueLock);
  return PendingEvents.size();
}
