// Contact and trigger notices: order, contents, who receives them, which pairs report,
// layer filtering, material combining, dispatch safety and scripted steps.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// Builds small scenes, steps them and checks what the contact and trigger handlers were told,
// together with where the bodies ended up. Most tests put a recording component on one or both
// sides of a pair, run enough steps to settle or pass through, then read the recorded kinds,
// contents and counts. The filter tests have no direct view of a pair, so they stack a shelf at
// height 0 over a floor at -5 and judge by the resting height whether the body met the shelf.
// Changes made in play are followed by more steps before the result is read.
class DropHeightTest : public PhysicsScene, public ::testing::WithParamInterface<float> {};

TEST_P(DropHeightTest, BeginStayEndCarryImpactVelocityAndImpulse) {
  // The box is one unit high, so its centre starts half a unit above this height. The expected
  // impact speed is sqrt(2gh): about 3.13 for a drop of 0.5 and 6.26 for a drop of 2.
  const float height = GetParam();  // of the box's bottom above the ground
  Object& ground = Ground();
  auto& groundLog = ground.AddComponent<NoticeLog>();
  Object& box = Box(Vector3(0, height + 0.5f, 0), Vector3(1, 1, 1), 2.0f);
  auto& log = box.AddComponent<NoticeLog>();
  Steps(150);
  // Ends the test when nothing was recorded, since the first entry is dereferenced below.
  ASSERT_GE(log.Count("enter"), 1u);
  EXPECT_EQ(log.Count("enter"), 1u);
  const auto* enter = log.First("enter");
  EXPECT_EQ(enter->other, "Ground");
  const float impact = std::sqrt(2.0f * 9.81f * height);
  // The box closes on the ground: its velocity minus the ground's points down.
  EXPECT_NEAR(enter->relativeVelocity.y, -impact, 0.15f * impact + 0.1f);
  EXPECT_NEAR(enter->relativeVelocity.x, 0.0f, 1e-3f);
  // With mass 2 and a drop of 0.5, stopping takes about 2 * 3.13 = 6.26 of impulse, so the check
  // asks for more than 3.13.
  EXPECT_GT(enter->impulse.y, 0.5f * 2.0f * impact) << "the stop needs at least half the box's momentum";
  EXPECT_GE(enter->points, 1u);
  // The normal points towards the object that receives the notice: up for the box, down for the
  // ground. Impulse and relative velocity change sign between the two sides in the same way.
  EXPECT_NEAR(enter->normal.y, 1.0f, 1e-3f);
  // The ground sees the same contact from its side.
  const auto* groundEnter = groundLog.First("enter");
  ASSERT_NE(groundEnter, nullptr);
  EXPECT_EQ(groundEnter->other, "Box");
  EXPECT_NEAR(groundEnter->normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(groundEnter->impulse.y, -enter->impulse.y, 1e-4f);
  EXPECT_NEAR(groundEnter->relativeVelocity.y, -enter->relativeVelocity.y, 1e-4f);

  // Lifting the box away ends the contact.
  Body(box).SetUseGravity(false);
  // With gravity off, the box stays at the new height and cannot start a second contact, so one
  // exit ends both sequences.
  box.Transform().SetPosition(Vector3(0, 5, 0));
  Steps(2);
  // The box rested for many steps, yet stay is expected once: the sequence shows the order of
  // kinds, and Count gives the number of notices.
  EXPECT_EQ(log.Sequence(), "enter stay exit");
  EXPECT_EQ(groundLog.Sequence(), "enter stay exit");
  EXPECT_EQ(log.entries.back().points, 0u);
}

INSTANTIATE_TEST_SUITE_P(Heights, DropHeightTest, ::testing::Values(0.5f, 2.0f));

TEST_F(PhysicsScene, SleepingPairsStopStayingButKeepTouching) {
  Ground();
  Object& box = Box(Vector3(0, 0.6f, 0));
  auto& log = box.AddComponent<NoticeLog>();
  while (!Body(box).IsSleeping()) Steps(1);
  // The baseline is taken once the box sleeps. Twenty more steps must add no stay and no exit.
  // After waking, stays resume while enter remains at 1, which shows that the pair was still
  // counted as touching during the sleep.
  const std::size_t stays = log.Count("stay");
  Steps(20);
  EXPECT_EQ(log.Count("stay"), stays);
  EXPECT_EQ(log.Count("exit"), 0u);
  Body(box).WakeUp();
  Steps(1);
  EXPECT_GT(log.Count("stay"), stays);
  EXPECT_EQ(log.Count("enter"), 1u);
}

// The name becomes part of the generated test name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct PairCase {
  const char* name;
  int first;   // 0 static collider, 1 kinematic body, 2 dynamic body
  int second;
  bool reports;
};

