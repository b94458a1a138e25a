#include "kits/presentation/coins/CoinEase.h"

#include <algorithm>

namespace CoreModules::CoinKit {

float CoinEase::OutBounce(float t) { return engine::EvaluateEase(engine::Ease::OutBounce, t); }

float CoinEase::Evaluate(engine::Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The standard set is the tweening library's own formulas (Back overshoot 1.70158, its
  // in-out form 1.525 times that); any value outside it reads as OutQuad.
  if (static_cast<int>(ease) >= 0 && ease <= engine::Ease::InOutBounce) return engine::EvaluateEase(ease, t, Back);
  return (2 - t) * t;
}

float CoinEase::Evaluate(engine::Ease ease, float elapsed, float duration) {
  if (duration <= 0) return 1;
  return Evaluate(ease, std::clamp(elapsed / duration, 0.0f, 1.0f));
}

}  // namespace CoreModules::CoinKit
