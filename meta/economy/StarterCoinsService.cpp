/*
 * Runs the starter gift from decision to claim over one in-memory copy of the stored record. The
 * queries and Claim first go through EnsureDecided, which loads the record once and saves a fresh
 * decision. Claim then marks the gift granted, saves it through the staging object and raises the
 * event only when that succeeds. The factory wires up the real store, history and clock.
 */
#include "meta/economy/StarterCoinsService.h"

#include <algorithm>
#include <stdexcept>

#include "meta/contracts/GameProgress.h"

namespace Quorvel::Meta::StarterCoins {

StarterCoinsService::StarterCoinsService(StarterCoinsRules rules, std::shared_ptr<IStarterCoinsStore> store,
                                         std::shared_ptr<const IPlayerHistory> history,
                                         std::shared_ptr<const IClock> clock, StarterCoinsPresentation presentation,
                                         float presentDelaySeconds, std::function<int()> currentLevel)
    : _rules(rules),
      _store(std::move(store)),
      _history(std::move(history)),
      _clock(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      _presentation(presentation),
      _presentDelay(std::max(0.0f, presentDelaySeconds)),
      _currentLevel(currentLevel ? std::move(currentLevel) : std::function<int()>([] { return 0; })) {
  // Checks the members, since the parameters have already been moved from.
  if (!_store) throw std::invalid_argument("store");
  if (!_history) throw std::invalid_argument("history");
}

void StarterCoinsService::EnsureDecided() {
  // The loaded record doubles as the flag, so the store is read once per service object.
  if (_state) return;
  bool trusted = false;
  _state = _store->Load(trusted);
  if (_state->Status() != StarterCoinsStatus::Undecided) return;
  if (StarterCoinsPolicy::Decide(*_state, _rules, trusted, _history->HasPlayedBefore(), _clock->UtcNow(),
                                 _currentLevel())) {
    // A failed save is logged by the store; the decision stands for this run.
    _store->Save(*_state);
  }
}

StarterCoinsStatus StarterCoinsService::Status() {
  EnsureDecided();
  return _state->Status();
}

bool StarterCoinsService::TryGetPending(int& coins) {
  EnsureDecided();
  coins = StarterCoinsPolicy::Evaluate(*_state, _rules);
  if (coins > 0) return true;
  coins = 0;
  return false;
}

bool StarterCoinsService::Claim(int& coins) {
  coins = 0;
  EnsureDecided();
  // The amount is tested too, because rules passed straight to the constructor may hold 0 or less.
  if (_state->Status() != StarterCoinsStatus::Pending || _rules.Coins <= 0) return false;
  // Apply has to come before the save, since the callback writes *_state; this copy lets a failed
  // save put the record back to Pending, so the claim can be tried again.
  const StarterCoinsState before = *_state;
  StarterCoinsPolicy::Apply(*_state, _rules, _clock->UtcNow());
  if (!_staging.SaveWith(_rules.Coins, [&] { return _store->Save(*_state); })) {
    *_state = before;
    return false;
  }
  coins = _rules.Coins;
  // Handlers run after the save, when the record already reads Granted, so a nested Claim returns
  // false.
  _claimed.Invoke(coins);
  return true;
}

std::unique_ptr<StarterCoinsService> StarterCoinsServiceFactory::Create(const StarterCoinsConfig* config) {
  if (!config || !config->enabled) return nullptr;
  RecordStoreBase::CheckSalt(SaveLoadStarterCoinsStore::LogTag, config->checksumSalt, StarterCoinsConfig::SaltLength);
  auto service = std::make_unique<StarterCoinsService>(
      StarterCoinsRules::From(*config), std::make_shared<SaveLoadStarterCoinsStore>(config->saveSlot, config->checksumSalt),
      std::make_shared<ProgressPlayerHistory>(), std::make_shared<SystemClock>(), config->presentation,
      config->presentDelaySeconds, [] { return GameProgress::CurrentLevel(); });
  service->EnsureDecided();
  return service;
}

}  // namespace Quorvel::Meta::StarterCoins
