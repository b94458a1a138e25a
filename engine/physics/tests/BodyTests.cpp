// Rigid-body motion: resting and sleeping, forces, damping, explosions, constraints,
// kinematic moves and determinism.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

struct DropCase {
  const char* name;
  bool sphere;
  Vector3 size;  // box size, or (radius, -, -)
  float dropY;
  float restY;
};

class DropTest : public PhysicsScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, RestsOnTheGroundAndSleeps) {
  const DropCase& c = GetParam();
  Ground();
  Object& o = c.sphere ? Ball(Vector3(1.0f, c.dropY, -2.0f), c.size.x) : Box(Vector3(1.0f, c.dropY, -2.0f), c.size);
  RigidBody& body = Body(o);
  int steps = 0;
  while (!body.IsSleeping() && steps < 400) {
    Steps(1);
    ++steps;
  }
  EXPECT_TRUE(body.IsSleeping()) << "still awake after " << steps << " steps";
  const Vector3 p = o.Transform().position();
  EXPECT_NEAR(p.y, c.restY, 0.02f);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, -2.0f, 1e-3f);
  EXPECT_NEAR(body.Position().y, p.y, 1e-5f);
  // Asleep it stays put.
  Steps(50);
  EXPECT_NEAR(o.Transform().position().y, p.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"UnitBox", false, Vector3(1, 1, 1), 3.0f, 0.5f},
                                           DropCase{"FlatBox", false, Vector3(2, 0.4f, 2), 2.0f, 0.2f},
                                           DropCase{"Ball", true, Vector3(0.3f, 0, 0), 2.0f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
  const char* name;
  ForceMode mode;
  float immediate;   // velocity change right after the call
  float afterStep;   // velocity after one step
};

class ForceModeTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, MassTwoBodyGetsTheExpectedVelocity) {
  const ForceCase& c = GetParam();
  Object& o = Box(Vector3(0, 10, 0), Vector3(1, 1, 1), 2.0f);
  RigidBody& body = Body(o);
  body.SetUseGravity(false);
  body.AddForce(Vector3(10, 0, 0), c.mode);
  EXPECT_NEAR(body.Velocity().x, c.immediate, 1e-4f);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
  // Continuous forces last one step only.
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, KinematicBodiesIgnoreForces) {
  RigidBody& body = Body(Box(Vector3(0, 5, 0)));
  body.SetKinematic(true);
  body.AddForce(Vector3(10, 0, 0), ForceMode::VelocityChange);
  body.SetVelocity(Vector3(3, 0, 0));
  Steps(5);
  EXPECT_EQ(body.Velocity(), Vector3());
  EXPECT_EQ(body.Position(), Vector3(0, 5, 0));
}

TEST_F(PhysicsScene, DampingShrinksVelocityByTheOneOverOnePlusLaw) {
  const float dampings[] = {0.0f, 1.2f, 1.5f, 6.0f};
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 4; ++i) {
    RigidBody& b = Body(Box(Vector3(i * 5.0f, 10, 0)));
    b.SetUseGravity(false);
    b.SetLinearDamping(dampings[i]);
    b.SetAngularDamping(dampings[i]);
    b.SetVelocity(Vector3(10, 0, 0));
    b.SetAngularVelocity(Vector3(0, 2, 0));
    bodies.push_back(&b);
  }
  Steps(1);
  for (int i = 0; i < 4; ++i) {
    const float factor = 1.0f / (1.0f + dampings[i] * 0.02f);
    EXPECT_NEAR(bodies[i]->Velocity().x, 10.0f * factor, 1e-4f) << "damping " << dampings[i];
    EXPECT_NEAR(bodies[i]->AngularVelocity().y, 2.0f * factor, 1e-4f) << "damping " << dampings[i];
    EXPECT_GT(bodies[i]->Position().x, i * 5.0f + 0.15f) << "damping " << dampings[i] << " stopped the body";
  }
}

