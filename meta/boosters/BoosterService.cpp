/*
 * Runs the boosters behind one interface, from spending a charge to announcing the end of the
 * effect. An activation passes the unlock, charge and gate checks, spends a charge, starts the
 * booster and sets its bit in the running mask; Tick advances the marked boosters and clears the
 * bits of idle ones. Shots pass through the boosters in turn, and taps go to the first one waiting
 * for a target. State signals read the inventory when they are sent, so charges must change before
 * a signal goes out.
 */
#include "meta/boosters/BoosterService.h"

#include <array>

#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/log/Log.h"
#include "gameplay/cannon/IAimResolver.h"
#include "meta/boosters/BombBooster.h"
#include "meta/boosters/RocketStrikeBooster.h"
#include "meta/boosters/ShotBoosters.h"

namespace Quorvel::Boosters {

BoosterService::BoosterService(std::shared_ptr<const BoosterConfig> config, std::unique_ptr<IBoosterInventory> inventory,
                               Core::IEventBus* bus, IBoosterGate* gate, EarnBoosterReport earnBoosterReport)
    : _config(std::move(config)),
      _inventory(std::move(inventory)),
      _bus(bus),
      _gate(gate),
      _earnBoosterReport(std::move(earnBoosterReport)) {
  const BoosterConfig* c = _config.get();
  // The order here fixes each booster's index, its bit in _running, the order in which
  // BuildShotSpec applies effects and which aimed booster gets a tap first. RocketStrikeBooster
  // sits at index 3, so its bit is 8. _ids has five slots, so a sixth booster needs a larger
  // array.
  _boosters.reserve(5);
  _boosters.push_back(std::make_unique<BigCannonBooster>(c ? c->bigCannon : nullptr));
  _boosters.push_back(std::make_unique<InfiniteAmmoBooster>(c ? c->infiniteAmmo : nullptr));
  _boosters.push_back(std::make_unique<MultiShotBooster>(c ? c->multiShot : nullptr));
  _boosters.push_back(std::make_unique<RocketStrikeBooster>(c ? c->rocketStrike : nullptr));
  _boosters.push_back(std::make_unique<BombBooster>(c ? c->bomb : nullptr));
  _aimed.reserve(_boosters.size());
  for (std::size_t i = 0; i < _boosters.size(); ++i) {
    // The cast gives null for a booster without an aimed side; the null keeps the indexes of both
    // lists aligned.
    _aimed.push_back(dynamic_cast<IAimedBooster*>(_boosters[i].get()));
    _ids[i] = _boosters[i]->Id();
  }
}

int BoosterService::IndexOf(BoosterId id) const {
  for (std::size_t i = 0; i < _boosters.size(); ++i) {
    if (_ids[i] == id) return static_cast<int>(i);
  }
  return -1;
}

IBooster* BoosterService::Find(BoosterId id) const {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : _boosters[static_cast<std::size_t>(i)].get();
}

int BoosterService::Charges(BoosterId id) const { return _inventory ? _inventory->Charges(id) : 0; }

// Without a gate there is no progress to compare, so the booster counts as unlocked.
bool BoosterService::IsUnlocked(BoosterId id) { return !_gate || _gate->PlayerProgressLevel() >= UnlockLevelFor(id); }

// Without a config the unlock level is 1.
int BoosterService::UnlockLevelFor(BoosterId id) const { return _config ? _config->UnlockLevelFor(id) : 1; }

bool BoosterService::IsActive(BoosterId id) const {
  const int i = IndexOf(id);
  return i >= 0 && MayRun(static_cast<std::size_t>(i)) && _boosters[static_cast<std::size_t>(i)]->IsActive();
}

float BoosterService::RemainingNormalized(BoosterId id) const {
  const IBooster* b = Find(id);
  return b ? b->RemainingNormalized() : 0.0f;
}

std::string BoosterService::RemainingLabel(BoosterId id) const {
  const IBooster* b = Find(id);
  return b ? b->RemainingLabel() : std::string();
}

bool BoosterService::CanActivate(BoosterId id) {
  if (!IsUnlocked(id)) return false;
  const int i = IndexOf(id);
  if (i < 0) return false;
  // The buttons ask every frame; an idle booster is neither active nor granting free shots.
  const bool mayRun = MayRun(static_cast<std::size_t>(i));
  IBooster* b = _boosters[static_cast<std::size_t>(i)].get();
  // A running booster cannot be started again, so a second tap does not spend another charge.
  if ((mayRun && b->IsActive()) || Charges(id) <= 0) return false;
  if (!_gate) return true;
  if (!_gate->BoostersAllowed()) return false;
  // A booster that requires shots also needs the gate's consent to take them, unless it is itself
  // granting free shots.
  if (!(mayRun && b->GrantsFreeShots()) && b->RequiresShots()) return _gate->CanTakeShots();
  return true;
}

bool BoosterService::TryActivate(BoosterId id) {
  if (!CanActivate(id)) return false;
  // The charge is spent after all the checks, so a refusal costs nothing, and before Activate, so
  // no booster starts unpaid.
  if (!_inventory || !_inventory->TrySpend(id)) return false;
  // The cast cannot meet -1, because CanActivate has already refused ids that are not held.
  const auto i = static_cast<std::size_t>(IndexOf(id));
  IBooster* b = _boosters[i].get();
  b->Activate();
  // The bit is set before publishing, because a listener that calls IsActive during the signal
  // would otherwise be told false.
  _running |= 1u << i;
  Publish(*b);
  if (_bus) _bus->Publish(Signals::BoosterActivatedSignal(id));
  return true;
}

bool BoosterService::ShotsAreFree() const {
  if (_running == 0) return false;
  for (const auto& b : _boosters) {
    if (b->GrantsFreeShots()) return true;
  }
  return false;
}

bool BoosterService::AwaitingTargetTap() const {
  if (_running == 0) return false;
  for (const IAimedBooster* aimed : _aimed) {
    if (aimed && aimed->IsAwaitingTarget()) return true;
  }
  return false;
}

bool BoosterService::IsAwaitingTarget(BoosterId id) const {
  const int i = IndexOf(id);
  if (i < 0 || !MayRun(static_cast<std::size_t>(i))) return false;
  const IAimedBooster* aimed = _aimed[static_cast<std::size_t>(i)];
  return aimed && aimed->IsAwaitingTarget();
}

bool BoosterService::TryHandleAimedTap(const engine::Vector2& screenPosition) {
  for (std::size_t i = 0; i < _boosters.size(); ++i) {
    IAimedBooster* aimed = _aimed[i];
    // _running is not consulted here; the booster's own waiting state decides.
    if (!aimed || !aimed->IsAwaitingTarget()) continue;
    const auto& b = _boosters[i];
    Gameplay::IAimResolver* resolver = nullptr;
    // The tap counts as handled once a booster is waiting, even without a resolver, so the caller
    // does not treat it as an ordinary tap.
    if (!Core::GameServices::TryGet(resolver)) return true;
    engine::Vector3 target;
    // When no target is resolved the booster is not fired and goes on waiting, so the player can
    // tap again without paying twice.
    if (resolver->TryResolve(screenPosition, aimed->AimClearance(), target)) {
      aimed->FireAt(target);
      Publish(*b);
    }
    return true;
  }
  return false;
}

bool BoosterService::VerdictOnHold() const {
  if (_running == 0) return false;
  for (const auto& b : _boosters) {
    if (b->BlocksVerdict()) return true;
  }
  return false;
}

Gameplay::ShotSpec BoosterService::BuildShotSpec() {
  Gameplay::ShotSpec shot = Gameplay::ShotSpec::Normal;
  if (_running == 0) return shot;  // an idle booster passes the shot on as it is
  // Each booster receives the result of the one before it, so the effects of several running
  // boosters combine in one shot.
  for (const auto& b : _boosters) shot = b->Apply(shot);
  return shot;
}

void BoosterService::NotifyShotFired() {
  if (_running == 0) return;
  for (const auto& b : _boosters) {
    if (!b->IsActive()) continue;
    b->NotifyShotFired();
    // Published just when this shot ended the booster; the running bit stays set until the next
    // Tick finds it idle.
    if (!b->IsActive()) Publish(*b);
  }
}

void BoosterService::Tick(float deltaTime) {
  // Nothing running: nothing aimed to cancel and nothing to tick.
  if (_running == 0) return;
  // Aiming is cancelled before the loop, so a booster that this leaves idle loses its bit in the
  // same Tick and is not advanced.
  if (!BoostersAllowed()) CancelAimedBoosters();
  for (std::size_t i = 0; i < _boosters.size(); ++i) {
    if (!MayRun(i)) continue;
    const auto& b = _boosters[i];
    if (!b->IsActive()) {
      // The booster ended between ticks, so just the bit is cleared. With bits 0 and 3 set the
      // mask is 9, and clearing bit 3 leaves 1.
      _running &= ~(1u << i);
      continue;
    }
    b->Tick(deltaTime);
    if (!b->IsActive()) {
      _running &= ~(1u << i);
      // Here the booster ran out during its own Tick, so listeners still have to be told.
      Publish(*b);
    }
  }
}

void BoosterService::CancelAimedBoosters() {
  for (std::size_t i = 0; i < _boosters.size(); ++i) {
    IAimedBooster* aimed = _aimed[i];
    if (!aimed || !aimed->IsAwaitingTarget()) continue;
    const auto& b = _boosters[i];
    aimed->CancelAiming();
    // TryActivate took one charge before aiming began, so one goes back. This comes before the
    // report and the signal, as both read the current count.
    if (_inventory) _inventory->Grant(b->Id(), 1);
    Report(b->Id(), 1, "refund");
    Publish(*b);
  }
}

void BoosterService::GrantCharges(BoosterId id, int amount) {
  if (amount < 1 || !_inventory) return;
  _inventory->Grant(id, amount);
  // An id without a booster still gets its charges in the inventory, but no signal is sent for it.
  if (const IBooster* b = Find(id)) Publish(*b);
}

void BoosterService::ResetForLevel() {
  // The inventory goes first, so the signals sent below carry the new level's counts.
  ResetInventoryForLevel();
  for (const auto& b : _boosters) {
    // The running bits are not touched here; Tick clears each one once it sees the booster idle.
    b->Deactivate();
    Publish(*b);
  }
}

void BoosterService::ResetInventoryForLevel() {
  if (!_inventory) return;
  // Counts are compared across the reset because the inventory does not say what it added: 1
  // before and 3 after reports 2, while an unchanged or lower count reports nothing.
  std::array<int, BoosterIds::All.size()> before{};
  for (std::size_t i = 0; i < BoosterIds::All.size(); ++i) before[i] = Charges(BoosterIds::All[i]);
  _inventory->ResetForLevel(_config.get());
  for (std::size_t i = 0; i < BoosterIds::All.size(); ++i) {
    const int rise = Charges(BoosterIds::All[i]) - before[i];
    if (rise > 0) Report(BoosterIds::All[i], rise, "starter");
  }
}

// Without a config the cost is 0 coins, and a purchase or an ad is worth 1 charge.
int BoosterService::CoinCostFor(BoosterId id) const { return _config ? _config->CoinCostFor(id) : 0; }
int BoosterService::ChargesPerPurchaseFor(BoosterId id) const { return _config ? _config->ChargesPerPurchaseFor(id) : 1; }
int BoosterService::AdChargesFor(BoosterId id) const { return _config ? _config->AdChargesFor(id) : 1; }

void BoosterService::DeclarePoolDemand(Core::Pooling::IPoolService& pools) {
  for (const auto& b : _boosters) {
    auto* source = dynamic_cast<Core::Pooling::IPoolDemandSource*>(b.get());
    // Locked boosters reserve nothing, so the level does not hold instances for effects the player
    // cannot start.
    if (source && IsUnlocked(b->Id())) source->DeclarePoolDemand(pools);
  }
}

void BoosterService::Publish(const IBooster& booster) {
  if (_bus) _bus->Publish(Signals::BoosterStateChangedSignal(booster.Id(), Charges(booster.Id()), booster.IsActive()));
}

void BoosterService::Report(BoosterId id, int amount, const std::string& reason) {
  if (_earnBoosterReport) _earnBoosterReport(id, amount, reason, Charges(id));
}

}  // namespace Quorvel::Boosters
