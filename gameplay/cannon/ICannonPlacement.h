#pragma once
// How the screen anchor moves the cannon: its rest position, its muzzle, and a new rest
// position in world space.

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class ICannonPlacement {
 public:
  virtual ~ICannonPlacement() = default;
  virtual engine::Vector3 RestPosition() const = 0;
  virtual engine::Vector3 MuzzlePosition() const = 0;
  virtual void PlaceRestAt(const engine::Vector3& worldPosition) = 0;
};

}  // namespace Quorvel::Gameplay
