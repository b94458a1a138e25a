/*
 * Forwards spawn and despawn calls to QuickPool and adds a delayed despawn, which hands the
 * instance to an AutoDespawn timer, and lookups of the PooledObject stamp on an instance.
 */
#include "kits/pooler/PoolExtensions.h"

#include "kits/pooler/AutoDespawn.h"
#include "kits/pooler/QuickPool.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

engine::Object* PoolExtensions::Spawn(engine::Object* prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, engine::Transform* parent) {
  return QuickPool::Spawn(prefab, position, rotation, parent);
}

engine::Object* PoolExtensions::Spawn(engine::Object* prefab, engine::Transform* parent) {
  return QuickPool::Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), parent);
}

engine::Object* PoolExtensions::Spawn2D(engine::Object* prefab, const engine::Vector2& position, float rotationZ) {
  return QuickPool::Spawn2D(prefab, position, rotationZ);
}

void PoolExtensions::Despawn(engine::Object* instance) { QuickPool::Despawn(instance); }

void PoolExtensions::DespawnDelayed(engine::Object* instance, float delay) {
  if (!instance || delay <= 0.0f) {
    Despawn(instance);
    return;
  }
  // An existing timer is reused, so a second call replaces the time left instead of starting
  // another countdown: a delay of 3 followed by one of 5 leaves 5.
  AutoDespawn* timer = instance->GetComponent<AutoDespawn>();
  if (!timer) timer = &instance->AddComponent<AutoDespawn>();
  timer->ResetTimer(delay);
}

bool PoolExtensions::IsPooled(const engine::Object* instance) {
  // Null and objects without a stamp both give false, so any object may be asked.
  const Pools::PooledObject* stamp = GetPooledObject(instance);
  return stamp && stamp->IsPooled();
}

Pools::PooledObject* PoolExtensions::GetPooledObject(const engine::Object* instance) {
  return instance ? instance->GetComponent<Pools::PooledObject>() : nullptr;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
