// What a player looks at: every picture the composed panels show names an atlas sprite (or is
// a plain fill its builder marks), and every label's ink fits its rectangle without running
// into another label of the same panel, on a small, a middling and a tall phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/tests/GameUiScene.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiText.h"
#include "tutorial/game/QuorvelTutorialPresenter.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/PanelBuilders.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

namespace {

struct Box2 {
  float x0, y0, x1, y1;
  bool Overlaps(const Box2& o, float slack) const {
    return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
  }
};

std::string PathOf(const engine::Object& o) {
  std::string path = o.Name();
  for (const engine::Transform* t = o.Transform().parent(); t; t = t->parent()) path = t->Owner().Name() + "/" + path;
  return path;
}

class GamePicturesTest : public app_test::GameUiScene {
 protected:
  GamePicturesTest() { Quorvel::App::Headless::RegisterUiAtlas(); }
  ~GamePicturesTest() override { engine::UiAtlases::Clear(); }

  // Every panel, popup and display root the game composes, as the player can be shown them.
  std::vector<engine::Object*> Panels() {
    std::vector<engine::Object*> out;
    auto add = [&](auto handle) {
      if (auto* c = handle.Get()) out.push_back(&c->Owner());
    };
    add(ui.panels.hud);
    add(ui.panels.win);
    add(ui.panels.revive);
    add(ui.panels.unlock);
    add(ui.panels.sharePreview);
    add(ui.panels.shareWaiting);
    add(ui.menus.menu);
    add(ui.menus.tabBar);
    add(ui.menus.coinShop);
    add(ui.menus.dailyCoin);
    add(ui.menus.buyBooster);
    add(ui.menus.settings);
    add(ui.menus.menuSettings);
    add(ui.menus.rate);
    if (auto* tutorial = ui.tutorial.presenter.Get()) out.push_back(&tutorial->Owner());
    add(ui.notices.noInternet);
    add(ui.notices.noAds);
    add(ui.coins.canvas);
    if (engine::Object* cover = ui.loading.root.Get()) out.push_back(cover);
    return out;
  }
};

TEST_F(GamePicturesTest, EveryPictureNamesAnAtlasSpriteOrIsAMarkedPlainFill) {
  Build();
  LoadingStoryLogo::Attach(ui.loading);  // the boot cover's logo, as both runs attach it
  Step();  // the booster buttons take their pictures from the catalogue when they start
  ASSERT_TRUE(engine::UiAtlases::Find("UiAtlas")) << "the game's atlas is registered";
  std::vector<std::string> plain;
  int pictures = 0;
  for (engine::Object* panel : Panels()) {
    for (engine::UiImage* image : panel->GetComponentsInChildren<engine::UiImage>(true)) {
      const engine::Object& o = image->Owner();
      if (o.GetComponent<Quorvel::UI::Panels::PlainFill>()) {
        plain.push_back(o.Name());
        continue;
      }
      ++pictures;
      EXPECT_FALSE(image->sprite.empty()) << PathOf(o) << " is a plain square";
      if (!image->sprite.empty()) {
        EXPECT_TRUE(engine::UiAtlases::FindSprite(image->sprite)) << PathOf(o) << ": " << image->sprite;
      }
    }
  }
  EXPECT_GT(pictures, 60);
  // The plain fills are backdrops, dimmers, bars and frames a player expects to be flat (the
  // boot cover's backdrop and its bar's track and fill, the no-ads notice's dimmer among them).
  std::sort(plain.begin(), plain.end());
  plain.erase(std::unique(plain.begin(), plain.end()), plain.end());
  EXPECT_EQ(plain, (std::vector<std::string>{"ActiveFill", "AreaShooter", "Backdrop", "Band", "Bar", "Cover", "Dim", "Fill",
                                             "Placeholder", "ProgressBack", "ProgressFill", "UnlockBack", "UnlockFill"}));
}

struct ScreenCase {
  int width, height;
};

class GameTextFitTest : public GamePicturesTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameTextFitTest, EveryLabelsInkStaysInItsRectAndClearOfTheOthers) {
  Build();
  const ScreenCase screen = GetParam();
  engine::Screen::SetSize(screen.width, screen.height);
  for (engine::Object* panel : Panels()) {
    const bool wasActive = panel->ActiveSelf();
    panel->SetActive(true);
    // The no-ads notice shows either its retry or its Wi-Fi button, in one place.
    if (auto* noAds = panel->GetComponent<NoAdsAvailablePopup>()) noAds->ShowView();
    Step();
    std::vector<std::pair<std::string, Box2>> inks;
    for (engine::UiText* text : panel->GetComponentsInChildren<engine::UiText>(false)) {
      if (text->text.empty()) continue;
      text->ForceMeshUpdate();
      const engine::Bounds ink = text->TextInfo().bounds;
      const engine::Rect r = text->Owner().GetComponent<engine::UiRect>()->rect();
      const std::string where = PathOf(text->Owner()) + " \"" + text->text + "\"";
      constexpr float Slack = 1.0f;
      EXPECT_GE(ink.min().x, r.x - Slack) << where;
      EXPECT_LE(ink.max().x, r.x + r.width + Slack) << where;
      EXPECT_GE(ink.min().y, r.y - Slack) << where;
      EXPECT_LE(ink.max().y, r.y + r.height + Slack) << where;
      const engine::Transform& t = text->Transform();
      const engine::Vector3 a = t.TransformPoint(ink.min());
      const engine::Vector3 b = t.TransformPoint(ink.max());
      inks.push_back({where, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    for (std::size_t i = 0; i < inks.size(); ++i)
      for (std::size_t j = i + 1; j < inks.size(); ++j)
        EXPECT_FALSE(inks[i].second.Overlaps(inks[j].second, 0.5f)) << inks[i].first << " runs into " << inks[j].first;
    panel->SetActive(wasActive);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, GameTextFitTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{720, 1280}, ScreenCase{1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