TEST_F(PhysicsScene, AngularSpeedIsCappedByTheBodysMaximum) {
  RigidBody& fast = Body(Box(Vector3(0, 10, 0)));
  RigidBody& capped = Body(Box(Vector3(5, 10, 0)));
  for (RigidBody* b : {&fast, &capped}) {
    b->SetUseGravity(false);
    b->SetAngularDamping(0.0f);
  }
  fast.SetMaxAngularSpeed(50.0f);
  EXPECT_FLOAT_EQ(capped.MaxAngularSpeed(), PhysicsWorld::DefaultMaxAngularSpeedValue);
  fast.SetAngularVelocity(Vector3(0, 20, 0));
  capped.SetAngularVelocity(Vector3(0, 20, 0));
  Steps(1);
  EXPECT_NEAR(fast.AngularVelocity().magnitude(), 20.0f, 0.05f);
  EXPECT_NEAR(capped.AngularVelocity().magnitude(), 7.0f, 1e-3f);
}

// The step reads a body's damping and angular limit from its world record: settings given
// while the body was out of the world, and ones kept while it left and came back on a reused
// record, must reach the step as much as settings changed in play.
TEST_F(PhysicsScene, DampingAndAngularLimitSetOutsideTheWorldReachTheStep) {
  enum class When { WhileInactive, BeforeLeavingAndComingBack, ChangedWhileOut };
  const struct {
    const char* name;
    When when;
  } cases[] = {{"set while inactive", When::WhileInactive},
               {"kept across leaving and coming back", When::BeforeLeavingAndComingBack},
               {"changed while out", When::ChangedWhileOut}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = Box(Vector3(0, 10, 0));
    RigidBody& b = Body(o);
    b.SetUseGravity(false);
    if (c.when == When::WhileInactive) o.SetActive(false);
    b.SetLinearDamping(c.when == When::ChangedWhileOut ? 0.0f : 5.0f);
    b.SetAngularDamping(0.0f);
    b.SetMaxAngularSpeed(c.when == When::ChangedWhileOut ? 100.0f : 3.0f);
    Steps(1);
    if (c.when != When::WhileInactive) o.SetActive(false);
    Steps(1);
    if (c.when == When::ChangedWhileOut) {
      b.SetLinearDamping(5.0f);
      b.SetMaxAngularSpeed(3.0f);
    }
    o.SetActive(true);
    b.SetVelocity(Vector3(10, 0, 0));
    b.SetAngularVelocity(Vector3(0, 20, 0));
    Steps(1);
    EXPECT_NEAR(b.Velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
    EXPECT_NEAR(b.AngularVelocity().magnitude(), 3.0f, 1e-3f);
    Object::Destroy(o);
    Steps(1);
  }
}

// A body on a child of another moving body moves on its own: the parent's pose written after
// the step touches the child's transform too, which the child must not take for an edit
// (and be carried along by) whichever of the two was written first.
TEST_F(PhysicsScene, ABodyUnderAMovingBodyIsNotCarriedByItsWrites) {
  for (const bool childFirst : {true, false}) {
    SCOPED_TRACE(childFirst ? "child's body joins first" : "parent's body joins first");
    Object& parent = Object::Create("Parent");
    parent.Transform().SetPosition(Vector3(0, 10, 0));
    parent.AddComponent<BoxCollider>();
    Object& child = Object::Create("Child");
    child.Transform().SetParent(&parent.Transform());
    child.Transform().SetPosition(Vector3(0, 10, 5));
    child.AddComponent<BoxCollider>();
    RigidBody* first = &(childFirst ? child : parent).AddComponent<RigidBody>();
    RigidBody* second = &(childFirst ? parent : child).AddComponent<RigidBody>();
    for (RigidBody* b : {first, second}) b->SetUseGravity(false);
    Body(parent).SetVelocity(Vector3(5, 0, 0));
    Steps(10);
    EXPECT_GT(parent.Transform().position().x, 0.9f);
    EXPECT_NEAR(Body(child).Position().x, 0.0f, 1e-4f);
    // At most the last step's write of the parent, after the child's own, carries its transform.
    EXPECT_LT(child.Transform().position().x, 0.11f);
    Object::Destroy(parent);
    Steps(1);
  }
}

TEST_F(PhysicsScene, ExplosionFallsOffLinearlyAndSparesKinematicBodies) {
  const float radius = 4.0f;
  const float distances[] = {0.0f, radius / 2.0f, radius, radius + 1.0f};
  const float expected[] = {10.0f, 5.0f, 0.0f, 0.0f};
  std::vector<RigidBody*> bodies;
  for (float d : distances) {
    RigidBody& b = Body(Box(Vector3(d, 20, 0), Vector3(0.2f, 0.2f, 0.2f)));
    b.SetUseGravity(false);
    bodies.push_back(&b);
  }
  RigidBody& kinematic = Body(Box(Vector3(0, 20, radius / 2.0f), Vector3(0.2f, 0.2f, 0.2f)));
  kinematic.SetKinematic(true);
  const Vector3 center(0, 20, 0);
  for (RigidBody* b : bodies) b->AddExplosionForce(10.0f, center, radius, 0.0f, ForceMode::Impulse);
  kinematic.AddExplosionForce(10.0f, center, radius, 0.0f, ForceMode::Impulse);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->Velocity().magnitude(), expected[i], 1e-4f) << "distance " << distances[i];
  }
  // Away from the centre, or straight up for a body at the centre.
  EXPECT_NEAR(bodies[0]->Velocity().y, 10.0f, 1e-4f);
  EXPECT_NEAR(bodies[1]->Velocity().x, 5.0f, 1e-4f);
  Steps(2);
  EXPECT_EQ(kinematic.Velocity(), Vector3());
  EXPECT_EQ(kinematic.Position(), Vector3(0, 20, radius / 2.0f));
}

