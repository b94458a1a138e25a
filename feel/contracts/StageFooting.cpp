/*
 * Compares two foot boxes with a small tolerance, looking at the set flag first.
 */
#include "feel/contracts/StageFooting.h"

namespace Quorvel::Feel {

const StageFooting StageFooting::None{};

bool StageFooting::Matches(const StageFooting& other) const {
  if (IsSet != other.IsSet) return false;
  // Whatever boxes two unset values hold is ignored.
  if (!IsSet) return true;
  constexpr float Tolerance = 1e-4f;
  // Squared lengths are compared, so 1e-4 allows a shift of less than 0.01 units.
  return glm::dot(Bounds.center - other.Bounds.center, Bounds.center - other.Bounds.center) < Tolerance &&
         glm::dot(Bounds.extents - other.Bounds.extents, Bounds.extents - other.Bounds.extents) < Tolerance;
}

}  // namespace Quorvel::Feel
