// The panels as drawn: each is shown over a level in play and read back. With
// QV_SCREENSHOT_DIR set, every shown panel's frame is also kept there under its name (what
// tools/screenshots/take-screenshots runs).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/tests/window/WindowFixture.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tutorial/game/QuorvelTutorialLayer.h"
#include "tutorial/game/QuorvelTutorialPresenter.h"
#include "meta/economy/WinRewardPolicy.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/framework/views/BaseView.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/WinPanel.h"

namespace {

using app_window_test::Color;
using app_window_test::Color32;
using app_window_test::Image;

namespace UI = Quorvel::UI;

struct PixelBox {
  int x0, y0, x1, y1;
};

// A rect's box on the screen, in pixels from the bottom left.
PixelBox OnScreen(const engine::UiRect& r) {
  const auto c = r.WorldCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)), static_cast<int>(x1), static_cast<int>(y1)};
}

// How many distinct colours (quantised) the box holds.
std::size_t Colours(const Image& image, const PixelBox& b) {
  std::set<int> seen;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      if (!image.Inside(x, y)) continue;
      const Color32 c = image.At(x, y);
      seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
    }
  return seen.size();
}

// The panel's close buttons, found by their name.
std::vector<const engine::UiButton*> CloseButtons(const engine::Object& panel) {
  std::vector<const engine::UiButton*> out;
  for (const engine::UiButton* b : panel.GetComponentsInChildren<engine::UiButton>(true))
    if (b->Owner().Name() == "Close") out.push_back(b);
  return out;
}

