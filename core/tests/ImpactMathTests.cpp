/*
 * Pins the numbers behind an impact: capping an impulse, scaling it by mass, turning it into
 * torque, and the bounds and fallbacks of the two record types. Inputs are small vectors whose
 * results can be worked out by hand. A limit of zero or less has a different meaning per function:
 * no cap for an impulse, but a default length of 0.75 for a lever.
 */
#include "core/ImpactMath.h"

#include <gtest/gtest.h>

#include "core/ImpactRecords.h"

namespace {

using engine::Vector3;
using Quorvel::Impact::ImpactContext;
using Quorvel::Impact::ImpactMath;
using Quorvel::Impact::ObjectImpactResponse;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(ImpactMathTest, ClampImpulseLimitsTheLengthOnly) {
  const Vector3 impulse(3, 4, 0);  // length 5
  // A limit of zero or less means no limit, and one equal to or above the length changes nothing.
  ExpectNear(ImpactMath::ClampImpulse(impulse, 0), impulse);
  ExpectNear(ImpactMath::ClampImpulse(impulse, -1), impulse);
  ExpectNear(ImpactMath::ClampImpulse(impulse, 5), impulse);
  ExpectNear(ImpactMath::ClampImpulse(impulse, 9), impulse);
  // Scaling by 2/5 keeps the direction, so (3, 4, 0) becomes (1.2, 1.6, 0).
  const Vector3 clamped = ImpactMath::ClampImpulse(impulse, 2);
  EXPECT_NEAR(clamped.magnitude(), 2.0f, 1e-6f);
  ExpectNear(clamped, Vector3(1.2f, 1.6f, 0));
}

TEST(ImpactMathTest, CompensateForMassScalesTowardsTheMassRatio) {
  struct Case {
    float target, reference, compensation, factor;
  };
  // The rows fit factor = 1 + (target / reference - 1) x share, with the share held between 0 and
  // 1. For target 2, reference 1 and share 0.5 that is 1 + 1 x 0.5 = 1.5.
  const Case cases[] = {
      {2, 1, 0, 1},         // no compensation
      {2, 1, -1, 1},
      {2, 1, 1, 2},         // the full ratio
      {2, 1, 0.5f, 1.5f},   // half of the way
      {2, 1, 3, 2},         // the share is clamped to 1
      {2, 0.001f, 1, 2},    // a reference of 0.001 or less counts as 1
      {3, 0, 1, 3},
      {0.001f, 1, 1, 0.01f},  // a target below 0.01 counts as 0.01
      {4, 2, 1, 2},
  };
  for (const auto& c : cases) {
    ExpectNear(ImpactMath::CompensateForMass({1, -2, 0.5f}, c.target, c.reference, c.compensation),
               Vector3(1, -2, 0.5f) * c.factor);
  }
}

TEST(ImpactMathTest, ResolveTorqueShortensLongLeversAndNeedsSpin) {
  const Vector3 impulse(0, 0, 2);
  ExpectNear(ImpactMath::ResolveTorque({1, 0, 0}, impulse, 0, 1), Vector3::zero());
  ExpectNear(ImpactMath::ResolveTorque({1, 0, 0}, impulse, -2, 1), Vector3::zero());
  // (lever x impulse) x spin with the lever cut to 0.75 when the limit is not positive.
  ExpectNear(ImpactMath::ResolveTorque({2, 0, 0}, impulse, 1, 0), Vector3::Cross({0.75f, 0, 0}, impulse));
  // The lever of 2 is cut to 1.5. Its cross product with (0, 0, 2) is (0, -3, 0), and a spin of 3
  // makes that (0, -9, 0).
  ExpectNear(ImpactMath::ResolveTorque({2, 0, 0}, impulse, 3, 1.5f), Vector3::Cross({1.5f, 0, 0}, impulse) * 3.0f);
  // A lever already shorter than the limit is used as it is, not stretched to 0.75.
  ExpectNear(ImpactMath::ResolveTorque({0.5f, 0, 0}, impulse, 1, 0), Vector3::Cross({0.5f, 0, 0}, impulse));
}

TEST(ImpactRecordsTest, ANewResponseAndNeutralAreAllZero) {
  const ObjectImpactResponse fresh;
  EXPECT_EQ(fresh, ObjectImpactResponse::Neutral);
  EXPECT_FALSE(ObjectImpactResponse::Neutral.AffectsBallOnSurvive());
  EXPECT_FLOAT_EQ(fresh.feelWeight, 0.0f);
  // The stored fields stay zero, which keeps a new record equal to Neutral; only the Resolved
  // methods put 0.75 and 0.18 in place of zero.
  EXPECT_FLOAT_EQ(fresh.ResolvedSpinLeverLimit(), 0.75f);
  EXPECT_FLOAT_EQ(fresh.ResolvedDeformSeconds(), 0.18f);

  // Pointers to members let one loop set a single field at a time, proving that each of the three
  // is enough by itself.
  for (float ObjectImpactResponse::*field :
       {&ObjectImpactResponse::survivedSpeedLoss, &ObjectImpactResponse::deflectDegrees,
        &ObjectImpactResponse::bounciness}) {
    ObjectImpactResponse r;
    r.*field = 0.1f;
    EXPECT_TRUE(r.AffectsBallOnSurvive());
  }
  ObjectImpactResponse spinOnly;
  spinOnly.spin = 1;
  spinOnly.spinLeverLimit = 0.3f;
  spinOnly.deformSeconds = 0.4f;
  EXPECT_FALSE(spinOnly.AffectsBallOnSurvive());
  EXPECT_FLOAT_EQ(spinOnly.ResolvedSpinLeverLimit(), 0.3f);
  EXPECT_FLOAT_EQ(spinOnly.ResolvedDeformSeconds(), 0.4f);
}

TEST(ImpactRecordsTest, TheContextClampsTheBallsCeilingAndPenetration) {
  const ImpactContext c({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 12, 2, {1, 1, 1}, true, 1.5f, 0, 1.7f);
  // The last two arguments are bounded, 0 up to 0.01 and 1.7 down to 1, while the impulse scale
  // before them passes through.
  EXPECT_FLOAT_EQ(c.BallPushCeilingScale, 0.01f);
  EXPECT_FLOAT_EQ(c.BallPenetration, 1.0f);
  EXPECT_FLOAT_EQ(c.BallImpulseScale, 1.5f);
  EXPECT_FLOAT_EQ(ImpactContext({}, {}, {}, 0, 1, {}, false, 1, 2, -0.5f).BallPenetration, 0.0f);
  EXPECT_FLOAT_EQ(ImpactContext({}, {}, {}, 0, 1, {}, false, 1, 2, 0.4f).BallPushCeilingScale, 2.0f);
}

}  // namespace
