/*
 * Tests the aiming code from the bottom up: first the two launch solvers on their own, then the
 * aim built on a barrel, then the two barrel kinds. The solver tests feed each computed direction
 * or velocity back into the equations of motion and check where the ball ends up, instead of
 * comparing with stored angles alone. The later tests share a fixture with a small pivot and
 * muzzle rig, in which the expected launch points can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Maths.h"
#include "gameplay/cannon/ArcLaunch.h"
#include "gameplay/cannon/BallisticSolver.h"
#include "gameplay/cannon/BoneAimBarrel.h"
#include "gameplay/cannon/CannonAim.h"
#include "gameplay/cannon/CannonMath.h"
#include "gameplay/cannon/TransformBarrel.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using namespace Quorvel::Gameplay;

// Signed, as the ballistic solver takes it; the arc solver tests pass a positive 9.81.
constexpr float G = -9.81f;

float ElevationOf(const Vector3& d) { return std::asin(d.normalized().y) * engine::Rad2Deg; }

float DegreesBetween(const Vector3& a, const Vector3& b) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN, hence the clamp.
  return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * engine::Rad2Deg;
}

// Where a ball launched from origin along direction at speed is when it has covered the
// horizontal distance to the target.
float HeightAtTarget(const Vector3& origin, const Vector3& direction, float speed, const Vector3& target) {
  const Vector3 v = direction.normalized() * speed;
  const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
  const float distance = std::sqrt((target.x - origin.x) * (target.x - origin.x) + (target.z - origin.z) * (target.z - origin.z));
  // Needs a direction with some horizontal part, since a vertical one would divide by zero. At
  // speed 50 and 2.25 degrees over 20 units, t is about 0.4, and the climb and the drop are both
  // about 0.79, so the ball is back at launch height.
  const float t = distance / horizontal;
  return origin.y + v.y * t + 0.5f * G * t * t;
}

TEST(BallisticSolverTest, TheLowArcReachesTheTargetAtTheGivenSpeed) {
  struct Case {
    Vector3 target;
    float speed;
  };
  const Case cases[] = {
      {{0, 0, 20}, 50},    // level ground
      {{5, 3, 15}, 30},    // up and to the side
      {{-8, -4, 12}, 20},  // down and to the other side
      {{0, 10, 6}, 25},    // steep
  };
  for (const Case& c : cases) {
    Vector3 low;
    Vector3 high;
    ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), c.target, c.speed, G, low, false));
    ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), c.target, c.speed, G, high, true));
    EXPECT_NEAR(low.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(HeightAtTarget(Vector3::zero(), low, c.speed, c.target), c.target.y, 1e-2f);
    // The tolerance is wider because the high arc flies far longer, which magnifies small errors
    // in the angle: about 10.2 seconds on the first case, against 0.4 for the low arc.
    EXPECT_NEAR(HeightAtTarget(Vector3::zero(), high, c.speed, c.target), c.target.y, 5e-2f);
    EXPECT_LT(ElevationOf(low), ElevationOf(high)) << "the low arc is the flatter one";
  }
  Vector3 d;
  ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(0, 0, 20), 50, G, d, false));
  // On level ground the low angle is half the arcsine of g·x/v². Here that is 196.2 / 2500 =
  // 0.0785, whose arcsine is about 4.5 degrees, giving 2.25.
  EXPECT_NEAR(ElevationOf(d), 0.5f * std::asin(9.81f * 20.0f / 2500.0f) * engine::Rad2Deg, 1e-3f);
  EXPECT_NEAR(ElevationOf(d), 2.25f, 0.01f);
}

TEST(BallisticSolverTest, OutOfReachFailsAndDegenerateCasesAimStraight) {
  Vector3 d;
  // At speed 50 the level range ends at 2500 / 9.81, about 254.8, so 260 must fail and 250 below
  // must succeed.
  EXPECT_FALSE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(0, 0, 260), 50, G, d, false)) << "beyond v²/G";
  // A failed solve still writes a usable unit direction.
  EXPECT_EQ(d, Vector3::forward());
  ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(0, 0, 250), 50, G, d, false));
  // With no horizontal distance the usual angle formula would divide by zero, so this target has
  // to be handled separately.
  ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(0, 5, 0), 50, G, d, false));
  EXPECT_NEAR(d.y, 1.0f, 1e-6f) << "straight above";
  ASSERT_TRUE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(3, 4, 0), 50, 0.0f, d, false));
  // The offset (3, 4, 0) has length 5, so its x share is 0.6.
  EXPECT_NEAR(d.x, 0.6f, 1e-6f) << "no gravity: straight at it";
  // An offset this short is refused even though it points straight up, unlike the target 5 units
  // above.
  EXPECT_FALSE(BallisticSolver::TrySolve(Vector3::zero(), Vector3(0, 0.0005f, 0), 50, G, d, false)) << "at the origin";
}

TEST(ArcLaunchTest, TheApexLiesAboveTheHigherEndAndTheThrowLands) {
  struct Case {
    Vector3 target;
    float apex;
    float expectedRise;
  };
  // The rise is the higher end's height above the start plus the apex: 0 + 3 for the lower target,
  // 2 + 3 = 5 for the raised one, and 1 + 2 = 3 straight up. An apex of 0 on level ground still
  // rises 0.01.
  const Case cases[] = {{{0, -2, 6}, 3, 3}, {{4, 2, 3}, 3, 5}, {{0, 0, 8}, 0, 0.01f}, {{0, 1, 0}, 2, 3}};
  for (const Case& c : cases) {
    Vector3 v;
    float t = 0;
    ASSERT_TRUE(ArcLaunch::TrySolve(Vector3::zero(), c.target, c.apex, 9.81f, v, t));
    // Inverts v² = 2·g·h; a rise of 5 needs an upward speed of about 9.9.
    EXPECT_NEAR(v.y * v.y / (2 * 9.81f), c.expectedRise, 1e-3f) << "apex height";
    const Vector3 landing = Vector3(v * t) + Vector3(0, -0.5f * 9.81f * t * t, 0);
    EXPECT_NEAR(Vector3::Distance(landing, c.target), 0.0f, 1e-3f);
  }
  Vector3 v;
  // Starts away from zero, so the last check shows that a failed solve resets the time.
  float t = 5;
  EXPECT_FALSE(ArcLaunch::TrySolve(Vector3::zero(), Vector3(0, 0, 5), 3, 0.0f, v, t));
  EXPECT_EQ(v, Vector3::up());
  EXPECT_EQ(t, 0.0f);
}

class CannonAimTest : public ::testing::Test {
 protected:
  // The muzzle sits 1 unit ahead of a pivot at height 1, so an unturned barrel has its muzzle at
  // (0, 1, 1). Members are already built when this body runs, so the runtime exists before the
  // first object is created.
  CannonAimTest() {
    pivot = &Object::Create("Pivot");
    pivot->Transform().SetPosition(Vector3(0, 1, 0));
    muzzle = &Object::Create("Muzzle", pivot->Transform());
    muzzle->Transform().SetLocalPosition(Vector3(0, 0, 1));
  }
  // The fixture owns the barrel and each call replaces it, destroying the one an earlier aim was
  // given, so a test should use one aim at a time.
  CannonAim Aim(float minE = -25, float maxE = 60, float maxYaw = 80, float clearance = 0.26f) {
    barrel = std::make_unique<TransformBarrel>(&pivot->Transform(), &muzzle->Transform());
    return CannonAim(barrel.get(), minE, maxE, maxYaw, clearance);
  }

  // Declared first so that it is destroyed last, after the barrel that refers to its objects.
  engine::Runtime rt;
  Object* pivot = nullptr;
  Object* muzzle = nullptr;
  std::unique_ptr<TransformBarrel> barrel;
};

TEST_F(CannonAimTest, ClampsToTheElevationAndYawLimits) {
  const CannonAim aim = Aim();
  struct Case {
    float elevation, yaw;  // wanted
    float expectedElevation, expectedYaw;
    bool clamped;
  };
  // Values exactly on a limit, as in the last case, must not be reported as clamped.
  const Case cases[] = {
      {10, 20, 10, 20, false}, {70, 0, 60, 0, true},   {-40, 0, -25, 0, true},
      {0, 100, 0, 80, true},   {0, -100, 0, -80, true}, {-25, 80, -25, 80, false},
  };
  for (const Case& c : cases) {
    // Yaw is applied before elevation, so the two wanted angles can be checked separately.
    const Vector3 wanted = CannonMath::Elevate(CannonMath::TurnAboutUp(Vector3::forward(), c.yaw), c.elevation);
    const AimSolution s = aim.AimAlong(wanted);
    EXPECT_NEAR(ElevationOf(s.Direction), c.expectedElevation, 1e-3f) << c.elevation << "," << c.yaw;
    EXPECT_NEAR(CannonMath::SignedYaw(Vector3::forward(), CannonMath::Flatten(s.Direction, Vector3::forward())),
                c.expectedYaw, 1e-3f);
    EXPECT_EQ(s.Clamped, c.clamped) << c.elevation << "," << c.yaw;
    // Rotation, direction and origin must agree after clamping too, or the ball would leave at an
    // angle to the barrel.
    EXPECT_NEAR(Vector3::Distance(s.Direction, s.Rotation * Vector3::forward()), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(s.Origin, aim.MuzzleAt(s.Rotation)), 0.0f, 1e-5f);
  }
}

TEST_F(CannonAimTest, LimitsAreOrderedAndTheYawLimitIsCapped) {
  // The elevation limits are passed in reverse and must be sorted; a yaw of 200 is cut to 180.
  const CannonAim swapped = Aim(60, -25, 200);
  EXPECT_EQ(swapped.MinElevation(), -25.0f);
  EXPECT_EQ(swapped.MaxElevation(), 60.0f);
  EXPECT_EQ(swapped.MaxYaw(), 180.0f);
}

TEST_F(CannonAimTest, TheLaunchPointFollowsTheBarrelAndTheRigScale) {
  const CannonAim aim = Aim();
  const Vector3 restMuzzle = aim.MuzzleAt(Quaternion::identity());
  // The muzzle's 1 unit plus the clearance of 0.26 gives z = 1.26 at the pivot's height.
  EXPECT_NEAR(Vector3::Distance(restMuzzle, Vector3(0, 1, 1.26f)), 0.0f, 1e-5f) << "clearance along the barrel";
  // The slight forward tilt avoids looking exactly along the up axis, where the roll is undefined.
  const Quaternion up90 = CannonMath::Look(Vector3::up() + Vector3(0, 0, 1e-3f));
  EXPECT_NEAR(aim.MuzzleAt(up90).y, 1.0f + 1.26f, 1e-2f);
  // The clearance scales along with the muzzle offset: 2 × (1 + 0.26) = 2.52.
  pivot->Transform().SetLocalScale(Vector3(2, 2, 2));
  EXPECT_NEAR(Vector3::Distance(aim.MuzzleAt(Quaternion::identity()), Vector3(0, 1, 0)), 2.52f, 1e-4f)
      << "doubling the pivot's scale doubles the distance to the launch point";
}

TEST_F(CannonAimTest, TrySolveHitsTheTargetFromWhereTheMuzzleEnds) {
  const CannonAim aim = Aim();
  const Vector3 targets[] = {{0, 1, 20}, {6, 3, 14}, {-4, 0.5f, 9}};
  for (const Vector3& target : targets) {
    AimSolution s;
    ASSERT_TRUE(aim.TrySolve(target, 50, s));
    EXPECT_FALSE(s.Clamped);
    EXPECT_NEAR(Vector3::Distance(s.Origin, aim.MuzzleAt(s.Rotation)), 0.0f, 1e-5f);
    // The second pass corrects for the moved muzzle: the shot from the final origin lands close.
    EXPECT_NEAR(HeightAtTarget(s.Origin, s.Direction, 50, target), target.y, 0.05f);
  }
  AimSolution far;
  // At 400 units the target is well past the range of about 255, yet the solve succeeds; the low
  // elevation checked next shows a flat shot instead of a lob.
  ASSERT_TRUE(aim.TrySolve(Vector3(0, 1.0f, 400), 50, far)) << "out of reach is fired at directly";
  EXPECT_LT(ElevationOf(far.Direction), 0.5f);
  AimSolution steep;
  // From the pivot this is 29 up and 5 across, about 80 degrees, so the limit of 60 applies and
  // the call still returns true.
  ASSERT_TRUE(aim.TrySolve(Vector3(0, 30, 5), 50, steep));
  EXPECT_TRUE(steep.Clamped);
  EXPECT_NEAR(ElevationOf(steep.Direction), 60.0f, 1e-3f);
}

TEST_F(CannonAimTest, WithoutAPivotNothingSolvesAndTheRestAimIsAnswered) {
  const CannonAim aim(nullptr, -25, 60, 80, 0.26f);
  AimSolution s;
  EXPECT_FALSE(aim.TrySolve(Vector3(0, 0, 10), 50, s));
  // The requested direction is ignored without a barrel: the answer is forward from the world
  // origin.
  const AimSolution rest = aim.AimAlong(Vector3(1, 0, 0));
  EXPECT_EQ(rest.Direction, Vector3::forward());
  EXPECT_EQ(rest.Origin, Vector3::zero());
  EXPECT_FALSE(rest.Clamped);
}

TEST_F(CannonAimTest, TransformBarrelTurnsItsPivot) {
  // Turned before the barrel is built, so its rest aim differs from both identity and the later
  // aim, and the check after SetAim shows that it was not overwritten.
  pivot->Transform().SetRotation(Quaternion::Euler(0, 30, 0));
  TransformBarrel b(&pivot->Transform(), &muzzle->Transform());
  const Quaternion aimRotation = Quaternion::Euler(-10, 45, 0);
  b.SetAim(aimRotation);
  EXPECT_NEAR(engine::Angle(b.AimRotation(), aimRotation), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Angle(b.RestAimRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 1e-3f);
  TransformBarrel none(nullptr, nullptr);
  // Must be harmless without a pivot; the aim then reads as the default rest rotation.
  none.SetAim(aimRotation);
  EXPECT_EQ(none.AimRotation(), Quaternion::identity());
}

TEST_F(CannonAimTest, BoneAimBarrelOverridesTheAnimatedBoneByItsWeight) {
  Object& rig = Object::Create("Rig");
  Object& bone = Object::Create("Bone", rig.Transform());
  // Kept inactive while the component is added, so that aimBone is set before the rest pose is
  // captured.
  rig.SetActive(false);
  BoneAimBarrel& barrelRig = rig.AddComponent<BoneAimBarrel>();
  barrelRig.aimBone = CannonMath::TransformHandle(&bone.Transform());
  rig.SetActive(true);  // creation captures the rest pose: the bone's up axis is the aim
  ASSERT_TRUE(barrelRig.IsUsable());
  EXPECT_NEAR(Vector3::Distance(barrelRig.RestAimRotation() * Vector3::forward(), Vector3::up()), 0.0f, 1e-5f);

  const Quaternion aimRotation = CannonMath::Look(Vector3(0, 0.5f, 1));
  struct Case {
    float weight;
    float expectedShare;  // of the way from the animated pose to the aim, after one frame
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}}) {
    // The previous round left the bone turned, so the pose is put back to keep the weights from
    // adding up across cases.
    bone.Transform().SetRotation(Quaternion::identity());  // the animation's pose
    barrelRig.weight = c.weight;
    barrelRig.SetAim(aimRotation);
    // The bone is read only after a frame has run, since the aim is blended over the animated pose
    // during the step.
    rt.Step(0.02);
    const Vector3 axis = bone.Transform().rotation() * Vector3::up();
    const Vector3 wanted = aimRotation * Vector3::forward();
    // The aim (0, 0.5, 1) is about 26.6 degrees above level, so 63.4 from up; weight 0.5 should
    // turn the bone by about 31.7.
    const float total = DegreesBetween(Vector3::up(), wanted);
    EXPECT_NEAR(DegreesBetween(Vector3::up(), axis), total * c.expectedShare, 0.5f) << c.weight;
  }
}

}  // namespace
