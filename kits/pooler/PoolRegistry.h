#pragma once
// The pools of the manager by text key and by id. The two are separate name spaces: a key and
// an id with the same name are two pools. The first registration of a name stays.

#include <cstddef>

#include "kits/pooler/PoolManagerInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

class PoolRegistry final : public Interfaces::IPoolRegistry {
 public:
  static constexpr int DEFAULT_INITIAL_CAPACITY = 16;

  explicit PoolRegistry(int initialCapacity = DEFAULT_INITIAL_CAPACITY);

  bool Register(const std::string& key, Interfaces::PoolRef pool) override;
  bool Register(const PoolID* id, Interfaces::PoolRef pool) override;
  bool Unregister(const std::string& key) override;
  bool Unregister(const PoolID* id) override;
  bool HasPool(const std::string& key) const override;
  bool HasPool(const PoolID* id) const override;
  bool TryGetPool(const std::string& key, Interfaces::PoolRef& pool) const override;
  bool TryGetPool(const PoolID* id, Interfaces::PoolRef& pool) const override;
  int StringPoolCount() const override { return static_cast<int>(_stringPools.size()); }
  int IdPoolCount() const override { return static_cast<int>(_idPools.size()); }
  int TotalPoolCount() const override { return StringPoolCount() + IdPoolCount(); }
  void ClearRegistry() override;
  const Interfaces::StringPoolMap& GetAllStringPools() const override { return _stringPools; }
  const Interfaces::IdPoolMap& GetAllIdPools() const override { return _idPools; }

  // Without copying the shared pointer: the hot spawn path of the manager.
  Pools::GameObjectPool* Find(const std::string& key) const;
  Pools::GameObjectPool* Find(const PoolID* id) const;

  // (live count, idle count); (0, 0) when the pool is missing.
  std::pair<int, int> GetStatistics(const std::string& key) const;
  std::pair<int, int> GetStatistics(const PoolID* id) const;

 private:
  Interfaces::StringPoolMap _stringPools;
  Interfaces::IdPoolMap _idPools;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
