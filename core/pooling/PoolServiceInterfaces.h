#pragma once
// What the game asks of its level-scoped pools: renting by template, the statistics the
// performance layer reads, the level cycle the load routine drives, and the demand a
// booster declares before a level is built.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PooledObject.h"

namespace Quorvel::Core::Pooling {

using GameObjectPool = CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;

class IPoolService {
 public:
  virtual ~IPoolService() = default;
  // The first creation of a template's pool fixes its live cap: 1 or more recycles the oldest
  // live instance at the cap, 0 grows without limit. None for a null template.
  virtual GameObjectPool* GetOrCreate(engine::Object* prefab, int prewarm, int maxLive = 0) = 0;
  // Declares this level's demand; creates no instance.
  virtual GameObjectPool* Reserve(engine::Object* prefab, int count, int maxLive = 0) = 0;
  virtual engine::Object* Spawn(engine::Object* prefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation, engine::Transform* parent = nullptr) = 0;
  // The instance's T; an instance without one goes back to its pool and none is answered.
  template <class T>
  T* Spawn(engine::Object* prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
           engine::Transform* parent = nullptr);
  // Back to its pool; an instance that did not come from one is destroyed.
  virtual void Despawn(engine::Object* instance) = 0;
  virtual void DespawnAll() = 0;
  virtual void Clear() = 0;
};

class IPoolStatistics {
 public:
  virtual ~IPoolStatistics() = default;
  virtual int PoolCount() const = 0;
  virtual int TotalLive() const = 0;
  virtual int TotalIdle() const = 0;
  virtual int TotalInstantiated() const = 0;
  // Instances created after the level became playable (pool misses); 0 while not playing.
  virtual int InstantiatedDuringPlay() const = 0;
  virtual int TotalRecycled() const = 0;
};

class IPoolLevelLifecycle {
 public:
  virtual ~IPoolLevelLifecycle() = default;
  virtual void BeginLevel() = 0;
  virtual int TrimForLevel(int retainUnused) = 0;
  virtual int PendingWarmCount() const = 0;
  // A routine to run once per frame until the demanded instances exist.
  virtual engine::Routine WarmReserved(float frameBudgetMs) = 0;
  virtual void NotifyLevelPlayable() = 0;
};

class IPoolDemandSource {
 public:
  virtual ~IPoolDemandSource() = default;
  virtual void DeclarePoolDemand(IPoolService& pools) = 0;
};

template <class T>
T* IPoolService::Spawn(engine::Object* prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                       engine::Transform* parent) {
  engine::Object* instance = Spawn(prefab, position, rotation, parent);
  if (!instance) return nullptr;
  using CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;
  PooledObject* stamp = instance->GetComponent<PooledObject>();
  T* typed = stamp ? stamp->GetCachedComponent<T>() : instance->GetComponent<T>();
  if (!typed) Despawn(instance);
  return typed;
}

}  // namespace Quorvel::Core::Pooling
