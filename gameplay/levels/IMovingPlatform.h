#pragma once
// A platform that moves: its velocity at a point and its angular velocity (radians per
// second, world axes).

#include "engine/math/Vector.h"

namespace Quorvel::Contacts {

class IMovingPlatform {
 public:
  virtual ~IMovingPlatform() = default;
  virtual bool IsMoving() const = 0;
  virtual engine::Vector3 GetVelocityAt(const engine::Vector3& worldPosition) const = 0;
  virtual engine::Vector3 GetAngularVelocity() const = 0;
};

}  // namespace Quorvel::Contacts
