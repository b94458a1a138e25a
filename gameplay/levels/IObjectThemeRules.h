/*
 * A pure interface of const queries, so the code that reads a theme's level range, per-type rules,
 * fallback candidates and split limits cannot change them through it.
 */
#pragma once
// The theme's rules as the substitution and the unlock filter read them.

#include <string>
#include <vector>

#include "gameplay/levels/ObjectSubstitution.h"

namespace Quorvel::Theming {

class IObjectThemeRules {
 public:
  virtual ~IObjectThemeRules() = default;
  virtual const std::string& ThemeId() const = 0;
  virtual int StartLevel() const = 0;
  virtual int EndLevel() const = 0;  // 0: open
  virtual bool IsActiveFor(int levelIndex) const = 0;
  // The rule comes back through the reference, and the result tells whether there was one.
  virtual bool TryGetRule(Objects::ObjectType source, ThemeRule& rule) const = 0;
  virtual const std::vector<Objects::ObjectType>& FallbackCandidates() const = 0;
  virtual bool AllowQuarterTurn() const = 0;
  virtual LongPiecePolicy LongPieces() const = 0;
  virtual int MaxSplitPieces() const = 0;
  virtual int PreferOwnSplitPieces() const = 0;
};

}  // namespace Quorvel::Theming
