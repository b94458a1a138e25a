/*
 * Converts between directions, headings, elevations and rotations, and supplies the two easing
 * curves. The functions keep no state. Degenerate or slightly out-of-range input is caught before
 * it reaches a normalise, division or inverse cosine.
 */
#include "gameplay/cannon/CannonMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace Quorvel::Gameplay::CannonMath {

using engine::Quaternion;
using engine::Vector3;

Vector3 Flatten(const Vector3& direction, const Vector3& fallback) {
  if (direction.x * direction.x + direction.z * direction.z < MinSqrHeading) return fallback;
  return Vector3(direction.x, 0.0f, direction.z).normalized();
}

Vector3 Elevate(const Vector3& heading, float elevationDegrees) {
  const float e = elevationDegrees * engine::Deg2Rad;
  return Vector3(heading * std::cos(e) + Vector3::up() * std::sin(e));
}

float ElevationOf(const Vector3& direction) {
  // Rounding can push y just past 1, where asin gives NaN; the clamp prevents that.
  return std::asin(std::clamp(direction.normalized().y, -1.0f, 1.0f)) * engine::Rad2Deg;
}

float SignedYaw(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  float angle = 0.0f;
  if (denominator >= 1e-15f) {
    angle = std::acos(std::clamp(Vector3::Dot(from, to) / denominator, -1.0f, 1.0f)) * engine::Rad2Deg;
  }
  // acos gives only the size of the angle; the cross product gives the side. From (0, 0, 1) to (1,
  // 0, 0) is +90, the reverse -90.
  return Vector3::Dot(Vector3::up(), Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 TurnAboutUp(const Vector3& heading, float degrees) {
  return Quaternion::AngleAxis(degrees, Vector3::up()) * heading;
}

Quaternion Look(const Vector3& direction) { return engine::LookRotation(direction, Vector3::up()); }

float AngleBetween(const Quaternion& a, const Quaternion& b) { return engine::Angle(a, b); }

Quaternion NoseLift(float degrees) {
  // A positive turn about x would tip forward downwards, hence the minus sign.
  const float half = -0.5f * degrees * engine::Deg2Rad;
  return Quaternion(std::cos(half), std::sin(half), 0.0f, 0.0f);
}

float Smoothstep(float u) {
  const float t = std::clamp(u, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float OutBack(float t, float overshoot) {
  const float u = t - 1.0f;
  // Starts at 0 and ends at 1 for any overshoot; 1.5 peaks at 1.08 when t is 0.6, and 0 gives a
  // plain cubic ease-out.
  return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

bool SameVector(const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude() < 1e-5f; }

}  // namespace Quorvel::Gameplay::CannonMath
