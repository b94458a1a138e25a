// The Bullet world's passes against Bullet's own.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// The world's prediction passes skip work for bodies it changes nothing for: Bullet's damping
// for bodies without it, the predicted pose of bodies without a sweep. Against Bullet's own
// passes on twin bodies: velocities, predicted poses, hit fractions and the swept contacts
// keep every bit, with and without Bullet damping or a sweep, for signed zeros, large and
// non-finite velocities, a sleeping and a kinematic body, and with sweeps switched off.
TEST(PredictionPasses, LeaveBodiesAsBulletsOwnPassesDo) {
  // Bullet keeps these two passes protected. The using declarations make them callable one at a
  // time, so the test can run prediction and sweeps without a whole step, which would also solve
  // contacts and move the bodies.
  struct Stock final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    using btDiscreteDynamicsWorld::createPredictiveContacts;
    using btDiscreteDynamicsWorld::predictUnconstraintMotion;
  };
  // The parts one world borrows. The dispatcher takes the address of config, so config must stay
  // declared before it. Each side has its own set because the swept contact manifolds live in the
  // dispatcher and are compared between the two. In the test, a and b are declared before the
  // worlds that point into them, so they outlive them.
  struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
  };
  // The starting state of one pair of twins. A zero damping or threshold makes the builder below
  // skip the matching setter, so that body keeps its constructed value.
  struct BodyCase {
    btVector3 linear, angular;
    float linearDamping, angularDamping;
    float ccdThreshold;  // with a swept sphere of 0.4
    bool kinematic, sleeping;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Some values sit at the edges of float: 3e20 squared overflows to infinity and -7e-39 is
  // subnormal. The last step length moves the 180 m/s bodies 1.5 units, far over their 0.05
  // threshold, while the 0.5 m/s body covers at most 0.01 and stays under it.
  const BodyCase cases[] = {
      {{1.5f, -2.25f, 3.0f}, {0.5f, 0.0f, -4.0f}, 0.0f, 0.0f, 0.0f, false, false},
      {{-0.0f, 0.0f, -0.0f}, {-0.0f, -0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, false, false},
      {{1e30f, -7e-39f, 42.0f}, {3e20f, 1e-30f, -9.0f}, -0.0f, 0.0f, 0.0f, false, false},
      {{inf, nan, 1.0f}, {-inf, 2.0f, nan}, 0.0f, 0.0f, 0.0f, false, false},
      {{2.0f, 4.0f, -8.0f}, {1.0f, 1.0f, 1.0f}, 0.3f, 0.0f, 0.0f, false, false},
      {{2.0f, 4.0f, -8.0f}, {1.0f, -3.0f, 0.5f}, 0.0f, 0.7f, 0.0f, false, false},
      {{-6.0f, 0.25f, 1.0f}, {0.75f, 2.0f, -1.0f}, 0.2f, 0.9f, 0.0f, false, false},
      {{0.5f, -180.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, 0.0f, 0.0f, 0.05f, false, false},  // sweeps into the ground
      {{0.0f, -0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.05f, false, false},   // under its threshold
      {{0.0f, -180.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.05f, false, true},   // asleep
      {{3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f, 0.0f, true, false},
  };
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btBoxShape groundShape(btVector3(50.0f, 0.5f, 50.0f));
  for (const bool continuous : {true, false}) {
    SCOPED_TRACE(continuous ? "sweeps on" : "sweeps off");
    World a, b;
    Stock bullet(&a.dispatcher, &a.broadphase, &a.solver, &a.config);
    physics_detail::BulletWorld ours(&b.dispatcher, &b.broadphase, &b.solver, &b.config, nullptr);
    std::vector<std::unique_ptr<btRigidBody>> bulletBodies, ourBodies;
    // Builds one twin and adds it to the given world. The caller owns the body and the world keeps
    // only a raw pointer, so the body has to be removed from the world before it is freed.
    const auto make = [&](const BodyCase& c, int i, btDiscreteDynamicsWorld& world) {
      btVector3 inertia;
      box.calculateLocalInertia(1.0f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(c.kinematic ? 0.0f : 1.0f, nullptr, &box,
                                                    c.kinematic ? btVector3(0, 0, 0) : inertia);
      // The row index spreads the bodies out: row 7 stands at x = 21, turned by 0.7 rad. The
      // farthest corner of the box is about 0.87 from its centre, so neighbours 3 apart cannot
      // touch, and a centre at 1.2 stays clear of the ground's top at 0.
      info.m_startWorldTransform =
          btTransform(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.1f * static_cast<float>(i)),
                      btVector3(3.0f * static_cast<float>(i), 1.2f, -2.0f));
      info.m_linearDamping = 0;
      info.m_angularDamping = 0;
      auto body = std::make_unique<btRigidBody>(info);
      if (c.kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      if (c.linearDamping != 0 || c.angularDamping != 0) body->setDamping(c.linearDamping, c.angularDamping);
      if (c.ccdThreshold > 0) {
        body->setCcdMotionThreshold(c.ccdThreshold);
        body->setCcdSweptSphereRadius(0.4f);
      }
      body->setLinearVelocity(c.linear);
      body->setAngularVelocity(c.angular);
      // Bullet constructs bodies with a fraction of 1. Starting from 0.5 makes a reset that one
      // side does and the other skips show up in the comparison.
      body->setHitFraction(0.5f);
      world.addRigidBody(body.get());
      if (c.sleeping) body->setActivationState(ISLAND_SLEEPING);
      return body;
    };
    btRigidBody groundA(0.0f, nullptr, &groundShape), groundB(0.0f, nullptr, &groundShape);
    groundA.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    groundB.setWorldTransform(groundA.getWorldTransform());
    bullet.addRigidBody(&groundA);
    ours.addRigidBody(&groundB);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
      bulletBodies.push_back(make(cases[i], i, bullet));
      ourBodies.push_back(make(cases[i], i, ours));
    }
    bullet.getDispatchInfo().m_useContinuous = continuous;
    ours.getDispatchInfo().m_useContinuous = continuous;
    // The qualified calls run Bullet's own bounds pass on both worlds, so the sweeps start from
    // equal bounds and a difference can only come from the passes under test.
    bullet.btCollisionWorld::updateAabbs();
    ours.btCollisionWorld::updateAabbs();
    // Bytes are compared because == would accept 0 for -0 and would reject a NaN against itself.
    // For vectors the unused fourth float is left out.
    const auto sameBits = [](const void* x, const void* y, std::size_t n) { return std::memcmp(x, y, n) == 0; };
    const auto sameVector = [&](const btVector3& x, const btVector3& y) { return sameBits(&x, &y, 3 * sizeof(float)); };
    // The passes run again on the same bodies, so damping adds up: with 0.3, a speed of 4 falls to
    // about 3.94 over the three lengths. The real poses never advance, so the fast body meets the
    // ground again each time.
    for (const float dt : {1.0f / 60.0f, 0.02f, 1.0f / 120.0f}) {
      SCOPED_TRACE(dt);
      bullet.predictUnconstraintMotion(dt);
      ours.predictUnconstraintMotion(dt);
      bullet.createPredictiveContacts(dt);
      ours.createPredictiveContacts(dt);
      for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "body " << i);
        const btRigidBody& x = *bulletBodies[i];
        const btRigidBody& y = *ourBodies[i];
        EXPECT_TRUE(sameVector(x.getLinearVelocity(), y.getLinearVelocity()));
        EXPECT_TRUE(sameVector(x.getAngularVelocity(), y.getAngularVelocity()));
        EXPECT_TRUE(sameBits(&x.getInterpolationWorldTransform(), &y.getInterpolationWorldTransform(),
                             sizeof(btTransform)));
        EXPECT_TRUE(SameBits(x.getHitFraction(), y.getHitFraction()));
      }
      // Stops on a mismatch, because the loops below index both sides with the first side's
      // counts.
      ASSERT_EQ(a.dispatcher.getNumManifolds(), b.dispatcher.getNumManifolds());
      if (continuous) {
        // Without a swept contact the manifold loop would compare nothing and still pass.
        EXPECT_GT(a.dispatcher.getNumManifolds(), 0) << "the fast body swept into the ground";
      }
      for (int m = 0; m < a.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& x = *a.dispatcher.getManifoldByIndexInternal(m);
        // Manifolds are matched by index, so both worlds must also create them in the same order.
        const btPersistentManifold& y = *b.dispatcher.getManifoldByIndexInternal(m);
        ASSERT_EQ(x.getNumContacts(), y.getNumContacts());
        for (int p = 0; p < x.getNumContacts(); ++p) {
          EXPECT_TRUE(SameBits(x.getContactPoint(p).getDistance(), y.getContactPoint(p).getDistance()));
          EXPECT_TRUE(sameVector(x.getContactPoint(p).m_positionWorldOnB, y.getContactPoint(p).m_positionWorldOnB));
          EXPECT_TRUE(sameVector(x.getContactPoint(p).m_normalWorldOnB, y.getContactPoint(p).m_normalWorldOnB));
        }
      }
    }
    // A pass with sweeps off releases the swept contacts before the bodies go.
    bullet.getDispatchInfo().m_useContinuous = false;
    ours.getDispatchInfo().m_useContinuous = false;
    bullet.createPredictiveContacts(0.02f);
    ours.createPredictiveContacts(0.02f);
    // The bodies are declared after the worlds and are freed first, so they leave while both still
    // exist.
    for (auto& body : bulletBodies) bullet.removeRigidBody(body.get());
    for (auto& body : ourBodies) ours.removeRigidBody(body.get());
    bullet.removeRigidBody(&groundA);
    ours.removeRigidBody(&groundB);
  }
}

}  // namespace
}  // namespace physics_test
