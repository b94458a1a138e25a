/*
 * Trims surplus idle instances from the pools in a registry, either when Update's timer runs out
 * or on ForceResize. Both go through RunPass, which visits text-keyed pools first and id pools
 * second, and lets CalculateTrimCount decide how many each pool loses.
 */
#include "kits/pooler/PoolResizer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/math/Maths.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

// The registry is not owned and must outlive the resizer.
PoolResizer::PoolResizer(Interfaces::IPoolRegistry* registry, SmartResizeConfig config)
    : _registry(registry), _config(config) {
  if (!registry) throw std::invalid_argument("registry");
  _keysToCheck.reserve(16);
  _idsToCheck.reserve(16);
}

int PoolResizer::CalculateTrimCount(int activeCount, int inactiveCount, const SmartResizeConfig& config) {
  if (inactiveCount < config.TrimThreshold) return 0;
  const int byUse = engine::RoundToInt(config.ReserveMultiplier * static_cast<float>(activeCount));
  // With the defaults, 12 live and 30 idle keep 24 and trim 6; 5 live and 30 idle keep 10, and the
  // surplus of 20 is cut to a batch of 10.
  const int reserve = std::max(config.TrimThreshold / 2, byUse);
  if (reserve >= inactiveCount) return 0;
  return std::max(0, std::min(inactiveCount - reserve, config.BatchSize));
}

void PoolResizer::Update(float deltaTime) {
  if (!_config.Enabled) return;
  _timer += deltaTime;
  if (_timer >= _config.CheckInterval) {
    // Reset to zero rather than reduced by the interval, so one long frame causes one pass, not
    // several.
    _timer = 0.0f;
    RunPass();
  }
}

void PoolResizer::ForceResize() { RunPass(); }

void PoolResizer::RunPass() {
  // Keys are copied first: a trim handler may change the registry during the pass.
  _keysToCheck.clear();
  for (const auto& entry : _registry->GetAllStringPools()) _keysToCheck.push_back(entry.first);
  for (const std::string& key : _keysToCheck) {
    Interfaces::PoolRef pool;
    // Looked up again because a handler may have removed the pool; the local reference keeps it
    // alive through its own trim.
    if (_registry->TryGetPool(key, pool) && pool) TryTrimPool(key, *pool);
  }

  _idsToCheck.clear();
  for (const auto& entry : _registry->GetAllIdPools()) _idsToCheck.push_back(entry.second.id);
  for (const PoolID& id : _idsToCheck) {
    Interfaces::PoolRef pool;
    if (_registry->TryGetPool(&id, pool) && pool) TryTrimPool(id.Name(), *pool);
  }
}

void PoolResizer::TryTrimPool(const std::string& key, Pools::GameObjectPool& pool) {
  const int idle = pool.CountInactive();
  const int count = CalculateTrimCount(pool.CountActive(), idle, _config);
  if (count < 1) return;
  pool.Trim(count);
  if (!OnPoolTrimmed.Empty()) OnPoolTrimmed.Invoke(ResizeEventData{key, idle, idle - count, count});
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
