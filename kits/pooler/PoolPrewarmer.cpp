/*
 * Warms pools found by text key in the pool manager's registry. Prewarm picks a path from the
 * config's strategy; the public routine and task methods pass a handle to this component and a
 * copy of its settings to static coroutines that do the batching. Those look the pool up once,
 * share ownership of it until they finish, and report through a callback and the component's
 * events. Instance, OnCreate and OnDestroy together keep one current prewarmer in a shared slot.
 */
#include "kits/pooler/PoolPrewarmer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "kits/pooler/PoolManager.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

namespace {
// A function-local static is built on first use, so the slot does not depend on static
// initialisation order between files.
engine::Handle<PoolPrewarmer>& InstanceSlot() {
  static engine::Handle<PoolPrewarmer> instance;
  return instance;
}

// Null when there is no manager, no registry or no pool under the key; callers then do nothing.
Interfaces::PoolRef FindPool(const std::string& key) {
  PoolManager* manager = PoolManager::Instance();
  Interfaces::PoolRef pool;
  if (!manager || !manager->Registry() || !manager->Registry()->TryGetPool(key, pool)) return nullptr;
  return pool;
}

// The result is at least 1, which the warming loops need to advance: for a batch size of 0, a
// default of 10 gives 10 and a default of 0 gives 1.
int BatchOf(int batchSize, int defaultBatchSize) { return batchSize >= 1 ? batchSize : std::max(1, defaultBatchSize); }
}  // namespace

PoolPrewarmer* PoolPrewarmer::Instance() {
  if (PoolPrewarmer* current = InstanceSlot().Get()) return current;
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  if (PoolPrewarmer* found = rt->FindFirst<PoolPrewarmer>()) {
    InstanceSlot() = engine::HandleOf(*found);
    return found;
  }
  PoolManager* manager = PoolManager::Instance();
  if (!manager) return nullptr;
  PoolPrewarmer& added = manager->Owner().AddComponent<PoolPrewarmer>();
  // Left alone if OnCreate has already filled the slot while the component was being added.
  if (!InstanceSlot().Get()) InstanceSlot() = engine::HandleOf(added);
  return InstanceSlot().Get();
}

void PoolPrewarmer::OnCreate() {
  // A later prewarmer gives way to the one in the slot; the early return keeps it from overwriting
  // that entry.
  if (PoolPrewarmer* current = InstanceSlot().Get(); current && current != this) {
    engine::Object::Destroy(static_cast<engine::Component&>(*this));
    return;
  }
  InstanceSlot() = engine::HandleOf(*this);
}

void PoolPrewarmer::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the prewarmer that stays current.
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

// Raises none of the started, progress or completed events, unlike the batched paths.
void PoolPrewarmer::PrewarmImmediate(const std::string& poolKey, int count) {
  if (Interfaces::PoolRef pool = FindPool(poolKey)) pool->Prewarm(count);
}

void PoolPrewarmer::Prewarm(const PrewarmConfig& config) {
  switch (config.Strategy) {
    case WarmingStrategy::Immediate:
      PrewarmImmediate(config.PoolKey, config.TotalCount);
      break;
    case WarmingStrategy::OverFrames:
      StartRoutine(PrewarmPoolCoroutine(config.PoolKey, config.TotalCount, config.BatchSize));
      break;
    case WarmingStrategy::Hybrid: {
      // Float arithmetic on purpose: 10 x 0.3f is exactly 3 in float, so 3 are warmed at once.
      const float share = static_cast<float>(config.TotalCount) * HYBRID_IMMEDIATE_RATIO;
      // Rounding up favours the immediate part: a total of 5 gives 1.5, so 2 now and 3 over
      // frames; a total of 1 gives 1 now and starts no routine.
      const int immediate = static_cast<int>(std::ceil(share));
      PrewarmImmediate(config.PoolKey, immediate);
      const int rest = config.TotalCount - immediate;
      if (rest >= 1) StartRoutine(PrewarmPoolCoroutine(config.PoolKey, rest, config.BatchSize));
      break;
    }
    case WarmingStrategy::OnDemand:
      break;
  }
}

// --- routines --------------------------------------------------------------------------------

engine::Routine PoolPrewarmer::PrewarmPoolCoroutine(std::string poolKey, int count, int batchSize,
                                                    engine::Action<float> onProgress) {
  // Settings are copied at this call, so later changes to the fields do not reach a routine
  // already made.
  return WarmRoutine(engine::HandleOf(*this), std::move(poolKey), count, batchSize, std::move(onProgress),
                     CurrentSettings());
}

engine::Routine PoolPrewarmer::PrewarmMultipleCoroutine(std::vector<PrewarmConfig> configs,
                                                        engine::Action<float> onTotalProgress) {
  return WarmManyRoutine(engine::HandleOf(*this), std::move(configs), std::move(onTotalProgress), CurrentSettings());
}

