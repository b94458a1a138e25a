#pragma once
// The stage's foot box, handed to the camera framing; None is the unset value.

#include "engine/math/Bounds.h"

namespace Quorvel::Feel {

struct StageFooting {
  engine::Bounds Bounds;
  bool IsSet = false;

  StageFooting() = default;
  explicit StageFooting(const engine::Bounds& bounds) : Bounds(bounds), IsSet(true) {}

  static const StageFooting None;

  // Both unset, or both set with centres and extents within a squared distance of 1e-4.
  bool Matches(const StageFooting& other) const;
};

}  // namespace Quorvel::Feel
