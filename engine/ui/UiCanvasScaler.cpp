#include "engine/ui/UiCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"

namespace engine {

float UiCanvasScaler::ScaleFactor() const {
  return ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

float UiCanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  float f = scaleFactor;
  if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    // Blended in log space, so a match of 0.5 on a screen twice as wide and half as high
    // as the reference keeps the factor at 1.
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    f = std::exp2(logW + (logH - logW) * m);
  }
  return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

}  // namespace engine
