/*
 * Answers booster queries straight from plain records that a test edits through Of, with no rules
 * or timing of its own. Activation and granting charges are the two calls that change a record;
 * the level, shot and tick hooks do nothing, so state holds still between edits.
 */
#pragma once
// A booster service the tests set by hand: per booster unlocked, charges, active, awaiting.

#include <array>
#include <string>

#include "meta/contracts/IBoosterService.h"

namespace paneltest {

class FakeBoosters final : public Quorvel::Boosters::IBoosterService {
 public:
  using Id = Quorvel::Boosters::BoosterId;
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
  // Indexed by the numeric value of the id without a bounds check, so ids must lie between 0 and
  // 4.
  std::array<State, 5> s{};
  bool allowed = true;
  int playerLevel = 1;
  // One value for all boosters, zero included, so a test can try an ad that offers nothing.
  int adCharges = 1;
  int activations = 0;

  State& Of(Id id) { return s[static_cast<int>(id)]; }
  const State& Of(Id id) const { return s[static_cast<int>(id)]; }

  int Charges(Id id) const override { return Of(id).charges; }
  bool IsUnlocked(Id id) override { return Of(id).unlocked; }
  int UnlockLevelFor(Id id) const override { return Of(id).unlockLevel; }
  int PlayerProgressLevel() override { return playerLevel; }
  bool IsActive(Id id) const override { return Of(id).active; }
  float RemainingNormalized(Id id) const override { return Of(id).remaining; }
  std::string RemainingLabel(Id id) const override { return Of(id).label; }
  bool CanActivate(Id id) override { return Of(id).canActivate; }
  // Looks only at canActivate, not at unlocked or charges, so a test must set that flag itself.
  // With 2 charges the first call leaves 1 and clears the flag; a second call returns false and
  // changes nothing.
  bool TryActivate(Id id) override {
    State& st = Of(id);
    if (!st.canActivate) return false;
    ++activations;
    --st.charges;
    st.active = true;
    st.canActivate = false;
    return true;
  }
  bool ShotsAreFree() const override { return false; }
  // True when at least one booster is waiting for a target.
  bool AwaitingTargetTap() const override {
    for (const State& x : s)
      if (x.awaiting) return true;
    return false;
  }
  bool IsAwaitingTarget(Id id) const override { return Of(id).awaiting; }
  bool TryHandleAimedTap(const engine::Vector2&) override { return false; }
  bool VerdictOnHold() const override { return false; }
  Quorvel::Gameplay::ShotSpec BuildShotSpec() override { return Quorvel::Gameplay::ShotSpec::Normal; }
  void NotifyShotFired() override {}
  // Remaining time does not run down; it stays at what the test wrote.
  void Tick(float) override {}
  void ResetForLevel() override {}
  bool BoostersAllowed() const override { return allowed; }
  int CoinCostFor(Id) const override { return 100; }
  int ChargesPerPurchaseFor(Id) const override { return 3; }
  int AdChargesFor(Id) const override { return adCharges; }
  // Adds the amount as given, with no cap and no minimum.
  void GrantCharges(Id id, int amount) override { Of(id).charges += amount; }
};

}  // namespace paneltest
