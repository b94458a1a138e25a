#pragma once
// The one place where a level's break, impact and id effects start: a break becomes a
// particle id, a palette and a debris profile; a pooled instance is tinted and played.
// A sliding window of deadlines (unscaled time) keeps the effects started in the last
// moments under the budget: over it breaks are degraded (no shards) and then dropped,
// and decorations go first. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "feel/contracts/DebrisSettings.h"
#include "feel/contracts/DebrisSpawn.h"
#include "feel/contracts/IFxDiagnostics.h"
#include "feel/contracts/IFxService.h"
#include "feel/effects/IFxPaletteSource.h"
#include "feel/effects/ParticleDatabase.h"

namespace Quorvel::Fx {

class FxService final : public IFxService, public IFxDiagnostics {
 public:
  static constexpr int PerEffectPoolCap = 8;
  static constexpr float EffectAccountingWindow = 1.6f;
  static constexpr float CheapAccountingWindow = 0.5f;
  static constexpr float DecorationShare = 0.6f;
  static constexpr int BreakCeilingFactor = 2;

  using GroundFinishOf = std::function<Objects::GroundFinish(Objects::ObjectType)>;

  FxService(std::shared_ptr<const ParticleDatabase> database, Core::Pooling::IPoolService* pools,
            int maxConcurrentEffects, const DebrisSettings& debris, GroundFinishOf groundFinishOf,
            std::shared_ptr<const IFxPaletteSource> palettes);

  void PlayBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                 const engine::Vector3& position, const engine::Quaternion& rotation,
                 const engine::Vector3& inheritedVelocity) override;
  void PlayBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                 Objects::GroundFinish finish, const engine::Vector3& position, const engine::Quaternion& rotation,
                 const engine::Vector3& inheritedVelocity) override;
  void PlayById(int particleId, const engine::Vector3& position, const engine::Quaternion& rotation,
                FxRole role) override;
  void PlayImpact(int particleId, Objects::ObjectType surface, const engine::Vector3& position,
                  const engine::Quaternion& rotation, FxRole role) override;
  void PrewarmForLevel(const std::vector<Objects::ObjectType>* types) override;
  void Tick() override;
  void ReturnAll() override;

  int BreaksDegraded() const override { return _breaksDegraded; }
  int BreaksDropped() const override { return _breaksDropped; }
  int BreaksUnmapped() const override { return _breaksUnmapped; }
  int DecorationDropped() const override { return _decorationDropped; }
  int CrumpleFallbacks() const { return _crumpleFallbacks; }

  int MaxConcurrentEffects() const { return _maxConcurrentEffects; }
  int ShardPoolCap() const { return _shardPoolCap; }
  int EffectPoolCap() const { return _effectPoolCap; }
  int Accounted() const { return static_cast<int>(_effectDeadlines.size()); }

 private:
  void Spawn(int particleId, const engine::Vector3& position, const engine::Quaternion& rotation,
             const engine::Vector3& inheritedVelocity, const DebrisSpawn& spawn, FxRole role, const FxPalette& palette);

  std::shared_ptr<const ParticleDatabase> _database;
  Core::Pooling::IPoolService* _pools;
  int _maxConcurrentEffects;
  DebrisSettings _debris;
  int _shardPoolCap;
  int _effectPoolCap;
  std::vector<float> _effectDeadlines;
  std::vector<int> _idBuffer;
  std::vector<engine::Object*> _prefabBuffer;
  int _breaksDegraded = 0;
  int _breaksDropped = 0;
  int _breaksUnmapped = 0;
  int _decorationDropped = 0;
  int _crumpleFallbacks = 0;
  GroundFinishOf _groundFinishOf;
  std::shared_ptr<const IFxPaletteSource> _palettes;
};

}  // namespace Quorvel::Fx
