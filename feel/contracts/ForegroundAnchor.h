#pragma once
// A foreground object (the cannon) whose place and size on screen the framing keeps: its
// pivot in the camera's rest-pose axes (z for depth scale 1), the offset from the pivot
// to a probe point on it in world axes, and the lowest world height of that probe.

#include "engine/math/Vector.h"

namespace Quorvel::Feel {

struct ForegroundAnchor {
  engine::Vector3 LocalPosition;
  engine::Vector3 ProbeWorldOffset;
  float MinProbeWorldY = 0.0f;
  bool IsSet = false;

  ForegroundAnchor() = default;
  ForegroundAnchor(const engine::Vector3& localPosition, const engine::Vector3& probeWorldOffset, float minProbeWorldY)
      : LocalPosition(localPosition), ProbeWorldOffset(probeWorldOffset), MinProbeWorldY(minProbeWorldY), IsSet(true) {}

  // All zero and not set.
  static const ForegroundAnchor None;
};

}  // namespace Quorvel::Feel
