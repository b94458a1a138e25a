#pragma once
// Vectors and quaternions over glm. y is up, z forward, x right; a positive turn about
// up takes +z to +x. The types add the accessors game code reads (magnitude, normalized,
// constants); every glm operator works on them.

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// |a - b| below max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool Approximately(float a, float b);

struct Vector2 : glm::vec2 {
  using glm::vec2::vec2;
  constexpr Vector2() : glm::vec2(0.0f, 0.0f) {}
  constexpr Vector2(const glm::vec2& v) : glm::vec2(v) {}

  float magnitude() const;
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
};

struct Vector3 : glm::vec3 {
  using glm::vec3::vec3;
  constexpr Vector3() : glm::vec3(0.0f, 0.0f, 0.0f) {}
  constexpr Vector3(const glm::vec3& v) : glm::vec3(v) {}
  constexpr Vector3(float x_, float y_) : glm::vec3(x_, y_, 0.0f) {}

  float magnitude() const;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // A vector of length 1e-5 or less normalises to zero.
  Vector3 normalized() const;

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  static float Distance(const Vector3& a, const Vector3& b);
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Vector4 : glm::vec4 {
  using glm::vec4::vec4;
  constexpr Vector4() : glm::vec4(0.0f, 0.0f, 0.0f, 0.0f) {}
  constexpr Vector4(const glm::vec4& v) : glm::vec4(v) {}
};

// Stored as glm's (w, x, y, z); the identity is the default.
struct Quaternion : glm::quat {
  using glm::quat::quat;
  Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
  Quaternion(const glm::quat& q) : glm::quat(q) {}
  // Component order x, y, z, w as level files and records write them.
  static Quaternion FromXYZW(float x, float y, float z, float w) { return glm::quat(w, x, y, z); }

  static Quaternion identity() { return {}; }
  // Unit length; a zero quaternion becomes the identity. Inline: transforms call it on every
  // pose they take.
  Quaternion normalized() const {
    const float len = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(len > std::numeric_limits<float>::epsilon())) return identity();
    return glm::quat(w / len, x / len, y / len, z / len);
  }
  Quaternion inverse() const;
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation applied z, then x, then y, in degrees.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
};

inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
  return static_cast<const glm::quat&>(q) * static_cast<const glm::vec3&>(v);
}
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return static_cast<const glm::quat&>(a) * static_cast<const glm::quat&>(b);
}

using Matrix4x4 = glm::mat4;

}  // namespace engine
