// The touchable bodies driven by a host: pick-up rules and events, the draggable's saved
// settings, the throwable's velocity ring and throw, and the shared formulas.

#include <cmath>
#include <limits>

#include "engine/physics/SphereCollider.h"
#include "input/manipulation/physics/PhysicsDraggable.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"
#include "input/manipulation/physics/PhysicsMaterialPreset.h"
#include "input/manipulation/physics/PhysicsThrowable.h"
#include "input/manipulation/tests/TouchPhysicsTestSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::test {
namespace {

// The tests here read pixels as world units: (500, 500) is the origin and 100 pixels are one unit,
// so x = 800 is 3 units to the right. Without gravity a body leaves its place only through the
// drag or throw under test.
class Bodies : public TouchPhysicsTest {
 protected:
  Bodies() {
    LookDown();
    engine::PhysicsWorld::Current().SetGravity(Vector3());
  }
  // Dereferences without a check, so it is for objects that carry a 3D RigidBody.
  static engine::RigidBody& RB(engine::Component& c) { return *c.Owner().GetComponent<engine::RigidBody>(); }
};

// The child sits at x = 3 (pixel 800) and the other box at x = -3 (pixel 200), so each failed
// pick-up has a real collider under the finger that is not the body's own. One list takes all
// three events, which makes their relative order part of the check.
TEST_F(Bodies, APickUpOverAnotherColliderOrAChildColliderFailsAndASuccessfulOneRaisesInOrder) {
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  engine::Object& child = engine::Object::Create("Child", body.Transform());
  child.Transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
  child.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  engine::Object& other = engine::Object::Create("Other");
  other.Transform().SetPosition(Vector3(-3.0f, 0.0f, 0.0f));
  other.AddComponent<engine::BoxCollider>();
  Step();
  std::vector<std::string> events;
  body.OnStateChanged() += [&](InteractionState a, InteractionState b) { events.push_back(std::string(Name(a)) + ">" + Name(b)); };
  body.OnInteractionStarted() += [&](iPhysicsInteractable&) { events.push_back("started"); };
  body.OnInteractionEnded() += [&](iPhysicsInteractable&) { events.push_back("ended"); };
  EXPECT_FALSE(body.TryPickup({800, 500})) << "the child's collider";
  EXPECT_FALSE(body.TryPickup({200, 500})) << "another object";
  EXPECT_TRUE(events.empty());
  body.Release({}, {});
  EXPECT_TRUE(events.empty()) << "Release while Idle does nothing";
  ASSERT_TRUE(body.TryPickup({500, 500}));
  EXPECT_EQ(events, (std::vector<std::string>{"Idle>PickedUp", "PickedUp>Dragging", "started"}));
  events.clear();
  body.SetEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"Dragging>Idle", "ended"})) << "disabling while dragged releases";
  events.clear();
  // Enabling and disabling a body that is not held must stay silent, because there is no
  // interaction left to end.
  body.SetEnabled(true);
  body.SetEnabled(false);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(body.TryPickup({500, 500})) << "a disabled body cannot be picked up";
}

