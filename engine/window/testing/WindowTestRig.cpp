/*
 * Opens a window and a runner on the rig's own runtime, steps frames through them and keeps the
 * pixels of the last frame read back for tests to query. Frames and read-backs go through the
 * runner, so they need an Open() that returned true. Close() also runs from the destructor and
 * copes with a rig that never opened.
 */
#include "engine/window/testing/WindowTestRig.h"

#include <cmath>
#include <cstdlib>

#include "engine/devices/Screen.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSpriteAtlas.h"

namespace engine::testing {

bool WindowTestRig::HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

bool WindowTestRig::Open(const WindowTestRigOptions& options) {
  parked_.emplace();
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.vsync = false;
  window_ = Window::Open(settings);
  if (!window_) return false;
  WindowRunOptions run;
  run.timing = FrameTiming::Fixed;
  run.gui = false;
  run.renderer.clearColor = options.clearColor;
  runner_ = std::make_unique<WindowRunner>(runtime_, *window_, run);
  if (options.uiAtlas) {
    UiAtlases::Clear();
    UiAtlases::Register(UiSpriteAtlas::Load("UiAtlas"));
    atlas_ = true;
  }
  if (options.readFromStart) ReadBack();
  return true;
}

// The runner goes before the window it refers to, and the parked pointer last, so its display
// connection outlives both.
void WindowTestRig::Close() {
  const bool opened = window_ != nullptr;
  runner_.reset();
  window_.reset();
  if (atlas_) UiAtlases::Clear();
  atlas_ = false;
  reading_ = false;
  if (opened) {
    engine::Screen::Reset();
    Graphics::ClearTemporaryPool();
  }
  parked_.reset();
}

// A second pass would read each frame twice, hence the flag; Close() clears it because the pass
// goes with its runner.
void WindowTestRig::ReadBack() {
  if (reading_) return;
  reading_ = true;
  runner_->Renderer().AddOverlayPass([this] { screen_ = runner_->Renderer().ReadScreen(width_, height_); });
}

bool WindowTestRig::Frame() {
  const bool going = runner_->RunFrame();
  if (UiRenderer::Current().Drawing()) ReadBack();
  return going;
}

bool WindowTestRig::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    if (!Frame()) return false;
  }
  return true;
}

// Before the first read-back the size is 0 by 0, so every position gives transparent black.
Color32 WindowTestRig::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  return screen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// Alpha is not compared. A channel of 0.5 becomes 128, so the default tolerance accepts 116 to
// 140.
bool WindowTestRig::Near(Color32 a, Color b, int tolerance) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(a.r - ch(b.r)) <= tolerance && std::abs(a.g - ch(b.g)) <= tolerance &&
         std::abs(a.b - ch(b.b)) <= tolerance;
}

Rect WindowTestRig::ScreenBox(const UiRect& rect) {
  const auto corners = rect.WorldCorners();
  // Starting from a real corner, not zero, keeps the origin out of the box.
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine::testing
