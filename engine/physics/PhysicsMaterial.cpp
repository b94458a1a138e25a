/*
 * Blends one surface value from two materials: of the two combine modes the one with the higher
 * enum value wins, so swapping the sides changes nothing.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {

float CombineMaterialValues(float a, CombineMode modeA, float b, CombineMode modeB) {
  const CombineMode mode = static_cast<int>(modeA) >= static_cast<int>(modeB) ? modeA : modeB;
  switch (mode) {
    case CombineMode::Average:
      return 0.5f * (a + b);
    case CombineMode::Minimum:
      return std::min(a, b);
    case CombineMode::Multiply:
      return a * b;
    case CombineMode::Maximum:
      return std::max(a, b);
  }
  return 0.5f * (a + b);
}

}  // namespace engine