// A pick-up while colliding halves the mass (2 to 1) and raises the damping (0.1 to 5); without
// collision the body turns kinematic instead. The second pick-up of a held body succeeds too, but
// must not save the settings again: it would store mass 1 and damping 5, and Release would then
// restore those in place of 2 and 0.1.
TEST_F(Bodies, ADraggedBodyGetsBackTheSettingsItHadBeforeTheFirstPickUp) {
  struct Case {
    bool allowCollision;
    int pickups;
  };
  for (const Case c : {Case{true, 1}, Case{true, 2}, Case{false, 1}, Case{false, 2}}) {
    SCOPED_TRACE(testing::Message() << "collision " << c.allowCollision << ", pick-ups " << c.pickups);
    PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3(), [&](engine::Object& o, PhysicsDraggable& d) {
      d._allowCollisionWhileDragging = c.allowCollision;
      o.GetComponent<engine::RigidBody>()->SetMass(2.0f);
      o.GetComponent<engine::RigidBody>()->SetLinearDamping(0.1f);
    });
    Step();
    for (int i = 0; i < c.pickups; ++i) ASSERT_TRUE(body.TryPickup({500, 500}));
    if (c.allowCollision) {
      EXPECT_FLOAT_EQ(RB(body).Mass(), 1.0f) << "a second pick-up does not halve it again";
      EXPECT_FLOAT_EQ(RB(body).LinearDamping(), 5.0f);
    } else {
      EXPECT_TRUE(RB(body).IsKinematic());
    }
    body.UpdateDrag({600, 500});
    Step(3);
    // Only the kinematic body is expected at the target after three frames; the colliding one is
    // pulled by a spring and needs far longer.
    if (!c.allowCollision) {
      EXPECT_NEAR(body.Transform().position().x, 1.0f, 1e-3f) << "moved to the target";
    }
    body.Release({600, 500}, {});
    EXPECT_FLOAT_EQ(RB(body).Mass(), 2.0f);
    EXPECT_FLOAT_EQ(RB(body).LinearDamping(), 0.1f);
    EXPECT_FALSE(RB(body).IsKinematic());
    // Each case puts its body at the origin, so a leftover would lie under the same finger
    // position in the next case.
    engine::Object::DestroyImmediate(body.Owner());
  }
}

TEST_F(Bodies, ADragTargetStaysWithinTheMaximumDistanceAndTheSpringPullsTheBodyThere) {
  PhysicsDraggable& body = Body<PhysicsDraggable>(PhysicsType::Physics3D, Vector3());
  Step();
  std::vector<Vector3> targets;
  body.OnDragging += [&](Vector3 w) { targets.push_back(w); };
  ASSERT_TRUE(body.TryPickup({500, 500}));
  // UpdateDrag raises OnDragging at once with the clamped target, so no frame is needed before the
  // check: 25 units of pull come out as 10.
  body.UpdateDrag({500.0f + 2500.0f, 500});  // 25 units away
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_NEAR(targets[0].x, 10.0f, 1e-3f);
  body.UpdateDrag({800, 500});
  // 600 frames of 1/60 s give the spring ten seconds to settle.
  Step(600);  // stiffness 10 against damping 5 and the dragged damping 5: slow but sure
  EXPECT_NEAR(body.Transform().position().x, 3.0f, 0.05f);
}

// One UpdateDrag covers the share 1 - smoothness of the way to the finger: with the target 1 unit
// off, 0.8 moves the body 0.2, 1.0 leaves it in place and 0.0 takes it all the way. The target
// itself is the full unit in every case. The move happens inside UpdateDrag, so no Step comes
// before the checks.
TEST_F(Bodies, AThrowableFollowsTheFingerByItsSmoothness) {
  for (const float smoothness : {0.8f, 1.0f, 0.0f}) {
    SCOPED_TRACE(smoothness);
    PhysicsThrowable& body = Body<PhysicsThrowable>(PhysicsType::Physics3D, Vector3(), [&](engine::Object&, PhysicsThrowable& t) {
      t._dragSmoothness = smoothness;
    });
    Step();
    ASSERT_TRUE(body.TryPickup({500, 500}));
    EXPECT_TRUE(RB(body).IsKinematic());
    body.UpdateDrag({600, 500});
    // The 0.2 belongs to the smoothness 0.8 in the list above; another value between 0 and 1 needs
    // its own expected number.
    const float expected = smoothness >= 1.0f ? 0.0f : smoothness > 0.0f ? 0.2f : 1.0f;
    EXPECT_NEAR(body.Transform().position().x, expected, 1e-4f);
    EXPECT_NEAR(body.GetTargetDragPosition().x, 1.0f, 1e-4f);
    body.ResetInteraction();
    EXPECT_FALSE(RB(body).IsKinematic()) << "a reset while held lets go of the body";
    engine::Object::DestroyImmediate(body.Owner());
  }
}

