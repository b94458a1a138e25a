// Broadphase bounds: the step's and the queries' passes, and where the world keeps their state.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

class BoundsScene : public PhysicsScene {};

// The step's bounds pass takes a moving body's pose bounds from its proxy where a query pass or
// a teleport since the last step left them there. Whatever happened to the body in between,
// the pass must leave each moving body's proxy as Bullet's own update of it would.
TEST_F(BoundsScene, StepBoundsOfMovingBodiesAreBulletsOwn) {
  using Change = std::function<void(Object&)>;
  struct Case {
    const char* name;
    bool query;  // a query between the steps
    Change change;
  };
  const std::vector<Case> cases = {
      {"untouched", true, [](Object&) {}},
      {"no query since the last step", false, [](Object&) {}},
      {"moved by its transform", true,
       [](Object& o) { o.Transform().SetPosition(o.Transform().position() + Vector3(0.3f, 0.0f, 0.0f)); }},
      {"rescaled", true, [](Object& o) { o.Transform().SetLocalScale(Vector3(1.5f, 0.5f, 1.5f)); }},
      {"moved by its body", true,
       [](Object& o) { Body(o).MovePosition(Body(o).Position() + Vector3(0.0f, 0.2f, 0.0f)); }},
      {"placed by its body", true,
       [](Object& o) { Body(o).SetPosition(Body(o).Position() + Vector3(0.0f, 0.0f, 0.4f)); }},
      {"collider resized", true,
       [](Object& o) {
         if (auto* box = o.GetComponent<BoxCollider>()) box->SetSize(Vector3(2.0f, 0.5f, 1.0f));
         if (auto* ball = o.GetComponent<SphereCollider>()) ball->SetRadius(0.8f);
       }},
      {"put to sleep and woken", true,
       [](Object& o) {
         Body(o).Sleep();
         Body(o).WakeUp();
       }},
      {"made kinematic and back", true,
       [](Object& o) {
         Body(o).SetKinematic(true);
         Body(o).SetKinematic(false);
       }},
  };
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  const float dt = 0.02f;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    // A box, a ball, an off-centre box (a compound) and a hull, all moving and turning.
    const Vector3 at(20.0f * static_cast<float>(i), 0.0f, 0.0f);
    std::vector<Object*> moving = {&Box(at), &Ball(at + Vector3(3, 0, 0)), &Box(at + Vector3(6, 0, 0))};
    moving[2]->GetComponent<BoxCollider>()->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
    Object& hull = Object::Create("Hull");
    hull.Transform().SetPosition(at + Vector3(9, 0, 0));
    hull.AddComponent<ConvexHullCollider>().SetPoints(
        {Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(0, 0, 1), Vector3(0, 2, 0)});
    hull.AddComponent<RigidBody>();
    moving.push_back(&hull);
    for (Object* o : moving) {
      Body(*o).SetVelocity(Vector3(1.0f, 2.0f, -0.5f));
      Body(*o).SetAngularVelocity(Vector3(0.5f, 1.0f, 0.2f));
    }
    Steps(2);
    if (k.query) world.PrepareQueries();
    for (Object* o : moving) k.change(*o);
    // The step up to its bounds pass.
    m.ProcessPending();
    m.SyncFromTransforms(true);
    m.PreStep(dt);
    btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
    for (int j = 0; j < objects.size(); ++j) {
      btRigidBody* rb = btRigidBody::upcast(objects[j]);
      if (rb && !rb->isStaticOrKinematicObject())
        rb->predictIntegratedTransform(dt, rb->getInterpolationWorldTransform());
    }
    m.UpdateActiveBounds();
    int compared = 0;
    for (int j = 0; j < objects.size(); ++j) {
      btCollisionObject* o = objects[j];
      if (o->isStaticOrKinematicObject() || !o->isActive()) continue;
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      const btVector3 mn = proxy->m_aabbMin;
      const btVector3 mx = proxy->m_aabbMax;
      m.world->updateSingleAabb(o);
      for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(SameBits(mn[a], proxy->m_aabbMin[a])) << "object " << j << " axis " << a;
        EXPECT_TRUE(SameBits(mx[a], proxy->m_aabbMax[a])) << "object " << j << " axis " << a;
      }
      ++compared;
    }
    EXPECT_GE(compared, static_cast<int>(moving.size()));
    ++m.poseBoundsMark;  // as the step does after its pass
  }
}

