// The in-level display in a real window: the booster buttons beside the cannon on tall, common
// and wide screens (read from the frames with and without the cannon drawn), the taps on and
// beside them, the in-level popups' dims taking every click that lands on them, and a window
// wider than a phone keeping every panel and button on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/window/WindowFixture.h"
#include "core/BoosterId.h"
#include "core/Signals.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/loop/GameplayController.h"
#include "meta/contracts/IBoosterService.h"
#include "ui/flow/GameTransitions.h"
#include "ui/framework/views/BaseView.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"

namespace {

using app_window_test::Image;
using engine::Color32;
using engine::Vector2;
using Quorvel::Boosters::BoosterId;

constexpr BoosterId AllBoosters[] = {BoosterId::BigCannon, BoosterId::InfiniteAmmo, BoosterId::TripleShot,
                                     BoosterId::RocketStrike, BoosterId::Bomb};

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool Inside(float width, float height) const { return x0 >= 0 && y0 >= 0 && x1 <= width && y1 <= height; }
  bool Meets(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Vector2 Centre() const { return {0.5f * (x0 + x1), 0.5f * (y0 + y1)}; }
};

// An overlay canvas's rectangle in screen pixels (from the bottom left).
ScreenRect OnScreen(const engine::UiRect& rect) {
  const auto c = rect.WorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

int Difference(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class HudWindowTest : public ::testing::Test, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    if (!Prepare(std::string("hud_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    }
  }
  void TearDown() override { Finish(); }

  // A returning player's level `level` of the shipped levels, in play with its display settled.
  ::testing::AssertionResult Play(int width, int height, int level) {
    app_window_test::WriteReturningPlayer(dir / "data" / "preferences.json", level);
    ::testing::AssertionResult opened = Open(Options(width, height, "", level));
    if (!opened) return opened;
    Quorvel::Core::IEventBus& bus = *game->Controller()->Bus();
    bus.Subscribe<Quorvel::Signals::ShotFiredSignal>(
        engine::Action<Quorvel::Signals::ShotFiredSignal>([this](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
    bus.Subscribe<Quorvel::Signals::SettingsRequestedSignal>(engine::Action<Quorvel::Signals::SettingsRequestedSignal>(
        [this](Quorvel::Signals::SettingsRequestedSignal) { ++settingsRequests; }));
    bus.Subscribe<Quorvel::Signals::BoosterPurchaseRequestedSignal>(
        engine::Action<Quorvel::Signals::BoosterPurchaseRequestedSignal>(
            [this](Quorvel::Signals::BoosterPurchaseRequestedSignal) { ++purchaseRequests; }));
    Quorvel::UI::GameplayHud* hud = Hud();
    // Past the menu gate the menu comes first, with the day's gift over it: its OK, then Play.
    auto* menu = dynamic_cast<Quorvel::UI::MainMenuPanel*>(game->Ui().menus.menu.Get());
    auto* gift = dynamic_cast<Quorvel::UI::DailyCoinPopupView*>(game->Ui().menus.dailyCoin.Get());
    auto clickOn = [this](const engine::Object& o) { Click(OnScreen(*o.GetComponent<engine::UiRect>()).Centre()); };
    for (int frame = 0; frame < 60 * 30; ++frame) {
      const bool calm = !game->BootCovered() && !Quorvel::UI::GameTransitions::IsPlaying();
      if (calm && hud->IsSettled() && game->LevelSeconds().value_or(0) > 1.0 && !menu->IsShow())
        return ::testing::AssertionSuccess();
      if (calm && gift->IsShow() && gift->okButton->IsInteractable()) {
        clickOn(gift->okButton->Owner());
        Idle(60);
      } else if (calm && menu->IsShow() && !gift->IsShow() && menu->playButton->IsInteractable()) {
        clickOn(menu->playButton->Owner());
        Idle(30);
      } else {
        game->RunFrame();
      }
    }
    return ::testing::AssertionFailure() << "level " << level << " never settled in play";
  }
  Quorvel::UI::GameplayHud* Hud() const { return game->Ui().panels.hud.Get(); }
  std::vector<ScreenRect> BoosterRects() const {
    std::vector<ScreenRect> rects;
    for (BoosterId id : AllBoosters)
      if (engine::UiRect* r = Hud()->BoosterButton(id).Get()) rects.push_back(OnScreen(*r));
    return rects;
  }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) game->RunFrame();
  }

  int shots = 0;
  int settingsRequests = 0;
  int purchaseRequests = 0;
};

// On a common phone, a tall phone and a tablet, no booster
// button stands over a pixel of the cannon: the frame without the display against the same
// frame without the cannon gives the cannon's pixels.
TEST_F(HudWindowTest, TheBoosterButtonsLeaveTheCannonClear) {
  const struct {
    int w, h, level;
  } cases[] = {{540, 960, 3}, {540, 1170, 9}, {768, 1024, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " level " + std::to_string(c.level));
    ASSERT_TRUE(Play(c.w, c.h, c.level));
    const std::vector<ScreenRect> buttons = BoosterRects();
    ASSERT_EQ(buttons.size(), 5u);
    Quorvel::UI::GameplayHud& hud = *Hud();
    hud.CanvasGroup->alpha = 0.0f;
    const Image withCannon = Shot();
    std::vector<engine::Renderer*> parts = game->Parts().cannon->Owner().GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(parts.empty());
    for (engine::Renderer* r : parts) r->SetEnabled(false);
    const Image without = Shot();
    for (engine::Renderer* r : parts) r->SetEnabled(true);
    hud.CanvasGroup->alpha = 1.0f;
    int cannon = 0, covered = 0;
    for (int y = 0; y < without.height; ++y)
      for (int x = 0; x < without.width; ++x) {
        if (Difference(withCannon.At(x, y), without.At(x, y)) < 60) continue;
        ++cannon;
        for (const ScreenRect& b : buttons) covered += b.Contains(static_cast<float>(x), static_cast<float>(y)) ? 1 : 0;
      }
    EXPECT_GT(cannon, c.w * c.h / 100) << "the cannon is drawn";
    EXPECT_EQ(covered, 0) << "cannon pixels under a booster button, of " << cannon;
    game.reset();
    shots = settingsRequests = purchaseRequests = 0;
  }
}

// A tap on a booster button never fires the cannon; a tap on the stage above each of them
// does.
TEST_F(HudWindowTest, ATapOnABoosterButtonNeverFiresOneBesideItDoes) {
  ASSERT_TRUE(Play(540, 960, 5));
  const std::vector<ScreenRect> buttons = BoosterRects();
  ASSERT_EQ(buttons.size(), 5u);
  for (const ScreenRect& b : buttons) {
    const int before = shots;
    Touch({b.Centre().x, 0.62f * 960.0f});
    Idle(45);
    EXPECT_EQ(shots, before + 1) << "the stage above the button at x " << b.Centre().x;
  }
  const int before = shots;
  for (const ScreenRect& b : buttons) {
    Touch(b.Centre());
    Idle(30);
  }
  EXPECT_EQ(shots, before) << "no tap on a button reached the cannon";
}

// While a popup of the level stands over the stage, a click on its dim reaches nothing behind:
// not the cannon, not the gear, not a booster button.
TEST_F(HudWindowTest, AnInLevelPopupsDimTakesEveryClick) {
  ASSERT_TRUE(Play(540, 960, 5));
  Quorvel::Boosters::IBoosterService& boosters = *game->Controller()->Boosters();
  const Quorvel::App::GameUiParts& ui = game->Ui();
  const struct {
    const char* name;
    ::BaseView* view;
  } cases[] = {{"win", ui.panels.win.Get()},          {"revive", ui.panels.revive.Get()},
               {"unlock", ui.panels.unlock.Get()},    {"buy-booster", ui.menus.buyBooster.Get()},
               {"settings", ui.menus.settings.Get()}};
  const Vector2 gear = [&] {
    const ScreenRect r = OnScreen(*Hud()->settingsButton->Owner().GetComponent<engine::UiRect>());
    return r.Centre();
  }();
  const std::vector<ScreenRect> buttons = BoosterRects();
  ASSERT_EQ(buttons.size(), 5u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view);
    shots = settingsRequests = purchaseRequests = 0;
    c.view->ShowView();
    Idle(30);
    std::vector<Vector2> points = {{0.03f * 540.0f, 0.6f * 960.0f}, {0.97f * 540.0f, 0.45f * 960.0f}, gear};
    for (const ScreenRect& b : buttons) points.push_back(b.Centre());
    for (const Vector2& p : points) {
      Click(p);
      Idle(3);
    }
    EXPECT_EQ(shots, 0) << "no click reached the cannon";
    EXPECT_EQ(settingsRequests, 0) << "nor the gear";
    EXPECT_EQ(purchaseRequests, 0);
    for (BoosterId id : AllBoosters) EXPECT_FALSE(boosters.IsActive(id)) << "nor a booster button";
    c.view->HideView();
    Idle(30);
  }
}

// A desktop window laid wide, and a short one: the day's gift and Play are clicked through the
// window (a width-matched canvas put the gift's OK below the bottom edge), the display's buttons
// all stand on the screen clear of one another, and so do the level's popups' buttons.
TEST_F(HudWindowTest, AWideWindowKeepsEveryPanelOnIt) {
  const struct {
    int w, h;
  } cases[] = {{960, 540}, {635, 293}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    ASSERT_TRUE(Play(c.w, c.h, 3)) << "the gift's OK and Play were reachable";
    auto rectOf = [](const engine::Object& o) { return OnScreen(*o.GetComponent<engine::UiRect>()); };
    std::vector<ScreenRect> display = BoosterRects();
    ASSERT_EQ(display.size(), 5u);
    display.push_back(OnScreen(*Hud()->MovesCounter()));
    display.push_back(rectOf(Hud()->settingsButton->Owner()));
    for (std::size_t i = 0; i < display.size(); ++i) {
      EXPECT_TRUE(display[i].Inside(w, h)) << "display element " << i;
      for (std::size_t j = i + 1; j < display.size(); ++j)
        EXPECT_FALSE(display[i].Meets(display[j])) << "display elements " << i << " and " << j << " overlap";
    }
    const Quorvel::App::GameUiParts& ui = game->Ui();
    auto* win = dynamic_cast<Quorvel::UI::WinPanel*>(ui.panels.win.Get());
    auto* revive = dynamic_cast<Quorvel::UI::RevivePopupView*>(ui.panels.revive.Get());
    auto* settings = dynamic_cast<Quorvel::UI::SettingsGameplayPopupView*>(ui.menus.settings.Get());
    ASSERT_TRUE(win && revive && settings);
    const struct {
      ::BaseView* view;
      std::vector<const engine::UiButton*> buttons;
    } popups[] = {{win, {win->nextButton.Get(), win->replayButton.Get()}},
                  {revive, {revive->adButton.Get(), revive->coinButton.Get(), revive->declineButton.Get()}},
                  {settings, {settings->soundButton.Get(), settings->homeButton.Get(), settings->closeButton.Get()}}};
    for (const auto& popup : popups) {
      popup.view->ShowView();
      Idle(40);
      for (const engine::UiButton* b : popup.buttons) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(rectOf(b->Owner()).Inside(w, h)) << b->Owner().Name();
      }
      popup.view->HideView();
      Idle(40);
    }
    game.reset();
    shots = settingsRequests = purchaseRequests = 0;
  }
}

}  // namespace