// A velocity is a distance over a frame's length, so a frame of length zero would divide by zero.
// With no sample stored, Release falls back to start minus end: the finger at pixel 700 is x = 2,
// hence a velocity of -2, against the direction of the drag.
TEST_F(Bodies, AStoppedClockGivesNoVelocitySampleAndAThrowIsNeverNaN) {
  PhysicsThrowable& body = Body<PhysicsThrowable>(PhysicsType::Physics3D, Vector3(), [](engine::Object&, PhysicsThrowable& t) {
    t._dragSmoothness = 0.0f;
  });
  Step();
  ASSERT_TRUE(body.TryPickup({500, 500}));
  engine::Time::SetTimeScale(0.0f);
  body.UpdateDrag({700, 500});
  Step(3);
  EXPECT_EQ(body.VelocitySampleCount(), 0) << "a frame of zero length records nothing";
  body.Release({700, 500}, {});
  const Vector3 v = RB(body).Velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  // The empty ring throws from the pull: back toward the drag start.
  EXPECT_NEAR(v.x, -2.0f, 1e-3f);
  engine::Time::SetTimeScale(1.0f);
}

// The configuration asks for 10 samples, yet the ring stays at 5. Twelve moves wrap it twice over,
// and as every move is equally long the average is 0.05 units times 60, or 3 units a second,
// whichever five remain.
TEST_F(Bodies, AConfigurationWithALargerHistoryNeverGrowsTheRingPastItsSize) {
  PhysicsThrowable& body = Body<PhysicsThrowable>(PhysicsType::Physics3D, Vector3(), [](engine::Object&, PhysicsThrowable& t) {
    t._dragSmoothness = 0.0f;
  });
  Step();
  auto config = PhysicsInteractionConfig::CreateDefault();
  config->velocityHistorySize = 10;
  body.SetConfiguration(config);
  EXPECT_EQ(body.VelocityRingSize(), 5);
  ASSERT_TRUE(body.TryPickup({500, 500}));
  for (int i = 1; i <= 12; ++i) {
    body.UpdateDrag({500.0f + 5.0f * static_cast<float>(i), 500});
    Step();
  }
  EXPECT_EQ(body.VelocitySampleCount(), 5);
  EXPECT_NEAR(body.GetAverageVelocity().x, 0.05f * 60.0f, 1e-2f) << "5 pixels a frame at 60 frames a second";
  body.Release({}, {});
  EXPECT_EQ(body.CurrentState(), InteractionState::Throwing);
}

