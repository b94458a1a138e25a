#pragma once
// The main menu, its tab bar, the coin shop and the menu's popups composed in code on one
// overlay canvas above the in-level panels (the portrait reference, matched on width, with a
// safe-area node). Each panel is built inactive-then-activated and hidden; the tab bar starts
// dismissed.

#include "engine/core/Handle.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/menu/RatePopupView.h"
#include "ui/screens/menu/SettingsPopups.h"

namespace engine {
class Object;
class UiCanvas;
}  // namespace engine

namespace Quorvel::UI {

// Each handle converts to the panel contract the screen flow holds (MainMenuView, ...).
struct MenuPanelsParts {
  engine::Handle<engine::UiCanvas> canvas;
  engine::Handle<engine::Object> safeArea;
  engine::Handle<MainMenuPanel> menu;
  engine::Handle<MetaTabBarView> tabBar;
  engine::Handle<CoinShopPage> coinShop;
  engine::Handle<DailyCoinPopupView> dailyCoins;
  engine::Handle<BuyBoosterPopupView> buyBooster;
  engine::Handle<SettingsGameplayPopupView> settingsInGame;
  engine::Handle<SettingsMenuPopupView> settingsMenu;
  engine::Handle<RatePopupView> rate;
};

class MenuPanels {
 public:
  // Over the in-level panels, under the transition cover and the loading overlay.
  static constexpr int SortingOrder = 110;

  // Everything below on its own canvas, into the loaded scene.
  static MenuPanelsParts Build();
  // Every panel under an existing safe-area node (the in-level panels' one, say); the
  // canvas handle stays empty.
  static MenuPanelsParts BuildInto(engine::Object& safeArea);

  static MainMenuPanel& BuildMainMenu(engine::Object& parent);
  static MetaTabBarView& BuildTabBar(engine::Object& parent);
  static CoinShopPage& BuildCoinShop(engine::Object& parent);
  static DailyCoinPopupView& BuildDailyCoins(engine::Object& parent);
  static BuyBoosterPopupView& BuildBuyBooster(engine::Object& parent);
  static SettingsGameplayPopupView& BuildSettingsInGame(engine::Object& parent);
  static SettingsMenuPopupView& BuildSettingsMenu(engine::Object& parent);
  static RatePopupView& BuildRate(engine::Object& parent);
};

}  // namespace Quorvel::UI
