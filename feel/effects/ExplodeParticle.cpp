/*
 * Runs one pooled effect from rent to return. Play restarts the particle systems, submits a
 * request per shard template and registers with the scheduler, which reports back when the
 * lifetime is over; Release then hands the object to its pool, and OnReturned stops the systems
 * and leaves the scheduler. The _playing flag decides whether an end signal still has something to
 * release.
 */
#include "feel/effects/ExplodeParticle.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/DebrisRuntime.h"

namespace Quorvel::Fx {


// Copies the authored data only. Slot, playing state and tint set start fresh: a copied slot would
// make the scheduler refuse the clone, and the tint set is built on pointers to its own object's
// lists.
ExplodeParticle::ExplodeParticle(const ExplodeParticle& other)
    : engine::Component(other),
      recycleAfter(other.recycleAfter),
      particleObjectPrefabs(other.particleObjectPrefabs),
      systems(other.systems),
      tintChannels(other.tintChannels) {}

void ExplodeParticle::RemapReferences(const engine::CloneMap& map) {
  // The copied handles still name the source's systems. The shard templates are not remapped, as
  // they are shared and not part of the clone.
  for (auto& s : systems) s = map.Remap(s);
}

void ExplodeParticle::OnCreate() {
  if (systems.empty()) Validate();
}

void ExplodeParticle::Validate() {
  if (systems.empty()) {
    for (engine::ParticleSystem* s : Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) {
      systems.push_back(engine::HandleOf(*s));
    }
  }
  // Channels pair with systems by index, so three channels for four systems are discarded
  // altogether.
  if (!tintChannels.empty() && tintChannels.size() != systems.size()) tintChannels.clear();
  // Built from the lists as they were; the next active palette makes a new one.
  _tint.reset();
}

void ExplodeParticle::OnRented() {
  _pooled.Resolve(*this);
  _elapsed = 0.0f;
  _playing = false;
}

void ExplodeParticle::Play(Core::Pooling::IPoolService* pools, const engine::Vector3& inheritedVelocity) {
  Play(pools, inheritedVelocity, DebrisSpawn::Burst());
}

void ExplodeParticle::Play(Core::Pooling::IPoolService* pools, const engine::Vector3& inheritedVelocity,
                           const DebrisSpawn& spawn) {
  _pooled.Resolve(*this);
  // Replaying a running effect has to leave the scheduler first, or Register below would ignore it
  // and the old time would run on.
  PooledSelf::Unregister(*this);
  _elapsed = 0.0f;
  _playing = true;
  // `systems` lists every system of the effect, so each is restarted on its own: the
  // engine's walk over a system's children would build a list per call.
  for (const auto& handle : systems) {
    if (engine::ParticleSystem* s = handle.Get()) {
      s->Clear(false);
      s->Play(false);
    }
  }
  const engine::Transform& t = Owner().Transform();
  RequestShardsAt(pools, t.position(), t.rotation(), inheritedVelocity, spawn);
  DebrisRuntime::Current().Register(this, engine::HandleOf(static_cast<engine::Component&>(*this)));
}

void ExplodeParticle::RequestShardsAt(Core::Pooling::IPoolService* pools, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, const engine::Vector3& inheritedVelocity,
                                      const DebrisSpawn& spawn) const {
  if (particleObjectPrefabs.empty()) return;
  // A spawn that replaces the body gets its shards even with mesh debris switched off or shards
  // suppressed.
  if (!spawn.ReplacesBody && (!FxBudget::MeshDebrisEnabled || spawn.ShardsSuppressed)) return;
  if (!pools) {
    engine::Log::Warning("[ExplodeParticle] '" + Owner().Name() + "' played without a pool service; shards skipped.",
                         this);
    return;
  }
  IDebrisScheduler& scheduler = DebrisRuntime::Current();
  for (const auto& prefab : particleObjectPrefabs) {
    if (!prefab) continue;
    DebrisRequest request;
    request.Pools = pools;
    request.Template = prefab;
    request.Position = position;
    request.Rotation = rotation;
    request.InheritedVelocity = inheritedVelocity;
    request.Spawn = spawn;
    scheduler.Submit(request);
  }
}

void ExplodeParticle::ApplyPalette(const FxPalette& palette) {
  // With no tint set there is nothing to undo, so an inactive palette costs nothing; once a set
  // exists, inactive palettes reach it too.
  if (!_tint && !palette.IsActive()) return;
  if (!_tint) {
    const bool baked = !tintChannels.empty() && tintChannels.size() == systems.size();
    _tint = std::make_unique<ParticleTintSet>(&systems, baked ? &tintChannels : nullptr);
  }
  _tint->Apply(palette);
}

bool ExplodeParticle::FxTick(float deltaTime) {
  if (!_playing) return false;
  _elapsed += deltaTime;
  // Reached when recycleAfter is 0 or less, as longer waits are timed by the scheduler; the effect
  // is then released on its first tick.
  if (recycleAfter > _elapsed) return true;
  Release();
  return false;
}

void ExplodeParticle::FxExpired() {
  if (_playing) Release();
}

void ExplodeParticle::FxCancel() {
  if (_playing) Release();
}

void ExplodeParticle::OnReturned() {
  _playing = false;
  // Also covers a return that did not come from the scheduler, which would otherwise keep ticking
  // an idle instance.
  PooledSelf::Unregister(*this);
  for (const auto& handle : systems) {
    if (engine::ParticleSystem* s = handle.Get()) s->Stop(false, engine::ParticleStopMode::StopEmittingAndClear);
  }
}

void ExplodeParticle::Release() {
  // Cleared first, so a cancel or expiry arriving during the return does not release twice.
  _playing = false;
  _pooled.Release(*this, *this);
}

}  // namespace Quorvel::Fx
