#pragma once
// Easing curves for tweens: a standard set plus Back with a settable overshoot. Every
// curve maps t <= 0 to exactly 0 and t >= 1 to exactly 1; in between Back and Elastic
// leave the 0..1 range on purpose.

#include <functional>

namespace engine {

enum class Ease {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of every value tween that names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back curves swing past their ends (InOutBack uses 1.525 times it).
inline constexpr float DefaultOvershoot = 1.70158f;

// A custom curve: normalised time in, eased progress out.
using EaseCurve = std::function<float(float)>;

float EvaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace engine
