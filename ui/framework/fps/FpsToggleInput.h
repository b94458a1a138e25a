#pragma once
// Toggling the overlay by a quick series of taps (touches that began this frame), never by a
// tap on the blocked rectangle (the draggable panel).

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "ui/framework/fps/FpsOverlaySettings.h"

namespace Ultil::Fps {

class IFpsToggleSource {
 public:
  virtual ~IFpsToggleSource() = default;
  virtual bool Poll(const FpsOverlaySettings* settings, const engine::Rect& blocked) = 0;
};

class FpsToggleInput final : public IFpsToggleSource {
 public:
  bool Poll(const FpsOverlaySettings* settings, const engine::Rect& blocked) override;
  static engine::Vector2 ToGui(engine::Vector2 screenPosition);
  int TapCount() const { return _tapCount; }

 private:
  int _tapCount = 0;
  float _lastTapTime = -1e9f;
};

// Whether a GUI point lies in [x, x + width) x [y, y + height).
bool InRect(const engine::Rect& r, engine::Vector2 p);

}  // namespace Ultil::Fps
