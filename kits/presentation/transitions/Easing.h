#pragma once
// The transition kit's easing curves; t is clamped to 0..1 first.

#include "kits/presentation/transitions/TransitionTypes.h"

namespace CoreModules::TransitionSystem {

struct Easing {
  static float Evaluate(EasingType type, float t);
  static float OutBounce(float t);
};

}  // namespace CoreModules::TransitionSystem
