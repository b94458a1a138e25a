#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <SDL.h>
#include <imgui/backends/imgui_impl_opengl3_loader.h>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/files/testing/ScratchData.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/window/Cursor.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"
#include "engine/window/testing/ParkedPointer.h"

namespace engine {
namespace {

constexpr int Width = 270;
constexpr int Height = 480;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    parked.emplace();
    window = Window::Open(Settings());
    ASSERT_TRUE(window);
    folder = testing::ScratchData::TestFolder("qv_window_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    runner.reset();
    window.reset();
    Screen::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    parked.reset();
  }
  static WindowSettings Settings() {
    WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.vsync = false;
    return settings;
  }
  static WindowRunOptions Fixed() {
    WindowRunOptions options;
    options.timing = FrameTiming::Fixed;
    return options;
  }
  void Start(WindowRunOptions options = Fixed()) {
    runner = std::make_unique<WindowRunner>(runtime, *window, std::move(options));
  }
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
  }
  static void PushMouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }

  std::optional<testing::ParkedPointer> parked;
  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<WindowRunner> runner;
  std::filesystem::path folder;
};

// The program's own size on a display too small for it: the same shape, with room for the
// title bar; a size that fits is kept.
TEST(WindowSize, AChosenSizeShrinksToFitTheDisplayKeepingItsShape) {
  const struct {
    int usableWidth, usableHeight, width, height, fittedWidth, fittedHeight;
  } cases[] = {
      {1366, 768, 540, 960, 388, 691},     // a small laptop: limited by the height
      {1920, 1050, 540, 960, 531, 945},    // a full HD screen under a panel
      {2560, 1440, 540, 960, 540, 960},    // room to spare
      {1280, 1067, 540, 960, 540, 960},    // exactly room, with the title bar's tenth
      {400, 2000, 540, 960, 400, 711},     // limited by the width
      {1366, 768, 1280, 720, 1228, 691},   // the samples' landscape window
      {0, 0, 540, 960, 540, 960},          // no usable area known: as asked
  };
  for (const auto& c : cases) {
    int width = c.width, height = c.height;
    FitWindowSize(c.usableWidth, c.usableHeight, width, height);
    EXPECT_EQ(width, c.fittedWidth) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(height, c.fittedHeight) << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST_F(WindowTest, TheScreenIsTheDrawableWithTheWholeWindowSafe) {
  Start();
  runner->RunFrame();
  EXPECT_EQ(Screen::Width(), window->DrawableWidth());
  EXPECT_EQ(Screen::Height(), window->DrawableHeight());
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(WindowTest, AResizeReachesTheScreen) {
  Start();
  window->Resize(200, 300);
  for (int i = 0; i < 20 && Screen::Width() != 200; ++i) runner->RunFrame();
  EXPECT_EQ(Screen::Width(), 200);
  EXPECT_EQ(Screen::Height(), 300);
}

TEST_F(WindowTest, TheCursorImageBecomesTheWindowsCursorAndGoesBack) {
  Start();
  SDL_Cursor* system = SDL_GetCursor();
  Texture2D texture(16, 16);
  texture.SetPixel(0, 15, Color(1, 0, 0, 1));
  Cursor::SetImage(texture, Rect(0, 0, 16, 16), {0, 0});
  runner->RunFrame();
  SDL_Cursor* shown = SDL_GetCursor();
  EXPECT_NE(shown, system);
  Cursor::SetDefault();
  runner->RunFrame();
  EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
}

TEST_F(WindowTest, ATapWithItsMouseTwinIsSeenOnceAsATouch) {
  Start();
  int touchBegins = 0, touchEnds = 0, mouseDowns = 0, mouseUps = 0;
  auto count = [&] {
    for (const Touch& t : Input::Touches()) {
      touchBegins += t.phase == TouchPhase::Began ? 1 : 0;
      touchEnds += t.phase == TouchPhase::Ended ? 1 : 0;
    }
    mouseDowns += Input::MouseDown(0) ? 1 : 0;
    mouseUps += Input::MouseUp(0) ? 1 : 0;
  };
  PushFinger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, Width / 4, Height / 4);
  runner->RunFrame();
  count();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // SDL's finger ids are renumbered from 0
  EXPECT_NEAR(Input::GetTouch(0).position.x, 0.25f * Screen::Width(), 0.5f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 0.75f * Screen::Height(), 0.5f);  // y from the bottom
  PushFinger(SDL_FINGERUP, 42, 0.25f, 0.25f);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, Width / 4, Height / 4);
  for (int i = 0; i < 3; ++i) {
    runner->RunFrame();
    count();
  }
  EXPECT_EQ(touchBegins, 1);
  EXPECT_EQ(touchEnds, 1);
  EXPECT_EQ(mouseDowns, 1);  // the emulated press, once
  EXPECT_EQ(mouseUps, 1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTest, TheRealMouseAndKeysReachTheInputState) {
  Start();
  runner->RunFrame();  // the pointer's own arrival in the new window comes first
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 20);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushKey(SDL_KEYDOWN, SDLK_a);
  runner->RunFrame();
  EXPECT_TRUE(Input::MouseDown(0));
  const float scale = static_cast<float>(Screen::Width()) / Width;
  EXPECT_NEAR(Input::MousePosition().x, 10 * scale, 0.5f);
  EXPECT_NEAR(Input::MousePosition().y, Screen::Height() - 20 * scale, 0.5f);
  EXPECT_TRUE(Input::KeyDown(Key::Space));
  EXPECT_TRUE(Input::KeyDown(Key::A));
  PushKey(SDL_KEYDOWN, SDLK_SPACE, true);  // auto-repeat is not a new press
  PushKey(SDL_KEYUP, SDLK_a);
  runner->RunFrame();
  EXPECT_TRUE(Input::KeyHeld(Key::Space));
  EXPECT_FALSE(Input::KeyDown(Key::Space));
  EXPECT_TRUE(Input::KeyUp(Key::A));
  EXPECT_TRUE(Input::MouseHeld(0));
}

// Asked to close by its close button (SDL's quit event) or by the terminal the game was
// started from closing (SIGHUP), the window quits the same way, the progress stored, and the
// hang-up's handler goes with the window.
class WindowCloseTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowCloseTest, ClosingTheWindowQuitsAndSavesStoredPreferences) {
  const bool hangUp = GetParam();
  const auto file = folder / "preferences.json";
  StoredPreferences::UseFileBackend(file);
  Start();
  int quitting = 0;
  runtime.Quitting().Add([&] { ++quitting; });
  runner->RunFrame();
  StoredPreferences::SetInt("WonLevel", 3);
  if (hangUp) {
    std::raise(SIGHUP);
  } else {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  EXPECT_FALSE(runner->RunFrame());
  EXPECT_TRUE(runtime.QuitRequested());
  EXPECT_EQ(quitting, 1);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"WonLevel\""), std::string::npos) << text.str();
  StoredPreferences::UseMemoryBackend();
  runner.reset();
  window.reset();
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowCloseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "hang_up" : "quit_event"; });