engine::Routine PoolPrewarmer::WarmRoutine(engine::Handle<PoolPrewarmer> self, std::string key, int count,
                                           int batchSize, engine::Action<float> onProgress, Settings settings) {
  Interfaces::PoolRef pool = FindPool(key);
  // An unknown key ends the routine before any event is raised.
  if (!pool) co_return;
  if (PoolPrewarmer* p = self.Get()) p->OnPrewarmStarted().Invoke(key, count);
  int processed = 0;
  const int batch = BatchOf(batchSize, settings.defaultBatchSize);
  // A count of 0 or less skips the loop, so started is followed by completed with no progress
  // between them, and the division below never sees a zero count.
  while (processed < count) {
    const double passStart = engine::Time::RealtimeSinceStartupPrecise();
    // The clock is read before each batch after the first: a pass always warms one batch.
    do {
      const int n = std::min(batch, count - processed);
      pool->Prewarm(n);
      processed += n;
    } while (processed < count &&
             (engine::Time::RealtimeSinceStartupPrecise() - passStart) * 1000.0 < settings.targetFrameTimeMs);
    const float progress = static_cast<float>(processed) / static_cast<float>(count);
    if (onProgress) onProgress(progress);
    // The handle is resolved again for each event, because the callback or a wait may have
    // outlasted the component.
    if (PoolPrewarmer* p = self.Get()) p->OnPrewarmProgress().Invoke(key, progress);
    // Widened before the 1 is added, so a very large setting cannot overflow int. A setting of 0
    // resumes after one frame, 2 after three. The wait also follows the last pass, so completed is
    // raised after it, not together with the final progress.
    co_await engine::WaitFrames(static_cast<std::uint64_t>(std::max(0, settings.framesBetweenBatches)) + 1);
  }
  if (PoolPrewarmer* p = self.Get()) p->OnPrewarmCompleted().Invoke(key);
}

engine::Routine PoolPrewarmer::WarmManyRoutine(engine::Handle<PoolPrewarmer> self, std::vector<PrewarmConfig> configs,
                                               engine::Action<float> onTotalProgress, Settings settings) {
  const int total = static_cast<int>(configs.size());
  int done = 0;
  for (const PrewarmConfig& c : configs) {
    // Pools are warmed one after another. The empty callback leaves per-pool progress to the
    // events; a missing pool still counts as done, so with four configs each step adds 0.25.
    co_await WarmRoutine(self, c.PoolKey, c.TotalCount, c.BatchSize, {}, settings);
    ++done;
    if (onTotalProgress) onTotalProgress(static_cast<float>(done) / static_cast<float>(total));
  }
}

// --- tasks -----------------------------------------------------------------------------------

PoolTask PoolPrewarmer::PrewarmPoolAsync(std::string poolKey, int count, int batchSize,
                                         CancellationToken cancellationToken, engine::Action<float> onProgress) {
  // Only the default batch size is taken along; the frame gap and time budget play no part in
  // tasks.
  return WarmTask(engine::HandleOf(*this), std::move(poolKey), count, batchSize, std::move(cancellationToken),
                  std::move(onProgress), _defaultBatchSize);
}

PoolTask PoolPrewarmer::PrewarmMultipleAsync(std::vector<PrewarmConfig> configs, CancellationToken cancellationToken,
                                             engine::Action<float> onTotalProgress) {
  return WarmManyTask(engine::HandleOf(*this), std::move(configs), std::move(cancellationToken),
                      std::move(onTotalProgress), _defaultBatchSize);
}

PoolTask PoolPrewarmer::WarmTask(engine::Handle<PoolPrewarmer> self, std::string key, int count, int batchSize,
                                 CancellationToken token, engine::Action<float> onProgress, int defaultBatchSize) {
  Interfaces::PoolRef pool = FindPool(key);
  if (!pool) co_return;
  if (PoolPrewarmer* p = self.Get()) p->OnPrewarmStarted().Invoke(key, count);
  int processed = 0;
  const int batch = BatchOf(batchSize, defaultBatchSize);
  for (;;) {
    // Tested before the token, so a cancellation arriving after the last batch still ends in
    // completed. An earlier one throws before the next batch, and what was already warmed stays in
    // the pool.
    if (processed >= count) {
      if (PoolPrewarmer* p = self.Get()) p->OnPrewarmCompleted().Invoke(key);
      co_return;
    }
    token.ThrowIfCancellationRequested();
    // The last batch shrinks to fit: 25 in tens runs as 10, 10 and 5, with progress 0.4, 0.8 and
    // 1.
    const int n = std::min(batch, count - processed);
    pool->Prewarm(n);
    processed += n;
    const float progress = static_cast<float>(processed) / static_cast<float>(count);
    if (onProgress) onProgress(progress);
    if (PoolPrewarmer* p = self.Get()) p->OnPrewarmProgress().Invoke(key, progress);
    co_await PoolTask::Yield();
  }
}

PoolTask PoolPrewarmer::WarmManyTask(engine::Handle<PoolPrewarmer> self, std::vector<PrewarmConfig> configs,
                                     CancellationToken token, engine::Action<float> onTotalProgress,
                                     int defaultBatchSize) {
  const int total = static_cast<int>(configs.size());
  int done = 0;
  for (const PrewarmConfig& c : configs) {
    co_await WarmTask(self, c.PoolKey, c.TotalCount, c.BatchSize, token, {}, defaultBatchSize);
    ++done;
    if (onTotalProgress) onTotalProgress(static_cast<float>(done) / static_cast<float>(total));
  }
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
