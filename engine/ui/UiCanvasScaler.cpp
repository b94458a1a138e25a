#include "engine/ui/UiCanvasScaler.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/devices/Screen.h"

namespace engine {

float UiCanvasScaler::ScaleFactor() const {
  return ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

float UiCanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  // Layout asks every frame for the same screen; the inputs are compared bit for bit, so a
  // kept answer is the one the computation below would give.
  const Inputs in{static_cast<int>(uiScaleMode), static_cast<int>(screenMatchMode),
                  std::bit_cast<std::uint32_t>(scaleFactor),
                  std::bit_cast<std::uint32_t>(referenceResolution.x), std::bit_cast<std::uint32_t>(referenceResolution.y),
                  std::bit_cast<std::uint32_t>(matchWidthOrHeight), std::bit_cast<std::uint32_t>(screenWidth),
                  std::bit_cast<std::uint32_t>(screenHeight)};
  if (kept_ && in == keptInputs_) return keptFactor_;
  keptFactor_ = Compute(screenWidth, screenHeight);
  keptInputs_ = in;
  kept_ = true;
  return keptFactor_;
}

float UiCanvasScaler::Compute(float screenWidth, float screenHeight) const {
  float f = scaleFactor;
  if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    // Blended in log space, so a match of 0.5 on a screen twice as wide and half as high
    // as the reference keeps the factor at 1.
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    // Expand matches whichever side is the shorter against the reference, through the same
    // sum, so a screen it matches by width gets the very factor a width match gives.
    const float m = screenMatchMode == CanvasScreenMatch::Expand ? (logH < logW ? 1.0f : 0.0f)
                                                                 : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    f = std::exp2(logW + (logH - logW) * m);
  }
  return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

}  // namespace engine
