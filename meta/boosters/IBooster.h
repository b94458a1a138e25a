#pragma once
// One booster as the hub drives it, and the extra contract of a booster that waits for the
// player to tap a target.

#include <string>

#include "core/BoosterId.h"
#include "core/ShotSpec.h"
#include "engine/math/Vector.h"

namespace Quorvel::Boosters {

class IBooster {
 public:
  virtual ~IBooster() = default;
  virtual BoosterId Id() const = 0;
  // Running, also while its effects still play.
  virtual bool IsActive() const = 0;
  virtual float RemainingNormalized() const = 0;
  virtual std::string RemainingLabel() const = 0;
  // Start, after a charge was spent.
  virtual void Activate() = 0;
  // Stop at once and drop everything it spawned.
  virtual void Deactivate() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void NotifyShotFired() = 0;
  virtual Gameplay::ShotSpec Apply(const Gameplay::ShotSpec& shot) = 0;
  virtual bool GrantsFreeShots() const = 0;
  virtual bool RequiresShots() const = 0;
  virtual bool BlocksVerdict() const = 0;
};

// A booster that fires projectiles of its own: the cannon's shots pass it by.
class ProjectileBooster : public IBooster {
 public:
  void NotifyShotFired() override {}
  Gameplay::ShotSpec Apply(const Gameplay::ShotSpec& shot) override { return shot; }
  bool GrantsFreeShots() const override { return false; }
  bool RequiresShots() const override { return false; }
};

class IAimedBooster {
 public:
  virtual ~IAimedBooster() = default;
  virtual bool IsAwaitingTarget() const = 0;
  // How far a tapped surface point is lifted off the surface.
  virtual float AimClearance() const = 0;
  virtual void FireAt(const engine::Vector3& worldTarget) = 0;
  virtual void CancelAiming() = 0;
};

}  // namespace Quorvel::Boosters
