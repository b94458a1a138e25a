/*
 * Checks how a gain is divided over sprites, how a configuration picks style and tier, and how
 * CoinFlyController plays requests through a burst effect. The controller tests step a real
 * runtime and rig, while a RecordingBar notes the begin, tick, end and sync calls it receives.
 * Expectations compare those records with the completions, so both the values shown and their
 * order are fixed here.
 */
#include <gtest/gtest.h>

#include "kits/presentation/coins/CoinFlyController.h"
#include "kits/presentation/coins/tests/CoinTestSupport.h"

namespace CoreModules::CoinKit {
namespace {

using Config::CoinFlyConfig;

TEST(CoinFlightSplit, SplitsTable) {
  struct Case {
    int total, maxCoins, count, base, remainder;
  };
  // 100 over at most 12 sprites gives 12 of 8, which make 96, and a remainder of 4. A total of 7
  // needs only 7 sprites of 1. Zero and negative totals still give one sprite, worth 0, and a
  // maximum of 0 is raised to 1.
  const Case cases[] = {{100, 12, 12, 8, 4}, {7, 12, 7, 1, 0}, {101, 20, 20, 5, 1}, {0, 12, 1, 0, 0}, {-5, 12, 1, 0, 0},
                        {5, 0, 1, 5, 0}};
  for (const Case& c : cases) {
    const auto s = CoinFlightSplit::ForTotal(c.total, c.maxCoins);
    EXPECT_EQ(s.Count, c.count) << c.total;
    EXPECT_EQ(s.BaseValue, c.base) << c.total;
    EXPECT_EQ(s.Remainder, c.remainder) << c.total;
  }
  // Seven sprites carry 1 each, so none is of high value.
  EXPECT_FALSE(CoinFlightSplit::ForTotal(7, 12).HighValue());
  EXPECT_TRUE(CoinFlightSplit::ForTotal(13, 12).HighValue());  // the last carries 2
  const auto c = CoinFlightSplit::ForCount(0, 10);
  EXPECT_EQ(c.Count, 1);
  EXPECT_EQ(c.ValueAt(1), 10);
}

TEST(CoinFlyConfig, StyleResolutionAtTheJackpotThreshold) {
  CoinFlyConfig config;
  EXPECT_EQ(config.ResolveStyle("", 50), config.jackpotStyle);
  // An unknown name falls back to the choice by amount, and 49 is just below the jackpot threshold
  // that 50 reaches.
  EXPECT_EQ(config.ResolveStyle("nope", 49), config.collectStyle);
  auto mine = std::make_shared<CoinFlyStyle>();
  config.namedStyles.push_back({"Shop", mine});
  // A matching name wins over the jackpot style even for 500.
  EXPECT_EQ(config.ResolveStyle("Shop", 500), mine);
  EXPECT_EQ(config.ResolveStyle("shop", 500), config.jackpotStyle);  // case-sensitive
  config.enableJackpotStyle = false;
  EXPECT_EQ(config.CollectStyleFor(500), config.collectStyle);
  config.collectStyle = nullptr;
  EXPECT_TRUE(config.ResolveStyle("", 5));  // a fresh default style
  EXPECT_EQ(config.ResolveStyle("", 5)->maxCoins, 12);
  // Tiers: the last matching one in array order wins.
  config.coinSprite = "coin";
  // For 50 the tiers at 10 and 2 both match and the one at 100 does not. The scale comes from the
  // later match, 1.1, while the sprite stays the bag.
  config.tiers = {{10, "bag", 1.2f}, {2, "", 1.1f}, {100, "chest", 0}};
  std::string sprite;
  float scale;
  config.ResolveTier(50, sprite, scale);
  EXPECT_EQ(sprite, "bag");
  EXPECT_FLOAT_EQ(scale, 1.1f);
  config.ResolveTier(1, sprite, scale);
  EXPECT_EQ(sprite, "coin");
  EXPECT_FLOAT_EQ(scale, 1);
  EXPECT_EQ(config.BurstCoinCount(100, 5), 40);
}

class CoinFlyTest : public ::testing::Test {
 protected:
  std::unique_ptr<CoinFlyController> Make(std::shared_ptr<const CoinFlyConfig> config) {
    return std::make_unique<CoinFlyController>(rig.effect, bar, std::move(config));
  }
  // Stops after 600 steps even if the controller is still busy, so the caller's expectations must
  // reveal an unfinished flight.
  void RunUntilIdle(CoinFlyController& c) {
    for (int i = 0; i < 600 && c.IsBusy(); ++i) runtime.Step();
  }
  engine::Runtime runtime;
  Testing::CoinRig rig;
  // Must stay below rig, because its initialiser reads rig.icon and members are built in
  // declaration order.
  std::shared_ptr<Testing::RecordingBar> bar = std::make_shared<Testing::RecordingBar>(rig.icon);
};

TEST_F(CoinFlyTest, WithoutAConfigurationAGainOf100FliesAsTwelveSpritesOfEight) {
  auto c = Make(nullptr);
  int done = 0;
  c->Fly({}, 0, 100, [&] { ++done; });
  EXPECT_TRUE(c->IsBusy());
  RunUntilIdle(*c);
  // Running totals, not single values: eleven sprites add 8 each to reach 88, and the last adds 8
  // + 4.
  const std::vector<int> expected = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 100};
  EXPECT_EQ(bar->ticks, expected);
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"begin 0", "end 100"}));
  EXPECT_EQ(done, 1);
}

