#pragma once
// Sends its pooled instance back after a lifetime counted from the spawn (or from each
// activation with _resetOnEnable).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

class AutoDespawn final : public engine::Component, public Interfaces::IPooledListener {
 public:
  static constexpr float MinimumLifetime = 0.1f;

  float _lifetime = 2.0f;
  bool _resetOnEnable = true;
  bool _useUnscaledTime = false;

  float Lifetime() const { return _lifetime; }
  // Kept at 0.1 s or more; the running countdown is not touched.
  void SetLifetime(float value);
  float RemainingTime() const { return *_timer; }
  bool IsCounting() const { return *_isActive; }

  void ResetTimer();
  void ResetTimer(float newLifetime);
  void DespawnNow();
  void Pause() { *_isActive = false; }
  void Resume() { *_isActive = true; }

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Fresh<engine::Handle<Pools::PooledObject>> _pooledObject;
  engine::Fresh<float> _timer;
  engine::Fresh<bool> _isActive;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