TEST_F(PhysicsScene, UpwardsModifierTiltsTheBlastUpwards) {
  RigidBody& b = Body(Box(Vector3(2, 20, 0), Vector3(0.2f, 0.2f, 0.2f)));
  b.SetUseGravity(false);
  b.AddExplosionForce(10.0f, Vector3(0, 20, 0), 4.0f, 2.0f, ForceMode::Impulse);
  const Vector3 v = b.Velocity();
  EXPECT_NEAR(v.magnitude(), 5.0f, 1e-4f);
  EXPECT_NEAR(v.x, v.y, 1e-4f);  // the centre seen 2 below: a 45 degree push
}

TEST_F(PhysicsScene, PreSettleConstraintsLetTheBodyMoveOnlyVertically) {
  Ground();
  Object& o = Box(Vector3(1.0f, 2.0f, 3.0f));
  o.Transform().SetRotation(Quaternion::Euler(0, 30, 0));
  RigidBody& body = Body(o);
  Steps(1);
  body.SetConstraints(BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ |
                      BodyConstraints::FreezeRotation);
  body.SetVelocity(Vector3(3, 0, 2));
  body.SetAngularVelocity(Vector3(1, 2, 3));
  body.AddForce(Vector3(50, 0, 50), ForceMode::Impulse);
  const Quaternion rotation = body.Rotation();
  Steps(80);
  const Vector3 p = body.Position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(std::fabs(glm::dot(static_cast<const glm::quat&>(body.Rotation()),
                                 static_cast<const glm::quat&>(rotation))),
              1.0f, 1e-5f);
  // Restoring the saved constraints frees the body again.
  body.SetConstraints(BodyConstraints::None);
  body.SetVelocity(Vector3(1, 0, 0));
  Steps(5);
  EXPECT_GT(body.Position().x, 1.02f);
}

TEST_F(PhysicsScene, KinematicMovesCarryABoxRestingOnThem) {
  Object& platformObject = Box(Vector3(0, -0.25f, 0), Vector3(6, 0.5f, 6), 1.0f, "Platform");
  RigidBody& platform = Body(platformObject);
  platform.SetKinematic(true);
  RigidBody& box = Body(Box(Vector3(0, 0.5f, 0)));
  Steps(30);
  ASSERT_NEAR(box.Position().y, 0.5f, 0.02f);
  const float speed = 1.0f;
  Vector3 target = platform.Position();
  for (int i = 0; i < 50; ++i) {
    target.x += speed * 0.02f;
    platform.MovePosition(target);
    EXPECT_NEAR(platform.Position().x, target.x - speed * 0.02f, 1e-5f) << "the move waits for the step";
    Steps(1);
    EXPECT_NEAR(platform.Position().x, target.x, 1e-5f);
  }
  EXPECT_NEAR(platform.Velocity().x, speed, 1e-3f);
  EXPECT_NEAR(platformObject.Transform().position().x, 1.0f, 1e-4f);
  EXPECT_GT(box.Position().x, 0.85f);
  EXPECT_LT(box.Position().x, 1.01f);
  EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box.Velocity().x, speed, 0.05f);
}

