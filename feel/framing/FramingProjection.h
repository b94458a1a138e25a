#pragma once
// Measuring content for the framing: a world box projected into the camera as tangent
// coordinates (x/z, y/z) of its visible corners.

#include "engine/math/Bounds.h"
#include "feel/framing/FramingContext.h"
#include "feel/framing/FramingSolution.h"

namespace Quorvel::Feel {

struct ProjectedBox {
  float MinX = 0.0f;
  float MaxX = 0.0f;
  float MinY = 0.0f;
  float MaxY = 0.0f;
  // Smallest and mean depth of the corners in front of the camera.
  float NearDepth = 0.0f;
  float MeanDepth = 0.0f;
  // Corners in front of the camera, 0..8.
  int Counted = 0;

  bool IsValid() const { return Counted > 0; }
  // Half-frame units: -1 at the bottom or left screen edge, +1 at the top or right.
  float Bottom(float tanHalfFov) const { return MinY / tanHalfFov; }
  float Top(float tanHalfFov) const { return MaxY / tanHalfFov; }
  float Left(float tanHalfFov, float aspect) const { return MinX / (tanHalfFov * aspect); }
  float Right(float tanHalfFov, float aspect) const { return MaxX / (tanHalfFov * aspect); }
};

class FramingProjection {
 public:
  // Corners at this depth or nearer are not seen.
  static constexpr float MinDepth = 0.05f;

  static engine::Vector3 PoseOf(const FramingContext& context, const engine::Vector3& localOffset);
  static engine::Quaternion RotationOf(const FramingContext& context, const FramingSolution& solution);
  // tan(v / 2) with v at most 179; below 0.01 degrees half an angle of 0.01 degrees.
  static float TanHalf(float verticalFovDegrees);
  // 2·atan(max(tanHalf, 1e-4)), degrees.
  static float FovFromTanHalf(float tanHalf);
  static float ToHalfFrame(float viewport) { return 2.0f * viewport - 1.0f; }
  static float ToViewport(float halfFrame) { return (halfFrame + 1.0f) * 0.5f; }
  // All zeros with Counted 0 when no corner lies in front.
  static ProjectedBox Project(const engine::Bounds& box, const engine::Vector3& cameraPosition,
                              const engine::Quaternion& cameraRotation);
};

}  // namespace Quorvel::Feel
