#pragma once
// A floor that reacts to play with flashes and ripples.

#include "engine/math/Vector.h"

namespace Quorvel::Feel::Background {

class ITileFloorSurface {
 public:
  virtual ~ITileFloorSurface() = default;
  virtual void Flash(float strength) = 0;
  virtual void Ripple(const engine::Vector3& worldPoint, float strength) = 0;
};

}  // namespace Quorvel::Feel::Background
