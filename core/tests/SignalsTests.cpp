/*
 * Covers the records published over the event bus: how constructors order their arguments, which
 * defaults the short forms supply, and which fields are derived or converted. The arguments are
 * positional, so the tests read the fields back by name to catch a swap. The last test publishes a
 * record that holds text and shows that each subscriber works on its own copy.
 */
#include "core/Signals.h"

#include <gtest/gtest.h>

#include "core/EventBus.h"
#include "engine/format/Format.h"

namespace {

using namespace Quorvel;
using namespace Quorvel::Signals;

TEST(SignalsTest, ObjectBrokenTakesItsOwnArgumentOrderAndDerivesTheSizeClass) {
  struct Case {
    Util::FloatTriplet size;
    int steps;
  };
  // The steps come from the dimension with the largest absolute value, rounded with halves to even
  // and kept at 1 or more. So 0.4 rounds to 0 and is raised to 1, 2.5 gives 2, and -4.5 gives 4.
  const Case cases[] = {{{0.4f, 0.4f, 0.4f}, 1}, {{2.5f, 1, 1}, 2}, {{3.6f, 1, 1}, 4}, {{1, -4.5f, 1}, 4}};
  for (const auto& c : cases) {
    const ObjectBrokenSignal s({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0), Objects::ObjectType::Tnt, c.size,
                               Objects::BreakCause::Ground, 2, 9, 0.5f, true, {0, -4, 0},
                               Objects::GroundFinish::Crumple);
    EXPECT_EQ(s.SizeSteps, c.steps) << c.size.ToString();
    EXPECT_EQ(s.Size, c.size);
    EXPECT_EQ(s.Position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(s.Type, Objects::ObjectType::Tnt);
    EXPECT_EQ(s.Velocity, engine::Vector3(0, -4, 0));
    EXPECT_EQ(s.Cause, Objects::BreakCause::Ground);
    EXPECT_EQ(s.ComboIndex, 2);
    EXPECT_EQ(s.RemainingObjects, 9);
    EXPECT_FLOAT_EQ(s.FeelWeight, 0.5f);
    EXPECT_TRUE(s.IsPayoff);
    EXPECT_EQ(s.Finish, Objects::GroundFinish::Crumple);
  }
}

TEST(SignalsTest, ShortConstructorsFillTheirDefaults) {
  const LevelLoadedSignal loaded(3, 12, 5);
  EXPECT_EQ(loaded.Difficulty, Level::LevelDifficulty::Normal);
  EXPECT_EQ(LevelLoadedSignal(3, 12, 5, Level::LevelDifficulty::SuperHard).Difficulty,
            Level::LevelDifficulty::SuperHard);

  const CoinsAwardedSignal coins(20, 40);
  // The two-argument form stores the word "unknown" as the source, so a reader cannot detect a
  // missing source by testing for empty text.
  EXPECT_EQ(coins.Source, "unknown");
  EXPECT_EQ(coins.ItemId, "");
  EXPECT_FALSE(coins.Purchased);

  const ReviveGrantedSignal revive(3);
  // The one-argument form stands for the first revive, paid for by an ad.
  EXPECT_EQ(revive.Payment, Meta::Revive::RevivePayment::Ad);
  EXPECT_EQ(revive.ReviveNumber, 1);
}

TEST(SignalsTest, BoosterSignalsStoreTheIdAsAPlainInteger) {
  const BoosterStateChangedSignal state(Boosters::BoosterId::RocketStrike, 2, true);
  // The field is a plain integer, so the enumerators' numbers are part of what subscribers see.
  // Renumbering RocketStrike or Bomb would change these signals.
  EXPECT_EQ(state.BoosterId, 3);
  EXPECT_EQ(BoosterLockedTappedSignal(Boosters::BoosterId::Bomb, 12, 4).BoosterId, 4);
  EXPECT_EQ(engine::Format("{0}", Boosters::BoosterId::TripleShot), "TripleShot");
}

TEST(SignalsTest, AnUnlockedTypeBecomesAnItemRewardWithoutHeadline) {
  const ObjectTypeUnlockedSignal unlocked(static_cast<int>(Objects::ObjectType::GC1_03), "Jam", "icons/jam");
  const Meta::Unlocks::UnlockReward reward = unlocked.ToReward();
  EXPECT_EQ(reward.Kind, Meta::Unlocks::UnlockKind::Item);
  // The type's number is carried over unchanged as the reward id, so 113 can be cast back to
  // GC1_03.
  EXPECT_EQ(reward.Id, 113);
  EXPECT_EQ(reward.DisplayName, "Jam");
  EXPECT_EQ(reward.Headline, "");
  EXPECT_EQ(reward.Icon, "icons/jam");
  EXPECT_TRUE(reward.IsPresentable());
  // An icon is enough without any text, but text without an icon is not.
  EXPECT_TRUE(Meta::Unlocks::UnlockReward(Meta::Unlocks::UnlockKind::Booster, 1, "", "", "icons/x").IsPresentable());
  EXPECT_FALSE(Meta::Unlocks::UnlockReward(Meta::Unlocks::UnlockKind::Booster, 1, "", "Go!", "").IsPresentable());
}

TEST(SignalsTest, RecordsWithTextTravelByValue) {
  Core::EventBus bus;
  std::string seen;
  // Changes its parameter after recording it. The second handler still sees the original text, so
  // the edit did not reach it. The expected string also fixes the order: were the second handler
  // to run first, this assignment would wipe out what it had appended.
  bus.Subscribe(engine::Action<TutorialStepSignal>([&](TutorialStepSignal s) {
    seen = s.StepId;
    s.StepId = "changed";
  }));
  bus.Subscribe(engine::Action<TutorialStepSignal>([&](TutorialStepSignal s) { seen += "|" + s.StepId; }));
  bus.Publish(TutorialStepSignal(true, false, "aim_tutorial_step", true));
  EXPECT_EQ(seen, "aim_tutorial_step|aim_tutorial_step");
}

}  // namespace