TEST_F(CoinFlyTest, TwentySpritesCarry101AndTheLastAddsTheRemainder) {
  auto config = std::make_shared<CoinFlyConfig>();
  auto c = Make(config);
  c->Fly({}, 0, 101, nullptr);
  RunUntilIdle(*c);
  ASSERT_EQ(bar->ticks.size(), 20u);
  // Each of the first 19 adds 5 to reach 95; the last adds 5 + 1.
  for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(bar->ticks[i], 5 * static_cast<int>(i + 1));
  EXPECT_EQ(bar->ticks.back(), 101);
}

// An unchanged total leaves the bar alone, and a falling one makes it jump through begin and end
// with no flight. With flying disabled the bar gets no call. The completion runs in all three
// cases, before Fly returns.
TEST_F(CoinFlyTest, GainsThatDoNotFlyJumpOrDoNothing) {
  auto c = Make(std::make_shared<CoinFlyConfig>());
  int done = 0;
  c->Fly({}, 100, 100, [&] { ++done; });
  EXPECT_TRUE(bar->calls.empty());
  c->Fly({}, 100, 90, [&] { ++done; });
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"begin 100", "end 90"}));
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(c->IsBusy());
  auto off = std::make_shared<CoinFlyConfig>();
  off->enableFly = false;
  auto d = Make(off);
  d->Fly({}, 0, 10, [&] { ++done; });
  EXPECT_EQ(done, 3);
  EXPECT_EQ(bar->calls.size(), 2u);
}

TEST_F(CoinFlyTest, RequestsFlyOneAtATimeInOrder) {
  auto c = Make(std::make_shared<CoinFlyConfig>());
  std::vector<int> order;
  int maxBursts = 0;
  c->Fly({}, 0, 5, [&] { order.push_back(1); });
  c->Fly({}, 5, 10, [&] { order.push_back(2); });
  c->Fly({}, 10, 15, [&] { order.push_back(3); });
  // The first request starts at once, so only two of the three are waiting.
  EXPECT_EQ(c->QueuedCount(), 2u);
  for (int i = 0; i < 900 && c->IsBusy(); ++i) {
    runtime.Step();
    maxBursts = std::max(maxBursts, rig.effect->Runner().ActiveBurstCount());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(maxBursts, 1);
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"begin 0", "end 5", "begin 5", "end 10", "begin 10", "end 15"}));
}

TEST_F(CoinFlyTest, ACompletionThatFliesAgainStartsAfterTheCurrentOne) {
  auto c = Make(std::make_shared<CoinFlyConfig>());
  int second = 0;
  // Calls Fly from inside a completion. The loop below ends as soon as the controller is idle, so
  // it must stay busy from the first flight to the second for second to reach 1.
  c->Fly({}, 0, 3, [&] { c->Fly({}, 3, 6, [&] { ++second; }); });
  int maxBursts = 0;
  for (int i = 0; i < 900 && c->IsBusy(); ++i) {
    runtime.Step();
    maxBursts = std::max(maxBursts, rig.effect->Runner().ActiveBurstCount());
  }
  EXPECT_EQ(second, 1);
  EXPECT_EQ(maxBursts, 1);
  EXPECT_EQ(bar->calls.back(), "end 6");
}

TEST_F(CoinFlyTest, DisposingDuringAFlightFinalisesEverythingOnce) {
  auto c = Make(std::make_shared<CoinFlyConfig>());
  std::vector<int> done;
  c->Fly({}, 0, 30, [&] { done.push_back(1); });
  c->Fly({}, 30, 40, [&] { done.push_back(2); });
  c->Fly({}, 40, 70, [&] { done.push_back(3); });
  runtime.StepFrames(5);
  c->Dispose();
  c->Dispose();
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(bar->ticks.back(), 30);
  const std::vector<std::string> tail(bar->calls.end() - 3, bar->calls.end());
  // The flight in progress ends properly at 30. Queued requests never begin: each only syncs the
  // bar to its final total, in order, and completes.
  EXPECT_EQ(tail, (std::vector<std::string>{"end 30", "sync 40", "sync 70"}));
  int later = 0;
  // After Dispose a request still completes, but no burst starts.
  c->Fly({}, 70, 90, [&] { ++later; });
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(rig.effect->IsPlaying());
}

TEST_F(CoinFlyTest, CancelWithoutFinalisingDropsTheFlightSilently) {
  auto c = Make(std::make_shared<CoinFlyConfig>());
  int done = 0;
  c->Fly({}, 0, 30, [&] { ++done; });
  c->Fly({}, 30, 40, [&] { ++done; });
  runtime.StepFrames(5);
  c->CancelAll(false);
  // Neither the running flight nor the queued one may complete, yet the sprites must go back to
  // the pool.
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(c->IsBusy());
  EXPECT_EQ(rig.effect->Pool()->ActiveCount(), 0);
}

}  // namespace
}  // namespace CoreModules::CoinKit
