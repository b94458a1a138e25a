// Joints of both worlds: what each kind holds, limits and motors, break limits with their
// notice, bodies that leave or are rebuilt; and the 2D queries the touch layer reads.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// Each test builds a small scene, steps it, and compares the resulting positions, angles, reaction
// forces and joint state with values worked out by hand. The 3D tests take their runtime and
// helpers from PhysicsScene, while the 2D fixture owns its own. Joints and their settings go in
// before the steps that judge them. The logging component sits on the jointed body and records
// break notices from both worlds. The last test takes no step at all and queries the 2D world
// directly after a transform sync.
class BreakLog : public Component, public IJointBreakHandler, public IJointBreakHandler2D {
 public:
  std::vector<float> forces;
  int breaks2D = 0;
  void OnJointBreak(float breakForce) override { forces.push_back(breakForce); }
  void OnJointBreak2D(Joint2D&) override { ++breaks2D; }
};

class Joint3D : public PhysicsScene {
 protected:
  // A 1 kg box at (0, 5, 0) hung from the world by a joint of type J.
  template <class J>
  J& Hung(Object*& box, const Vector3& anchor = Vector3()) {
    box = &Box(Vector3(0.0f, 5.0f, 0.0f));
    J& j = box->AddComponent<J>();
    j.SetAnchor(anchor);
    return j;
  }
};

// The bodies are moved apart after their joints are added but before the first step. The expected
// heights need the joint's world point to follow that move: a spring still tied to x = 0 would
// start 5 units long, already past its slack of 2.
TEST_F(Joint3D, EachKindHoldsItsBodyAgainstGravityAsItShould) {
  Object* fixed = nullptr;
  Hung<FixedJoint>(fixed);
  Object* character = nullptr;
  // The anchor is 1 above the centre, so the pivot is at height 6 and the box starts straight
  // below it, at rest with nothing to make it swing.
  Hung<CharacterJoint>(character, Vector3(0.0f, 1.0f, 0.0f));
  character->Transform().SetPosition(Vector3(5.0f, 5.0f, 0.0f));
  Object* spring = nullptr;
  SpringJoint& s = Hung<SpringJoint>(spring);
  spring->Transform().SetPosition(Vector3(-5.0f, 5.0f, 0.0f));
  s.SetSpring(100.0f);
  // With 1 kg and a stiffness of 100, critical damping is 2 × sqrt(100) = 20, so 10 lets the
  // spring bounce a little and then die down before the height is read.
  s.SetDamper(10.0f);
  s.SetMaxDistance(2.0f);
  Object* loose = &Box(Vector3(10.0f, 5.0f, 0.0f));
  Steps(200);
  EXPECT_NEAR(fixed->Transform().position().y, 5.0f, 0.05f) << "welded to where it stood";
  EXPECT_NEAR(character->Transform().position().y, 5.0f, 0.1f) << "the ball socket holds the anchor point";
  // The spring is slack for 2 units, then stretches until 100 x excess carries 9.81 N.
  EXPECT_NEAR(spring->Transform().position().y, 5.0f - 2.0f - 0.0981f, 0.03f);
  // Positive y: at rest the reported force is the upward pull that balances the box's weight.
  EXPECT_NEAR(s.CurrentForce().y, 9.81f, 0.3f);
  EXPECT_LT(loose->Transform().position().y, -10.0f) << "no joint, free fall";
  EXPECT_NEAR(s.ConnectedAnchor().y, 5.0f, 1e-4f) << "auto-configured to the anchor's world point";
}

TEST_F(Joint3D, AHingeSwingsWithinItsLimitsAndItsMotorTurnsIt) {
  // A bar whose hinge axis is z at its left end: gravity swings it down.
  Object& bar = Box(Vector3(1.0f, 5.0f, 0.0f), Vector3(2.0f, 0.2f, 0.2f));
  HingeJoint& hinge = bar.AddComponent<HingeJoint>();
  // The anchor is in the bar's own space: centre x = 1 minus 1 puts the pivot at (0, 5, 0). The
  // weight then acts at +x from the pivot, so the bar turns towards negative angles.
  hinge.SetAnchor(Vector3(-1.0f, 0.0f, 0.0f));
  hinge.SetAxis(Vector3(0.0f, 0.0f, 1.0f));
  hinge.SetUseLimits(true);
  hinge.SetLimits({-30.0f, 30.0f});
  float lowest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // Tracked after each step because the final angle would hide a swing that passed the limit and
    // came back.
    lowest = std::min(lowest, hinge.Angle());
  }
  EXPECT_GT(lowest, -33.0f);
  EXPECT_NEAR(hinge.Angle(), -30.0f, 3.0f) << "resting on its lower limit";
  // The centre is 1 from the pivot, so at 30 degrees it stands at x = cos 30° = 0.866; 57.2958 is
  // degrees per radian.
  EXPECT_NEAR(bar.Transform().position().x - 1.0f * std::cos(30.0f / 57.2958f), 0.0f, 0.05f);

  // The limits go first: the bar rests at -30, and a motor at 90 degrees per second would run into
  // +30 after 60 degrees.
  hinge.SetUseLimits(false);
  hinge.SetUseMotor(true);
  hinge.SetMotor({90.0f, 1000.0f});
  // Without gravity the speed read at the end is the motor's alone, not sped up or slowed by the
  // bar's weight.
  Body(bar).SetUseGravity(false);
  Steps(50);
  EXPECT_NEAR(Body(bar).AngularVelocity().z * 57.2958f, 90.0f, 5.0f) << "the motor turns at its target speed";
}

