#pragma once
// The player's level of progress: the base kit's stored "CurrentLevelKey", never read
// below 1, and its only writer. Progress only ever moves forward on a win.

namespace Quorvel::Meta {

class GameProgress {
 public:
  GameProgress() = delete;

  // max(1, stored level).
  static int CurrentLevel();
  // Stores max(1, value).
  static void SetCurrentLevel(int value);
  // Raises the stored level to min(wonLevel + 1, max(1, levelCount)) when that is higher;
  // never lowers it.
  static void NotifyLevelWon(int wonLevel, int levelCount);
  // Stores 1.
  static void Reset();
};

}  // namespace Quorvel::Meta
