/*
 * Opens an SDL window with an OpenGL context and turns its events into engine state. Opening
 * prepares video, the window and the context in that order, and the implementation object undoes
 * whatever part was reached when a step fails. Each pump first applies a changed cursor, then
 * drains the event queue into the input script and the runtime, then compares the drawable size
 * with the screen service. Close requests from events and from the hang-up signal end in one flag
 * that stays set, which makes the runtime quit and the pump answer false.
 */
#include "engine/window/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/SignalCatch.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/window/Cursor.h"

namespace engine {

namespace {

// Libraries the GL driver loaded stay loaded after the window closes: a driver unloaded
// mid-process strands what it allocated, and leak reports lose its name.
int PinLibrary(dl_phdr_info* info, std::size_t, void*) {
  // The main program is listed with an empty name and needs no pinning. RTLD_NOLOAD makes this
  // touch only libraries already in memory, RTLD_NODELETE makes them stay, and the dlclose gives
  // back just the reference taken here.
  if (info->dlpi_name && info->dlpi_name[0] != '\0') {
    if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
  }
  // Zero lets dl_iterate_phdr go on to the next library; another value would end the walk.
  return 0;
}

// The device profile learns the renderer of the context just made (and, where the driver
// tells it, the graphics memory), so the quality tiers see the real graphics device.
void RecordGraphicsDevice() {
  // Needs a current context: without one there is no renderer string, and the profile stays as it
  // was.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer || renderer[0] == '\0') return;
  DeviceProfile profile = DeviceInfo::Current();
  profile.graphicsDeviceName = renderer;
  // Asked only where the extension exists, since the query is a GL error elsewhere. The answer is
  // in kilobytes: 8388608 becomes 8192 MB, and zero leaves the profile's earlier figure.
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kilobytes = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
    if (kilobytes > 0) profile.graphicsMemoryMB = kilobytes / 1024;
  }
  DeviceInfo::Set(std::move(profile));
}

// SDL numbers the middle button before the right one, while the input script is given right as 1
// and middle as 2. Other buttons give -1, which PumpEvents drops.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

Key KeyOf(SDL_Keycode k) {
  // Letters and digits are cast straight across, which relies on Key using SDL's keycode values
  // for them. The keys below are mapped by name.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<Key>(k);
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_MENU: return Key::Menu;
    default: break;
  }
  // Relies on F1 to F12 being consecutive in both enumerations: SDLK_F3 is two past SDLK_F1, so it
  // becomes Key::F1 + 2. Keys without a counterpart give Key::None, which PumpEvents skips.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  return Key::None;
}

// A hang-up (the terminal the game was started from closing) asks the window to close, as
// SDL's own SIGINT and SIGTERM handlers do, so the game ends through its quit path and stores
// its progress instead of dying mid-play.
volatile std::sig_atomic_t g_hungUp = 0;
// Only sets a flag, as little else is allowed inside a signal handler; PumpEvents reads it after
// the event queue is drained.
void OnHangup(int) { g_hungUp = 1; }

}  // namespace

// Owns the SDL objects. Open creates it only after the video subsystem has started, so its
// destructor can always give that subsystem back, even when the window or context is still null.
struct Window::Impl {
  // SIGHUP caught while a window is open (unless the program was started ignoring it).
  SignalCatch hangup{SIGHUP, OnHangup};
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger to the engine's finger id
  void (*observer)(const void*, void*) = nullptr;
  void* observerUser = nullptr;
  SDL_Cursor* cursor = nullptr;       // the colour cursor made from engine::Cursor's image
  std::uint64_t cursorRevision = 0;  // the image it was made from

  // Shows engine::Cursor's image when it changed since the last frame.
  void ApplyCursor() {
    // Both counts start at 0, so nothing is built until a cursor is first set. A window opened
    // later starts at 0 again and picks up an image set earlier on its first pump.
    if (Cursor::Revision() == cursorRevision) return;
    // Recorded before the build, so an image that fails is logged once and not tried again each
    // frame; the next change tries anew.
    cursorRevision = Cursor::Revision();
    SDL_Cursor* next = nullptr;
    if (Cursor::IsCustom()) {
      const Cursor::Image& image = Cursor::Current();
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
      if (surface) {
        // Texture rows run bottom first; SDL's run top first.
        for (int y = 0; y < image.height; ++y) {
          // Rows are found by pitch, because a surface row may be longer than width * 4 bytes.
          auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
          for (int x = 0; x < image.width; ++x) {
            // In an image 16 rows high, surface row 0 takes texture row 15 and surface row 15
            // takes texture row 0.
            const Color32& c = image.pixels[static_cast<std::size_t>(image.height - 1 - y) * image.width + x];
            row[4 * x + 0] = c.r, row[4 * x + 1] = c.g, row[4 * x + 2] = c.b, row[4 * x + 3] = c.a;
          }
        }
        next = SDL_CreateColorCursor(surface, static_cast<int>(image.hotspot.x), static_cast<int>(image.hotspot.y));
        SDL_FreeSurface(surface);
      }
      if (!next) Log::Warning(std::string("[Window] The cursor image could not be shown: ") + SDL_GetError());
    }
    // The new cursor, or the default when there is none, is put in place before the old one is
    // freed, so the cursor on show is not the one being destroyed.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor) SDL_FreeCursor(cursor);
    cursor = next;
  }

