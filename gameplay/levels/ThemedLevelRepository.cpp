/*
 * Serves levels from its own cache first, and on a miss loads from the inner repository,
 * transforms the result and stores it. Both collaborators are checked at construction, so later
 * calls use them without null checks.
 */
#include "gameplay/levels/ThemedLevelRepository.h"

#include <stdexcept>

namespace Quorvel::Theming {

ThemedLevelRepository::ThemedLevelRepository(std::shared_ptr<Level::ILevelRepository> inner,
                                             std::shared_ptr<ILevelTransform> transform, int cacheLimit)
    : inner_(std::move(inner)), transform_(std::move(transform)), cache_(cacheLimit) {
  if (!inner_) throw std::invalid_argument("inner");
  if (!transform_) throw std::invalid_argument("transform");
}

bool ThemedLevelRepository::TryLoad(int levelIndex, Level::LevelPtr& level) {
  level = nullptr;
  if (cache_.TryGet(levelIndex, level)) return true;
  Level::LevelPtr source;
  // A failed load is not cached, so the next request asks the inner repository again.
  if (!inner_->TryLoad(levelIndex, source) || !source) {
    level = nullptr;
    return false;
  }
  Level::LevelPtr themed = transform_->Apply(source, nullptr);
  // A null result from the transform falls back to the untransformed level, which is then cached
  // like any other.
  level = themed ? themed : source;
  cache_.Store(levelIndex, level);
  return true;
}

void ThemedLevelRepository::ClearCache() {
  cache_.Clear();
  inner_->ClearCache();
}

}  // namespace Quorvel::Theming
