// The ball's step queries: the sweep that finds objects in distance order, the bounce that
// ends a sweep, re-arming, the muzzle overlap, the tunnelling guard, braking and unsticking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/ball/BallGuards.h"
#include "gameplay/ball/tests/BallShotRig.h"

namespace ball_test {
namespace {

using Kind = Heard::Kind;

class BallSweep : public ::testing::Test {
 protected:
  BallSweep() {
    rig.world.SetGravity(Vector3::zero());
    // Tough boxes: they survive every blow, so a test sees each contact.
    auto box = rig.profiles->Get(ObjectType::BoxSquare);
    box->breakMode = Quorvel::Objects::BreakMode::Immediate;
    box->hitPoints = 1;
    box->breakImpulse = 1e6f;
    box->impact = Quorvel::Impact::ObjectImpactResponse{};
  }
  // No braking: the ball meets everything at its launch speed.
  void NoBraking() { rig.config->minBrakeScale = 100.0f; }
  std::vector<float> HitZs() const {
    std::vector<float> zs;
    for (const Heard& h : rig.heard) {
      if (h.kind == Kind::ObjectHit) zs.push_back(h.point.z);
    }
    return zs;
  }
  BallShotRig rig;
};

TEST_F(BallSweep, OneLongStepMeetsEveryObjectInItsPathNearestFirst) {
  NoBraking();
  // Three boxes within one 2-unit step; placed far to near, so buffer order is not distance order.
  for (float z : {1.5f, 1.1f, 0.7f}) {
    rig.SpawnObject(ObjectType::BoxSquare, Vector3(0.0f, 0.0f, z), FloatTriplet(0.3f, 0.3f, 0.3f))->Body()->SetKinematic(true);
  }
  rig.world.SyncTransforms();
  rig.Fire(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 100.0f);
  rig.Steps(3);
  const std::vector<float> zs = HitZs();
  ASSERT_EQ(zs.size(), 3u);
  EXPECT_TRUE(std::is_sorted(zs.begin(), zs.end()));
  EXPECT_TRUE(rig.First(Kind::ObjectHit)->flag);
  EXPECT_FALSE(rig.heard[1].flag) << "only the first blow of a shot is a first hit";
}

TEST_F(BallSweep, ARoundThatTurnsTheBallBackEndsTheStep) {
  NoBraking();
  auto box = rig.profiles->Get(ObjectType::BoxSquare);
  box->impact.bounciness = 1.0f;  // a surviving box throws the ball straight back
  for (float z : {2.2f, 2.8f}) rig.SpawnObject(ObjectType::BoxSquare, Vector3(0.0f, 0.0f, z), FloatTriplet(0.3f, 0.3f, 0.3f));
  rig.world.SyncTransforms();
  Ball* ball = rig.Fire(Vector3::zero(), Vector3::forward(), 100.0f);
  rig.Steps(3);
  ASSERT_EQ(rig.Count(Kind::ObjectHit), 1) << "the box behind is not reached";
  EXPECT_LT(ball->Body()->Velocity().z, -50.0f);
  EXPECT_LT(ball->Body()->Position().z, 2.05f) << "placed outside the surface it bounced off";
}

TEST_F(BallSweep, AnObjectIsMetAgainOnlyOnceTheBallIsFourRadiiFromTheContact) {
  NoBraking();
  rig.config->launchSpeed = 200.0f;  // long steps still count as travel
  BaseObject* box = rig.SpawnObject(ObjectType::BoxSquare, Vector3(0.0f, 0.0f, 2.0f), FloatTriplet(0.3f, 0.3f, 0.3f));
  box->Body()->SetKinematic(true);  // stays put while the ball passes through
  rig.world.SyncTransforms();
  Ball* ball = rig.Fire(Vector3::zero(), Vector3::forward(), 5.0f);  // 0.1 a step: many steps overlapping it
  rig.Steps(40);
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 1) << "overlapping steps do not hit it again";
  // Back through it slowly: every overlapping step ends within 4 radii of the contact.
  ball->Body()->SetVelocity(Vector3(0.0f, 0.0f, -5.0f));
  rig.Steps(60);
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 1);
  // A long step through it that ends beyond 4 radii of the contact meets it again.
  ball->Body()->SetVelocity(Vector3(0.0f, 0.0f, 100.0f));
  rig.Steps(4);
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 2);
}

