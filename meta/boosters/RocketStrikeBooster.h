/*
 * Declares the salvo booster and its nested Rocket, which steers itself but takes its settings,
 * clock and impact reporting from the booster. The booster owns the rockets by value and drives
 * them from its own Tick, handing each the registry and a shared buffer; a rocket that returns
 * true is removed. Targets and cannon are held through handles, since either can disappear during
 * a salvo.
 */
#pragma once
// A salvo of homing rockets at the densest cluster of objects left on the stage. The cannon
// swings up under scripted control; once settled the rockets leave one after another,
// spiral and weave towards their targets and explode on contact or near the target; then
// the cannon swings back. While a rocket waits or flies the level's verdict waits.

#include <memory>
#include <string>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/BoosterImpactFx.h"
#include "meta/boosters/ExplosionFxPool.h"
#include "meta/boosters/IBooster.h"
#include "meta/boosters/ProjectileVisual.h"

namespace Quorvel::Gameplay {
class Cannon;
}
namespace Quorvel::Objects {
class BaseObject;
class IObjectRegistry;
}  // namespace Quorvel::Objects

namespace Quorvel::Boosters {

class RocketStrikeBooster final : public ProjectileBooster, public Core::Pooling::IPoolDemandSource {
 public:
  // Idle does not mean finished: rockets and effects may outlast the cannon's return, which is why
  // IsActive looks at them too.
  enum class Phase : int { Idle = 0, Aiming = 1, Firing = 2, Returning = 3 };
  using Buffer = std::vector<Objects::BaseObject*>;

  // Lives by value in a vector, so it must stay movable. It keeps a plain pointer to the booster,
  // which therefore has to stay at one address while rockets exist.
  class Rocket {
   public:
    // Seconds for the spiral to open after launch, so the rocket does not swerve at the muzzle.
    static constexpr float SpiralRampSeconds = 0.2f;
    // Within this distance of the target the spiral narrows in proportion, down to nothing at the
    // target.
    static constexpr float SpiralFalloffDistance = 2.5f;
    // Degrees per second, which makes one and a half turns each second.
    static constexpr float BodyRollSpeed = 540.0f;
    static const int ImpactMask;

    Rocket(RocketStrikeBooster* owner, int index, Objects::BaseObject* target, float launchDelay, float spiralPhase);
    Rocket(Rocket&&) = default;
    Rocket& operator=(Rocket&&) = default;

    // True when the rocket is finished.
    bool Tick(float dt, Objects::IObjectRegistry* registry, Buffer& buffer);
    static engine::Vector3 TargetPoint(const Objects::BaseObject* target);
    // Use hit only when this returns true; its normal is then filled in even if the physics
    // reported none.
    bool TrySweep(const engine::Vector3& from, const engine::Vector3& to, engine::RaycastHit& hit) const;
    void DestroyVisual() { _visual->Destroy(); }

    bool Launched() const { return _launched; }
    bool Drifting() const { return _drifting; }
    int Index() const { return _index; }
    const engine::Vector3& Position() const { return _position; }
    Objects::BaseObject* Target() const;

   private:
    void Launch();
    bool DriftStep(float dt, Objects::IObjectRegistry* registry, Buffer& buffer);
    void Explode(Objects::IObjectRegistry* registry, Buffer& buffer, ImpactSurface surface,
                 const engine::Vector3& normal, Objects::BaseObject* struck);
    void ExplodeAt(const engine::RaycastHit& hit, Objects::IObjectRegistry* registry, Buffer& buffer);
    void Orient(const engine::Vector3& forward);

    RocketStrikeBooster* _owner;
    float _spiralPhase;
    int _index;
    // ProjectileVisual can be neither copied nor moved; holding it by pointer is what lets Rocket
    // move within the vector.
    std::unique_ptr<ProjectileVisual> _visual;
    engine::Handle<Objects::BaseObject> _target;
    bool _hadTarget = false;
    engine::Vector3 _lastTargetPoint;
    // Kept here and not read back from the visual, so the flight goes on even if the visual has
    // gone.
    engine::Vector3 _position;
    engine::Vector3 _heading = engine::Vector3::up();
    // Counts from launch, not from creation, so the stagger does not eat into the arming or swirl
    // time.
    float _age = 0.0f;
    float _launchDelay;
    bool _launched = false;
    bool _drifting = false;
    engine::Vector3 _driftVelocity;
    float _driftSeconds = 0.0f;
  };

  explicit RocketStrikeBooster(std::shared_ptr<const RocketStrikeConfig> config);

  BoosterId Id() const override { return BoosterId::RocketStrike; }
  bool IsActive() const override;
  float RemainingNormalized() const override;
  std::string RemainingLabel() const override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float deltaTime) override;
  // Narrower than IsActive: once the rockets are gone, remaining effects and the cannon's return
  // no longer hold the verdict.
  bool BlocksVerdict() const override { return !_rockets.empty(); }

  void DeclarePoolDemand(Core::Pooling::IPoolService& pools) override;

  Phase CurrentPhase() const { return _phase; }
  const std::vector<Rocket>& Rockets() const { return _rockets; }
  int Detonations() const { return _detonations; }
  const IBoosterImpactFx& ImpactFx() const { return *_impactFx; }

 private:
  // Read-outs with their defaults without a configuration.
  const RocketStrikeConfig& C() const { return _config ? *_config : _defaults; }
  int Count() const;
  void BeginAiming();
  void ReturningStep(float dt);
  void ReleaseAim();
  void ReportImpact(const engine::Vector3& position, const engine::Vector3& normal, ImpactSurface surface,
                    Objects::BaseObject* struck, int broken);

  // Must stay declared before _impactFx and _impactFeel: members are initialised in this order,
  // and both read _config in the constructor.
  std::shared_ptr<const RocketStrikeConfig> _config;
  RocketStrikeConfig _defaults;
  std::vector<Rocket> _rockets;
  // Holds the targets only during Activate. After that the rockets have their own handles and the
  // buffer is scratch space for their explosions.
  Buffer _queryBuffer;
  ExplosionFxPool _explosionFx;
  std::unique_ptr<IBoosterImpactFx> _impactFx;
  BoosterImpactFeel _impactFeel;
  engine::Handle<Gameplay::Cannon> _cannon;
  bool _hasCannon = false;
  int _launched = 0;
  int _detonations = 0;
  Phase _phase = Phase::Idle;
  float _phaseTimer = 0.0f;
  float _aimSettleTimer = 0.0f;
  // Starts true, so Deactivate before any salvo does not end an aim that was never begun.
  bool _aimReleased = true;
  // One clock for the whole salvo, so the rockets' spirals and weaves keep their spacing whatever
  // their launch times.
  float _braidClock = 0.0f;

  friend class Rocket;
};

}  // namespace Quorvel::Boosters
