/*
 * Normalises a theme's settings once, in the constructor, and answers from them afterwards:
 * IsActiveFor decides whether a level is themed at all, and TryGetRule looks up the rule for one
 * type.
 */
#include "gameplay/levels/ObjectThemeRuleSet.h"

#include <algorithm>

namespace Quorvel::Theming {

ObjectThemeRuleSet::ObjectThemeRuleSet(std::string themeId, bool enabled, int startLevel, int endLevel,
                                       const std::vector<ThemeRule>& rules,
                                       const std::vector<Objects::ObjectType>& fallbacks, bool allowQuarterTurn,
                                       LongPiecePolicy longPieces, int maxSplitPieces, int preferOwnSplitPieces)
    : themeId_(themeId.empty() ? std::string("Theme") : std::move(themeId)),
      enabled_(enabled),
      startLevel_(std::max(1, startLevel)),
      endLevel_(std::max(0, endLevel)),
      allowQuarterTurn_(allowQuarterTurn),
      longPieces_(longPieces),
      maxSplitPieces_(std::max(2, maxSplitPieces)),
      preferOwnSplitPieces_(preferOwnSplitPieces < 2 ? 0 : preferOwnSplitPieces) {
  // Rows for A with no candidates, then with B, then with C leave A with B.
  for (const ThemeRule& rule : rules) {
    // A row without candidates does not hide a later row for its source.
    if (rule.candidates.empty()) continue;
    rules_.emplace(rule.source, rule);  // keeps the first
  }
  fallbacks_.reserve(fallbacks.size());
  for (const Objects::ObjectType type : fallbacks) {
    // Keeps the first occurrence, so the fallbacks' order of preference survives.
    if (std::find(fallbacks_.begin(), fallbacks_.end(), type) == fallbacks_.end()) fallbacks_.push_back(type);
  }
}

bool ObjectThemeRuleSet::IsActiveFor(int levelIndex) const {
  // An end of 0 means no upper limit: start 5 with end 0 covers level 5 onwards, while start 5
  // with end 3 covers none.
  return enabled_ && !rules_.empty() && levelIndex >= startLevel_ && (endLevel_ == 0 || levelIndex <= endLevel_);
}

bool ObjectThemeRuleSet::TryGetRule(Objects::ObjectType source, ThemeRule& rule) const {
  const auto it = rules_.find(source);
  if (it == rules_.end()) return false;
  rule = it->second;
  return true;
}

}  // namespace Quorvel::Theming
