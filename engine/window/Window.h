#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy)
// and its event pump. Pumping turns the window's events into the engine's state: mouse,
// touch and keys into the input script (y from the bottom, in drawable pixels), the
// drawable size into the screen service (the safe area is the whole window), focus and
// minimising into the application notices, and closing into the runtime's quit (which
// sends the quit notice and saves stored preferences).
//
// SDL's own touch-to-mouse events are off and mouse events SDL made from a touch are
// dropped, so a tap is seen once, as a touch (the input state emulates the mouse from it).

#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

struct WindowSettings {
  std::string title = "Quorvel";
  int width = 540;
  int height = 960;
  bool vsync = true;
  bool visible = true;
  bool resizable = true;
  // A size the program chose rather than one asked for: shrunk, keeping its shape, to fit
  // the display's usable area with room left for the title bar. A window taller than a
  // laptop's screen would lose its top and bottom rows (the HUD, the booster buttons).
  bool fitToDisplay = false;
};

// The size a window chosen by the program takes on a display whose usable area is
// usableWidth x usableHeight: the same shape, shrunk until it fits with a tenth of the height
// to spare; unchanged when it fits already.
void FitWindowSize(int usableWidth, int usableHeight, int& width, int& height);

class Window {
 public:
  // Null (logged) without a display or without an OpenGL 3.3 core context. One window
  // at a time.
  static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int DrawableWidth() const;
  int DrawableHeight() const;
  void Resize(int width, int height);
  bool Vsync() const { return vsync_; }
  // Turns waiting for the display's refresh on or off at run time; Vsync() then reports
  // whether the driver took it (false when it refused).
  void SetVsync(bool on);
  // Whether waiting for the display was asked for, taken or not.
  bool VsyncWanted() const { return vsyncWanted_; }
  // The refresh rate of the display the window is on, Hz (60 when the display does not say).
  double RefreshRate() const;

  // Translates every pending event for `runtime`; answers false once the window was
  // asked to close (its close button, SIGINT, SIGTERM, or SIGHUP while it is open and the
  // program was not started ignoring it; the runtime has then been told to quit).
  bool PumpEvents(Runtime& runtime);
  bool CloseRequested() const { return closeRequested_; }
  // Shows the frame drawn into the back buffer.
  void Present();

  // For the GUI backends: the SDL window and the GL context, as opaque pointers.
  void* NativeHandle() const;
  void* GlContext() const;
  // Every event pumped also goes here first (the GUI's keyboard and text input).
  void SetEventObserver(void (*observer)(const void* event, void* user), void* user);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool vsync_ = false;
  bool vsyncWanted_ = false;
  bool closeRequested_ = false;
};

}  // namespace engine