// A move of one part keeps the other part of the body's pose; a move of both takes neither
// from it. The same with the centre of mass off the object's origin, and after the body's
// collider moved there from the origin (its mass frame changes).
TEST_F(PhysicsScene, KinematicMovesOfPositionRotationOrBothReachTheirPose) {
  const Vector3 startP(1, 2, 3);
  const Quaternion startQ = Quaternion::Euler(0, 30, 0);
  const Vector3 targetP(-2, 4, 0.5f);
  const Quaternion targetQ = Quaternion::Euler(10, -45, 20);
  struct Case {
    const char* name;
    bool position;
    bool rotation;
  };
  for (const Case c : {Case{"position", true, false}, Case{"rotation", false, true}, Case{"both", true, true}}) {
    Object& o = Box(startP, Vector3(1, 0.5f, 2));
    o.Transform().SetRotation(startQ);
    RigidBody& body = Body(o);
    body.SetKinematic(true);
    for (const Vector3& centre : {Vector3(), Vector3(0.5f, -0.25f, 1)}) {
      SCOPED_TRACE(std::string(c.name) + (centre.x != 0 ? ", off centre" : ", centred"));
      o.GetComponent<BoxCollider>()->SetCenter(centre);
      Steps(1);
      const Vector3 keptP = body.Position();
      const Quaternion keptQ = body.Rotation();
      if (c.position) body.MovePosition(targetP);
      if (c.rotation) body.MoveRotation(targetQ);
      Steps(1);
      const Vector3 wantP = c.position ? targetP : keptP;
      const Quaternion wantQ = c.rotation ? targetQ : keptQ;
      EXPECT_LT(Vector3(body.Position() - wantP).magnitude(), 1e-5f);
      EXPECT_NEAR(std::fabs(glm::dot(static_cast<const glm::quat&>(body.Rotation()),
                                     static_cast<const glm::quat&>(wantQ))),
                  1.0f, 1e-6f);
      EXPECT_LT(Vector3(o.Transform().position() - wantP).magnitude(), 1e-5f);
      // Back where it started for the next centre.
      body.MovePosition(startP);
      body.MoveRotation(startQ);
      Steps(1);
    }
    Object::Destroy(o);
    Steps(1);
  }
}

