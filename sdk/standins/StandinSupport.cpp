/*
 * Keeps a locked record of calls, and a process-wide queue of delayed answers that a hook in the
 * Update phase empties. After() stamps an answer with its due time; the hook passes the current
 * unscaled time to RunDue(), which takes due answers out one by one in time order and runs them.
 * An atomic bound on the earliest due time lets idle frames skip the mutex.
 */
#include "sdk/standins/StandinSupport.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Olvane::Sdk::Standins {

void CallLog::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> CallLog::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t CallLog::Count(std::string_view call) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
    // The space after the prefix keeps "Load" from counting "Loaded x".
    return c == call || (c.size() > call.size() && c.compare(0, call.size(), call) == 0 && c[call.size()] == ' ');
  }));
}

void CallLog::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

namespace {

struct Due {
  double at;
  std::uint64_t seq;
  std::function<void()> answer;
};

struct SchedulerState {
  std::mutex mutex;
  std::vector<Due> due;
  std::uint64_t nextSeq = 1;
  // Written under the mutex; never above the earliest due time, so a frame with nothing due
  // answers without the lock.
  std::atomic<double> earliest{std::numeric_limits<double>::infinity()};
};

SchedulerState& State() {
  static SchedulerState state;
  return state;
}

class SchedulerHook final : public engine::RuntimeExtension {
 public:
  explicit SchedulerHook(engine::Runtime& rt) {
    rt.AddHook(engine::FramePhase::Update, -500, [] { StandinScheduler::RunDue(engine::Time::UnscaledNowPrecise()); });
  }
};

const bool g_installed = engine::JoinEveryRuntime<SchedulerHook>("sdk.standins");

double NowOrZero() {
  // Without a runtime there is no clock, so a 2 s answer queued then is stamped 2.0.
  return engine::Runtime::CurrentOrNull() ? engine::Time::UnscaledNowPrecise() : 0.0;
}

}  // namespace

void StandinScheduler::After(double seconds, std::function<void()> answer) {
  (void)g_installed;
  const double at = NowOrZero() + std::max(0.0, seconds);
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The sequence number breaks ties, so answers with equal times run in the order they were
  // queued.
  s.due.push_back({at, s.nextSeq++, std::move(answer)});
  if (at < s.earliest.load(std::memory_order_relaxed)) s.earliest.store(at, std::memory_order_release);
}

std::size_t StandinScheduler::Pending() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.due.size();
}

void StandinScheduler::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.due.clear();
  s.earliest.store(std::numeric_limits<double>::infinity(), std::memory_order_release);
}

void StandinScheduler::RunDue(double now) {
  auto& s = State();
  // Every queued time is at or after this one, so none would be due.
  if (s.earliest.load(std::memory_order_acquire) > now + 1e-9) return;
  // The lock is released before each answer runs, so an answer may itself call After(); if what it
  // queues is already due at `now`, it runs in this same call.
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(s.mutex);
      auto it = std::min_element(s.due.begin(), s.due.end(), [](const Due& a, const Due& b) {
        return a.at < b.at || (a.at == b.at && a.seq < b.seq);
      });
      if (it == s.due.end()) {
        s.earliest.store(std::numeric_limits<double>::infinity(), std::memory_order_release);
        return;
      }
      if (it->at > now + 1e-9) {
        s.earliest.store(it->at, std::memory_order_release);
        return;
      }
      // Moved out first, because erasing destroys the element.
      next = std::move(it->answer);
      s.due.erase(it);
    }
    engine::Runtime::Guard(nullptr, next);
  }
}

}  // namespace Olvane::Sdk::Standins
