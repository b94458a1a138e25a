/*
 * Derives two lists from the panel record: the modal arbiter's entries with their role flags, and
 * the names of handles nobody set. Both are written out by hand, so a new panel handle has to be
 * added to each list that concerns it.
 */
#include "ui/flow/FlowPanels.h"

#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"

namespace Quorvel::UI {

std::vector<ModalArbiter::Entry> FlowPanels::ModalEntries() const {
  // The common pair of roles: taking turns and being hidden by a level load. Three entries differ:
  // noInternetPopup is cleared but takes no turn, settingsMenuPopupPopup takes a turn but survives
  // a load, and menuView only holds prompts back.
  constexpr unsigned Popup = ModalArbiter::Arbitrated | ModalArbiter::ClearedOnLoad;
  constexpr unsigned HoldsPrompts = ModalArbiter::HoldsPrompts;
  // Keep the order deliberate, since a load hides the cleared panels in this sequence.
  return {
      {settingsPopup, Popup | HoldsPrompts},
      {revivePopup, Popup},
      {winPanel, Popup},
      {unlockPanel, Popup | HoldsPrompts},
      {buyBoosterPopup, Popup | HoldsPrompts},
      {coinShopPopup, Popup | HoldsPrompts},
      {dailyCoinPopup, Popup},
      {ratePopup, Popup},
      {noAdsPopup, Popup},
      {noInternetPopup, ModalArbiter::ClearedOnLoad},
      {shareWaitingPopup, Popup | HoldsPrompts},
      {sharePreviewPopup, Popup | HoldsPrompts},
      {settingsMenuPopupPopup, ModalArbiter::Arbitrated | HoldsPrompts},
      {menuView, HoldsPrompts},
  };
}

std::vector<std::string> FlowPanels::UnsetPanels() const {
  std::vector<std::string> unset;
  // Collects the name only when the handle is empty, so a fully wired scene returns an empty list.
  const auto check = [&unset](bool set, const char* name) {
    if (!set) unset.emplace_back(name);
  };
  check(static_cast<bool>(settingsPopup), "settingsPopup");
  check(static_cast<bool>(settingsMenuPopupPopup), "settingsMenuPopupPopup");
  check(static_cast<bool>(menuView), "menuView");
  check(static_cast<bool>(revivePopup), "revivePopup");
  check(static_cast<bool>(winPanel), "winPanel");
  check(static_cast<bool>(unlockPanel), "unlockPanel");
  check(static_cast<bool>(buyBoosterPopup), "buyBoosterPopup");
  check(static_cast<bool>(ratePopup), "ratePopup");
  check(static_cast<bool>(shareWaitingPopup), "shareWaitingPopup");
  check(static_cast<bool>(sharePreviewPopup), "sharePreviewPopup");
  check(static_cast<bool>(loadingScreen), "loadingScreen");
  check(static_cast<bool>(noInternetPopup), "noInternetPopup");
  check(static_cast<bool>(noAdsPopup), "noAdsPopup");
  check(static_cast<bool>(coinShopPopup), "coinShopPopup");
  check(static_cast<bool>(tabBar), "tabBar");
  check(static_cast<bool>(coinOverlay), "coinOverlay");
  check(static_cast<bool>(dailyCoinPopup), "dailyCoinPopup");
  return unset;
}

}  // namespace Quorvel::UI
