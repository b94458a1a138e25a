#pragma once
// The coin kit's own evaluation of the tweening library's standard eases: t ≤ 0 gives
// exactly 0 and t ≥ 1 exactly 1 for every ease.

#include "engine/tweens/Ease.h"

namespace CoreModules::CoinKit {

struct CoinEase {
  static constexpr float Back = 1.70158f;
  static constexpr float BackInOut = 2.5949094f;
  static float Evaluate(engine::Ease ease, float t);
  // 1 when the duration is 0 or less.
  static float Evaluate(engine::Ease ease, float elapsed, float duration);
  static float OutBounce(float t);
};

}  // namespace CoreModules::CoinKit
