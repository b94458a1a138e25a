#pragma once
// The output of the camera framing: vertical field of view (degrees), an offset of the
// camera in its authored local axes (x right, y up, z forward) and an extra pitch
// (degrees about the local x axis; positive tilts the view down).

#include "engine/math/Vector.h"

namespace Quorvel::Feel {

struct FramingSolution {
  float VerticalFov = 0.0f;
  engine::Vector3 LocalOffset;
  float Pitch = 0.0f;

  constexpr FramingSolution() = default;
  FramingSolution(float verticalFov, const engine::Vector3& localOffset)
      : VerticalFov(verticalFov), LocalOffset(localOffset) {}
  FramingSolution(float verticalFov, const engine::Vector3& localOffset, float pitch)
      : VerticalFov(verticalFov), LocalOffset(localOffset), Pitch(pitch) {}

  // (0, zero, 0).
  static const FramingSolution Unset;

  FramingSolution WithFov(float verticalFov) const { return FramingSolution(verticalFov, LocalOffset, Pitch); }
  FramingSolution WithOffset(const engine::Vector3& localOffset) const {
    return FramingSolution(VerticalFov, localOffset, Pitch);
  }
  // The authored rotation turned by Pitch about its x axis (unchanged below 1e-4 degrees).
  engine::Quaternion RotationFrom(const engine::Quaternion& authored) const;
  // 2·atan(max(aspect, 0.05) · tan(VerticalFov / 2)), degrees.
  float HorizontalFov(float aspect) const;
  // Field of view and pitch within 0.001, offsets within a squared distance of 1e-7.
  bool Matches(const FramingSolution& other) const;
};

inline const FramingSolution FramingSolution::Unset{};

}  // namespace Quorvel::Feel