// Started under nohup, the window stays open through a hang-up.
TEST_F(WindowTest, AHangUpTheProgramWasStartedIgnoringLeavesTheWindowOpen) {
  window.reset();
  std::signal(SIGHUP, SIG_IGN);
  window = Window::Open(Settings());
  ASSERT_TRUE(window);
  Start();
  std::raise(SIGHUP);
  EXPECT_TRUE(runner->RunFrame());
  EXPECT_FALSE(runtime.QuitRequested());
  runner.reset();
  window.reset();
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  std::signal(SIGHUP, SIG_DFL);
}

TEST_F(WindowTest, RealTimeFramesAreTheElapsedTimeCappedByTheMaximumStep) {
  runtime.ManualClockOrNull()->SetAdvancePerRead(0.5);
  WindowRunOptions options;
  options.timing = FrameTiming::RealTime;
  Start(options);
  runner->RunFrame();
  EXPECT_NEAR(runner->LastFrameSeconds(), 1.0 / 60.0, 1e-9);  // the first frame has no elapsed time yet
  runner->RunFrame();
  EXPECT_GT(runner->LastFrameSeconds(), 0.5);
  EXPECT_NEAR(runtime.TimeData().unscaledDeltaTime, runner->LastFrameSeconds(), 1e-9);
  EXPECT_NEAR(runtime.TimeData().deltaTime, runtime.TimeData().maximumDeltaTime, 1e-9);
}

// Real time that stands still: the frames themselves take none, so only the loop's wait can
// make them last.
class StillClock final : public IClock {
 public:
  double RealSeconds() override { return 1.0; }
  std::int64_t UtcTicks() override { return ManualClock::DefaultUtcTicks; }
  std::int64_t LocalOffsetTicks() override { return 0; }
};

