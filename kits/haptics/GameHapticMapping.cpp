/*
 * Looks up the vibration type for a game event in the writable static fields, so a changed field
 * takes effect at the next call.
 */
#include "kits/haptics/GameHapticMapping.h"

namespace HapticKit {

HapticType GameHapticMapping::For(GameHapticEvent gameEvent) {
  switch (gameEvent) {
    case GameHapticEvent::GemSelect: return GemSelect;
    case GameHapticEvent::GemDrop: return GemDrop;
    case GameHapticEvent::GemCorrect: return GemCorrect;
    case GameHapticEvent::InvalidMove: return InvalidMove;
    case GameHapticEvent::ColorComplete: return ColorComplete;
    case GameHapticEvent::LevelComplete: return LevelComplete;
    case GameHapticEvent::LevelFail: return LevelFail;
    case GameHapticEvent::BoosterActivate: return BoosterActivate;
    case GameHapticEvent::BoosterEffect: return BoosterEffect;
    case GameHapticEvent::ButtonTap: return ButtonTap;
    case GameHapticEvent::MenuOpen: return MenuOpen;
    case GameHapticEvent::TabSwitch: return TabSwitch;
    case GameHapticEvent::LowMoves: return LowMoves;
    case GameHapticEvent::LowTime: return LowTime;
  }
  // The switch has no default, which lets compilers warn about an unhandled event; only values
  // outside the enum, such as 14, get here.
  return HapticType::Light;
}

}  // namespace HapticKit
