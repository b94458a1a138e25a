/*
 * Pairs an enum of game events with one static field per event, which holds the vibration type to
 * play. Callers go through For, which reads the fields each time.
 */
#pragma once
// Named game events and the vibration type each one plays; the mapping is writable.

#include <cstdint>

#include "engine/format/EnumNames.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit {

// A new event needs four matching edits: a value here, its name in the list below, a field in the
// mapping and a case in For.
enum class GameHapticEvent : std::int32_t {
  GemSelect = 0,
  GemDrop = 1,
  GemCorrect = 2,
  InvalidMove = 3,
  ColorComplete = 4,
  LevelComplete = 5,
  LevelFail = 6,
  BoosterActivate = 7,
  BoosterEffect = 8,
  ButtonTap = 9,
  MenuOpen = 10,
  TabSwitch = 11,
  LowMoves = 12,
  LowTime = 13,
};
QV_ENUM_NAMES(GameHapticEvent, GemSelect, GemDrop, GemCorrect, InvalidMove, ColorComplete, LevelComplete, LevelFail,
              BoosterActivate, BoosterEffect, ButtonTap, MenuOpen, TabSwitch, LowMoves, LowTime)

struct GameHapticMapping {
  // These fields are shared by the whole program and have no locking, so a write changes the
  // result for every caller.
  static inline HapticType GemSelect = HapticType::Light;
  static inline HapticType GemDrop = HapticType::Medium;
  static inline HapticType GemCorrect = HapticType::Medium;
  static inline HapticType InvalidMove = HapticType::Nope;
  static inline HapticType ColorComplete = HapticType::Success;
  static inline HapticType LevelComplete = HapticType::Success;
  static inline HapticType LevelFail = HapticType::Error;
  static inline HapticType BoosterActivate = HapticType::Heavy;
  static inline HapticType BoosterEffect = HapticType::Medium;
  static inline HapticType ButtonTap = HapticType::Light;
  static inline HapticType MenuOpen = HapticType::Light;
  static inline HapticType TabSwitch = HapticType::Selection;
  static inline HapticType LowMoves = HapticType::Warning;
  static inline HapticType LowTime = HapticType::Warning;

  // The event's type; Light for a value outside 0..13.
  static HapticType For(GameHapticEvent gameEvent);
};

}  // namespace HapticKit
