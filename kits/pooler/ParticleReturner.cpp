/*
 * Watches a particle effect from spawn until it counts as over, then returns its object. OnSpawn
 * rewinds the timers and arms the watch; OnUpdate or the stop callback detects the end according
 * to the mode. EndDetected and TriggerDespawn lead to Return, by way of the extra delay if one is
 * set.
 */
#include "kits/pooler/ParticleReturner.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kits/pooler/PoolReturn.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

void ParticleReturner::OnCreate() {
  if (!_particleSystem.Get()) {
    if (auto* own = GetComponent<engine::ParticleSystem>()) _particleSystem = engine::HandleOf(*own);
  }
  *_pooledObject = FindPooledObject(*this);
  if (_includeChildren) {
    // Collected once, so counting particles needs no search of the hierarchy; _includeChildren
    // therefore has to be set before this runs.
    for (engine::ParticleSystem* ps : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) {
      _cachedChildParticles->push_back(engine::HandleOf(*ps));
    }
  }
  if (_mode == DetectionMode::StopCallback) {
    if (engine::ParticleSystem* ps = _particleSystem.Get()) ps->main.stopAction = engine::ParticleStopAction::Callback;
  }
}

void ParticleReturner::RemapReferences(const engine::CloneMap& map) { _particleSystem = map.Remap(_particleSystem); }

void ParticleReturner::OnSpawn() {
  *_timer = 0.0f;
  *_checkTimer = 0.0f;
  *_isActive = true;
  *_isWaitingExtraDelay = false;
  if (_playOnSpawn) {
    if (engine::ParticleSystem* ps = _particleSystem.Get()) ps->Play(_includeChildren);
  }
}

void ParticleReturner::OnDespawn() {
  *_isActive = false;
  if (!_clearOnDespawn) return;
  if (engine::ParticleSystem* ps = _particleSystem.Get()) {
    ps->Clear(_includeChildren);
    ps->Stop(_includeChildren, engine::ParticleStopMode::StopEmittingAndClear);
  }
}

void ParticleReturner::TriggerDespawn() {
  if (_extraDelay > 0.0f) {
    *_isWaitingExtraDelay = true;
    *_timer = 0.0f;
    return;
  }
  Return();
}

int ParticleReturner::LiveParticleCount() const {
  if (_includeChildren) {
    int total = 0;
    for (const auto& h : *_cachedChildParticles) {
      if (const engine::ParticleSystem* ps = h.Get()) total += ps->ParticleCount();
    }
    return total;
  }
  const engine::ParticleSystem* own = _particleSystem.Get();
  return own ? own->ParticleCount() : 0;
}

bool ParticleReturner::IsStopped() const {
  const engine::ParticleSystem* ps = _particleSystem.Get();
  // Both parts matter: a playing system may have no particles yet, and a stopped one may still
  // have some alive. A missing system counts as not playing.
  return (!ps || !ps->IsPlaying()) && LiveParticleCount() == 0;
}

void ParticleReturner::OnUpdate() {
  if (!*_isActive) return;
  const float dt = engine::Time::DeltaTime();
  if (*_isWaitingExtraDelay) {
    *_timer += dt;
    // The wait reuses the Duration timer, zeroed when the wait begins: a duration of 2 and an
    // extra delay of 0.5 return the object after about 2.5 seconds.
    if (*_timer >= _extraDelay) Return();
    return;
  }
  switch (_mode) {
    case DetectionMode::ParticleCount:
      *_checkTimer += dt;
      // Limits the particle count to one per interval, about every 12th frame for 0.2 seconds at
      // 60 frames per second.
      if (*_checkTimer >= _checkInterval) {
        *_checkTimer = 0.0f;
        if (IsStopped()) EndDetected();
      }
      break;
    case DetectionMode::Duration:
      *_timer += dt;
      if (*_timer >= _duration) EndDetected();
      break;
    case DetectionMode::Manual:
    case DetectionMode::StopCallback:
      break;
  }
}

void ParticleReturner::OnParticleSystemStopped() {
  // Ignores stops reported after a despawn, which itself may stop the system, and stops during the
  // extra delay.
  if (_mode == DetectionMode::StopCallback && *_isActive && !*_isWaitingExtraDelay) EndDetected();
}

void ParticleReturner::EndDetected() {
  if (_extraDelay > 0.0f && !*_isWaitingExtraDelay) {
    *_timer = 0.0f;
    *_isWaitingExtraDelay = true;
    return;
  }
  Return();
}

void ParticleReturner::Return() {
  *_isActive = false;
  ReturnToPoolOrDeactivate(*this, *_pooledObject);
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
