#include "meta/contracts/GameProgress.h"

#include <algorithm>

#include "core/LocalStorage.h"

namespace Quorvel::Meta {

int GameProgress::CurrentLevel() { return std::max(1, LocalStorage::CurrentLevel()); }

void GameProgress::SetCurrentLevel(int value) { LocalStorage::SetCurrentLevel(std::max(1, value)); }

void GameProgress::NotifyLevelWon(int wonLevel, int levelCount) {
  const int count = std::max(1, levelCount);
  // wonLevel + 1 cannot overflow past the count: the smaller of the two is taken first.
  const int target = wonLevel >= count ? count : std::min(wonLevel + 1, count);
  if (CurrentLevel() < target) SetCurrentLevel(target);
}

void GameProgress::Reset() { LocalStorage::SetCurrentLevel(1); }

}  // namespace Quorvel::Meta
