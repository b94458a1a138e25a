#pragma once
// A level repository that dresses every level it loads through a transform and keeps the
// results in its own small cache; the inner repository keeps the untransformed levels.

#include <memory>

#include "gameplay/levels/ILevelRepository.h"
#include "gameplay/levels/ILevelTransform.h"
#include "gameplay/levels/LevelCache.h"

namespace Quorvel::Theming {

class ThemedLevelRepository final : public Level::ILevelRepository {
 public:
  // Null inner or transform throws std::invalid_argument naming it; a cache limit below 1
  // becomes 1.
  ThemedLevelRepository(std::shared_ptr<Level::ILevelRepository> inner, std::shared_ptr<ILevelTransform> transform,
                        int cacheLimit);

  int LevelCount() const override { return inner_->LevelCount(); }
  bool TryLoad(int levelIndex, Level::LevelPtr& level) override;
  // Empties this cache and then the inner repository's.
  void ClearCache() override;

  bool IsCached(int levelIndex) const { return cache_.Contains(levelIndex); }

 private:
  std::shared_ptr<Level::ILevelRepository> inner_;
  std::shared_ptr<ILevelTransform> transform_;
  Level::LevelCache cache_;
};

}  // namespace Quorvel::Theming
