/*
 * Aims by writing the pivot's world rotation, through handles that are looked up again on each
 * call, so a pivot that is gone makes SetAim do nothing.
 */
#include "gameplay/cannon/TransformBarrel.h"

#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

TransformBarrel::TransformBarrel(engine::Transform* pivot, engine::Transform* muzzle)
    : _pivot(CannonMath::TransformHandle(pivot)), _muzzle(CannonMath::TransformHandle(muzzle)) {
  // Read once, so later SetAim calls leave the rest aim alone.
  if (pivot) _restAim = pivot->rotation();
}

engine::Quaternion TransformBarrel::AimRotation() const {
  const engine::Transform* pivot = Pivot();
  return pivot ? pivot->rotation() : _restAim;
}

void TransformBarrel::SetAim(const engine::Quaternion& worldAimRotation) {
  if (engine::Transform* pivot = Pivot()) pivot->SetRotation(worldAimRotation);
}

}  // namespace Quorvel::Gameplay
