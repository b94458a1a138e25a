#pragma once
// The booster hub as the gameplay loop, the screens and the tutorial use it, and the gate
// it asks its owner (the gameplay controller). Ids are BoosterId values; an id no booster
// has behaves as "not found".

#include <string>

#include "core/BoosterId.h"
#include "core/ShotSpec.h"
#include "engine/math/Vector.h"

namespace Quorvel::Boosters {

class IBoosterGate {
 public:
  virtual ~IBoosterGate() = default;
  virtual bool BoostersAllowed() const = 0;
  virtual bool CanTakeShots() const = 0;
  virtual int PlayerProgressLevel() = 0;
};

class IBoosterService {
 public:
  virtual ~IBoosterService() = default;
  virtual int Charges(BoosterId id) const = 0;
  virtual bool IsUnlocked(BoosterId id) = 0;
  virtual int UnlockLevelFor(BoosterId id) const = 0;
  virtual int PlayerProgressLevel() = 0;
  virtual bool IsActive(BoosterId id) const = 0;
  virtual float RemainingNormalized(BoosterId id) const = 0;
  virtual std::string RemainingLabel(BoosterId id) const = 0;
  virtual bool CanActivate(BoosterId id) = 0;
  virtual bool TryActivate(BoosterId id) = 0;
  virtual bool ShotsAreFree() const = 0;
  virtual bool AwaitingTargetTap() const = 0;
  virtual bool IsAwaitingTarget(BoosterId id) const = 0;
  // True when the tap was consumed.
  virtual bool TryHandleAimedTap(const engine::Vector2& screenPosition) = 0;
  virtual bool VerdictOnHold() const = 0;
  // The next shot: Normal shaped by every active booster in booster order.
  virtual Gameplay::ShotSpec BuildShotSpec() = 0;
  virtual void NotifyShotFired() = 0;
  // Each frame while a level is ready, unscaled time.
  virtual void Tick(float deltaTime) = 0;
  virtual void ResetForLevel() = 0;
  virtual bool BoostersAllowed() const = 0;
  virtual int CoinCostFor(BoosterId id) const = 0;
  virtual int ChargesPerPurchaseFor(BoosterId id) const = 0;
  virtual int AdChargesFor(BoosterId id) const = 0;
  virtual void GrantCharges(BoosterId id, int amount) = 0;
};

}  // namespace Quorvel::Boosters
