/*
 * Rents effect instances from the pool service, counts down their lifetimes and gives them back. A
 * spawn records a handle and the seconds left; Tick lowers that time and returns expired
 * instances, while Clear returns all that still exist at once. Tick has to be called regularly, or
 * effects stay rented until Clear.
 */
#include "meta/boosters/ExplosionFxPool.h"

#include <algorithm>

#include "core/GameServices.h"
#include "feel/contracts/IFxService.h"
#include "feel/effects/CfxrPooling.h"

namespace Quorvel::Boosters {

using Core::GameServices;
using Core::Pooling::IPoolService;

// One instance more than expected, and never fewer than 2: an expected count of 3 gives 4, and 0
// gives 2.
int ExplosionFxPool::PoolCapFor(int expectedCount) { return std::max(2, expectedCount + 1); }

void ExplosionFxPool::Declare(IPoolService* pools, engine::Object* prefab, int expectedCount) {
  if (pools && prefab) pools->Reserve(prefab, 1, PoolCapFor(expectedCount));
}

// Uses the same limits as Declare but finds the pool service itself, and does nothing without a
// prefab or that service.
void ExplosionFxPool::Prewarm(engine::Object* prefab, int expectedCount) {
  IPoolService* pools = nullptr;
  if (prefab && GameServices::TryGet(pools)) pools->GetOrCreate(prefab, 1, PoolCapFor(expectedCount));
}

engine::Object* ExplosionFxPool::TrySpawn(engine::Object* prefab, bool keepLights, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, float scale, float lifetime) {
  IPoolService* pools = nullptr;
  if (!prefab || !GameServices::TryGet(pools)) return nullptr;
  engine::Object* instance = pools->Spawn(prefab, position, rotation, nullptr);
  if (!instance) return nullptr;
  Fx::CfxrPooling::Prepare(instance, keepLights);
  // The floor keeps a zero or negative scale from collapsing or mirroring the effect.
  const float s = std::max(0.01f, scale);
  instance->Transform().SetLocalScale(engine::Vector3(s, s, s));
  // The pool may have recycled an instance that is still listed.
  _live.erase(std::remove_if(_live.begin(), _live.end(), [instance](const auto& e) { return e.first.Get() == instance; }),
              _live.end());
  _live.emplace_back(instance->GetHandle(), std::max(0.1f, lifetime));
  return instance;
}

void ExplosionFxPool::Spawn(engine::Object* prefab, const engine::Vector3& position, float scale, float lifetime,
                            int fallbackParticleId) {
  if (TrySpawn(prefab, false, position, engine::Quaternion::identity(), scale, lifetime)) return;
  Fx::IFxService* fx = nullptr;
  if (GameServices::TryGet(fx)) {
    fx->PlayById(fallbackParticleId, position, engine::Quaternion::identity(), Fx::FxRole::Essential);
  }
}

void ExplosionFxPool::Tick(float deltaTime) {
  IPoolService* pools = nullptr;
  bool looked = false;
  // Walking backwards lets an entry be erased without shifting those still to be visited.
  for (std::size_t i = _live.size(); i-- > 0;) {
    auto& [handle, left] = _live[i];
    engine::Object* instance = handle.Get();
    // An entry ends when its time reaches zero exactly, or at once when its instance no longer
    // exists.
    if (left - deltaTime > 0.0f && instance) {
      left -= deltaTime;
      continue;
    }
    if (instance) {
      // The service is looked up at the first expiry and at most once per Tick, so frames without
      // an expiry skip the search.
      if (!looked) {
        looked = true;
        GameServices::TryGet(pools);
      }
      if (pools) pools->Despawn(instance);
    }
    _live.erase(_live.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ExplosionFxPool::Clear() {
  IPoolService* pools = nullptr;
  if (!_live.empty() && GameServices::TryGet(pools)) {
    for (auto& [handle, left] : _live) {
      if (engine::Object* instance = handle.Get()) pools->Despawn(instance);
    }
  }
  // The list is emptied even when no pool service is found, so no entry carries over.
  _live.clear();
}

float ExplosionFxPool::SecondsLeftOf(const engine::Object* instance) const {
  // TrySpawn keeps one entry per instance, so the first match is the current one.
  for (const auto& [handle, left] : _live) {
    if (handle.Get() == instance) return left;
  }
  return -1.0f;
}

}  // namespace Quorvel::Boosters