bool Whitish(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

class PicturesWindowTest : public ::testing::TestWithParam<std::pair<int, int>>, public app_window_test::WindowFixture {
 protected:
  void TearDown() override { Finish(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(game->RunFrame());
  }
  // Shows a view over the level, lets its entrance finish and reads the frame back.
  Image ShowAndShoot(BaseView& view, const char* name) {
    view.ShowView();
    Frames(45);
    Image shot = Shot();
    Keep(name);
    view.HideViewInstant();
    Frames(2);
    return shot;
  }
  void Keep(const char* name) {
    const char* folder = std::getenv("QV_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    std::error_code ec;
    std::filesystem::copy_file(dir / ("frame" + std::to_string(captures) + ".png"),
                               std::filesystem::path(folder) / (std::string(name) + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  // A close button shows its white cross at its middle on its red face.
  void ExpectCrosses(const Image& shot, const BaseView& view, const char* where) {
    const auto buttons = CloseButtons(view.Owner());
    ASSERT_FALSE(buttons.empty()) << where;
    for (const engine::UiButton* button : buttons) ExpectCross(shot, *button, where);
  }
  void ExpectCross(const Image& shot, const engine::UiButton& button, const char* where) {
    const PixelBox b = OnScreen(*button.Owner().GetComponent<engine::UiRect>());
    const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
    EXPECT_TRUE(Whitish(shot.Around(cx, cy))) << where << ": the cross's middle";
    const Color face = shot.Around(cx, b.y0 + (b.y1 - b.y0) * 0.2f);
    EXPECT_GT(face.r, face.g + 0.2f) << where << ": the red face below the cross";
  }
};

TEST_P(PicturesWindowTest, PanelsDrawTheirAtlasPictures) {
  if (!Prepare("pictures")) GTEST_SKIP() << "no display";
  const auto [width, height] = GetParam();
  engine::LogCapture log;
  // A shipped level past the lessons: a lesson's spotlight would dim the panels shown over it.
  ASSERT_TRUE(Open(Options(width, height, "", 11)));
  ASSERT_TRUE(RunIntoLevel(0.5));
  const Quorvel::App::GameUiParts& ui = game->Ui();
  // The lessons are checked elsewhere; their spotlight would dim the panels shown here.
  if (auto* tutorial = ui.tutorial.canvas.Get()) tutorial->Owner().SetActive(false);
  Frames(30);
  (void)Shot();
  Keep("hud");

  // The win panel's coin is the coin sprite, not one flat colour.
  UI::WinPanel& win = *ui.panels.win.Get();
  win.Present(Quorvel::Signals::LevelWonSignal(11, 3),
              Quorvel::Meta::WinReward::WinRewardQuote(15, true, 2, Quorvel::Level::LevelDifficulty::Normal));
  win.SetUnlockProgress(1, 5);
  Image shot = ShowAndShoot(win, "win-panel");
  EXPECT_GE(Colours(shot, OnScreen(*win.coinIconRect.Get())), 4u) << "the win panel's coin icon";

  shot = ShowAndShoot(*ui.panels.revive.Get(), "revive-popup");

  // A new player's welcome gift would come up over the menu and the shop; it has its own shot.
  ui.coordinator->dailyCoinPopup = {};
  // The menu with its tab bar: each tab's icon differs from the tab behind it.
  ui.menus.menu->ShowView();
  ui.menus.tabBar->Present(UI::MenuTabId::Home);
  Frames(45);
  shot = Shot();
  Keep("main-menu");
  auto* bar = ui.menus.tabBar->Owner().GetComponent<UI::MenuTabBar>();
  ASSERT_TRUE(bar);
  for (const auto& tab : bar->tabs) {
    const PixelBox icon = OnScreen(*tab->iconRect.Get());
    EXPECT_GE(Colours(shot, icon), 3u) << "a tab bar icon";
  }
  ui.menus.tabBar->Dismiss();
  ui.menus.menu->HideViewInstant();
  Frames(2);

  // Every close button shows its cross.
  const struct {
    BaseView* view;
    const char* name;
  } popups[] = {{ui.menus.coinShop.Get(), "coin-shop"},     {ui.menus.dailyCoin.Get(), "daily-gift"},
                {ui.menus.buyBooster.Get(), "buy-booster"}, {ui.menus.settings.Get(), "settings"},
                {ui.menus.menuSettings.Get(), "menu-settings"}, {ui.menus.rate.Get(), "rate"}};
  for (const auto& p : popups) {
    ASSERT_TRUE(p.view) << p.name;
    shot = ShowAndShoot(*p.view, p.name);
    ExpectCrosses(shot, *p.view, p.name);
  }
  // The notices a failed rewarded ad shows, through their own show, for the screenshots (the
  // picture walk checks their sprites; the tall screen's frames are slow to draw).
  if (width == 540) {
    ui.notices.noInternet->Show();
    Frames(30);
    (void)Shot();
    Keep("no-internet");
    ui.notices.noInternet->HideViewInstant();
    ui.notices.noAds->ShowView();
    Frames(30);
    (void)Shot();
    Keep("no-ads");
    ui.notices.noAds->HideViewInstant();
    Frames(2);
  }
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.level, engine::LogLevel::Information) << entry.message;
  }
}

// A new player's fire lesson: its hint's ink, read back as what the frame loses when the
// hint's text is emptied, lies inside the bubble.
TEST_P(PicturesWindowTest, TheTutorialBubblesTextInkLiesInsideTheBubble) {
  if (!Prepare("bubble")) GTEST_SKIP() << "no display";
  const auto [width, height] = GetParam();
  ASSERT_TRUE(Open(Options(width, height, "", 1)));
  Quorvel::Tutorial::QuorvelTutorialPresenter* presenter = game->Ui().tutorial.presenter.Get();
  ASSERT_NE(presenter, nullptr);
  engine::UiRect* pill = presenter->pill.Get();
  engine::UiText* label = presenter->pillLabel.Get();
  ASSERT_TRUE(pill && label);
  ASSERT_TRUE(RunUntil([&] { return pill->Owner().ActiveInHierarchy() && !label->text.empty(); }, 60 * 20))
      << "the fire lesson shows its hint";
  Frames(60);  // popped in
  (void)Shot();
  Keep("tutorial-bubble");
  // The bobbing pointer and the spotlight's pulsing ring would differ between the two frames.
  if (engine::UiRect* pointer = presenter->pointer.Get()) pointer->Owner().SetActive(false);
  if (auto* spotlight = presenter->spotlight.Get()) spotlight->Owner().SetActive(false);
  Frames(2);
  const Image with = Shot();
  const std::string hint = label->text;
  label->text.clear();
  Frames(1);
  const Image without = Shot();
  label->text = hint;
  const PixelBox bubble = OnScreen(*pill);
  const int margin = width / 10;
  int inside = 0, outside = 0;
  for (int y = bubble.y0 - margin; y < bubble.y1 + margin; ++y)
    for (int x = bubble.x0 - margin; x < bubble.x1 + margin; ++x) {
      if (!with.Inside(x, y)) continue;
      const Color32 a = with.At(x, y), b = without.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
      const bool in = x >= bubble.x0 && x <= bubble.x1 && y >= bubble.y0 && y <= bubble.y1;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100) << "\"" << hint << "\" is drawn";
  EXPECT_EQ(outside, 0) << "\"" << hint << "\" runs over the bubble's edge";
}

INSTANTIATE_TEST_SUITE_P(Phones, PicturesWindowTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
