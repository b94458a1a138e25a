#pragma once
// A set of pool definitions that creates its pools through the pool manager at once. Composed
// in code with the scene (its definitions refer to templates and id assets).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

class PoolManager;

class PoolDefinition {
 public:
  PoolDefinition() = default;
  PoolDefinition(std::shared_ptr<PoolID> poolId, engine::Object* prefab, int prewarmCount = 10, int maxSize = 100,
                 std::string note = {})
      : _poolId(std::move(poolId)),
        _prefab(prefab ? prefab->GetHandle() : engine::Handle<engine::Object>()),
        _prewarmCount(prewarmCount),
        _maxSize(maxSize),
        _note(std::move(note)) {}

  std::shared_ptr<PoolID> _poolId;
  engine::Handle<engine::Object> _prefab;
  int _prewarmCount = 10;
  int _maxSize = 100;
  std::string _note;

  const PoolID* PoolId() const { return _poolId.get(); }
  engine::Object* Prefab() const { return _prefab.Get(); }
  int PrewarmCount() const { return _prewarmCount; }
  int MaxSize() const { return _maxSize; }
  const std::string& Note() const { return _note; }
  bool IsValid() const { return _poolId && _prefab.Get(); }
};

struct PoolConfig {
  std::vector<PoolDefinition> _poolDefinitions;
  bool _prewarmOnInitialize = true;

  int Count() const { return static_cast<int>(_poolDefinitions.size()); }
  const std::vector<PoolDefinition>& Definitions() const { return _poolDefinitions; }

  // Creates every valid definition's pool by id, in list order; ids already registered keep
  // their pools.
  void InitializeAll(PoolManager* manager) const;
  // The first definition whose id equals id (an absent id matches the first without one).
  const PoolDefinition* GetDefinition(const PoolID* id) const;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