// A kinematic body's velocities come from its motion over each step: standing, sliding
// without turning, turning, and standing again at a new rotation or after a teleport, each
// row seen after the one before, from an unturned pose and from a turned one.
TEST_F(PhysicsScene, KinematicVelocitiesFollowEachStepsMotion) {
  struct Row {
    const char* name;
    Vector3 move;           // per step, by a kinematic move
    float turnDegrees;      // per step about y, by a kinematic move
    float teleportDegrees;  // about y, by the transform before the row's steps
    Vector3 velocity;
    float angularY;
  };
  constexpr float kStep = 0.02f;
  constexpr float kRadians = 3.14159265f / 180.0f;
  const Row rows[] = {
      {"standing", Vector3(), 0, 0, Vector3(), 0},
      {"sliding", Vector3(0.02f, 0, -0.01f), 0, 0, Vector3(1, 0, -0.5f), 0},
      {"turning", Vector3(), 2, 0, Vector3(), 2 * kRadians / kStep},
      {"standing turned", Vector3(), 0, 0, Vector3(), 0},
      {"sliding turned", Vector3(0, 0.04f, 0), 0, 0, Vector3(0, 2, 0), 0},
      {"turning back while sliding", Vector3(-0.02f, 0, 0), -2, 0, Vector3(-1, 0, 0), -2 * kRadians / kStep},
      {"teleported turned", Vector3(), 0, 15, Vector3(), 0},
      {"sliding after the teleport", Vector3(0.01f, 0, 0), 0, 0, Vector3(0.5f, 0, 0), 0},
  };
  for (const float startDegrees : {0.0f, 30.0f}) {
    Object& o = Box(Vector3(1, 2, 3), Vector3(1, 0.5f, 2));
    o.Transform().SetRotation(Quaternion::Euler(0, startDegrees, 0));
    RigidBody& body = Body(o);
    body.SetKinematic(true);
    Steps(1);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (startDegrees != 0 ? ", started turned" : ", started unturned"));
      if (r.teleportDegrees != 0)
        o.Transform().SetRotation(Quaternion::AngleAxis(r.teleportDegrees, Vector3(0, 1, 0)) *
                                  o.Transform().rotation());
      for (int i = 0; i < 3; ++i) {
        if (r.move != Vector3()) body.MovePosition(body.Position() + r.move);
        if (r.turnDegrees != 0)
          body.MoveRotation(Quaternion::AngleAxis(r.turnDegrees, Vector3(0, 1, 0)) * body.Rotation());
        Steps(1);
        EXPECT_LT(Vector3(body.Velocity() - r.velocity).magnitude(), 1e-3f) << "step " << i;
        EXPECT_LT(Vector3(body.AngularVelocity() - Vector3(0, r.angularY, 0)).magnitude(), 1e-2f) << "step " << i;
      }
    }
    Object::Destroy(o);
    Steps(1);
  }
}

// A kinematic body moved to the pose its transform was just given travels there by the move:
// its velocities show the motion and its transform keeps the very bits written, with its
// centre of mass on its origin or off it. Without the call the edit is a teleport; so it is
// with a move of its own after the call, which then goes on from there and is written back.
TEST_F(PhysicsScene, AKinematicBodyMovedToItsTransformTravelsByTheMove) {
  constexpr float kStep = 0.02f;
  constexpr float kRadians = 3.14159265f / 180.0f;
  const Vector3 slide(0.02f, 0.01f, -0.01f);
  const float turnDegrees = 2.0f;
  const Vector3 ownMove(0.03f, 0, 0);
  struct Case {
    const char* name;
    bool moveToTransform;
    bool moveOfItsOwn;
    Vector3 velocity;
    float angularY;
    bool keepsWrittenBits;
  };
  const Case cases[] = {
      {"moved to its transform", true, false, slide / kStep, turnDegrees * kRadians / kStep, true},
      {"edited only", false, false, Vector3(), 0, false},
      {"a move of its own after the call", true, true, ownMove / kStep, 0, false},
  };
  for (const Case& c : cases) {
    for (const Vector3& centre : {Vector3(), Vector3(0.5f, -0.25f, 1)}) {
      SCOPED_TRACE(std::string(c.name) + (centre.x != 0 ? ", off centre" : ", centred"));
      Object& o = Box(Vector3(1, 2, 3), Vector3(1, 0.5f, 2));
      o.Transform().SetRotation(Quaternion::Euler(0, 30, 0));
      o.GetComponent<BoxCollider>()->SetCenter(centre);
      RigidBody& body = Body(o);
      body.SetKinematic(true);
      Steps(1);
      for (int i = 0; i < 3; ++i) {
        Transform& t = o.Transform();
        const Vector3 p = t.position() + slide;
        t.SetPositionAndRotation(p, Quaternion::AngleAxis(turnDegrees, Vector3(0, 1, 0)) * t.rotation());
        const Vector3 writtenP = t.localPosition();
        const Quaternion writtenQ = t.localRotation();
        if (c.moveToTransform) body.MoveToTransform();
        if (c.moveOfItsOwn) body.MovePosition(p + ownMove);
        Steps(1);
        // The velocity of the object's origin, which the centre of mass need not be (its chord
        // over a turning step is a little off the spin's tangent).
        EXPECT_LT(Vector3(body.GetPointVelocity(body.Position()) - c.velocity).magnitude(), 0.05f) << "step " << i;
        EXPECT_LT(Vector3(body.AngularVelocity() - Vector3(0, c.angularY, 0)).magnitude(), 1e-2f) << "step " << i;
        const Vector3 want = c.moveOfItsOwn ? Vector3(p + ownMove) : p;
        EXPECT_LT(Vector3(body.Position() - want).magnitude(), 1e-5f) << "step " << i;
        EXPECT_LT(Vector3(t.position() - want).magnitude(), 1e-5f) << "step " << i;
        if (c.keepsWrittenBits) {
          EXPECT_TRUE(engine::SameBits(t.localPosition(), writtenP)) << "step " << i;
          const Quaternion q = t.localRotation();
          EXPECT_TRUE(engine::SameBits(q.x, writtenQ.x) && engine::SameBits(q.y, writtenQ.y) &&
                      engine::SameBits(q.z, writtenQ.z) && engine::SameBits(q.w, writtenQ.w))
              << "step " << i;
        }
      }
      Object::Destroy(o);
      Steps(1);
    }
  }
}