  // Order matters: the cursor, context and window go while video is still up, and the libraries
  // are pinned before the subsystem quits, since quitting may unload the GL driver.
  ~Impl() {
    if (cursor) {
      SDL_SetCursor(SDL_GetDefaultCursor());
      SDL_FreeCursor(cursor);
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    dl_iterate_phdr(PinLibrary, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vector2 Drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // At least 1 by 1, so the size can be divided by and the orientation compared even when SDL
    // reports zero.
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
  }

  // Window points (origin top left) to drawable pixels (origin bottom left).
  Vector2 FromWindow(int x, int y) const {
    // On a high-density display window points and pixels differ. With a 540x960 window and a
    // 1080x1920 drawable, the point (100, 200) scales to (200, 400) and flips to (200, 1520).
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vector2 d = Drawable();
    const float sx = w > 0 ? d.x / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? d.y / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, d.y - static_cast<float>(y) * sy};
  }

  // SDL gives touches as fractions of the window from its top left, so no window size is needed:
  // (0.5, 0.25) on a 1080x1920 drawable is (540, 1440).
  Vector2 FromTouch(float x, float y) const {
    const Vector2 d = Drawable();
    return {x * d.x, (1.0f - y) * d.y};
  }

  // Returns the id a finger already has, or gives it a free one. With ids 0 and 1 down, lifting 0
  // frees it and the next finger gets 0 again. This relies on PumpEvents erasing a finger when it
  // lifts.
  int FingerFor(SDL_FingerID finger) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    // The smallest id no finger holds, as phones number them.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers.emplace(finger, id);
    return id;
  }
};

void FitWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
  // With a size that is zero or negative there is no ratio to work out, so width and height stay
  // as passed.
  if (usableWidth <= 0 || usableHeight <= 0 || width <= 0 || height <= 0) return;
  // A tenth of the height is left for the title bar and the frame, which are unknown until
  // the window exists.
  const double room = std::min(static_cast<double>(usableWidth) / width, usableHeight * 0.9 / height);
  // For 540x960 on a usable 1366x768, the width ratio is about 2.53 and the height ratio 691.2 /
  // 960 = 0.72. The smaller wins, and the size becomes 388x691. A ratio of 1 or more means it
  // fits, and windows are not enlarged.
  if (room >= 1.0) return;
  const int fittedWidth = std::max(1, static_cast<int>(width * room)), fittedHeight = std::max(1, static_cast<int>(height * room));
  Log::Info("[Window] " + std::to_string(width) + "x" + std::to_string(height) + " is made " + std::to_string(fittedWidth) + "x" +
            std::to_string(fittedHeight) + " to fit the display's " + std::to_string(usableWidth) + "x" +
            std::to_string(usableHeight));
  width = fittedWidth;
  height = fittedHeight;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  // One press must never arrive twice: no mouse events made from touches, nor touches
  // made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On failure no Impl exists yet, so the subsystem is not quit for a start that did not happen.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("[Window] No display to open a window on: ") + SDL_GetError());
    return nullptr;
  }
  g_hungUp = 0;  // a hang-up of an earlier window closes only that one
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int width = std::max(settings.width, 1), height = std::max(settings.height, 1);
  if (settings.fitToDisplay) {
    SDL_Rect usable{};
    // If the usable bounds cannot be read, the requested size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) FitWindowSize(usable.w, usable.h, width, height);
  }
  impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
  if (!impl->window) {
    Log::Error(std::string("[Window] The window cannot be created: ") + SDL_GetError());
    // From here on, leaving early destroys impl, which frees what exists and quits video. The SDL
    // error is logged first, before that cleanup can replace it.
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    Log::Error(std::string("[Window] No OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // libepoxy reports the version of the current context as major * 10 + minor, so 3.3 is 33. The
  // context must be made current first.
  if (epoxy_gl_version() < 33) {
    Log::Error("[Window] OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10));
    return nullptr;
  }
  RecordGraphicsDevice();
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  window->SetVsync(settings.vsync);
  const Vector2 d = window->impl_->Drawable();
  // The screen service gets the real drawable size here, so code that runs before the first pump
  // sees it; later pumps update it only on a change.
  Screen::SetSize(static_cast<int>(d.x), static_cast<int>(d.y));
  Screen::SetOrientation(d.y >= d.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window->impl_->window), &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
  return window;
}

int Window::DrawableWidth() const { return static_cast<int>(impl_->Drawable().x); }
int Window::DrawableHeight() const { return static_cast<int>(impl_->Drawable().y); }

void Window::SetVsync(bool on) {
  vsyncWanted_ = on;
  if (on) {
    // The swap interval belongs to the current context. SDL answers 0 when the driver accepts it,
    // so vsync_ holds the result while vsyncWanted_ holds the request.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

double Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  // SDL gives a refresh rate of 0 when it is unknown, which falls through to 60.
  if (SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60.0;
}

// The screen service is not told here; the next PumpEvents notices the new drawable size.
void Window::Resize(int width, int height) { SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1)); }

void* Window::NativeHandle() const { return impl_->window; }
void* Window::GlContext() const { return impl_->context; }

void Window::SetEventObserver(void (*observer)(const void*, void*), void* user) {
  impl_->observer = observer;
  impl_->observerUser = user;
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

bool Window::PumpEvents(Runtime& runtime) {
  InputScript& input = runtime.Extension<InputState>().Script();
  // Done once per pump, before the events, so several cursor changes between two frames cost one
  // rebuild.
  impl_->ApplyCursor();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Runs before the filtering below, so the observer also gets events the engine ignores, such
    // as key repeats. The event is lent for the call only, as the next poll overwrites it.
    if (impl_->observer) impl_->observer(&e, impl_->observerUser);
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SendApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: runtime.SendApplicationPause(true); break;
          case SDL_WINDOWEVENT_RESTORED: runtime.SendApplicationPause(false); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(impl_->FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = ButtonIndex(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
        // The position goes in before the button, so a press or release lands where it happened
        // even if no motion event came first.
        input.MouseMove(impl_->FromWindow(e.button.x, e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) input.MouseDown(button);
        else input.MouseUp(button);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          const float notches = static_cast<float>(e.wheel.y);
          // A flipped (natural scrolling) wheel reports the opposite sign, so it is negated to
          // keep one direction for the engine.
          input.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touches SDL made from the mouse are dropped, as the press already arrives as a mouse
        // event.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const Vector2 p = impl_->FromTouch(e.tfinger.x, e.tfinger.y);
        TouchDetails details;
        // Zero pressure leaves the default in TouchDetails.
        if (e.tfinger.pressure > 0.0f) details.pressure = e.tfinger.pressure;
        // SDL has no capability query: a touch that reports something other than full
        // pressure is taken as a pressure-sensing screen.
        if (e.tfinger.pressure > 0.0f && e.tfinger.pressure < 1.0f) input.SetPressureSupported(true);
        if (e.type == SDL_FINGERDOWN) {
          if (impl_->fingers.count(e.tfinger.fingerId)) break;  // already down: SDL repeated it
          // Only a finger-down assigns an id. Motion or lifting of a finger that is not in the map
          // is ignored, so the script gets no move or end without a begin.
          input.BeginTouch(impl_->FingerFor(e.tfinger.fingerId), p, details);
        } else if (auto it = impl_->fingers.find(e.tfinger.fingerId); it != impl_->fingers.end()) {
          if (e.type == SDL_FINGERMOTION) {
            input.MoveTouch(it->second, p, details);
          } else {
            input.EndTouch(it->second, p);
            // Erased after EndTouch has used the id, which then becomes free for the next finger.
            impl_->fingers.erase(it);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = KeyOf(e.key.keysym.sym);
        // Repeats of a held key are dropped, so holding it gives one KeyDown.
        if (key == Key::None || e.key.repeat) break;
        if (e.type == SDL_KEYDOWN) input.KeyDown(key);
        else input.KeyUp(key);
        break;
      }
      default: break;
    }
  }
  const Vector2 d = impl_->Drawable();
  // Checked after the queue is empty, so a drag that sends many resize events sets the size at
  // most once per pump, and a size changed by other means is noticed too.
  if (static_cast<int>(d.x) != Screen::Width() || static_cast<int>(d.y) != Screen::Height()) {
    Screen::SetSize(static_cast<int>(d.x), static_cast<int>(d.y));
    Screen::SetOrientation(d.y >= d.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
  }
  if (g_hungUp) closeRequested_ = true;
  // The flag is not cleared, so each later pump calls Quit again and answers false.
  if (closeRequested_) runtime.Quit();
  return !closeRequested_;
}

}  // namespace engine
