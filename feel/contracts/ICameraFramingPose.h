#pragma once
// The camera framing's pose view: the camera's rest pose as framed (without transient
// effects) and the foreground to keep in view. Angles in degrees.

#include "engine/math/Vector.h"
#include "feel/contracts/ForegroundAnchor.h"

namespace Quorvel::Feel {

class ICameraFramingPose {
 public:
  virtual ~ICameraFramingPose() = default;

  virtual engine::Vector3 RestPosition() const = 0;
  virtual engine::Quaternion RestRotation() const = 0;
  // Of the last solve; both 40 before the first solve.
  virtual float NeutralVerticalFov() const = 0;
  virtual float ForegroundLayoutVerticalFov() const = 0;
  // Stores the anchor as pending; the next solve adopts it and solves again.
  virtual void SetForeground(const ForegroundAnchor& anchor) = 0;
  virtual void ClearForeground() = 0;
};

}  // namespace Quorvel::Feel
