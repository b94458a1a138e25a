#pragma once
// Fills keyed pools of the pool manager with idle instances ahead of need: at once, over
// frames within a per-pass time budget, or as a task that warms one batch per frame and can be
// cancelled. Routines and tasks hold the prewarmer by handle: if it is destroyed meanwhile,
// they go on warming and its events are no longer raised.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "kits/pooler/PoolTask.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

enum class WarmingStrategy : std::int32_t { Immediate = 0, OverFrames = 1, OnDemand = 2, Hybrid = 3 };

struct PrewarmConfig {
  std::string PoolKey;
  int TotalCount = 0;
  int BatchSize = 0;
  WarmingStrategy Strategy = WarmingStrategy::Immediate;

  static PrewarmConfig Default(std::string key, int count) {
    return PrewarmConfig{std::move(key), count, 10, WarmingStrategy::OverFrames};
  }
};

class PoolPrewarmer final : public engine::Component {
 public:
  static constexpr float HYBRID_IMMEDIATE_RATIO = 0.3f;

  int _defaultBatchSize = 10;      // for a batch size below 1
  int _framesBetweenBatches = 0;   // empty frames between passes (negative reads as 0)
  float _targetFrameTimeMs = 16.6f;  // one pass's budget; its first batch always runs

  // The first active prewarmer in the loaded scenes, else one added to the pool manager's
  // object; none while quitting.
  static PoolPrewarmer* Instance();

  engine::Event<const std::string&, int>& OnPrewarmStarted() { return *started_; }
  engine::Event<const std::string&, float>& OnPrewarmProgress() { return *progress_; }
  engine::Event<const std::string&>& OnPrewarmCompleted() { return *completed_; }

  void Prewarm(const PrewarmConfig& config);

  // For the caller to start; onProgress hears the progress after each pass.
  engine::Routine PrewarmPoolCoroutine(std::string poolKey, int count, int batchSize,
                                       engine::Action<float> onProgress = {});
  // Each config's pool over frames in list order (their strategies are ignored).
  engine::Routine PrewarmMultipleCoroutine(std::vector<PrewarmConfig> configs,
                                           engine::Action<float> onTotalProgress = {});
  // One batch per resumption, no time budget.
  PoolTask PrewarmPoolAsync(std::string poolKey, int count, int batchSize, CancellationToken cancellationToken = {},
                            engine::Action<float> onProgress = {});
  PoolTask PrewarmMultipleAsync(std::vector<PrewarmConfig> configs, CancellationToken cancellationToken = {},
                                engine::Action<float> onTotalProgress = {});

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  struct Settings {
    int defaultBatchSize;
    int framesBetweenBatches;
    float targetFrameTimeMs;
  };

  void PrewarmImmediate(const std::string& poolKey, int count);
  Settings CurrentSettings() const { return {_defaultBatchSize, _framesBetweenBatches, _targetFrameTimeMs}; }

  static engine::Routine WarmRoutine(engine::Handle<PoolPrewarmer> self, std::string key, int count, int batchSize,
                                     engine::Action<float> onProgress, Settings settings);
  static engine::Routine WarmManyRoutine(engine::Handle<PoolPrewarmer> self, std::vector<PrewarmConfig> configs,
                                         engine::Action<float> onTotalProgress, Settings settings);
  static PoolTask WarmTask(engine::Handle<PoolPrewarmer> self, std::string key, int count, int batchSize,
                           CancellationToken token, engine::Action<float> onProgress, int defaultBatchSize);
  static PoolTask WarmManyTask(engine::Handle<PoolPrewarmer> self, std::vector<PrewarmConfig> configs,
                               CancellationToken token, engine::Action<float> onTotalProgress, int defaultBatchSize);

  engine::Fresh<engine::Event<const std::string&, int>> started_;
  engine::Fresh<engine::Event<const std::string&, float>> progress_;
  engine::Fresh<engine::Event<const std::string&>> completed_;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
