#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics_detail {

void BulletWorld::solveConstraints(btContactSolverInfo& info) {
  impl_->ClampDepenetration(info);
  btDiscreteDynamicsWorld::solveConstraints(info);
}

void BulletWorld::saveKinematicState(btScalar timeStep) { impl_->SaveKinematicState(timeStep); }

void BulletWorld::updateAabbs() {
  impl_->boundsDirty = false;
  impl_->UpdateActiveBounds();
}

}  // namespace engine::physics_detail
