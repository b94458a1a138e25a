#pragma once
// Small direction and rotation helpers the aim solver, the idle poses, the recoil and the
// cannon share. Up is (0, 1, 0), forward (0, 0, 1); angles are in degrees.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Quorvel::Gameplay::CannonMath {

// Below this squared horizontal length a direction has no heading of its own.
inline constexpr float MinSqrHeading = 1e-4f;

// (x, 0, z) normalised, or the fallback when x² + z² is below 1e-4.
engine::Vector3 Flatten(const engine::Vector3& direction, const engine::Vector3& fallback);
// heading · cos e + up · sin e.
engine::Vector3 Elevate(const engine::Vector3& heading, float elevationDegrees);
// The elevation of a direction above the horizontal: asin of its normalised y.
float ElevationOf(const engine::Vector3& direction);
// Signed angle about up from one heading to another; negative when up · (from × to) < 0.
float SignedYaw(const engine::Vector3& from, const engine::Vector3& to);
// The heading turned about up.
engine::Vector3 TurnAboutUp(const engine::Vector3& heading, float degrees);
// Forward along the direction, up (0, 1, 0) as hint.
engine::Quaternion Look(const engine::Vector3& direction);
// 0 when min(1, |a·b|) exceeds 0.999999, else 2·acos(min(1, |a·b|)).
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);
// The rotation about the local x axis that turns forward into (0, sin a, cos a): the nose lifts.
engine::Quaternion NoseLift(float degrees);
// 3u² − 2u³ for u clamped to 0..1.
float Smoothstep(float u);
// (t − 1)² · ((s + 1)(t − 1) + s) + 1: overshoots above 1 before settling.
float OutBack(float t, float overshoot);
// Positions and scales closer than 1e-5 count as the same; the transform is then left alone.
bool SameVector(const engine::Vector3& a, const engine::Vector3& b);

// A handle to a transform (none for null), held across calls where a pointer may not be.
inline engine::Handle<engine::Transform> TransformHandle(engine::Transform* t) {
  return t ? engine::Handle<engine::Transform>(t, t->Owner().GetHandle().Ref()) : engine::Handle<engine::Transform>();
}

}  // namespace Quorvel::Gameplay::CannonMath
