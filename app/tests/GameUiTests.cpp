#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/PanelBot.h"
#include "app/RunTaps.h"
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
#include "gameplay/cannon/TapInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/standins/StandinAdOverlay.h"
#include "engine/devices/Application.h"
#include "meta/economy/PlayerWallet.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventRouter.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuTabs.h"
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

class GameUiTest : public app_test::GameUiScene {
 protected:
  // The lessons dim the stage; a player who has had them meets the bare level.
  static void SkipLessons() {
    for (const char* id : {"fire_cannon", "balls_left", "booster_tap_BigCannon", "booster_tap_InfiniteAmmo",
                           "booster_tap_TripleShot", "booster_tap_RocketStrike", "booster_tap_Bomb"})
      engine::StoredPreferences::SetInt(std::string("qv.tut.") + id, 1);
  }
};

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

// A rich player's balance stays between the coin and the plus; a small one keeps its size.
TEST_F(GameUiTest, TheCoinBarsCountFitsBetweenTheCoinAndThePlus) {
  Build();
  ASSERT_TRUE(StepUntilPlayable());
  engine::UiText& count = *ui.coins.count.Get();
  const float room = count.Owner().GetComponent<engine::UiRect>()->rect().width;
  for (const char* balance : {"0", "99999", "102564", "1234567", "2147483647"}) {
    count.text = balance;
    count.ForceMeshUpdate();
    EXPECT_LE(count.TextBounds().size().x, room + 0.5f) << balance;
  }
  count.text = "500";
  count.ForceMeshUpdate();
  EXPECT_FLOAT_EQ(count.FontSizeUsed(), 54.0f);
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

// The screen point at the centre of a UI object (the panels' canvas is a screen overlay).
engine::Vector2 CentreOf(const engine::Object& o) {
  const auto corners = o.GetComponent<engine::UiRect>()->WorldCorners();
  return engine::UiRectUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
}

// While a page or a popup stands over the level, no click or touch reaches the cannon: not on
// the menu's empty parts or its sky, not beside a popup's box.
TEST_F(GameUiTest, NoPointerReachesTheCannonWhileAScreenOrPopupCoversTheStage) {
  SkipLessons();
  Build({}, true);
  ASSERT_TRUE(StepUntilPlayable());
  const struct {
    const char* name;
    ::BaseView* view;
  } cases[] = {{"main menu", ui.menus.menu.Get()},         {"coin shop", ui.menus.coinShop.Get()},
               {"menu settings", ui.menus.menuSettings.Get()}, {"buy booster", ui.menus.buyBooster.Get()},
               {"daily coins", ui.menus.dailyCoin.Get()},  {"rate", ui.menus.rate.Get()}};
  // Left and right of the middle, the sky above the boxes, low under them (clear of the tabs);
  // on the menu also its empty middle, where an object stands on the table behind it.
  const engine::Vector3 object = scene.camera->WorldToScreenPoint(engine::Vector3(-1.05f, 2.5f, 5.5f));
  const engine::Vector2 edges[] = {{60, 960}, {1020, 960}, {540, 1750}, {300, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view);
    c.view->ShowView();
    Step(60);
    std::vector<engine::Vector2> points(std::begin(edges), std::end(edges));
    if (c.view == ui.menus.menu.Get()) points.emplace_back(object.x, object.y);
    for (const engine::Vector2& p : points) {
      EXPECT_TRUE(Quorvel::Gameplay::TapInput::IsOverUi(p)) << p.x << ", " << p.y;
      Tap(p);
      Step(20);
    }
    EXPECT_EQ(shots, 0);
    c.view->HideView();
    Step(60);
  }
  Tap(engine::Vector2(object.x, object.y));
  Step(30);
  EXPECT_EQ(shots, 1) << "a tap on the bare stage still fires";
}

// The tab bar's Shop tab opens the coin shop and Home closes it; the Shop badge is lit while the
// free pack is ready and the shop is not the tab.
TEST_F(GameUiTest, TheShopTabOpensTheShopAndItsBadgeShowsTheReadyFreePack) {
  SkipLessons();
  Build({}, true);
  ASSERT_TRUE(StepUntilPlayable());
  ui.menus.menu->ShowView();
  Step(60);
  auto* view = dynamic_cast<Quorvel::UI::MetaTabBarView*>(ui.menus.tabBar.Get());
  ASSERT_TRUE(view && view->bar);
  ASSERT_TRUE(view->Owner().ActiveInHierarchy()) << "the bar stands under the menu";
  Quorvel::UI::MenuTabButton* home = nullptr;
  Quorvel::UI::MenuTabButton* shopTab = nullptr;
  for (auto& t : view->bar->tabs) (t->Id() == Quorvel::UI::MenuTabId::Shop ? shopTab : home) = t.Get();
  ASSERT_TRUE(home && shopTab && shopTab->badge);
  Quorvel::UI::CoinShopPopup* shop = ui.menus.coinShop.Get();
  EXPECT_TRUE(shopTab->badge->ActiveInHierarchy()) << "the free pack is ready";

  EXPECT_TRUE(Quorvel::Gameplay::TapInput::IsOverUi(CentreOf(shopTab->Owner())));
  Tap(CentreOf(shopTab->Owner()));
  Step(60);
  EXPECT_TRUE(shop->IsShow()) << "the Shop tab opens the coin shop";
  EXPECT_EQ(view->bar->Current(), Quorvel::UI::MenuTabId::Shop);
  EXPECT_FALSE(shopTab->badge->ActiveSelf()) << "no badge on the current tab";

  Tap(CentreOf(home->Owner()));
  Step(60);
  EXPECT_FALSE(shop->IsShow()) << "Home closes it";
  EXPECT_TRUE(shopTab->badge->ActiveInHierarchy());
  EXPECT_EQ(shots, 0);
}

// A full-screen ad covers everything: over the win panel, the buy-booster popup (the HUD and
// the coin bar beside it) and the coin shop, every point's topmost UI is the ad's, and its
// Close, where the menu's gear stands, closes the ad and nothing else.
TEST_F(GameUiTest, AFullScreenAdIsTopmostEverywhereOverAnyPanelAndItsCloseIsItsOwn) {
  using Olvane::Sdk::Standins::StandinAdOverlay;
  SkipLessons();
  Build({}, true);
  ASSERT_TRUE(StepUntilPlayable());
  const struct {
    const char* name;
    ::BaseView* view;
  } cases[] = {{"win panel", ui.panels.win.Get()}, {"buy booster", ui.menus.buyBooster.Get()},
               {"coin shop", ui.menus.coinShop.Get()}, {"main menu", ui.menus.menu.Get()}};
  const engine::Vector2 points[] = {{540, 960}, {120, 1830}, {980, 1820}, {540, 300}, {20, 20}, {1060, 1900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view);
    c.view->ShowView();
    Step(60);
    int closed = 0;
    StandinAdOverlay::Open("Rewarded ad (stand-in)", 30.0, [&closed] { ++closed; });
    Step();
    const std::vector<StandinAdOverlay*> ads = runtime->FindAll<StandinAdOverlay>();
    ASSERT_EQ(ads.size(), 1u);
    const engine::Handle<engine::Object> ad = engine::HandleOf(ads.front()->Owner());
    for (const engine::Vector2& p : points) {
      std::vector<engine::UiRaycastHit> hits;
      engine::UiEventRouter::Current()->RaycastAll(p, hits);
      ASSERT_FALSE(hits.empty()) << p.x << ", " << p.y;
      engine::Object* top = hits.front().object.Get();
      while (top && top->Transform().parent()) top = &top->Transform().parent()->Owner();
      EXPECT_TRUE(top && engine::HandleOf(*top) == ad) << p.x << ", " << p.y << " is under " << hits.front().object->Name();
    }
    Tap(CentreOf(ads.front()->closeButton->Owner()));
    Step(5);
    EXPECT_EQ(closed, 1) << "its Close closes it";
    EXPECT_FALSE(ad.Get());
    EXPECT_FALSE(ui.menus.menuSettings->IsShow()) << "the gear under the Close stays untouched";
    c.view->HideView();
    Step(60);
  }
  EXPECT_EQ(shots, 0);
}

// With the device offline (the run's reachability source reads no network), a rewarded ad is
// neither played nor paid: the coin shop's free coins bring the no-internet line instead.
TEST_F(GameUiTest, OfflineTheFreeCoinsAdIsRefusedWithTheNoInternetLine) {
  SkipLessons();
  GameUiSettings settings;
  settings.sdk.reachability = [] { return engine::InternetReachability::NotReachable; };
  Build(settings, true);
  ASSERT_TRUE(StepUntilPlayable());
  EXPECT_EQ(engine::Application::InternetReachability(), engine::InternetReachability::NotReachable);
  Quorvel::UI::CoinShopPage* shop = dynamic_cast<Quorvel::UI::CoinShopPage*>(ui.menus.coinShop.Get());
  ASSERT_TRUE(shop && !shop->packs.empty());
  const int coins = Quorvel::Meta::PlayerWallet::Current()->Coins();
  shop->ShowView();
  Step(90);
  Tap(CentreOf(shop->packs.front()->freeButton->Owner()));
  bool told = false;
  for (int i = 0; i < 60 * 5; ++i, Step()) {
    told = told || ui.notices.noInternet->IsShow();
    EXPECT_TRUE(runtime->FindAll<Olvane::Sdk::Standins::StandinAdOverlay>().empty()) << "no ad plays";
  }
  EXPECT_TRUE(told) << "the player is told";
  EXPECT_EQ(Quorvel::Meta::PlayerWallet::Current()->Coins(), coins) << "nothing is paid";
  Olvane::Sdk::NetworkOV::SetReachabilitySource(nullptr);
  EXPECT_EQ(engine::Application::InternetReachability(), engine::InternetReachability::LocalNetwork)
      << "clearing the source gives the engine its value back";
}

// A script addresses the whole run: an entry from the program's start, entries waiting for a
// named screen, mouse clicks beside touches. Here it clicks the menu's Shop tab, then (once the
// shop shows) touches Home, then clicks the menu's gear.
TEST_F(GameUiTest, RunWideScriptEntriesClickThroughTheMenuByTheirScreens) {
  SkipLessons();
  Build({}, true);
  ASSERT_TRUE(StepUntilPlayable());
  auto* view = dynamic_cast<Quorvel::UI::MetaTabBarView*>(ui.menus.tabBar.Get());
  ASSERT_TRUE(view && view->bar);
  const engine::Vector2 home = CentreOf(view->bar->tabs[0]->Owner());
  const engine::Vector2 shopTab = CentreOf(view->bar->tabs[1]->Owner());
  auto* menu = dynamic_cast<Quorvel::UI::MainMenuPanel*>(ui.menus.menu.Get());
  ASSERT_TRUE(menu && menu->settingsButton);
  auto entry = [](Quorvel::App::TapClock from, float t, engine::Vector2 at, const char* screen, bool mouse) {
    Quorvel::App::ScriptedTap tap;
    tap.from = from;
    tap.t = t;
    tap.screen = at;
    tap.screenName = screen;
    tap.mouse = mouse;
    return tap;
  };
  using Quorvel::App::TapClock;
  const std::vector<Quorvel::App::ScriptedTap> script = {
      entry(TapClock::Screen, 0.5f, shopTab, "MainMenu", true),
      entry(TapClock::Screen, 0.4f, home, "CoinShop", false),
      entry(TapClock::Screen, 0.6f, CentreOf(menu->settingsButton->Owner()), "MainMenu", true),
      entry(TapClock::Level, 99.0f, {}, "", false)};  // a level's entry is not the run's
  Quorvel::App::RunTapPlayer player(script, ui);
  Quorvel::App::ScriptedPointer pointer;
  double now = 0.0;
  std::vector<std::pair<double, std::string>> pressed;
  auto frame = [&] {
    pointer.BeginFrame();
    player.Advance(now + 1.0 / 60.0, [&](const Quorvel::App::ScriptedTap& tap) {
      pressed.emplace_back(now, tap.screenName);
      pointer.Press(tap, tap.screen);
    });
    Step();
    now += 1.0 / 60.0;
  };
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_TRUE(pressed.empty()) << "no entry before its screen shows";
  const double menuAt = now;
  menu->ShowView();
  bool sawShop = false;
  for (int i = 0; i < 60 * 4; ++i) {
    frame();
    sawShop = sawShop || ui.menus.coinShop->IsShow();
  }
  EXPECT_TRUE(sawShop) << "the clicked Shop tab opened the shop";
  EXPECT_FALSE(ui.menus.coinShop->IsShow()) << "the touched Home closed it";
  EXPECT_TRUE(ui.menus.menuSettings->IsShow()) << "the clicked gear opened the settings";
  ASSERT_EQ(pressed.size(), 3u);
  EXPECT_NEAR(pressed[0].first, menuAt + 0.5, 0.05);
  EXPECT_GT(pressed[1].first, pressed[0].first + 0.4);
  EXPECT_EQ(shots, 0);
}

}  // namespace