TEST_F(Joint3D, AJointBreaksAboveItsForceWithANoticeAndIsThenGone) {
  struct Case {
    // The joint carries the 1 kg box's weight, 9.81 N, so 5 lies below the load and 50 above it.
    float breakForce;
    bool breaks;
  };
  for (const Case c : {Case{5.0f, true}, Case{50.0f, false}}) {
    SCOPED_TRACE(c.breakForce);
    Object& box = Box(Vector3(0.0f, 5.0f, 0.0f));
    FixedJoint& joint = box.AddComponent<FixedJoint>();
    joint.SetBreakForce(c.breakForce);
    BreakLog& log = box.AddComponent<BreakLog>();
    // Taken before stepping, since a broken joint is destroyed and the reference to it must not be
    // used afterwards; the handle can still be asked.
    const Handle<FixedJoint> handle = HandleOf(joint);
    Steps(10);
    EXPECT_EQ(handle.IsAlive(), !c.breaks);
    // Exactly one notice, carrying the limit that was set (5) and not the load that exceeded it
    // (9.81).
    EXPECT_EQ(log.forces, c.breaks ? std::vector<float>{c.breakForce} : std::vector<float>{});
    if (c.breaks) EXPECT_LT(box.Transform().position().y, 4.9f) << "free once broken";
    else EXPECT_NEAR(box.Transform().position().y, 5.0f, 0.05f);
    // Both cases share one runtime and one spot, so a leftover box would overlap the next one and
    // push it.
    Object::DestroyImmediate(box);
  }
}

