/*
 * Starts pooled particle effects and limits how many count as running. PlayBreak, PlayById and
 * PlayImpact choose an id, palette and debris profile, then meet in Spawn, which checks the
 * budget, plays an instance and records a deadline. Tick removes deadlines that have passed;
 * unless it is called regularly the count only grows and new effects are refused. PrewarmForLevel
 * reserves the pools beforehand, and ReturnAll empties the accounting.
 */
#include "feel/effects/FxService.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectTaxonomy.h"
#include "engine/core/Time.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/effects/ExplodeParticle.h"
#include "feel/effects/ParticleCatalog.h"

namespace Quorvel::Fx {

using Objects::BreakCause;
using Objects::GroundFinish;
using Objects::ObjectType;

FxService::FxService(std::shared_ptr<const ParticleDatabase> database, Core::Pooling::IPoolService* pools,
                     int maxConcurrentEffects, const DebrisSettings& debris, GroundFinishOf groundFinishOf,
                     std::shared_ptr<const IFxPaletteSource> palettes)
    : _database(std::move(database)),
      _pools(pools),
      _maxConcurrentEffects(std::max(1, maxConcurrentEffects)),
      _debris(debris),
      _groundFinishOf(std::move(groundFinishOf)),
      _palettes(std::move(palettes)) {
  // Shards can outlast the accounting window of their effect, so the cap covers the effects that
  // may start while they remain. With a hold of 1.6, a window of 1.6 and 10 effects it is (1.6 +
  // 1.6) / 1.6 * 10 = 20, and it is never below 8.
  const float hold = std::max(_debris.GroundHold, _debris.LidTotal());
  _shardPoolCap = std::max(8, static_cast<int>(std::ceil((hold + EffectAccountingWindow) / EffectAccountingWindow *
                                                         static_cast<float>(_maxConcurrentEffects))));
  _effectPoolCap = std::max(PerEffectPoolCap, _maxConcurrentEffects);
  _effectDeadlines.reserve(16);
  _idBuffer.reserve(48);
  _prefabBuffer.reserve(48);
}

void FxService::PlayBreak(ObjectType type, const Util::FloatTriplet& size, BreakCause cause,
                          const engine::Vector3& position, const engine::Quaternion& rotation,
                          const engine::Vector3& inheritedVelocity) {
  PlayBreak(type, size, cause, GroundFinish::Shatter, position, rotation, inheritedVelocity);
}

void FxService::PlayBreak(ObjectType type, const Util::FloatTriplet& size, BreakCause cause, GroundFinish finish,
                          const engine::Vector3& position, const engine::Quaternion& rotation,
                          const engine::Vector3& inheritedVelocity) {
  int id = ParticleCatalog::ResolveBreak(type, size, cause, finish);
  engine::Object* prefab = nullptr;
  // A ground crumple without a prefab is resolved again as a shatter. This lookup is only a probe,
  // since Spawn fetches the prefab itself.
  if (cause == BreakCause::Ground && finish == GroundFinish::Crumple && id != ParticleCatalog::None &&
      !(_database && _database->TryGetPrefab(id, prefab))) {
    ++_crumpleFallbacks;
    id = ParticleCatalog::ResolveBreak(type, size, BreakCause::Ground, GroundFinish::Shatter);
  }
  if (id == ParticleCatalog::None) {
    ++_breaksUnmapped;
    return;
  }
  FxPalette palette = FxPalette::None;
  // The result can be ignored: on false FxPaletteConfig leaves a palette that is not active.
  if (_palettes) _palettes->TryGetBreakPalette(type, palette);
  // Taken from the final id and not from the requested finish, so the debris profile fits the
  // effect that plays even after the fallback.
  const GroundFinish played = SupermarketParticleIds::IsCrumple(id) ? GroundFinish::Crumple : GroundFinish::Shatter;
  Spawn(id, position, rotation, inheritedVelocity, DebrisSpawn::For(cause, type, played, _debris), FxRole::Essential,
        palette);
}

void FxService::PlayById(int particleId, const engine::Vector3& position, const engine::Quaternion& rotation,
                         FxRole role) {
  Spawn(particleId, position, rotation, engine::Vector3(), DebrisSpawn::Burst(), role, FxPalette::None);
}

void FxService::PlayImpact(int particleId, ObjectType surface, const engine::Vector3& position,
                           const engine::Quaternion& rotation, FxRole role) {
  FxPalette palette = FxPalette::None;
  if (_palettes) _palettes->TryGetImpactPalette(surface, palette);
  Spawn(particleId, position, rotation, engine::Vector3(), DebrisSpawn::Burst(), role, palette);
}

void FxService::Spawn(int particleId, const engine::Vector3& position, const engine::Quaternion& rotation,
                      const engine::Vector3& inheritedVelocity, const DebrisSpawn& spawn, FxRole role,
                      const FxPalette& palette) {
  engine::Object* prefab = nullptr;
  if (!_database || !_database->TryGetPrefab(particleId, prefab)) {
    // Only essential effects are counted here; a decoration without a prefab is skipped silently.
    if (role == FxRole::Essential) ++_breaksUnmapped;
    return;
  }
  const int limit = FxBudget::Effective(_maxConcurrentEffects);
  const int live = static_cast<int>(_effectDeadlines.size());
  bool degraded = false;
  if (role == FxRole::Essential) {
    // Breaks and decorations share one count of live deadlines. With a limit of 10, a break plays
    // in full while fewer than 10 are live, loses its shards from 10 to 19, and is refused as an
    // effect from 20. Decorations stop at 6, which leaves the remaining slots to breaks.
    if (live >= BreakCeilingFactor * limit) {
      if (spawn.ReplacesBody) {
        // A crumple's body is replaced by its debris: the shards come without the effect.
        ++_breaksDegraded;
        // The component is read from the prefab itself, so no effect instance is taken from the
        // pool and no deadline is recorded.
        if (const auto* explode = prefab->GetComponent<ExplodeParticle>()) {
          explode->RequestShardsAt(_pools, position, rotation, inheritedVelocity, spawn);
        }
      } else {
        ++_breaksDropped;
      }
      return;
    }
    if (live >= limit) {
      ++_breaksDegraded;
      degraded = true;
    }
  } else {
    const int cap = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(limit) * DecorationShare)));
    if (live >= cap) {
      ++_decorationDropped;
      return;
    }
  }
  // Without a pool service, or when it hands out no instance, nothing plays and no budget is used.
  ExplodeParticle* instance = _pools ? _pools->Spawn<ExplodeParticle>(prefab, position, rotation) : nullptr;
  if (!instance) {
    if (role == FxRole::Essential) ++_breaksUnmapped;
    return;
  }
  // Applied even when the palette is inactive, because a pooled instance may have played with
  // another one before. It comes before Play so that the effect starts with its colours set.
  instance->ApplyPalette(palette);
  instance->Play(_pools, inheritedVelocity, degraded ? spawn.WithoutShards() : spawn);
  // The deadline is a bookkeeping time, not the effect's real length. Started at 10.0, a full
  // effect counts until 11.6 and a degraded one until 10.5, so the cheaper one frees its slot
  // sooner.
  _effectDeadlines.push_back(engine::Time::UnscaledNow() + (degraded ? CheapAccountingWindow : EffectAccountingWindow));
}