TEST(PhysicsForceCalculator, ThrowSpinAndTrajectoryFormulas) {
  using C = PhysicsForceCalculator;
  const std::vector<Vector3> mean = {Vector3(30.0f, 40.0f, 0.0f)};
  // The length of (30, 40, 0) is 50, so the cap of 20 scales it by 0.4 to (12, 16, 0).
  const Vector3 capped = C::CalculateSmoothedThrowVelocity(mean, 1, 1.0f, 20.0f);
  EXPECT_NEAR(capped.x, 12.0f, 1e-4f);
  EXPECT_NEAR(capped.y, 16.0f, 1e-4f);
  // The count argument decides, not the vector's size: with 0 the stored element is ignored.
  EXPECT_EQ(C::CalculateSmoothedThrowVelocity(mean, 0, 1.0f, 20.0f), Vector3());
  const Vector3 back = C::CalculateThrowVelocity(Vector3(), Vector3(2.0f, 0.0f, 0.0f), 1.0f, 20.0f);
  EXPECT_NEAR(back.x, -2.0f, 1e-5f);
  // Motion along x spins about z, 10 times 0.5, while purely vertical motion has no axis to roll
  // about and gives zero.
  const Vector3 spin = C::CalculateSpinTorque(Vector3(10.0f, 0.0f, 0.0f), 0.5f);
  EXPECT_NEAR(spin.z, 5.0f, 1e-4f);
  EXPECT_EQ(C::CalculateSpinTorque(Vector3(0.0f, 7.0f, 0.0f), 0.5f), Vector3());
  // Velocity is updated before position: after 0.5 s it is -5, so y is -2.5, and after the next
  // step -10, so y is -7.5. The closed formula would give -1.25 and -5. The start counts as the
  // first of the three points.
  const auto path = C::PredictTrajectory(Vector3(), Vector3(1.0f, 0.0f, 0.0f), 0.5f, 3, Vector3(0.0f, -10.0f, 0.0f));
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0], Vector3());
  EXPECT_NEAR(path[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(path[1].y, -2.5f, 1e-5f);
  EXPECT_NEAR(path[2].x, 1.0f, 1e-5f);
  EXPECT_NEAR(path[2].y, -7.5f, 1e-5f);
  // A tiny force becomes exactly zero, and a long one is cut to the maximum.
  EXPECT_EQ(C::ValidateForce(Vector3(0.009f, 0.0f, 0.0f), 10.0f), Vector3());
  EXPECT_NEAR(C::ValidateForce(Vector3(30.0f, 0.0f, 0.0f), 10.0f).x, 10.0f, 1e-5f);
}

// Out-of-range values move to the nearest limit: 500 to 100, 0 to 0.1, 5000 to 1000. The custom
// normal is left alone until the plane is Custom, which is why Validate runs a second time after
// the switch.
TEST(PhysicsInteractionConfig, ValidateClampsAndNormalisesACustomNormalOnly) {
  PhysicsInteractionConfig c;
  c.dragForce = 500.0f;
  c.throwStrength = 0.0f;
  c.raycastDistance = 5000.0f;
  c.customPlaneNormal = Vector3(0.0f, 2.0f, 0.0f);
  c.Validate();
  EXPECT_FLOAT_EQ(c.dragForce, 100.0f);
  EXPECT_FLOAT_EQ(c.throwStrength, 0.1f);
  EXPECT_FLOAT_EQ(c.raycastDistance, 1000.0f);
  EXPECT_FLOAT_EQ(c.customPlaneNormal.y, 2.0f) << "the plane is XZ";
  c.dragPlane = DragPlane::Custom;
  c.Validate();
  EXPECT_FLOAT_EQ(c.customPlaneNormal.y, 1.0f);
  const auto d = PhysicsInteractionConfig::CreateDefault();
  EXPECT_EQ(d->name, "Default Physics Config");
  EXPECT_NEAR(d->trajectoryColorGradient.Evaluate(1.0f).a, 0.5f, 1e-5f);
}

TEST(PhysicsMaterialPreset, PresetsAndTheTwoDimensionalConstraints) {
  EXPECT_EQ(PhysicsMaterialPreset::ConvertConstraints2D(engine::BodyConstraints::FreezeAll),
            RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezePositionY |
                RigidbodyConstraints2D::FreezeRotation);
  // A freeze along z has no counterpart in two dimensions, so it vanishes; for the same reason
  // FreezeAll above yields just x, y and rotation.
  EXPECT_EQ(PhysicsMaterialPreset::ConvertConstraints2D(engine::BodyConstraints::FreezePositionZ),
            RigidbodyConstraints2D::None);
  const auto metal = PhysicsMaterialPreset::CreateMetalPreset();
  EXPECT_EQ(metal->PresetName(), "Metal");
  // The expected text is Vietnamese and is compared exactly, so the file's encoding must be kept.
  EXPECT_EQ(metal->Description(), "Kim loại, nặng, friction thấp.");
  EXPECT_FLOAT_EQ(metal->Mass(), 5.0f);
  const auto material = metal->CreatePhysicMaterial3D();
  EXPECT_EQ(material->name, "Metal");
  EXPECT_FLOAT_EQ(material->staticFriction, 0.4f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::test
