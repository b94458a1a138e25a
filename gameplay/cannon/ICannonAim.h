#pragma once
// Turns a world target into the barrel rotation, launch point and direction of a shot.

#include "engine/math/Vector.h"
#include "gameplay/cannon/AimSolution.h"

namespace Quorvel::Gameplay {

class ICannonAim {
 public:
  virtual ~ICannonAim() = default;
  virtual bool TrySolve(const engine::Vector3& worldTarget, float launchSpeed, AimSolution& solution) const = 0;
  // The aim along a direction, clamped to the limits; never fails.
  virtual AimSolution AimAlong(const engine::Vector3& direction) const = 0;
};

}  // namespace Quorvel::Gameplay
