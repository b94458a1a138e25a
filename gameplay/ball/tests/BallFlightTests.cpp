// A ball's flight in a real physics world: the shot at a box on a table, landing, rest,
// lifetime, fade and the return to the pool.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "gameplay/ball/tests/BallShotRig.h"

namespace ball_test {
namespace {

using Kind = Heard::Kind;

// GoogleTest builds a new fixture for each test, so the world, pools, configuration and heard
// events start fresh and changes to rig.config do not leak.
class BallFlight : public ::testing::Test {
 protected:
  BallShotRig rig;
};

// Follows one shot through its whole life, then fires again to prove that the pooled ball carries
// nothing over.
TEST_F(BallFlight, ShotAtABoxOnATableBreaksItThenLandsFadesAndGoesBack) {
  BaseObject* box = rig.PlaceShotBox();
  ASSERT_NE(box, nullptr);
  Ball* ball = rig.Fire(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  ASSERT_NE(ball, nullptr);
  EXPECT_FALSE(ball->IsSpent());
  EXPECT_FALSE(ball->IsResolved());
  EXPECT_EQ(ball->Owner().Layer(), GameLayers::Ball);

  // 600 steps of 0.02 s are 12 s, well beyond the 6 s lifetime plus the fade.
  ASSERT_TRUE(rig.StepUntilSpent(*ball, 600));
  // Hit, then break by the ball, then the landing, then the end of the fade.
  const int hit = rig.IndexOf(Kind::ObjectHit);
  const int broke = rig.IndexOf(Kind::ObjectBroken);
  const int landed = rig.IndexOf(Kind::BallLanded);
  const int spent = rig.IndexOf(Kind::Spent);
  // IndexOf must have found the hit, or the order checks below could pass with a missing event.
  ASSERT_GE(hit, 0);
  EXPECT_LT(hit, broke);
  EXPECT_LT(broke, landed);
  EXPECT_LT(landed, spent);
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 1);
  EXPECT_EQ(rig.Count(Kind::ObjectBroken), 1);
  EXPECT_TRUE(rig.First(Kind::ObjectHit)->flag) << "the ball had touched nothing before";
  EXPECT_EQ(rig.First(Kind::ObjectHit)->type, ObjectType::BoxSquare);
  EXPECT_EQ(rig.First(Kind::ObjectBroken)->cause, BreakCause::Ball);
  EXPECT_TRUE(rig.First(Kind::BallLanded)->flag) << "it broke the box before it landed";
  EXPECT_EQ(ball->BreaksThisShot(), 1);
  EXPECT_TRUE(box->IsBroken());
  EXPECT_TRUE(ball->IsResolved());
  EXPECT_FALSE(ball->Body()->DetectCollisions()) << "a spent ball is disarmed";

  ball->Recycle();
  EXPECT_FALSE(ball->Owner().ActiveSelf()) << "back in its pool";
  EXPECT_EQ(rig.pools->TotalIdle(), 2) << "the box and the ball are idle";

  // The pool hands the same ball out again, ready for the next shot.
  Ball* again = rig.Fire(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  ASSERT_NE(again, nullptr);
  // The same instance id proves reuse, and the checks after it prove the reset of break count, hit
  // flag and collision detection.
  EXPECT_EQ(again->InstanceId(), ball->InstanceId());
  EXPECT_EQ(again->BreaksThisShot(), 0);
  EXPECT_FALSE(again->HasHitAnything());
  EXPECT_TRUE(again->Body()->DetectCollisions());
}

TEST_F(BallFlight, TheBallFliesOnThroughABrokenObjectWithItsRetainedSpeed) {
  rig.PlaceShotBox();
  rig.config->impactSpeed = 100.0f;  // no braking: the ball meets the box at launch speed
  Ball* ball = rig.Fire(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // Steps one at a time and stops at the break, so the velocity read below has not yet been
  // changed by gravity or later contacts for long.
  for (int i = 0; i < 30 && rig.Count(Kind::ObjectBroken) == 0; ++i) rig.Steps(1);
  ASSERT_EQ(rig.Count(Kind::ObjectBroken), 1);
  const Heard* hit = rig.First(Kind::ObjectHit);
  EXPECT_NEAR(hit->impulse, 3.0f * 0.2077f * 50.0f, 0.5f) << "first-hit boom at about the launch speed";
  const Vector3 v = ball->Body()->Velocity();
  const float retained = rig.profiles->Get(ObjectType::BoxSquare)->ballSpeedRetained;
  // The expected speed comes from the box's profile, so tuning that profile does not break the
  // test.
  EXPECT_NEAR(v.z, 50.0f * retained, 1.5f);
  EXPECT_GT(v.z, 0.0f);
}

// The impulse heard at the hit shows the speed of the ball on arrival, so it tells whether braking
// was finished before contact.
TEST_F(BallFlight, PredictiveBrakingSlowsAFastBallToTheImpactSpeedBeforeTheBox) {
  rig.PlaceShotBox();
  Ball* ball = rig.Fire(Vector3(0.0f, 1.5f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  for (int i = 0; i < 30 && rig.Count(Kind::ObjectHit) == 0; ++i) rig.Steps(1);
  ASSERT_EQ(rig.Count(Kind::ObjectHit), 1);
  // The box took the blow at the braking target (26 x the box's brake scale), not at 50.
  const float brake = 26.0f * rig.profiles->Get(ObjectType::BoxSquare)->impact.brakeScale;
  // A scale of 0 would make the expected impulse 0, although the brake code then falls back to the
  // plain impact speed.
  ASSERT_GT(brake, 0.0f);
  EXPECT_NEAR(rig.First(Kind::ObjectHit)->impulse, 3.0f * 0.2077f * brake, 0.3f);
  (void)ball;
}

TEST_F(BallFlight, ALandingWithNothingHitFirstFadesAfterTheGroundLinger) {
  rig.Ground(0.0f);
  Ball* ball = rig.Fire(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, -1.0f, 0.2f), 8.0f);
  int landedAt = -1;
  int fadingAt = -1;
  // Stepping singly lets the loop note the exact steps of landing and fading, whose difference is
  // the linger.
  for (int step = 1; step <= 200 && fadingAt < 0; ++step) {
    rig.Steps(1);
    if (landedAt < 0 && rig.Count(Kind::BallLanded) == 1) landedAt = step;
    if (ball->IsFading()) fadingAt = step;
  }
  ASSERT_GT(landedAt, 0);
  const Heard* landing = rig.First(Kind::BallLanded);
  EXPECT_FALSE(landing->flag);
  const Heard* surface = rig.First(Kind::SurfaceHit);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->surface, Quorvel::Signals::SurfaceKind::Ground);
  EXPECT_GT(surface->impulse, 1.0f);
  EXPECT_FALSE(ball->HasHitAnything()) << "landing is not a hit";
  EXPECT_EQ(ball->State(), BallState::HitGround);
  // 0.9 s of steps after the landing (the landing step's contact comes after that step's checks).
  EXPECT_NEAR((fadingAt - landedAt) * 0.02f, 0.9f, 0.021f);
  // A rolling fade: still a body that moves, colliding with neither objects nor balls.
  EXPECT_FALSE(ball->Body()->IsKinematic());
  EXPECT_NE(ball->ballCollider->ExcludeLayers() & GameLayers::BallMask, 0u);
  int spentAfter = 0;
  while (!ball->IsSpent() && spentAfter < 100) {
    rig.Steps(1);
    ++spentAfter;
  }
  // 0.45 s is 22.5 steps, so a whole number of steps cannot match it exactly; 23 steps give 0.46
  // s, inside the tolerance.
  EXPECT_NEAR(spentAfter * 0.02f, 0.45f, 0.021f) << "the fade lasts fadeDuration";
}

TEST_F(BallFlight, AFrozenFadeStopsTheBallAndDisarmsIt) {
  rig.Ground(0.0f);
  rig.config->freezeWhileFading = true;
  // A short linger of 5 steps brings the fade on well within the 100 steps allowed.
  rig.config->groundLinger = 0.1f;
  Ball* ball = rig.Fire(Vector3(0.0f, 0.5f, 0.0f), Vector3(0.3f, -1.0f, 0.0f), 6.0f);
  for (int i = 0; i < 100 && !ball->IsFading(); ++i) rig.Steps(1);
  ASSERT_TRUE(ball->IsFading());
  EXPECT_TRUE(ball->Body()->IsKinematic());
  EXPECT_FALSE(ball->ballCollider->Enabled());
  EXPECT_TRUE(ball->IsResolved());
}

TEST_F(BallFlight, AStillMovingBallFadesAtItsLifetime) {
  // Without gravity the ball meets nothing, so neither the ground timer nor the rest timer can
  // start and only the lifetime can end the flight.
  rig.world.SetGravity(Vector3::zero());
  Ball* ball = rig.Fire(Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 3.0f);
  // 295 steps are 5.9 s, just short of the limit, and the 7 more make 6.04 s, just past it.
  rig.Steps(295);
  EXPECT_FALSE(ball->IsFading());
  rig.Steps(7);
  EXPECT_TRUE(ball->IsFading()) << "6 s of physics steps";
  EXPECT_FALSE(ball->HasHitAnything());
}

TEST_F(BallFlight, AHitBallRestingOnATableFadesAfterTheRestLinger) {
  rig.Tabletop(1.0f, Vector3(6.0f, 0.2f, 6.0f));
  // The shot is already slower than the rest speed of 1.5, but the rest timer waits for a first
  // hit, so the table contact has to come first.
  Ball* ball = rig.Fire(Vector3(0.0f, 1.3f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 0.5f);
  for (int i = 0; i < 200 && !ball->IsFading(); ++i) rig.Steps(1);
  ASSERT_TRUE(ball->IsFading());
  EXPECT_TRUE(ball->HasHitAnything()) << "a table contact counts as a hit";
  // The state matters: HitGround would send the ball through the ground timer instead of the rest
  // timer.
  EXPECT_EQ(ball->State(), BallState::HitObject);
  const Heard* table = rig.First(Kind::SurfaceHit);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->surface, Quorvel::Signals::SurfaceKind::Table);
  EXPECT_EQ(rig.Count(Kind::BallLanded), 0);
}

TEST_F(BallFlight, ObstacleContactsAreReportedAsObstacles) {
  rig.Obstacle(Vector3(0.0f, 2.0f, 3.0f), Vector3(4.0f, 4.0f, 0.5f));
  rig.Fire(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 10.0f);
  // 30 steps at speed 10 cover up to 6 units, enough to reach the obstacle centred at z = 3.
  rig.Steps(30);
  const Heard* surface = rig.First(Kind::SurfaceHit);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->surface, Quorvel::Signals::SurfaceKind::Obstacle);
}

TEST_F(BallFlight, LaunchPoseMassAndSpec) {
  // With no gravity the launch velocity can be checked after two steps without allowing for a
  // fall.
  rig.world.SetGravity(Vector3::zero());
  Ball* ball = rig.Fire(Vector3(1.0f, 2.0f, 3.0f), Vector3::zero(), 10.0f);
  rig.Steps(2);
  const Vector3 v = ball->Body()->Velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f) << "a zero direction launches along +z";
  EXPECT_NEAR(v.z, 10.0f, 1e-3f);
  EXPECT_NEAR(ball->SweepRadius(), 0.26f, 1e-5f);
  // 4.1887903 is 4/3 pi, so this is the volume of a sphere of radius 0.26 times the density 7.5,
  // about 0.552.
  EXPECT_NEAR(ball->Body()->Mass(), 4.1887903f * 0.26f * 0.26f * 0.26f * 7.5f, 1e-4f);
  EXPECT_EQ(ball->Body()->CollisionDetectionMode(), engine::CollisionDetection::Continuous);
  EXPECT_EQ(ball->Body()->Interpolation(), engine::BodyInterpolation::Interpolate) << "off the muzzle";
  ball->Recycle();

  // A big ball sweeps with its scaled collider; a tiny one never weighs under 0.01.
  using Quorvel::Gameplay::ShotSpec;
  Ball* heavy = rig.Fire(Vector3::zero(), Vector3::forward(), 10.0f, ShotSpec::Normal.Scaled(2.0f, 1.0f, 1.0f));
  // Doubling the size doubles the swept radius, from 0.26 to 0.52.
  EXPECT_NEAR(heavy->SweepRadius(), 0.52f, 1e-5f);
  EXPECT_NEAR(heavy->Transform().localScale().x, 2.0f, 1e-6f);
  heavy->Recycle();
  rig.config->density = 1e-6f;
  // Fired after the doubled ball went back to the pool, so the scale check below would catch a
  // size left over from that shot. The computed mass is far below 0.01, so the floor applies.
  Ball* light = rig.Fire(Vector3::zero(), Vector3::forward(), 10.0f);
  EXPECT_FLOAT_EQ(light->Body()->Mass(), 0.01f);
  EXPECT_NEAR(light->Transform().localScale().x, 1.0f, 1e-6f) << "a rent restores the authored scale";
}

TEST_F(BallFlight, ARentedBallIdlesUntilShotAndRecyclingOutsideAPoolDeactivates) {
  // Instantiated directly from the template, so no pool owns this ball and Recycle can only switch
  // it off.
  Object& loose = Object::Instantiate(rig.BallTemplate());
  Ball* ball = loose.GetComponent<Ball>();
  ball->OnRented();
  EXPECT_TRUE(ball->IsSpent());
  EXPECT_TRUE(ball->IsResolved());
  ball->Initialize(rig.config, &rig.bus);
  const Vector3 before = ball->Body()->Position();
  rig.Steps(5);
  // The limit leaves room for a short fall under gravity: 5 steps are 0.1 s, while a shot at
  // launch speed would cover about 5 units.
  EXPECT_LT(Vector3(ball->Body()->Position() - before).magnitude(), 1.0f) << "not launched";
  ball->Recycle();
  EXPECT_FALSE(loose.ActiveSelf());
}

TEST_F(BallFlight, ABouncyConfigGivesTheColliderOneCachedMaterial) {
  rig.config->bounciness = 0.6f;
  Ball* ball = rig.Fire(Vector3::zero(), Vector3::forward(), 1.0f);
  const auto material = ball->ballCollider->Material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->name, "Ball_Body");
  EXPECT_FLOAT_EQ(material->bounciness, 0.6f);
  EXPECT_EQ(material->bounceCombine, engine::CombineMode::Maximum);
  // Compares pointers, so an equal but newly built material would fail.
  EXPECT_EQ(rig.config->BodyMaterial(), material) << "cached while the bounciness holds";
  rig.config->bounciness = 0.2f;
  EXPECT_NE(rig.config->BodyMaterial(), material);
  rig.config->bounciness = 0.0f;
  // Zero bounciness means no material at all rather than one that does not bounce.
  EXPECT_EQ(rig.config->BodyMaterial(), nullptr);
}

}  // namespace
}  // namespace ball_test
