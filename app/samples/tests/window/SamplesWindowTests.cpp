// The runner opens a sample scene in the window: the joystick sample's knob is drawn where
// its rect says, and a whole run writes its screenshot. They skip themselves without a
// display (run them under xvfb-run -a).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "app/samples/SamplesApp.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/window/testing/ParkedPointer.h"
#include "engine/render/Png.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/physics/DiceSamples.h"

namespace {

using Quorvel::SamplesApp::Arguments;

// A screenshot decoded from disk for pixel checks. Load does not test the stream itself: a file
// that cannot be opened gives an empty buffer, and the result of Decode is what the tests assert
// on.
struct Image {
  int width = 0, height = 0;
  std::vector<engine::Color32> pixels;  // bottom row first, as the screen counts
  bool Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::Png::Decode(data, width, height, pixels);
  }
  // The index is row-major from the bottom row, so at width 1280 the pixel (1160, 180) is entry
  // 180 * 1280 + 1160 = 231560. x and y are not range checked, so callers must keep them inside
  // the image.
  engine::Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Gives each test its own scratch folder, a parked display pointer and a quiet log, and undoes all
// three afterwards. Tests write their screenshots under dir and must load them before the body
// ends, since TearDown deletes the folder.
class SamplesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here returns from SetUp and the test body does not run, but GoogleTest still calls
    // TearDown, which therefore has to cope with an empty dir and a pointer that was not parked.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    parked.emplace();
    engine::Log::SetEchoToStderr(false);
    // The process id and the test's name together keep runs going on at the same time from writing
    // to, or deleting, one another's screenshots.
    dir = std::filesystem::temp_directory_path() /
          ("quorvel_samples_window_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    engine::Log::SetEchoToStderr(true);
    // With an error_code, a folder that cannot be removed does not throw out of TearDown. The
    // empty check covers the skipped test, which made no folder.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    parked.reset();
  }
  std::filesystem::path dir;
  // Optional so that parking begins in SetUp, after the display check, and ends in TearDown rather
  // than lasting as long as the fixture object.
  std::optional<engine::testing::ParkedPointer> parked;
};

TEST_F(SamplesWindowTest, TheJoystickKnobIsDrawnWhereItsRectSays) {
  const Quorvel::SamplesApp::Arguments a = [&] {
    std::string error;
    auto parsed = Quorvel::SamplesApp::Parse({"--scene", "JoystickAimCamera", "--frames", "30", "--screen", "1280x720",
                                              "--screenshot", (dir / "stick.png").string()},
                                             error);
    return *parsed;
  }();
  const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
  const Samples::SampleEntry* entry = catalog.Find("JoystickAimCamera");
  ASSERT_NE(entry, nullptr);
  // Hold the aim stick pushed right-and-up.
  const engine::Vector2 centre(1130, 150);
  // The script has no Up, so the stick is not let go. Screen y counts upward, so adding 30 to both
  // coordinates puts the finger at (1160, 180), up and to the right of the centre.
  const Samples::SampleScript script = Samples::SampleScript().Down(1, centre).Move(1, {centre.x + 30, centre.y + 30});
  std::vector<engine::Vector3> corners;
  int width = 0;
  std::ostringstream out, err;
  // The callback runs after each frame and overwrites width and corners, so the values left at the
  // end belong to the last frame, the one the screenshot holds.
  const int code = Quorvel::SamplesApp::RunInWindow(*entry, a, &script, nullptr, out, err, [&](Samples::SampleContext& ctx) {
    width = ctx.Width();
    if (const engine::Object* knob = ctx.Runtime().FindByName("AimStickKnob")) {
      const auto c = knob->GetComponent<engine::UiRect>()->WorldCorners();
      corners.assign(c.begin(), c.end());
    }
  });
  ASSERT_EQ(code, 0) << out.str() << err.str();
  ASSERT_EQ(width, 1280) << "the window's drawable is not the size asked for";
  // Guards the indexing below: if no knob was found by name, corners is still empty and the test
  // stops here.
  ASSERT_EQ(corners.size(), 4u);
  Image image;
  ASSERT_TRUE(image.Load(dir / "stick.png"));
  ASSERT_EQ(image.width, 1280);
  // The knob's rect (overlay canvas: world units are screen pixels) moved off the centre...
  const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
  // Corners 0 and 2 are diagonally opposite, so their average is the knob's centre. It has to be
  // within a pixel of (1160, 180), where the finger is.
  EXPECT_NEAR((x0 + x1) / 2, centre.x + 30, 1.0f);
  EXPECT_NEAR((y0 + y1) / 2, centre.y + 30, 1.0f);
  // ...and its magenta is drawn inside that rect, while the stick's centre shows the base.
  const engine::Color32 inside = image.At(static_cast<int>((x0 + x1) / 2), static_cast<int>((y0 + y1) / 2));
  // Magenta means strong red and blue with almost no green, so a white or grey pixel fails on
  // green.
  EXPECT_GT(inside.r, 200);
  EXPECT_LT(inside.g, 60);
  EXPECT_GT(inside.b, 200);
  // The sample at (1110, 130) lies on the side of the centre away from the push, so a knob that
  // was drawn unmoved would show its magenta here.
  const engine::Color32 base = image.At(static_cast<int>(centre.x - 20), static_cast<int>(centre.y - 20));
  EXPECT_LT(base.r, 90);
  EXPECT_LT(base.b, 90);
  // Three pixels past the right edge at mid height: a knob drawn larger than its rect, or shifted
  // right of it, would pass the check inside but fail this one.
  const engine::Color32 justOutside = image.At(static_cast<int>(x1 + 3), static_cast<int>((y0 + y1) / 2));
  EXPECT_FALSE(justOutside.r > 200 && justOutside.b > 200 && justOutside.g < 60);
}

