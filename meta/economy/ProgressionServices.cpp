/*
 * Turns level wins into progress and unlock signals in two ways. The scheduled service compares
 * the current progress level with the highest it has seen and rewards the milestones crossed in
 * between; the in-memory one counts wins. Both publish progress before any unlock, and without a
 * bus they still update their own state. The stored level must advance before the scheduled
 * service hears of a win, or that win crosses nothing.
 */
#include "meta/economy/ProgressionServices.h"

#include <algorithm>

#include "core/Signals.h"
#include "meta/contracts/GameProgress.h"

namespace Quorvel::Meta::Unlocks {

ScheduleProgressionService::ScheduleProgressionService(Core::IEventBus* bus,
                                                       std::shared_ptr<const UnlockTimeline> timeline,
                                                       int fallbackEvery, std::function<int()> progressLevel)
    : _bus(bus),
      _timeline(std::move(timeline)),
      _progressLevel(progressLevel ? std::move(progressLevel)
                                   : std::function<int()>([] { return GameProgress::CurrentLevel(); })),
      _fallbackEvery(std::max(1, fallbackEvery)) {
  _crossed.reserve(4);
  // Starting from the present level keeps milestones passed in earlier sessions from being
  // rewarded again.
  _seenLevel = Progress();
}

int ScheduleProgressionService::Progress() const { return std::max(1, _progressLevel()); }

int ScheduleProgressionService::RequiredSpan(int p) const {
  if (!_timeline || _timeline->Empty()) return _fallbackEvery;
  const int next = _timeline->NextLevelAfter(p);
  if (next <= 0) return _fallbackEvery;
  // With milestones at 5 and 12, level 7 lies in a span of 7. Before the first milestone the span
  // starts at level 1, so level 3 lies in a span of 4.
  return std::max(1, next - std::max(1, _timeline->PreviousLevelAtOrBefore(p)));
}

int ScheduleProgressionService::CompletedSpan(int p) const {
  if (!_timeline || _timeline->Empty()) return p % _fallbackEvery;
  const int next = _timeline->NextLevelAfter(p);
  // With no milestone ahead, completed equals the required fallback, so progress reads as full.
  if (next <= 0) return _fallbackEvery;
  const int prev = std::max(1, _timeline->PreviousLevelAtOrBefore(p));
  const int span = std::max(1, next - prev);
  return std::clamp(p - prev, 0, span);
}

void ScheduleProgressionService::PublishProgress(int level, bool earned) {
  const int required = RequiredSpan(level);
  // On reaching a milestone CompletedSpan already counts from it and gives 0, so an earned unlock
  // is shown as full instead.
  const int completed = earned ? required : CompletedSpan(level);
  if (_bus) _bus->Publish(Signals::UnlockProgressSignal(completed, required));
}

void ScheduleProgressionService::NotifyLevelWon() {
  ++_cleared;
  const int level = Progress();
  const int from = _seenLevel;
  // The seen level does not go down, so replaying older levels cannot cross a milestone twice.
  _seenLevel = std::max(from, level);
  if (from >= level) {
    PublishProgress(level, false);
    return;
  }
  _crossed.clear();
  if (_timeline) _timeline->CollectBetween(from, level, _crossed);
  PublishProgress(level, !_crossed.empty());
  for (const UnlockMilestone& m : _crossed) {
    const UnlockReward reward = m.ToReward();
    // Only a step of exactly one level may celebrate. A jump from 3 to 8 still publishes each
    // crossed reward, with celebrate false.
    const bool celebrate = level - from == 1 && m.celebrate && reward.IsPresentable();
    if (_bus) _bus->Publish(Signals::UnlockRewardedSignal(reward, celebrate));
  }
  _crossed.clear();
}

void ScheduleProgressionService::Reset() {
  _cleared = 0;
  _seenLevel = Progress();
}

}  // namespace Quorvel::Meta::Unlocks

namespace Quorvel::Flow {

void MemoryProgressionService::NotifyLevelWon() {
  ++_cleared;
  int completed = _cleared % _unlockEvery;
  bool due = false;
  // With an unlock every 5 wins, the fifth leaves remainder 0 and is shown as 5 of 5. Once four
  // unlocks are given, such a win publishes 0 and unlocks nothing.
  if (completed == 0 && _nextUnlock < 4) {
    completed = _unlockEvery;
    due = true;
  }
  if (_bus) _bus->Publish(Signals::UnlockProgressSignal(completed, _unlockEvery));
  if (!due) return;
  const Entry& entry = UnlockOrder[_nextUnlock++];
  _unlocked.insert(entry.type);
  if (_bus) _bus->Publish(Signals::ObjectTypeUnlockedSignal(static_cast<int>(entry.type), entry.name, std::string()));
}

void MemoryProgressionService::Reset() {
  _cleared = 0;
  _nextUnlock = 0;
  _unlocked.clear();
}

}  // namespace Quorvel::Flow
