#pragma once
// What the pool manager offers, split by concern, and the registry it keeps its pools in.
// Pools are shared: the registry, the manager and whoever warms a pool hold the same one.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/OrderedMap.h"
#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {
struct SmartResizeConfig;
}

namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces {

using PoolRef = std::shared_ptr<Pools::GameObjectPool>;
using Managers::PoolID;

// One id pool of the registry: the id (its first registration) and the pool.
struct IdPool {
  PoolID id;
  PoolRef pool;
};
using StringPoolMap = Managers::OrderedMap<std::string, PoolRef>;
using IdPoolMap = Managers::OrderedMap<std::string, IdPool>;  // keyed by the id's name

// The key is the pool's text key, or the asset name of its id.
class IPoolLifecycleObserver {
 public:
  virtual ~IPoolLifecycleObserver() = default;
  virtual void OnPoolCreated(const std::string& key, int initialSize) = 0;
  virtual void OnPoolDestroyed(const std::string& key) = 0;
  virtual void OnSpawn(const std::string& key, engine::Object* obj) = 0;
  virtual void OnDespawn(const std::string& key, engine::Object* obj) = 0;
  virtual void OnPoolResized(const std::string& key, int oldSize, int newSize) = 0;
};

class iPoolObserverManager {
 public:
  virtual ~iPoolObserverManager() = default;
  virtual void RegisterObserver(IPoolLifecycleObserver* observer) = 0;
  virtual void UnregisterObserver(IPoolLifecycleObserver* observer) = 0;
};

class iPoolSpawner {
 public:
  virtual ~iPoolSpawner() = default;
  virtual engine::Object* Spawn(const PoolID* id, const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
  virtual engine::Object* Spawn2D(const PoolID* id, const engine::Vector2& position, float rotationZ) = 0;
  virtual void Despawn(const PoolID* id, engine::Object* obj) = 0;
  virtual engine::Object* Spawn(const std::string& key, const engine::Vector3& position,
                                const engine::Quaternion& rotation) = 0;
  virtual engine::Object* Spawn2D(const std::string& key, const engine::Vector2& position, float rotationZ) = 0;
  virtual void Despawn(const std::string& key, engine::Object* obj) = 0;
};

class iPoolQuery {
 public:
  virtual ~iPoolQuery() = default;
  virtual bool HasPool(const std::string& key) const = 0;
  virtual bool HasPool(const PoolID* id) const = 0;
  virtual bool TryGetPool(const std::string& key, PoolRef& pool) const = 0;
  virtual bool TryGetPool(const PoolID* id, PoolRef& pool) const = 0;
  // (live count, idle count); (0, 0) for a missing pool.
  virtual std::pair<int, int> GetPoolStatistics(const std::string& key) const = 0;
  virtual std::pair<int, int> GetPoolStatistics(const PoolID* id) const = 0;
};

class iPoolCreator {
 public:
  virtual ~iPoolCreator() = default;
  virtual void CreatePool(const PoolID* id, engine::Object* prefab, int prewarm, int max) = 0;
  virtual void CreatePool(const std::string& key, engine::Object* prefab, int prewarm, int max) = 0;
  virtual void TrimPool(const std::string& key, int instanceCountToRemove) = 0;
  virtual void TrimPool(const PoolID* id, int instanceCountToRemove) = 0;
  virtual void ClearAll() = 0;
  virtual void PrewarmAll(int count) = 0;
};

class iPoolResizeController {
 public:
  virtual ~iPoolResizeController() = default;
  virtual void ForceSmartResize() = 0;
  virtual void SetSmartResizeConfig(const Managers::SmartResizeConfig& config) = 0;
  virtual void SetSmartResizeEnabled(bool enabled) = 0;
};

class IPoolManager : public iPoolObserverManager,
                     public iPoolSpawner,
                     public iPoolQuery,
                     public iPoolCreator,
                     public iPoolResizeController {};

class IPoolRegistry {
 public:
  virtual ~IPoolRegistry() = default;
  virtual bool Register(const std::string& key, PoolRef pool) = 0;
  virtual bool Register(const PoolID* id, PoolRef pool) = 0;
  virtual bool Unregister(const std::string& key) = 0;
  virtual bool Unregister(const PoolID* id) = 0;
  virtual bool HasPool(const std::string& key) const = 0;
  virtual bool HasPool(const PoolID* id) const = 0;
  virtual bool TryGetPool(const std::string& key, PoolRef& pool) const = 0;
  virtual bool TryGetPool(const PoolID* id, PoolRef& pool) const = 0;
  virtual int StringPoolCount() const = 0;
  virtual int IdPoolCount() const = 0;
  virtual int TotalPoolCount() const = 0;
  virtual void ClearRegistry() = 0;
  // Live views in registration order; copy the keys before changing the registry in a walk.
  virtual const StringPoolMap& GetAllStringPools() const = 0;
  virtual const IdPoolMap& GetAllIdPools() const = 0;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces
