#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/PanelBot.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "app/tests/GameUiScene.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/framework/loading/Loading.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/WinPanel.h"

namespace {

using Quorvel::App::GameScene;
using Quorvel::App::GameSceneParts;
using Quorvel::App::GameUi;
using Quorvel::App::GameUiParts;
using Quorvel::App::GameUiSettings;
using Quorvel::App::MenuPanelsParts;

class GameUiTest : public app_test::GameUiScene {};

TEST_F(GameUiTest, TheFlowTakesTheGameMenuPanelsUnlessABuilderGivesOthers) {
  Build();
  Quorvel::UI::GameplayPopupCoordinator& flow = *ui.coordinator.Get();
  EXPECT_NE(dynamic_cast<Quorvel::UI::MainMenuPanel*>(flow.menuView.Get()), nullptr);
  EXPECT_NE(dynamic_cast<Quorvel::UI::CoinShopPage*>(flow.coinShopPopup.Get()), nullptr);
  EXPECT_EQ(flow.winPanel.Get(), static_cast<Quorvel::UI::WinPanelView*>(ui.panels.win.Get()));
  EXPECT_EQ(flow.loadingScreen.Get(), ui.loading.loading.Get());
  EXPECT_EQ(flow.UnsetPanels(), std::vector<std::string>{}) << "the game composes every panel the flow opens";

  // A builder's panels, under the panels' safe area and told the scene.
  runtime.reset();
  Quorvel::Core::GameServices::Clear();
  engine::Resources::Unmount("fixture");
  bool sawScene = false;
  engine::Object* parent = nullptr;
  GameUiSettings settings;
  settings.menuPanels = [&](engine::Object& safeArea, const GameSceneParts& built) {
    parent = &safeArea;
    sawScene = static_cast<bool>(built.controller);
    MenuPanelsParts menus;
    engine::Object& o = engine::Object::Create("RealMenu", safeArea.Transform());
    menus.menu = engine::HandleOf(o.AddComponent<Quorvel::UI::StandInMainMenu>());
    return menus;
  };
  Build(settings);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent, ui.panels.safeArea.Get());
  EXPECT_TRUE(sawScene);
  ASSERT_NE(ui.coordinator->menuView.Get(), nullptr);
  EXPECT_EQ(ui.coordinator->menuView->Owner().Name(), "RealMenu");
  EXPECT_EQ(ui.coordinator->coinShopPopup.Get(), nullptr) << "a builder's unset panels stay absent";
  const std::vector<std::string> unset = ui.coordinator->UnsetPanels();
  EXPECT_NE(std::find(unset.begin(), unset.end(), "coinShopPopup"), unset.end());
  EXPECT_EQ(std::find(unset.begin(), unset.end(), "menuView"), unset.end());
}

TEST_F(GameUiTest, ATouchOnTheDisplaysBarsStaysWithTheUiAndATouchOnTheStageFires) {
  Build();
  ASSERT_TRUE(StepUntilPlayable());
  ASSERT_EQ(presented.front(), Quorvel::Signals::PresentCause::Boot);
  ASSERT_TRUE(ui.panels.hud->IsShow());
  // The ball counter's block at the top left, then an object on the table.
  Tap(engine::Vector2(120.0f, 1920.0f - 90.0f));
  Step(30);
  EXPECT_EQ(shots, 0);
  const engine::Vector3 object = scene.camera->WorldToScreenPoint(engine::Vector3(-1.05f, 2.5f, 5.5f));
  Tap(engine::Vector2(object.x, object.y));
  Step(30);
  EXPECT_EQ(shots, 1);
}

// The bot stops looking the views up once it found none shown: a popup shown after such a
// stretch of play, and another one after that, are still answered.
TEST_F(GameUiTest, ThePanelBotAnswersPopupsShownAfterFramesWithNoneShown) {
  Build();
  ASSERT_TRUE(StepUntilPlayable());
  Quorvel::App::PanelBot bot(ui, Quorvel::App::ReviveChoice::Decline, [this](engine::Vector2 p) { Tap(p); });
  ::BaseView* const popups[] = {ui.menus.settings.Get(), ui.menus.buyBooster.Get()};
  for (::BaseView* popup : popups) {
    ASSERT_TRUE(popup);
    for (int i = 0; i < 30; ++i) {
      EXPECT_FALSE(bot.Frame(1.0 / 60.0));
      Step();
    }
    popup->ShowView();
    for (int i = 0; i < 5 * 60 && popup->IsShow(); ++i) {
      bot.Frame(1.0 / 60.0);
      Step();
    }
    EXPECT_FALSE(popup->IsShow());
  }
  EXPECT_EQ(bot.Answers(), 2);
}

}  // namespace