TEST_F(BallSweep, AShotFiredFromInsideAnObjectMeetsItAtTheMuzzle) {
  NoBraking();
  const Vector3 at(0.1f, 0.2f, 0.3f);
  rig.SpawnObject(ObjectType::BoxSquare, at, FloatTriplet(1, 1, 1));
  rig.world.SyncTransforms();
  rig.Fire(Vector3::zero(), Vector3::forward(), 20.0f);
  rig.Steps(1);
  ASSERT_EQ(rig.Count(Kind::ObjectHit), 1);
  const Heard* hit = rig.First(Kind::ObjectHit);
  EXPECT_NEAR(Vector3(hit->point - at).magnitude(), 0.0f, 1e-3f) << "overlaps report the object's position";
}

TEST_F(BallSweep, TheTunnelGuardKeepsAFastBallOnAThinTabletop) {
  rig.world.SetGravity(Vector3(0.0f, -9.81f, 0.0f));
  rig.Tabletop(1.0f, Vector3(20.0f, 0.02f, 20.0f));
  rig.config->launchSpeed = 400.0f;
  Ball* ball = rig.Fire(Vector3(0.0f, 12.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 400.0f);  // 8 units a step
  rig.Steps(20);
  EXPECT_GT(ball->Body()->Position().y, 0.99f) << "the ball did not pass through the tabletop";
  EXPECT_TRUE(ball->HasHitAnything());
}

TEST_F(BallSweep, AStepPulledBackByTheTunnelGuardSweepsOnlyToTheSurface) {
  NoBraking();
  rig.Tabletop(1.0f, Vector3(20.0f, 0.02f, 20.0f));
  rig.world.IgnoreLayerCollision(GameLayers::Ball, GameLayers::Table);  // only the guard stops it
  // Under the tabletop, inside the step the guard cuts short.
  rig.SpawnObject(ObjectType::BoxSquare, Vector3(0.0f, 0.0f, 0.0f), FloatTriplet(0.3f, 0.3f, 0.3f))
      ->Body()
      ->SetKinematic(true);
  rig.world.SyncTransforms();
  rig.config->launchSpeed = 400.0f;
  rig.Fire(Vector3(0.0f, 12.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 400.0f);  // 8 units a step
  rig.Steps(3);  // out of the muzzle, to y = 4, then through the tabletop and pulled back onto it
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 0) << "the sweep ends where the guard put the ball";
  // The physics lets it through: the next step starts on the tabletop and meets the box.
  rig.Steps(1);
  EXPECT_EQ(rig.Count(Kind::ObjectHit), 1);
}

TEST(BallTunnelGuard, FindsTheFirstSolidSurfaceOfALongStep) {
  BallShotRig rig;
  rig.Tabletop(1.0f, Vector3(10.0f, 0.02f, 10.0f));
  rig.world.SyncTransforms();
  Quorvel::Gameplay::BallTunnelGuard guard(4);
  struct Case {
    Vector3 from, to;
    bool crosses;
    float correctedY;
  } cases[] = {
      {Vector3(0, 5, 0), Vector3(0, -3, 0), true, 1.0f + 0.26f},  // crossing: back to where it first touched
      {Vector3(0, 1.5f, 0), Vector3(0, 1.1f, 0), false, 1.1f},   // no longer than 2 radii: left alone
      {Vector3(0, 1.1f, 0), Vector3(0, -3, 0), false, -3.0f},    // touching at the start is no crossing
      {Vector3(0, 9, 0), Vector3(0, 4, 0), false, 4.0f},         // nothing in the way
  };
  for (const Case& c : cases) {
    Vector3 corrected;
    EXPECT_EQ(guard.TryFindCrossing(c.from, c.to, 0.26f, 2.0f, corrected), c.crosses) << c.from.y << " " << c.to.y;
    EXPECT_NEAR(corrected.y, c.correctedY, 0.02f) << c.from.y << " " << c.to.y;
  }
  Vector3 corrected;
  EXPECT_FALSE(guard.TryFindCrossing(Vector3(0, 5, 0), Vector3(0, -3, 0), 0.0f, 2.0f, corrected)) << "no radius";
}

TEST(SharedStepCast, EachLayerSetReadsWhatItsOwnCastFinds) {
  BallShotRig rig;
  rig.Tabletop(-1.0f, Vector3(10.0f, 0.2f, 10.0f), 0.0f, 6.0f);  // under the whole segment: hit at the start
  rig.Obstacle(Vector3(0.0f, 0.0f, 4.0f), Vector3(3.0f, 3.0f, 0.3f));
  auto block = [](const Vector3& at) {
    Object& o = Object::Create("Block");
    o.SetLayer(GameLayers::ObjectCollider);
    o.Transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 0.4f));
  };
  // Two side by side at one distance (their order is the world's), one overlapping the start.
  for (const Vector3& at : {Vector3(0.3f, 0.0f, 2.0f), Vector3(-0.3f, 0.0f, 2.0f), Vector3(0.0f, 0.0f, 0.2f),
                            Vector3(0.0f, 0.0f, 3.0f)}) {
    block(at);
  }
  rig.world.SyncTransforms();
  const Vector3 from(0.0f, -0.6f, 0.0f);
  const Vector3 dir(0.0f, 0.0f, 1.0f);
  const float radius = 0.5f;
  const float length = 8.0f;
  constexpr std::uint32_t Solid = GameLayers::BallSolidMask;
  constexpr std::uint32_t Objects = GameLayers::ObjectMask;
  using Hits = std::vector<engine::RaycastHit>;
  Hits scratch(8);
  auto room = [&](std::size_t n) { return std::span<engine::RaycastHit>(scratch).first(n); };

  Quorvel::Gameplay::SharedStepCast shared(Objects, 40);
  EXPECT_EQ(shared.Read(from, radius, dir, length, Objects, room(8)), -1) << "nothing cast yet";
  shared.Cast(from, radius, dir, length, Solid);
  for (const std::uint32_t layers : {Solid, Objects}) {
    Hits own(8), read(8);
    const int expected = rig.world.SphereCastAll(from, radius, dir, own, length, layers, engine::QueryTriggers::Ignore);
    ASSERT_EQ(shared.Read(from, radius, dir, length, layers, read), expected) << layers;
    ASSERT_GE(expected, layers == Objects ? 4 : 2);
    for (int i = 0; i < expected; ++i) {
      EXPECT_EQ(read[i].collider, own[i].collider) << layers << " hit " << i;
      EXPECT_EQ(read[i].distance, own[i].distance) << layers << " hit " << i;
      EXPECT_EQ(read[i].point, own[i].point) << layers << " hit " << i;
    }
  }

  // Whatever a cast of its own could answer otherwise is not known.
  struct Refusal {
    const char* why;
    Vector3 from;
    Vector3 dir;
    std::uint32_t layers;
    std::size_t room;
  } refusals[] = {
      {"another origin", Vector3(0.0f, -0.6f, 0.01f), dir, Objects, 8},
      {"a negative zero in the direction", from, Vector3(-0.0f, 0.0f, 1.0f), Objects, 8},
      {"layers that were not cast", from, dir, GameLayers::BallMask, 8},
      {"a buffer its own cast would have overflowed", from, dir, Objects, 3},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(shared.Read(r.from, radius, r.dir, length, r.layers, room(r.room)), -1) << r.why;
  }
  Quorvel::Gameplay::SharedStepCast small(Objects, 5);
  small.Cast(from, radius, dir, length, Solid);
  EXPECT_EQ(small.Read(from, radius, dir, length, Solid, room(8)), -1) << "a full shared buffer may have dropped hits";
  shared.Forget();
  EXPECT_EQ(shared.Read(from, radius, dir, length, Objects, room(8)), -1) << "forgotten at the step's start";
}