// The world keeps what it knows of each object's bounds in its own records, none of it in
// Bullet's objects: a kinematic body and a trigger riding on a moving body know theirs
// after a step and a query; a swept moving body carries the next step's
// pose mark; Bullet's user index 3 stays as Bullet made it on all of them.
TEST_F(BoundsScene, BoundsStateLivesInTheRecords) {
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  Ground();
  Object& lift = Box(Vector3(4.0f, 2.0f, 0.0f));
  Body(lift).SetKinematic(true);
  Object& ball = Ball(Vector3(0.0f, 3.0f, 0.0f));
  Body(ball).SetCollisionDetectionMode(CollisionDetection::Continuous);
  Object& sensor = Object::Create("Sensor");
  sensor.Transform().SetParent(&ball.Transform());
  sensor.AddComponent<SphereCollider>().SetTrigger(true);
  Steps(3);
  world.PrepareQueries();
  const btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
  const int untouched = btCollisionObject().getUserIndex3();
  int known = 0;
  int marked = 0;
  for (int i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->getUserIndex3(), untouched) << "object " << i;
    if (const ColliderRec* c = StandaloneOf(objects[i])) known += c->boundsKnown ? 1 : 0;
    if (const BodyRec* b = BodyOf(objects[i])) {
      known += b->boundsKnown ? 1 : 0;
      marked += b->poseBoundsMark == m.poseBoundsMark ? 1 : 0;
    }
  }
  EXPECT_EQ(known, 2) << "the lift and the sensor (the sleeping ground was never refreshed)";
  EXPECT_EQ(marked, 1) << "the ball";
}

