#include "gameplay/ball/BallGuards.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace Quorvel::Gameplay {

using engine::Vector3;

BallTunnelGuard::BallTunnelGuard(int maxHits) : _hits(static_cast<std::size_t>(std::max(1, maxHits))) {}

bool BallTunnelGuard::TryFindCrossing(const Vector3& from, const Vector3& to, float radius, float minStepRadii,
                                      Vector3& corrected) {
  corrected = to;
  const Vector3 step = to - from;
  const float length = step.magnitude();
  if (radius <= 1e-4f || length <= radius * minStepRadii) return false;
  const Vector3 direction = step / length;
  const int count = engine::PhysicsWorld::Current().SphereCastAll(
      from, radius, direction, _hits, length, Core::GameLayers::BallSolidMask, engine::QueryTriggers::Ignore);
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
      penetration = penetration + Vector3(direction.x * depth, 0.0f, direction.z * depth);
    }
    const Vector3 centre = other->WorldBounds().center;
    const Vector3 offset(position.x - centre.x, 0.0f, position.z - centre.z);
    if (offset.sqrMagnitude() > 1e-8f) away = away + offset.normalized();
  }
  std::fill(_overlaps.begin(), _overlaps.end(), nullptr);
  if (penetration.sqrMagnitude() > 1e-8f) return penetration;
  if (away.sqrMagnitude() > 1e-8f) return away.normalized() * radius;
  return Vector3::zero();
}

}  // namespace Quorvel::Gameplay
