#pragma once
// What carries the cannon's aim to the scene: a pivot that turns and the muzzle balls leave
// from. The transforms are valid within one call only.

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class ICannonBarrel {
 public:
  virtual ~ICannonBarrel() = default;
  virtual engine::Transform* Pivot() const = 0;
  virtual engine::Transform* Muzzle() const = 0;
  virtual engine::Quaternion RestAimRotation() const = 0;
  virtual engine::Quaternion AimRotation() const = 0;
  virtual void SetAim(const engine::Quaternion& worldAimRotation) = 0;
};

}  // namespace Quorvel::Gameplay
