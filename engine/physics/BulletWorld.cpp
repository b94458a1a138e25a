#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics_detail {

void ClampingSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  for (int i = 0; i < count; ++i) {
    if (impl_) impl_->ClampDepenetration(*manifolds[i], info);
    convertContact(manifolds[i], info);
  }
}

void BulletWorld::saveKinematicState(btScalar timeStep) { impl_->SaveKinematicState(timeStep); }

void BulletWorld::updateAabbs() {
  impl_->boundsDirty = false;
  impl_->UpdateActiveBounds();
}

}  // namespace engine::physics_detail
