#include "app/scene/GameUi.h"

#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "kits/presentation/transitions/Transitions.h"
#include "ui/framework/coordinator/GameTransitions.h"
#include "ui/framework/coordinator/GameplayPopupCoordinator.h"
#include "ui/framework/loading/Loading.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "ui/screens/menu/MenuPanels.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::App {

namespace {

template <class T>
engine::Handle<T> StandIn(engine::Object& parent, const char* name) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  return engine::HandleOf(o.AddComponent<T>());
}

}  // namespace

void GameUi::ForgetProcessState() {
  CoreModules::TransitionSystem::Transitions::SetDefault(nullptr);
  UI::TransitionRouteTable::ResetCache();
  UI::GameTransitions::ResetAudioWiring();
}

GameUiProcessScope::GameUiProcessScope() { GameUi::ForgetProcessState(); }
GameUiProcessScope::~GameUiProcessScope() { GameUi::ForgetProcessState(); }

MenuPanelsParts GameUi::BuildStandInMenuPanels(engine::Object& safeArea) {
  MenuPanelsParts parts;
  parts.menu = StandIn<UI::StandInMainMenu>(safeArea, "MainMenu");
  parts.tabBar = StandIn<UI::StandInTabBar>(safeArea, "MetaTabBar");
  parts.coinShop = StandIn<UI::StandInCoinShop>(safeArea, "CoinShop");
  parts.dailyCoin = StandIn<UI::StandInDailyCoinPopup>(safeArea, "DailyCoin");
  parts.buyBooster = StandIn<UI::StandInBuyBoosterPopup>(safeArea, "BuyBooster");
  parts.settings = StandIn<UI::StandInSettingsGameplayPopup>(safeArea, "Settings");
  parts.menuSettings = StandIn<UI::StandInSettingsMenuPopup>(safeArea, "MenuSettings");
  parts.rate = StandIn<UI::StandInRatePopup>(safeArea, "Rate");
  // Hidden until the flow shows them.
  for (engine::Object* o : {&parts.menu->Owner(), &parts.coinShop->Owner(), &parts.dailyCoin->Owner(),
                            &parts.buyBooster->Owner(), &parts.settings->Owner(), &parts.menuSettings->Owner(),
                            &parts.rate->Owner()}) {
    o->SetActive(false);
  }
  return parts;
}

MenuPanelsParts GameUi::BuildGameMenuPanels(engine::Object& safeArea) {
  const UI::MenuPanelsParts built = UI::MenuPanels::BuildInto(safeArea);
  MenuPanelsParts parts;
  parts.menu = built.menu;
  parts.tabBar = built.tabBar;
  parts.coinShop = built.coinShop;
  parts.dailyCoin = built.dailyCoins;
  parts.buyBooster = built.buyBooster;
  parts.settings = built.settingsInGame;
  parts.menuSettings = built.settingsMenu;
  parts.rate = built.rate;
  return parts;
}

MenuPanelsParts GameUi::BuildMenuPanels(engine::Object& safeArea, const GameSceneParts& scene,
                                        const MenuPanelsBuilder& builder) {
  return builder ? builder(safeArea, scene) : BuildGameMenuPanels(safeArea);
}

GameUiParts GameUi::Build(const GameSceneParts& scene, const GameUiSettings& settings) {
  // The coordinator finds the controller's services (bus, flow, revive, gifts) in the locator.
  GameUiParts parts;
  // One router turns touches into clicks on the panels' buttons; the cannon's tap input asks
  // it whether a touch landed on the UI.
  parts.router = engine::HandleOf(engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>());

  // The display registers the shooter area when it starts, before the first level shows it.
  parts.panels = UI::GamePanels::Build();
  engine::Object* safeArea = parts.panels.safeArea.Get();
  if (engine::UiCanvas* canvas = parts.panels.canvas.Get()) canvas->Owner().AddComponent<engine::UiCanvasRaycaster>();
  if (safeArea) parts.menus = BuildMenuPanels(*safeArea, scene, settings.menuPanels);
  parts.loading = LoadingOverlay::Build();
  // The first-play tutorial above the display; its walk starts when the coordinator presents a level.
  parts.tutorial = Tutorial::QuorvelTutorialLayer::Build();

  engine::Object& host = engine::Object::Create("GameplayPopupCoordinator");
  host.SetActive(false);  // its start reads the references set below
  auto& flow = host.AddComponent<UI::GameplayPopupCoordinator>();
  flow.winPanel = parts.panels.win;
  flow.revivePopup = parts.panels.revive;
  flow.unlockPanel = parts.panels.unlock;
  flow.sharePreviewPopup = parts.panels.sharePreview;
  flow.shareWaitingPopup = parts.panels.shareWaiting;
  flow.menuView = parts.menus.menu;
  flow.tabBar = parts.menus.tabBar;
  flow.coinShopPopup = parts.menus.coinShop;
  flow.dailyCoinPopup = parts.menus.dailyCoin;
  flow.buyBoosterPopup = parts.menus.buyBooster;
  flow.settingsPopup = parts.menus.settings;
  flow.settingsMenuPopupPopup = parts.menus.menuSettings;
  flow.ratePopup = parts.menus.rate;
  flow.loadingScreen = parts.loading.loading;
  flow.adsDisabled = settings.adsDisabled;
  host.SetActive(true);
  parts.coordinator = engine::HandleOf(flow);
  return parts;
}

}  // namespace Quorvel::App
