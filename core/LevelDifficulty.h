#pragma once
// The difficulty a level file declares; shown as the menu's badge and carried by
// LevelLoadedSignal.

#include "engine/format/EnumNames.h"

namespace Quorvel::Level {

enum class LevelDifficulty : int { Normal = 0, Hard = 1, SuperHard = 2 };
QV_ENUM_NAMES(LevelDifficulty, Normal, Hard, SuperHard)

}  // namespace Quorvel::Level
