#pragma once
// The quick pool's operations written as calls on a template or an instance, plus a delayed
// despawn and two queries.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

class PoolExtensions {
 public:
  static engine::Object* Spawn(engine::Object* prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  static engine::Object* Spawn(engine::Object* prefab, engine::Transform* parent);
  static engine::Object* Spawn2D(engine::Object* prefab, const engine::Vector2& position, float rotationZ);
  static void Despawn(engine::Object* instance);
  // Through the instance's AutoDespawn (added when missing): lifetime and time left become
  // max(0.1, delay); whether the countdown runs is left as it is. 0 or less: at once.
  static void DespawnDelayed(engine::Object* instance, float delay);
  static bool IsPooled(const engine::Object* instance);
  static Pools::PooledObject* GetPooledObject(const engine::Object* instance);
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
