// The ball's impact solver: damage, push and its ceiling, mass compensation, torque, and
// the ball's velocity after a break or a survived blow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Maths.h"
#include "gameplay/ball/BallImpactSolver.h"

namespace {

using engine::Vector3;
using Quorvel::Gameplay::BallConfig;
using Quorvel::Gameplay::BallImpactSolver;
using Quorvel::Impact::ImpactContext;
using Quorvel::Impact::ImpactOutcome;
using Quorvel::Impact::ObjectImpactResponse;

ImpactContext Hit(float speed, bool first, float pushCeiling = 1.0f, float penetration = 0.0f,
                  const Vector3& normal = Vector3(0, 0, -1), float mass = 1.0f) {
  return ImpactContext(Vector3(0, 1, 5), normal, Vector3(0, 0, 1), speed, mass, Vector3(0, 1, 5.5f), first, 1.0f,
                       pushCeiling, penetration);
}

class Solver : public ::testing::Test {
 protected:
  std::shared_ptr<BallConfig> config = std::make_shared<BallConfig>();
  BallImpactSolver solver{config};
};

TEST_F(Solver, DefaultBlowsAtLaunchSpeed) {
  const ImpactOutcome first = solver.Solve(Hit(50, true), ObjectImpactResponse::Neutral, 1.0f);
  EXPECT_NEAR(first.Damage.z, 31.155f, 1e-3f);
  EXPECT_NEAR(first.Damage.magnitude(), 31.155f, 1e-3f);
  const ImpactOutcome later = solver.Solve(Hit(50, false), ObjectImpactResponse::Neutral, 1.0f);
  EXPECT_NEAR(later.Damage.magnitude(), 10.385f, 1e-3f);

  // 10.385 along the shot and 1.558 down is about 10.50 long; the ceiling of 9 cuts it.
  EXPECT_NEAR(first.PushStrength, 9.0f, 1e-4f);
  EXPECT_NEAR(first.Push.magnitude(), 9.0f, 1e-4f);
  EXPECT_NEAR(first.Push.y / first.Push.z, -0.15f, 1e-4f);
  const ImpactOutcome raised = solver.Solve(Hit(50, true, 2.0f), ObjectImpactResponse::Neutral, 1.0f);
  EXPECT_NEAR(raised.PushStrength, std::sqrt(10.385f * 10.385f + 1.55775f * 1.55775f), 1e-3f);
  EXPECT_NEAR(raised.Push.z, 10.385f, 1e-3f);
  // A ceiling scale below 0.01 counts as 0.01.
  EXPECT_NEAR(solver.Solve(Hit(50, true, 0.0f), ObjectImpactResponse::Neutral, 1.0f).PushStrength, 0.09f, 1e-4f);
  // The neutral response gives no torque and leaves a surviving object's ball alone.
  EXPECT_EQ(first.Torque, Vector3::zero());
  EXPECT_FALSE(first.AffectsBallOnSurvive);
}

TEST_F(Solver, BonusPowerAndMassCompensation) {
  ObjectImpactResponse r;
  r.pushBonus = 0.5f;
  r.massCompensation = 1.0f;
  config->maxPushImpulse = 0.0f;  // no ceiling
  config->pushPower = 2.0f;
  const ImpactOutcome o = solver.Solve(Hit(10, false, 1.0f, 0.0f, Vector3(0, 0, -1), 3.0f), r, 1.0f);
  const float base = 10.0f * 0.2077f;
  const float along = base * 1.5f * 2.0f;
  EXPECT_NEAR(o.PushStrength, along * std::sqrt(1.0f + 0.15f * 0.15f), 1e-3f) << "before compensation";
  EXPECT_NEAR(o.Push.z, along * 3.0f, 1e-3f) << "compensated to a mass of 3 over 1";
  EXPECT_EQ(config->ResolvedMaxPushImpulse(), 0.0f);
}

TEST_F(Solver, TorqueFromTheLeverToTheCentreOfMass) {
  ObjectImpactResponse r;
  r.spin = 2.0f;
  const ImpactContext c(Vector3(0.5f, 1, 5), Vector3(0, 0, -1), Vector3(0, 0, 1), 20, 1, Vector3(0, 1, 5.5f), false, 1,
                        1, 0);
  const ImpactOutcome o = solver.Solve(c, r, 1.0f);
  const Vector3 expected = Vector3::Cross(Vector3(0.5f, 0, -0.5f), o.Push) * 2.0f;
  EXPECT_NEAR(o.Torque.x, expected.x, 1e-4f);
  EXPECT_NEAR(o.Torque.y, expected.y, 1e-4f);
  EXPECT_NEAR(o.Torque.z, expected.z, 1e-4f);
}

TEST_F(Solver, BallVelocityAfterABreak) {
  ObjectImpactResponse r;
  r.breakDeflectDegrees = 30.0f;
  // Head on: no deflection, the retained share of the speed.
  const ImpactOutcome headOn = solver.Solve(Hit(20, false), r, 0.7f);
  EXPECT_NEAR(headOn.BallVelocityOnBreak.z, 14.0f, 1e-4f);
  EXPECT_NEAR(headOn.BallVelocityOnBreak.x, 0.0f, 1e-4f);
  // Grazing (normal across the path): the full deflection... towards the mirror, which for
  // a normal at right angles is the direction itself; a 45 degree normal shows the turn.
  const Vector3 n = Vector3(-1, 0, -1).normalized();
  const ImpactOutcome glance = solver.Solve(Hit(20, false, 1, 0, n), r, 0.7f);
  const float grazing = 1.0f - std::sqrt(0.5f);
  EXPECT_NEAR(engine::Angle(Vector3(0, 0, 1), glance.BallVelocityOnBreak), 30.0f * grazing, 0.05f);
  EXPECT_NEAR(glance.BallVelocityOnBreak.magnitude(), 14.0f, 1e-3f);
  // Penetration 1: no deflection, the full speed, and surviving objects no longer matter.
  r.bounciness = 1.0f;
  const ImpactOutcome through = solver.Solve(Hit(20, false, 1, 1.0f, n), r, 0.7f);
  EXPECT_NEAR(through.BallVelocityOnBreak.z, 20.0f, 1e-4f);
  EXPECT_FALSE(through.AffectsBallOnSurvive);
  // A penetration bonus in the config raises the retained share the same way.
  config->penetrationBonus = 0.5f;
  EXPECT_NEAR(solver.Solve(Hit(20, false), ObjectImpactResponse::Neutral, 0.6f).BallVelocityOnBreak.z, 16.0f, 1e-4f);
  EXPECT_NEAR(config->ResolveSpeedRetained(0.6f), 0.8f, 1e-6f);
}

TEST_F(Solver, BallVelocityAfterASurvivedBlow) {
  struct Case {
    const char* name;
    ObjectImpactResponse response;
    Vector3 normal;
    Vector3 expected;
  };
  ObjectImpactResponse bounce;
  bounce.bounciness = 0.5f;
  bounce.surfaceFriction = 0.2f;
  ObjectImpactResponse slow;
  slow.survivedSpeedLoss = 0.25f;
  ObjectImpactResponse deflect;
  deflect.deflectDegrees = 90.0f;
  const Vector3 diag = Vector3(-1, 0, -1).normalized();
  const Case cases[] = {
      // Head-on rebound: the normal part reversed by the bounciness.
      {"rebound", bounce, Vector3(0, 0, -1), Vector3(0, 0, -5)},
      // Leaving the surface (normal along the motion): only friction applies.
      {"leaving", bounce, Vector3(0, 0, 1), Vector3(0, 0, 8)},
      {"speed loss", slow, Vector3(0, 0, -1), Vector3(0, 0, 7.5f)},
      // Turned 90 degrees towards the mirror of +z off a 45 degree wall, i.e. to -x.
      {"deflect", deflect, diag, Vector3(-10, 0, 0)},
  };
  for (const Case& c : cases) {
    const ImpactOutcome o = solver.Solve(Hit(10, false, 1, 0, c.normal), c.response, 1.0f);
    EXPECT_TRUE(o.AffectsBallOnSurvive) << c.name;
    EXPECT_NEAR(o.BallVelocityOnSurvive.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(o.BallVelocityOnSurvive.z, c.expected.z, 1e-3f) << c.name;
  }
  // A degenerate normal stands for -direction.
  const ImpactOutcome o = solver.Solve(Hit(10, false, 1, 0, Vector3::zero()), bounce, 1.0f);
  EXPECT_NEAR(o.BallVelocityOnSurvive.z, -5.0f, 1e-3f);
}

TEST(BallImpactSolver, NeedsAConfig) { EXPECT_THROW(BallImpactSolver(nullptr), std::invalid_argument); }

}  // namespace
