/*
 * Loads the revive asset, brings its numbers into range and builds the rules that the offer policy
 * reads. From validates a copy of the config and passes its values to the ReviveRules constructor,
 * which applies its own lower bounds again, so rules built directly get them too.
 */
#include "meta/economy/ReviveConfig.h"

#include <algorithm>

#include "meta/economy/CoinMath.h"
#include "meta/economy/NamedConfig.h"

namespace Quorvel::Meta::Revive {

std::shared_ptr<ReviveConfig> ReviveConfig::Load(const std::string& name) {
  auto config = LoadNamedConfig<ReviveConfig>(name, "[Revive] No revive asset '{0}'; the default rules apply.");
  // A missing asset stays null, which From later turns into the default rules.
  if (config) config->Validate();
  return config;
}

void SanitizeConfig(ReviveConfig& config) {
  engine::ClampConfigField("movesPerRevive", config.movesPerRevive, 1, 100);
  engine::ClampConfigField("adMovesPerRevive", config.adMovesPerRevive, 0, 100);
  engine::ClampConfigField("maxRevivesPerLevel", config.maxRevivesPerLevel, 0, 100);
  for (ReviveTier& tier : config.tiers) {
    tier.coinCost = CoinMath::Sanitize(tier.coinCost, ReviveTier().coinCost, "Revive", "coinCost");
  }
}

void ReviveConfig::Validate() {
  movesPerRevive = std::max(1, movesPerRevive);
  adMovesPerRevive = std::max(0, adMovesPerRevive);
  for (ReviveTier& tier : tiers) tier.coinCost = CoinMath::Sanitize(tier.coinCost, ReviveTier().coinCost, "Revive", "coinCost");
}

// Ad moves below 1 take the coin revive's number: 5 moves with 0 ad moves give 5 for both. Tier
// prices are taken as given here; only From has them checked first.
ReviveRules::ReviveRules(bool enabled, int movesPerRevive, int adMovesPerRevive, int maxRevivesPerLevel,
                         std::vector<ReviveTier> tiers)
    : _enabled(enabled),
      _movesPerRevive(std::max(1, movesPerRevive)),
      _adMovesPerRevive(adMovesPerRevive >= 1 ? adMovesPerRevive : std::max(1, movesPerRevive)),
      _maxRevivesPerLevel(std::max(0, maxRevivesPerLevel)),
      _tiers(std::move(tiers)) {}

const ReviveRules& ReviveRules::Default() {
  // The 0 means no limit, since the policy applies a limit only from 1 up.
  static const ReviveRules rules(true, 5, 3, 0, {ReviveTier{900, true}});
  return rules;
}

ReviveRules ReviveRules::From(const ReviveConfig* config) {
  if (!config) return Default();
  // Validate changes the object it runs on, so it works on a copy and the caller's config stays
  // untouched.
  ReviveConfig checked = *config;
  checked.Validate();
  return ReviveRules(checked.enabled, checked.movesPerRevive, checked.adMovesPerRevive, checked.maxRevivesPerLevel,
                     checked.tiers);
}

}  // namespace Quorvel::Meta::Revive
