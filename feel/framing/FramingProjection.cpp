/*
 * Converts between fields of view and half-angle tangents, and measures world boxes as seen from a
 * camera pose. Tangents are the working unit because on-screen size is proportional to 1 /
 * (tangent · depth). PoseOf and RotationOf turn a solution back into a world pose relative to the
 * authored camera, and Project measures a box from such a pose.
 */
#include "feel/framing/FramingProjection.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Feel {

namespace {
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
}  // namespace

engine::Quaternion FramingSolution::RotationFrom(const engine::Quaternion& authored) const {
  if (std::fabs(Pitch) < 1e-4f) return authored;
  // Multiplying on the right turns about the camera's own x axis; on the left it would turn about
  // the world's.
  return authored * engine::Quaternion::AngleAxis(Pitch, engine::Vector3::right());
}

float FramingSolution::HorizontalFov(float aspect) const {
  return 2.0f * std::atan(std::max(aspect, 0.05f) * std::tan(VerticalFov * Deg2Rad * 0.5f)) * Rad2Deg;
}

bool FramingSolution::Matches(const FramingSolution& other) const {
  const engine::Vector3 d(LocalOffset - other.LocalOffset);
  return std::fabs(VerticalFov - other.VerticalFov) <= 0.001f && std::fabs(Pitch - other.Pitch) <= 0.001f &&
         engine::Vector3::Dot(d, d) <= 1e-7f;
}

engine::Vector3 FramingProjection::PoseOf(const FramingContext& context, const engine::Vector3& localOffset) {
  return engine::Vector3(context.CameraPosition + context.CameraRotation * localOffset);
}

engine::Quaternion FramingProjection::RotationOf(const FramingContext& context, const FramingSolution& solution) {
  return solution.RotationFrom(context.CameraRotation);
}

float FramingProjection::TanHalf(float verticalFovDegrees) {
  const float v = std::min(verticalFovDegrees, 179.0f);
  // The negated comparison also catches NaN, which passes through the min above and would
  // otherwise reach the tangent.
  if (!(v >= 0.01f)) return std::tan(0.01f * Deg2Rad * 0.5f);
  return std::tan(v * Deg2Rad * 0.5f);
}

float FramingProjection::FovFromTanHalf(float tanHalf) { return 2.0f * std::atan(std::max(tanHalf, 1e-4f)) * Rad2Deg; }

ProjectedBox FramingProjection::Project(const engine::Bounds& box, const engine::Vector3& cameraPosition,
                                        const engine::Quaternion& cameraRotation) {
  const engine::Quaternion inverse = cameraRotation.inverse();
  const engine::Vector3 lo = box.min();
  const engine::Vector3 hi = box.max();
  ProjectedBox result;
  float depthSum = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, i < 4 ? lo.z : hi.z);
    const engine::Vector3 local = inverse * engine::Vector3(corner - cameraPosition);
    // Dividing by a depth near or below zero would blow up or mirror the corner. A box with
    // Counted below 8 therefore has extremes that cover just its visible corners.
    if (local.z <= MinDepth) continue;
    const float x = local.x / local.z;
    const float y = local.y / local.z;
    // The first visible corner seeds the extremes. Starting from the zero defaults would stretch a
    // box spanning x 0.2..0.4 to 0..0.4.
    if (result.Counted == 0) {
      result.MinX = result.MaxX = x;
      result.MinY = result.MaxY = y;
      result.NearDepth = local.z;
    } else {
      result.MinX = std::min(result.MinX, x);
      result.MaxX = std::max(result.MaxX, x);
      result.MinY = std::min(result.MinY, y);
      result.MaxY = std::max(result.MaxY, y);
      result.NearDepth = std::min(result.NearDepth, local.z);
    }
    depthSum += local.z;
    ++result.Counted;
  }
  if (result.Counted > 0) result.MeanDepth = depthSum / static_cast<float>(result.Counted);
  return result;
}

}  // namespace Quorvel::Feel
