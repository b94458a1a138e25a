/*
 * Checks the game panels by the pixels that reach a real window, not by the values their fields
 * hold. The fixture opens the window, registers the event bus and builds the panels; each test
 * then drives one panel, by direct calls or a published signal, and runs frames until its motion
 * has ended. Ink is found by comparing a frame with the label on against one with it off, so
 * nothing else on screen may move between the two readings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/window/testing/WindowTestRig.h"
#include "meta/economy/WinRewardPolicy.h"
#include "ui/screens/panels/GamePanels.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/WinPanel.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/tests/window/InkContrast.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"

namespace {

using namespace Quorvel;
using engine::Color32;

constexpr int W = 540, H = 960;

struct Box {
  // The bounds start inverted so that the first changed pixel sets all four. With no changed pixel
  // they keep these values, so check pixels before trusting the bounds.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive pixel bounds
  int pixels = 0;
};

class PanelDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here keeps the test body from running, but TearDown still runs and closes a rig that
    // was never opened.
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    Core::GameServices::Clear();
    // The services hold a pointer to a fixture member, so TearDown clears them before the bus is
    // destroyed.
    Core::GameServices::Register<Core::IEventBus>(&bus);
    ASSERT_TRUE(rig.Open({.width = W, .height = H, .uiAtlas = true}));
    parts = UI::GamePanels::Build();
  }
  void TearDown() override {
    rig.Close();
    Core::GameServices::Clear();
  }
  bool Frame() { return rig.Frame(); }
  bool Frames(int n) { return rig.Frames(n); }
  // The pixels that change when only this label's text is switched off: its ink.
  Box InkOf(engine::UiText& label) {
    EXPECT_TRUE(Frames(2));
    const std::vector<Color32> with = rig.Screen();
    label.SetEnabled(false);
    EXPECT_TRUE(Frames(2));
    const std::vector<Color32> without = rig.Screen();
    // No frame is drawn after switching the label back on. The next InkOf call runs two frames
    // before it reads the screen, which brings the label back.
    label.SetEnabled(true);
    Box box;
    // Frames of unequal size can't be compared. The empty box then fails the pixel count check in
    // ExpectInside.
    if (with.size() != without.size() || with.empty()) return box;
    const int width = rig.Width();
    for (int y = 0; y < rig.Height(); ++y)
      for (int x = 0; x < width; ++x) {
        // Pixels are stored row by row: x 5, y 2 at width 540 is index 1085.
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        const Color32 a = with[i], b = without[i];
        // The three channel differences are summed, so a shift of 8 in each gives 24 and is
        // ignored, while 25 counts as ink.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
        ++box.pixels;
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
    return box;
  }
  // The ink lies within the label's screen rectangle (one pixel of edge smoothing allowed).
  static void ExpectInside(const Box& ink, const engine::UiText& label) {
    const engine::Rect r = engine::testing::WindowTestRig::ScreenBox(*label.Owner().GetComponent<engine::UiRect>());
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    // This must come before the bounds checks: it leaves the helper when there is too little ink
    // for the bounds to mean anything.
    ASSERT_GT(ink.pixels, 40) << "'" << label.text << "' is drawn";
    // For edges at 100.4 and 200.4 the ink may span columns 99 to 201, one beyond the partly
    // covered columns 100 and 200.
    EXPECT_GE(ink.x0, std::floor(x0) - 1) << label.text;
    EXPECT_GE(ink.y0, std::floor(y0) - 1) << label.text;
    EXPECT_LE(ink.x1, std::ceil(x1)) << label.text;
    EXPECT_LE(ink.y1, std::ceil(y1)) << label.text;
  }

  Core::EventBus bus;
  engine::testing::WindowTestRig rig;
  UI::GamePanelsParts parts;
};

TEST_F(PanelDrawTest, AfterTheCountUpTheWinPanelsCoinLabelShowsTheAwardInsideItsRect) {
  UI::WinPanel& win = *parts.win;
  win.Present(Signals::LevelWonSignal(7, 2), Meta::WinReward::WinRewardQuote(250, true, 2, Level::LevelDifficulty::Hard));
  win.ShowView();
  int frames = 0;
  // The label text alone doesn't end the wait: coins must be awarded and counting must have
  // stopped. The 240 frame cap turns an endless count into a failure.
  for (; frames < 240 && (win.AwardedCoins() == 0 || win.IsCountingUp() || win.coinText->text != "+250"); ++frames)
    ASSERT_TRUE(Frame());
  ASSERT_LT(frames, 240) << "the count-up ends";
  EXPECT_EQ(win.coinText->text, "+250");
  ASSERT_TRUE(Frames(30));  // the landing punch is over
  if (engine::ParticleSystem* confetti = win.confetti.Get())  // falling confetti would change the frames
    confetti->Stop(true, engine::ParticleStopMode::StopEmittingAndClear);
  ExpectInside(InkOf(*win.coinText), *win.coinText);
}

TEST_F(PanelDrawTest, TheDisplaysLevelNumberAndBallCountLieInsideTheirRects) {
  UI::GameplayHud& hud = *parts.hud;
  ASSERT_TRUE(Frame());
  bus.Publish(Signals::LevelLoadedSignal(12, 30, 25, Level::LevelDifficulty::Normal));
  ASSERT_TRUE(Frames(60));  // slid in and settled
  ASSERT_TRUE(hud.IsSettled());
  EXPECT_EQ(hud.levelText->text, "Level 12");
  EXPECT_EQ(hud.ballCountText->text, "25");
  ExpectInside(InkOf(*hud.levelText), *hud.levelText);
  ExpectInside(InkOf(*hud.ballCountText), *hud.ballCountText);
}

// Short of coins the price turns red on the green button; edged dark, it still reads.
TEST_F(PanelDrawTest, TheRevivePriceShortOfCoinsReadsOnItsButton) {
  Flow::Testing::FakeGameplayFlow flow;
  Flow::GameplayConfig config;
  config.coinsEnabled = true;
  // The flow points to a local config and the services point to the local flow, so the flow is
  // unregistered before both go out of scope.
  flow.config = &config;
  Core::GameServices::Register<Flow::IGameplayFlow>(&flow);
  UI::RevivePopupView& revive = *parts.revive;
  revive.ShowView();
  ASSERT_TRUE(Frames(60));
  ASSERT_TRUE(revive.coinButton->Owner().ActiveInHierarchy()) << "the coin route is offered";
  ASSERT_FALSE(revive.CanAfford());
  const paneltest::InkContrast ink = paneltest::MeasureInk(rig, *revive.coinCostText);
  ASSERT_GT(ink.pixels, 80);
  EXPECT_GT(ink.darkShare, 0.25f) << "the glyphs are edged dark against the green " << ink.pixels << " " << ink.darkShare;
  Core::GameServices::Unregister<Flow::IGameplayFlow>();
}

}  // namespace

namespace {

// A bar fills from its left end: at nine tenths the filled part is one run from the left,
// with no unfilled notch inside it.
TEST_F(PanelDrawTest, TheProgressBarsFillFromTheLeftWithoutANotch) {
  UI::GameplayHud& hud = *parts.hud;
  ASSERT_TRUE(Frame());
  bus.Publish(Signals::LevelLoadedSignal(12, 30, 25, Level::LevelDifficulty::Normal));
  ASSERT_TRUE(Frames(60));
  hud.SetProgress(0.9f);
  ASSERT_TRUE(Frames(3));
  engine::UiImage& fill = *hud.progressFill;
  const engine::Rect bar = engine::testing::WindowTestRig::ScreenBox(*fill.Owner().GetComponent<engine::UiRect>());
  const engine::Color c = fill.color;
  const int y = static_cast<int>(bar.center().y);
  int filled = 0, firstGap = -1;
  // Two pixels are left out at each end, which is why the ratio below divides by the width less 4.
  for (int x = static_cast<int>(bar.xMin()) + 2; x < static_cast<int>(bar.xMax()) - 2; ++x) {
    const bool on = engine::testing::WindowTestRig::Near(rig.At(x, y), c, 20);
    // Counting stops for good at the first gap. With 300 columns scanned, 261 to 279 must be
    // filled in one run; a notch at column 150 would leave 150 and fail.
    if (on && firstGap < 0) ++filled;
    if (!on && firstGap < 0) firstGap = x;
  }
  EXPECT_NEAR(static_cast<float>(filled) / (bar.width - 4.0f), 0.9f, 0.03f) << "one run from the left";
}

}  // namespace
