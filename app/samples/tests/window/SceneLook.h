#pragma once
// The windowed look check every sample family runs: the scene plays its first built-in
// script in a real window and on, as the smoke run does, to its 600th frame. At three
// moments — half way through the script, at its end and at the 600th frame — the screen is
// no flat colour, every drawn object whose bounds project into the view shows pixels that
// are not the background there, every object its entry lists as seen has a renderer, is
// drawn as something, lies in the view and is not hidden behind another, no two texts cover
// one another, none leaves the screen, each reads against what is behind it; after the run
// the script's checks hold.
// A family joins with one line in SamplesLookTests.cpp:
//   INSTANTIATE_TEST_SUITE_P(Touch, SceneLook, ScenesOf("touch"), SceneName);
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/samples/SamplesApp.h"
#include "engine/log/Log.h"
#include "engine/render/Png.h"
#include "engine/render/gl/Graphics.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/testing/ParkedPointer.h"
#include "samples/input/harness/SampleView.h"

namespace SamplesLook {

// The catalogue's scenes of one family, in registration order.
inline ::testing::internal::ParamGenerator<std::string> ScenesOf(const std::string& family) {
  std::vector<std::string> names;
  const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
  for (const Samples::SampleEntry& e : catalog.Entries()) {
    if (e.family == family) names.push_back(e.name);
  }
  return ::testing::ValuesIn(names);
}

inline std::string SceneName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

struct Frame {
  int width = 0, height = 0;
  std::vector<engine::Color32> pixels;  // bottom row first
  bool Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::Png::Decode(data, width, height, pixels);
  }
};

inline std::string Lines(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) s += "  " + i + "\n";
  return s;
}

// A windowed test's scratch folder, removed after the test; the log stays off the terminal
// meanwhile. Open is false without a display (the test then skips).
// The display's pointer is parked meanwhile: at the display's centre it moved a scene's
// mouse off where the script put it (a hover's tooltip closed before its check).
class WindowScratch {
 public:
  bool Open(const std::string& prefix, const std::string& name) {
    if (!std::getenv("DISPLAY")) return false;
    parked_.emplace();
    engine::Log::SetEchoToStderr(false);
    dir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(dir_);
    return true;
  }
  void Close() {
    engine::Log::SetEchoToStderr(true);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    parked_.reset();
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::optional<engine::testing::ParkedPointer> parked_;
};

class SceneLook : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!scratch_.Open("quorvel_samples_look_", GetParam())) GTEST_SKIP() << "no display";
  }
  void TearDown() override { scratch_.Close(); }

  // The frames the look is taken at: half way through the first script, at its end (the
  // scene's first frame runs before the script's first) and the smoke run's 600th.
  static std::vector<int> Moments(const Samples::BuiltinScript* builtin) {
    constexpr int Smoke = 600;
    const int end = builtin ? builtin->script.FrameCount() + 1 : 60;
    std::vector<int> at = {std::max(2, end / 2), std::max(2, end)};
    if (end < Smoke) at.push_back(Smoke);
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
  }

  // Plays the scene's first script in the window, on to the smoke run's length, and checks
  // what it shows at each moment.
  void LookAtScene() {
    const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
    const Samples::SampleEntry* entry = catalog.Find(GetParam());
    ASSERT_NE(entry, nullptr);
    const Samples::BuiltinScript* builtin = entry->scripts.empty() ? nullptr : &entry->scripts.front();
    const std::vector<int> moments = Moments(builtin);
    const int frames = moments.back();
    const auto shot = [&](int frame) { return scratch_.Dir() / ("frame" + std::to_string(frame) + ".png"); };
    std::string error;
    const auto a = Quorvel::SamplesApp::Parse({"--scene", entry->name, "--frames", std::to_string(frames)}, error);
    ASSERT_TRUE(a) << error;
    std::vector<Samples::SceneView> views(moments.size());
    int seen = 0;
    std::ostringstream out, err;
    const auto next = [&](int frame) { return std::find(moments.begin(), moments.end(), frame); };
    const int code = Quorvel::SamplesApp::RunInWindow(
        *entry, *a, builtin ? &builtin->script : nullptr, builtin, out, err, [&](Samples::SampleContext& ctx) {
          ++seen;
          if (const auto m = next(seen); m != moments.end()) views[static_cast<std::size_t>(m - moments.begin())] = Samples::Survey(ctx, *entry);
          // A capture asked for now is written at the end of the next frame.
          if (next(seen + 1) != moments.end()) engine::Graphics::CaptureScreenshot(shot(seen + 1).string());
        },
        // Only the frames looked at are drawn: the run is as long as the smoke run's.
        [&](int frame) { return next(frame) != moments.end(); });
    EXPECT_EQ(code, 0) << out.str() << err.str();
    ASSERT_EQ(seen, frames);
    const engine::Color32 background = engine::Color32(engine::GlRendererSettings{}.clearColor);
    for (std::size_t i = 0; i < moments.size(); ++i) {
      const Samples::SceneView& view = views[i];
      SCOPED_TRACE("at frame " + std::to_string(moments[i]));
      EXPECT_TRUE(view.problems.empty()) << Lines(view.problems);
      Frame f;
      ASSERT_TRUE(f.Load(shot(moments[i])));
      EXPECT_FALSE(Samples::FlatFrame(f.pixels)) << "the screen is one flat colour";
      const auto blank = Samples::BlankObjects(view, f.pixels, f.width, f.height, background);
      EXPECT_TRUE(blank.empty()) << "drawn objects that show only the background:\n" << Lines(blank);
      const auto unreadable = Samples::UnreadableTexts(view, f.pixels, f.width, f.height);
      EXPECT_TRUE(unreadable.empty()) << "texts that do not stand out from what is behind them:\n" << Lines(unreadable);
    }
  }

 private:
  WindowScratch scratch_;
};

}  // namespace SamplesLook
