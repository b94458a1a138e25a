#pragma once
// Spawning without set-up: the first spawn of a template creates its pool (prewarmed with 5,
// at most 100 idle, no live cap) under "--- QuickPool Container ---", which survives scene
// loads. The pools live for the whole run of a runtime; a new runtime starts with none.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "kits/pooler/GameObjectPool.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

class QuickPool {
 public:
  static constexpr const char* ContainerName = "--- QuickPool Container ---";

  // No parent means the pool's holder. A missing template logs an error and answers none;
  // while quitting, none.
  static engine::Object* Spawn(engine::Object* prefab, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  static engine::Object* Spawn(engine::Object* prefab);
  static engine::Object* Spawn(engine::Object* prefab, engine::Transform* parent);
  static engine::Object* Spawn2D(engine::Object* prefab, const engine::Vector2& position, float rotationZ);
  // Back to whichever pool owns it; an object that is not pooled is deactivated.
  static void Despawn(engine::Object* instance);
  static void Prewarm(engine::Object* prefab, int count);
  static void ClearAll();
  static bool HasPool(const engine::Object* prefab);
  static int PoolCount();
  static void ResetStaticFields();

  // The template's quick pool; none when missing (for tests and tools).
  static Pools::GameObjectPool* FindPool(const engine::Object* prefab);

 private:
  static Pools::GameObjectPool& PoolFor(engine::Object& prefab);
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
