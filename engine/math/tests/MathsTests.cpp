/*
 * Exercises the engine's maths functions: smooth damping, scalar and angle helpers, rounding,
 * tolerant comparison, vector geometry, rotations and noise. Most tests walk a small table of
 * inputs and expected results, with edge cases such as zero vectors, half turns, NaN and huge
 * values beside the ordinary ones. The damping tests instead run a loop in which the returned
 * value and the velocity, updated by reference, feed the next step, so one velocity variable must
 * live as long as one motion. Rotations are compared through SameRotation, because different Euler
 * angles or quaternion signs can describe the same turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Maths.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct DampCase {
  // An infinite maxSpeed means no limit, and the test then leaves out its step length check.
  float start, target, smoothTime, dt, maxSpeed;
};

class SmoothDampTest : public testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ApproachesWithoutPassingTheTarget) {
  const DampCase c = GetParam();
  float value = c.start, velocity = 0.0f;
  // Multiplying by the sign lets one pair of checks serve rising and falling motion. From 5 to -3
  // the direction is -1, so a value of -2 gives (-2 + 3) * -1 = -1, which is still short of the
  // target.
  const float direction = c.target > c.start ? 1.0f : -1.0f;
  // The count leaves room for the slow cases: 0 to 100 at 20 units a second needs at least 300
  // steps of 1/60 second.
  for (int i = 0; i < 2000; ++i) {
    const float next = engine::SmoothDamp(value, c.target, velocity, c.smoothTime, c.dt, c.maxSpeed);
    ASSERT_LE((next - c.target) * direction, 0.0f) << "passed the target at step " << i;
    ASSERT_GE((next - value) * direction, 0.0f) << "moved backwards at step " << i;
    if (std::isfinite(c.maxSpeed)) {
      // The 0.1% slack absorbs float rounding; at speed 20 and 1/60 second a step may be about
      // 0.3337 long instead of 0.3333.
      ASSERT_LE(std::fabs(next - value), c.maxSpeed * c.dt * 1.001f) << i;
    }
    value = next;
  }
  EXPECT_NEAR(value, c.target, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SmoothDampTest,
    testing::Values(DampCase{0, 10, 0.3f, 1 / 60.0f, engine::Infinity},
                    DampCase{0, 10, 0.3f, 0.5f, engine::Infinity},    // steps longer than the smoothing time
                    DampCase{0, 10, 0.01f, 1 / 30.0f, engine::Infinity},
                    DampCase{5, -3, 1.0f, 1 / 60.0f, engine::Infinity},
                    DampCase{0, 100, 0.5f, 1 / 60.0f, 20.0f},          // speed-limited
                    DampCase{100, 0, 0.2f, 0.1f, 50.0f},
                    DampCase{0, 1e-3f, 2.0f, 1 / 120.0f, engine::Infinity},
                    DampCase{0, 10, 0.0f, 1 / 60.0f, engine::Infinity}));  // zero smoothing time

// At 1000 units a second a 0.1 second step would land far beyond 10. The value must stop exactly
// on the target and the velocity must be cleared, or the next call would start with leftover
// speed.
TEST(SmoothDamp, VelocityTowardsTheTargetIsSnappedNotCarriedPast) {
  float velocity = 1000.0f;
  const float next = engine::SmoothDamp(9.0f, 10.0f, velocity, 0.3f, 0.1f);
  EXPECT_EQ(next, 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

// With no time elapsed neither output may change. The equality checks also reject NaN, which a
// velocity computed as 0 / 0 would give.
TEST(SmoothDamp, ZeroStepChangesNothing) {
  float velocity = 3.0f;
  EXPECT_EQ(engine::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(SmoothDamp, VectorsNeverPassTheTarget) {
  struct Case {
    Vector3 start, target, initialVelocity;
    float maxSpeed;
  } cases[] = {
      {{0, 0, 0}, {3, -4, 12}, {0, 0, 0}, engine::Infinity},
      {{0, 0, 0}, {3, -4, 12}, {0, 0, 0}, 2.0f},
      {{1, 1, 1}, {-5, 2, 0}, {-30, 10, -5}, engine::Infinity},  // already moving fast towards it
  };
  for (const Case& c : cases) {
    Vector3 p = c.start, velocity = c.initialVelocity;
    // The start-to-target vector is the yardstick for overshoot in the loop. The motion need not
    // follow this line: the third case's starting velocity is not parallel to it.
    const Vector3 path = c.target - c.start;
    for (int i = 0; i < 1500; ++i) {
      p = engine::SmoothDamp(p, c.target, velocity, 0.25f, 1 / 60.0f, c.maxSpeed);
      // The dot product turns negative once p crosses the plane through the target at right angles
      // to the path. For the path (3, -4, 12), overshooting by a tenth leaves -0.1 of the path to
      // go and a dot product of -16.9.
      ASSERT_GE(engine::Dot(path, Vector3(c.target - p)), 0.0f) << i;
    }
    EXPECT_LT(engine::Distance(p, c.target), 1e-3f);
  }
  Vector2 p2(0, 0), v2;
  for (int i = 0; i < 600; ++i) p2 = engine::SmoothDamp(p2, Vector2(1, 2), v2, 0.2f, 1 / 60.0f);
  EXPECT_LT(engine::Distance(p2, Vector2(1, 2)), 1e-3f);
}

// Results are not wrapped into 0 to 360: going from 350 to 10 ends at 370, and from 10 to 350 at
// -10. An exact half turn goes the positive way, and 90 to -270 is no turn at all.
TEST(SmoothDamp, AngleFormTakesTheShorterWay) {
  struct Case {
    float start, target, finalValue;
  } cases[] = {{350, 10, 370}, {10, 350, -10}, {0, 180, 180}, {90, -270, 90}};
  for (const Case& c : cases) {
    float a = c.start, velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
      const float next = engine::SmoothDampAngle(a, c.target, velocity, 0.2f, 1 / 60.0f);
      // A step and the whole turn must have the same sign. Where start and final value are equal
      // the product is zero, so that case rests on the check after the loop.
      ASSERT_GE((next - a) * (c.finalValue - c.start), 0.0f) << "turned the long way";
      a = next;
    }
    EXPECT_NEAR(a, c.finalValue, 1e-2f);
  }
}

// Angle results differ in whether they wrap: LerpAngle halfway from 350 to 10 gives 350 + 20 / 2 =
// 360, while MoveTowardsAngle returns the target 10 itself on arrival, not 370. PingPong(3, 2) has
// risen to 2 and come back 1. InverseLerp with equal ends gives 0 instead of dividing by zero.
TEST(Maths, ScalarHelpers) {
  struct Case {
    const char* name;
    float actual, expected;
  } cases[] = {
      {"Lerp clamps", engine::Lerp(2, 4, 1.5f), 4},
      {"LerpUnclamped", engine::LerpUnclamped(2, 4, 1.5f), 5},
      {"InverseLerp", engine::InverseLerp(10, 20, 12.5f), 0.25f},
      {"InverseLerp clamps", engine::InverseLerp(10, 20, 30), 1},
      {"InverseLerp equal ends", engine::InverseLerp(3, 3, 3), 0},
      {"Repeat", engine::Repeat(7.5f, 3), 1.5f},
      {"Repeat negative", engine::Repeat(-1, 3), 2},
      {"PingPong rising", engine::PingPong(1.5f, 2), 1.5f},
      {"PingPong falling", engine::PingPong(3, 2), 1},
      {"PingPong negative", engine::PingPong(-0.5f, 2), 0.5f},
      {"DeltaAngle wraps", engine::DeltaAngle(350, 10), 20},
      {"DeltaAngle negative", engine::DeltaAngle(10, 350), -20},
      {"DeltaAngle half turn", engine::DeltaAngle(0, 180), 180},
      {"DeltaAngle far", engine::DeltaAngle(0, 725), 5},
      {"LerpAngle", engine::LerpAngle(350, 10, 0.5f), 360},
      {"MoveTowards stops", engine::MoveTowards(1, 2, 5), 2},
      {"MoveTowards steps", engine::MoveTowards(1, -2, 0.5f), 0.5f},
      {"MoveTowardsAngle wraps", engine::MoveTowardsAngle(350, 10, 5), 355},
      {"MoveTowardsAngle arrives", engine::MoveTowardsAngle(350, 10, 30), 10},
      {"Clamp", engine::Clamp(1.5f, 0, 1), 1},
      {"Clamp01", engine::Clamp01(-2), 0},
      {"Sign of zero", engine::Sign(0), 1},
      {"Sign", engine::Sign(-0.1f), -1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
  // Compared directly as integers, which the table's float columns would not do.
  EXPECT_EQ(engine::Clamp(7, 0, 5), 5);
}

// A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while the floats right beside
// 2.5 round normally. 8388607.5 is the largest float with a fraction, where adding 0.5 and
// truncating is easily spoilt by rounding. Values outside the int range stop at its limits.
TEST(Maths, RoundingSendsHalvesToEven) {
  struct Case {
    float value;
    int rounded;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2}, {2.4999998f, 2},
               {2.5000002f, 3}, {-0.4f, 0}, {8388607.5f, 8388608}, {1e10f, 2147483647}, {-1e10f, -2147483647 - 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine::RoundToInt(c.value), c.rounded) << c.value;
    // The 1e10 cases are left out because only the integer result is held to the int range.
    if (std::fabs(c.value) < 1e9f) {
      EXPECT_EQ(engine::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
  }
  // Converting NaN to an integer is undefined in C++, so RoundToInt has to give a chosen answer,
  // 0.
  EXPECT_EQ(engine::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(engine::FloorToInt(-0.5f), -1);
  EXPECT_EQ(engine::CeilToInt(-0.5f), 0);
  EXPECT_EQ(engine::CeilToInt(1e20f), 2147483647);
}

// The comparison is strict: a difference of 7 denormals passes near zero but 8, equal to the
// floor, does not. NaN equals nothing, itself included, and the largest finite float is not close
// to infinity.
TEST(Maths, ApproximatelyAtItsEdges) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float a, b;
    bool equal;
  } cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, std::nextafter(1.0f, 2.0f), true},
      {1e6f, 1e6f + 1.0f, true},      // tolerance just above 1 at a million
      {1e6f, 1e6f + 1.0625f, false},  // the next float up is beyond it
      {-1e6f, -1e6f - 0.5f, true},
      {0.0f, 7 * tiny, true},       // near zero the floor of 8 denormals applies
      {0.0f, 8 * tiny, false},
      {0.0f, -0.0f, true},
      {1e-30f, 2e-30f, false},
      {std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(), false},
      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // A tolerance scaled by just one of the arguments could change the answer when they are
    // swapped.
    EXPECT_EQ(engine::Approximately(c.b, c.a), c.equal) << "symmetry " << c.a << " vs " << c.b;
  }
}

TEST(Maths, VectorAngles) {
  EXPECT_FLOAT_EQ(engine::Angle(Vector3::forward(), Vector3::right()), 90.0f);
  // A zero vector has no direction, and the angle is defined as 0 rather than NaN.
  EXPECT_EQ(engine::Angle(Vector3::zero(), Vector3::right()), 0.0f);
  EXPECT_FLOAT_EQ(engine::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(engine::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
  EXPECT_FLOAT_EQ(engine::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f);  // counter-clockwise
  EXPECT_FLOAT_EQ(engine::SignedAngle(Vector2(1, 0), Vector2(1, -1)), -45.0f);
}

TEST(Maths, VectorHelpers) {
  const Vector3 v(3, 4, 0);
  // The axis has length 2 yet the result is (3, 0, 0), so the axis length must cancel out. The
  // zero axis on the next line must not cause a division by zero.
  EXPECT_EQ(engine::Project(v, Vector3(2, 0, 0)), Vector3(3, 0, 0));
  EXPECT_EQ(engine::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(engine::ProjectOnPlane(v, Vector3::up()), Vector3(3, 0, 0));
  EXPECT_EQ(engine::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(engine::ClampMagnitude(v, 2.5f), Vector3(1.5f, 2, 0));
  EXPECT_EQ(engine::ClampMagnitude(v, 10), v);
  EXPECT_EQ(engine::MoveTowards(Vector3::zero(), v, 1), Vector3(0.6f, 0.8f, 0));
  EXPECT_EQ(engine::MoveTowards(Vector3::zero(), v, 9), v);
  EXPECT_EQ(engine::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  // The vector form takes its angle in radians, and its last argument limits the change in length:
  // from length 1 towards 3 by at most 1 gives 2.
  const Vector3 turned = engine::RotateTowards(Vector3::forward(), Vector3::right() * 3.0f, 45 * engine::Deg2Rad, 1);
  EXPECT_NEAR(engine::Angle(turned, Vector3::forward()), 45.0f, 1e-3f);
  EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-5f);
  const Vector3 half = engine::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f);
  EXPECT_NEAR(half.x, half.z, 1e-5f);
  EXPECT_NEAR(half.magnitude(), 2.0f, 1e-5f);
}

// For unit quaternions the dot product is the cosine of half the angle between the rotations, and
// q and -q are the same rotation, hence the absolute value. The threshold accepts roughly half a
// degree; a quaternion longer than unit length would make the test too lenient.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
  return std::fabs(engine::Dot(a, b)) > 1.0f - 1e-5f;
}

TEST(Maths, EulerRoundTripsIncludingGimbalAndNegativeAngles) {
  // The angles that come back may differ from those put in: 720 returns as a value below 360, and
  // at a pitch of 90 or -90 yaw and roll turn about the same axis. The test therefore compares
  // rotations, not angles.
  const Vector3 cases[] = {{90, 30, 0}, {-90, 45, 0}, {-30, -60, -90}, {0, 0, 0}, {180, 0, 0}, {720, 10, 5}, {89.9f, 10, 20}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Vector3 back = q.eulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q)) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0.0f && back[i] < 360.0f) << back[i];
  }
}

TEST(Maths, RotationBuilders) {
  const Quaternion look = engine::LookRotation(Vector3::right());
  EXPECT_TRUE(SameRotation(look, Quaternion::Euler(0, 90, 0)));
  const Vector3 f = engine::LookRotation(Vector3(1, 1, 1)) * Vector3::forward();
  EXPECT_NEAR(engine::Angle(f, Vector3(1, 1, 1)), 0.0f, 1e-2f);
  EXPECT_TRUE(SameRotation(engine::LookRotation(Vector3::zero()), Quaternion::identity()));
  // With up along the view direction the roll is undetermined, so just the forward direction is
  // checked.
  const Vector3 straightUp = engine::LookRotation(Vector3::up()) * Vector3::forward();  // up parallel to forward
  EXPECT_NEAR(straightUp.y, 1.0f, 1e-5f);

  EXPECT_TRUE(SameRotation(engine::FromToRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 90, 0)));
  // Opposite vectors have a zero cross product and so no unique turning axis; any half turn that
  // flips the vector will do.
  const Vector3 flipped = engine::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up();
  EXPECT_NEAR(flipped.y, -1.0f, 1e-5f);

  const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(engine::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 2.0f), b));  // clamped
  EXPECT_TRUE(SameRotation(engine::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(engine::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // The quaternion form takes its limit in degrees, unlike the vector form's radians.
  EXPECT_NEAR(engine::Angle(engine::RotateTowards(a, b, 30), a), 30.0f, 1e-2f);
  EXPECT_TRUE(SameRotation(engine::RotateTowards(a, b, 200), b));
  // The short way: 350 degrees is reached by turning 10 back.
  EXPECT_NEAR(engine::Angle(engine::Slerp(a, Quaternion::Euler(0, 350, 0), 0.5f), a), 5.0f, 1e-2f);
}

TEST(Maths, PerlinNoiseStaysInRangeAndIsSmooth) {
  // Gradient noise is zero at whole-number coordinates, which maps to the middle of the 0 to 1
  // range.
  EXPECT_FLOAT_EQ(engine::PerlinNoise(3, 7), 0.5f);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 50; ++j) {
      // The fractional steps land inside the noise cells, and x runs from -11 to about 23.4, so
      // negative coordinates are covered.
      const float x = i * 0.173f - 11.0f, y = j * 0.291f + 1000.0f;
      const float n = engine::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_LT(std::fabs(engine::PerlinNoise(x + 1e-3f, y) - n), 0.01f);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  }
  EXPECT_LT(lo, 0.3f);  // it actually varies
  EXPECT_GT(hi, 0.7f);
  // NaN never equals itself, so this asks for a real number as well as a repeatable one at
  // coordinates far beyond the integer range.
  EXPECT_EQ(engine::PerlinNoise(1e30f, -1e30f), engine::PerlinNoise(1e30f, -1e30f));
}

}  // namespace