class PairKindTest : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Kind 0 gets a collider alone; 1 and 2 also get a body, kinematic for 1. Gravity is off so that
  // a dynamic body does not fall away from its partner before the contact is seen.
  Object& Make(int kind, const Vector3& p, const char* name) {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(p);
    o.AddComponent<BoxCollider>();
    if (kind > 0) {
      auto& b = o.AddComponent<RigidBody>();
      b.SetUseGravity(false);
      b.SetKinematic(kind == 1);
    }
    o.AddComponent<NoticeLog>();
    return o;
  }
};

TEST_P(PairKindTest, OnlyPairsWithADynamicBodyReport) {
  const PairCase& c = GetParam();
  Object& a = Make(c.first, Vector3(0, 0, 0), "A");
  // Unit boxes 0.9 apart overlap by 0.1, so the pair touches from the first step whatever the
  // kinds are.
  Object& b = Make(c.second, Vector3(0.9f, 0, 0), "B");
  Steps(3);
  const std::size_t expected = c.reports ? 1u : 0u;
  EXPECT_EQ(a.GetComponent<NoticeLog>()->Count("enter"), expected);
  EXPECT_EQ(b.GetComponent<NoticeLog>()->Count("enter"), expected);
  // A silent pair must give no notice of any kind; checking the enter count alone would miss a
  // stray stay or exit.
  if (!c.reports) {
    EXPECT_TRUE(a.GetComponent<NoticeLog>()->entries.empty());
    EXPECT_TRUE(b.GetComponent<NoticeLog>()->entries.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PairKindTest,
                         ::testing::Values(PairCase{"KinematicKinematic", 1, 1, false},
                                           PairCase{"KinematicStatic", 1, 0, false},
                                           PairCase{"KinematicDynamic", 1, 2, true},
                                           PairCase{"DynamicStatic", 2, 0, true},
                                           PairCase{"DynamicDynamic", 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TriggerTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

// The zone spans -1 to 1 and the ball has radius 0.25, so they overlap while the ball's centre is
// between about -1.25 and 1.25. Starting at -3 and ending beyond 3 leaves room for a full enter,
// stay and exit.
TEST_P(TriggerTest, BodyPassingThroughAZoneEntersStaysAndExits) {
  const bool kinematic = GetParam();
  Object& zone = Object::Create("Zone");
  zone.AddComponent<BoxCollider>().SetSize(Vector3(2, 2, 2));
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto& zoneLog = zone.AddComponent<NoticeLog>();
  Object& mover = Ball(Vector3(-3, 0, 0), 0.25f, "Mover");
  auto& moverLog = mover.AddComponent<NoticeLog>();
  RigidBody& body = Body(mover);
  body.SetUseGravity(false);
  body.SetKinematic(kinematic);
  if (!kinematic) body.SetVelocity(Vector3(5, 0, 0));
  for (int i = 0; i < 80; ++i) {
    // A kinematic body gets no velocity here and is given a new target before each step: 80 moves
    // of 0.1 take it from -3 to about 5.
    if (kinematic) body.MovePosition(body.Position() + Vector3(0.1f, 0, 0));
    Steps(1);
  }
  EXPECT_GT(body.Position().x, 3.0f);
  EXPECT_EQ(zoneLog.Sequence(), "trigger-enter trigger-stay trigger-exit");
  EXPECT_EQ(moverLog.Sequence(), "trigger-enter trigger-stay trigger-exit");
  EXPECT_EQ(zoneLog.entries.front().other, "Mover");
  EXPECT_EQ(moverLog.entries.front().other, "Zone");
  EXPECT_EQ(zoneLog.Count("enter"), 0u) << "a trigger never reports contacts";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Kinematic" : "Dynamic"; });

TEST_F(PhysicsScene, StaticTriggersIgnoreStaticColliders) {
  Object& zone = Object::Create("Zone");
  zone.AddComponent<BoxCollider>().SetTrigger(true);
  auto& log = zone.AddComponent<NoticeLog>();
  // The ground's top at 0.2 lies inside the zone, which reaches from -0.5 to 0.5. The two do
  // overlap, so the empty log comes from neither side having a body.
  Ground(0.2f);
  Steps(3);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsScene, NoticesReachTheColliderObjectAndTheBodyObjectOnceEach) {
  Ground();
  Object& root = Object::Create("Root");
  root.Transform().SetPosition(Vector3(0, 1, 0));
  root.AddComponent<RigidBody>();
  auto& rootLog = root.AddComponent<NoticeLog>();
  Object& child = Object::Create("Child", root.Transform());
  // The child's box is 0.5 high and centred 0.25 below the root, so its bottom is 0.5 under the
  // root. It comes to rest with the child's centre at 0.25 and the top face at 0.5, the height the
  // ray must hit.
  child.Transform().SetLocalPosition(Vector3(0, -0.25f, 0));
  child.AddComponent<BoxCollider>().SetSize(Vector3(1, 0.5f, 1));
  auto& childLog = child.AddComponent<NoticeLog>();
  auto& groundLog = Object::Create("Other").AddComponent<NoticeLog>();  // unrelated: hears nothing
  Steps(100);
  EXPECT_EQ(rootLog.Count("enter"), 1u);
  EXPECT_EQ(childLog.Count("enter"), 1u);
  // Equal totals show that the stays, too, reach both objects the same number of times.
  EXPECT_EQ(rootLog.entries.size(), childLog.entries.size());
  EXPECT_TRUE(groundLog.entries.empty());
  // The compound body came to rest on its child collider.
  EXPECT_NEAR(child.Transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(child.GetComponent<BoxCollider>()->AttachedBody(), root.GetComponent<RigidBody>());
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
  // A hit names the object that carries the collider, while its body is the one on the root.
  EXPECT_EQ(hit.object, &child);
  EXPECT_EQ(hit.body, root.GetComponent<RigidBody>());
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

// A resting pair nobody listened to starts its notices once a listener joins either
// receiver, and the box's own is heard at its next step.
class LateListenerTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(LateListenerTest, AListenerAddedToAQuietPairHearsItsNextStep) {
  const bool onChild = GetParam();
  // Keeps the resting pair awake; a sleeping pair sends no stays for a late listener to hear.
  world.SetSleepThreshold(0.0f);
  Ground();
  Object& root = Object::Create("Root");
  root.Transform().SetPosition(Vector3(0, 0.5f, 0));
  root.AddComponent<RigidBody>();
  Object& child = Object::Create("Child", root.Transform());
  child.AddComponent<BoxCollider>();
  Steps(20);
  NoticeLog& log = (onChild ? child : root).AddComponent<NoticeLog>();
  Steps(1);
  // The contact began long before the listener joined, so its first notice is a stay and no enter
  // is made up for it.
  EXPECT_EQ(log.Sequence(), "stay");
  Steps(2);
  EXPECT_EQ(log.Count("stay"), 3u);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().other, "Ground");
  EXPECT_GE(log.entries.back().points, 1u);
}

INSTANTIATE_TEST_SUITE_P(Receivers, LateListenerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ColliderObject" : "BodyObject"; });

// A moved collider goes over to its nearest body, however that changed while the scene was
// otherwise quiet: a re-parenting, a destroy request for its body, or its body switched off
// (the collider stays static until it moves, and then joins the body above).
TEST_F(PhysicsScene, AMovedColliderJoinsItsNearestBodyWhateverChangedIt) {
  enum class Change { Reparented, OwnBodyDestroyRequested, OwnBodySwitchedOff };
  for (const Change change : {Change::Reparented, Change::OwnBodyDestroyRequested, Change::OwnBodySwitchedOff}) {
    SCOPED_TRACE(static_cast<int>(change));
    // Kinematic and without gravity, so in these scenes nothing moves unless the test moves it.
    auto still = [](Object& o) -> RigidBody& {
      RigidBody& b = o.AddComponent<RigidBody>();
      b.SetKinematic(true);
      b.SetUseGravity(false);
      return b;
    };
    Object& outer = Object::Create("Outer");
    RigidBody& outerBody = still(outer);
    Object& other = Object::Create("Other");
    other.Transform().SetPosition(Vector3(10, 0, 0));
    RigidBody& otherBody = still(other);
    Object& part = Object::Create("Part", outer.Transform());
    part.Transform().SetLocalPosition(Vector3(0, 2, 0));
    auto& collider = part.AddComponent<BoxCollider>();
    // Only the last two changes need a body on the part itself. For the re-parenting, the nearest
    // body is the outer one from the start.
    RigidBody* own = change == Change::Reparented ? nullptr : &still(part);
    Steps(3);  // every collider on its nearest body, nothing changing
    ASSERT_EQ(collider.AttachedBody(), own ? own : &outerBody);
    RigidBody* want = &outerBody;
    switch (change) {
      case Change::Reparented:
        part.Transform().SetParent(&other.Transform());
        want = &otherBody;
        Steps(1);
        break;
      case Change::OwnBodyDestroyRequested:
        Object::Destroy(*own);
        // The destroy is only requested, so the body component still exists at this point. The
        // move makes the sync look for the nearest body again, and it must pass over the one about
        // to go.
        part.Transform().SetLocalPosition(Vector3(0, 3, 0));
        world.SyncTransforms();  // before the end of the frame removes the body
        break;
      case Change::OwnBodySwitchedOff:
        own->SetEnabled(false);
        // Unmoved, it stays static (a step would move it: the outer body's pose is written).
        for (int i = 0; i < 2; ++i) {
          world.SyncTransforms();
          EXPECT_EQ(collider.AttachedBody(), nullptr);
        }
        // This move is what lets the collider leave its static state; the two syncs before it had
        // to leave it unattached.
        part.Transform().SetLocalPosition(Vector3(0, 3, 0));
        world.SyncTransforms();
        break;
    }
    EXPECT_EQ(collider.AttachedBody(), want);
    // The next change builds objects with the same names and places, so this scene is destroyed
    // and one step lets the requests complete.
    Object::Destroy(outer);
    Object::Destroy(other);
    Steps(1);
  }
}

struct MaskCase {
  const char* name;
  int floorLayer;
  bool passesThrough;
};

class ExcludedLayerTest : public PhysicsScene, public ::testing::WithParamInterface<MaskCase> {};

// The ball excludes layer 6 alone. With the shelf on layer 6 it falls to the floor and rests near
// -5 + 0.26 = -4.74; with the shelf on layer 8 it rests at 0.26. The first enter names the surface
// it met first, so a brief touch of the shelf on the way down would also fail.
TEST_P(ExcludedLayerTest, BallIgnoresExcludedLayersOnly) {
  const MaskCase& c = GetParam();
  Ground(-5.0f, 8, "Floor");
  Ground(0.0f, c.floorLayer, "Shelf");
  Object& ball = Ball(Vector3(0, 2, 0), 0.26f);
  ball.SetLayer(12);
  ball.GetComponent<SphereCollider>()->SetExcludeLayers(Layers::Bit(6));
  auto& log = ball.AddComponent<NoticeLog>();
  Steps(100);
  if (c.passesThrough) {
    EXPECT_LT(Body(ball).Position().y, -4.0f);
    EXPECT_EQ(log.First("enter")->other, "Floor");
  } else {
    EXPECT_NEAR(Body(ball).Position().y, 0.26f, 0.02f);
    EXPECT_EQ(log.First("enter")->other, "Shelf");
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, ExcludedLayerTest,
                         ::testing::Values(MaskCase{"ObjectLayer6", 6, true}, MaskCase{"GroundLayer8", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ExcludingALayerAtRunTimeDropsTheRestingContact) {
  Ground(-5.0f, 8, "Floor");
  Ground(0.0f, 6, "Shelf");
  Object& ball = Ball(Vector3(0, 0.26f, 0), 0.26f);
  ball.SetLayer(12);
  Steps(30);
  ASSERT_NEAR(Body(ball).Position().y, 0.26f, 0.02f);
  ball.GetComponent<SphereCollider>()->SetExcludeLayers(Layers::Bit(6));
  // The ball has rested for 30 steps and may be asleep. It is woken so that it can fall once the
  // shelf no longer holds it.
  Body(ball).WakeUp();
  Steps(80);
  EXPECT_LT(Body(ball).Position().y, -4.0f);
}

// In each case one side starts on layer 0, so the pair may meet, and both end on 6 and 7, the
// ignored pair. Just one side really changes; the other is set to the layer it already has.
struct LayerSwitchCase {
  const char* name;
  int ballBefore, shelfBefore;
  int ballAfter, shelfAfter;
};

class LayerSwitchTest : public PhysicsScene, public ::testing::WithParamInterface<LayerSwitchCase> {};

// Layers are compared again only after some layer changed: a switch in play, on the body's
// object or on a static collider's, must still reach the filter.
TEST_P(LayerSwitchTest, SwitchingALayerInPlayRefiltersTheRestingContact) {
  const LayerSwitchCase& c = GetParam();
  // The matrix entry is set before the objects exist and stays as it is, so only the layer switch
  // can cause the fall.
  world.IgnoreLayerCollision(6, 7);
  Ground(-5.0f, 8, "Floor");
  Object& shelf = Ground(0.0f, c.shelfBefore, "Shelf");
  Object& ball = Ball(Vector3(0, 0.26f, 0), 0.26f);
  ball.SetLayer(c.ballBefore);
  Steps(30);
  ASSERT_NEAR(Body(ball).Position().y, 0.26f, 0.02f);
  ball.SetLayer(c.ballAfter);
  shelf.SetLayer(c.shelfAfter);
  Body(ball).WakeUp();
  Steps(80);
  EXPECT_LT(Body(ball).Position().y, -4.0f);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerSwitchTest,
                         ::testing::Values(LayerSwitchCase{"BallSwitches", 0, 7, 6, 7},
                                           LayerSwitchCase{"ShelfSwitches", 6, 0, 6, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Traced for TheOneThatMayLeaves: A excludes layer 30, where the shelf is, while B excludes
// nothing, so the body rests at 0.5. Once B is disabled only A is left, and the body drops to the
// floor near -4.5. The last case puts the shelf on layer 29 with layer 6 excluded, so the body
// must still rest.
struct ColliderSetCase {
  const char* name;
  std::uint32_t excludeA;  // the first child collider's exclusions
  bool secondChild;        // a second child collider that excludes nothing
  bool secondLeaves;       // disabled once the body rests
  bool fallsThrough;
  int shelfLayer = 30;
};

class ColliderSetFilterTest : public PhysicsScene, public ::testing::WithParamInterface<ColliderSetCase> {};

// A body meets a static collider when any of its colliders may: the filter follows colliders
// joining and leaving the body and exclusions of any layer.
TEST_P(ColliderSetFilterTest, BodyMeetsTheShelfWhenAnyColliderMay) {
  const ColliderSetCase& c = GetParam();
  Ground(-5.0f, 8, "Floor");
  Ground(0.0f, c.shelfLayer, "Shelf");
  Object& body = Object::Create("Body");
  body.Transform().SetPosition(Vector3(0, 0.5f, 0));
  body.AddComponent<RigidBody>();
  auto child = [&](const char* name, float x) -> BoxCollider& {
    Object& o = Object::Create(name, body.Transform());
    o.Transform().SetLocalPosition(Vector3(x, 0, 0));
    return o.AddComponent<BoxCollider>();
  };
  child("A", -0.5f).SetExcludeLayers(c.excludeA);
  BoxCollider* second = c.secondChild ? &child("B", 0.5f) : nullptr;
  Steps(30);
  if (second && c.secondLeaves) {
    // Proves that the body was resting on the shelf through the second collider. Otherwise a body
    // that had been falling all along would pass the final check.
    ASSERT_GT(Body(body).Position().y, 0.4f);
    second->SetEnabled(false);
    Body(body).WakeUp();
  }
  Steps(80);
  if (c.fallsThrough)
    EXPECT_LT(Body(body).Position().y, -4.0f);
  else
    EXPECT_NEAR(Body(body).Position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ColliderSetFilterTest,
    ::testing::Values(ColliderSetCase{"HighLayerExcluded", Layers::Bit(30), false, false, true},
                      ColliderSetCase{"LowLayerExcluded", Layers::Bit(6), false, false, false},
                      ColliderSetCase{"OneOfTwoMayMeet", Layers::Bit(30), true, false, false},
                      ColliderSetCase{"TheOneThatMayLeaves", Layers::Bit(30), true, true, true},
                      ColliderSetCase{"ALowExclusionOverAHighShelf", Layers::Bit(6), false, false, false, 29}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, LayerMatrixSeparatesLayers) {
  world.IgnoreLayerCollision(6, 7);
  // The pair is set as (6, 7) and read as (7, 6): the matrix is symmetric, and the mask of layer 6
  // must lose bit 7 as well.
  EXPECT_TRUE(world.GetIgnoreLayerCollision(7, 6));
  EXPECT_EQ(world.LayerCollisionMask(6) & Layers::Bit(7), 0u);
  Ground(-5.0f, 8, "Floor");
  Ground(0.0f, 7, "Table");
  Object& box = Box(Vector3(0, 1, 0));
  box.SetLayer(6);
  Steps(100);
  EXPECT_LT(Body(box).Position().y, -4.0f);
}

struct BounceCase {
  const char* name;
  CombineMode mode;
  bool bounces;
};

class BounceCombineTest : public PhysicsScene, public ::testing::WithParamInterface<BounceCase> {};

// The ball has bounciness 0.8 and the ground 0 with Average. The ball's mode has to win over
// Average, which would give 0.4: Maximum keeps 0.8 and Multiply gives 0.
TEST_P(BounceCombineTest, BallBouncesOnlyWhenTheCombineKeepsItsBounciness) {
  const BounceCase& c = GetParam();
  Ground();  // no material: bounciness 0, average combine
  Object& ball = Ball(Vector3(0, 3, 0), 0.25f);
  ball.GetComponent<SphereCollider>()->SetMaterial(
      PhysicsMaterial::Make("Ball_Body", 0.6f, 0.6f, 0.8f, CombineMode::Average, c.mode));
  RigidBody& body = Body(ball);
  float lowest = 100.0f;
  float peakAfter = -100.0f;
  bool fell = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    const float y = body.Position().y;
    // Despite its name, the flag turns true at the first clear upward speed, which is the bounce.
    // Heights from then on count towards the peak.
    if (!fell && body.Velocity().y > 0.5f) fell = true;
    if (!fell) lowest = std::min(lowest, y);
    if (fell) peakAfter = std::max(peakAfter, y);
  }
  if (c.bounces) {
    EXPECT_TRUE(fell);
    // The centre falls 2.75 before the ball touches. Keeping 0.8 of the speed returns 0.64 of that
    // height, about 1.76, for a peak near 2.
    EXPECT_GT(peakAfter, 1.0f) << "an 0.8 bounce from 3 m rises well above 1 m";
  } else {
    EXPECT_FALSE(fell);
    EXPECT_NEAR(body.Position().y, 0.25f, 0.02f);
  }
  EXPECT_FLOAT_EQ(CombineMaterialValues(0.8f, c.mode, 0.0f, CombineMode::Average), c.bounces ? 0.8f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, BounceCombineTest,
                         ::testing::Values(BounceCase{"Maximum", CombineMode::Maximum, true},
                                           BounceCase{"Multiply", CombineMode::Multiply, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, SlowContactsDoNotBounceBelowTheThreshold) {
  Ground();
  Object& ball = Ball(Vector3(0, 0.25f + 0.05f, 0), 0.25f);  // lands at about 1 m/s
  ball.GetComponent<SphereCollider>()->SetMaterial(
      PhysicsMaterial::Make("Bouncy", 0.6f, 0.6f, 1.0f, CombineMode::Average, CombineMode::Maximum));
  float up = 0;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    up = std::max(up, Body(ball).Velocity().y);
  }
  // The material would return nearly all of the 1 m/s landing speed, so an upward speed below 0.2
  // shows that the bounce was left out for such a slow contact.
  EXPECT_LT(up, 0.2f);
}

// Deactivates another object when its own object is hit.
class Deactivator : public Component, public ICollisionHandler {
 public:
  Handle<Object> target;
  int calls = 0;
  // The call is counted before the target is switched off, so the count tells how many enters this
  // object heard, whether or not its target still exists.
  void OnCollisionEnter(const Collision&) override {
    ++calls;
    if (Object* o = target.Get()) o->SetActive(false);
  }
};

TEST_F(PhysicsScene, AHandlerMayDeactivateObjectsDuringDispatch) {
  Object& ground = Ground();
  auto& groundLog = ground.AddComponent<NoticeLog>();
  // Both boxes start resting on the ground, so their contacts begin in the same step and both
  // enters wait in one dispatch.
  Object& first = Box(Vector3(-2, 0.5f, 0), Vector3(1, 1, 1), 1.0f, "First");
  Object& second = Box(Vector3(2, 0.5f, 0), Vector3(1, 1, 1), 1.0f, "Second");
  auto& firstHandler = first.AddComponent<Deactivator>();
  auto& secondHandler = second.AddComponent<Deactivator>();
  firstHandler.target = second.GetHandle();
  secondHandler.target = first.GetHandle();
  Steps(5);
  // Whichever was told first deactivated the other before its own notice arrived.
  EXPECT_EQ(firstHandler.calls + secondHandler.calls, 1);
  const bool firstActive = first.ActiveSelf();
  EXPECT_NE(firstActive, second.ActiveSelf());
  Object& gone = firstActive ? second : first;
  EXPECT_FALSE(Body(gone).InWorld());
  EXPECT_FALSE(gone.GetComponent<BoxCollider>()->InWorld());
  // The ground heard both enters (from the snapshot) and the exit of the one that left.
  EXPECT_EQ(groundLog.Count("enter"), 2u);
  EXPECT_EQ(groundLog.Count("exit"), 1u);
  RaycastHit hit;
  // The ray starts 5 above the box's centre. The top of the box would be 4.5 away and the ground
  // is about 5.5 away, so a length of 4.9 could reach the box but not the ground.
  EXPECT_FALSE(world.Raycast(gone.Transform().position() + Vector3(0, 5, 0), Vector3::down(), hit, 4.9f));
  Steps(5);
  // The box that stayed is still in the same contact, so further steps must not bring it a second
  // enter.
  EXPECT_EQ(firstHandler.calls + secondHandler.calls, 1);
}

class Thrower : public Component, public ICollisionHandler {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(PhysicsScene, AThrowingHandlerIsLoggedAndOthersStillHear) {
  LogCapture capture;
  Ground();
  Object& box = Box(Vector3(0, 0.5f, 0));
  // The thrower is added before the log on the same object, so the log's enter shows that the
  // exception did not end the delivery. Enter comes once per contact, hence exactly one logged
  // exception.
  box.AddComponent<Thrower>();
  auto& log = box.AddComponent<NoticeLog>();
  Steps(3);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(log.Count("enter"), 1u);
}

TEST_F(PhysicsScene, DestroyedObjectsLeaveTheWorldAndTheirHandlesReadAsMissing) {
  Object& ground = Ground();
  auto& groundLog = ground.AddComponent<NoticeLog>();
  Object& box = Box(Vector3(0, 0.5f, 0));
  Handle<Collider> handle = HandleOf(static_cast<Collider&>(*box.GetComponent<BoxCollider>()));
  Steps(3);
  ASSERT_TRUE(handle);
  Object::Destroy(box);
  Steps(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(groundLog.Count("exit"), 1u);
  Collider* hits[4] = {};
  // The sphere reaches down to 0.2 and stays clear of the ground's top at 0, so a zero count means
  // that the box itself is gone.
  EXPECT_EQ(world.OverlapSphere(Vector3(0, 0.5f, 0), 0.3f, hits), 0);
}

// Records each collision notice's kind and the other side's tag.
class TagLog : public Component, public ICollisionHandler {
 public:
  std::vector<std::string> seen;
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }

 private:
  void Add(const char* kind, const Collision& c) {
    // The text is copied during the callback, so the record does not depend on the notice once the
    // handler has returned.
    seen.push_back(std::string(kind) + " " + c.tag);
  }
};

// Every notice carries its own other side's tag, whatever the notices before it carried: a
// long tag, a short one, none, and the leaving side's in the exit of its last step.
TEST_F(PhysicsScene, EachNoticeCarriesItsOwnTag) {
  Object& ground = Ground();
  ground.SetTag("AFloorTagLongerThanAnyShortStringHolds");
  auto& groundLog = ground.AddComponent<TagLog>();
  Object& crate = Box(Vector3(-2, 0.5f, 0));
  crate.SetTag("Crate");
  Box(Vector3(2, 0.5f, 0));  // untagged
  auto& crateLog = crate.AddComponent<TagLog>();
  Steps(3);
  // The first three steps are dropped so that the lists hold the notices of a single step. They
  // are sorted before comparing because the order between pairs is not part of the check.
  groundLog.seen.clear();
  crateLog.seen.clear();
  Steps(1);
  std::sort(groundLog.seen.begin(), groundLog.seen.end());
  EXPECT_EQ(groundLog.seen, (std::vector<std::string>{"stay Crate", "stay Untagged"}));
  EXPECT_EQ(crateLog.seen, (std::vector<std::string>{"stay AFloorTagLongerThanAnyShortStringHolds"}));
  groundLog.seen.clear();
  Object::Destroy(crate);
  Steps(1);
  std::sort(groundLog.seen.begin(), groundLog.seen.end());
  // The destroy is completed within this same call, after the physics step: the crate is still
  // reported as staying and then leaves with its tag intact. Sorting puts exit first, so the list
  // does not show the order in time.
  EXPECT_EQ(groundLog.seen, (std::vector<std::string>{"exit Crate", "stay Crate", "stay Untagged"}));
}

// Counts the components' physics-step calls.
class StepCounter : public Component {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST_F(PhysicsScene, ScriptedStepsDeliverNoticesWithoutComponentStepCalls) {
  Ground();
  Object& box = Box(Vector3(0, 1.5f, 0));
  auto& log = box.AddComponent<NoticeLog>();
  auto& counter = box.AddComponent<StepCounter>();
  Steps(1);
  const int before = counter.steps;
  world.SetSimulationMode(SimulationMode::Script);
  const std::uint64_t steps = world.StepCount();
  Steps(10);  // frames run, the world waits
  EXPECT_EQ(world.StepCount(), steps);
  EXPECT_GT(Body(box).Position().y, 1.4f);
  // The box has 1 unit to fall, which takes about 0.45 s or 23 steps of 0.02. The 42 steps make
  // 0.84 s and leave time to settle.
  for (int i = 0; i < 42; ++i) world.Simulate(0.02f);  // the level pre-settle, in one go
  EXPECT_EQ(world.StepCount(), steps + 42);
  // The ten frames called components even though the world waited, while the 42 direct steps added
  // nothing to this count.
  EXPECT_EQ(counter.steps, before + 10) << "only the frames' own steps call components";
  EXPECT_EQ(log.Count("enter"), 1u);
  EXPECT_NEAR(Body(box).Position().y, 0.5f, 0.02f);
  world.SetSimulationMode(SimulationMode::Automatic);
  Steps(1);
  EXPECT_EQ(world.StepCount(), steps + 43);
}

class Resimulator : public Component, public ICollisionHandler {
 public:
  // Asks for a step from inside the dispatch of another one. The count may rise by 1 only, and the
  // refusal has to be logged.
  void OnCollisionEnter(const Collision&) override { PhysicsWorld::Current().Simulate(0.02f); }
};

TEST_F(PhysicsScene, SimulateInsideADispatchIsRefused) {
  LogCapture capture;
  Ground();
  Box(Vector3(0, 0.5f, 0)).AddComponent<Resimulator>();
  const std::uint64_t before = world.StepCount();
  Steps(1);
  EXPECT_EQ(world.StepCount(), before + 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Physics] Simulate was called during a physics step; the call is ignored."));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsScene, BodiesWithCollisionsOffFallThroughAndRearmLater) {
  Ground(0.0f, 8, "Floor");
  Object& ball = Ball(Vector3(0, 0.6f, 0), 0.5f);
  auto& log = ball.AddComponent<NoticeLog>();
  Body(ball).SetDetectCollisions(false);
  Steps(30);
  EXPECT_LT(Body(ball).Position().y, -0.5f);
  EXPECT_TRUE(log.entries.empty());
  // Queries still see a disarmed body.
  Collider* found[2] = {};
  // The disarmed ball must still be found at its own centre, although it passed the floor without
  // a notice.
  EXPECT_EQ(world.OverlapSphere(Body(ball).Position(), 0.1f, found), 1);
  Body(ball).SetDetectCollisions(true);
  // The ball is below the floor and moving fast by now. It is put back above the floor with no
  // speed, so it drops 0.1, rests at 0.5 and gives its one enter.
  Body(ball).SetPosition(Vector3(0, 0.6f, 0));
  Body(ball).SetVelocity(Vector3());
  Steps(30);
  EXPECT_NEAR(Body(ball).Position().y, 0.5f, 0.02f);
  EXPECT_EQ(log.Count("enter"), 1u);
}

}  // namespace
}  // namespace physics_test
