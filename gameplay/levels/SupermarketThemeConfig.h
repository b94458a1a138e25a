#pragma once
// The supermarket theme's configuration asset, "config/SupermarketTheme.json". Its
// member initialisers are what a new asset gets (no rules: a present asset without rules
// themes nothing); a missing asset falls back to the coded defaults silently. The rules
// are loaded once per runtime and kept in it, so two runtimes share none.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ConfigFields.h"
#include "gameplay/levels/ObjectThemeRuleSet.h"

namespace Quorvel::Theming {

class SupermarketThemeConfig {
 public:
  static constexpr const char* ResourceName = "SupermarketTheme";

  bool enabled = true;
  int startLevel = 26;
  int endLevel = 0;  // 0: no end
  std::vector<ThemeRule> rules;
  std::vector<Objects::ObjectType> fallbacks;  // tried after a rule's own candidates
  bool allowQuarterTurn = true;
  LongPiecePolicy longPieces = LongPiecePolicy::Split;
  int maxSplitPieces = 3;
  int preferOwnSplitPieces = 0;

  // The current runtime's rules: the asset's, or the coded defaults without an asset.
  // Without a runtime they are loaded afresh and not kept.
  static std::shared_ptr<const IObjectThemeRules> LoadRules();
  // Drops the current runtime's rules.
  static void ResetCache();

  // The rule set built from the fields (id "Supermarket"), built on first use.
  std::shared_ptr<const ObjectThemeRuleSet> Rules() const;

  // Editor operations.
  void ApplyDefaults();
  void Reset() { ApplyDefaults(); }
  // After an edit: drops the built rule set and the current runtime's rules.
  void OnValidate();
  // Appends a text for each repeated source, row without candidates and candidate that
  // is itself replaced.
  void Validate(std::vector<std::string>* problems) const;
  // Moves the level range through `remap`; false when nothing changed.
  bool RemapLevels(const std::function<int(int)>& remap);

 private:
  mutable std::shared_ptr<const ObjectThemeRuleSet> built_;
};

void FromJson(const nlohmann::json& json, ThemeRule& rule);
void FromJson(const nlohmann::json& json, SupermarketThemeConfig& config);
// Holds the level range and split counts to sound ranges (warning when clamped); object
// types are left as given, since an unknown one simply matches nothing.
void SanitizeConfig(SupermarketThemeConfig& config);

}  // namespace Quorvel::Theming
