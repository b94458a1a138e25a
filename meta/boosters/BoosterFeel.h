#pragma once
// The feel services the boosters play through, looked up in the locator at the moment of
// use; a missing one is skipped quietly.

#include "feel/director/HapticService.h"
#include "feel/director/ShakeDirector.h"

namespace Quorvel::Boosters {

class BoosterFeel {
 public:
  static void HitStop(float seconds);
  static void SlowMotion(float scale, float seconds);
  static void Shake(Feel::ShakeMoment moment, float strength);
  static void Haptic(Feel::HapticStrength strength);
};

}  // namespace Quorvel::Boosters
