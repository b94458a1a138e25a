/*
 * Hands Bullet's contact conversion, kinematic saving and bounds pass to the world's `Impl`; a
 * solver built without one converts contacts unclamped.
 */
#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics_detail {

void ClampingSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  if (!impl_) {
    for (int i = 0; i < count; ++i) convertContact(manifolds[i], info);
    return;
  }
  // The floors depend on the solver info alone, so one lookup serves the whole batch of manifolds.
  const PhysicsWorld::Impl::ClampFloors floors = impl_->ClampFloorsFor(info);
  for (int i = 0; i < count; ++i) {
    impl_->ClampDepenetration(*manifolds[i], floors);
    convertContact(manifolds[i], info);
  }
}

void BulletWorld::saveKinematicState(btScalar timeStep) { impl_->SaveKinematicState(timeStep); }

void BulletWorld::updateAabbs() {
  impl_->boundsDirty = false;
  impl_->UpdateActiveBounds();
}

}  // namespace engine::physics_detail
