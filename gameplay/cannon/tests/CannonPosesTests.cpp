/*
 * Checks the cannon's motion helpers one at a time, without a scene: the recoil springs, the idle
 * poses, the entrance and the rig scale animator. Time passes only when a test hands in a frame
 * length or a count of quiet seconds, so the expected values can be worked out from the numbers in
 * the test. Several tests take one object through successive phases, so the order of their calls
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Maths.h"
#include "gameplay/cannon/CannonEntranceAnimator.h"
#include "gameplay/cannon/CannonIdlePoses.h"
#include "gameplay/cannon/CannonMath.h"
#include "gameplay/cannon/CannonRecoil.h"
#include "gameplay/cannon/CannonScaleAnimator.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace Quorvel::Gameplay;

constexpr float Frame = 1.0f / 60.0f;

float LiftOf(const Quaternion& q) { return CannonMath::ElevationOf(q * Vector3::forward()); }

Quaternion Aim(float yaw, float elevation) {
  return CannonMath::Look(CannonMath::Elevate(CannonMath::TurnAboutUp(Vector3::forward(), yaw), elevation));
}

// Runs a recoil for a span of frames; the highest lift seen and the lift at the end.
struct Trace {
  float peak = -1e9f;
  float last = 0.0f;
};
// Samples the lift after each Evaluate call, so a peak between two frames goes unseen and dt sets
// how finely the curve is read.
Trace RunRecoil(ICannonRecoil& recoil, float seconds, float dt = Frame) {
  Trace t;
  for (float s = 0; s < seconds; s += dt) {
    t.last = LiftOf(recoil.Evaluate(dt));
    t.peak = std::max(t.peak, t.last);
  }
  return t;
}

TEST(CannonRecoilTest, HeldKickOvershootsThenHoldsTheKick) {
  HeldKickRecoil recoil(9, 0.3f, 0.35f);
  // Damping ratio of a spring that overshoots by 35 %: -ln(r) / sqrt(ln(r)^2 + pi^2). With r =
  // 0.35 this is 1.050 / 3.312 = 0.317.
  const float ln = std::log(0.35f);
  const float zeta = -ln / std::sqrt(ln * ln + 9.869605f);
  EXPECT_NEAR(zeta, 0.317f, 1e-3f);
  // The envelope exp(-zeta * omega * t) has fallen to 1/180 at 0.3 s, which leaves 0.05 of a 9
  // degree kick: 5.193 / 0.3 / 0.317 = 54.6.
  const float omega = std::log(180.0f) / 0.3f / zeta;
  EXPECT_NEAR(omega, 54.6f, 0.1f);
  EXPECT_NEAR(recoil.Stiffness(), omega * omega, 1.0f);
  EXPECT_NEAR(recoil.Damping(), 2 * zeta * omega, 1e-2f);

  EXPECT_TRUE(recoil.IsIdle());
  recoil.Fire();
  EXPECT_FALSE(recoil.IsIdle());
  const Trace t = RunRecoil(recoil, 1.0f);
  // 35 % of 9 degrees is 3.15, so the peak should lie near 12.15, between the two bounds.
  EXPECT_GT(t.peak, 9.0f + 2.0f) << "the nose rises past the kick";
  EXPECT_LT(t.peak, 13.5f);
  EXPECT_NEAR(t.last, 9.0f, 0.06f) << "and settles at it";
  EXPECT_TRUE(recoil.IsIdle());
  EXPECT_NEAR(LiftOf(recoil.Evaluate(Frame)), 9.0f, 1e-4f) << "an idle held kick stays at the kick angle";
  recoil.Reset();
  EXPECT_NEAR(LiftOf(recoil.Evaluate(Frame)), 0.0f, 1e-4f);
}

TEST(CannonRecoilTest, SpringRecoilPeaksAtTheKickReturnsAndAddsUp) {
  SpringCannonRecoil recoil(9, 0.3f);
  recoil.Fire();
  // Four times as many samples a second as Frame, so that the highest one falls close enough to
  // the true peak for the 0.05 tolerance.
  const Trace one = RunRecoil(recoil, 1.5f, 1.0f / 240.0f);
  EXPECT_NEAR(one.peak, 9.0f, 0.05f) << "calibrated to the stepped spring";
  EXPECT_TRUE(recoil.IsIdle());
  EXPECT_EQ(recoil.Angle(), 0.0f) << "resets itself to exactly 0 once idle";
  EXPECT_EQ(recoil.Evaluate(Frame), Quaternion::identity());

  recoil.Fire();
  // Two frames run (s = 0 and 0.0167), so the spring is still moving when the second shot comes.
  RunRecoil(recoil, 0.03f);
  recoil.Fire();  // a second shot within the settle time
  const Trace two = RunRecoil(recoil, 1.5f);
  EXPECT_GT(two.peak, 10.0f) << "impulses add up";

  SpringCannonRecoil none(0, 0.3f);
  none.Fire();
  EXPECT_TRUE(none.IsIdle());
}

TEST(CannonRecoilTest, SubstepsAreCappedAndNeverZero) {
  struct Case {
    float dt;
    int substeps;
  };
  // A sixtieth of a second is cut into 4 steps of 1/240 s, and 0.03 s into 8 of 0.00375 s. Beyond
  // that the cap makes the steps longer: 0.1 s gives 0.0125 s each. Zero, infinite and NaN lengths
  // still yield one step, so the count can serve as a divisor.
  const Case cases[] = {{0.1f, 8}, {0.002f, 1}, {0.0f, 1}, {1.0f / 60.0f, 4}, {0.03f, 8},
                        {std::numeric_limits<float>::infinity(), 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const Case& c : cases) EXPECT_EQ(RecoilSubsteps(c.dt), c.substeps) << c.dt;

  // A long frame integrates coarser instead of taking longer, and stays stable.
  HeldKickRecoil recoil(9, 0.3f, 0.35f);
  recoil.Fire();
  const Trace t = RunRecoil(recoil, 2.0f, 0.1f);
  EXPECT_NEAR(t.last, 9.0f, 0.5f);
}

TEST(CannonIdlePoseTest, AxisRulesChooseTheIdleTarget) {
  const Quaternion rest = Aim(0, 16);
  struct Case {
    const IIdleAxis* pitch;
    float elevation;
    float expected;
  };
  // With the rest at 16 degrees, the lifting rule picks the higher of current and rest elevation,
  // holding keeps the current one and returning picks the rest. The yaw rule is the same in each
  // case, so the heading of 35 must go back to 0.
  const Case cases[] = {
      {&LiftToRestIdleAxis::Instance(), 5, 16},
      {&LiftToRestIdleAxis::Instance(), 30, 30},
      {&HoldIdleAxis::Instance(), 5, 5},
      {&ReturnToRestIdleAxis::Instance(), 30, 16},
  };
  for (const Case& c : cases) {
    AxisIdlePose pose(rest, &ReturnToRestIdleAxis::Instance(), c.pitch, 1.1f, 70, 0.25f);
    EXPECT_TRUE(pose.DrivesBarrel());
    Quaternion target;
    float speed = 0;
    const Quaternion current = Aim(35, c.elevation);
    EXPECT_FALSE(pose.TryGetIdleAim(1.0f, current, target, speed)) << "before the delay";
    ASSERT_TRUE(pose.TryGetIdleAim(1.2f, current, target, speed));
    const Vector3 d = target * Vector3::forward();
    EXPECT_NEAR(CannonMath::ElevationOf(d), c.expected, 1e-3f);
    EXPECT_NEAR(CannonMath::SignedYaw(Vector3::forward(), CannonMath::Flatten(d, Vector3::forward())), 0.0f, 1e-3f)
        << "back to the rest heading";
  }
  AxisIdlePose holdBoth(rest, nullptr, nullptr, 1, 70, 0);
  EXPECT_FALSE(holdBoth.DrivesBarrel()) << "missing axes hold";
}

TEST(CannonIdlePoseTest, AxisDriftEasesInSlowsNearTheTargetAndLatches) {
  const Quaternion rest = Aim(0, 16);
  AxisIdlePose pose(rest, &ReturnToRestIdleAxis::Instance(), &HoldIdleAxis::Instance(), 1.0f, 70, 0.25f);
  const Quaternion far = Aim(60, 16);
  Quaternion target;
  float speed = 0;
  ASSERT_TRUE(pose.TryGetIdleAim(1.0f, far, target, speed));
  EXPECT_NEAR(speed, 0.12f * 70, 1e-4f) << "starts slowly: the floor of 8.4 deg/s";
  // 0.125 s past the delay is half of the 0.25 s ease-in, so the speed is half of 70.
  ASSERT_TRUE(pose.TryGetIdleAim(1.125f, far, target, speed));
  EXPECT_NEAR(speed, 70 * 0.5f, 1e-3f) << "half way through the ease-in";
  ASSERT_TRUE(pose.TryGetIdleAim(1.3f, far, target, speed));
  EXPECT_NEAR(speed, 70, 1e-3f) << "full speed after the ease-in";
  const Quaternion latched = target;
  const Quaternion near = Aim(1, 16);
  // One degree remains, so the slowdown near the target brings the speed down to the floor
  // although the ease-in is long over.
  ASSERT_TRUE(pose.TryGetIdleAim(2.0f, near, target, speed));
  EXPECT_EQ(target, latched) << "the target stays until the barrel is commanded again";
  EXPECT_NEAR(speed, 8.4f, 1e-3f) << "crawls at no less than 12 % over the last degrees";
  EXPECT_FALSE(pose.TryGetIdleAim(0.1f, near, target, speed)) << "commanded again: the latch clears";
  ASSERT_TRUE(pose.TryGetIdleAim(1.0f, Aim(-20, 16), target, speed));
  EXPECT_NEAR(engine::Angle(target, Aim(0, 16)), 0.0f, 1e-3f);
}

TEST(CannonIdlePoseTest, HoldLastAimAndReturnToRest) {
  Quaternion pose;
  float speed = 5;
  const Quaternion current = Aim(20, 10);
  EXPECT_FALSE(HoldLastAimIdlePose::Instance().DrivesBarrel());
  // Both outputs are written even though the call returns false: the pose becomes the current
  // rotation, and the 5 in speed becomes 0.
  EXPECT_FALSE(HoldLastAimIdlePose::Instance().TryGetIdleAim(100, current, pose, speed));
  EXPECT_EQ(pose, current);
  EXPECT_EQ(speed, 0.0f);

  const Quaternion rest = Aim(0, 16);
  ReturnToRestIdlePose back(rest, 1.1f, 0.5f);
  EXPECT_TRUE(back.DrivesBarrel());
  EXPECT_FALSE(back.TryGetIdleAim(1.0f, current, pose, speed));
  EXPECT_TRUE(back.TryGetIdleAim(1.1f, current, pose, speed));
  EXPECT_EQ(pose, rest);
  EXPECT_EQ(speed, 1.0f) << "speed at least 1";
}

TEST(CannonEntranceAnimatorTest, OvershootsThenSettlesAndRisesWithinEightyPercent) {
  CannonEntranceAnimator e;
  e.Play(0.12f, 0.45f, 0.72f, 1.5f, 1.8f);
  EXPECT_TRUE(e.IsAnimating());
  EXPECT_FLOAT_EQ(e.Scale(), 0.72f);
  EXPECT_FLOAT_EQ(e.Rise(), -1.8f);
  e.Tick(0.1f);
  EXPECT_FLOAT_EQ(e.Scale(), 0.72f) << "held during the delay";
  EXPECT_FLOAT_EQ(e.Rise(), -1.8f);
  float peak = 0;
  float elapsed = 0.1f;
  bool risen = false;
  while (e.IsAnimating()) {
    e.Tick(0.005f);
    elapsed += 0.005f;
    peak = std::max(peak, e.Scale());
    // Rise ends on exactly 0, so this finds the first tick at which it is done: 0.12 + 0.8 * 0.45
    // = 0.48 s. The tolerance of 0.006 s allows for one 0.005 s tick.
    if (!risen && e.Rise() == 0.0f) {
      risen = true;
      EXPECT_NEAR(elapsed, 0.12f + 0.8f * 0.45f, 0.006f);
    }
  }
  EXPECT_GT(peak, 1.0f);
  EXPECT_EQ(e.Scale(), 1.0f);
  EXPECT_EQ(e.Rise(), 0.0f);
  EXPECT_NEAR(elapsed, 0.57f, 0.006f);

  // Out-of-range arguments: the start scale 2 becomes 1, the negative drop becomes 0, and one 0.02
  // s tick outlasts both the delay of -1 and the duration of 0.
  e.Play(-1, 0, 2, -1, -1);
  EXPECT_FLOAT_EQ(e.Scale(), 1.0f) << "from-scale clamped to 0..1";
  EXPECT_FLOAT_EQ(e.Rise(), 0.0f);
  e.Tick(0.02f);
  EXPECT_FALSE(e.IsAnimating()) << "duration at least 0.01";
}

TEST(CannonScaleAnimatorTest, GrowsWithOvershootShrinksWithoutAndHolds) {
  CannonScaleAnimator s;
  s.SetTarget(1.5f, 0.4f, 0.6f, 0);
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    s.Tick(0.02f);
    peak = std::max(peak, s.Current());
    if (i == 5) {
      const float before = s.Current();
      s.SetTarget(1.5f, 0.4f, 0.6f, 0);  // the same target while running
      EXPECT_EQ(s.Current(), before);
      EXPECT_TRUE(s.IsAnimating()) << "not restarted";
    }
  }
  EXPECT_GT(peak, 1.5f) << "growing overshoots";
  EXPECT_FLOAT_EQ(s.Current(), 1.5f);
  EXPECT_FALSE(s.IsAnimating());

  s.SetTarget(1.0f, 0.3f, 0.6f, 0.5f);  // shrink with a hold
  // 0.45 s of the 0.5 s hold. The loop below adds 0.6 s, enough for the rest of the hold and the
  // 0.3 s shrink.
  s.Tick(0.45f);
  EXPECT_FLOAT_EQ(s.Current(), 1.5f) << "keeps the big size for the hold";
  float low = 10;
  for (int i = 0; i < 30; ++i) {
    s.Tick(0.02f);
    low = std::min(low, s.Current());
  }
  EXPECT_GE(low, 1.0f - 1e-6f) << "a shrink never overshoots";
  EXPECT_FLOAT_EQ(s.Current(), 1.0f);

  s.SetTarget(2.0f, 0, 0, 0);
  EXPECT_FLOAT_EQ(s.Current(), 2.0f) << "no duration and no hold: at once";
  s.SetTarget(1.0f, 0, 0, 0.2f);
  s.Tick(0.25f);
  EXPECT_FLOAT_EQ(s.Current(), 1.0f) << "a hold without a transition ends at the target";
  EXPECT_FALSE(s.IsAnimating());
  // A scale of zero or less would collapse or mirror the rig, so SnapTo raises it to 0.01.
  s.SnapTo(-3);
  EXPECT_FLOAT_EQ(s.Current(), 0.01f);
  s.SetTarget(3, 1, 0, 0);
  s.Complete();
  EXPECT_FLOAT_EQ(s.Current(), 3.0f);
  EXPECT_FALSE(s.IsAnimating());
}

}  // namespace