TEST_F(Joint3D, ABodyThatLeavesDropsTheJointAndARebuiltBodyKeepsIt) {
  Object& a = Box(Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 1.0f, "A");
  Object& b = Box(Vector3(2.0f, 5.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 1.0f, "B");
  // A kinematic body does not fall, so the joint has something fixed to hold B by.
  Body(a).SetKinematic(true);
  FixedJoint& joint = b.AddComponent<FixedJoint>();
  joint.SetConnectedBody(HandleOf(Body(a)));
  Steps(5);
  EXPECT_TRUE(joint.IsConnected());
  // A new collider changes B's shape and centre of mass: the joint is rebuilt on the same points.
  b.AddComponent<SphereCollider>().SetCenter(Vector3(0.5f, 0.0f, 0.0f));
  Steps(50);
  EXPECT_TRUE(joint.IsConnected());
  EXPECT_NEAR(b.Transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(b.Transform().position().y, 5.0f, 0.05f);
  Object::DestroyImmediate(a);
  Steps(2);
  // Losing the connected body does not destroy the joint component, unlike a break, so the
  // reference is still good here.
  EXPECT_FALSE(joint.IsConnected()) << "the connected body is gone";
  EXPECT_LT(b.Transform().position().y, 5.0f);
}

class Joint2DTest : public ::testing::Test {
 protected:
  // Must stay above the world member: members are initialised in declaration order, and the world
  // is fetched once the runtime exists.
  Runtime rt;
  PhysicsWorld2D& world = PhysicsWorld2D::Current();
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }
  Object& Box2D(const Vector2& at, const std::string& name = "Box") {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(Vector3(at.x, at.y, 0.0f));
    o.AddComponent<BoxCollider2D>().SetSize(Vector2(1.0f, 1.0f));
    o.AddComponent<RigidBody2D>();
    return o;
  }
};

TEST_F(Joint2DTest, FixedSpringAndHingeHoldTheirBodies) {
  Object& welded = Box2D({0.0f, 5.0f}, "Welded");
  welded.AddComponent<FixedJoint2D>();
  Object& sprung = Box2D({5.0f, 5.0f}, "Sprung");
  SpringJoint2D& spring = sprung.AddComponent<SpringJoint2D>();
  spring.SetAnchor(Vector2(0.0f, 1.0f));  // 1 above the centre: distance 0 at start
  // Off, so that the rest length is the 1 set next and not one derived from where the bodies
  // start.
  spring.SetAutoConfigureDistance(false);
  spring.SetDistance(1.0f);
  spring.SetFrequency(2.0f);
  // A ratio of 1 is critical damping: the body settles without bouncing, well within the 4 seconds
  // stepped.
  spring.SetDampingRatio(1.0f);
  Object& bar = Box2D({11.0f, 5.0f}, "Bar");
  HingeJoint2D& hinge = bar.AddComponent<HingeJoint2D>();
  hinge.SetAnchor(Vector2(-1.0f, 0.0f));
  hinge.SetUseLimits(true);
  hinge.SetLimits(-45.0f, 45.0f);
  Steps(200);
  EXPECT_NEAR(welded.Transform().position().y, 5.0f, 0.05f);
  // The anchor (1 above the centre) hangs 1 below where it started, and a 2 Hz spring sags
  // by g / (2 pi f)^2 = 0.062 more.
  const float sag = 9.81f / std::pow(2.0f * 3.14159265f * 2.0f, 2.0f);
  EXPECT_NEAR(sprung.Transform().position().y, 5.0f - 1.0f - sag, 0.03f);
  EXPECT_NEAR(hinge.JointAngle(), -45.0f, 2.0f) << "the bar rests on its lower limit";
  EXPECT_NEAR(spring.ReactionForce().y, 9.81f, 0.3f);
}

TEST_F(Joint2DTest, ABrokenJointIsHeardAndGoneAndTheBodyFalls) {
  Object& a = Box2D({0.0f, 5.0f}, "A");
  a.GetComponent<RigidBody2D>()->SetBodyType(BodyType2D::Static);
  Object& b = Box2D({1.0f, 5.0f}, "B");
  HingeJoint2D& strong = b.AddComponent<HingeJoint2D>();  // to the world, at its centre
  strong.SetBreakForce(50.0f);
  // Directly beneath the static A, so once the joint breaks nothing holds C up.
  Object& c = Box2D({0.0f, 4.0f}, "C");
  FixedJoint2D& weak = c.AddComponent<FixedJoint2D>();  // carries 9.81 N
  weak.SetConnectedBody(HandleOf(*a.GetComponent<RigidBody2D>()));
  weak.SetBreakForce(5.0f);
  BreakLog& log = c.AddComponent<BreakLog>();
  const Handle<FixedJoint2D> handle = HandleOf(weak);
  Steps(3);
  EXPECT_EQ(log.breaks2D, 1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_TRUE(strong.IsConnected());
  Steps(20);
  EXPECT_LT(c.Transform().position().y, 4.0f);
  EXPECT_TRUE(HandleOf(strong).IsAlive());
}

TEST_F(Joint2DTest, A3DRayFindsTheColliderInItsPlaneAndACircleCastFindsOverlapsAndSweeps) {
  Object& near = Box2D({0.0f, 0.0f}, "Near");
  near.GetComponent<RigidBody2D>()->SetBodyType(BodyType2D::Static);
  Object& far = Object::Create("Far");
  far.Transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  far.AddComponent<CircleCollider2D>().SetRadius(2.0f);
  // No step runs in this test, so this call brings the new positions into the world before the
  // queries.
  world.SyncTransforms();

  RaycastHit2D hit;
  ASSERT_TRUE(world.GetRayIntersection(Vector3(0.2f, 0.2f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), hit));
  EXPECT_EQ(hit.object, &near);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  std::array<RaycastHit2D, 4> all{};
  // Hits come nearest first: the box's plane at distance 10, then the circle's at 15.
  EXPECT_EQ(world.GetRayIntersectionAll(Vector3(0.2f, 0.2f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), all), 2);
  EXPECT_EQ(all[1].object, &far);
  EXPECT_EQ(world.GetRayIntersectionAll(Vector3(1.5f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), all), 1)
      << "outside the box, inside the circle";
  std::array<RaycastHit2D, 1> one{};
  EXPECT_EQ(world.GetRayIntersectionAll(Vector3(0.2f, 0.2f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), one), 1);
  EXPECT_EQ(one[0].object, &near) << "a full buffer keeps the nearest";
  // A reach of 5 ends at z = -5, short of the box's plane at z = 0.
  EXPECT_FALSE(world.GetRayIntersection(Vector3(0.2f, 0.2f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 5.0f));

  // With no direction and no distance the cast is a plain overlap test: the circle reaches left to
  // x = 0.4, inside the box's edge at 0.5.
  EXPECT_TRUE(world.CircleCast(Vector2(0.9f, 0.0f), 0.5f, Vector2(), hit, 0.0f));
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_FALSE(world.CircleCast(Vector2(8.0f, 0.0f), 0.5f, Vector2(), hit, 0.0f));
  // The 2D cast ignores depth, so the circle at z = 5 counts: contact comes after 5.5, where the
  // box alone would give 7.
  ASSERT_TRUE(world.CircleCast(Vector2(8.0f, 0.0f), 0.5f, Vector2(-1.0f, 0.0f), hit, 20.0f));
  EXPECT_NEAR(hit.distance, 8.0f - 2.0f - 0.5f, 0.02f) << "the circle of radius 2 is met first";
}

}  // namespace
}  // namespace physics_test
