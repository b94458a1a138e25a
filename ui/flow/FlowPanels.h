#pragma once
// The panels, popups and presets the game composes around the screen flow: one record, filled
// by the composition in one place. Every handle is optional; the flow checks each before use.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "meta/replay/ReplayCaptureConfig.h"
#include "ui/flow/CoinOverlay.h"
#include "ui/flow/GameTransitions.h"
#include "ui/framework/popups/ModalArbiter.h"
#include "ui/screens/contracts/Panels.h"

class Loading;
class NoInternetPopup;
class NoAdsAvailablePopup;

namespace Quorvel::UI {

struct FlowPanels {
  engine::Handle<SettingsGameplayPopup> settingsPopup;
  engine::Handle<SettingsMenuPopup> settingsMenuPopupPopup;
  engine::Handle<MainMenuView> menuView;
  engine::Handle<RevivePopup> revivePopup;
  engine::Handle<WinPanelView> winPanel;
  engine::Handle<UnlockPanelView> unlockPanel;
  engine::Handle<BuyBoosterPopup> buyBoosterPopup;
  engine::Handle<RatePopup> ratePopup;
  engine::Handle<ShareWaitingPopup> shareWaitingPopup;
  engine::Handle<ReplaySharePopup> sharePreviewPopup;
  std::shared_ptr<const Replay::ReplayCaptureConfig> replayConfig;
  engine::Handle<Loading> loadingScreen;
  engine::Handle<NoInternetPopup> noInternetPopup;
  engine::Handle<NoAdsAvailablePopup> noAdsPopup;
  engine::Handle<CoinShopPopup> coinShopPopup;
  engine::Handle<MetaTabBar> tabBar;
  std::shared_ptr<const Tx::TransitionPreset> playTransition, winToMenuTransition, nextLevelTransition, replayTransition,
      homeTransition;
  engine::Handle<CoinOverlayController> coinOverlay;
  std::shared_ptr<const CoinBarVisibilityConfig> coinBarVisibility;
  engine::Handle<DailyCoinPopup> dailyCoinPopup;
  // True once the level on screen has finished its entrance (the display's title card has
  // landed); unset: as soon as the level is presented. Unlock panels wait for it.
  std::function<bool()> levelSettled;
  // Skips the between-level interstitials and keeps the banner hidden; off unless set.
  bool adsDisabled = false;

  // The panels the screen's modal arbiter knows, each with its roles: the twelve user popups
  // take turns, the rating prompt waits for the menu and the panels that hold prompts back,
  // and a level load hides the cleared ones at once in this order.
  std::vector<ModalArbiter::Entry> ModalEntries() const;

  // The names of the panel handles left unset (the presets and configurations are optional
  // by design and not listed).
  std::vector<std::string> UnsetPanels() const;
};

}  // namespace Quorvel::UI
