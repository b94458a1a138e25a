#pragma once
// Scalar, vector and rotation helpers the game's code is written against. Angles are in
// degrees unless a name says radians. Left-handed, y up, z forward: a positive turn
// about up takes +z to +x; on the x-y plane a positive angle is counter-clockwise.

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/math/Vector.h"

namespace engine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---- scalars ----------------------------------------------------------------------

// The bounds take the value's type, so Clamp(speed, 0, 1) needs no casts.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  static_assert(std::is_arithmetic_v<T>);
  return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// Lerp that goes the shorter way around the circle.
float LerpAngle(float a, float b, float t);
// Moves by at most maxDelta, never past the target.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// t wrapped into [0, length]; 0 when length is not positive.
float Repeat(float t, float length);
// t bounced between 0 and length; 0 when length is not positive.
float PingPong(float t, float length);
// The shortest turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

// Nearest integer with exact halves going to the even one (2.5 -> 2, 3.5 -> 4).
float Round(float value);
// The integer conversions saturate at the int range; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// The same bits: a write of such a value stores nothing new (signed zeros and NaNs apart).
inline bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// ---- smooth damp --------------------------------------------------------------------
// One step of a critically damped spring towards `target` over roughly `smoothTime`
// seconds. `velocity` belongs to the caller and is carried between calls. The value
// never passes the target; maxSpeed limits how fast it may move. A step of deltaTime
// 0 or less changes nothing.

float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float deltaTime, float maxSpeed = Infinity);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                   float smoothTime, float deltaTime, float maxSpeed = Infinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed = Infinity);
// The angle form reaches the target the shorter way around; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = Infinity);

// ---- vectors ------------------------------------------------------------------------

float Dot(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Distance(const Vector3& a, const Vector3& b);
Vector2 Scale(const Vector2& a, const Vector2& b);
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);
// Counter-clockwise positive.
float SignedAngle(const Vector2& from, const Vector2& to);
// Negative when axis · (from × to) is below 0.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Zero when onNormal is (nearly) zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector2 Reflect(const Vector2& direction, const Vector2& normal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
// Turns `current` towards `target` by at most maxRadiansDelta and changes its length by
// at most maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
// Spherical interpolation of direction with linear interpolation of length; t clamped.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// ---- rotations ----------------------------------------------------------------------

float Dot(const Quaternion& a, const Quaternion& b);
// The angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation the short way; t clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// The rotation that takes +z to `forward` and keeps +y as close to `up` as it can.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
// The shortest rotation taking the direction `from` to `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// ---- noise --------------------------------------------------------------------------

// Two-dimensional gradient noise in 0..1 (0.5 on every integer lattice point).
float PerlinNoise(float x, float y);

}  // namespace engine
