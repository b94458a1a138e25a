/*
 * Checks how GameProgress reads and raises the stored level, and what the do-nothing services
 * answer. The progress tests start from emptied in-memory preferences and use LocalStorage beside
 * GameProgress, so that a level can be set or read without passing through the class under test.
 * The last test needs no fixture and hands the services prefilled variables, which shows that they
 * write their refusals.
 */
#include <gtest/gtest.h>

#include "core/LocalStorage.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/contracts/NullBoosterService.h"
#include "meta/contracts/ReplayServices.h"

namespace {

using Quorvel::Meta::GameProgress;

class GameProgressTest : public ::testing::Test {
 protected:
  GameProgressTest() {
    // The backend is switched first, so that DeleteAll empties the memory store and not the real
    // preferences.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
  }
};

TEST_F(GameProgressTest, CurrentLevelNeverReadsBelowOne) {
  EXPECT_EQ(GameProgress::CurrentLevel(), 1);
  LocalStorage::SetCurrentLevel(0);
  EXPECT_EQ(GameProgress::CurrentLevel(), 1);
  LocalStorage::SetCurrentLevel(-7);
  EXPECT_EQ(GameProgress::CurrentLevel(), 1);
  GameProgress::SetCurrentLevel(-3);
  // Read through LocalStorage, so the check on the write does not lean on the lower bound
  // GameProgress applies when reading.
  EXPECT_EQ(LocalStorage::CurrentLevel(), 1);
  GameProgress::SetCurrentLevel(9);
  EXPECT_EQ(GameProgress::CurrentLevel(), 9);
  GameProgress::Reset();
  EXPECT_EQ(LocalStorage::CurrentLevel(), 1);
}

TEST_F(GameProgressTest, AWinOnlyEverMovesProgressForward) {
  // The expected level is the larger of the stored one and won + 1 capped at count: stored 5, won
  // 7 of 1000 gives 8, while stored 12 stays 12. A count of 0 leaves level 1 alone. In the last
  // row won + 1 would not fit in an int, and the cap of 10 must still come out.
  struct Case {
    int stored, won, count, expected;
  } cases[] = {
      {5, 7, 1000, 8},      {12, 7, 1000, 12},   {1000, 1000, 1000, 1000}, {1, 3, 0, 1},
      {1, 1, 2, 2},         {2, 2, 2, 2},        {0, 1, 5, 2},             {1, 2147483647, 10, 10},
  };
  for (const Case& c : cases) {
    LocalStorage::SetCurrentLevel(c.stored);
    GameProgress::NotifyLevelWon(c.won, c.count);
    EXPECT_EQ(GameProgress::CurrentLevel(), c.expected) << c.stored << " " << c.won << " " << c.count;
  }
}

TEST(MetaNullServices, StandInsOfferNothing) {
  Quorvel::Boosters::NullBoosterService boosters;
  EXPECT_FALSE(boosters.ShotsAreFree());
  EXPECT_FALSE(boosters.VerdictOnHold());
  EXPECT_FALSE(boosters.AwaitingTargetTap());
  EXPECT_FALSE(boosters.TryHandleAimedTap(engine::Vector2(1, 2)));
  EXPECT_TRUE(boosters.BuildShotSpec().IsNormal());
  EXPECT_FALSE(boosters.TryActivate(Quorvel::Boosters::BoosterId::Bomb));

  Quorvel::Meta::Revive::NullReviveService revive;
  EXPECT_FALSE(revive.HasOffer());
  EXPECT_FALSE(revive.CurrentOffer().IsValid());
  EXPECT_EQ(Quorvel::Meta::Revive::ReviveOffer(5, 3, 900, true, 1, 3).ToString(), "ReviveOffer(coin +5 @900, ad +3, #1/3)");
  EXPECT_EQ(Quorvel::Meta::Revive::ReviveOffer(5, 3, 900, false, 2, 0).ToString(), "ReviveOffer(coin +5 @900, ad off, #2/∞)");

  // Starts at 7, so the 0 checked below must have been written by the refused claim.
  int coins = 7;
  EXPECT_FALSE(Quorvel::Meta::StarterCoins::NullStarterCoinsService::Instance().Claim(coins));
  EXPECT_EQ(coins, 0);
  Quorvel::Meta::DailyCoins::DailyCoinClaim claim(45, 1500, 100, 45);
  EXPECT_FALSE(Quorvel::Meta::DailyCoins::NullDailyCoinRewardService::Instance().TryGetPending(claim));
  EXPECT_FALSE(claim.IsValid());
  EXPECT_EQ(Quorvel::Meta::DailyCoins::DailyCoinClaim(2, 2147483647, 0, 2).TotalCoins(), 2147483647);

  Quorvel::Replay::NullReplayCaptureService replay;
  // Starts as Started, so the check below passes only if the answer ran before StartCapture
  // returned.
  Quorvel::Replay::ReplayCaptureStartOutcome outcome = Quorvel::Replay::ReplayCaptureStartOutcome::Started;
  replay.StartCapture(engine::Action<Quorvel::Replay::ReplayCaptureStartOutcome>(
      [&](Quorvel::Replay::ReplayCaptureStartOutcome o) { outcome = o; }));
  EXPECT_EQ(outcome, Quorvel::Replay::ReplayCaptureStartOutcome::Unavailable);
  EXPECT_EQ(Quorvel::Replay::NullReplayThumbnailProvider().Thumbnail(), nullptr);
}

}  // namespace
