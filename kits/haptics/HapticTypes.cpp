/*
 * Tests whether a multiplier is near enough to 1 to be ignored, snaps a scaled intensity to one of
 * three levels and holds the built-in patterns. Each pattern is built on its first call and then
 * shared by reference.
 */
#include "kits/haptics/HapticTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Maths.h"

namespace HapticKit {

bool MultiplierCountsAsOne(float m) {
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(m), 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(1.0f - m) < tolerance;
}

HapticIntensity SnapIntensity(float multiplier, HapticIntensity intensity) {
  const float product = multiplier * static_cast<float>(static_cast<std::int32_t>(intensity));
  // NaN is replaced before the clamp, which would pass it on; it would then fail both comparisons
  // and come out as High.
  const float rounded = std::isnan(product) ? 1.0f : engine::Round(product);
  const float clamped = std::clamp(rounded, 1.0f, 255.0f);
  // 1.5 times Medium is 192, hence High; a multiplier of 0 is clamped to 1 and still gives Low,
  // not silence.
  if (clamped <= 64.0f) return HapticIntensity::Low;
  if (clamped <= 160.0f) return HapticIntensity::Medium;
  return HapticIntensity::High;
}

const HapticPattern& HapticPattern::Nope() {
  static const HapticPattern p{{0, 50, 50, 50}, {0, 128, 0, 128}, -1};
  return p;
}

const HapticPattern& HapticPattern::LevelComplete() {
  static const HapticPattern p{{0, 50, 30, 80, 30, 120}, {0, 80, 0, 150, 0, 255}, -1};
  return p;
}

const HapticPattern& HapticPattern::Combo() {
  static const HapticPattern p{{0, 40, 20, 40, 20, 40}, {0, 100, 0, 150, 0, 200}, -1};
  return p;
}

}  // namespace HapticKit
