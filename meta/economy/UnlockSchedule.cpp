/*
 * Loads the unlock schedule and answers level questions from a sorted copy of its milestones.
 * Default keeps one answer per runtime, and Timeline builds the sorted copy on the first query.
 * The queries rely on that ascending order to stop at the first match or to break early, and those
 * that return a level use 0 for none.
 */
#include "meta/economy/UnlockSchedule.h"

#include <algorithm>

#include "core/ObjectTaxonomy.h"
#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Meta::Unlocks {

std::int64_t UnlockMilestone::Key() const {
  // Kind fills the high 32 bits and the id the low 32: kind value 1 with id 5 gives 4294967301.
  // Going through uint32 keeps a negative id from spreading its sign into the kind bits.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind)) << 32) |
                                   static_cast<std::uint32_t>(RewardId()));
}

std::string UnlockMilestone::Label() const {
  if (kind == UnlockKind::Booster) return engine::Format("{0}", booster);
  return Objects::ObjectTaxonomy::GetDisplayName(item);
}

UnlockReward UnlockMilestone::ToReward() const { return UnlockReward(kind, RewardId(), displayName, headline, icon); }

UnlockTimeline::UnlockTimeline(const std::vector<UnlockMilestone>& milestones) : _ordered(milestones) {
  // Stable, so milestones that share a level keep the order of the asset's list.
  std::stable_sort(_ordered.begin(), _ordered.end(),
                   [](const UnlockMilestone& a, const UnlockMilestone& b) { return a.level < b.level; });
}

int UnlockTimeline::NextLevelAfter(int level) const {
  for (const UnlockMilestone& m : _ordered) {
    if (m.level > level) return m.level;
  }
  return 0;
}

int UnlockTimeline::PreviousLevelAtOrBefore(int level) const {
  int found = 0;
  for (const UnlockMilestone& m : _ordered) {
    if (m.level > level) break;
    found = m.level;
  }
  return found;
}

int UnlockTimeline::UnlockLevelOf(UnlockKind kind, int id) const {
  for (const UnlockMilestone& m : _ordered) {
    // The first match is the lowest level when a reward is listed twice.
    if (m.kind == kind && m.RewardId() == id) return m.level;
  }
  return 0;
}

bool UnlockTimeline::IsUnlockedAt(UnlockKind kind, int id, int level) const {
  const int at = UnlockLevelOf(kind, id);
  // A reward without a milestone counts as unlocked from the start.
  return at < 1 || level >= at;
}

void UnlockTimeline::CollectBetween(int fromExclusive, int toInclusive, std::vector<UnlockMilestone>& into) const {
  for (const UnlockMilestone& m : _ordered) {
    // From 3 to 7 collects levels 4 to 7, so a following call from 7 does not repeat level 7.
    // Results are appended; into is not cleared.
    if (m.level > fromExclusive && m.level <= toInclusive) into.push_back(m);
  }
}

namespace {

// The runtime's loaded schedule, including the answer that there is none.
class ScheduleCache final : public engine::RuntimeExtension {
 public:
  explicit ScheduleCache(engine::Runtime&) {}
  bool loaded = false;
  std::shared_ptr<UnlockSchedule> schedule;
};

[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<ScheduleCache>("economy.unlock-schedule");

std::shared_ptr<UnlockSchedule> LoadSchedule() {
  auto schedule = std::make_shared<UnlockSchedule>();
  if (engine::Resources::TryLoadConfig(UnlockSchedule::ResourceName, *schedule)) return schedule;
  return nullptr;
}

}  // namespace

void SanitizeConfig(UnlockSchedule& schedule) {
  engine::ConfigFieldScope list("milestones");
  for (std::size_t i = 0; i < schedule.milestones.size(); ++i) {
    engine::ConfigFieldScope entry(i);
    // A minimum of 1 keeps 0 free as the queries' answer for none.
    engine::ClampConfigField("level", schedule.milestones[i].level, 1, 100000);
    engine::ClampConfigField("kind", schedule.milestones[i].kind, UnlockKind::Item, UnlockKind::Booster);
  }
}

std::shared_ptr<UnlockSchedule> UnlockSchedule::Default() {
  ScheduleCache* cache = engine::CurrentExtensionOrNull<ScheduleCache>();
  if (!cache) return LoadSchedule();
  if (!cache->loaded) {
    // Kept apart from the pointer so that a missing asset is not looked up again on each call.
    cache->loaded = true;
    cache->schedule = LoadSchedule();
  }
  return cache->schedule;
}

void UnlockSchedule::ResetCache() {
  if (ScheduleCache* cache = engine::CurrentExtensionOrNull<ScheduleCache>()) {
    cache->loaded = false;
    cache->schedule.reset();
  }
}

const UnlockTimeline& UnlockSchedule::Timeline() const {
  // Sorted from a copy, so direct edits to milestones after this point go unseen.
  if (!_timeline) _timeline = std::make_shared<const UnlockTimeline>(milestones);
  return *_timeline;
}

void UnlockSchedule::EditorSetMilestones(std::vector<UnlockMilestone> list) {
  milestones = std::move(list);
  // Drops the old timeline, which ends references obtained from Timeline or Ordered; the next
  // query sorts the new list.
  _timeline.reset();
}

}  // namespace Quorvel::Meta::Unlocks
