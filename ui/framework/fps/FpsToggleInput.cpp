/*
 * Counts new touches, at most one per poll, into a tap series and reports when the series reaches
 * the configured length.
 */
#include "ui/framework/fps/FpsToggleInput.h"

#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"

namespace Ultil::Fps {

bool InRect(const engine::Rect& r, engine::Vector2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

engine::Vector2 FpsToggleInput::ToGui(engine::Vector2 s) {
  return {s.x, static_cast<float>(engine::Screen::Height()) - s.y};
}

bool FpsToggleInput::Poll(const FpsOverlaySettings* settings, const engine::Rect& blocked) {
  if (!settings || settings->TapCountToToggle() <= 0) return false;
  for (const engine::Touch& t : engine::Input::Touches()) {
    if (t.phase != engine::TouchPhase::Began) continue;
    // Positions are flipped to y-down GUI space before the test; a blocked tap leaves the series
    // as it was.
    if (blocked.width > 0 && InRect(blocked, ToGui(t.position))) return false;
    const float now = engine::Time::UnscaledNow();
    // A gap longer than the timeout restarts the series at 1, so slow single taps never add up.
    _tapCount = now - _lastTapTime > settings->TapTimeout() ? 1 : _tapCount + 1;
    _lastTapTime = now;
    if (_tapCount >= settings->TapCountToToggle()) {
      _tapCount = 0;
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace Ultil::Fps
