#pragma once
// Where the game gets its levels, by number (levels count from 1).

#include "gameplay/levels/LevelData.h"

namespace Quorvel::Level {

class ILevelRepository {
 public:
  virtual ~ILevelRepository() = default;
  // The configured number of levels (not a count of files).
  virtual int LevelCount() const = 0;
  // True with the level, or false with null. The level is shared with the cache: callers
  // treat it as read-only.
  virtual bool TryLoad(int levelIndex, LevelPtr& level) = 0;
  virtual void ClearCache() = 0;
};

}  // namespace Quorvel::Level
