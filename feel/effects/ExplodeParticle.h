#pragma once
// The root of every effect template in the particle database. Playing it restarts its
// particle systems, asks the debris scheduler for its shard groups and counts its
// lifetime on the scheduler's scaled tick, after which it returns itself to its pool.

#include <memory>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "feel/contracts/DebrisSpawn.h"
#include "feel/effects/FxPalette.h"
#include "feel/effects/IFxTickable.h"
#include "feel/effects/PooledSelf.h"
#include "feel/effects/ParticleTintSet.h"
#include "kits/pooler/PoolInterfaces.h"

namespace Quorvel::Fx {

class ExplodeParticle final : public engine::Component,
                              public IFxTickable,
                              public CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
  // What the scheduler's tick reads sits first, on the line of the interfaces' tables.
  float _elapsed = 0.0f;
  bool _playing = false;
  int _fxSlot = -1;

 public:
  float recycleAfter = 1.6f;                                           // scaled seconds
  std::vector<engine::Handle<engine::Object>> particleObjectPrefabs;  // shard-group templates
  std::vector<engine::Handle<engine::ParticleSystem>> systems;         // filled from the children when empty
  std::vector<FxTintChannel> tintChannels;                             // used with one entry per system

  ExplodeParticle() = default;
  ExplodeParticle(const ExplodeParticle& other);
  void RemapReferences(const engine::CloneMap& map) override;

  const std::vector<engine::Handle<engine::Object>>& ShardPrefabs() const { return particleObjectPrefabs; }
  const std::vector<engine::Handle<engine::ParticleSystem>>& Systems() const { return systems; }
  const std::vector<FxTintChannel>& TintChannels() const { return tintChannels; }
  bool Playing() const { return _playing; }

  void OnSpawn() override { OnRented(); }
  void OnDespawn() override { OnReturned(); }
  void OnRented();
  void OnReturned();

  void Play(Core::Pooling::IPoolService* pools, const engine::Vector3& inheritedVelocity);
  void Play(Core::Pooling::IPoolService* pools, const engine::Vector3& inheritedVelocity, const DebrisSpawn& spawn);
  void RequestShardsAt(Core::Pooling::IPoolService* pools, const engine::Vector3& position,
                       const engine::Quaternion& rotation, const engine::Vector3& inheritedVelocity,
                       const DebrisSpawn& spawn) const;
  void ApplyPalette(const FxPalette& palette);
  void Release();
  // The editor's check after an edit: systems from the children, channel list one per system.
  void Validate();

  int FxSlot() const override { return _fxSlot; }
  void SetFxSlot(int slot) override { _fxSlot = slot; }
  bool FxTick(float deltaTime) override;
  void FxCancel() override;
  // Its tick only waits for `recycleAfter`: while registered, the scheduler counts the time.
  float FxWaitSeconds() const override { return recycleAfter; }
  void FxExpired() override;

 protected:
  void OnCreate() override;

 private:
  PooledSelf _pooled;
  std::unique_ptr<ParticleTintSet> _tint;
};

}  // namespace Quorvel::Fx
