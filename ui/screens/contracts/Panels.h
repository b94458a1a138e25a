#pragma once
// The game's panels as the screen flow calls them. Each is a BaseView (the tab bar a plain
// component) whose game-specific operations are pure virtual; the real panels derive from
// these, and StandInPanels.h has recording stand-ins that complete at once.
//
// Events are owned here and raised by the panel (`ContinueClicked().Invoke()`); coin-flight
// origins are UI rectangles given as handles (missing when the panel has none).

#include <functional>
#include <string>

#include "core/BoosterId.h"
#include "core/Signals.h"
#include "core/UnlockReward.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/economy/WinRewardPolicy.h"
#include "ui/framework/views/BaseView.h"

namespace engine {
class UiRect;
class Texture2D;
}  // namespace engine

namespace Quorvel::UI {

using RectHandle = engine::Handle<engine::UiRect>;

class WinPanelView : public BaseView {
 public:
  engine::Event<>& ContinueClicked() { return continueClicked_; }
  virtual void Present(const Signals::LevelWonSignal& won, const Meta::WinReward::WinRewardQuote& quote) = 0;
  virtual void SetUnlockProgress(int completed, int required) = 0;
  virtual void SetSharePending() = 0;
  virtual void HideSharePending() = 0;
  virtual void SetShareAvailable() = 0;
  virtual void NotifyShareFinished() = 0;
  // Where coin flights of the win reward start.
  virtual RectHandle coinIcon() const = 0;

 private:
  engine::Event<> continueClicked_;
};

// Resolves the revive offer itself and answers with ReviveGrantedSignal or
// ReviveDeclinedSignal on the bus; the screen flow only shows it.
class RevivePopup : public BaseView {};

class UnlockPanelView : public BaseView {
 public:
  virtual void Present(const Meta::Unlocks::UnlockReward& reward) = 0;
  // Its exit animation plays (it publishes UnlockAcknowledgedSignal when closed).
  virtual bool IsExiting() const = 0;
};

class MainMenuView : public BaseView {
 public:
  engine::Event<>& PlayClicked() { return playClicked_; }
  engine::Event<>& SettingsClicked() { return settingsClicked_; }
  // The play button's position over the screen size; (0.5, 0.5) without button or screen.
  virtual engine::Vector2 PlayButtonViewportPoint() const = 0;
  virtual void HoldIntro() = 0;
  virtual void ReleaseIntro() = 0;
  // When not shown: holds the intro, shows and completes the show tweens at once.
  virtual void ShowCovered() = 0;
  // Shown: instant hide; otherwise hidden and deactivated, the gameplay music started.
  virtual void DismissAtBoot() = 0;

 private:
  engine::Event<> playClicked_;
  engine::Event<> settingsClicked_;
};

enum class MenuTabId : int { Home = 0, Shop = 1 };
QV_ENUM_NAMES(MenuTabId, Home, Shop)

// The menu's tab bar: a scene component, not a view.
class MetaTabBar : public engine::Component {
 public:
  engine::Event<MenuTabId>& TabSelected() { return tabSelected_; }
  virtual void Present(MenuTabId current) = 0;
  virtual void Dismiss() = 0;
  virtual void ParkHidden() = 0;
  virtual void ReplayEnter() = 0;
  virtual void SetBadge(MenuTabId tab, bool on) = 0;

 private:
  engine::Event<MenuTabId> tabSelected_;
};

class BuyBoosterPopup : public BaseView {
 public:
  virtual void Present(Boosters::BoosterId booster) = 0;
  virtual Boosters::BoosterId CurrentBooster() const = 0;
};

class CoinShopPopup : public BaseView {
 public:
  static constexpr int NoFreeCoins = 2147483647;
  // Seconds until the free rewarded pack is ready; NoFreeCoins without pack or cooldown.
  virtual int SecondsUntilFreeCoinReady() const = 0;
  virtual bool HasCloseButton() const = 0;
  // Its exit motion plays; it still counts as shown meanwhile.
  virtual bool IsClosing() const = 0;
  virtual RectHandle CoinFlyOrigin() const = 0;
};

class DailyCoinPopup : public BaseView {
 public:
  engine::Event<>& ClaimRequested() { return claimRequested_; }
  virtual void Present(const Meta::DailyCoins::DailyCoinClaim& claim) = 0;
  virtual void PresentWelcome(int coins) = 0;
  virtual Meta::DailyCoins::DailyCoinClaim Offered() const = 0;
  virtual bool IsWelcomeGift() const = 0;
  virtual void CompleteClaim(bool granted, const Meta::DailyCoins::DailyCoinClaim& committed) = 0;
  virtual void CompleteGift(bool granted, int coins) = 0;
  virtual RectHandle CoinFlyOrigin() const = 0;

 private:
  engine::Event<> claimRequested_;
};

class RatePopup : public BaseView {
 public:
  engine::Event<int>& Answered() { return answered_; }
  engine::Event<>& StoreOpened() { return storeOpened_; }

 private:
  engine::Event<int> answered_;
  engine::Event<> storeOpened_;
};

class SettingsGameplayPopup : public BaseView {
 public:
  engine::Event<>& HomeClicked() { return homeClicked_; }
  // Tells whether the Home button is enabled; empty means enabled.
  const std::function<bool()>& HomeEnabledResolver() const { return homeEnabledResolver_; }
  void SetHomeEnabledResolver(std::function<bool()> resolver) { homeEnabledResolver_ = std::move(resolver); }

 private:
  engine::Event<> homeClicked_;
  std::function<bool()> homeEnabledResolver_;
};

class SettingsMenuPopup : public BaseView {};

class ReplaySharePopup : public BaseView {
 public:
  // The thumbnail lives within the call; null shows a placeholder.
  virtual void Present(int levelIndex, const std::string& url, const engine::Texture2D* thumbnail) = 0;
  virtual void NotifyShareFinished() = 0;
};

class ShareWaitingPopup : public BaseView {
 public:
  static constexpr float AutoCloseSeconds = 15.0f;
  // Starts the spinner; negative values count as 0.
  virtual void Present(float minDisplaySeconds) = 0;
  // Hides at once when shown for at least the minimum, else when the minimum is reached.
  virtual void RequestClose() = 0;
};

}  // namespace Quorvel::UI
