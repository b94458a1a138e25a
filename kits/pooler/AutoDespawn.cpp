/*
 * Counts a lifetime down on each update and hands the object back once it runs out. A spawn
 * refills the timer, and so does enabling when _resetOnEnable is set. The active flag gates the
 * countdown: despawning, disabling and pausing clear it and leave the remaining time as it was.
 */
#include "kits/pooler/AutoDespawn.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "kits/pooler/PoolReturn.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

void AutoDespawn::SetLifetime(float value) { _lifetime = std::max(MinimumLifetime, value); }

void AutoDespawn::ResetTimer() { *_timer = _lifetime; }

// Replaces the stored lifetime too, so later spawns also count from it; 0.02 becomes 0.1.
void AutoDespawn::ResetTimer(float newLifetime) {
  _lifetime = std::max(MinimumLifetime, newLifetime);
  *_timer = _lifetime;
}

void AutoDespawn::DespawnNow() {
  *_isActive = false;
  ReturnToPoolOrDeactivate(*this, *_pooledObject);
}

void AutoDespawn::OnSpawn() {
  *_timer = _lifetime;
  *_isActive = true;
}

void AutoDespawn::OnDespawn() { *_isActive = false; }

void AutoDespawn::OnCreate() { *_pooledObject = FindPooledObject(*this); }

void AutoDespawn::OnEnable() {
  if (_resetOnEnable) *_timer = _lifetime;
  *_isActive = true;
}

void AutoDespawn::OnDisable() { *_isActive = false; }

void AutoDespawn::OnUpdate() {
  if (!*_isActive) return;
  *_timer -= _useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  if (*_timer <= 0.0f) DespawnNow();
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
