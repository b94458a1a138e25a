/*
 * Turns a list of pool definitions into pools on a manager, and finds a definition by its id.
 */
#include "kits/pooler/PoolConfig.h"

#include "kits/pooler/ObjectPoolerSystemLog.h"
#include "kits/pooler/PoolManager.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

void PoolConfig::InitializeAll(PoolManager* manager) const {
  if (!manager) {
    ObjectPoolerSystemLog::Error("[PoolConfig] PoolManager is null!");
    return;
  }
  for (const PoolDefinition& d : _poolDefinitions) {
    // CreatePool registers before the next definition is checked, so of two valid definitions with
    // equal ids the first one wins.
    if (!d.IsValid() || manager->HasPool(d.PoolId())) continue;
    manager->CreatePool(d.PoolId(), d.Prefab(), _prewarmOnInitialize ? d.PrewarmCount() : 0, d.MaxSize());
  }
}

const PoolDefinition* PoolConfig::GetDefinition(const PoolID* id) const {
  for (const PoolDefinition& d : _poolDefinitions) {
    if (PoolID::Same(d.PoolId(), id)) return &d;
  }
  return nullptr;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
