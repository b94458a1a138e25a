/*
 * Pays the gift from one record held in memory, which is loaded from the store on first use and
 * handed to DailyCoinPolicy for the arithmetic. Asking for the pending gift and claiming it both
 * go through EnsureLoaded, so either may come first. A claim changes the record, saves it, and is
 * announced to listeners only after the save has succeeded.
 */
#include "meta/economy/DailyCoinRewardService.h"

#include <stdexcept>

namespace Quorvel::Meta::DailyCoins {

DailyCoinRewardService::DailyCoinRewardService(DailyCoinRules rules, std::shared_ptr<IDailyCoinStore> store,
                                               std::shared_ptr<const IClock> clock)
    : _rules(rules), _store(std::move(store)), _clock(clock ? std::move(clock) : std::make_shared<SystemClock>()) {
  if (!_store) throw std::invalid_argument("store");
}

int DailyCoinRewardService::Today() const { return DayIndex::FromLocal(_clock->LocalNow()); }

DailyCoinState& DailyCoinRewardService::EnsureLoaded(int today, std::int64_t utcNow) {
  if (!_state) {
    bool trusted = false;
    _state = _store->Load(trusted);
    if (!trusted) {
      // This sets lastClaimDay, so the fresh-record branch below, which may owe a first gift, is
      // skipped for an untrusted record.
      DailyCoinPolicy::AnchorConservatively(*_state, today, utcNow);
      _store->Save(*_state);
    }
  }
  if (!_state->IsAnchored()) {
    DailyCoinPolicy::Anchor(*_state, _rules, today, utcNow);
    _store->Save(*_state);
  }
  return *_state;
}

bool DailyCoinRewardService::TryGetPending(DailyCoinClaim& claim) {
  const std::int64_t now = _clock->UtcNow();
  const int today = Today();
  claim = DailyCoinPolicy::Evaluate(EnsureLoaded(today, now), _rules, today, now);
  return claim.Days > 0 && claim.CoinsPerDay > 0;
}

bool DailyCoinRewardService::Claim(const DailyCoinClaim&, DailyCoinClaim& committed) {
  committed = DailyCoinClaim::None;
  const std::int64_t now = _clock->UtcNow();
  const int today = Today();
  DailyCoinState& state = EnsureLoaded(today, now);
  const DailyCoinClaim claim = DailyCoinPolicy::Evaluate(state, _rules, today, now);
  if (!claim.IsValid()) return false;
  // Apply changes the cached record in place. This copy puts it back when the save fails; without
  // it the day would count as claimed in memory and a retry would find nothing owed.
  const DailyCoinState before = state;
  DailyCoinPolicy::Apply(state, claim, now);
  if (!_staging.SaveWith(claim.TotalCoins(), [&] { return _store->Save(state); })) {
    *_state = before;
    return false;
  }
  committed = claim;
  _claimed.Invoke(claim);
  return true;
}

std::unique_ptr<DailyCoinRewardService> DailyCoinRewardServiceFactory::Create(const DailyCoinRewardConfig* config) {
  if (!config || !config->enabled) return nullptr;
  RecordStoreBase::CheckSalt(SaveLoadDailyCoinStore::LogTag, config->checksumSalt, DailyCoinRewardConfig::SaltLength);
  auto store = std::make_shared<SaveLoadDailyCoinStore>(config->saveSlot, config->checksumSalt);
  return std::make_unique<DailyCoinRewardService>(DailyCoinRules::From(*config), std::move(store),
                                                  std::make_shared<SystemClock>());
}

}  // namespace Quorvel::Meta::DailyCoins
