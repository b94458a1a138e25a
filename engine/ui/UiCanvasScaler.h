#pragma once
// How a root canvas scales with the screen: a constant factor (`scaleFactor`, canvas units
// are that many pixels), or with the screen size against a reference resolution, matching
// its width (0), its height (1) or a blend between in log space, or fitting the reference
// inside the screen whatever its shape (`Expand`). The canvas picks the new factor up in the
// next layout pass.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
// How a screen-size factor follows the screen: by `matchWidthOrHeight`, or the lesser of the
// width and height ratios, so the canvas is never smaller than the reference either way.
enum class CanvasScreenMatch { MatchWidthOrHeight = 0, Expand = 1 };

class UiCanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
  CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;

  // The factor for the current screen; a non-finite or non-positive result reads 1.
  float ScaleFactor() const;
  // The same for a given screen size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

 private:
  struct Inputs {
    int mode, screenMatch;
    std::uint32_t factor, refX, refY, match, width, height;  // the floats' bits
    bool operator==(const Inputs&) const = default;
  };
  float Compute(float screenWidth, float screenHeight) const;

  mutable Inputs keptInputs_{};
  mutable float keptFactor_ = 1.0f;
  mutable bool kept_ = false;
};

}  // namespace engine
