/*
 * Keeps one process-wide screen state behind static getters and setters; the setters for size,
 * safe area and brightness bring their input into range before storing it. The safe area depends
 * on the size: SetSize replaces it with the whole screen, so a caller sets the size first and the
 * safe area after.
 */
#include "engine/devices/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  float dpi = 0.0f;
  float brightness = 1.0f;
};

ScreenState& State() {
  static ScreenState s;
  return s;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

Rect Screen::SafeArea() { return State().safeArea; }

void Screen::SetSafeArea(const Rect& area) {
  const ScreenState& s = State();
  // Checked before the clamping below, because a NaN fails both comparisons in std::clamp and
  // would come back unchanged.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height)) {
    Log::Warning("[Screen] A safe area with a non-finite value was ignored; the whole screen is safe.");
    State().safeArea = Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    return;
  }
  const float w = static_cast<float>(s.width);
  const float h = static_cast<float>(s.height);
  // The min and max put the edges in order when a size is negative: y 2400 with height -100 has
  // the edges 2400 and 2300. An area wholly off one side collapses to zero width or height at that
  // border.
  const float x0 = std::clamp(std::min(area.xMin(), area.xMax()), 0.0f, w);
  const float x1 = std::clamp(std::max(area.xMin(), area.xMax()), 0.0f, w);
  const float y0 = std::clamp(std::min(area.yMin(), area.yMax()), 0.0f, h);
  const float y1 = std::clamp(std::max(area.yMin(), area.yMax()), 0.0f, h);
  State().safeArea = Rect::MinMaxRect(x0, y0, x1, y1);
}

ScreenOrientation Screen::Orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

float Screen::Dpi() { return State().dpi; }
// NaN also becomes 0, as it is not greater than 0.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 0.0f; }

float Screen::Brightness() { return State().brightness; }
void Screen::SetBrightness(float brightness) {
  if (std::isfinite(brightness)) State().brightness = std::clamp(brightness, 0.0f, 1.0f);
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
