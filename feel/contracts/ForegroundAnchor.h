#pragma once
// A foreground object (the cannon) whose place and size on screen the framing keeps: its
// pivot in the camera's rest-pose axes (z for depth scale 1), the offset from the pivot
// to a probe point on it in world axes, and the lowest world height of that probe.
// Angles in degrees.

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

  // The pivot in the camera's rest frame with its depth divided by max(k, 1e-4), so that a
  // capture after a placement at depth scale k recovers the authored depth.
  static ForegroundAnchor Capture(const engine::Vector3& cameraRestPosition, const engine::Quaternion& cameraRotation,
                                  const engine::Vector3& pivotWorld, const engine::Vector3& probeWorld, float k,
                                  float minProbeWorldY);
  // A copy with the depth multiplied by max(scale, 1e-4); an unset anchor is returned unchanged.
  ForegroundAnchor WithDepthScale(float scale) const;
  // tan(neutral / 2) / max(tan(render / 2), 1e-4), both clamped to 0.01..179 first: the depth
  // factor that keeps a foreground object's screen size when the field of view changes.
  static float ScaleFor(float neutralVerticalFov, float renderVerticalFov);
  // (LocalPosition.x, LocalPosition.y, LocalPosition.z · k).
  engine::Vector3 Scaled(float k) const;
  // cameraPosition + cameraRotation · Scaled(k).
  engine::Vector3 PivotAt(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation,
                          float k) const;
  // PivotAt(...) + ProbeWorldOffset.
  engine::Vector3 ProbeAt(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation,
                          float k) const;
  // The probe in the camera's axes: Scaled(k) + inverse(cameraRotation) · ProbeWorldOffset.
  engine::Vector3 ProbeLocal(const engine::Quaternion& cameraRotation, float k) const;
  float ProbeDepth(const engine::Quaternion& cameraRotation, float k) const { return ProbeLocal(cameraRotation, k).z; }
  // The probe's screen height in half-frame units; a probe at or behind the camera
  // divides by 0.05 instead of its depth.
  float ProbeScreenY(const engine::Quaternion& cameraRotation, float k, float tanHalfFov) const;
};

}  // namespace Quorvel::Feel
