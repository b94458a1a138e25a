#pragma once
// Sends a pooled particle effect back once it is over: when its particles are gone, after a
// fixed duration, on request, or when the particle system reports its stop.

#include <cstdint>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

enum class DetectionMode : std::int32_t { ParticleCount = 0, Duration = 1, Manual = 2, StopCallback = 3 };

class ParticleReturner final : public engine::Component,
                               public Interfaces::IPooledListener,
                               public engine::IParticleSystemStopped {
 public:
  DetectionMode _mode = DetectionMode::ParticleCount;
  float _duration = 2.0f;
  float _checkInterval = 0.2f;
  float _extraDelay = 0.0f;
  bool _playOnSpawn = true;
  bool _includeChildren = true;
  bool _clearOnDespawn = true;
  // The object's own system when left empty.
  engine::Handle<engine::ParticleSystem> _particleSystem;

  // Usable in every mode: with an extra delay, (re)starts the wait; else returns at once.
  void TriggerDespawn();
  void SetDuration(float seconds) { _duration = seconds; }
  // Not playing and no live particles.
  bool IsStopped() const;
  bool IsActive() const { return *_isActive; }
  bool IsWaitingExtraDelay() const { return *_isWaitingExtraDelay; }

  void OnSpawn() override;
  void OnDespawn() override;
  void OnParticleSystemStopped() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int LiveParticleCount() const;
  void EndDetected();
  void Return();

  engine::Fresh<engine::Handle<Pools::PooledObject>> _pooledObject;
  engine::Fresh<float> _timer;
  engine::Fresh<float> _checkTimer;
  engine::Fresh<bool> _isActive;
  engine::Fresh<bool> _isWaitingExtraDelay;
  engine::Fresh<std::vector<engine::Handle<engine::ParticleSystem>>> _cachedChildParticles;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
