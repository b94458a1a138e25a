#pragma once
// The scene-wide owner of named pools: pools are created once under a text key or a PoolID
// and then spawned from and despawned into by that name. Every pool gets its own container
// object under the manager; observers hear of creation, spawns, despawns, destruction and
// trims; the resizer trims oversized pools at an interval.
//
// Quitting: once the current runtime was asked to quit, Instance() answers none for good.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Subscription.h"
#include "kits/pooler/PoolManagerInterfaces.h"
#include "kits/pooler/PoolRegistry.h"
#include "kits/pooler/PoolResizer.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

class PoolManager final : public engine::Component, public Interfaces::IPoolManager {
 public:
  bool _dontDestroyOnLoad = true;
  bool _enableSmartResize = false;
  float _smartResizeInterval = 10.0f;
  int _trimThreshold = 20;
  int _trimBatchSize = 10;


  // The live manager: found in the loaded scenes or created as "[PoolManager]" on first use;
  // none once the application is quitting (or without a runtime).
  static PoolManager* Instance();
  static bool HasInstance();
  static bool IsQuitting();

  // iPoolObserverManager
  void RegisterObserver(Interfaces::IPoolLifecycleObserver* observer) override;
  void UnregisterObserver(Interfaces::IPoolLifecycleObserver* observer) override;

  // iPoolSpawner
  engine::Object* Spawn(const PoolID* id, const engine::Vector3& position, const engine::Quaternion& rotation) override;
  engine::Object* Spawn2D(const PoolID* id, const engine::Vector2& position, float rotationZ) override;
  void Despawn(const PoolID* id, engine::Object* obj) override;
  engine::Object* Spawn(const std::string& key, const engine::Vector3& position,
                        const engine::Quaternion& rotation) override;
  engine::Object* Spawn2D(const std::string& key, const engine::Vector2& position, float rotationZ) override;
  void Despawn(const std::string& key, engine::Object* obj) override;

  // iPoolQuery
  bool HasPool(const std::string& key) const override;
  bool HasPool(const PoolID* id) const override;
  bool TryGetPool(const std::string& key, Interfaces::PoolRef& pool) const override;
  bool TryGetPool(const PoolID* id, Interfaces::PoolRef& pool) const override;
  std::pair<int, int> GetPoolStatistics(const std::string& key) const override;
  std::pair<int, int> GetPoolStatistics(const PoolID* id) const override;

  // iPoolCreator. A missing template throws (the pool's constructor) after the container exists.
  void CreatePool(const PoolID* id, engine::Object* prefab, int prewarm, int max) override;
  void CreatePool(const std::string& key, engine::Object* prefab, int prewarm, int max) override;
  void TrimPool(const std::string& key, int instanceCountToRemove) override;
  void TrimPool(const PoolID* id, int instanceCountToRemove) override;
  void ClearAll() override;
  void PrewarmAll(int count) override;

  // iPoolResizeController
  void ForceSmartResize() override;
  void SetSmartResizeConfig(const SmartResizeConfig& config) override;
  void SetSmartResizeEnabled(bool enabled) override;

  // Null before the component was created.
  PoolRegistry* Registry() const { return registry_->get(); }
  PoolResizer* Resizer() const { return resizer_->get(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct ObserverRef {
    Interfaces::IPoolLifecycleObserver* observer = nullptr;
    engine::LivenessToken liveness;
    bool tracked = false;
    bool Alive() const { return !tracked || !liveness.expired(); }
  };

  void OnPoolTrimmed(const ResizeEventData& data);
  engine::Transform& CreateContainer(const std::string& name);
  void MakePool(const std::string& name, engine::Object* prefab, int prewarm, int max,
                const std::function<void(Interfaces::PoolRef)>& registerPool);
  template <class Call>
  void Notify(Call call);
  void NotifySpawn(const std::string& key, engine::Object* obj);

  engine::Fresh<std::unique_ptr<PoolRegistry>> registry_;
  engine::Fresh<std::unique_ptr<PoolResizer>> resizer_;
  engine::Fresh<std::vector<ObserverRef>> observers_;
  engine::Fresh<std::string> nameBuilder_;
  engine::Fresh<engine::Subscription> trimmed_;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
