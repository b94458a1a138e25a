#pragma once
// The unlock schedule: milestones at stored levels, loaded once from the "UnlockSchedule"
// configuration asset, and the timeline queries over them sorted by level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BoosterId.h"
#include "core/ObjectType.h"
#include "core/UnlockReward.h"
#include "engine/resources/ConfigFields.h"

namespace Quorvel::Meta::Unlocks {

struct UnlockMilestone {
  int level = 1;  // the stored level at which it unlocks
  UnlockKind kind = UnlockKind::Item;
  Objects::ObjectType item = Objects::ObjectType::BoxSquare;
  Boosters::BoosterId booster = Boosters::BoosterId::BigCannon;
  std::string displayName;
  std::string headline;
  std::string icon;  // sprite name; empty: none
  bool celebrate = true;

  int RewardId() const { return kind == UnlockKind::Booster ? static_cast<int>(booster) : static_cast<int>(item); }
  std::int64_t Key() const;
  // The booster's enumeration name, else the object's display name.
  std::string Label() const;
  UnlockReward ToReward() const;
};
QV_CONFIG_FIELDS(UnlockMilestone, level, kind, item, booster, displayName, headline, icon, celebrate);

class UnlockTimeline {
 public:
  explicit UnlockTimeline(const std::vector<UnlockMilestone>& milestones);
  const std::vector<UnlockMilestone>& Ordered() const { return _ordered; }
  bool Empty() const { return _ordered.empty(); }

  int NextLevelAfter(int level) const;
  int PreviousLevelAtOrBefore(int level) const;
  int UnlockLevelOf(UnlockKind kind, int id) const;
  bool IsUnlockedAt(UnlockKind kind, int id, int level) const;
  void CollectBetween(int fromExclusive, int toInclusive, std::vector<UnlockMilestone>& into) const;

 private:
  std::vector<UnlockMilestone> _ordered;
};

class UnlockSchedule {
 public:
  static constexpr const char* ResourceName = "UnlockSchedule";

  // The asset, loaded on first use and kept in the current runtime (null when there is
  // none), so two runtimes share none; without a runtime loaded afresh and not kept.
  static std::shared_ptr<UnlockSchedule> Default();
  // Forgets the current runtime's answer.
  static void ResetCache();

  bool IsEmpty() const { return milestones.empty(); }
  int Count() const { return static_cast<int>(milestones.size()); }
  const UnlockTimeline& Timeline() const;
  const std::vector<UnlockMilestone>& Ordered() const { return Timeline().Ordered(); }
  int NextLevelAfter(int level) const { return Timeline().NextLevelAfter(level); }
  int PreviousLevelAtOrBefore(int level) const { return Timeline().PreviousLevelAtOrBefore(level); }
  int UnlockLevelOf(UnlockKind kind, int id) const { return Timeline().UnlockLevelOf(kind, id); }
  bool IsUnlockedAt(UnlockKind kind, int id, int level) const { return Timeline().IsUnlockedAt(kind, id, level); }
  void EditorSetMilestones(std::vector<UnlockMilestone> milestones);

  // The asset's list; replace it through EditorSetMilestones so the timeline follows.
  std::vector<UnlockMilestone> milestones;

 private:
  mutable std::shared_ptr<const UnlockTimeline> _timeline;
};
QV_CONFIG_FIELDS(UnlockSchedule, milestones);
// Each milestone's level 1..100000 and kind Item..Booster, clamped with a warning (run once
// the asset is read); the item and booster are ids, checked where they are used.
void SanitizeConfig(UnlockSchedule& schedule);

}  // namespace Quorvel::Meta::Unlocks
