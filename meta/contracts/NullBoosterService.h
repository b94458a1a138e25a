#pragma once
// The booster hub until the boosters land: no charges, nothing active, no free shots, no
// verdict hold, no aimed booster, every shot Normal. Unlocks and the gate follow the gate
// it was given (none: everything unlocked and allowed, progress level 0).

#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Boosters {

class NullBoosterService final : public IBoosterService {
 public:
  explicit NullBoosterService(IBoosterGate* gate = nullptr) : _gate(gate) {}

  int Charges(BoosterId) const override { return 0; }
  bool IsUnlocked(BoosterId) override { return true; }
  int UnlockLevelFor(BoosterId) const override { return 1; }
  int PlayerProgressLevel() override { return _gate ? _gate->PlayerProgressLevel() : 0; }
  bool IsActive(BoosterId) const override { return false; }
  float RemainingNormalized(BoosterId) const override { return 0.0f; }
  std::string RemainingLabel(BoosterId) const override { return std::string(); }
  bool CanActivate(BoosterId) override { return false; }
  bool TryActivate(BoosterId) override { return false; }
  bool ShotsAreFree() const override { return false; }
  bool AwaitingTargetTap() const override { return false; }
  bool IsAwaitingTarget(BoosterId) const override { return false; }
  bool TryHandleAimedTap(const engine::Vector2&) override { return false; }
  bool VerdictOnHold() const override { return false; }
  Gameplay::ShotSpec BuildShotSpec() override;
  void NotifyShotFired() override {}
  void Tick(float) override {}
  void ResetForLevel() override {}
  bool BoostersAllowed() const override { return _gate ? _gate->BoostersAllowed() : true; }
  int CoinCostFor(BoosterId) const override { return 0; }
  int ChargesPerPurchaseFor(BoosterId) const override { return 1; }
  int AdChargesFor(BoosterId) const override { return 1; }
  void GrantCharges(BoosterId, int) override {}

 private:
  IBoosterGate* _gate;
};

}  // namespace Quorvel::Boosters