// Every query must find a moving body where it stands: right after a step, after game code
// changed its motion (so the next step's pose is not the one its velocities led to), moved it,
// or touched nothing. Whatever the tree holds for a body must also cover the bounds the step
// pairs it with.
TEST_F(BoundsScene, MovingBodiesAreFoundWhereTheyStandWhateverHappenedSinceTheStep) {
  using Change = std::function<void(Object&)>;
  struct Case {
    const char* name;
    Change change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Object&) {}},
      {"reversed", [](Object& o) { Body(o).SetVelocity(-Body(o).Velocity()); }},
      {"sped up", [](Object& o) { Body(o).SetVelocity(Body(o).Velocity() * 20.0f); }},
      {"stopped",
       [](Object& o) {
         Body(o).SetVelocity(Vector3());
         Body(o).SetAngularVelocity(Vector3());
       }},
      {"spun", [](Object& o) { Body(o).SetAngularVelocity(Vector3(0.0f, 0.0f, 6.5f)); }},
      {"pushed", [](Object& o) { Body(o).AddForce(Vector3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange); }},
      {"moved by its transform",
       [](Object& o) { o.Transform().SetPosition(o.Transform().position() + Vector3(0.0f, 0.0f, 2.0f)); }},
      {"moved by its body", [](Object& o) { Body(o).MovePosition(Body(o).Position() + Vector3(0.0f, 1.5f, 0.0f)); }},
      {"placed by its body", [](Object& o) { Body(o).SetPosition(Body(o).Position() + Vector3(-1.0f, 0.0f, 0.0f)); }},
      {"rescaled", [](Object& o) { o.Transform().SetLocalScale(Vector3(2.0f, 0.5f, 2.0f)); }},
  };
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  // Each tree leaf holds its proxy's bounds, and a body's collider where it stands.
  const auto checkTree = [&](const char* when) {
    btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
    for (int j = 0; j < objects.size(); ++j) {
      btCollisionObject* o = objects[j];
      if (!o->isActive()) continue;
      const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      btVector3 mn, mx;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
      EXPECT_TRUE(proxy->leaf->volume.Contain(btDbvtVolume::FromMM(mn, mx))) << when << ", object " << j;
      EXPECT_TRUE(proxy->leaf->volume.Contain(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax)))
          << when << ", object " << j;
    }
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    const Vector3 at(30.0f * static_cast<float>(i), 0.0f, 0.0f);
    std::vector<Object*> moving = {&Box(at, Vector3(1.0f, 0.2f, 0.6f)), &Ball(at + Vector3(4, 0, 0), 0.3f),
                                   &Box(at + Vector3(8, 0, 0))};
    moving[2]->GetComponent<BoxCollider>()->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
    for (Object* o : moving) {
      Body(*o).SetVelocity(Vector3(6.0f, 4.0f, -1.0f));
      Body(*o).SetAngularVelocity(Vector3(1.0f, 3.0f, 0.5f));
    }
    for (int step = 0; step < 4; ++step) {
      Steps(1);
      // The first query after the step, then game code, then the next step's pairing.
      world.PrepareQueries();
      checkTree("after the step");
      for (Object* o : moving) {
        Collider* found[4] = {};
        EXPECT_EQ(world.OverlapSphere(Body(*o).WorldCenterOfMass(), 0.01f, found), 1) << "step " << step;
        EXPECT_EQ(found[0], o->GetComponent<Collider>()) << "step " << step;
      }
      if (step == 2) {
        for (Object* o : moving) k.change(*o);
        world.SyncTransforms();
        checkTree("after the change");
        for (Object* o : moving) {
          Collider* found[4] = {};
          EXPECT_EQ(world.OverlapSphere(Body(*o).WorldCenterOfMass(), 0.01f, found), 1) << "changed";
          EXPECT_EQ(found[0], o->GetComponent<Collider>()) << "changed";
        }
      }
    }
    Steps(1);
    checkTree("after the step's pass");
    for (Object* o : moving) Object::Destroy(*o);
    Steps(1);
  }
}

// A body the solver turns back within a step ends it outside the bounds the step paired it
// with (its pose and the pose it was heading for): the first query after the step must still
// find it where it is, at every step of the bounce.
TEST_F(BoundsScene, BodiesTurnedBackByTheSolverAreFoundWhereTheyLandedAfterTheStep) {
  Object& wall = Object::Create("Wall");
  wall.AddComponent<BoxCollider>();  // a static unit box
  wall.Transform().SetLocalScale(Vector3(1.0f, 10.0f, 10.0f));
  const auto bouncy = PhysicsMaterial::Make("Bouncy", 0.0f, 0.0f, 1.0f, CombineMode::Average, CombineMode::Maximum);
  for (const float speed : {8.0f, 20.0f}) {
    SCOPED_TRACE(speed);
    Object& ball = Ball(Vector3(-1.2f, 0, 0), 0.2f);
    ball.GetComponent<SphereCollider>()->SetMaterial(bouncy);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity(Vector3(speed, 0, 0));
    bool turned = false;
    for (int step = 0; step < 8; ++step) {
      Steps(1);
      turned = turned || Body(ball).Velocity().x < 0;
      // It may have sunk into the wall, which then is found too.
      Collider* found[4] = {};
      const int n = world.OverlapSphere(Body(ball).Position(), 0.01f, found);
      EXPECT_NE(std::find(found, found + n, ball.GetComponent<Collider>()), found + n) << "step " << step;
    }
    EXPECT_TRUE(turned);
    Object::Destroy(ball);
    Steps(1);
  }
}

}  // namespace
}  // namespace physics_test
