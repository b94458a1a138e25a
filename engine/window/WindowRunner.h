#pragma once
// The windowed frame loop: each frame pumps the window's events, steps the runtime, lets
// the renderer draw (the runtime's Draw phase: scene, GUI, end-of-frame captures) and
// presents. In real time a frame is as long as the real time since the last one (the
// runtime caps what the game sees at its maximum frame step) and the loop waits out the
// rest of a frame when a target frame rate is set (without one, and with vsync asked for,
// a frame lasts at least one refresh of the display, in case the swap does not wait); with
// fixed timing every frame is the runtime's headless frame, for tests and recorded runs.
//
// The runner must not outlive its runtime or its window.

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace engine {

enum class FrameTiming { RealTime = 0, Fixed = 1 };

struct WindowRunOptions {
  FrameTiming timing = FrameTiming::RealTime;
  int frames = -1;             // stop after this many frames (-1: until the window closes or the game quits)
  std::string screenshotPath;  // written at the end of the last frame when set
  bool gui = true;             // draw the immediate-mode GUI pass in the window
  GlRendererSettings renderer;
};

class WindowRunner {
 public:
  WindowRunner(Runtime& runtime, Window& window, WindowRunOptions options = {});
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // One frame; false once the loop is over (closed, quit, or the frames are done).
  bool RunFrame();
  // Frames until the loop is over: 0, or 1 when a screenshot was asked for and not written.
  int Run();

  GlRenderer& Renderer() { return *renderer_; }
  int FramesRun() const { return framesRun_; }
  // The length the last frame was stepped with, seconds.
  double LastFrameSeconds() const { return lastFrameSeconds_; }

 private:
  class GuiPass;
  Runtime& runtime_;
  Window& window_;
  WindowRunOptions options_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GuiPass> gui_;
  int framesRun_ = 0;
  bool done_ = false;
  double lastStart_ = -1.0;
  double lastFrameSeconds_ = 0.0;
};

}  // namespace engine
