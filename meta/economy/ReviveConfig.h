#pragma once
// The revive asset and the read-only rules built from it.

#include <memory>
#include <string>
#include <vector>

#include "core/LevelDifficulty.h"
#include "engine/resources/ConfigFields.h"

namespace Quorvel::Meta::Revive {

struct ReviveTier {
  int coinCost = 900;
  bool adAllowed = true;
};
QV_CONFIG_FIELDS(ReviveTier, coinCost, adAllowed);

struct ReviveConfig {
  bool enabled = true;
  int movesPerRevive = 5;    // balls of a coin revive
  int adMovesPerRevive = 3;  // balls of an ad revive
  int maxRevivesPerLevel = 3;
  std::vector<ReviveTier> tiers{ReviveTier{}};

  // The asset "config/<name>.json" over the defaults; null (logged) when it is missing.
  static std::shared_ptr<ReviveConfig> Load(const std::string& name);
  // Moves at least 1, ad moves at least 0, coin costs at least 0 (absurd ones refused).
  void Validate();
};
QV_CONFIG_FIELDS(ReviveConfig, enabled, movesPerRevive, adMovesPerRevive, maxRevivesPerLevel, tiers);
// The asset's numbers in range, each clamped with a warning: balls per revive 1..100 (an ad's
// 0..100, 0: the coin revive's), revives per level 0..100, each tier's price 0..100 000 000.
void SanitizeConfig(ReviveConfig& config);

class ReviveRules {
 public:
  ReviveRules(bool enabled, int movesPerRevive, int adMovesPerRevive, int maxRevivesPerLevel,
              std::vector<ReviveTier> tiers);
  // Enabled, 5 moves, 3 ad moves, no limit, one tier of 900 coins with ads.
  static const ReviveRules& Default();
  static ReviveRules From(const ReviveConfig* config);

  bool Enabled() const { return _enabled; }
  int MovesPerRevive() const { return _movesPerRevive; }
  int AdMovesPerRevive() const { return _adMovesPerRevive; }
  int MaxRevivesPerLevel() const { return _maxRevivesPerLevel; }
  const std::vector<ReviveTier>& Tiers() const { return _tiers; }

 private:
  bool _enabled;
  int _movesPerRevive;
  int _adMovesPerRevive;
  int _maxRevivesPerLevel;
  std::vector<ReviveTier> _tiers;
};

struct ReviveContext {
  int LevelIndex = 0;
  int LevelMoveCount = 0;
  Level::LevelDifficulty Difficulty = Level::LevelDifficulty::Normal;
  int RevivesUsed = 0;
};

}  // namespace Quorvel::Meta::Revive
