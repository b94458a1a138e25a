#pragma once
// The one place through which the game uses the five boosters: it owns them, the charge
// inventory and the unlock rule, shapes every shot, ticks them on unscaled time, hands
// them aimed taps and publishes every change of a booster's state.
//
// Resource reports (a refund, the one-time starter charges) go through `earnBoosterReport`,
// which the composition sets to the economy's resource analytics; unset, nothing is sent.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IEventBus.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/BoosterInventory.h"
#include "meta/boosters/IBooster.h"
#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Boosters {

// (booster, charges gained, reason, charges afterwards)
using EarnBoosterReport = std::function<void(BoosterId, int, const std::string&, int)>;

class BoosterService final : public IBoosterService, public Core::Pooling::IPoolDemandSource {
 public:
  BoosterService(std::shared_ptr<const BoosterConfig> config, std::unique_ptr<IBoosterInventory> inventory,
                 Core::IEventBus* bus, IBoosterGate* gate, EarnBoosterReport earnBoosterReport = {});

  int Charges(BoosterId id) const override;
  bool IsUnlocked(BoosterId id) override;
  int UnlockLevelFor(BoosterId id) const override;
  int PlayerProgressLevel() override { return _gate ? _gate->PlayerProgressLevel() : 0; }
  bool IsActive(BoosterId id) const override;
  float RemainingNormalized(BoosterId id) const override;
  std::string RemainingLabel(BoosterId id) const override;
  bool CanActivate(BoosterId id) override;
  bool TryActivate(BoosterId id) override;
  bool ShotsAreFree() const override;
  bool AwaitingTargetTap() const override;
  bool IsAwaitingTarget(BoosterId id) const override;
  bool TryHandleAimedTap(const engine::Vector2& screenPosition) override;
  bool VerdictOnHold() const override;
  Gameplay::ShotSpec BuildShotSpec() override;
  void NotifyShotFired() override;
  void Tick(float deltaTime) override;
  void ResetForLevel() override;
  bool BoostersAllowed() const override { return !_gate || _gate->BoostersAllowed(); }
  int CoinCostFor(BoosterId id) const override;
  int ChargesPerPurchaseFor(BoosterId id) const override;
  int AdChargesFor(BoosterId id) const override;
  void GrantCharges(BoosterId id, int amount) override;

  void DeclarePoolDemand(Core::Pooling::IPoolService& pools) override;
  void CancelAimedBoosters();
  void ResetInventoryForLevel();

  IBooster* Find(BoosterId id) const;
  const BoosterConfig* Config() const { return _config.get(); }
  IBoosterInventory* Inventory() const { return _inventory.get(); }

 private:
  void Publish(const IBooster& booster);
  // The booster's place in _boosters; -1 for an id not held.
  int IndexOf(BoosterId id) const;
  bool MayRun(std::size_t i) const { return (_running >> i) & 1u; }
  void Report(BoosterId id, int amount, const std::string& reason);

  std::shared_ptr<const BoosterConfig> _config;
  std::unique_ptr<IBoosterInventory> _inventory;
  Core::IEventBus* _bus;
  IBoosterGate* _gate;
  EarnBoosterReport _earnBoosterReport;
  std::vector<std::unique_ptr<IBooster>> _boosters;
  // Parallel to _boosters: each one's aimed side, or null; looked up once, as the set never
  // changes after construction (the firing state asks every frame).
  std::vector<IAimedBooster*> _aimed;
  // Parallel to _boosters: each one's id, so a look-up by id reads no booster.
  std::array<BoosterId, 5> _ids{};
  // Bit i set: booster i may be running. A booster starts only through TryActivate, and an
  // idle one stays idle until then (nothing it spawned is left), so a clear bit answers every
  // per-frame ask for it without reading it. A bit is cleared when the booster is seen idle.
  std::uint32_t _running = 0;
};

}  // namespace Quorvel::Boosters
