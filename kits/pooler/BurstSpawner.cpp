/*
 * Spawns a number of pooled instances at random points around a centre and, when asked, throws
 * each one outward straight after it appears. The public bursts differ just in centre and count
 * and all end in BurstAround, which picks a point, asks the pool manager for an instance and
 * passes it to Throw. Throw remembers which kind of body it found, so the component lookup that
 * decides this runs once per spawner.
 */
#include "kits/pooler/BurstSpawner.h"

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "kits/pooler/PoolManager.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {
constexpr float NearlyZero = 0.00001f;
}

void BurstSpawner::Burst() { BurstAround(Transform().position() + _offset, _count); }

void BurstSpawner::Burst(int count) { BurstAround(Transform().position() + _offset, count); }

void BurstSpawner::BurstAt(const engine::Vector3& center) { BurstAround(center, _count); }

void BurstSpawner::BurstAround(const engine::Vector3& center, int count) {
  if (count < 1) return;
  for (int i = 0; i < count; ++i) {
    engine::Random& random = engine::Random::Default();
    engine::Vector3 offset;
    if (_shape == BurstShape::Sphere) {
      offset = random.InsideUnitSphere() * _radius;
    } else {
      // The disc lies in the XY plane, so with this shape an instance keeps the centre's z.
      const engine::Vector2 disc = random.InsideUnitCircle() * _radius;
      offset = engine::Vector3(disc.x, disc.y, 0.0f);
    }
    // Without an id or a key nothing is spawned, yet the random draws above still happen on each
    // turn.
    if (!_poolId && _poolKey.empty()) continue;
    Managers::PoolManager* manager = Managers::PoolManager::Instance();
    if (!manager) return;
    engine::Object* spawned = _poolId ? manager->Spawn(_poolId.get(), center + offset, engine::Quaternion::identity())
                                      : manager->Spawn(_poolKey, center + offset, engine::Quaternion::identity());
    if (spawned && _applyForce) Throw(*spawned, center);
  }
}

void BurstSpawner::Throw(engine::Object& instance, const engine::Vector3& center) {
  // The first thrown instance decides the type for all later ones. An instance lacking that kind
  // of body fails the null check below and is left unthrown.
  if (!*_physicsTypeCached) {
    if (instance.GetComponent<engine::RigidBody>()) {
      *_cachedPhysicsType = PhysicsType::Rigidbody3D;
    } else if (instance.GetComponent<engine::RigidBody2D>()) {
      *_cachedPhysicsType = PhysicsType::Rigidbody2D;
    } else {
      *_cachedPhysicsType = PhysicsType::None;
    }
    *_physicsTypeCached = true;
  }
  switch (*_cachedPhysicsType) {
    case PhysicsType::Rigidbody3D:
      if (auto* body = instance.GetComponent<engine::RigidBody>()) {
        // A reused instance may still carry motion from its last use, which would add to the new
        // throw.
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        body->AddExplosionForce(_forceStrength, center, _radius, _upwardForce);
      }
      break;
    case PhysicsType::Rigidbody2D:
      if (auto* body = instance.GetComponent<engine::RigidBody2D>()) {
        body->SetVelocity(engine::Vector2::zero());
        body->SetAngularVelocity(0.0f);
        const engine::Vector3 away = instance.Transform().position() - center;
        engine::Vector2 d(away.x, away.y);
        const float length = glm::length(static_cast<const glm::vec2&>(d));
        // An instance right on the centre has no outward direction, so it gets the upward part
        // alone. With the default forces, one 0.5 to the right has d = (1, 0) and receives the
        // impulse (5, 2).
        d = length > NearlyZero ? engine::Vector2(d / length) : engine::Vector2::zero();
        body->AddForce(d * _forceStrength + engine::Vector2::up() * _upwardForce, engine::ForceMode::Impulse);
      }
      break;
    case PhysicsType::None:
      break;
  }
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
