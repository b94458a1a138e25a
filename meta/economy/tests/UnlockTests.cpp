/*
 * Checks how won levels turn into progress, reward and unlock signals, both with a milestone
 * schedule and with the plain every-few-levels service, and how the schedule asset is cached. The
 * fixture listens on its own bus and appends what arrives to vectors, so a test drives a service
 * and then reads those vectors. A schedule service reads the current level through a callback onto
 * the fixture's field, which makes the order of setting the level, building the service and
 * notifying it matter. The tests of the asset work on a Runtime and move the process's assets
 * root, so they set both up before asking for the default schedule.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventBus.h"
#include "core/LocalStorage.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "meta/economy/ProgressionServices.h"
#include "meta/economy/UnlockSchedule.h"
#include "meta/economy/tests/EconomyTestSupport.h"

namespace meta_test {
namespace {

using namespace Quorvel::Meta::Unlocks;
using Quorvel::Objects::ObjectType;
using Quorvel::Signals::ObjectTypeUnlockedSignal;
using Quorvel::Signals::UnlockProgressSignal;
using Quorvel::Signals::UnlockRewardedSignal;

// The kind is left at its default, which the timeline queries below match as UnlockKind::Item.
// Headline and icon stay unset, since the tests that use this helper compare only levels, names,
// ids and the celebrate flag.
UnlockMilestone Item(int level, ObjectType type, const std::string& name, bool celebrate = true) {
  UnlockMilestone m;
  m.level = level;
  m.item = type;
  m.displayName = name;
  m.celebrate = celebrate;
  return m;
}

class UnlockTest : public EconomyTest {
 protected:
  UnlockTest() {
    bus.Subscribe<UnlockProgressSignal>(engine::Action<UnlockProgressSignal>([this](UnlockProgressSignal s) {
      progress.push_back({s.Completed, s.Required});
    }));
    bus.Subscribe<UnlockRewardedSignal>(
        engine::Action<UnlockRewardedSignal>([this](UnlockRewardedSignal s) { rewards.push_back(s); }));
    bus.Subscribe<ObjectTypeUnlockedSignal>(
        engine::Action<ObjectTypeUnlockedSignal>([this](ObjectTypeUnlockedSignal s) { unlocked.push_back(s); }));
  }
  // A null or finished schedule falls back to spans of 5 levels. The level callback captures the
  // fixture, so the returned service must not outlive the test body.
  std::unique_ptr<ScheduleProgressionService> Schedule(std::vector<UnlockMilestone> milestones) {
    return std::make_unique<ScheduleProgressionService>(&bus, std::make_shared<const UnlockTimeline>(milestones), 5,
                                                        [this] { return level; });
  }
  // The level is raised before the notification because the service reads it through its callback.
  // The level it saw when it was built is the lower end of the range it searches for crossed
  // milestones.
  void Win(IProgressionService& service, int storedAfter) {
    level = storedAfter;
    service.NotifyLevelWon();
  }

  Quorvel::Core::EventBus bus;
  int level = 1;
  std::vector<std::pair<int, int>> progress;
  std::vector<UnlockRewardedSignal> rewards;
  std::vector<ObjectTypeUnlockedSignal> unlocked;
};

TEST_F(UnlockTest, ScheduleSpansAndAnnouncements) {
  struct Case {
    const char* name;
    int seen, after;
    std::pair<int, int> progress;
    std::vector<int> rewardLevels;
    bool celebrate;
  };
  // Progress counts from the previous milestone to the next: at level 8, between 5 and 12, that is
  // 8 - 5 = 3 of 12 - 5 = 7. Before the first milestone it counts from level 1, so level 3 gives 2
  // of 4. Landing on a milestone shows the coming span as full, 7 of 7. Jumping from 4 to 6 still
  // grants the reward of level 5 but does not celebrate it.
  const Case cases[] = {
      {"crossed 5, next at 12", 4, 5, {7, 7}, {5}, true},
      {"between 5 and 12", 7, 8, {3, 7}, {}, false},
      {"past the last milestone", 19, 20, {5, 5}, {}, false},
      {"jumped over 5", 4, 6, {7, 7}, {5}, false},
      {"an earlier level again", 9, 9, {4, 7}, {}, false},
      {"before the first milestone", 2, 3, {2, 4}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The vectors belong to the fixture and outlive each case's service, so signals of the case
    // before would otherwise be counted here.
    progress.clear();
    rewards.clear();
    // Must come before the service is built: "jumped over 5" finds its milestone only because the
    // service knows the player stood at 4.
    level = c.seen;
    // Level 12 is passed before level 5 on purpose, so the spans come out right only if the
    // timeline sorts its milestones.
    auto service = Schedule({Item(12, ObjectType::IceSquare, "Ice"), Item(5, ObjectType::StoneSquare, "Stone")});
    Win(*service, c.after);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], c.progress);
    ASSERT_EQ(rewards.size(), c.rewardLevels.size());
    // No case reaches level 12, so the one reward that can appear is Stone.
    for (const auto& r : rewards) {
      EXPECT_EQ(r.Reward.Id, static_cast<int>(ObjectType::StoneSquare));
      EXPECT_EQ(r.Celebrate, c.celebrate);
    }
    // This counts notified wins, not levels, so the jump from 4 to 6 also gives 1.
    EXPECT_EQ(service->LevelsCleared(), 1);
  }
}

// Three milestones share level 5, and their rewards must arrive in the order given. Celebration is
// decided per milestone, not per level.
TEST_F(UnlockTest, MilestonesOfOneLevelKeepTheirOrderAndAnnounceOnce) {
  UnlockMilestone quiet = Item(5, ObjectType::BoxSquare, "Box", false);
  UnlockMilestone booster;
  booster.level = 5;
  booster.kind = UnlockKind::Booster;
  booster.booster = Quorvel::Boosters::BoosterId::Bomb;
  level = 4;
  auto service = Schedule({Item(5, ObjectType::StoneSquare, "Stone"), quiet, booster});
  Win(*service, 5);
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0].Reward.DisplayName, "Stone");
  EXPECT_TRUE(rewards[0].Celebrate);
  EXPECT_EQ(rewards[1].Reward.DisplayName, "Box");
  EXPECT_FALSE(rewards[1].Celebrate);  // its flag is off
  EXPECT_EQ(rewards[2].Reward.Kind, UnlockKind::Booster);
  EXPECT_FALSE(rewards[2].Celebrate);  // nothing to present
  EXPECT_EQ(booster.Label(), "Bomb");
  // The key holds 1 in its upper 32 bits and 4 in its lower ones, 4294967300 in all. The 1 is
  // widened to 64 bits first, as shifting a 32-bit int by 32 is undefined.
  EXPECT_EQ(booster.Key(), (std::int64_t{1} << 32) | 4);
  Win(*service, 5);  // replayed: progress only (nothing ahead: the fallback span, full)
  EXPECT_EQ(rewards.size(), 3u);
  EXPECT_EQ(progress.back(), std::make_pair(5, 5));
}

TEST_F(UnlockTest, TimelineQueries) {
  const UnlockTimeline timeline({Item(12, ObjectType::IceSquare, "Ice"), Item(5, ObjectType::StoneSquare, "Stone")});
  // The search ahead is strict, so level 5 yields 12 and not itself, while the search back
  // includes the level asked for. Both answer 0 when there is no such milestone.
  EXPECT_EQ(timeline.NextLevelAfter(5), 12);
  EXPECT_EQ(timeline.NextLevelAfter(12), 0);
  EXPECT_EQ(timeline.PreviousLevelAtOrBefore(4), 0);
  EXPECT_EQ(timeline.PreviousLevelAtOrBefore(12), 12);
  EXPECT_EQ(timeline.UnlockLevelOf(UnlockKind::Item, static_cast<int>(ObjectType::IceSquare)), 12);
  EXPECT_TRUE(timeline.IsUnlockedAt(UnlockKind::Item, static_cast<int>(ObjectType::Tnt), 1));  // never named
  EXPECT_FALSE(timeline.IsUnlockedAt(UnlockKind::Item, static_cast<int>(ObjectType::IceSquare), 11));
  // With no timeline the service counts plain spans of 5: level 13 is two full spans, 10 levels,
  // and 3 into the next. Every type then counts as unlocked.
  ScheduleProgressionService none(&bus, nullptr, 5, [] { return 13; });
  EXPECT_EQ(none.UnlockEvery(), 5);
  EXPECT_EQ(none.TowardNextUnlock(), 3);
  EXPECT_TRUE(none.IsUnlocked(UnlockKind::Item, static_cast<int>(ObjectType::IceSquare)));
}

TEST_F(UnlockTest, WithoutAScheduleFourTypesUnlockEveryFewLevels) {
  Quorvel::Flow::MemoryProgressionService service(&bus, 5);
  // 25 wins hold five spans of 5 but only four types are there to unlock, so the last win shows
  // what happens once the list has run out.
  for (int win = 1; win <= 25; ++win) service.NotifyLevelWon();
  ASSERT_EQ(progress.size(), 25u);
  EXPECT_EQ(progress[0], std::make_pair(1, 5));
  EXPECT_EQ(progress[3], std::make_pair(4, 5));
  EXPECT_EQ(progress[4], std::make_pair(5, 5));
  // The fifth win reads 5 of 5 because it unlocks a type. The 25th has nothing left to unlock and
  // reads 0 of 5.
  EXPECT_EQ(progress[24], std::make_pair(0, 5));
  ASSERT_EQ(unlocked.size(), 4u);
  EXPECT_EQ(unlocked[0].DisplayName, "Stone");
  EXPECT_EQ(unlocked[3].DisplayName, "Jam Jar");
  EXPECT_EQ(unlocked[3].ObjectType, static_cast<int>(ObjectType::JamJarBlue));
  EXPECT_TRUE(service.IsUnlocked(ObjectType::IceSquare));
  // Reset takes back the unlocked types as well as the win count.
  service.Reset();
  EXPECT_FALSE(service.IsUnlocked(ObjectType::IceSquare));
  EXPECT_EQ(service.LevelsCleared(), 0);
}

TEST_F(UnlockTest, TheScheduleAssetIsLoadedOnceAndEditsDropItsTimeline) {
  engine::Runtime rt;  // the answer is kept in it
  UnlockSchedule::ResetCache();
  EXPECT_EQ(UnlockSchedule::Default(), UnlockSchedule::Default());  // the answer is cached
  UnlockSchedule schedule;
  EXPECT_TRUE(schedule.IsEmpty());
  EXPECT_EQ(schedule.NextLevelAfter(1), 0);
  // The milestones are given in falling order, and Ordered must still start with level 3.
  schedule.EditorSetMilestones({Item(9, ObjectType::Tnt, "TNT"), Item(3, ObjectType::Disc, "Disc")});
  EXPECT_EQ(schedule.Ordered().front().level, 3);
  EXPECT_EQ(schedule.NextLevelAfter(3), 9);
  // The same query answered 9 a moment ago. A timeline kept from before the edit would still say 9
  // instead of 0.
  schedule.EditorSetMilestones({});
  EXPECT_EQ(schedule.NextLevelAfter(3), 0);
}

TEST_F(UnlockTest, TwoRuntimesKeepScheduleAnswersOfTheirOwn) {
  engine::testing::TempFolder tmp;
  engine::Resources::SetAssetsRoot(tmp.Path());
  std::filesystem::create_directories(tmp / "config");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Default reads it.
  const auto put = [&](int level) {
    std::ofstream(tmp / "config" / "UnlockSchedule.json") << R"({"milestones": [{"level": )" << level << "}]}";
  };
  engine::Runtime outerRuntime;
  put(3);
  const auto outer = UnlockSchedule::Default();
  ASSERT_NE(outer, nullptr);
  {
    engine::Runtime second;
    // The file now says 9 for the rest of the test. The outer runtime can answer 3 afterwards only
    // from its own cached schedule.
    put(9);
    const auto inner = UnlockSchedule::Default();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->NextLevelAfter(1), 9) << "read afresh, not the outer runtime's answer";
    // Runs while the second runtime is still alive, so it is that runtime's answer that is
    // dropped.
    UnlockSchedule::ResetCache();
  }
  EXPECT_EQ(UnlockSchedule::Default(), outer) << "neither the inner load nor its reset reached the outer runtime";
  EXPECT_EQ(outer->NextLevelAfter(1), 3);
  // The root is set back while the temporary folder still exists, since tmp is destroyed only when
  // the test ends.
  engine::Resources::SetAssetsRoot({});
}

// The shipped schedule is content the unlock panel shows as it stands: every milestone names
// its headline and an icon that the game's UI atlas draws.
TEST_F(UnlockTest, EveryShippedMilestoneNamesItsHeadlineAndAnAtlasIcon) {
  engine::Runtime rt;
  engine::Resources::SetAssetsRoot({});
  UnlockSchedule::ResetCache();
  const auto schedule = UnlockSchedule::Default();
  ASSERT_NE(schedule, nullptr);
  ASSERT_FALSE(schedule->IsEmpty());
  const std::optional<std::string> atlas = engine::Resources::LoadText("ui/UiAtlas");
  ASSERT_TRUE(atlas);
  const nlohmann::json parsed = nlohmann::json::parse(*atlas);
  std::vector<std::string> sprites;
  // at() throws if the atlas has no "sprites" list, so a renamed key fails the test at once
  // instead of reporting every icon as absent.
  for (const nlohmann::json& sprite : parsed.at("sprites")) sprites.push_back(sprite.value("name", ""));
  for (const UnlockMilestone& m : schedule->Ordered()) {
    SCOPED_TRACE(m.displayName);
    EXPECT_FALSE(m.displayName.empty());
    EXPECT_FALSE(m.headline.empty());
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), m.icon), sprites.end()) << "'" << m.icon << "' is not in the UI atlas";
    EXPECT_TRUE(m.ToReward().IsPresentable());
  }
}

}  // namespace
}  // namespace meta_test
