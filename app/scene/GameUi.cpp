#include "app/scene/GameUi.h"

#include "app/scene/GameSdk.h"
#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "kits/presentation/coins/CoinBarConfig.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "kits/presentation/transitions/Transitions.h"
#include "ui/flow/CoinOverlay.h"
#include "ui/flow/GameTransitions.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "ui/screens/menu/MenuPanels.h"
#include "ui/screens/panels/GameplayHud.h"
#include "ui/screens/panels/PanelBuilders.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/QuorvelTutorialRunner.h"

namespace Quorvel::App {

namespace {

template <class T>
engine::Handle<T> StandIn(engine::Object& parent, const char* name) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  return engine::HandleOf(o.AddComponent<T>());
}

namespace Coins = CoreModules::CoinKit;
using namespace UI::Panels;

// The notice box both popups show: a dark panel with a line of text.
struct Notice {
  engine::Object& box;
  engine::UiText& message;
};
Notice NoticeBox(engine::Object& root, const Place& place, const char* text) {
  engine::Object& box = Image("Box", root, place, "panel_dark").Owner();
  return {box, Text("Message", box, {{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {}, {-48, -24}}, text, 44)};
}

}  // namespace

CoinOverlayParts GameUi::BuildCoinOverlay() {
  CoinOverlayParts parts;
  const PanelCanvas root = OverlayCanvas("CoinBarCanvas", Coins::UI::CoinBarOverlay{}._sortingOrder);
  root.canvas->Owner().AddComponent<Coins::UI::CoinBarOverlay>();
  root.canvas->Owner().AddComponent<engine::UiCanvasRaycaster>();
  engine::Object& area = *root.safeArea.Get();

  // The bar: the coin, the count and the plus that opens the shop; a tap anywhere on it counts.
  engine::UiImage& back = Image("CoinBar", area, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {200, -90}, {340, 96}}, "pill_dark");
  engine::Object& bar = back.Owner();
  auto& icon = Image("CoinIcon", bar, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {84, 84}}, "coin");
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  engine::UiText& label = Text("CoinCount", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-190, -8}}, "0", 54);
  label.enableAutoSizing = true;  // six digits and more shrink between the coin and the plus
  label.fontSizeMin = 20;
  label.fontSizeMax = 54;
  auto& plus = Image("Plus", bar, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-44, 0}, {64, 64}}, "icon_plus");
  plus.preserveAspect = true;
  plus.raycastTarget = false;
  auto& view = bar.AddComponent<Coins::UI::CoinBarView>();
  view._root = engine::HandleOf(*bar.GetComponent<engine::UiRect>());
  view._canvasGroup = engine::HandleOf(bar.AddComponent<engine::CanvasGroup>());
  view._coinLabel = engine::HandleOf(label);
  view._coinIcon = engine::HandleOf(*icon.Owner().GetComponent<engine::UiRect>());
  auto& catcher = bar.AddComponent<engine::UiButton>();

  // The coins fly over the whole screen, above the panels.
  engine::Object& fx = Node("CoinFx", area, Fill).Owner();
  auto& burst = fx.AddComponent<Coins::UI::CoinBurstEffect>();
  burst._coinSprite = "coin";

  engine::Object& host = engine::Object::Create("CoinOverlay");
  host.SetActive(false);  // its creation reads the wiring below
  auto& overlay = host.AddComponent<UI::CoinOverlayController>();
  overlay.barView = engine::HandleOf(view);
  overlay.burstEffect = engine::HandleOf(burst);
  overlay.barConfig = std::make_shared<Coins::Config::CoinBarConfig>();
  overlay.flyConfig = std::make_shared<Coins::Config::CoinFlyConfig>();
  overlay.barClickCatcher = engine::HandleOf(catcher);
  host.SetActive(true);
  parts.canvas = root.canvas;
  parts.controller = engine::HandleOf(overlay);
  parts.bar = engine::HandleOf(view);
  parts.count = engine::HandleOf(label);
  parts.burst = engine::HandleOf(burst);
  return parts;
}

