/*
 * Answers booster queries straight from public fields that a test sets, so a caller can be put in
 * front of any booster state without playing up to it. Among the service calls only a successful
 * activation and a grant change those fields, and both are counted. The shot, tick and level hooks
 * do nothing, and prices and pack sizes are fixed.
 */
#pragma once
// For other modules' tests: a booster service set by hand, per booster unlocked, unlock level,
// charges, active, awaiting a target and activatable. Test code only.

#include <array>
#include <string>

#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Boosters::Testing {

class FakeBoosterService final : public IBoosterService {
 public:
  struct State {
    bool unlocked = true;
    int unlockLevel = 1;
    int charges = 0;
    bool active = false;
    bool awaiting = false;
    bool canActivate = false;
    float remaining = 0;
    std::string label;
  };
  // Indexed by the booster's numeric value without a range check, so an id must convert to 0..4.
  std::array<State, 5> s{};
  bool allowed = true;
  bool inventory = true;  // false: grants change nothing
  // Only reported; raising it unlocks nothing, because each State's unlocked flag is set by hand.
  int playerLevel = 1;
  int adCharges = 1;
  int activations = 0;
  int grants = 0;

  State& Of(BoosterId id) { return s[static_cast<int>(id)]; }
  const State& Of(BoosterId id) const { return s[static_cast<int>(id)]; }
  // Every booster locked, as a fresh player starts.
  void LockAll() {
    for (State& x : s) x.unlocked = false;
  }

  int Charges(BoosterId id) const override { return Of(id).charges; }
  bool IsUnlocked(BoosterId id) override { return Of(id).unlocked; }
  int UnlockLevelFor(BoosterId id) const override { return Of(id).unlockLevel; }
  int PlayerProgressLevel() override { return playerLevel; }
  bool IsActive(BoosterId id) const override { return Of(id).active; }
  float RemainingNormalized(BoosterId id) const override { return Of(id).remaining; }
  std::string RemainingLabel(BoosterId id) const override { return Of(id).label; }
  bool CanActivate(BoosterId id) override { return Of(id).canActivate; }
  bool TryActivate(BoosterId id) override {
    State& st = Of(id);
    // Only canActivate decides; charges, unlocked and allowed are not consulted, so a test sets
    // charges to match, and 2 then becomes 1.
    if (!st.canActivate) return false;
    ++activations;
    --st.charges;
    st.active = true;
    // A second activation is refused until the test sets the flag again.
    st.canActivate = false;
    return true;
  }
  bool ShotsAreFree() const override { return false; }
  bool AwaitingTargetTap() const override {
    for (const State& x : s)
      if (x.awaiting) return true;
    return false;
  }
  bool IsAwaitingTarget(BoosterId id) const override { return Of(id).awaiting; }
  bool TryHandleAimedTap(const engine::Vector2&) override { return false; }
  bool VerdictOnHold() const override { return false; }
  Gameplay::ShotSpec BuildShotSpec() override { return Gameplay::ShotSpec::Normal; }
  void NotifyShotFired() override {}
  void Tick(float) override {}
  void ResetForLevel() override {}
  bool BoostersAllowed() const override { return allowed; }
  int CoinCostFor(BoosterId) const override { return 100; }
  int ChargesPerPurchaseFor(BoosterId) const override { return 3; }
  int AdChargesFor(BoosterId) const override { return adCharges; }
  void GrantCharges(BoosterId id, int amount) override {
    // Counted even when inventory is false, so a test can tell a grant that changed nothing from
    // one never made.
    ++grants;
    if (inventory) Of(id).charges += amount;
  }
};

}  // namespace Quorvel::Boosters::Testing
