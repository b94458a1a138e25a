/*
 * Answers how far the player is toward the next unlock, through one interface with two
 * implementations. The first works its spans out from a progress level and an optional shared
 * timeline; the second works only from its own count of wins and a fixed interval. Wins reach both
 * through NotifyLevelWon, and both hold the event bus as a plain pointer they do not delete.
 */
#pragma once
// The two unlock progressions: one over the unlock schedule, and the built-in fallback of
// four object types every few levels when there is no schedule.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/IEventBus.h"
#include "core/ObjectType.h"
#include "meta/contracts/IProgressionService.h"
#include "meta/economy/UnlockSchedule.h"

namespace Quorvel::Meta::Unlocks {

class ScheduleProgressionService final : public IProgressionService {
 public:
  // No progress function: max(1, stored level).
  ScheduleProgressionService(Core::IEventBus* bus, std::shared_ptr<const UnlockTimeline> timeline, int fallbackEvery,
                             std::function<int()> progressLevel = {});

  // Both span getters read the progress anew on each call, so nothing has to be refreshed when the
  // level moves. LevelsCleared is separate: it returns the counter, not the progress.
  int TowardNextUnlock() const override { return CompletedSpan(Progress()); }
  int UnlockEvery() const override { return RequiredSpan(Progress()); }
  int LevelsCleared() const override { return _cleared; }
  void NotifyLevelWon() override;
  void Reset() override;

  int UnlockLevelOf(UnlockKind kind, int id) const { return _timeline ? _timeline->UnlockLevelOf(kind, id) : 0; }
  // Without a timeline everything counts as unlocked. With one the bound is inclusive: an item of
  // level 5 opens at progress 5.
  bool IsUnlocked(UnlockKind kind, int id) const { return !_timeline || Progress() >= UnlockLevelOf(kind, id); }
  int RequiredSpan(int p) const;
  int CompletedSpan(int p) const;

 private:
  int Progress() const;
  void PublishProgress(int level, bool earned);

  Core::IEventBus* _bus;
  std::shared_ptr<const UnlockTimeline> _timeline;
  std::function<int()> _progressLevel;
  int _fallbackEvery;
  std::vector<UnlockMilestone> _crossed;
  int _seenLevel;
  int _cleared = 0;
};

}  // namespace Quorvel::Meta::Unlocks

namespace Quorvel::Flow {

class MemoryProgressionService final : public Meta::Unlocks::IProgressionService {
 public:
  struct Entry {
    Objects::ObjectType type;
    const char* name;
  };
  static constexpr Entry UnlockOrder[4] = {{Objects::ObjectType::StoneSquare, "Stone"},
                                           {Objects::ObjectType::BoxSquare, "Box"},
                                           {Objects::ObjectType::IceSquare, "Ice"},
                                           {Objects::ObjectType::JamJarBlue, "Jam Jar"}};

  // An interval below 1 becomes 1, which keeps the remainder in TowardNextUnlock from dividing by
  // zero.
  MemoryProgressionService(Core::IEventBus* bus, int unlockEvery)
      : _bus(bus), _unlockEvery(unlockEvery < 1 ? 1 : unlockEvery) {}

  // With an interval of 5, 12 wins give 2, and 10 wins give 0 because a new span has just begun.
  int TowardNextUnlock() const override { return _cleared % _unlockEvery; }
  int UnlockEvery() const override { return _unlockEvery; }
  int LevelsCleared() const override { return _cleared; }
  void NotifyLevelWon() override;
  void Reset() override;
  bool IsUnlocked(Objects::ObjectType type) const { return _unlocked.count(type) > 0; }

 private:
  Core::IEventBus* _bus;
  int _unlockEvery;
  std::set<Objects::ObjectType> _unlocked;
  int _cleared = 0;
  int _nextUnlock = 0;
};

}  // namespace Quorvel::Flow
