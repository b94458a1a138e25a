#pragma once
// The two small rules of aimed taps: how far below the tabletop a target may lie, and
// where the shooter area's lower edge sits under the table edge on screen.

namespace Quorvel::Gameplay {

// Whether an aimed target may lie below the tabletop: with the rule on, only down to the
// tolerance below it.
struct AimFloorRule {
  bool Enabled = false;
  float Tolerance = 0.0f;  // at least 0

  AimFloorRule() = default;
  AimFloorRule(bool enabled, float tolerance);

  // True when off, when the tabletop height is not finite, or when the target is at least
  // the tolerance below it.
  bool Allows(float targetY, float tabletopY) const;

  static const AimFloorRule Off;
};

// The shooter area's lower edge (a viewport height) below the table edge on screen.
class ShooterAreaFloor {
 public:
  // 0 for an edge that is not finite; else edge − max(0, margin), within 0 .. 0.6.
  static float Resolve(float tableEdgeViewportY, float fingerMargin);
};

}  // namespace Quorvel::Gameplay
