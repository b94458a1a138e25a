#pragma once
// Small enumerations of the audio kit's data.

#include <cstdint>

#include "engine/format/EnumNames.h"

namespace AudioKit {

// The audio kit's own vibration class, raised after a sound plays (not the haptic kit's type).
enum class HapticType : std::int32_t { None = 0, Light = 1, Medium = 2, Heavy = 3 };
QV_ENUM_NAMES(HapticType, None, Light, Medium, Heavy)

enum class PreloadGroup : std::int32_t { Critical = 0, Gameplay = 1, Optional = 2 };
QV_ENUM_NAMES(PreloadGroup, Critical, Gameplay, Optional)

enum class BgmPlaylistId : std::int32_t { None = 0, Gameplay = 100, MainMenu = 101, SelectLevel = 102, Shop = 103 };
QV_ENUM_NAMES(BgmPlaylistId, None, Gameplay, MainMenu, SelectLevel, Shop)

}  // namespace AudioKit
