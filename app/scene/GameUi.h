#pragma once
// The UI layer over the game scene, composed in code: the pointer router, the in-level display
// and the level-end panels (GamePanels), the menu-side panels, the boot loading cover and the
// screen-flow coordinator that opens them. Built after the scene, once the gameplay
// controller has registered its services; the coordinator boots the game under the cover and
// moves it from level to level with the game's transitions.

#include <functional>

#include "app/scene/GameScene.h"
#include "app/scene/GameSdk.h"
#include "engine/core/Handle.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/screens/contracts/Panels.h"
#include "tutorial/game/QuorvelTutorialLayer.h"
#include "ui/screens/panels/GamePanels.h"

namespace engine {
class Object;
class UiCanvas;
class UiEventRouter;
class UiText;
}  // namespace engine

class NoAdsAvailablePopup;
class NoInternetPopup;
namespace CoreModules::CoinKit::UI {
class CoinBarView;
class CoinBurstEffect;
}  // namespace CoreModules::CoinKit::UI
namespace Quorvel::UI {
class CoinOverlayController;
class GameplayPopupCoordinator;
}  // namespace Quorvel::UI

namespace Quorvel::App {

// The panels around the menu. Any left unset stays absent (the flow checks each).
struct MenuPanelsParts {
  engine::Handle<UI::MainMenuView> menu;
  engine::Handle<UI::MetaTabBar> tabBar;
  engine::Handle<UI::CoinShopPopup> coinShop;
  engine::Handle<UI::DailyCoinPopup> dailyCoin;
  engine::Handle<UI::BuyBoosterPopup> buyBooster;
  engine::Handle<UI::SettingsGameplayPopup> settings;
  engine::Handle<UI::SettingsMenuPopup> menuSettings;
  engine::Handle<UI::RatePopup> rate;
};

// Builds the menu-side panels under the game panels' safe area, for the built scene.
using MenuPanelsBuilder = std::function<MenuPanelsParts(engine::Object& safeArea, const GameSceneParts& scene)>;

struct GameUiSettings {
  // The menu-side panels; unset: the game's own (GameUi::BuildGameMenuPanels).
  MenuPanelsBuilder menuPanels;
  // Skips the between-level interstitials and keeps the banner hidden.
  bool adsDisabled = false;
  // The stand-in SDK's timing and the ad network's script.
  GameSdkSettings sdk;
};

// The coin bar (built in code from the UI atlas: coin, count, plus) and the coin flights.
struct CoinOverlayParts {
  engine::Handle<engine::UiCanvas> canvas;
  engine::Handle<UI::CoinOverlayController> controller;
  engine::Handle<CoreModules::CoinKit::UI::CoinBarView> bar;
  engine::Handle<engine::UiText> count;
  engine::Handle<CoreModules::CoinKit::UI::CoinBurstEffect> burst;
};

// The notices a failed rewarded ad shows.
struct NoticeParts {
  engine::Handle<NoInternetPopup> noInternet;
  engine::Handle<NoAdsAvailablePopup> noAds;
};

struct GameUiParts {
  GameSdkParts sdk;
  engine::Handle<engine::UiEventRouter> router;
  UI::GamePanelsParts panels;
  MenuPanelsParts menus;
  NoticeParts notices;
  CoinOverlayParts coins;
  LoadingOverlayParts loading;
  engine::Handle<UI::GameplayPopupCoordinator> coordinator;
  Tutorial::QuorvelTutorialLayerParts tutorial;
};

class GameUi {
 public:
  // Everything above, into the loaded scene; `scene` is the built game scene.
  static GameUiParts Build(const GameSceneParts& scene, const GameUiSettings& settings = {});

  // The game's menu, tab bar, coin shop and menu popups (ui/screens/menu), under the game
  // panels' safe area.
  static MenuPanelsParts BuildGameMenuPanels(engine::Object& safeArea);
  // Recording stand-ins that show and hide at once and answer through their Click
  // operations (for tests that drive the flow by hand).
  static MenuPanelsParts BuildStandInMenuPanels(engine::Object& safeArea);
  static CoinOverlayParts BuildCoinOverlay();
  static NoticeParts BuildNotices(engine::Object& safeArea);

  // The game's panels unless a builder is given.
  static MenuPanelsParts BuildMenuPanels(engine::Object& safeArea, const GameSceneParts& scene,
                                         const MenuPanelsBuilder& builder);
};

}  // namespace Quorvel::App
