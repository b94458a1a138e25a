#include "app/PanelBot.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"
#include "sdk/standins/StandinAdOverlay.h"
#include "ui/flow/GameTransitions.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/RatePopupView.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::App {

namespace {

// Shown, faded fully in and not on its way out.
bool Settled(const ::BaseView* view) {
  if (!view || !view->IsShow() || !view->Owner().ActiveInHierarchy()) return false;
  const engine::CanvasGroup* group = view->CanvasGroup.Get();
  return !group || group->alpha >= 0.99f;
}

bool Tappable(const engine::UiButton* button) {
  return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

bool ShownView(const ::BaseView* view) { return view && view->IsShow(); }

bool AdOnScreen() {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime && !runtime->FindAll<Olvane::Sdk::Standins::StandinAdOverlay>().empty();
}

// The close button of a game popup of type T, or null.
template <class T>
engine::UiButton* Close(::BaseView* view) {
  T* popup = dynamic_cast<T*>(view);
  return popup ? popup->closeButton.Get() : nullptr;
}

// The view as a T when it is settled, else null: asked once a frame for every panel, so the
// cast waits for the cheap answer.
template <class T>
T* SettledAs(::BaseView* view) {
  return Settled(view) ? dynamic_cast<T*>(view) : nullptr;
}

// The same for a shown view.
template <class T>
T* ShownAs(::BaseView* view) {
  return ShownView(view) ? dynamic_cast<T*>(view) : nullptr;
}

}  // namespace

bool PanelBot::Press(engine::UiButton* button) {
  if (!Tappable(button)) return false;
  const engine::UiRect* rect = button->Owner().GetComponent<engine::UiRect>();
  if (!rect || !_tap) return false;
  const auto corners = rect->WorldCorners();
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  // The panels' canvas is a screen overlay: no camera.
  _tap(engine::UiRectUtility::WorldToScreenPoint(nullptr, centre));
  return true;
}

std::array<::BaseView*, 12> PanelBot::Views() const {
  return {_ui.notices.noInternet.Get(), _ui.notices.noAds.Get(),    _ui.panels.win.Get(),        _ui.panels.revive.Get(),
          _ui.panels.unlock.Get(),      _ui.menus.dailyCoin.Get(),  _ui.menus.rate.Get(),        _ui.menus.buyBooster.Get(),
          _ui.menus.coinShop.Get(),     _ui.menus.settings.Get(),   _ui.menus.menuSettings.Get(), _ui.menus.menu.Get()};
}

PanelBot::PanelBot(const GameUiParts& ui, ReviveChoice revive, Tap tap, bool doubleReward)
    : _ui(ui), _revive(revive), _tap(std::move(tap)), _doubleReward(doubleReward) {
  // A view is shown only through its ViewShown notice: until one comes, views found hidden
  // stay hidden and need no looking up.
  for (::BaseView* view : Views()) {
    if (view) view->ViewShown().Add(engine::Action<>([flag = _maybeShown] { *flag = true; }));
  }
}

bool PanelBot::NoneShown() const {
  // Every answer below needs a shown view or a locking tutorial step; during play none is,
  // and this is all a frame asks.
  if (*_maybeShown) {
    for (const ::BaseView* view : Views()) {
      if (ShownView(view)) return false;
    }
    *_maybeShown = false;
  }
  Tutorial::QuorvelTutorialRunner* tutorial = _ui.tutorial.runner.Get();
  return !tutorial || !tutorial->Engine().IsRunning() ||
         !Tutorial::QuorvelTutorialRunner::LocksGameplay(tutorial->Engine().ActiveStep().get());
}

bool PanelBot::FindWaiting(const void*& panel, std::function<void()>& answer) {
  if (NoneShown()) {
    // What the walk below leaves behind when nothing is shown.
    _winCounted = false;
    _doublePressed = false;
    _adFailed = false;
    return false;
  }
  // The win panel pays its coins when its show completes and counts them up; a player
  // looks at the count before going on.
  if (ShownView(_ui.notices.noInternet.Get())) _adFailed = true;
  // The no-ads notice stands over the panel that asked for the ad: it is closed first.
  if (::NoAdsAvailablePopup* noAds = _ui.notices.noAds.Get(); Settled(noAds) && Tappable(noAds->btnClose.Get())) {
    panel = noAds;
    answer = [this, noAds] {
      if (Press(noAds->btnClose.Get())) _adFailed = true;
    };
    return true;
  }
  // The rating prompt opens over the win panel, on a dim that keeps every finger from the
  // panel under it: a player closes it first.
  ::BaseView* const rateView = _ui.menus.rate.Get();
  if (auto* rate = SettledAs<UI::RatePopupView>(rateView);
      rate && !rate->IsAnswered() && Tappable(rate->closeButton.Get())) {
    panel = rate;
    answer = [this, rate] { Press(rate->closeButton.Get()); };
    return true;
  }
  UI::WinPanel* win = _ui.panels.win.Get();
  if (!win || !win->IsShow()) {
    _winCounted = false;
    _doublePressed = false;
  } else if (win->IsCountingUp()) {
    _winCounted = true;
  }
  if (_doubleReward && !_doublePressed && Settled(win) && !win->IsExiting() && !win->IsCountingUp() &&
      Tappable(win->doubleRewardButton.Get())) {
    panel = win;
    answer = [this, win] { _doublePressed = Press(win->doubleRewardButton.Get()); };
    return true;
  }
  if (Settled(win) && !win->IsExiting() && !win->IsCountingUp() && (_winCounted || win->AwardedCoins() <= 0) &&
      Tappable(win->nextButton.Get())) {
    panel = win;
    answer = [this, win] { Press(win->nextButton.Get()); };
    return true;
  }
  UI::RevivePopupView* revive = _ui.panels.revive.Get();
  if (!revive || !revive->IsShow()) _adFailed = false;
  if (Settled(revive) && !revive->IsResolved() && !revive->IsHolding()) {
    panel = revive;
    answer = [this, revive] {
      // A player reads the price against the balance before paying.
      if (_revive == ReviveChoice::Accept && revive->CanAfford() && Press(revive->coinButton.Get())) return;
      if (_revive == ReviveChoice::Ad && !_adFailed && Press(revive->adButton.Get())) return;
      Press(revive->declineButton.Get());
    };
    return true;
  }
  if (UI::UnlockPanel* unlock = _ui.panels.unlock.Get();
      Settled(unlock) && !unlock->IsExiting() && !unlock->IsGuarded() && Tappable(unlock->dismissButton.Get())) {
    panel = unlock;
    answer = [this, unlock] { Press(unlock->dismissButton.Get()); };
    return true;
  }
  // A tutorial step that locks the game waits for its tap: on its lit hole (a booster's
  // button), else anywhere on the dark layer.
  if (Tutorial::QuorvelTutorialRunner* tutorial = _ui.tutorial.runner.Get();
      tutorial && tutorial->Engine().IsRunning() &&
      Tutorial::QuorvelTutorialRunner::LocksGameplay(tutorial->Engine().ActiveStep().get())) {
    panel = tutorial;
    answer = [this, tutorial] {
      engine::Vector2 at(0.5f * static_cast<float>(engine::Screen::Width()), 0.5f * static_cast<float>(engine::Screen::Height()));
      tutorial->TryGetTapTarget(at);
      if (_tap) _tap(at);
    };
    return true;
  }
  // The game's menu-side panels: the gift is claimed, the rating and the other popups closed,
  // the menu's play pressed. Each is looked up once: the game's panels and their stand-ins
  // are asked about below.
  ::BaseView* const dailyView = _ui.menus.dailyCoin.Get();
  ::BaseView* const buyBooster = _ui.menus.buyBooster.Get();
  ::BaseView* const coinShop = _ui.menus.coinShop.Get();
  ::BaseView* const settings = _ui.menus.settings.Get();
  ::BaseView* const menuSettings = _ui.menus.menuSettings.Get();
  ::BaseView* const menuView = _ui.menus.menu.Get();
  if (auto* daily = SettledAs<UI::DailyCoinPopupView>(dailyView);
      daily && Tappable(daily->okButton.Get())) {
    panel = daily;
    answer = [this, daily] { Press(daily->okButton.Get()); };
    return true;
  }
  const std::pair<::BaseView*, engine::UiButton* (*)(::BaseView*)> closable[] = {
      {buyBooster, &Close<UI::BuyBoosterPopupView>},
      {coinShop, &Close<UI::CoinShopPage>},
      {settings, &Close<UI::SettingsGameplayPopupView>},
      {menuSettings, &Close<UI::SettingsMenuPopupView>}};
  for (const auto& [popup, closeOf] : closable) {
    if (!Settled(popup)) continue;
    if (engine::UiButton* close = closeOf(popup); close && Tappable(close)) {
      panel = popup;
      answer = [this, close = engine::HandleOf(*close)] { Press(close.Get()); };
      return true;
    }
  }
  // A coin gift on its way to the menu is waited for, as a player sees it come up.
  UI::GameplayPopupCoordinator* flow = _ui.coordinator.Get();
  const bool giftComing = flow && flow->CoinGiftComing();
  if (auto* menu = SettledAs<UI::MainMenuPanel>(menuView);
      menu && !menu->ExitPending() && !giftComing && !UI::GameTransitions::IsPlaying() &&
      Tappable(menu->playButton.Get())) {
    panel = menu;
    answer = [this, menu] { Press(menu->playButton.Get()); };
    return true;
  }
  // The stand-ins: their Click operations are their buttons.
  if (auto* daily = ShownAs<UI::StandInDailyCoinPopup>(dailyView)) {
    panel = daily;
    answer = [daily] { daily->ClickClaim(); };
    return true;
  }
  if (auto* rate = ShownAs<UI::StandInRatePopup>(rateView)) {
    panel = rate;
    answer = [rate] {
      rate->Answer(0);
      rate->HideView();
    };
    return true;
  }
  for (::BaseView* popup : std::initializer_list<::BaseView*>{coinShop, buyBooster, settings, menuSettings}) {
    if (ShownView(popup)) {
      panel = popup;
      answer = [popup] { popup->HideView(); };  // its close button
      return true;
    }
  }
  if (auto* menu = ShownAs<UI::StandInMainMenu>(menuView); menu && !UI::GameTransitions::IsPlaying()) {
    panel = menu;
    answer = [menu] { menu->ClickPlay(); };
    return true;
  }
  return false;
}

bool PanelBot::Frame(double seconds) {
  const void* panel = nullptr;
  std::function<void()> answer;
  // A full-screen ad stands over every panel: no finger reaches them until it has closed.
  if (UI::GameTransitions::IsPlaying() || !FindWaiting(panel, answer) || AdOnScreen()) {
    _waiting = nullptr;
    _waited = 0.0;
    return false;
  }
  if (panel != _waiting) {
    _waiting = panel;
    _waited = 0.0;
  }
  _waited += seconds;
  if (_waited < ReactionSeconds) return false;
  answer();
  ++_answers;
  _waiting = nullptr;
  _waited = 0.0;
  return true;
}

bool PanelBot::Busy() const {
  if (UI::GameTransitions::IsPlaying()) return true;
  if (const Loading* cover = _ui.loading.loading.Get(); cover && cover->IsShown()) return true;
  for (const ::BaseView* view : std::initializer_list<const ::BaseView*>{
           _ui.panels.win.Get(), _ui.panels.revive.Get(), _ui.panels.unlock.Get(), _ui.menus.menu.Get(),
           _ui.menus.coinShop.Get(), _ui.menus.dailyCoin.Get(), _ui.menus.buyBooster.Get(), _ui.menus.settings.Get(),
           _ui.menus.menuSettings.Get(), _ui.menus.rate.Get()}) {
    if (ShownView(view)) return true;
  }
  return false;
}

}  // namespace Quorvel::App
