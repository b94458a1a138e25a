/*
 * Maps linear progress to eased progress by closed formulas, with no state; an unlisted easing
 * type falls back to linear.
 */
#include "kits/presentation/transitions/Easing.h"

#include <algorithm>

namespace CoreModules::TransitionSystem {

// Four parabolas split at 4/11, 8/11 and 10/11 of the time; 7.5625 is (11/4)^2, so the first
// reaches 1 exactly at 4/11. Called directly, it does not clamp t.
float Easing::OutBounce(float t) {
  constexpr float n = 7.5625f;
  if (t < 0.36363637f) return n * t * t;
  if (t < 0.72727275f) {
    t -= 0.54545456f;
    return n * t * t + 0.75f;
  }
  if (t < 0.90909094f) {
    t -= 0.8181818f;
    return n * t * t + 0.9375f;
  }
  t -= 0.95454544f;
  return n * t * t + 0.984375f;
}

float Easing::Evaluate(EasingType type, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (type) {
    case EasingType::InQuad: return t * t;
    case EasingType::OutQuad: return t * (2 - t);
    case EasingType::InOutQuad: return t < 0.5f ? 2 * t * t : t * (4 - 2 * t) - 1;
    case EasingType::InCubic: return t * t * t;
    case EasingType::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case EasingType::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 - 2 * t;
      return 1 - u * u * u / 2;
    }
    case EasingType::OutBack: {
      // Overshoots on purpose: the result peaks near 1.1 at about t = 0.58, then settles at 1.
      const float u = t - 1;
      return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
    }
    case EasingType::OutBounce: return OutBounce(t);
    default: return t;
  }
}

}  // namespace CoreModules::TransitionSystem
