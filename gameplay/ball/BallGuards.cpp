/*
 * Guards a ball's step with physics queries. BallTunnelGuard casts a sphere along the step and
 * reports the first surface crossed, and BallUnstick sums horizontal pushes out of overlapped
 * objects. SharedStepCast lets one cast serve two askers: Cast must come before Read, and Read
 * gives hits only for the identical segment and a subset of the cast layers, otherwise -1, on
 * which the asker casts for itself.
 */
#include "gameplay/ball/BallGuards.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"

namespace Quorvel::Gameplay {

using engine::SameBits;
using engine::Vector3;

SharedStepCast::SharedStepCast(std::uint32_t sharedLayers, int capacity)
    : _sharedLayers(sharedLayers), _hits(static_cast<std::size_t>(std::max(1, capacity))) {}

void SharedStepCast::Cast(const Vector3& origin, float radius, const Vector3& direction, float length,
                          std::uint32_t layers) {
  _castLayers = layers | _sharedLayers;
  // The exact arguments are kept because Read accepts only a request that matches them bit for
  // bit.
  _origin = origin;
  _radius = radius;
  _direction = direction;
  _length = length;
  _count = engine::PhysicsWorld::Current().SphereCastAll(origin, radius, direction, _hits, length, _castLayers,
                                                         engine::QueryTriggers::Ignore);
}

int SharedStepCast::Read(const Vector3& origin, float radius, const Vector3& direction, float length,
                         std::uint32_t layers, std::span<engine::RaycastHit> out) const {
  // A negative count means nothing was cast since Forget; a layer outside the last cast has
  // unknown hits, which is not the same as none.
  if (_count < 0 || (layers & ~_castLayers) != 0) return -1;
  // Bit for bit the segment cast: a signed zero or a NaN in the direction would cast otherwise.
  if (!SameBits(origin, _origin) || !SameBits(direction, _direction) || !SameBits(radius, _radius) ||
      !SameBits(length, _length)) {
    return -1;
  }
  // A full buffer may have dropped hits.
  if (_count >= static_cast<int>(_hits.size())) return -1;
  int count = 0;
  for (int i = 0; i < _count; ++i) {
    const engine::RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
    if (hit.distance != hit.distance) return -1;  // unordered: the sorts may differ
    if (((layers >> static_cast<unsigned>(hit.layer)) & 1u) == 0) continue;
    // The asker's cast would have kept only the nearest that fit its buffer.
    if (count == static_cast<int>(out.size())) return -1;
    out[static_cast<std::size_t>(count++)] = hit;
  }
  return count;
}

BallTunnelGuard::BallTunnelGuard(int maxHits) : _hits(static_cast<std::size_t>(std::max(1, maxHits))) {}

bool BallTunnelGuard::TryFindCrossing(const Vector3& from, const Vector3& to, float radius, float minStepRadii,
                                      Vector3& corrected, SharedStepCast* shared) {
  // Set before the first return, so the caller can use corrected whatever the result.
  corrected = to;
  const Vector3 step = to - from;
  const float length = step.magnitude();
  // With radius 0.1 and minStepRadii 2, a step of 0.2 is left alone and one of 0.21 is cast. For a
  // non-negative minStepRadii this also keeps the division below away from a zero length.
  if (!Watches(length, radius, minStepRadii)) return false;
  const Vector3 direction = step / length;
  constexpr std::uint32_t Solid = Core::GameLayers::BallSolidMask;
  int count = -1;
  if (shared) {
    shared->Cast(from, radius, direction, length, Solid);
    count = shared->Read(from, radius, direction, length, Solid, _hits);
  }
  // Reached without a shared cast as well as when Read could not answer; a count of 0 is a valid
  // answer and is not cast again.
  if (count < 0) {
    count = engine::PhysicsWorld::Current().SphereCastAll(from, radius, direction, _hits, length, Solid,
                                                          engine::QueryTriggers::Ignore);
  }
  // Starting at the full length means a surface met exactly at the end of the step does not count
  // as crossed.
  float nearest = length;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const float distance = _hits[static_cast<std::size_t>(i)].distance;
    // Surfaces already touched at the start were not crossed.
    if (distance > 1e-4f && distance < nearest) {
      nearest = distance;
      found = true;
    }
  }
  if (!found) return false;
  // This is the sphere's centre at first touch, not the contact point: from z 0 towards z 4 with a
  // hit at distance 1.5 gives z 1.5.
  corrected = from + direction * nearest;
  return true;
}

BallUnstick::BallUnstick(engine::Handle<engine::Collider> collider, int maxOverlaps)
    : _collider(collider), _overlaps(static_cast<std::size_t>(std::max(1, maxOverlaps)), nullptr) {}

Vector3 BallUnstick::ExitVector(const Vector3& position, const engine::Quaternion& rotation, float radius) {
  engine::Collider* self = _collider.Get();
  if (!self) return Vector3::zero();
  auto& world = engine::PhysicsWorld::Current();
  const int count = world.OverlapSphere(position, radius, _overlaps, Core::GameLayers::ObjectMask,
                                        engine::QueryTriggers::Ignore);
  if (count <= 0) return Vector3::zero();
  Vector3 penetration;
  Vector3 away;
  for (int i = 0; i < count; ++i) {
    engine::Collider* other = _overlaps[static_cast<std::size_t>(i)];
    if (!other) continue;
    const engine::Transform& otherPose = other->Owner().Transform();
    Vector3 direction;
    float depth = 0.0f;
    if (world.ComputePenetration(*self, position, rotation, *other, otherPose.position(), otherPose.rotation(),
                                 direction, depth)) {
      // Only the horizontal part counts: depth 0.2 along (0.6, 0.8, 0) adds (0.12, 0, 0).
      penetration = penetration + Vector3(direction.x * depth, 0.0f, direction.z * depth);
    }
    const Vector3 centre = other->WorldBounds().center;
    const Vector3 offset(position.x - centre.x, 0.0f, position.z - centre.z);
    // An object centred almost exactly above or below the ball gives no usable direction and is
    // skipped.
    if (offset.sqrMagnitude() > 1e-8f) away = away + offset.normalized();
  }
  // Cleared so that no raw collider pointer outlives this call in the buffer.
  std::fill(_overlaps.begin(), _overlaps.end(), nullptr);
  // Real penetration wins. When it is flat or cancels out, for instance between two opposite
  // objects, the ball moves one radius away from the objects' centres instead.
  if (penetration.sqrMagnitude() > 1e-8f) return penetration;
  if (away.sqrMagnitude() > 1e-8f) return away.normalized() * radius;
  return Vector3::zero();
}

}  // namespace Quorvel::Gameplay
