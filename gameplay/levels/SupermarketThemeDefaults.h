#pragma once
// The coded supermarket theme: what a missing theme asset falls back to and what the
// asset's defaults are written from.

#include <memory>
#include <vector>

#include "gameplay/levels/ObjectThemeRuleSet.h"

namespace Quorvel::Theming {

class SupermarketThemeDefaults {
 public:
  static constexpr const char* ThemeId = "Supermarket";
  static constexpr int StartLevel = 26;
  static constexpr int MaxSplitPieces = 3;

  // New lists on every call.
  static std::vector<ThemeRule> Rules();
  static std::vector<Objects::ObjectType> Fallbacks();
  static std::shared_ptr<const ObjectThemeRuleSet> CreateRuleSet();
};

}  // namespace Quorvel::Theming
