#pragma once
// The launch direction of a projectile at a fixed speed under the physics gravity.

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class BallisticSolver {
 public:
  // False when no direction exists (out of reach, or the target at the origin). A target
  // straight above or below, or no downward gravity, is aimed at directly.
  static bool TrySolve(const engine::Vector3& origin, const engine::Vector3& target, float speed,
                       engine::Vector3& direction, bool highArc = false);
  // As above under an explicit vertical gravity (negative is down).
  static bool TrySolve(const engine::Vector3& origin, const engine::Vector3& target, float speed, float gravityY,
                       engine::Vector3& direction, bool highArc);
  // The current physics world's vertical gravity; the world default without one.
  static float GravityY();
};

}  // namespace Quorvel::Gameplay