TEST_F(BallSweep, BrakingAheadOfASurfaceIsAtOnceOrGradual) {
  rig.Obstacle(Vector3(0.0f, 0.0f, 20.0f), Vector3(4.0f, 4.0f, 0.5f));
  rig.config->surfaceBrakeScale = 0.5f;  // 13 ahead of a non-object surface
  Ball* ball = rig.Fire(Vector3::zero(), Vector3::forward(), 50.0f);
  float slowest = 50.0f;
  for (int i = 0; i < 25; ++i) {
    rig.Steps(1);
    if (ball->HasHitAnything()) break;
    slowest = std::min(slowest, ball->Body()->Velocity().magnitude());
  }
  EXPECT_NEAR(slowest, 13.0f, 0.3f) << "the speed it met the wall with";

  // Gradual: at most brakeAcceleration x step per step.
  BallShotRig gradual;
  gradual.world.SetGravity(Vector3::zero());
  gradual.Obstacle(Vector3(0.0f, 0.0f, 20.0f), Vector3(4.0f, 4.0f, 0.5f));
  gradual.config->brakeAcceleration = 100.0f;  // 2 per step
  gradual.config->lookaheadSteps = 40.0f;      // sees the wall from far away
  Ball* slow = gradual.Fire(Vector3::zero(), Vector3::forward(), 50.0f);
  gradual.Steps(2);
  float previous = slow->Body()->Velocity().magnitude();
  int braked = 0;
  for (int i = 0; i < 12; ++i) {
    gradual.Steps(1);
    const float now = slow->Body()->Velocity().magnitude();
    EXPECT_GE(now, previous - 2.0f - 1e-3f);
    if (now < previous - 1.0f) ++braked;
    previous = now;
  }
  EXPECT_GE(braked, 5) << "it kept braking over several steps";
  EXPECT_GE(previous, 26.0f - 1e-3f) << "never below the brake target";
}

