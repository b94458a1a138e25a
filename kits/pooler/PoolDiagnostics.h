#pragma once
// Per-pool statistics kept from the pool manager's notifications (register it with
// RegisterObserver): counts, peaks, spawn and despawn rates, expansions and shrinks. The
// counts follow the notifications only; they are never read back from the pools.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kits/pooler/OrderedMap.h"
#include "kits/pooler/PoolManagerInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

struct PoolStatisticsData {
  std::string PoolKey;
  int TotalSpawnCalls = 0;
  int TotalDespawnCalls = 0;
  int PeakActiveCount = 0;
  int CurrentActiveCount = 0;
  int CurrentInactiveCount = 0;
  int ExpandCount = 0;
  int ShrinkCount = 0;
  float SpawnPerSecond = 0.0f;
  float DespawnPerSecond = 0.0f;
  float CreationTime = 0.0f;  // scaled game seconds

  float Utilization() const {
    const int all = CurrentActiveCount + CurrentInactiveCount;
    return all < 1 ? 0.0f : static_cast<float>(CurrentActiveCount) / static_cast<float>(all);
  }
};

class PoolDiagnostics final : public engine::Component, public Interfaces::IPoolLifecycleObserver {
 public:
  using StatisticsMap = OrderedMap<std::string, PoolStatisticsData>;

  float _rateCalculationInterval = 1.0f;

  // The current instance; creates nothing.
  static PoolDiagnostics* Instance();

  const StatisticsMap& AllStatistics() const { return *_statistics; }
  int TrackedPoolCount() const { return static_cast<int>(_statistics->size()); }
  // An all-zero record without a key when the pool is not tracked.
  PoolStatisticsData GetStatistics(const std::string& key) const;
  bool IsTracking(const std::string& key) const { return _statistics->Contains(key); }
  void ResetAllStatistics();
  std::string GetSummary();

  void OnPoolCreated(const std::string& key, int initialSize) override;
  void OnPoolDestroyed(const std::string& key) override;
  void OnSpawn(const std::string& key, engine::Object* obj) override;
  void OnDespawn(const std::string& key, engine::Object* obj) override;
  void OnPoolResized(const std::string& key, int oldSize, int newSize) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Fresh<StatisticsMap> _statistics;
  engine::Fresh<OrderedMap<std::string, int>> _spawnCountLastInterval;
  engine::Fresh<OrderedMap<std::string, int>> _despawnCountLastInterval;
  engine::Fresh<float> _rateTimer;
  engine::Fresh<std::vector<std::string>> _keysCacheList;
  engine::Fresh<std::string> _summaryCacheSb;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
