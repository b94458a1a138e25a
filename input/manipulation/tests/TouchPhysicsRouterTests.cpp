// Scripted fingers, through an input manager and a TouchRouter, pick up, drag and throw
// bodies in headless 3D and 2D worlds.

#include <cmath>

#include "input/gestures/TouchRouter.h"
#include "input/manipulation/physics/PhysicsDraggable.h"
#include "input/manipulation/physics/PhysicsThrowable.h"
#include "input/manipulation/tests/TouchPhysicsTestSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::test {
namespace {

// Serves both the parameterised test and the plain TEST_F below. The plain one has no parameter,
// so it must not call GetParam(). The manager is added in the constructor, before a test body
// creates a TouchRouter.
class RouterThrow : public TouchPhysicsTest, public ::testing::WithParamInterface<PhysicsType> {
 protected:
  RouterThrow() { AddManager(); }
};

TEST_P(RouterThrow, AFingerPicksUpDragsAndThrowsAndTheBodyIsIdleHalfASecondLater) {
  const PhysicsType type = GetParam();
  const bool flat = type == PhysicsType::Physics2D;
  if (!flat) LookDown();
  engine::PhysicsWorld::Current().SetGravity(Vector3());
  engine::PhysicsWorld2D::Current().SetGravity(Vector2());
  PhysicsThrowable& body = Body<PhysicsThrowable>(type, Vector3(), [&](engine::Object& o, PhysicsThrowable& t) {
    t._dragSmoothness = 0.0f;  // follows the finger exactly
    // Strong damping brings the thrown body almost to rest within half a second, so the first
    // check for a stopped body can already end the throw.
    if (flat) o.GetComponent<engine::RigidBody2D>()->SetLinearDamping(20.0f);
    else o.GetComponent<engine::RigidBody>()->SetLinearDamping(20.0f);
    o.AddComponent<TouchRouter>();
  });
  Watch(body);
  int thrown = 0;
  body.OnThrown += [&] { ++thrown; };
  Step();

  Begin(0, {500, 500});
  EXPECT_EQ(body.CurrentState(), InteractionState::Dragging);
  for (int i = 1; i <= 4; ++i) Move(0, {500.0f + 20.0f * static_cast<float>(i), 500});
  EXPECT_NEAR(body.Transform().position().x, 0.8f, 1e-3f) << "80 pixels are 0.8 units";
  End(0);
  ASSERT_EQ(body.CurrentState(), InteractionState::Throwing);
  EXPECT_EQ(thrown, 1);
  const float throwTime = engine::Time::Now();
  const Vector3 v = flat ? Vector3(body.GetComponent<engine::RigidBody2D>()->Velocity().x, 0.0f, 0.0f)
                         : body.GetComponent<engine::RigidBody>()->Velocity();
  // The sign matters: a throw computed from the pull, start minus end, would go toward -x. A
  // positive speed shows that the recorded finger motion was used.
  EXPECT_GT(v.x, 1.0f) << "thrown the way the finger moved";

  // The limit of 60 frames turns a body that never comes to rest into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 60 && body.CurrentState() == InteractionState::Throwing; ++i) Step();
  // Letting go passes through Idle: the drag ends first, and the throw starts from there.
  EXPECT_EQ(Sequence(changes), (std::vector<std::string>{"Idle>PickedUp", "PickedUp>Dragging", "Dragging>Idle",
                                                         "Idle>Throwing", "Throwing>Idle"}));
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_GE(changes.back().time - throwTime, 0.5f - 1e-4f);
  EXPECT_LT(changes.back().time - throwTime, 0.5f + 1.0f / 60.0f + 1e-4f) << "stopped at the first check";
}

// The returned word becomes the suffix of the test's name, so a failure tells which world it ran
// in.
INSTANTIATE_TEST_SUITE_P(Worlds, RouterThrow, ::testing::Values(PhysicsType::Physics3D, PhysicsType::Physics2D),
                         [](const auto& info) { return info.param == PhysicsType::Physics2D ? "Box2D" : "Bullet"; });

TEST_F(RouterThrow, ACancelledFingerReleasesAndAFingerBesideTheBodyPicksNothing) {
  LookDown();
  engine::PhysicsWorld::Current().SetGravity(Vector3());
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3(), [](engine::Object& o, PhysicsDraggable&) {
    o.AddComponent<TouchRouter>();
  });
  Watch(body);
  Step();
  // Pixel (900, 900) is 4 units off on both axes, clear of the body. Finger 1 must leave no trace:
  // the sequence at the end holds the three changes of finger 2 alone.
  Begin(1, {900, 900});
  EXPECT_EQ(body.CurrentState(), InteractionState::Idle);
  End(1);
  Begin(2, {500, 500});
  Move(2, {600, 500});
  EXPECT_NEAR(body.GetTargetPosition().x, 1.0f, 1e-3f);
  Cancel(2);
  EXPECT_EQ(body.CurrentState(), InteractionState::Idle);
  EXPECT_EQ(Sequence(changes), (std::vector<std::string>{"Idle>PickedUp", "PickedUp>Dragging", "Dragging>Idle"}));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::test