void FxService::Tick() {
  const float now = engine::Time::UnscaledNow();
  // Runs backwards because removal moves the last deadline into the gap: that one has already been
  // checked, so none is skipped. The order of deadlines does not matter.
  for (int i = static_cast<int>(_effectDeadlines.size()) - 1; i >= 0; --i) {
    if (_effectDeadlines[static_cast<std::size_t>(i)] <= now) {
      _effectDeadlines[static_cast<std::size_t>(i)] = _effectDeadlines.back();
      _effectDeadlines.pop_back();
    }
  }
}

void FxService::PrewarmForLevel(const std::vector<ObjectType>* types) {
  if (!types) return;
  _idBuffer.clear();
  _prefabBuffer.clear();
  for (const ObjectType type : *types) {
    if (Objects::ObjectTaxonomy::GetSet(type) == Objects::ObjectSet::Supermarket) {
      // Without a callback the type is prewarmed as a shatter.
      const GroundFinish finish = _groundFinishOf ? _groundFinishOf(type) : GroundFinish::Shatter;
      SupermarketParticleIds::CollectAll(type, &_idBuffer, finish);
    } else {
      // For other sets the id depends on the size step and the cause, so steps 1 to 8 are resolved
      // for both causes and those without an effect are left out.
      for (int steps = 1; steps <= 8; ++steps) {
        for (const BreakCause cause : {BreakCause::Ball, BreakCause::Ground}) {
          const int id = ParticleCatalog::ResolveBreak(type, steps, cause);
          if (id != ParticleCatalog::None) SupermarketParticleIds::Add(_idBuffer, id);
        }
      }
    }
  }
  for (const int id : {ParticleCatalog::BallHitObject, ParticleCatalog::BallHitGround, ParticleCatalog::ObjectHitGround}) {
    SupermarketParticleIds::Add(_idBuffer, id);
  }
  std::sort(_idBuffer.begin(), _idBuffer.end());
  if (_database && _pools) {
    _database->CollectPrefabs(&_idBuffer, &_prefabBuffer);
    for (engine::Object* prefab : _prefabBuffer) {
      _pools->Reserve(prefab, 2, _effectPoolCap);
      if (const auto* explode = prefab->GetComponent<ExplodeParticle>()) {
        for (const auto& shard : explode->ShardPrefabs()) {
          if (engine::Object* s = shard.Get()) _pools->Reserve(s, 2, _shardPoolCap);
        }
      }
    }
  }
  // The buffers are members, so their capacity is reused by the next call; clearing them keeps no
  // prefab pointers in between.
  _idBuffer.clear();
  _prefabBuffer.clear();
}

void FxService::ReturnAll() {
  // With no deadlines left, the next effect starts against an empty budget. The crumple fallback
  // count is not reset below and runs on across calls.
  _effectDeadlines.clear();
  if (IDebrisScheduler* scheduler = DebrisRuntime::Existing()) scheduler->CancelAll();
  _breaksDegraded = 0;
  _breaksDropped = 0;
  _breaksUnmapped = 0;
  _decorationDropped = 0;
}

}  // namespace Quorvel::Fx
