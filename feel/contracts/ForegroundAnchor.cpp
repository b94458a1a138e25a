/*
 * Turns a foreground object's world position into camera-relative coordinates and back, so it can
 * be placed again for another camera pose or depth scale. Capture makes a set anchor; PivotAt,
 * ProbeAt and ProbeLocal all go through Scaled, so k changes the depth alone. ScaleFor derives
 * such a depth factor from two fields of view.
 */
#include "feel/contracts/ForegroundAnchor.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Feel {

namespace {
constexpr float MinScale = 1e-4f;
constexpr float Deg2Rad = 0.017453292f;

float TanHalf(float verticalFovDegrees) {
  // The half angle stays within 0.005..89.5 degrees, short of 90 where the tangent has no finite
  // value.
  return std::tan(std::clamp(verticalFovDegrees, 0.01f, 179.0f) * Deg2Rad * 0.5f);
}
}  // namespace

const ForegroundAnchor ForegroundAnchor::None{};

ForegroundAnchor ForegroundAnchor::Capture(const engine::Vector3& cameraRestPosition,
                                           const engine::Quaternion& cameraRotation, const engine::Vector3& pivotWorld,
                                           const engine::Vector3& probeWorld, float k, float minProbeWorldY) {
  engine::Vector3 local = cameraRotation.inverse() * engine::Vector3(pivotWorld - cameraRestPosition);
  // Undoes the multiplication in Scaled: a pivot seen at depth 10 with k 2 is stored as 5, and
  // PivotAt with k 2 gives 10 again.
  local.z /= std::max(k, MinScale);
  return ForegroundAnchor(local, engine::Vector3(probeWorld - pivotWorld), minProbeWorldY);
}

ForegroundAnchor ForegroundAnchor::WithDepthScale(float scale) const {
  if (!IsSet) return *this;
  ForegroundAnchor copy = *this;
  copy.LocalPosition.z *= std::max(scale, MinScale);
  return copy;
}

float ForegroundAnchor::ScaleFor(float neutralVerticalFov, float renderVerticalFov) {
  // From 40 to 60 degrees: 0.364 / 0.577 = 0.63, so a wider view brings the object nearer.
  return TanHalf(neutralVerticalFov) / std::max(TanHalf(renderVerticalFov), MinScale);
}

engine::Vector3 ForegroundAnchor::Scaled(float k) const {
  return engine::Vector3(LocalPosition.x, LocalPosition.y, LocalPosition.z * k);
}

engine::Vector3 ForegroundAnchor::PivotAt(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation,
                                          float k) const {
  return engine::Vector3(cameraPosition + cameraRotation * Scaled(k));
}

engine::Vector3 ForegroundAnchor::ProbeAt(const engine::Vector3& cameraPosition, const engine::Quaternion& cameraRotation,
                                          float k) const {
  // The offset is added unrotated because it is already in world axes.
  return engine::Vector3(PivotAt(cameraPosition, cameraRotation, k) + ProbeWorldOffset);
}

engine::Vector3 ForegroundAnchor::ProbeLocal(const engine::Quaternion& cameraRotation, float k) const {
  return engine::Vector3(Scaled(k) + cameraRotation.inverse() * ProbeWorldOffset);
}

float ForegroundAnchor::ProbeScreenY(const engine::Quaternion& cameraRotation, float k, float tanHalfFov) const {
  const engine::Vector3 local = ProbeLocal(cameraRotation, k);
  // Height 2 at depth 10 with tanHalfFov 0.4 gives 0.5; the frame's top edge is 1.
  return local.y / std::max(local.z, 0.05f) / tanHalfFov;
}

}  // namespace Quorvel::Feel
