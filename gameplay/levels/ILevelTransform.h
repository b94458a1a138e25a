#pragma once
// Rewrites a level as it is loaded. Never modifies the source; may return it unchanged.

#include "gameplay/levels/LevelData.h"
#include "gameplay/levels/LevelThemeStats.h"

namespace Quorvel::Theming {

class ILevelTransform {
 public:
  virtual ~ILevelTransform() = default;
  // Null for a null source; `stats` may be null.
  virtual Level::LevelPtr Apply(const Level::LevelPtr& source, LevelThemeStats* stats) = 0;
};

}  // namespace Quorvel::Theming