TEST(WindowPacingTest, WithVsyncAskedForAFrameLastsOneRefreshEvenWhenTheSwapDoesNotWait) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
  testing::ParkedPointer parked;
  Runtime::Options clocked;
  clocked.clock = std::make_unique<StillClock>();
  Runtime runtime(std::move(clocked));
  WindowSettings settings;
  settings.width = Width;
  settings.height = Height;
  std::unique_ptr<Window> window = Window::Open(settings);  // vsync asked for; a virtual display's swap never waits
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->VsyncWanted());
  const double refresh = window->RefreshRate();
  ASSERT_GT(refresh, 0.0);
  {
    WindowRunner runner(runtime, *window);
    constexpr int Frames = 12;
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i) runner.RunFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_GE(seconds, (Frames - 1) / refresh);
  }
  // Vsync turned off on purpose leaves the loop unpaced.
  window->SetVsync(false);
  EXPECT_FALSE(window->VsyncWanted());
  window.reset();
  Screen::Reset();
}

TEST_F(WindowTest, AScreenshotIsWrittenAtTheEndOfTheLastFrame) {
  // Into folders that do not exist yet, as a new player's data folder does not.
  const std::string shot = (folder / "shots" / "today" / "shot.png").string();
  GlRendererSettings look;
  look.clearColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
  WindowRunOptions options = Fixed();
  options.frames = 3;
  options.screenshotPath = shot;
  options.renderer = look;
  Start(options);
  EXPECT_EQ(runner->Run(), 0);
  EXPECT_EQ(runner->FramesRun(), 3);
  std::ifstream in(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<Color32> pixels;
  ASSERT_TRUE(Png::Decode(bytes, w, h, pixels));
  EXPECT_EQ(w, Screen::Width());
  EXPECT_EQ(h, Screen::Height());
  const Color32 c = pixels[pixels.size() / 2];
  EXPECT_EQ(c.r, 0);
  EXPECT_NEAR(c.g, 128, 1);
  EXPECT_EQ(c.b, 255);
}

class GuiSquare : public Component {
 public:
  void OnGui() override { Gui::RectFilled(Rect(20, 30, 40, 40), Color(1, 0, 0, 1)); }
};

TEST_F(WindowTest, TheGuiPassIsDrawnInTheWindow) {
  Start();
  Object::Create("gui").AddComponent<GuiSquare>();
  Color32 inside{}, outside{};
  runner->Renderer().AddOverlayPass([&] {
    int w = 0, h = 0;
    const auto pixels = runner->Renderer().ReadScreen(w, h);
    inside = pixels[static_cast<std::size_t>(h - 1 - 50) * w + 40];   // GUI y counts from the top
    outside = pixels[static_cast<std::size_t>(h - 1 - 150) * w + 150];
  });
  runner->RunFrame();
  // In its colour from the first frame on, not black until the GUI's texture is made.
  EXPECT_EQ(inside.r, 255) << "the first frame";
  runner->RunFrame();
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_NE(outside.r, 255);
}

// The GUI backend's own GL calls (it loads GL by itself, past the engine's call counter).
struct GuiBackendCalls {
  static inline int calls = 0;
  static inline PFNGLGETINTEGERVPROC getIntegerv = nullptr;
  static inline PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
  static inline PFNGLBINDTEXTUREPROC bindTexture = nullptr;
  static void APIENTRY GetIntegerv(GLenum name, GLint* data) {
    ++calls;
    getIntegerv(name, data);
  }
  static void APIENTRY GenVertexArrays(GLsizei n, GLuint* arrays) {
    ++calls;
    genVertexArrays(n, arrays);
  }
  static void APIENTRY BindTexture(GLenum target, GLuint texture) {
    ++calls;
    bindTexture(target, texture);
  }

  GuiBackendCalls() {
    calls = 0;
    getIntegerv = std::exchange(imgl3wProcs.gl.GetIntegerv, &GetIntegerv);
    genVertexArrays = std::exchange(imgl3wProcs.gl.GenVertexArrays, &GenVertexArrays);
    bindTexture = std::exchange(imgl3wProcs.gl.BindTexture, &BindTexture);
  }
  ~GuiBackendCalls() {
    imgl3wProcs.gl.GetIntegerv = getIntegerv;
    imgl3wProcs.gl.GenVertexArrays = genVertexArrays;
    imgl3wProcs.gl.BindTexture = bindTexture;
  }
};

// A GUI pass with nothing to draw (the game's frames, mostly) sends the driver nothing; once
// something draws, the pass draws it.
TEST_F(WindowTest, TheGuiPassCostsTheDriverNothingWhenItDrawsNothing) {
  Start();
  GuiBackendCalls backend;  // the backend's loader is set up with the runner
  for (int i = 0; i < 3; ++i) runner->RunFrame();
  EXPECT_EQ(GuiBackendCalls::calls, 0);

  Object::Create("gui").AddComponent<GuiSquare>();
  for (int i = 0; i < 2; ++i) runner->RunFrame();
  EXPECT_GT(GuiBackendCalls::calls, 0) << "the square is drawn through the backend";
}

}  // namespace
}  // namespace engine
