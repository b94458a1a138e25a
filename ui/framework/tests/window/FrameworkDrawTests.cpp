/*
 * Checks the loading overlay and the settings popup by the pixels they draw in a real window. The
 * rig opens the window, draws one frame per call and reads colours back from it. Each test builds
 * its scene, draws some frames, then compares sampled colours with the overlay's settings or with
 * an earlier picture. A change in state becomes visible only in the next drawn frame, so a frame
 * always comes between an action and its reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/window/testing/WindowTestRig.h"
#include "kits/audio/AudioHelper.h"
#include "core/EventBus.h"
#include "core/Signals.h"
#include "ui/framework/loading/BootLoading.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/framework/popups/Setting.h"

namespace {

using engine::Color32;
using engine::Object;

constexpr int W = 320, H = 480;

class FrameworkDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so machines without a display report
    // a skip and not a failure.
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    ASSERT_TRUE(rig.Open({.width = W, .height = H, .uiAtlas = true}));
  }
  bool Frame() { return rig.Frame(); }
  Color32 At(int x, int y) const { return rig.At(x, y); }
  static bool Near(Color32 a, engine::Color b) { return engine::testing::WindowTestRig::Near(a, b); }
  // The drawn columns of the bar's middle row: those in the fill colour, and those in either colour.
  void MeasureBar(const LoadingOverlayParts& parts, const LoadingOverlaySettings& s, int& filled, int& total) {
    // The first two corners lie at the two ends of one vertical side, so the mean of their heights
    // is the bar's middle row.
    const auto corners = parts.bar->WorldCorners();  // overlay canvas: world units are pixels
    const int y = static_cast<int>(std::lround((corners[0].y + corners[1].y) / 2));
    filled = total = 0;
    for (int x = 0; x < rig.Width(); ++x) {
      const Color32 c = At(x, y);
      const bool fill = Near(c, s.fill), track = Near(c, s.track);
      filled += fill;
      // A column that matches either colour counts once in the total. Filled divided by total is
      // then the drawn progress: 120 fill columns out of 200 read as 0.6.
      total += fill || track;
    }
  }

  engine::testing::WindowTestRig rig;
};

// Compares three values that must agree: the share of the bar drawn in the fill colour, the
// slider's value and the overlay's displayed progress.
TEST_F(FrameworkDrawTest, TheLoadingBarsFilledWidthFollowsTheShownProgress) {
  LoadingOverlaySettings s;
  s.handle = engine::Color(1, 1, 1, 0);  // an invisible handle leaves the fill's end in view
  LoadingOverlayParts parts = LoadingOverlay::Build(s);
  auto task = parts.loading->BeginTask("boot", 1.0f);
  task->Report(0.6f);
  int checked = 0;
  for (int frame = 1; frame <= 90; ++frame) {
    ASSERT_TRUE(Frame());
    if (frame == 40) task->Complete();
    // Only every tenth frame is measured. Once the overlay is hiding, its fade mixes the bar's
    // colours with what lies behind, and they would no longer match the settings.
    if (frame % 10 != 0 || !parts.loading->IsShown() || parts.loading->IsHiding()) continue;
    int filled = 0, total = 0;
    MeasureBar(parts, s, filled, total);
    // With more than 100 columns, one column is less than 0.01 of the width, so the tolerance of
    // 0.02 allows for at least two at the edge of the fill.
    ASSERT_GT(total, 100) << "the bar is drawn";
    const float shown = parts.loading->slider->value();
    EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(total), shown, 0.02f) << "frame " << frame;
    EXPECT_NEAR(shown, parts.loading->DisplayedProgress(), 0.005f);
    ++checked;
  }
  // Makes sure the loop really compared something, since an overlay that hid too early would skip
  // the checks and pass.
  EXPECT_GE(checked, 4);
}

// Toggling the sound must change the picture and not just the setting, and toggling back must
// restore it exactly.
TEST_F(FrameworkDrawTest, TheSettingsSoundIconChangesItsPixelsWhenToggled) {
  Object& canvas = Object::Create("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  Object& panel = Object::Create("Setting", canvas.Transform());
  panel.SetActive(false);
  engine::UiRect& pr = panel.AddComponent<engine::UiRect>();
  pr.SetAnchors({0, 0}, {1, 1});
  pr.SetOffsetMin({0, 0});
  pr.SetOffsetMax({0, 0});
  Setting& setting = panel.AddComponent<Setting>();
  setting.Type = ViewType::Active;
  Object& icon = Object::Create("Sound", panel.Transform());
  engine::UiRect& r = icon.AddComponent<engine::UiRect>();
  // Anchor and pivot are both in the corner, so the position and size are plain pixels. The icon
  // covers x 128 to 191 and y 208 to 271, the centre of a 320 by 480 window.
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({128, 208});
  r.SetSizeDelta({64, 64});
  setting._soundImage = engine::HandleOf(icon.AddComponent<engine::UiImage>());
  setting._soundEnableSprite = "starOn";
  setting._soundDisableSprite = "starOff";
  setting.ShowView();
  ASSERT_TRUE(Frame());
  auto grab = [&] {
    // EXPECT is used because the lambda returns a value, and a fatal ASSERT can only be used in a
    // function returning void. The new frame makes the last toggle visible before the pixels are
    // read.
    EXPECT_TRUE(Frame());
    std::vector<Color32> area;
    for (int y = 208; y < 272; ++y)
      for (int x = 128; x < 192; ++x) area.push_back(At(x, y));
    return area;
  };
  const bool before = AudioKit::AudioHelper::SoundEnabled();
  const std::vector<Color32> first = grab();
  int ink = 0;
  // Counts the pixels that are clearly not black. Without this check two empty pictures could be
  // compared.
  for (const Color32& c : first) ink += c.r > 40 || c.g > 40 || c.b > 40;
  ASSERT_GT(ink, 200) << "the icon is drawn";
  setting.OnSoundButtonClick();
  EXPECT_NE(AudioKit::AudioHelper::SoundEnabled(), before);
  const std::vector<Color32> second = grab();
  int changed = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const Color32 a = first[i], b = second[i];
    // The three channel differences are added up, and a pixel counts as changed above 48, so
    // slight shading differences are ignored.
    changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48;
  }
  EXPECT_GT(changed, 200);
  setting.OnSoundButtonClick();  // back: the first picture again
  const std::vector<Color32> third = grab();
  EXPECT_EQ(third, first);
}

// A full-screen red image stands for the game. The sampled pixel tells whether the cover or the
// game is on view.
TEST_F(FrameworkDrawTest, ABootTaskCoversTheGameUntilItCompletesThenRevealsIt) {
  Object& game = Object::Create("Game");
  game.AddComponent<engine::UiCanvas>();
  Object& back = Object::Create("Back", game.Transform());
  engine::UiRect& br = back.AddComponent<engine::UiRect>();
  br.SetAnchors({0, 0}, {1, 1});
  br.SetOffsetMin({0, 0});
  br.SetOffsetMax({0, 0});
  back.AddComponent<engine::UiImage>().color = engine::Color(1, 0, 0, 1);
  // As the game boots: the cover opens its task over the scene, the gameplay signals drive it.
  Quorvel::Core::EventBus bus;
  LoadingOverlaySettings s;
  BootLoading& boot = BootLoading::Open(bus, 12.0f, s);
  const LoadingOverlayParts parts = boot.Parts();
  std::vector<std::string> events;
  parts.loading->Revealing().Add([&] { events.push_back("Revealing"); });
  parts.loading->Hidden().Add([&] { events.push_back("Hidden"); });
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(Near(At(W / 2, H - 20), s.backdrop)) << int(At(W / 2, H - 20).r);
  for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(Frame());
  bus.Publish(Quorvel::Signals::LevelLoadedSignal(1, 10, 5));
  for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(Frame());
  // The level has loaded but not started, so the bar settles near 0.85 and the cover stays closed
  // with no notice raised.
  EXPECT_NEAR(parts.loading->DisplayedProgress(), 0.85f, 0.01f);
  EXPECT_TRUE(Near(At(W / 2, H - 20), s.backdrop));
  EXPECT_TRUE(events.empty());
  bus.Publish(Quorvel::Signals::LevelStartedSignal(1));
  // The task closes inside the publish call, but the cover stays up until the reveal and the fade
  // are done, which the loop below waits for.
  EXPECT_FALSE(boot.TaskOpen());
  int frames = 0;
  while (boot.Covered() && frames < 240) {
    ASSERT_TRUE(Frame());
    ++frames;
  }
  // One more frame is drawn after the cover reports itself gone, so that the sampled pixel comes
  // from a picture without it.
  ASSERT_TRUE(Frame());
  EXPECT_EQ(events, (std::vector<std::string>{"Revealing", "Hidden"}));
  EXPECT_TRUE(Near(At(W / 2, H - 20), engine::Color(1, 0, 0, 1)));
}

}  // namespace
