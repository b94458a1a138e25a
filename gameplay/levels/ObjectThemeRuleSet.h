#pragma once
// An immutable set of theme rules. Construction normalises its inputs: an empty id
// becomes "Theme", the start is at least 1, the end at least 0, split pieces at least 2,
// a preference for own split pieces below 2 becomes 0; rows without candidates are
// dropped, and of rows with the same source the first kept one wins; fallbacks lose
// repeats.

#include <map>
#include <string>
#include <vector>

#include "gameplay/levels/IObjectThemeRules.h"

namespace Quorvel::Theming {

class ObjectThemeRuleSet final : public IObjectThemeRules {
 public:
  ObjectThemeRuleSet(std::string themeId, bool enabled, int startLevel, int endLevel,
                     const std::vector<ThemeRule>& rules, const std::vector<Objects::ObjectType>& fallbacks,
                     bool allowQuarterTurn, LongPiecePolicy longPieces, int maxSplitPieces, int preferOwnSplitPieces);

  const std::string& ThemeId() const override { return themeId_; }
  int StartLevel() const override { return startLevel_; }
  int EndLevel() const override { return endLevel_; }
  bool IsActiveFor(int levelIndex) const override;
  bool TryGetRule(Objects::ObjectType source, ThemeRule& rule) const override;
  const std::vector<Objects::ObjectType>& FallbackCandidates() const override { return fallbacks_; }
  bool AllowQuarterTurn() const override { return allowQuarterTurn_; }
  LongPiecePolicy LongPieces() const override { return longPieces_; }
  int MaxSplitPieces() const override { return maxSplitPieces_; }
  int PreferOwnSplitPieces() const override { return preferOwnSplitPieces_; }

  bool Enabled() const { return enabled_; }
  int RuleCount() const { return static_cast<int>(rules_.size()); }

 private:
  std::string themeId_;
  bool enabled_;
  int startLevel_;
  int endLevel_;
  std::map<Objects::ObjectType, ThemeRule> rules_;
  std::vector<Objects::ObjectType> fallbacks_;
  bool allowQuarterTurn_;
  LongPiecePolicy longPieces_;
  int maxSplitPieces_;
  int preferOwnSplitPieces_;
};

}  // namespace Quorvel::Theming
