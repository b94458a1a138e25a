/*
 * Checks the rules by which coins are paid out and charged, along with the gates that depend on
 * the player's level and on time. Table-driven tests build one settings object per row, ask a
 * policy or service for its quote and compare the result with worked numbers. Policies and
 * services take the economy switch as a lambda, so most of them run without a gameplay flow, while
 * one test registers a fake flow to exercise the real switch. Gates, attempts and the free-coin
 * cooldown work through static calls and stored preferences, so inside those tests later
 * expectations rest on what earlier calls left behind.
 */
#include <climits>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "core/EventBus.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "meta/economy/UnlockSchedule.h"
#include "core/LocalStorage.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/Clock.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/ReviveService.h"
#include "meta/economy/WinRewardPolicy.h"
#include "meta/economy/tests/EconomyTestSupport.h"

namespace meta_test {
namespace {

using namespace Quorvel::Meta;
using Quorvel::Level::LevelDifficulty;
using Quorvel::Meta::WinReward::WinRewardContext;
using Quorvel::Meta::WinReward::WinRewardPolicy;
using Quorvel::Meta::WinReward::WinRewardSettings;

// ---- win rewards ----------------------------------------------------------------------

TEST_F(EconomyTest, WinQuotesFollowDifficultyBallsAndTheDoubleGate) {
  struct Case {
    const char* name;
    WinRewardSettings settings;
    WinRewardContext context;
    int coins;
    bool canDouble;
    // Extra coins on top of the base, base * (multiplier - 1): 15 coins tripled give a bonus of
    // 30.
    int bonus;
  };
  WinRewardSettings triple;
  triple.doubleMultiplier = 3;
  WinRewardSettings one;
  // A multiplier of 1 would make doubling worth nothing, so the quote raises it to 2 and the bonus
  // stays 15.
  one.doubleMultiplier = 1;
  WinRewardSettings perBall;
  perBall.coinsPerBallLeft = 5;
  WinRewardSettings none;
  // With a base of 0 there is nothing to double, so CanDouble stays false even at level 25, past
  // the level 20 where doubling opens.
  none.normalCoins = none.hardCoins = none.superHardCoins = 0;
  WinRewardSettings huge;
  // INT_MAX balls times 1000000 does not fit an int, so the sum has to stop at INT_MAX instead of
  // wrapping to a negative reward.
  huge.coinsPerBallLeft = 1000000;
  // Context fields are level, difficulty and balls left. The per-ball row is 40 + 3 * 5 = 55, and
  // a count of -4 adds nothing instead of taking 20 away. An unlisted difficulty pays the normal
  // 15.
  const Case cases[] = {
      {"level 19 normal", {}, {19, LevelDifficulty::Normal, 2}, 15, false, 15},
      {"level 20 normal", {}, {20, LevelDifficulty::Normal, 0}, 15, true, 15},
      {"hard", {}, {3, LevelDifficulty::Hard, 0}, 40, false, 40},
      {"super hard", {}, {3, LevelDifficulty::SuperHard, 0}, 50, false, 50},
      {"unknown difficulty", {}, {3, static_cast<LevelDifficulty>(7), 0}, 15, false, 15},
      {"triple", triple, {20, LevelDifficulty::Normal, 0}, 15, true, 30},
      {"multiplier 1", one, {20, LevelDifficulty::Normal, 0}, 15, true, 15},
      {"per ball, hard", perBall, {3, LevelDifficulty::Hard, 3}, 55, false, 55},
      {"negative balls", perBall, {3, LevelDifficulty::Hard, -4}, 40, false, 40},
      {"all zero", none, {25, LevelDifficulty::Normal, 3}, 0, false, 0},
      {"balls times huge rate saturate", huge, {3, LevelDifficulty::Normal, INT_MAX}, INT_MAX, false, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WinRewardPolicy policy(c.settings, [] { return true; });
    const auto quote = policy.Quote(c.context);
    EXPECT_EQ(quote.BaseCoins, c.coins);
    EXPECT_EQ(quote.CanDouble, c.canDouble);
    // The bonus is filled in even when doubling is still locked (level 19 quotes 15), so callers
    // must look at CanDouble before offering it.
    EXPECT_EQ(quote.DoubleBonus(), c.bonus);
    EXPECT_GE(quote.Multiplier, 2);
  }
}

TEST_F(EconomyTest, WinQuotesAreEmptyWithTheEconomyOffAndRefuseAbsurdSettings) {
  // The switch wins over level and difficulty: a super hard win at level 30 would otherwise pay
  // 50.
  const WinRewardPolicy off(WinRewardSettings(), [] { return false; });
  const auto quote = off.Quote({30, LevelDifficulty::SuperHard, 5});
  EXPECT_EQ(quote.BaseCoins, 0);
  EXPECT_FALSE(quote.CanDouble);
  // Without a function the policy asks the economy switch, off without a gameplay flow.
  EXPECT_FALSE(WinRewardPolicy().Quote({30, LevelDifficulty::Normal, 0}).HasCoins());

  // The two bad values fall back differently: a negative amount becomes 0, while an oversized one
  // returns to the default of 40. 2000000000 still fits an int, so it is refused by a range rule
  // and not by overflow.
  WinRewardSettings bad;
  bad.normalCoins = -3;
  bad.hardCoins = 2000000000;
  const WinRewardPolicy policy(bad, [] { return true; });
  EXPECT_EQ(policy.Quote({1, LevelDifficulty::Normal, 0}).BaseCoins, 0);
  EXPECT_EQ(policy.Quote({1, LevelDifficulty::Hard, 0}).BaseCoins, 40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[WinReward] normalCoins -3 is negative or absurd; using 0."));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "[WinReward] hardCoins 2000000000 is negative or absurd; using 40."));
}

TEST_F(EconomyTest, TheEconomySwitchFollowsTheRegisteredFlowsConfiguration) {
  Quorvel::Flow::GameplayConfig config;
  FakeFlow flow;
  Quorvel::Core::GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
  EXPECT_FALSE(CoinEconomy::Enabled());  // no configuration
  // The configuration is attached and edited after registration, so Enabled() has to read it
  // through the flow on each call; an answer kept from the first call would fail here.
  flow.config = &config;
  EXPECT_FALSE(CoinEconomy::Enabled());  // coinsEnabled off by default
  config.coinsEnabled = true;
  EXPECT_TRUE(CoinEconomy::Enabled());
}

// ---- revives ----------------------------------------------------------------------------

using Revive::FixedMovesReviveOfferPolicy;
using Revive::ReviveConfig;
using Revive::ReviveRules;
using Revive::ReviveService;
using Revive::ReviveTier;

struct Offered {
  int number, cost;
  bool last;
};

// Plays one level load and then accepts offers until the service has none left. The service moves
// on only through the bus: the load signal starts its count and each grant signal uses up one
// revive. The cap `most` ends the loop when revives are unlimited.
std::vector<Offered> OffersUntilExhausted(ReviveService& service, Quorvel::Core::EventBus& bus, int most = 6) {
  std::vector<Offered> offers;
  bus.Publish(Quorvel::Signals::LevelLoadedSignal(4, 10, 8, LevelDifficulty::Hard));
  for (int i = 0; i < most && service.HasOffer(); ++i) {
    const auto offer = service.CurrentOffer();
    offers.push_back({offer.ReviveNumber, offer.CoinCost, offer.IsLastChance()});
    bus.Publish(Quorvel::Signals::ReviveGrantedSignal(offer.Moves));
  }
  return offers;
}

TEST_F(EconomyTest, ReviveTiersRiseWithEachGrantAndRunOut) {
  struct Case {
    const char* name;
    std::vector<ReviveTier> tiers;
    int maxRevives;
    std::vector<int> costs;
    int lastChanceAt;  // 0: never
  };
  // Once the tiers run out the last one repeats, so three tiers with four revives cost 300, 600,
  // 900, 900. The last-chance flag belongs to the offer whose number equals the maximum. A maximum
  // of 0 means no limit, so that row stops at the helper's cap of six and never sees a last
  // chance.
  const Case cases[] = {
      {"default asset", {ReviveTier{}}, 3, {900, 900, 900}, 3},
      {"300 / 600 / 900", {{300, true}, {600, true}, {900, true}}, 4, {300, 600, 900, 900}, 4},
      {"no limit", {{300, true}}, 0, {300, 300, 300, 300, 300, 300}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviveConfig config;
    config.tiers = c.tiers;
    config.maxRevivesPerLevel = c.maxRevives;
    // Declared before the service, which is given its address, so the bus is destroyed after it.
    Quorvel::Core::EventBus bus;
    ReviveService service(std::make_shared<FixedMovesReviveOfferPolicy>(ReviveRules::From(&config)), &bus,
                          [] { return true; });
    const auto offers = OffersUntilExhausted(service, bus);
    ASSERT_EQ(offers.size(), c.costs.size());
    for (std::size_t i = 0; i < offers.size(); ++i) {
      EXPECT_EQ(offers[i].number, static_cast<int>(i) + 1);
      EXPECT_EQ(offers[i].cost, c.costs[i]);
      EXPECT_EQ(offers[i].last, c.lastChanceAt == static_cast<int>(i) + 1);
    }
    // The unlimited row is left out because its loop ended at the cap, with offers still
    // available.
    if (c.maxRevives > 0) {
      EXPECT_FALSE(service.CurrentOffer().IsValid());
      // A new load of the level starts counting again.
      bus.Publish(Quorvel::Signals::LevelLoadedSignal(4, 10, 8));
      EXPECT_EQ(service.RevivesUsed(), 0);
      EXPECT_TRUE(service.HasOffer());
    }
  }
}

TEST_F(EconomyTest, ReviveOffersFollowTheirRulesAndTheCoinSwitch) {
  struct Case {
    const char* name;
    ReviveConfig config;
    bool coinsOn;
    bool hasOffer;
    // What MovesFor returns for each payment. It gives the amount and not permission: the
    // coin-only row still reports 3 ad moves although its text says "ad off".
    int moves, adMoves;
    const char* text;
  };
  ReviveConfig adZero;
  adZero.adMovesPerRevive = 0;
  ReviveConfig noAdFree;
  noAdFree.tiers = {{0, false}};
  ReviveConfig coinOnly;
  coinOnly.tiers = {{500, false}};
  ReviveConfig disabled;
  disabled.enabled = false;
  ReviveConfig negative;
  negative.tiers = {{-50, true}};
  // HasOffer needs at least one usable way to pay. With the economy off, the ad path keeps the
  // default offer alive, but the coin-only tier has nothing left, even though CurrentOffer still
  // describes it. A tier with cost 0 and no ad yields an empty offer, whereas a cost of -50
  // becomes 0 and stays valid because its ad is allowed.
  const Case cases[] = {
      {"default", ReviveConfig(), true, true, 5, 3, "ReviveOffer(coin +5 @900, ad +3, #1/3)"},
      {"economy off keeps the ad path", ReviveConfig(), false, true, 5, 3, "ReviveOffer(coin +5 @900, ad +3, #1/3)"},
      {"ad moves 0 gives the coin moves", adZero, true, true, 5, 5, "ReviveOffer(coin +5 @900, ad +5, #1/3)"},
      {"free and no ads", noAdFree, true, false, 0, 0, "ReviveOffer(coin +0 @0, ad off, #0/∞)"},
      {"coin only, economy off", coinOnly, false, false, 5, 3, "ReviveOffer(coin +5 @500, ad off, #1/3)"},
      {"disabled", disabled, true, false, 0, 0, "ReviveOffer(coin +0 @0, ad off, #0/∞)"},
      {"negative cost refused", negative, true, true, 5, 3, "ReviveOffer(coin +5 @0, ad +3, #1/3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool on = c.coinsOn;
    ReviveService service(std::make_shared<FixedMovesReviveOfferPolicy>(ReviveRules::From(&c.config)), nullptr,
                          [on] { return on; });
    // No bus is passed here, so the level start that a load signal would bring is given directly.
    service.ResetForLevel(2, 6, LevelDifficulty::Normal);
    EXPECT_EQ(service.HasOffer(), c.hasOffer);
    const auto offer = service.CurrentOffer();
    EXPECT_EQ(offer.MovesFor(Revive::RevivePayment::Coins), c.moves);
    EXPECT_EQ(offer.MovesFor(Revive::RevivePayment::Ad), c.adMoves);
    EXPECT_EQ(offer.ToString(), c.text);
  }
  EXPECT_THROW(ReviveService(nullptr, nullptr), std::invalid_argument);
  // Without an asset: the default rules, with no limit on revives.
  const auto service = Revive::ReviveServiceFactory::Create(nullptr, nullptr);
  EXPECT_EQ(service->CurrentOffer().MaxRevives, 0);
}

// ---- gates ------------------------------------------------------------------------------

// The revive and unlock assets' numbers at hostile values come out in range, each with a warning.
TEST_F(EconomyTest, ReviveAndUnlockAssetNumbersAreHeldToTheirRanges) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before TryLoadConfig reads it.
  std::ofstream(folder / "Revive.json")
      << R"({"movesPerRevive": -1, "adMovesPerRevive": 2147483647, "maxRevivesPerLevel": -1,
            "tiers": [{"coinCost": -1}]})";
  std::ofstream(folder / "UnlockSchedule.json") << R"({"milestones": [{"level": -1, "kind": 7}]})";
  Revive::ReviveConfig revive;
  ASSERT_TRUE(engine::Resources::TryLoadConfig("Revive", revive));
  // Numbers move to the nearest end of their range, not to the default: -1 becomes 1 here,
  // although the default is 5.
  EXPECT_EQ(revive.movesPerRevive, 1);
  EXPECT_EQ(revive.adMovesPerRevive, 100);
  EXPECT_EQ(revive.maxRevivesPerLevel, 0);
  EXPECT_EQ(revive.tiers.at(0).coinCost, 0);
  Unlocks::UnlockSchedule schedule;
  ASSERT_TRUE(engine::Resources::TryLoadConfig("UnlockSchedule", schedule));
  EXPECT_EQ(schedule.milestones.at(0).level, 1);
  EXPECT_EQ(schedule.milestones.at(0).kind, Unlocks::UnlockKind::Booster);
  // Mounts are reached through static calls and do not belong to this test, so they are dropped
  // while the folder object is still alive.
  engine::Resources::UnmountAll();
  // The tier cost is reported by the revive code's own check, without a range, while the other
  // numbers are reported by the config loader with field path and limits. Streaming the text into
  // the expectation shows which warning is missing.
  for (const char* warning :
       {"[Resources] Config 'Revive': field 'movesPerRevive' -1 is outside 1..100; using 1",
        "[Resources] Config 'Revive': field 'adMovesPerRevive' 2147483647 is outside 0..100; using 100",
        "[Resources] Config 'Revive': field 'maxRevivesPerLevel' -1 is outside 0..100; using 0",
        "[Revive] coinCost -1 is negative or absurd; using 0.",
        "[Resources] Config 'UnlockSchedule': field 'milestones[0].level' -1 is outside 1..100000; using 1",
        "[Resources] Config 'UnlockSchedule': field 'milestones[0].kind' 7 is outside 0..1; using 1"}) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << warning;
  }
}

TEST_F(EconomyTest, TheMenuAndRateGatesOpenAtTheirLevels) {
  struct MenuCase {
    int gate, stored;
    bool open;
  };
  // The stored level must be above the gate, so gate 10 is closed at 10 and open at 11. A gate of
  // zero or less is open from level 1.
  for (const MenuCase c : {MenuCase{10, 10, false}, MenuCase{10, 11, true}, MenuCase{0, 1, true},
                           MenuCase{-4, 1, true}, MenuCase{10, -3, false}}) {
    // Packs both numbers into one trace value: gate 10 with stored level 11 shows as 10011.
    SCOPED_TRACE(c.gate * 1000 + c.stored);
    LocalStorage::SetCurrentLevel(c.stored);
    EXPECT_EQ(MenuGate(c.gate).IsUnlocked(), c.open);
  }
  // Unlike the menu gate, this one opens on its own level: 22 already asks.
  RateGate rate(22);
  EXPECT_FALSE(rate.ShouldAsk(21));
  EXPECT_TRUE(rate.ShouldAsk(22));
  rate.MarkAsked();
  EXPECT_FALSE(rate.ShouldAsk(40));
  // Reset is static, yet the existing `rate` object asks again afterwards, so the asked mark is
  // kept outside the instance.
  RateGate::Reset();
  EXPECT_TRUE(rate.ShouldAsk(23));
  rate.MarkRated();
  EXPECT_TRUE(RateGate::HasRated());
  EXPECT_EQ(engine::StoredPreferences::GetInt("HasRateKey", 0), 1);
  EXPECT_FALSE(RateGate(0).ShouldAsk(100));
  // A gate below 1 turns the rating prompt off, the opposite of the menu gate, where -4 means
  // open.
  EXPECT_FALSE(RateGate(-3).Enabled());
}

TEST_F(EconomyTest, AttemptsCountPerLevelUntilCleared) {
  EXPECT_EQ(LevelAttempts::Begin(5), 1);
  EXPECT_EQ(LevelAttempts::Begin(5), 2);
  EXPECT_EQ(LevelAttempts::Current(5), 2);
  EXPECT_EQ(LevelAttempts::Begin(6), 1);
  // Only one level is remembered. Beginning level 6 dropped the count of 2 for level 5, and a
  // level without a record reads as 1, not 0.
  EXPECT_EQ(LevelAttempts::Current(5), 1);
  LevelAttempts::Clear();
  EXPECT_EQ(LevelAttempts::Current(6), 1);
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv_attempt_level"));
}

// Clock that moves only when a test changes `utc`, counted in ticks. Local and UTC time are equal,
// so no time zone offset enters the results.
class FixedClock final : public IClock {
 public:
  std::int64_t LocalNow() const override { return utc; }
  std::int64_t UtcNow() const override { return utc; }
  std::int64_t utc = Ticks::Epoch2000 + 9000 * Ticks::PerDay;
};

TEST_F(EconomyTest, TheFreeCoinCooldownCountsFromTheLastClaim) {
  FixedClock clock;
  ShopFreeCoins::SetClock(&clock);
  struct Case {
    const char* name;
    const char* stored;        // null: claim now with the clock, then move it
    std::int64_t moveSeconds;  // clock move after the claim
    int remaining;
  };
  // For a one-hour cooldown, a claim 600 seconds ago leaves 3000. Moving the clock back 7200
  // seconds would give 10800 by plain subtraction, but the wait is capped at the full 3600. Text
  // that is not a number counts as no claim.
  const Case cases[] = {
      {"never claimed", "", 0, 0},
      {"claimed ten minutes ago", nullptr, 600, 3000},
      {"not a number", "12ab", 0, 0},
      {"clock set back before the claim", nullptr, -7200, 3600},
      {"cooldown passed", nullptr, 3600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row may have moved the clock, so each row starts again from the same instant.
    clock.utc = Ticks::Epoch2000 + 9000 * Ticks::PerDay;
    if (c.stored) {
      engine::StoredPreferences::SetString(ShopFreeCoins::LastClaimKey, c.stored);
    } else {
      ShopFreeCoins::MarkClaimed();
      // Claiming must write the preferences out at once; otherwise a claim could be lost on exit
      // and the coins taken again.
      EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges());
      // Moved only after the claim, so the stored time is the starting instant and the difference
      // is exactly moveSeconds.
      clock.utc += c.moveSeconds * Ticks::PerSecond;
    }
    EXPECT_EQ(ShopFreeCoins::SecondsRemaining(3600), c.remaining);
    EXPECT_EQ(ShopFreeCoins::IsReady(3600), c.remaining < 1);
  }
  EXPECT_EQ(ShopFreeCoins::SecondsRemaining(0), 0);
  // The shop was given the address of a local clock, so it must let go of it before the test
  // returns.
  ShopFreeCoins::SetClock(nullptr);
}

}  // namespace
}  // namespace meta_test
