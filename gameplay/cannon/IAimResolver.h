#pragma once
// Turns a tap's screen position into the world point a shot aims at, lifted off the surface
// it hits by the given clearance.

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class IAimResolver {
 public:
  virtual ~IAimResolver() = default;
  virtual bool TryResolve(const engine::Vector2& screenPosition, float surfaceClearance,
                          engine::Vector3& worldTarget) = 0;
};

}  // namespace Quorvel::Gameplay
