#pragma once
// One pool per scene-object template for the gameplay scene, following the level cycle: each
// level declares its demand (counted per level epoch), the missing instances are created over
// frames within a time budget before the level is built, idle instances the new level does not
// need are trimmed, and a low-memory notice drops the idle instances of templates the current
// level did not declare. Every walk over the pools is in creation order.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Subscription.h"
#include "kits/pooler/GameObjectPool.h"
#include "core/pooling/PoolServiceInterfaces.h"

namespace Quorvel::Core::Pooling {

class PoolService final : public IPoolService,
                          public IPoolStatistics,
                          public IPoolLevelLifecycle,
                          public engine::LivenessSource {
 public:
  struct Entry {
    std::unique_ptr<GameObjectPool> Pool;
    int Demand = 0;
    int DemandEpoch = -1;
    int PlayBaseline = 0;
    int MissesSince() const;
  };

  // Pool holders are created under root (the scene root when null). Needs a runtime.
  explicit PoolService(engine::Transform* root);
  ~PoolService() override;
  PoolService(const PoolService&) = delete;
  PoolService& operator=(const PoolService&) = delete;

  // IPoolService
  using IPoolService::Spawn;
  GameObjectPool* GetOrCreate(engine::Object* prefab, int prewarm, int maxLive = 0) override;
  GameObjectPool* Reserve(engine::Object* prefab, int count, int maxLive = 0) override;
  engine::Object* Spawn(engine::Object* prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                        engine::Transform* parent = nullptr) override;
  void Despawn(engine::Object* instance) override;
  void DespawnAll() override;
  void Clear() override;

  // Idle instances beyond retainPerPrefab destroyed in every pool; the total.
  int TrimIdle(int retainPerPrefab);

  // IPoolStatistics
  int PoolCount() const override { return static_cast<int>(_order.size()); }
  int TotalLive() const override;
  int TotalIdle() const override;
  int TotalInstantiated() const override;
  int InstantiatedDuringPlay() const override;
  int TotalRecycled() const override;

  // IPoolLevelLifecycle
  void BeginLevel() override;
  int TrimForLevel(int retainUnused) override;
  int PendingWarmCount() const override;
  engine::Routine WarmReserved(float frameBudgetMs) override;
  void NotifyLevelPlayable() override;

  // Once; the pools and their instances stay as they are.
  void Dispose();

  int Epoch() const { return _epoch; }
  bool IsPlaying() const { return _playing; }
  bool IsDisposed() const { return _disposed; }
  // The template's entry, or none.
  const Entry* Find(const engine::Object* prefab) const;

 private:
  Entry* Resolve(engine::Object* prefab, int maxLive);
  void MarkDemand(Entry& entry, int count);
  void OnLowMemory();
  static engine::Routine WarmRoutine(PoolService* self, engine::LivenessToken alive, float frameBudgetMs);

  std::unordered_map<std::int64_t, Entry*> _pools;  // by template instance id
  std::vector<std::unique_ptr<Entry>> _order;
  engine::Handle<engine::Object> _root;
  int _epoch = 0;
  bool _playing = false;
  bool _disposed = false;
  engine::Subscription _lowMemory;  // ends with the service, or does nothing once the runtime is gone
};

}  // namespace Quorvel::Core::Pooling