// A resting body's sync is passed over while nothing of it changed: a collider joining it,
// or moving on it, must still reshape it.
TEST_F(PhysicsScene, CollidersJoiningOrMovingOnARestingBodyReshapeIt) {
  struct Case {
    const char* name;
    float z;
    bool joinsWhileResting;
    Object* root = nullptr;
    Handle<Object> arm;
  };
  Case cases[] = {{"there from the start", 0.0f, false, nullptr, {}}, {"joins while resting", 10.0f, true, nullptr, {}}};
  auto addArm = [](Case& c) {
    Object& arm = Object::Create("Arm", c.root->Transform());
    arm.Transform().SetLocalPosition(Vector3(2, 0, 0));
    arm.AddComponent<BoxCollider>();
    c.arm = arm.GetHandle();
  };
  auto hitAt = [&](const Case& c, float x) -> const Object* {
    RaycastHit hit;
    if (!world.Raycast(Vector3(x, 5, c.z), Vector3::down(), hit, 10.0f)) return nullptr;
    EXPECT_EQ(hit.body, c.root->GetComponent<RigidBody>());
    return hit.object;
  };
  for (Case& c : cases) {
    c.root = &Object::Create("Body");
    c.root->Transform().SetPosition(Vector3(0, 0, c.z));
    c.root->AddComponent<BoxCollider>();
    c.root->AddComponent<RigidBody>().SetUseGravity(false);
    if (!c.joinsWhileResting) addArm(c);
  }
  Steps(5);
  for (Case& c : cases)
    if (c.joinsWhileResting) addArm(c);
  Steps(2);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hitAt(c, 2.0f), c.arm.Get());
    c.arm->Transform().SetLocalPosition(Vector3(4, 0, 0));
  }
  Steps(1);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hitAt(c, 2.0f), nullptr);
    EXPECT_EQ(hitAt(c, 4.0f), c.arm.Get());
  }
}

TEST_F(PhysicsScene, InterpolatedBodiesShowThePoseBetweenSteps) {
  RigidBody& body = Body(Box(Vector3(0, 10, 0)));
  body.SetUseGravity(false);
  body.SetInterpolation(BodyInterpolation::Interpolate);
  body.SetVelocity(Vector3(1, 0, 0));
  Steps(2);  // two steps of history
  // A frame of half a step runs no physics step: the transform sits halfway between the
  // last two steps while the body reads the newest physics pose.
  rt.Step(0.01);
  EXPECT_NEAR(body.Position().x, 0.04f, 1e-5f);
  EXPECT_NEAR(body.Owner().Transform().position().x, 0.03f, 1e-5f);
}

