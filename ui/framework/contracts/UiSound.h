/*
 * Fixes the number of each UI sound and registers the names for lookup; UiSfx::EventFor decides
 * what each one plays.
 */
#pragma once
// The game's named UI sounds.

#include <cstdint>

#include "engine/format/EnumNames.h"

namespace Quorvel::UI {

// The values run from 0 to 22 without a gap. A new one also needs a case in UiSfx::EventFor, or it
// stays silent.
enum class UiSound : std::int32_t {
  Tap = 0,
  Close = 1,
  OpenSettings = 2,
  OpenShop = 3,
  ExitShop = 4,
  PurchaseClick = 5,
  CoinFly = 6,
  Play = 7,
  BoosterOffer = 8,
  Reward = 9,
  Pop = 10,
  IntroAmmoLoad = 11,
  IntroCannonFire = 12,
  IntroTitleSlam = 13,
  IntroFireworks = 14,
  IntroRewindSurge = 15,
  IntroReassembled = 16,
  IntroLetterSlam = 17,
  IntroCannonPuff = 18,
  IntroRocketLoop = 19,
  IntroLauncherPop = 20,
  LevelTitleSlam = 21,
  LevelTitleLand = 22,
};
// Repeats the enumerators by hand, so a sound added above has to be added here too.
QV_ENUM_NAMES(UiSound, Tap, Close, OpenSettings, OpenShop, ExitShop, PurchaseClick, CoinFly, Play, BoosterOffer, Reward,
              Pop, IntroAmmoLoad, IntroCannonFire, IntroTitleSlam, IntroFireworks, IntroRewindSurge, IntroReassembled,
              IntroLetterSlam, IntroCannonPuff, IntroRocketLoop, IntroLauncherPop, LevelTitleSlam, LevelTitleLand)

}  // namespace Quorvel::UI
