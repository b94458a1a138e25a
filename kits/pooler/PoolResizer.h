#pragma once
// Smart resizing: at an interval, pools whose idle stock has grown large next to their live
// use lose surplus idle instances, at most a batch per pool and pass; each trim is reported.

#include <string>
#include <vector>

#include "engine/delegates/Event.h"
#include "kits/pooler/PoolManagerInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

struct SmartResizeConfig {
  bool Enabled = false;
  float CheckInterval = 10.0f;  // seconds between passes
  int TrimThreshold = 20;       // least idle count considered; half of it is the least kept
  int BatchSize = 10;           // most destroyed per pool and pass
  float ReserveMultiplier = 2.0f;  // idle instances kept per live one

  static SmartResizeConfig Default() { return {}; }
};

struct ResizeEventData {
  std::string PoolKey;  // text key, or the id's asset name
  int OldInactiveCount = 0;
  int NewInactiveCount = 0;
  int TrimmedCount = 0;
};

class PoolResizer final {
 public:
  // A missing registry throws std::invalid_argument("registry").
  explicit PoolResizer(Interfaces::IPoolRegistry* registry, SmartResizeConfig config = SmartResizeConfig::Default());

  engine::Event<const ResizeEventData&> OnPoolTrimmed;

  // The periodic pass; the manager calls it each frame with the unscaled frame time.
  void Update(float deltaTime);
  // One pass now, enabled or not.
  void ForceResize();
  void SetConfig(const SmartResizeConfig& newConfig) { _config = newConfig; }
  const SmartResizeConfig& GetConfig() const { return _config; }
  void SetEnabled(bool enabled) { _config.Enabled = enabled; }

  // Idle instances one pass would destroy in a pool with these counts.
  static int CalculateTrimCount(int activeCount, int inactiveCount, const SmartResizeConfig& config);

 private:
  void RunPass();
  void TryTrimPool(const std::string& key, Pools::GameObjectPool& pool);

  Interfaces::IPoolRegistry* _registry;
  SmartResizeConfig _config;
  float _timer = 0.0f;
  std::vector<std::string> _keysToCheck;
  std::vector<PoolID> _idsToCheck;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
