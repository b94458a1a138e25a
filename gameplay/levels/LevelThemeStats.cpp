/*
 * Clears the tallies by assigning a fresh object, which covers the maps too, and formats the
 * outcome counts as one line.
 */
#include "gameplay/levels/LevelThemeStats.h"

#include "engine/format/Format.h"

namespace Quorvel::Theming {

void LevelThemeStats::Reset() { *this = LevelThemeStats(); }

std::string LevelThemeStats::Summary() const {
  return engine::Format("{0} đổi thẳng · {1} xoay 90° · {2} tách (→ {3} mảnh) · {4} giữ nguyên", Direct, QuarterTurned,
                        Split, SplitPieces, Unresolved);
}

}  // namespace Quorvel::Theming
