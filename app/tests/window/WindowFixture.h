#pragma once
// A game window on a temporary data folder with fixed frames and a manual clock, for the
// checks that read the frames back. Skips itself without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "engine/files/testing/ScratchData.h"
#include "app/GameWindow.h"
#include "app/tests/window/WindowImage.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/gl/Graphics.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/window/testing/ParkedPointer.h"

namespace app_window_test {

// One touch event of finger 11 at a point in SDL's window fractions (from the top left).
inline void PushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 11;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
}

// A left mouse button event of the window's real mouse at a point in window pixels.
inline void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// Stored preferences of a returning player: past the menu gate with the lessons had.
inline void WriteReturningPlayer(const std::filesystem::path& file, int level) {
  std::ofstream out(file);
  out << R"({"version": 1, "values": {"CurrentLevelKey": {"int": )" << level << "}";
  for (const char* lesson : {"fire_cannon", "balls_left", "booster_tap_BigCannon", "booster_tap_InfiniteAmmo",
                             "booster_tap_TripleShot", "booster_tap_RocketStrike", "booster_tap_Bomb"})
    out << R"(, "qv.tut.)" << lesson << R"(": {"int": 1})";
  out << "}}";
}

class WindowFixture {
 protected:
  // False (and the test skipped) without a display.
  bool Prepare(const std::string& name) {
    if (!std::getenv("DISPLAY")) return false;
    parked.emplace();
    engine::Log::SetEchoToStderr(false);
    dir = engine::testing::ScratchData::TestFolder("quorvel_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return true;
  }
  void Finish() {
    game.reset();
    engine::StoredPreferences::UseMemoryBackend();
    engine::Screen::Reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    engine::Log::SetEchoToStderr(true);
    parked.reset();
  }
  Quorvel::App::GameWindowOptions Options(int width, int height, const std::string& levels, int level) const {
    Quorvel::App::GameWindowOptions o;
    o.realClock = false;
    o.fixedTiming = true;
    o.vsync = false;
    o.gui = false;
    o.width = width;
    o.height = height;
    o.run.data = dir / "data";
    o.run.level = level;
    if (!levels.empty()) o.run.levels = std::filesystem::path(QV_APP_TEST_LEVELS) / levels;
    return o;
  }
  ::testing::AssertionResult Open(const Quorvel::App::GameWindowOptions& o) {
    std::ostringstream err;
    game = Quorvel::App::GameWindow::Open(o, err);
    return game ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << err.str();
  }
  // Runs frames until the level in play has run `seconds`.
  bool RunIntoLevel(double seconds, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && game->LevelSeconds().value_or(0.0) < seconds; ++i) {
      if (!game->RunFrame()) return false;
    }
    return game->LevelSeconds().value_or(0.0) >= seconds;
  }
  // Runs the game's frames until `done` holds (checked after each); false after `max`.
  template <class Done>
  bool RunUntil(Done done, int max) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      if (!game->RunFrame()) return done();
    }
    return done();
  }
  // A world point on the screen, through the game's camera.
  engine::Vector2 Project(const engine::Vector3& world) const {
    const engine::Vector3 p = game->Parts().camera->WorldToScreenPoint(world);
    return engine::Vector2(p.x, p.y);
  }
  // A finger put down and lifted at a screen point (pixels from the bottom left), as SDL
  // delivers a touch: down in one frame, up in the next.
  void Touch(engine::Vector2 at) {
    ExpectOnWindow(at);
    const float fx = at.x / static_cast<float>(engine::Screen::Width());
    const float fy = 1.0f - at.y / static_cast<float>(engine::Screen::Height());  // SDL counts from the top
    PushFinger(SDL_FINGERDOWN, fx, fy);
    game->RunFrame();
    PushFinger(SDL_FINGERUP, fx, fy);
  }
  // SDL passes on an event at any point, but no finger or mouse lands off the window.
  static void ExpectOnWindow(engine::Vector2 at) {
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < engine::Screen::Width() && at.y < engine::Screen::Height())
        << "a press at (" << at.x << ", " << at.y << "), off the " << engine::Screen::Width() << "x"
        << engine::Screen::Height() << " window";
  }
  // A mouse click at a screen point (pixels from the bottom left): moved there and pressed in
  // one frame, released in the next.
  void Click(engine::Vector2 at) {
    ExpectOnWindow(at);
    const int x = static_cast<int>(at.x), y = engine::Screen::Height() - 1 - static_cast<int>(at.y);
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    game->RunFrame();
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    game->RunFrame();
  }
  // The frame as a PNG, written at the end of the next frame.
  Image Shot() {
    const auto file = dir / ("frame" + std::to_string(++captures) + ".png");
    engine::Graphics::CaptureScreenshot(file.string());
    game->RunFrame();
    Image image;
    EXPECT_TRUE(image.Load(file)) << file;
    return image;
  }

  std::filesystem::path dir;
  std::unique_ptr<Quorvel::App::GameWindow> game;
  std::optional<engine::testing::ParkedPointer> parked;
  int captures = 0;
};

}  // namespace app_window_test
