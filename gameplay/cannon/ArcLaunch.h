#pragma once

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

// The launch velocity of a throw that rises to a chosen height above the higher of its two
// ends (the bomb's arc). Gravity is a positive magnitude.
class ArcLaunch {
 public:
  static constexpr float MinApex = 0.01f;

  static bool TrySolve(const engine::Vector3& origin, const engine::Vector3& target, float apexAboveHigherEnd,
                       float gravity, engine::Vector3& velocity, float& flightTime);
};

}  // namespace Quorvel::Gameplay