TEST_F(SamplesWindowTest, TheRunnerOpensASceneAndRunsItsBuiltinScriptInTheWindow) {
  const auto shot = dir / "example.png";
  std::ostringstream out, err;
  // Run takes the arguments a command line would give and finds the scene and its built-in script
  // by name, whereas the joystick test looks up the entry and hands over its own script.
  const int code = Quorvel::SamplesApp::Run({"--scene", "HarnessExample", "--builtin", "two-taps", "--frames", "20", "--screen",
                                             "640x480", "--screenshot", shot.string()},
                                            out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_NE(out.str().find("HarnessExample: passed after 20 frames"), std::string::npos) << out.str();
}

TEST_F(SamplesWindowTest, AFrameCountShorterThanTheScriptSaysTheScriptWasCut) {
  std::ostringstream out, err;
  const int code = Quorvel::SamplesApp::Run({"--scene", "PhysicsDice", "--builtin", "smoke", "--frames", "30", "--screenshot",
                                             (dir / "cut.png").string()},
                                            out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  // The scene's first frame runs before the script's first, so 30 frames play only 29 of the
  // script. The expected text stops before the script's total, so a change of its length does not
  // break the match as long as it stays longer than 29.
  EXPECT_NE(out.str().find("PhysicsDice: the script was cut after 29 of its"), std::string::npos) << out.str();
  // A cut script must not count as a failed one: the exit code is 0 and neither failure text
  // appears.
  EXPECT_EQ(out.str().find("FAILED"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("check failed"), std::string::npos) << out.str();
}

// After the scripted roll, each die's upward face as drawn shows the pips of the value the
// die reports: the pip cells of the face that points up are read from the frame.
TEST_F(SamplesWindowTest, EachDieShowsTheValueItReportsOnItsUpwardFace) {
  using CoreModules::InputManagerSystem::PhysicsInteraction::Examples::ThrowableDice;
  const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
  const Samples::SampleEntry* entry = catalog.Find("PhysicsDice");
  ASSERT_NE(entry, nullptr);
  const Samples::BuiltinScript& roll = entry->scripts.front();
  // One more than the script's length, because the scene's first frame runs before the script
  // starts. The last frame then shows the dice as the whole script leaves them.
  const int frames = roll.script.FrameCount() + 1;
  std::string error;
  const auto a = Quorvel::SamplesApp::Parse(
      {"--scene", "PhysicsDice", "--frames", std::to_string(frames), "--screenshot", (dir / "dice.png").string()}, error);
  ASSERT_TRUE(a) << error;
  // Per die: its reported value and, for each of the seven pip places, where it shows.
  const std::vector<engine::Vector2> places{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f},
                                            {0.5f, 0.5f},   {0.25f, 0.5f},  {0.75f, 0.5f}};
  // What is noted of one die while the scene still exists. The entries of screen follow the order
  // of places, and so do those of dark later on, so one index means the same pip place in all
  // three.
  struct Read {
    std::string name;
    int value = 0;
    std::vector<engine::Vector3> screen;
  };
  std::vector<Read> dice;
  int seen = 0;
  std::ostringstream out, err;
  const int code = Quorvel::SamplesApp::RunInWindow(*entry, *a, &roll.script, &roll, out, err, [&](Samples::SampleContext& ctx) {
    // Only the last frame is read, so that the projected points and the reported values match the
    // picture in the screenshot.
    if (++seen != frames) return;
    const engine::Camera* camera = engine::Camera::Main();
    for (ThrowableDice* die : ctx.Runtime().FindAll<ThrowableDice>()) {
      std::array<engine::Vector3, 6> faces;
      int up = 0;
      float best = -2.0f;
      for (int i = 0; i < 6; ++i) {
        faces[static_cast<std::size_t>(i)] = die->_faceTransforms[static_cast<std::size_t>(i)]->Transform().localPosition() * 2.0f;
        // Subtracting the die's own position leaves the face's height relative to the die's
        // centre, wherever the die came to rest. The largest one marks the upward face; on a die
        // lying flat the four side faces are near 0 and the bottom one is negative.
        const float y = (die->_faceTransforms[static_cast<std::size_t>(i)]->Transform().position() - die->Transform().position()).y;
        if (y > best) best = y, up = i;
      }
      Read r{die->Owner().Name(), die->CurrentResult(), {}};
      for (const engine::Vector2& p : places) {
        // Each place goes from the face to the die's local space, then to the world and then to
        // screen pixels. This has to happen inside the callback, where die and camera are live;
        // the pixels themselves are read after the run.
        r.screen.push_back(camera->WorldToScreenPoint(die->Transform().TransformPoint(Samples::DieFacePoint(faces, up, p.x, p.y))));
      }
      dice.push_back(r);
    }
  });
  ASSERT_EQ(code, 0) << out.str() << err.str();
  ASSERT_EQ(dice.size(), 2u);
  Image image;
  ASSERT_TRUE(image.Load(dir / "dice.png"));
  for (const Read& die : dice) {
    ASSERT_GE(die.value, 1) << die.name << " reports no value";
    std::vector<bool> dark;
    for (const engine::Vector3& s : die.screen) {
      const engine::Color32 c = image.At(static_cast<int>(s.x), static_cast<int>(s.y));
      // Brightness with the Rec. 709 weights, which add up to 1, so a grey of 90 gives 90. Green
      // weighs most: a pure red of 200 comes to only 42.5 and counts as dark.
      dark.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 90.0f);
    }
    int shown = 0;  // the face whose pip places are exactly the dark ones
    // All seven places must agree, the light ones as well as the dark, so a missing or an extra
    // pip rules a number out. If nothing matches, shown stays 0 and cannot equal a value that is
    // at least 1.
    for (int n = 1; n <= 6; ++n) {
      const std::vector<engine::Vector2> pips = Samples::PipCells(n);
      bool match = true;
      for (std::size_t i = 0; i < places.size(); ++i) {
        const bool pip = std::any_of(pips.begin(), pips.end(), [&](const engine::Vector2& p) {
          // Neighbouring places are at least 0.25 apart, so a tolerance of 0.01 absorbs rounding
          // without letting a pip match two places.
          return std::abs(p.x - places[i].x) < 0.01f && std::abs(p.y - places[i].y) < 0.01f;
        });
        match = match && pip == dark[i];
      }
      if (match) shown = n;
    }
    EXPECT_EQ(shown, die.value) << die.name << " shows " << shown << " pips but reports " << die.value;
  }
}

}  // namespace