TEST(BallUnstick, PointsHorizontallyOutOfOverlappedObjects) {
  BallShotRig rig;
  Object& probe = Object::Create("Probe");
  auto& sphere = probe.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.26f);
  sphere.SetExcludeLayers(GameLayers::ObjectMask);
  Object& block = Object::Create("Block");
  block.SetLayer(GameLayers::ObjectCollider);
  block.Transform().SetPosition(Vector3(0.5f, 0.2f, 0.0f));
  block.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.8f, 2.0f, 2.0f));
  rig.world.SyncTransforms();
  Quorvel::Gameplay::BallUnstick unstick(engine::HandleOf<engine::Collider>(sphere), 4);
  ASSERT_TRUE(unstick.Enabled());
  const Vector3 exit = unstick.ExitVector(Vector3(0.0f, 0.0f, 0.0f), Quaternion::identity(), 0.26f);
  EXPECT_LT(exit.x, -0.1f) << "away from the block";
  EXPECT_FLOAT_EQ(exit.y, 0.0f);
  EXPECT_NEAR(exit.z, 0.0f, 1e-4f);
  EXPECT_EQ(unstick.ExitVector(Vector3(5.0f, 0.0f, 0.0f), Quaternion::identity(), 0.26f), Vector3::zero());
  Quorvel::Gameplay::BallUnstick none({}, 4);
  EXPECT_FALSE(none.Enabled());
  EXPECT_EQ(none.ExitVector(Vector3::zero(), Quaternion::identity(), 0.26f), Vector3::zero());
}

// A slow ball dropped onto a tabletop (a hit) half inside an object block beside it.
Ball* DropIntoBlock(BallShotRig& rig) {
  rig.config->restLinger = 10.0f;
  rig.Tabletop(-0.26f, Vector3(10.0f, 0.2f, 10.0f));  // the ball rests on it: a hit
  Object& block = Object::Create("Block");
  block.SetLayer(GameLayers::ObjectCollider);
  block.Transform().SetPosition(Vector3(0.5f, 0.0f, 0.0f));
  block.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.8f, 2.0f, 2.0f));
  rig.world.SetGravity(Vector3(0.0f, -9.81f, 0.0f));
  rig.world.SyncTransforms();
  return rig.Fire(Vector3::zero(), Vector3(0.0f, -1.0f, 0.0f), 0.1f);
}

TEST_F(BallSweep, UnstickingMovesAHitSlowBallOutOfAnObjectAtItsSpeed) {
  rig.config->unstickSpeed = 1.0f;  // 0.02 a step
  Ball* ball = DropIntoBlock(rig);
  rig.Steps(3);
  ASSERT_TRUE(ball->HasHitAnything());
  const float x0 = ball->Body()->Position().x;
  rig.Steps(5);
  const float moved = x0 - ball->Body()->Position().x;
  EXPECT_GT(moved, 0.05f);
  EXPECT_LE(moved, 5 * 0.02f + 1e-3f);
}

TEST(BallUnsticking, StaysOffWithoutAPositiveSpeed) {
  for (const float speed : {0.0f, -1.0f}) {
    BallShotRig rig;
    rig.config->unstickSpeed = speed;
    Ball* ball = DropIntoBlock(rig);
    rig.Steps(3);
    ASSERT_TRUE(ball->HasHitAnything()) << speed;
    const float x0 = ball->Body()->Position().x;
    rig.Steps(5);
    EXPECT_NEAR(ball->Body()->Position().x, x0, 1e-3f) << "unstickSpeed " << speed;
  }
}

}  // namespace
}  // namespace ball_test
