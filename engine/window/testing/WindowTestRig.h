#pragma once
// A small window for the tests that draw and read the frame back: a runtime, a window
// of a fixed size, a renderer on fixed frame timing, optionally the UI atlas, and the
// pixels of the last frame. Tests skip themselves without a display:
//   if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"
#include "engine/window/testing/ParkedPointer.h"

namespace engine {
class UiRect;
}

namespace engine::testing {

struct WindowTestRigOptions {
  int width = 320;
  int height = 480;
  Color clearColor = Color(0, 0, 0, 1);
  bool uiAtlas = false;  // registers the "UiAtlas" sprite atlas for the test
  // Read the frame back from the first frame on; otherwise from the frame after the UI
  // first draws (the UI joins the overlay passes then, and the read-back must follow it).
  bool readFromStart = false;
};

class WindowTestRig {
 public:
  static constexpr const char* NoDisplay = "needs a display: run the window tests under xvfb-run -a";
  static bool HasDisplay();

  WindowTestRig() = default;
  WindowTestRig(const WindowTestRig&) = delete;
  WindowTestRig& operator=(const WindowTestRig&) = delete;
  ~WindowTestRig() { Close(); }

  // False when the window could not open.
  bool Open(const WindowTestRigOptions& options = {});
  // Closes the window and puts the screen, the atlases and the render-texture pool back.
  void Close();

  // One frame; false once the window was asked to close.
  bool Frame();
  // Reads every following frame back (no-op when already reading).
  void ReadBack();
  bool Frames(int count);

  engine::Runtime& Runtime() { return runtime_; }
  WindowRunner& Runner() { return *runner_; }
  const std::vector<Color32>& Screen() const { return screen_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Reading() const { return reading_; }
  // A pixel of the last frame read back, origin bottom left.
  Color32 At(int x, int y) const;
  // Each channel within `tolerance` of the colour's 0..255 value.
  static bool Near(Color32 a, Color b, int tolerance = 12);
  // The rect's box on the screen, for a rect on an overlay canvas (world units are pixels).
  static Rect ScreenBox(const UiRect& rect);
  // Share of the pixels in the box (clipped to the frame) for which `ink` holds.
  template <class Ink>
  float Coverage(const Rect& box, Ink&& ink) const {
    int hits = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.yMin())); y < std::min(height_, static_cast<int>(box.yMax())); ++y) {
      for (int x = std::max(0, static_cast<int>(box.xMin())); x < std::min(width_, static_cast<int>(box.xMax())); ++x) {
        ++all;
        hits += ink(At(x, y)) ? 1 : 0;
      }
    }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
  }

 private:

  engine::Runtime runtime_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<WindowRunner> runner_;
  std::vector<Color32> screen_;
  int width_ = 0, height_ = 0;
  bool reading_ = false;
  bool atlas_ = false;
  std::optional<ParkedPointer> parked_;
};

}  // namespace engine::testing
