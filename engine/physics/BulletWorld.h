#pragma once
// Internal to the 3D world's sources: the Bullet world the 3D world steps and its solver. Its
// passes are Bullet's own where the world adds nothing and skip what changes no bit for the
// bodies built here; tests/BulletWorldTests.cpp holds them to Bullet's own, bit for bit. The
// world's own passes (bounds, kinematic velocities, the depenetration clamp) are called
// through `Impl`.

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_detail {

// Bullet's solver, with the world's depenetration clamp on each manifold's points just before
// the solver turns them into constraints, while their lines are at hand: the manifolds the
// solver takes are the ones the clamp is for.
class ClampingSolver final : public btSequentialImpulseConstraintSolver {
 public:
  explicit ClampingSolver(PhysicsWorld::Impl* impl) : impl_(impl) {}

 protected:
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;

 private:
  PhysicsWorld::Impl* impl_;
};

class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
              PhysicsWorld::Impl* impl)
      : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}
  // The world's kinematic velocities.
  void saveKinematicState(btScalar timeStep) override;
  // The step's bounds pass, as Bullet's own would leave the broadphase.
  void updateAabbs() override;
  // Bullet's pass: damping, then the predicted pose. The bodies built here carry no Bullet
  // damping (the world damps in its pre-step) and none of Bullet's additional damping, so
  // the two pow calls a body would scale its velocities by exactly one: they are skipped.
  // A body given Bullet damping takes Bullet's own.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
  // Bullet's pass feeds bodies' motion states; bodies here have none (the post-step writes
  // poses to transforms), so there is nothing to feed.
  void synchronizeMotionStates() override {
#ifndef NDEBUG
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) assert(!m_nonStaticRigidBodies[i]->getMotionState());
#endif
  }
  // Bullet's pass predicts every moving body's pose only to see whether a swept body moves
  // past its threshold: a body without a sweep gets just its hit fraction reset, one with a
  // sweep Bullet's own pass, body by body in the same order.
  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (continuous && body->getCcdSquareMotionThreshold() != 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
      else
        body->setHitFraction(1.f);
    }
  }

 private:
  PhysicsWorld::Impl* impl_;
};

}  // namespace engine::physics_detail
