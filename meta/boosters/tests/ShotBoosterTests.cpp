/*
 * Drives the shot and infinite ammo boosters directly, without the booster hub. The fixture
 * registers a flow holding a real cannon, whose rig the heavy ball scales; that animation moves as
 * the runtime steps, while the infinite ammo countdown moves through the booster's own Tick. Two
 * boosters are built with a null configuration to pin down the fallback values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "gameplay/cannon/Cannon.h"
#include "meta/boosters/ShotBoosters.h"
#include "meta/boosters/tests/BoosterTestSupport.h"

namespace {

using namespace Quorvel::Boosters;
using Quorvel::Core::GameServices;
using Quorvel::Gameplay::ShotSpec;

class ShotBoosterTest : public ::testing::Test {
 protected:
  ShotBoosterTest() {
    GameServices::Clear();
    engine::Object& o = engine::Object::Create("Cannon");
    cannon = &o.AddComponent<Quorvel::Gameplay::Cannon>();
    flow.cannon = cannon;
    GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
  }
  // The registry was given a pointer to `flow`, a member of this fixture, so it is emptied before
  // that member is destroyed.
  ~ShotBoosterTest() override { GameServices::Clear(); }

  // Frames of 1/60 s until `seconds` passed; the largest rig scale seen.
  float Run(float seconds) {
    float peak = cannon->RigScale();
    // Adding 0.5 rounds to the nearest frame: 0.85 s gives 51 frames even if the float product
    // lands just under 51.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
      runtime.Step(1.0 / 60.0);
      peak = std::max(peak, cannon->RigScale());
    }
    return peak;
  }

  engine::Runtime runtime;
  boosters_test::FakeFlow flow;
  Quorvel::Gameplay::Cannon* cannon = nullptr;
};

TEST_F(ShotBoosterTest, AHeavyBallWithoutConfigurationLastsOneFreeShotAndStillGrowsTheRig) {
  BigCannonBooster heavy(nullptr);
  EXPECT_EQ(heavy.TotalShots(), 1);
  heavy.Activate();
  EXPECT_TRUE(heavy.IsActive());
  EXPECT_TRUE(heavy.GrantsFreeShots());
  EXPECT_FALSE(heavy.RequiresShots());
  EXPECT_TRUE(heavy.Apply(ShotSpec::Normal).IsNormal());
  EXPECT_EQ(heavy.RemainingLabel(), "1");
  const float peak = Run(0.5f);
  EXPECT_GT(peak, 1.7f);  // the back-out overshoot
  EXPECT_NEAR(cannon->RigScale(), 1.7f, 1e-3f);
  // Firing the last shot ends the booster at once, but the rig goes on animating: it is still at
  // 1.7 after 0.85 s and must be back at 1 by 1.55 s.
  heavy.NotifyShotFired();
  EXPECT_FALSE(heavy.IsActive());
  EXPECT_EQ(heavy.RemainingLabel(), "");
  // It holds the big rig, then shrinks back to 1.
  Run(0.85f);
  EXPECT_NEAR(cannon->RigScale(), 1.7f, 1e-3f);
  Run(0.7f);
  EXPECT_NEAR(cannon->RigScale(), 1.0f, 1e-3f);
}

TEST_F(ShotBoosterTest, AHeavyBallActivatedWhileShrinkingGrowsFromTheCurrentSize) {
  auto config = std::make_shared<BigCannonConfig>();
  config->shots = 1;
  config->holdAfterLastShot = 0.0f;
  config->shrinkSeconds = 1.0f;
  BigCannonBooster heavy(config);
  heavy.Activate();
  Run(0.5f);
  heavy.NotifyShotFired();
  Run(0.5f);
  const float midway = cannon->RigScale();
  // Stops the test if the rig is already near either end, since growth from a midway size could
  // then not be observed.
  ASSERT_GT(midway, 1.05f);
  ASSERT_LT(midway, 1.65f);
  heavy.Activate();
  runtime.Step(1.0 / 60.0);
  EXPECT_NEAR(cannon->RigScale(), midway, 0.1f);
  Run(0.5f);
  EXPECT_NEAR(cannon->RigScale(), 1.7f, 1e-3f);
  // A level reset snaps the rig back at once.
  heavy.Deactivate();
  EXPECT_NEAR(cannon->RigScale(), 1.0f, 1e-4f);
}

TEST_F(ShotBoosterTest, MultiShotSpreadsAtLeastTwoBalls) {
  struct Case {
    int ballCount;
    int expected;
  };
  // Counts below 2 are raised to 2, while 5 and 9 pass unchanged.
  for (const Case c : {Case{1, 2}, Case{-4, 2}, Case{5, 5}, Case{9, 9}}) {
    auto config = std::make_shared<MultiShotConfig>();
    config->ballCount = c.ballCount;
    MultiShotBooster multi(config);
    EXPECT_TRUE(multi.Apply(ShotSpec::Normal).IsNormal());  // idle: nothing shaped
    multi.Activate();
    const ShotSpec shot = multi.Apply(ShotSpec::Normal);
    EXPECT_EQ(shot.SpreadCount(), c.expected);
    EXPECT_EQ(shot.Formation(), Quorvel::Gameplay::SpreadFormation::Ring);
    EXPECT_FLOAT_EQ(shot.SpreadPowerFalloff(), 0.85f);
    EXPECT_FLOAT_EQ(shot.SizeScale(), 1.0f);
  }
}

TEST_F(ShotBoosterTest, ShotsThatCostBallsAreNotFree) {
  auto config = std::make_shared<MultiShotConfig>();
  config->shotsCostNoBall = false;
  config->shots = 0;  // at least one shot
  MultiShotBooster multi(config);
  multi.Activate();
  EXPECT_EQ(multi.TotalShots(), 1);
  EXPECT_TRUE(multi.IsActive());
  // Turning `shotsCostNoBall` off flips this answer and the next one together; the heavy ball
  // without configuration reports the opposite pair.
  EXPECT_FALSE(multi.GrantsFreeShots());
  EXPECT_TRUE(multi.RequiresShots());
  EXPECT_FLOAT_EQ(multi.RemainingNormalized(), 1.0f);
}

TEST_F(ShotBoosterTest, InfiniteAmmoDurationAndTicks) {
  auto config = std::make_shared<InfiniteAmmoConfig>();
  config->duration = -3.0f;
  InfiniteAmmoBooster ammo(config);
  EXPECT_FLOAT_EQ(ammo.Duration(), 0.01f);
  InfiniteAmmoBooster fallback(nullptr);
  EXPECT_FLOAT_EQ(fallback.Duration(), 1.0f);
  fallback.Activate();
  fallback.Tick(0.25f);
  EXPECT_FLOAT_EQ(fallback.RemainingNormalized(), 0.75f);
  // With 0.75 s of the one second left, the label still reads 1.
  EXPECT_EQ(fallback.RemainingLabel(), "1");
  // A tick longer than the time left must end the booster at exactly 0, not at a negative
  // fraction.
  fallback.Tick(5.0f);
  EXPECT_FALSE(fallback.IsActive());
  EXPECT_FLOAT_EQ(fallback.RemainingNormalized(), 0.0f);
}

}  // namespace