// The frame's walk keeps a list of the interpolating bodies: a body that joins, leaves or
// switches its interpolation after the list was made must be shown as it is now.
TEST_F(PhysicsScene, InterpolationFollowsBodiesThatJoinLeaveOrSwitchLater) {
  enum class Change { SwitchedOn, SwitchedOff, JoinedInterpolating, LeftAndCameBack };
  struct Case {
    const char* name;
    Change change;
    bool interpolated;
  };
  const Case cases[] = {{"switched on", Change::SwitchedOn, true},
                        {"switched off", Change::SwitchedOff, false},
                        {"joined interpolating", Change::JoinedInterpolating, true},
                        {"left and came back", Change::LeftAndCameBack, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto moving = [&](Object& o) {
      Body(o).SetUseGravity(false);
      Body(o).SetVelocity(Vector3(1, 0, 0));
    };
    Object& other = Box(Vector3(0, 10, 0));  // keeps the list in use
    moving(other);
    Body(other).SetInterpolation(BodyInterpolation::Interpolate);
    Object* watched = &Box(Vector3(0, 20, 0));
    moving(*watched);
    if (c.change != Change::SwitchedOn && c.change != Change::JoinedInterpolating)
      Body(*watched).SetInterpolation(BodyInterpolation::Interpolate);
    if (c.change == Change::JoinedInterpolating) watched->SetActive(false);
    Steps(2);  // the walk has run over the list
    switch (c.change) {
      case Change::SwitchedOn:
        Body(*watched).SetInterpolation(BodyInterpolation::Interpolate);
        break;
      case Change::SwitchedOff:
        Body(*watched).SetInterpolation(BodyInterpolation::None);
        break;
      case Change::JoinedInterpolating:
        Body(*watched).SetInterpolation(BodyInterpolation::Interpolate);
        watched->SetActive(true);
        moving(*watched);
        break;
      case Change::LeftAndCameBack:
        watched->SetActive(false);
        Steps(1);
        watched->SetActive(true);
        moving(*watched);
        break;
    }
    Steps(2);
    rt.Step(0.01);  // half a step: an interpolated transform lags its body by 0.01
    const float lag = c.interpolated ? 0.01f : 0.0f;
    EXPECT_NEAR(watched->Transform().position().x, Body(*watched).Position().x - lag, 1e-5f);
    EXPECT_NEAR(other.Transform().position().x, Body(other).Position().x - 0.01f, 1e-5f);
    rt.Step(0.01);  // the rest of the step, so the next case starts on a step
    Object::Destroy(other);
    Object::Destroy(*watched);
    Steps(1);
  }
}

// A kinematic body keeps no pose history: one moved by the game and then turned dynamic must
// show the poses of its dynamic steps only, from where it stands, not where it once was.
TEST_F(PhysicsScene, AKinematicBodyTurnedDynamicInterpolatesFromWhereItStands) {
  enum class How { Moves, TransformWrites, InterpolationSwitchedOnWhileKinematic };
  for (const How how : {How::Moves, How::TransformWrites, How::InterpolationSwitchedOnWhileKinematic}) {
    SCOPED_TRACE(static_cast<int>(how));
    Object& o = Box(Vector3(0, 10, 0));
    RigidBody& body = Body(o);
    body.SetUseGravity(false);
    if (how != How::InterpolationSwitchedOnWhileKinematic) body.SetInterpolation(BodyInterpolation::Interpolate);
    Steps(2);  // history as a dynamic body at x = 0
    body.SetKinematic(true);
    for (const float x : {2.0f, 4.0f}) {
      if (how == How::Moves)
        body.MovePosition(Vector3(x, 10, 0));
      else
        o.Transform().SetPosition(Vector3(x, 10, 0));
      Steps(1);
    }
    if (how == How::InterpolationSwitchedOnWhileKinematic) body.SetInterpolation(BodyInterpolation::Interpolate);
    Steps(1);
    EXPECT_NEAR(o.Transform().position().x, 4.0f, 1e-5f);
    body.SetKinematic(false);
    body.SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    rt.Step(0.01);  // halfway between the pose it was turned at and the step after
    EXPECT_NEAR(body.Position().x, 4.02f, 1e-5f);
    EXPECT_NEAR(o.Transform().position().x, 4.01f, 1e-5f);
    rt.Step(0.01);  // the rest of the step, so the next case starts on a step
    Object::Destroy(o);
    Steps(1);
  }
}

}  // namespace
}  // namespace physics_test