NoticeParts GameUi::BuildNotices(engine::Object& safeArea) {
  NoticeParts parts;
  {
    engine::Object& root = PanelRoot("NoInternetPopup", safeArea);
    const Notice notice =
        NoticeBox(root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 260}, {860, 150}}, "No internet connection");
    // A notice, not a modal: taps pass beside and through it.
    notice.box.GetComponent<engine::UiImage>()->raycastTarget = false;
    auto& popup = root.AddComponent<NoInternetPopup>();
    popup._messageLabel = engine::HandleOf(notice.message);
    parts.noInternet = engine::HandleOf(Finish(root, popup));
  }
  {
    engine::Object& root = PanelRoot("NoAdsAvailablePopup", safeArea);
    Plain("Dim", root, Fill, {0, 0, 0, 0.55f});
    engine::Object& box = NoticeBox(root, {Centre, Centre, Centre, {0, 0}, {860, 520}}, "No video available right now").box;
    auto& popup = root.AddComponent<NoAdsAvailablePopup>();
    auto& retry = Button("Retry", box, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-190, 60}, {320, 120}}, "Retry", 46);
    auto& wifi = Button("Wifi", box, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-190, 60}, {320, 120}}, "Wi-Fi", 46);
    auto& close = Button("Close", box, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {190, 60}, {320, 120}}, "Close", 46);
    popup.btnRetry = engine::HandleOf(retry);
    popup.btnWifi = engine::HandleOf(wifi);
    popup.btnClose = engine::HandleOf(close);
    const engine::Handle<NoAdsAvailablePopup> handle = engine::HandleOf(popup);
    retry.OnClick().Add(engine::Action<>([handle] {
      if (NoAdsAvailablePopup* p = handle.Get()) p->OnClickRetry();
    }));
    wifi.OnClick().Add(engine::Action<>([handle] {
      if (NoAdsAvailablePopup* p = handle.Get()) p->OnClickWifi();
    }));
    close.OnClick().Add(engine::Action<>([handle] {
      if (NoAdsAvailablePopup* p = handle.Get()) p->OnClickButtonClose();
    }));
    parts.noAds = engine::HandleOf(Finish(root, popup));
  }
  return parts;
}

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
  // The SDK first: the screen flow finds the bridge when it starts.
  parts.sdk = GameSdk::Build(settings.sdk);
  // One router turns touches into clicks on the panels' buttons; the cannon's tap input asks
  // it whether a touch landed on the UI.
  parts.router = engine::HandleOf(engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>());

  // The display registers the shooter area when it starts, before the first level shows it.
  parts.panels = UI::GamePanels::Build();
  engine::Object* safeArea = parts.panels.safeArea.Get();
  if (engine::UiCanvas* canvas = parts.panels.canvas.Get()) canvas->Owner().AddComponent<engine::UiCanvasRaycaster>();
  if (safeArea) parts.menus = BuildMenuPanels(*safeArea, scene, settings.menuPanels);
  if (safeArea) parts.notices = BuildNotices(*safeArea);
  parts.coins = BuildCoinOverlay();
  parts.loading = LoadingOverlay::Build();
  // The cover's backdrop and its bar's track and fill are plain colours by design.
  for (const engine::Handle<engine::UiRect>& rect : {parts.loading.bar, parts.loading.fill}) {
    if (engine::UiRect* r = rect.Get()) r->Owner().AddComponent<UI::Panels::PlainFill>();
  }
  if (engine::Object* cover = parts.loading.cover.Get()) cover->AddComponent<UI::Panels::PlainFill>();
  // The first-play tutorial above the display; its walk starts when the coordinator presents a level.
  parts.tutorial = Tutorial::QuorvelTutorialLayer::Build();

  engine::Object& host = engine::Object::Create("GameplayPopupCoordinator");
  host.SetActive(false);  // its start reads the references set below
  auto& flow = host.AddComponent<UI::GameplayPopupCoordinator>();
  // Every panel the flow opens, in one record: a panel left unset shows here (UnsetPanels).
  UI::FlowPanels panels;
  panels.winPanel = parts.panels.win;
  panels.revivePopup = parts.panels.revive;
  panels.unlockPanel = parts.panels.unlock;
  panels.sharePreviewPopup = parts.panels.sharePreview;
  panels.shareWaitingPopup = parts.panels.shareWaiting;
  panels.menuView = parts.menus.menu;
  panels.tabBar = parts.menus.tabBar;
  panels.coinShopPopup = parts.menus.coinShop;
  panels.dailyCoinPopup = parts.menus.dailyCoin;
  panels.buyBoosterPopup = parts.menus.buyBooster;
  panels.settingsPopup = parts.menus.settings;
  panels.settingsMenuPopupPopup = parts.menus.menuSettings;
  panels.ratePopup = parts.menus.rate;
  panels.loadingScreen = parts.loading.loading;
  panels.noInternetPopup = parts.notices.noInternet;
  panels.noAdsPopup = parts.notices.noAds;
  panels.coinOverlay = parts.coins.controller;
  panels.coinBarVisibility = std::make_shared<UI::CoinBarVisibilityConfig>();
  panels.adsDisabled = settings.adsDisabled;
  // An unlock panel rises once the display's entrance (its title card) is over and no lesson
  // stands on the stage: its dim would take the tap the lesson's hole asks for, and the
  // lesson's layer the tap on the panel.
  panels.levelSettled = [hud = parts.panels.hud, lessons = parts.tutorial.runner] {
    UI::GameplayHud* h = hud.Get();
    Tutorial::QuorvelTutorialRunner* runner = lessons.Get();
    return (!h || h->IsSettled()) && (!runner || !runner->Engine().ActiveStep());
  };
  // A lesson waits while a popup stands over the level it teaches.
  if (Tutorial::QuorvelTutorialRunner* runner = parts.tutorial.runner.Get()) {
    runner->stageCovered = [menus = parts.menus, panels = parts.panels] {
      for (const ::BaseView* view : std::initializer_list<const ::BaseView*>{
               panels.win.Get(), panels.revive.Get(), panels.unlock.Get(), panels.sharePreview.Get(),
               panels.shareWaiting.Get(), menus.buyBooster.Get(), menus.settings.Get(), menus.coinShop.Get(),
               menus.dailyCoin.Get(), menus.rate.Get(), menus.menu.Get()}) {
        if (view && view->IsShow()) return true;
      }
      return false;
    };
  }
  static_cast<UI::FlowPanels&>(flow) = panels;
  host.SetActive(true);
  parts.coordinator = engine::HandleOf(flow);
  return parts;
}

}  // namespace Quorvel::App
