/*
 * Scalar, vector and rotation helpers plus gradient noise, written as free functions that build on
 * one another. Angle wrapping rests on Repeat and DeltaAngle, the damping functions share one
 * spring step, and the 2D and 3D versions of several operations share a template. Clamped
 * interpolations limit t and then mostly follow the same formula as their unclamped partners. The
 * damping functions keep their motion in the caller's velocity, which has to be passed back on the
 * next step. The noise reads a table built on first use.
 */
#include "engine/math/Maths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

// ---- scalars ----------------------------------------------------------------------

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 7.5 gives -2.5 /
  // -10 = 0.25.
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Repeat(float t, float length) {
  // The negated test also catches a NaN length.
  if (!(length > 0.0f)) return 0.0f;
  // Floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330. The
  // clamp catches rounding errors at both ends, so the result can equal length.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // One period is there and back: PingPong(5, 3) keeps 5 within 6 and returns 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float r = Repeat(target - current, 360.0f);
  // The result lies above -180 and up to 180: from 10 to 350 the wrapped 340 becomes -20, while an
  // exact half turn stays +180.
  if (r > 180.0f) r -= 360.0f;
  return r;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float MoveTowards(float current, float target, float maxDelta) {
  // A negative maxDelta fails this test, so the step below moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach, the caller's own target is returned, even if it is whole turns away from
  // current. Otherwise the result continues from current: 350 towards 10 by at most 5 heads for
  // 370 and gives 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Round(float value) {
  // An infinity minus its own floor would be NaN, so such values leave early.
  if (!std::isfinite(value)) return value;
  const float f = std::floor(value);
  const float diff = value - f;  // exact for every float
  if (diff > 0.5f) return f + 1.0f;
  if (diff < 0.5f) return f;
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which
  // is odd, so it gives -2.
  return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

namespace {
int SaturateToInt(float whole) {
  if (std::isnan(whole)) return 0;
  // Casting a float outside the int range is undefined. The limit is 2^31 because the largest int
  // has no exact float; -2^31 does fit, so the lower test is strict.
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
}  // namespace

int RoundToInt(float value) { return SaturateToInt(Round(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

// ---- smooth damp --------------------------------------------------------------------
// The spring's exact decay e^-x is replaced by a cubic fit that stays stable for large
// steps; the final test snaps to the target instead of passing it.

namespace {
// The two factors of one damping step, computed alike for the scalar and vector versions.
struct SpringStep {
  float omega;
  float decay;
};
SpringStep Spring(float smoothTime, float deltaTime) {
  // The floor keeps omega finite. Both damping functions repeat it when computing maxChange, so
  // the two must stay equal.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // With smoothTime 1 and deltaTime 0.5, x is 1 and the decay 1 / 2.715, about 0.3683, against
  // 0.3679 for e^-1.
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A zero, negative or NaN step changes neither position nor velocity.
  if (!(deltaTime > 0.0f)) return current;
  const SpringStep s = Spring(smoothTime, deltaTime);
  // Speed is limited by shortening the gap the spring sees: with maxSpeed 10 and smoothTime 0.5 it
  // acts on at most 5 units, and goal moves along with current.
  const float maxChange = std::max(0.0f, maxSpeed) * std::max(0.0001f, smoothTime);
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  // temp must be taken from the old velocity, before the next line overwrites it; the output uses
  // it too.
  const float temp = (velocity + s.omega * change) * deltaTime;
  velocity = (velocity - s.omega * temp) * s.decay;
  float output = goal + (change + temp) * s.decay;
  const float before = target - current;
  const float after = output - target;
  // Both differences share a sign only when the output has passed the target. Clearing the
  // velocity stops the next step from carrying on beyond it.
  if ((before > 0.0f && after > 0.0f) || (before < 0.0f && after < 0.0f)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

namespace {
template <class V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  const SpringStep s = Spring(smoothTime, deltaTime);
  const float maxChange = std::max(0.0f, maxSpeed) * std::max(0.0001f, smoothTime);
  V change = current - target;
  const float sqrLength = Dot(change, change);
  // The whole vector is scaled, so its direction is kept. Being longer than maxChange, it cannot
  // have zero length here.
  if (sqrLength > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrLength));
  const V goal = current - change;
  const V temp = (velocity + change * s.omega) * deltaTime;
  velocity = (velocity - temp * s.omega) * s.decay;
  V output = goal + (change + temp) * s.decay;
  const V before = target - current;
  const V after = output - target;
  // A positive dot product means the output lies beyond the plane through the target that faces
  // the path, the vector form of the scalar sign test.
  if (Dot(before, after) > 0.0f) {
    output = target;
    velocity = V();
  }
  return output;
}
}  // namespace


Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  // The target is restated as the equal angle nearest to current, so the result runs on without a
  // jump and may leave 0..360: from 350 to 10 it heads for 370.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                    maxSpeed);
}

// ---- vectors ------------------------------------------------------------------------

float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Distance(const Vector2& a, const Vector2& b) { return Vector2(a - b).magnitude(); }
float Distance(const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude(); }
Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

namespace {
template <class V>
V MoveVectorTowards(const V& current, const V& target, float maxDistanceDelta) {
  const V delta = target - current;
  const float sqr = Dot(delta, delta);
  // The zero test guards the division below. The sign test is needed because squaring would hide a
  // negative step, which is meant to move away from the target.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta * (maxDistanceDelta / std::sqrt(sqr));
}
template <class V>
V ClampVectorMagnitude(const V& v, float maxLength) {
  const float sqr = Dot(v, v);
  if (sqr <= maxLength * maxLength) return v;
  // (3, 4) limited to 2 has squared length 25 and is scaled by 2 / 5 to (1.2, 1.6).
  return v * (std::max(0.0f, maxLength) / std::sqrt(sqr));
}
}  // namespace

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return MoveVectorTowards(current, target, maxDistanceDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return MoveVectorTowards(current, target, maxDistanceDelta);
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return ClampVectorMagnitude(v, maxLength); }
Vector3 ClampMagnitude(const Vector3& v, float maxLength) { return ClampVectorMagnitude(v, maxLength); }

float Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // A vector of almost no length has no direction, so the angle is reported as 0.
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  const float angle = Angle(from, to);
  // The sign is that of the 2D cross product: from (1, 0) to (0, 1) is +90, the reverse -90. At 0
  // or 180 degrees the product is zero and the angle stays positive.
  return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  // Only the sign of the dot product counts, so axis may have any length.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < std::numeric_limits<float>::min()) return Vector3::zero();
  // Dividing by the squared length lets onNormal have any length; one too short for that gives
  // zero, and ProjectOnPlane then returns v as it came.
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
  // The factor 2 holds for a unit normal: (1, -1) on normal (0, 1) has dot product -1 and becomes
  // (1, 1).
  return direction - normal * (2.0f * Dot(normal, direction));
}
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}

namespace {
// Any unit vector at right angles to the unit vector v.
Vector3 Orthogonal(const Vector3& v) {
  Vector3 axis = Cross(Vector3::right(), v);
  // When v lies almost along right, that cross product is too short to normalise reliably; up is
  // then far from v.
  if (axis.sqrMagnitude() < 1e-6f) axis = Cross(Vector3::up(), v);
  return axis.normalized();
}

// Turns unit direction a towards unit direction b by `radians` (past b if asked).
Vector3 TurnTowards(const Vector3& a, const Vector3& b, float radians) {
  Vector3 axis = Cross(a, b);
  // Equal or opposite directions leave no usable cross product. For opposite ones every
  // perpendicular axis is a shortest way round.
  if (axis.sqrMagnitude() < 1e-12f) axis = Orthogonal(a);
  return Quaternion::AngleAxis(radians * Rad2Deg, axis) * a;
}
}  // namespace

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
  const float currentLength = current.magnitude();
  const float targetLength = target.magnitude();
  // Without a direction on one side there is nothing to turn, so the move is a straight line.
  if (currentLength < 1e-6f || targetLength < 1e-6f)
    return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 a = current * (1.0f / currentLength);
  const Vector3 b = target * (1.0f / targetLength);
  const float angle = std::acos(Clamp(Dot(a, b), -1.0f, 1.0f));
  // Within reach b itself is taken, which prevents overshoot. Length changes separately, under its
  // own limit.
  const Vector3 direction = angle <= maxRadiansDelta ? b : TurnTowards(a, b, maxRadiansDelta);
  return direction * MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  const float aLength = a.magnitude();
  const float bLength = b.magnitude();
  if (aLength < 1e-6f || bLength < 1e-6f) return Lerp(a, b, t);
  const Vector3 da = a * (1.0f / aLength);
  const Vector3 db = b * (1.0f / bLength);
  const float angle = std::acos(Clamp(Dot(da, db), -1.0f, 1.0f));
  // The angle grows evenly with t and the length linearly: between perpendicular vectors of
  // lengths 1 and 3, t = 0.5 gives 45 degrees and length 2.
  return TurnTowards(da, db, angle * t) * LerpUnclamped(aLength, bLength, t);
}

// ---- rotations ----------------------------------------------------------------------

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Near 1, acos magnifies rounding errors. The threshold makes rotations less than about 0.16
  // degrees apart count as equal.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {  // the short way round
    to = Quaternion(-b.w, -b.x, -b.y, -b.z);
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sinTheta comes close to zero as a divisor, so a normalised straight
  // blend takes over.
  if (cosTheta > 0.9995f) {
    const glm::quat mix = static_cast<const glm::quat&>(a) * (1.0f - t) + static_cast<const glm::quat&>(to) * t;
    return Quaternion(mix).normalized();
  }
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  // The weights follow the arc: with theta at 60 degrees and t = 0.5 both are sin 30 / sin 60,
  // about 0.577.
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  const glm::quat mix = static_cast<const glm::quat&>(a) * wa + static_cast<const glm::quat&>(to) * wb;
  return Quaternion(mix).normalized();
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // Flipping the sign of b's weight takes the shorter arc, as the negation in SlerpUnclamped does.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const glm::quat mix = static_cast<const glm::quat&>(a) * (1.0f - t) + static_cast<const glm::quat&>(b) * (t * sign);
  return Quaternion(mix).normalized();
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 below its threshold, so this both finishes the turn and avoids
  // dividing by zero.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is capped, so a negative
  // limit turns away from the goal.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return Quaternion::identity();
  const float d = Clamp(Dot(a, b), -1.0f, 1.0f);
  if (d > 0.999999f) return Quaternion::identity();
  // For opposite directions the cross product vanishes and s nears zero, so a half turn about some
  // perpendicular axis is used instead.
  if (d < -0.999999f) return Quaternion::AngleAxis(180.0f, Orthogonal(a));
  const Vector3 axis = Cross(a, b);
  // s is twice the cosine of half the angle, which gives w and the axis scale without
  // trigonometry. At 90 degrees d is 0, s is 1.414 and w is 0.707.
  const float s = std::sqrt((1.0f + d) * 2.0f);
  return Quaternion(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s)).normalized();
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return Quaternion::identity();
  Vector3 right = Cross(up, f);
  // If up is zero or runs along forward, it cannot fix the roll; the shortest turn onto forward is
  // used instead.
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  right = right.normalized();
  // up only settles the roll; this recomputed axis is perpendicular to both others, as a rotation
  // matrix needs.
  const Vector3 trueUp = Cross(f, right);
  // The vectors become the matrix columns, the images of the x, y and z axes.
  const glm::mat3 basis(static_cast<const glm::vec3&>(right), static_cast<const glm::vec3&>(trueUp),
                        static_cast<const glm::vec3&>(f));
  return Quaternion(glm::quat_cast(basis)).normalized();
}

// ---- noise --------------------------------------------------------------------------

namespace {
// A fixed shuffle of 0..255 (from a small xorshift), doubled to skip index wrapping.
const std::array<std::uint8_t, 512>& Permutation() {
  // Built once on the first call; C++ makes the initialisation of a local static thread-safe. The
  // fixed start value gives the same table on every run.
  static const std::array<std::uint8_t, 512> table = [] {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    // Each entry is swapped with one at or below it, so the table stays a permutation. Altering
    // the seed or the order of these steps changes the noise everywhere.
    for (int i = 255; i > 0; --i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      std::swap(p[static_cast<std::size_t>(i)], p[state % static_cast<std::uint32_t>(i + 1)]);
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255u];
    return doubled;
  }();
  return table;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly; Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Gradient(std::uint8_t hash, float x, float y) {
  // The low three bits pick one of eight directions, and the result is its dot product with the
  // offset from the corner.
  switch (hash & 7u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// The lattice cell of v wrapped into 0..255, computed without a float-to-int overflow.
int Cell(float floored) {
  // A float converts to double exactly, and floor keeps negatives in range: -1 becomes -1 + 256 =
  // 255. The noise therefore repeats every 256 units on each axis.
  const double wrapped = static_cast<double>(floored) - 256.0 * std::floor(static_cast<double>(floored) / 256.0);
  return static_cast<int>(wrapped) & 255;
}
}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = Cell(fx), yi = Cell(fy);
  const float dx = x - fx, dy = y - fy;
  const auto& p = Permutation();
  const auto at = [&](int i, int j) {
    // i and j reach at most 256 and a table entry 255, so the largest index is 511, the last of
    // the doubled table.
    return p[static_cast<std::size_t>(p[static_cast<std::size_t>(i)] + j)];
  };
  const float u = Fade(dx), v = Fade(dy);
  // Each corner gets the offset measured from itself, so its contribution is zero at that corner.
  // At whole coordinates the noise is therefore 0.5.
  const float n00 = Gradient(at(xi, yi), dx, dy);
  const float n10 = Gradient(at(xi + 1, yi), dx - 1.0f, dy);
  const float n01 = Gradient(at(xi, yi + 1), dx, dy - 1.0f);
  const float n11 = Gradient(at(xi + 1, yi + 1), dx - 1.0f, dy - 1.0f);
  const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
  // Maps -1..1 onto 0..1; the clamp catches what rounding may add.
  return Clamp01(0.5f + 0.5f * n);
}

}  // namespace engine
