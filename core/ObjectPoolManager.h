#pragma once
// The base kit's per-template object pool: idle instances queued by their template's
// name, created on first use and kept across scene loads. Active instances are never
// touched by the pool.

#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace ObjectPooling {

// Told when an instance is handed out again for a template.
class IRetrievedPoolObject {
 public:
  virtual ~IRetrievedPoolObject() = default;
  virtual void RetrievedFromPool(engine::Object& prefab) = 0;
};

// Told when an instance went back into its pool.
class IDespawnedPoolObject {
 public:
  virtual ~IDespawnedPoolObject() = default;
  virtual void ReturnedToPool() = 0;
};

class ObjectPoolManager : public engine::Component {
 public:
  int _initialCapacity = 32;

  void SetInitialCapacity(int capacity) { _initialCapacity = capacity; }

  // The oldest idle instance of the template's pool, else a new one. Empty once the
  // manager was destroyed.
  engine::Handle<engine::Object> SpawnGameObject(engine::Object& prefab, bool setActive);
  engine::Handle<engine::Object> SpawnGameObject(engine::Object& prefab, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation, bool setActive);
  // Deactivates the instance and queues it under its name; nothing for null or for an
  // instance already queued.
  void DespawnGameObject(engine::Object* instance);
  // Destroys every idle instance of the template's pool.
  void PermanentlyDestroyGameObjectsOfType(engine::Object& prefab);
  // Destroys the idle instances of the template's pool; with no template, of every pool,
  // and forgets the pools.
  void EmptyPool(engine::Object* prefab);

  // Idle instances queued for the template's name.
  int IdleCount(const std::string& prefabName) const;

 protected:
  void OnDestroy() override { *destroyed_ = true; }

 private:
  using Queue = std::deque<engine::Handle<engine::Object>>;

  engine::Handle<engine::Object> Spawn(engine::Object& prefab, const engine::Vector3* position,
                                       const engine::Quaternion* rotation, bool setActive);
  Queue& PoolOf(const std::string& name);
  static void DestroyIdle(Queue& queue);

  engine::Fresh<std::map<std::string, Queue>> pools_;
  engine::Fresh<bool> destroyed_;
};

}  // namespace ObjectPooling
