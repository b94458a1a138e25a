// Shockwaves: the solver's falloff and direction, and a ball hit pushing the neighbours
// of the object it hit in a physics world.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "gameplay/ball/Shockwaves.h"
#include "gameplay/ball/tests/BallShotRig.h"

namespace ball_test {
namespace {

using Quorvel::Gameplay::ShockwaveContext;
using Quorvel::Gameplay::ShockwaveSettings;
using Quorvel::Gameplay::ShockwaveSolver;
using Quorvel::Gameplay::ShockwaveTarget;
using Quorvel::Impact::ImpactOutcome;

// Only the radius is set. The 0.55 and 1.6 in the expected impulses below therefore come from the
// default settings.
ShockwaveSettings Reach(float radius) {
  ShockwaveSettings s;
  s.radius = radius;
  return s;
}

TEST(ShockwaveSolver, FallsOffWithDistanceToTheTargetsNearestPoint) {
  const ShockwaveSolver& solver = ShockwaveSolver::Shared();
  ShockwaveContext context;
  context.Direction = Vector3(0, 0, 1);
  context.PushStrength = 9.0f;
  const ShockwaveSettings settings = Reach(2.0f);
  struct Case {
    float distance;
    bool pushed;
    float impulse;
  } cases[] = {{1.0f, true, 9.0f * 0.55f * std::pow(0.5f, 1.6f)}, {2.0f, false, 0.0f}, {3.0f, false, 0.0f}};
  for (const Case& c : cases) {
    // The second point lies 0.5 further out than the first, so measuring the distance to the wrong
    // one would give a visibly smaller impulse.
    ShockwaveTarget target{Vector3(c.distance, 0, 0), Vector3(c.distance + 0.5f, 0, 0), 1.0f};
    ImpactOutcome outcome;
    EXPECT_EQ(solver.TrySolve(context, &settings, target, nullptr, outcome), c.pushed) << c.distance;
    EXPECT_NEAR(outcome.Push.magnitude(), c.impulse, 2e-3f) << c.distance;
    EXPECT_EQ(outcome.Damage, Vector3::zero()) << "shockwaves never damage";
  }
  EXPECT_NEAR(cases[0].impulse, 1.633f, 2e-3f);

  // A falloff of 1 is linear; a ceiling caps the push; switched-off settings push nothing.
  ShockwaveSettings linear = Reach(2.0f);
  linear.falloff = 1.0f;
  ShockwaveTarget half{Vector3(1, 0, 0), Vector3(1.5f, 0, 0), 1.0f};
  ImpactOutcome outcome;
  ASSERT_TRUE(solver.TrySolve(context, &linear, half, nullptr, outcome));
  EXPECT_NEAR(outcome.PushStrength, 9.0f * 0.55f * 0.5f, 1e-4f);
  // The uncapped push was 9 x 0.55 x 0.5 = 2.475, so a ceiling of 1 must cut it. The ceiling stays
  // in the context for the calls below.
  context.MaxImpulse = 1.0f;
  ASSERT_TRUE(solver.TrySolve(context, &linear, half, nullptr, outcome));
  EXPECT_NEAR(outcome.Push.magnitude(), 1.0f, 1e-4f);
  EXPECT_FALSE(solver.TrySolve(context, &ShockwaveSettings::Off(), half, nullptr, outcome));
  EXPECT_FALSE(solver.TrySolve(context, nullptr, half, nullptr, outcome));
}

TEST(ShockwaveSolver, DirectionLeansAlongTheShotAndUp) {
  ShockwaveContext context;
  context.Direction = Vector3(0, 0, 1);
  ShockwaveSettings settings = Reach(3.0f);
  settings.forwardBias = 0.5f;
  settings.verticalBias = 0.0f;
  // Both points are the same here, so the direction away from the burst is plainly +x.
  const ShockwaveTarget target{Vector3(1, 0, 0), Vector3(1, 0, 0), 1.0f};
  const Vector3 dir = ShockwaveSolver::ResolveDirection(context, settings, target);
  EXPECT_NEAR(dir.x, dir.z, 1e-5f) << "half way between away (+x) and the shot (+z)";
  settings.verticalBias = 1.0f;
  EXPECT_GT(ShockwaveSolver::ResolveDirection(context, settings, target).y, 0.5f);
}

// Without gravity, and with boxes that do not break, any speed a neighbour gains must come from
// the shockwave. Tests that want a reach set the radius before they call Stage.
class BallShockwave : public ::testing::Test {
 protected:
  BallShockwave() {
    rig.world.SetGravity(Vector3::zero());
    rig.config->minBrakeScale = 100.0f;
    auto box = rig.profiles->Get(ObjectType::BoxSquare);
    box->breakMode = Quorvel::Objects::BreakMode::Immediate;
    box->breakImpulse = 1e6f;  // everything survives
    box->impact = Quorvel::Impact::ObjectImpactResponse{};
  }
  // A box in the ball's path and two neighbours, one within the reach and one beyond it.
  void Stage() {
    // The neighbours' centres stand 1.2 and 4 to the side of the target, so a reach of 2 from a
    // contact near x = 0 takes in the first and misses the second.
    target = rig.SpawnObject(ObjectType::BoxSquare, Vector3(0, 0, 3), FloatTriplet(0.4f, 0.4f, 0.4f));
    near = rig.SpawnObject(ObjectType::BoxSquare, Vector3(1.2f, 0, 3), FloatTriplet(0.4f, 0.4f, 0.4f));
    far = rig.SpawnObject(ObjectType::BoxSquare, Vector3(4.0f, 0, 3), FloatTriplet(0.4f, 0.4f, 0.4f));
    target->Body()->SetKinematic(true);  // holds still: only the neighbours move
    rig.world.SyncTransforms();
  }
  float Speed(BaseObject* o) const { return o->Body()->Velocity().magnitude(); }
  BallShotRig rig;
  BaseObject* target = nullptr;
  BaseObject* near = nullptr;
  BaseObject* far = nullptr;
};

TEST_F(BallShockwave, OffByDefault) {
  Stage();
  rig.Fire(Vector3::zero(), Vector3::forward(), 30.0f);
  rig.Steps(6);
  // The hit is asserted first; otherwise a ball that missed would also leave the neighbour still
  // and the test would pass for the wrong reason.
  ASSERT_EQ(rig.Count(Heard::Kind::ObjectHit), 1);
  EXPECT_LT(Speed(near), 1e-3f);
}

TEST_F(BallShockwave, PushesNeighboursWithinItsReachOnly) {
  rig.config->shockwave->radius = 2.0f;
  Stage();
  rig.Fire(Vector3::zero(), Vector3::forward(), 30.0f);
  rig.Steps(6);
  ASSERT_EQ(rig.Count(Heard::Kind::ObjectHit), 1);
  EXPECT_GT(Speed(near), 0.1f);
  EXPECT_GT(near->Body()->Velocity().x, 0.0f) << "away from the contact";
  EXPECT_LT(Speed(far), 1e-3f);
  EXPECT_FALSE(near->IsBroken());
}

TEST_F(BallShockwave, SlowHitsAndUsedUpBurstsEmitNothing) {
  rig.config->shockwave->radius = 2.0f;
  Stage();
  // The threshold is 26 x 0.5 = 13, so a speed of 12 hits the box without a burst. The slower ball
  // gets more steps to cover the same distance.
  rig.Fire(Vector3::zero(), Vector3::forward(), 12.0f);  // below 26 x 0.5
  rig.Steps(20);
  ASSERT_EQ(rig.Count(Heard::Kind::ObjectHit), 1);
  EXPECT_LT(Speed(near), 1e-3f);

  // One burst per shot: a second object hit in the same shot pushes no neighbour.
  BallShotRig two;
  two.world.SetGravity(Vector3::zero());
  two.config->minBrakeScale = 100.0f;
  // The two pairs of boxes are 4 apart in z. With a reach of 1 the burst at the first pair cannot
  // touch the second, so movement there could only come from a second burst.
  two.config->shockwave->radius = 1.0f;
  two.profiles->Get(ObjectType::BoxSquare)->breakImpulse = 1e6f;
  two.profiles->Get(ObjectType::BoxSquare)->impact = Quorvel::Impact::ObjectImpactResponse{};
  two.SpawnObject(ObjectType::BoxSquare, Vector3(0, 0, 2), FloatTriplet(0.3f, 0.3f, 0.3f))->Body()->SetKinematic(true);
  BaseObject* firstSide = two.SpawnObject(ObjectType::BoxSquare, Vector3(0.7f, 0, 2), FloatTriplet(0.3f, 0.3f, 0.3f));
  two.SpawnObject(ObjectType::BoxSquare, Vector3(0, 0, 6), FloatTriplet(0.3f, 0.3f, 0.3f))->Body()->SetKinematic(true);
  BaseObject* secondSide = two.SpawnObject(ObjectType::BoxSquare, Vector3(0.7f, 0, 6), FloatTriplet(0.3f, 0.3f, 0.3f));
  two.world.SyncTransforms();
  two.Fire(Vector3::zero(), Vector3::forward(), 40.0f);
  two.Steps(12);
  // Without a second hit, the still neighbour would prove nothing about the limit of one burst.
  ASSERT_GE(two.Count(Heard::Kind::ObjectHit), 2);
  EXPECT_GT(firstSide->Body()->Velocity().magnitude(), 0.1f);
  EXPECT_LT(secondSide->Body()->Velocity().magnitude(), 1e-3f);
}

}  // namespace
}  // namespace ball_test
