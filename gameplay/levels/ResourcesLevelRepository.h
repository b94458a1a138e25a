#pragma once
// Levels read by number from text assets "<folder>/Level<N>" through the engine's
// resources (which keep every path inside its root, mounted or not), parsed, checked and
// kept in a small cache. Stage 0 must be playable: a level without stages, or whose stage
// 0 has no tables or no objects, fails to load; its other problems are warnings.

#include <string>

#include "gameplay/levels/ILevelRepository.h"
#include "gameplay/levels/LevelCache.h"

namespace Quorvel::Level {

class ResourcesLevelRepository final : public ILevelRepository {
 public:
  static constexpr const char* DefaultFolder = "levels/prod-14";
  static constexpr int DefaultLevelCount = 1000;

  // A cache limit below 1 becomes 1.
  ResourcesLevelRepository(std::string folder, int levelCount, int cacheLimit);

  int LevelCount() const override { return levelCount_; }
  bool TryLoad(int levelIndex, LevelPtr& level) override;
  void ClearCache() override { cache_.Clear(); }

  const std::string& Folder() const { return folder_; }
  // The asset path of a level number.
  std::string PathOf(int levelIndex) const;
  bool IsCached(int levelIndex) const { return cache_.Contains(levelIndex); }
  int CachedCount() const { return cache_.Count(); }

 private:
  std::string folder_;
  int levelCount_;
  LevelCache cache_;
};

}  // namespace Quorvel::Level
