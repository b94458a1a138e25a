/*
 * Drives coin bursts through bare Setup and Tick calls, through a CoinFlightRunner and through a
 * whole CoinBurstEffect, then checks easing and flight paths on their own. BurstSetup wires a
 * pool, the host and the two counters into one setup, so a test picks a pool and a style, ticks to
 * the end and reads arrived, completed and host.punches. Loops over a runner have a tick limit, so
 * a stuck burst fails an expectation instead of hanging.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kits/presentation/coins/CoinBurst.h"
#include "kits/presentation/coins/CoinEase.h"
#include "kits/presentation/coins/tests/CoinTestSupport.h"
#include "kits/presentation/coins/trajectories/CoinTrajectories.h"

namespace CoreModules::CoinKit {
namespace {

using Trajectories::ArcPathSampler;
using Trajectories::CoinTrajectoryRegistry;

// Drops z and converts nothing else, so a target at (300, 900, 0) is the local point (300, 900)
// and positions can be compared directly.
class IdentityHost : public ICoinBurstHost {
 public:
  engine::Vector2 ToLocal(engine::Vector3 w) const override { return {w.x, w.y}; }
  void PunchTarget(engine::UiRect&, const CoinFlyStyle&) override { ++punches; }
  int punches = 0;
};

// Never lends a sprite, so a burst that uses it cannot launch a coin and can end only by its
// deadline.
class EmptyPool : public UI::ICoinVisualPool {
 public:
  int ActiveCount() const override { return 0; }
  UI::CoinFlyItem* Rent() override { return nullptr; }
  void Return(UI::CoinFlyItem*) override {}
  void ReturnAll() override {}
};

class CoinBurstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Object& root = engine::Object::Create("Root");
    target = &Testing::Node("Target", root.Transform(), {0, 0}, {300, 900});
    parent = &root.Transform();
  }
  // The callbacks capture the fixture, so its counters add up over the setups a test makes. The
  // pool is a raw pointer owned by the test and must outlive the burst. The count is also passed
  // as the total, which therefore shares out evenly.
  CoinBurstSetup BurstSetup(UI::ICoinVisualPool* pool, std::shared_ptr<CoinFlyStyle> style, int count) {
    CoinBurstSetup s;
    s.pool = pool;
    s.host = &host;
    s.style = std::move(style);
    s.target = engine::HandleOf(*target);
    s.count = count;
    s.split = CoinFlightSplit::ForCount(count, count);
    s.onCoinArrived = [this] { ++arrived; };
    s.onComplete = [this] { ++completed; };
    return s;
  }
  // Declared first, so it is destroyed after the other members and already exists when SetUp
  // creates the nodes.
  engine::Runtime runtime;
  IdentityHost host;
  engine::UiRect* target = nullptr;
  engine::Transform* parent = nullptr;
  int arrived = 0, completed = 0;
};

// Ten sprites share a pool capped at four, so the later ones must wait until a sprite is returned.
// A peak of exactly 4 shows that the cap is both reached and kept.
TEST_F(CoinBurstTest, APoolOfFourFliesTenSpritesInTurn) {
  UI::CoinFlyItemPool pool(nullptr, *parent, 2, 4, "", {56, 56});
  CoinFlightRunner runner;
  auto style = std::make_shared<CoinFlyStyle>();
  runner.Begin(BurstSetup(&pool, style, 10));
  int maxActive = 0;
  for (int i = 0; i < 600 && runner.IsBusy(); ++i) {
    runner.Tick(1.0f / 60.0f);
    maxActive = std::max(maxActive, pool.ActiveCount());
  }
  EXPECT_EQ(maxActive, 4);
  EXPECT_EQ(arrived, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(CoinBurstTest, APoolThatNeverYieldsForceFinishesAtTheDeadline) {
  EmptyPool pool;
  CoinBurst burst;
  auto style = std::make_shared<CoinFlyStyle>();
  burst.Setup(BurstSetup(&pool, style, 10));
  const float deadline = style->EstimateBurstDuration(10) + 1;
  EXPECT_FLOAT_EQ(burst.Deadline(), deadline);
  // t adds up only the ticks that returned false. The finishing tick is left out, so t + 0.05 is
  // the time at which the burst ended.
  float t = 0;
  while (!burst.Tick(0.05f)) t += 0.05f;
  EXPECT_GT(t + 0.05f, deadline);
  EXPECT_EQ(arrived, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(host.punches, 0);  // forced arrivals never punch
  EXPECT_FALSE(burst.Tick(0.05f));
}

TEST_F(CoinBurstTest, TwentySpritesWithEightPunchesPunchOnTheScheduledArrivals) {
  CoinFlyStyle style;
  std::vector<int> punched;
  for (int k = 1; k <= 20; ++k)
    if (style.ShouldPunchAt(k, 20)) punched.push_back(k);
  EXPECT_EQ(punched, (std::vector<int>{1, 3, 5, 8, 10, 13, 15, 18, 20}));
  style.targetPunch = 0;
  EXPECT_FALSE(style.ShouldPunchAt(1, 20));
  style.targetPunch = 0.2f;
  // Arrival 7 is not in the list above, so a true result shows that a maximum of 0 lifts the
  // limit. A targetPunch of 0 is what turns punches off.
  style.maxTargetPunches = 0;
  EXPECT_TRUE(style.ShouldPunchAt(7, 20));

  UI::CoinFlyItemPool pool(nullptr, *parent, 0, 64, "", {56, 56});
  CoinFlightRunner runner;
  runner.Begin(BurstSetup(&pool, std::make_shared<CoinFlyStyle>(), 20));
  for (int i = 0; i < 900 && runner.IsBusy(); ++i) runner.Tick(1.0f / 60.0f);
  EXPECT_EQ(host.punches, 9);
}

TEST_F(CoinBurstTest, TrajectoryFamiliesPlanTheirTimings) {
  UI::CoinFlyItemPool pool(nullptr, *parent, 0, 64, "", {56, 56});
  auto parabola = std::make_shared<CoinFlyStyle>();
  parabola->trajectory = CoinFlyTrajectory::Parabola;
  CoinBurst a;
  a.Setup(BurstSetup(&pool, parabola, 3));
  // A parabola plans FlyAt equal to AppearAt, which is 0 for sprite 0, so even this tiny tick puts
  // it in flight.
  a.Tick(0.001f);
  EXPECT_EQ(a.States()[0].Phase, CoinFlightPhase::Fly);  // no scatter
  auto firework = std::make_shared<CoinFlyStyle>();
  firework->trajectory = CoinFlyTrajectory::Firework;
  firework->stagger = 0.1f;
  CoinBurst b;
  b.Setup(BurstSetup(&pool, firework, 4));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(b.States()[static_cast<std::size_t>(i)].AppearAt, 0);
    // All four appear together and the stagger delays only their departure: sprite 3 leaves 0.3
    // after the scatter ends.
    EXPECT_NEAR(b.States()[static_cast<std::size_t>(i)].FlyAt, firework->scatterDuration + 0.1f * static_cast<float>(i), 1e-6f);
  }
  b.Tick(0.001f);
  for (const auto& s : b.States()) EXPECT_EQ(s.Phase, CoinFlightPhase::Scatter);
  auto still = std::make_shared<CoinFlyStyle>();
  still->scatterRadius = 0;
  CoinBurst c;
  c.Setup(BurstSetup(&pool, still, 1));
  c.Tick(0.1f);
  EXPECT_FLOAT_EQ(c.States()[0].Position.x, 0);  // waits at the start for its scatter
  EXPECT_FLOAT_EQ(c.States()[0].Position.y, 0);
  // The bursts are still running here, so the pool's count reaches 0 only if Cancel hands back the
  // sprites they rented.
  a.Cancel(false);
  b.Cancel(false);
  c.Cancel(false);
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(completed, 0);  // silent cancels
}

// The target moves after the burst's first tick. The sprite must land on the new place when
// following and on the old one otherwise. Each pass puts the target back first, because the pass
// before it moved it.
TEST_F(CoinBurstTest, FollowTargetDecidesWhereSpritesLand) {
  for (bool follow : {true, false}) {
    UI::CoinFlyItemPool pool(nullptr, *parent, 0, 8, "", {56, 56});
    auto style = std::make_shared<CoinFlyStyle>();
    style->followTarget = follow;
    style->scatterRadius = 0;
    target->Transform().SetPosition({300, 900, 0});
    CoinBurst burst;
    burst.Setup(BurstSetup(&pool, style, 1));
    burst.Tick(0.05f);
    target->Transform().SetPosition({500, 700, 0});
    while (!burst.Tick(0.05f)) {
    }
    const auto p = burst.States()[0].Position;
    EXPECT_NEAR(p.x, follow ? 500.0f : 300.0f, 1e-3f) << follow;
    EXPECT_NEAR(p.y, follow ? 700.0f : 900.0f, 1e-3f) << follow;
  }
}

// Disabling must deliver all 5 arrivals and the completion before SetActive returns, since the
// counts are read without stepping a frame. Destroying the owner during the second burst must
// leave done at 1.
TEST_F(CoinBurstTest, TheEffectFinalisesWhenDisabledAndDropsCallbacksWhenDestroyed) {
  Testing::CoinRig rig;
  int done = 0, arrivals = 0;
  rig.effect->Play(rig.origin, rig.icon, 5, [&] { ++arrivals; }, [&] { ++done; });
  runtime.StepFrames(3);
  EXPECT_TRUE(rig.effect->IsPlaying());
  rig.effect->Owner().SetActive(false);  // disabled mid-burst: the flight is finalised
  EXPECT_EQ(done, 1);
  EXPECT_EQ(arrivals, 5);
  rig.effect->Owner().SetActive(true);
  rig.effect->Play(rig.origin, rig.icon, 5, [&] { ++arrivals; }, [&] { ++done; });
  runtime.StepFrames(3);
  engine::Object::Destroy(rig.effect->Owner());
  runtime.StepFrames(2);
  EXPECT_EQ(done, 1);  // the destroyed effect drops its callbacks
}

// The first Play makes the pool, not SetConfig, so a null pool means there is nothing to cancel. A
// change during a burst must complete that burst once and drop the pool.
TEST_F(CoinBurstTest, AConfigurationChangeCancelsOnlyOnceThePoolIsPrepared) {
  Testing::CoinRig rig;
  auto first = std::make_shared<Config::CoinFlyConfig>();
  first->prewarmCount = 2;
  rig.effect->SetConfig(first);  // before the first play: nothing to cancel
  EXPECT_EQ(rig.effect->Pool(), nullptr);
  int done = 0;
  rig.effect->Play(nullptr, rig.icon, 4, nullptr, [&] { ++done; });
  ASSERT_NE(rig.effect->Pool(), nullptr);
  EXPECT_EQ(rig.effect->Pool()->MaxConcurrent(), 64);
  rig.effect->SetConfig(std::make_shared<Config::CoinFlyConfig>());
  EXPECT_EQ(done, 1);  // finalised with the old pool
  EXPECT_EQ(rig.effect->Pool(), nullptr);
  rig.effect->Play(nullptr, nullptr, 4, nullptr, [&] { ++done; });
  EXPECT_EQ(done, 2);  // no target: completes at once
}

TEST(CoinEase, EndsAreExactAndBackEasesOvershoot) {
  // Walks the enum by number, so an ease placed after InOutBounce is not covered until this bound
  // moves.
  for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
    const auto ease = static_cast<engine::Ease>(e);
    EXPECT_EQ(CoinEase::Evaluate(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(CoinEase::Evaluate(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(CoinEase::Evaluate(ease, -2.0f), 0.0f) << e;
    EXPECT_NEAR(CoinEase::Evaluate(ease, 0.999999f), 1.0f, 0.01f) << e;
  }
  EXPECT_GT(CoinEase::Evaluate(engine::Ease::OutBack, 0.8f), 1.0f);
  EXPECT_LT(CoinEase::Evaluate(engine::Ease::InBack, 0.2f), 0.0f);
  EXPECT_FLOAT_EQ(CoinEase::Evaluate(engine::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(CoinEase::Evaluate(engine::Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(CoinEase::Evaluate(engine::Ease::Linear, 0.3f, 0.0f), 1.0f);
}

TEST(CoinTrajectories, RegistryFallsBackAndResets) {
  EXPECT_EQ(CoinTrajectoryRegistry::Get(static_cast<CoinFlyTrajectory>(9))->Type(), CoinFlyTrajectory::ScatterThenFly);
  // Reports the Parabola type, so registering it takes the built-in family's slot.
  class Mine : public Trajectories::ICoinTrajectory {
   public:
    CoinFlyTrajectory Type() const override { return CoinFlyTrajectory::Parabola; }
    void Plan(const CoinBurstPlan&, int, CoinFlightState&) const override {}
  };
  auto mine = std::make_shared<Mine>();
  CoinTrajectoryRegistry::Register(mine);
  EXPECT_EQ(CoinTrajectoryRegistry::Get(CoinFlyTrajectory::Parabola), mine);
  // The registry is static, so this also keeps the replacement from reaching later tests.
  CoinTrajectoryRegistry::ResetToDefaults();
  EXPECT_NE(CoinTrajectoryRegistry::Get(CoinFlyTrajectory::Parabola), mine);
}

TEST(CoinTrajectories, ArcSamplerHumpsAndJitteredFlightsAreHeld) {
  // Start and end coincide, leaving no path to be perpendicular to, so the offset stays straight
  // up and a height of 100 lifts y from 10 to 110.
  const ArcPathSampler up({10, 10}, {10, 10}, 100, 0, ArcOffsetSpace::PathPerpendicular, nullptr);
  EXPECT_FLOAT_EQ(up.OffsetDirection().x, 0);
  EXPECT_FLOAT_EQ(up.OffsetDirection().y, 1);
  EXPECT_NEAR(up.Evaluate(0.5f).y, 110.0f, 1e-4f);  // sin(π/2) without keys
  // A curve without keys counts as no curve and the sine hump is used. The sine of a rounded π is
  // not exactly 0, hence the tolerances.
  const engine::Curve empty;
  const ArcPathSampler plain({0, 0}, {100, 0}, 50, 0, ArcOffsetSpace::ScreenUp, &empty);
  EXPECT_NEAR(plain.Evaluate(0).y, 0.0f, 1e-5f);
  EXPECT_NEAR(plain.Evaluate(1).y, 0.0f, 1e-4f);
  const ArcPathSampler hump({0, 0}, {100, 0}, 50, 20, ArcOffsetSpace::ScreenUp, &ArcPathSampler::DefaultProfile());
  EXPECT_NEAR(hump.Evaluate(0.5f).y, 50.0f, 1e-4f);
  EXPECT_NEAR(hump.Evaluate(0.5f).x, 70.0f, 1e-4f);
  const ArcPathSampler side({0, 0}, {100, 0}, 10, 0, ArcOffsetSpace::PathPerpendicular, nullptr);
  EXPECT_NEAR(side.Evaluate(0.5f).y, 10.0f, 1e-4f);  // a quarter turn counter-clockwise of +x
  CoinFlyStyle style;
  style.flyDuration = 0.001f;
  EXPECT_FLOAT_EQ(Trajectories::TrajectoryMath::FlyDuration(style), 0.01f);
}

}  // namespace
}  // namespace CoreModules::CoinKit
