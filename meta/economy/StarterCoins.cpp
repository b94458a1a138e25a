/*
 * Checks the starter gift's configuration and stored record and moves that record through its
 * states. Decide turns Undecided into Pending or NotEligible, Evaluate reads the amount owed while
 * Pending, and Apply marks the record Granted. The policy methods change only the record passed
 * in, so the caller has to save it afterwards.
 */
#include "meta/economy/StarterCoins.h"

#include <algorithm>

#include "core/LocalStorage.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "meta/economy/CoinMath.h"
#include "meta/economy/NamedConfig.h"

namespace Quorvel::Meta::StarterCoins {

std::shared_ptr<StarterCoinsConfig> StarterCoinsConfig::Load(const std::string& name) {
  return LoadNamedConfig<StarterCoinsConfig>(name,
                                             "[StarterCoins] No starter coins asset '{0}'; there is no starter gift.");
}

void SanitizeConfig(StarterCoinsConfig& config) {
  config.coins = CoinMath::Sanitize(config.coins, StarterCoinsConfig().coins, "StarterCoins", "coins", 1);
  engine::ClampConfigField("presentation", config.presentation, StarterCoinsPresentation::Popup,
                           StarterCoinsPresentation::Silent);
  engine::ClampConfigField("presentDelaySeconds", config.presentDelaySeconds, 0.0f,
                           StarterCoinsConfig::MaxPresentDelaySeconds);
}

StarterCoinsStatus StarterCoinsState::Status() const {
  // A number outside the enumeration, such as 7, reads as Undecided.
  return status >= 0 && status <= 3 ? static_cast<StarterCoinsStatus>(status) : StarterCoinsStatus::Undecided;
}

StarterCoinsRules StarterCoinsRules::From(const StarterCoinsConfig& config) {
  StarterCoinsRules rules;
  // Sanitized here as well, so rules made from a configuration that skipped SanitizeConfig keep
  // the same minimum of 1 coin.
  rules.Coins = CoinMath::Sanitize(config.coins, StarterCoinsConfig().coins, "StarterCoins", "coins", 1);
  rules.IncludeReturningPlayers = config.includeReturningPlayers;
  return rules;
}

bool ProgressPlayerHistory::HasPlayedBefore() const { return LocalStorage::CurrentLevel() > 1 || LocalStorage::Coin() > 0; }

SaveLoadStarterCoinsStore::SaveLoadStarterCoinsStore(const std::string& slot, const std::string& salt)
    : _store(slot.empty() ? std::string(DefaultSlot) : slot, salt, LogTag) {}

SaveLoadStarterCoinsStore::SaveLoadStarterCoinsStore(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save,
                                                     const std::string& slot)
    : _store(std::move(save), slot.empty() ? std::string(DefaultSlot) : slot, LogTag) {}

StarterCoinsState SaveLoadStarterCoinsStore::Load(bool& trusted) {
  StarterCoinsState state = _store.Load(trusted);
  // Tests the raw number, because Status() would pass a stored 7 off as Undecided. The blank
  // record returned with trusted false is later decided as NotEligible, so a damaged record earns
  // no gift.
  if (trusted && (state.status < 0 || state.status > 3 || state.grantedCoins < 0 ||
                  state.grantedCoins > CoinMath::AbsurdAmount)) {
    engine::Log::Warning(
        engine::Format("[{0}] Bản ghi '{1}' mang giá trị bất thường; không tin cậy.", LogTag, _store.Slot()));
    trusted = false;
    return StarterCoinsState();
  }
  return state;
}

bool StarterCoinsPolicy::Decide(StarterCoinsState& state, const StarterCoinsRules& rules, bool trusted,
                                bool playedBefore, std::int64_t utcNow, int currentLevel) {
  // A decision is final: later changes to the rules or the player's progress do not reopen it.
  if (state.Status() != StarterCoinsStatus::Undecided) return false;
  // With a trusted record, a player at level 1 with no coins becomes Pending; one at level 5 does
  // so only if returning players are included. An untrusted record fails in both cases.
  const bool eligible = trusted && (!playedBefore || rules.IncludeReturningPlayers);
  state.SetStatus(eligible ? StarterCoinsStatus::Pending : StarterCoinsStatus::NotEligible);
  state.decidedUtcTicks = utcNow;
  state.decidedAtLevel = currentLevel;
  return true;
}

int StarterCoinsPolicy::Evaluate(const StarterCoinsState& state, const StarterCoinsRules& rules) {
  return state.Status() == StarterCoinsStatus::Pending ? std::max(0, rules.Coins) : 0;
}

void StarterCoinsPolicy::Apply(StarterCoinsState& state, const StarterCoinsRules& rules, std::int64_t utcNow) {
  // Nothing is checked here; the caller must already know that the record is Pending and the
  // amount positive.
  state.grantedCoins = rules.Coins;
  state.SetStatus(StarterCoinsStatus::Granted);
  state.grantedUtcTicks = utcNow;
}

}  // namespace Quorvel::Meta::StarterCoins
