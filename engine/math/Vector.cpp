/*
 * Supplies the out-of-line vector and quaternion operations, working in glm types and converting
 * back to the engine's own. Normalising returns exact zeros for very short input, and the
 * axis-angle builder relies on that to detect an unusable axis. Euler angles are composed from
 * three axis turns, and the reverse conversion must follow the same order.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Approximately(float a, float b) {
  // The denormal floor keeps the tolerance above zero, so 0 against 0 still passes the strict
  // comparison below.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? Vector2(x / m, y / m) : zero();
}
float Vector2::Distance(const Vector2& a, const Vector2& b) { return Vector2(a - b).magnitude(); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
}
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
  return glm::cross(static_cast<const glm::vec3&>(a), static_cast<const glm::vec3&>(b));
}
float Vector3::Distance(const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude(); }

Quaternion Quaternion::inverse() const { return glm::inverse(static_cast<const glm::quat&>(*this)); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  return glm::angleAxis(glm::radians(degrees), static_cast<const glm::vec3&>(n));
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. A tiny negative such as
// -1e-9 rounds to exactly 360 when 360 is added; the second test takes it to 0.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = Ry * Rx * Rz.
  const Quaternion q = normalized();
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex, ey, ez;
  // With x at a quarter turn, y and z turn about the same line and can't be told apart. Z is set
  // to 0 and y takes the whole turn, read from the rotated right axis because the terms used in
  // the other branch both vanish here.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = glm::degrees(std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
    ez = 0.0f;
  } else {
    ex = glm::degrees(std::asin(sinX));
    ey = glm::degrees(std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)));
    ez = glm::degrees(std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)));
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
