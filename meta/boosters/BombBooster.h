#pragma once
// The one aimed booster: armed on activation, it waits for the player's tap, lobs a bomb from
// the cannon's muzzle along a ballistic arc and detonates it on the first contact or when
// the fuse runs out, pushing bodies away and breaking every object in its splash radius.

#include <memory>
#include <string>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/ExplosionFxPool.h"
#include "meta/boosters/IBooster.h"
#include "meta/boosters/ProjectileVisual.h"

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Boosters {

class BombBooster final : public ProjectileBooster, public IAimedBooster, public Core::Pooling::IPoolDemandSource {
 public:
  static constexpr float AimSurfaceClearance = 0.2f;
  static constexpr float FallbackFlightSeconds = 1.5f;
  static const int SurfaceMask;

  explicit BombBooster(std::shared_ptr<const BombConfig> config);

  BoosterId Id() const override { return BoosterId::Bomb; }
  bool IsActive() const override { return _armed || _flying || _explosionFx.HasLiveFx(); }
  float RemainingNormalized() const override;
  std::string RemainingLabel() const override { return std::string(); }
  void Activate() override;
  void Deactivate() override;
  void Tick(float deltaTime) override;
  bool BlocksVerdict() const override { return _flying; }

  bool IsAwaitingTarget() const override { return _armed; }
  float AimClearance() const override { return AimSurfaceClearance; }
  void FireAt(const engine::Vector3& worldTarget) override;
  void CancelAiming() override { _armed = false; }

  void DeclarePoolDemand(Core::Pooling::IPoolService& pools) override;

  bool IsFlying() const { return _flying; }
  const engine::Vector3& Position() const { return _position; }
  float FuseTotal() const { return _fuseTotal; }
  float Gravity() const;
  const ProjectileVisual& Visual() const { return _visual; }

 private:
  void FlightStep(float dt);
  void Explode();

  std::shared_ptr<const BombConfig> _config;
  std::vector<Objects::BaseObject*> _queryBuffer;
  ExplosionFxPool _explosionFx;
  ProjectileVisual _visual;
  engine::Vector3 _launchOrigin;
  engine::Vector3 _launchVelocity;
  engine::Vector3 _launchGravity;
  float _flightTime = 0.0f;
  engine::Vector3 _position;
  engine::Vector3 _velocity;
  float _fuseLeft = 0.0f;
  float _fuseTotal = 0.0f;
  float _spin = 0.0f;
  bool _armed = false;
  bool _flying = false;
};

}  // namespace Quorvel::Boosters
