#pragma once
// Plain stand-ins for the game's panels: each records the calls it gets (in `Calls`, one
// text per call), shows and hides at once (the Active style) and answers with settable
// values. The Click / Answer operations are what a player's tap would raise; those that
// publish go to the bus in the service locator (nothing without one).

#include <string>
#include <vector>

#include "ui/screens/contracts/Panels.h"

namespace Quorvel::UI {

// Sets the Active style on creation and records calls.
template <class Panel>
class StandIn : public Panel {
 public:
  std::vector<std::string> Calls;
  int Shows = 0;
  int Hides = 0;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override {
    if (!this->IsShow()) ++Shows;
    Panel::ShowView(std::move(onCompleted), ignoreTimeScale);
  }
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override {
    if (this->IsShow()) ++Hides;
    Panel::HideView(std::move(onCompleted), ignoreTimeScale);
  }
  void HideViewInstant() override {
    if (this->IsShow()) ++Hides;
    Panel::HideViewInstant();
  }
  StandIn() { this->Type = ViewType::Active; }
  // How many recorded calls begin with `call` (a name, or a name with its arguments).
  int CountOf(const std::string& call) const {
    int n = 0;
    for (const std::string& c : Calls) n += c.rfind(call, 0) == 0 ? 1 : 0;
    return n;
  }

 protected:
  void Note(std::string call) { Calls.push_back(std::move(call)); }
};

class StandInWinPanel final : public StandIn<WinPanelView> {
 public:
  // As the real panel does: a quote with coins is announced as CoinsAwardedSignal
  // ("level_win") when presented, for the screen flow to pay.
  bool PayReward = true;
  RectHandle Icon;
  Signals::LevelWonSignal LastWon;
  Meta::WinReward::WinRewardQuote LastQuote;

  void Present(const Signals::LevelWonSignal& won, const Meta::WinReward::WinRewardQuote& quote) override;
  void SetUnlockProgress(int completed, int required) override;
  void SetSharePending() override { Note("SetSharePending"); }
  void HideSharePending() override { Note("HideSharePending"); }
  void SetShareAvailable() override { Note("SetShareAvailable"); }
  void NotifyShareFinished() override { Note("NotifyShareFinished"); }
  RectHandle coinIcon() const override { return Icon; }
  // The continue button: raises ContinueClicked.
  void ClickContinue();
};

class StandInRevivePopup final : public StandIn<RevivePopup> {
 public:
  // Publish the answer and hide.
  void Decline();
  void Grant(int extraBalls, Meta::Revive::RevivePayment payment, int reviveNumber);
};

class StandInUnlockPanel final : public StandIn<UnlockPanelView> {
 public:
  bool Exiting = false;
  void Present(const Meta::Unlocks::UnlockReward& reward) override;
  bool IsExiting() const override { return Exiting; }
  // Hides and publishes UnlockAcknowledgedSignal.
  void Close();
};

class StandInMainMenu final : public StandIn<MainMenuView> {
 public:
  engine::Vector2 PlayPoint{0.5f, 0.5f};
  bool IntroHeld = false;

  engine::Vector2 PlayButtonViewportPoint() const override { return PlayPoint; }
  void HoldIntro() override;
  void ReleaseIntro() override;
  void ShowCovered() override;
  void DismissAtBoot() override;
  void ClickPlay() { PlayClicked().Invoke(); }
  void ClickSettings() { SettingsClicked().Invoke(); }
};

class StandInTabBar final : public MetaTabBar {
 public:
  std::vector<std::string> Calls;
  bool Visible = false;
  MenuTabId Current = MenuTabId::Home;
  bool ShopBadge = false;

  void Present(MenuTabId current) override;
  void Dismiss() override;
  void ParkHidden() override;
  void ReplayEnter() override;
  void SetBadge(MenuTabId tab, bool on) override;
  void Select(MenuTabId tab) { TabSelected().Invoke(tab); }
};

class StandInBuyBoosterPopup final : public StandIn<BuyBoosterPopup> {
 public:
  Boosters::BoosterId Booster = Boosters::BoosterId::BigCannon;
  void Present(Boosters::BoosterId booster) override;
  Boosters::BoosterId CurrentBooster() const override { return Booster; }
};

class StandInCoinShop final : public StandIn<CoinShopPopup> {
 public:
  int FreeCoinSeconds = NoFreeCoins;
  bool CloseButton = true;
  bool Closing = false;
  bool RefuseClose = false;  // a hide request leaves it shown
  RectHandle Origin;

  int SecondsUntilFreeCoinReady() const override { return FreeCoinSeconds; }
  bool HasCloseButton() const override { return CloseButton; }
  bool IsClosing() const override { return Closing; }
  RectHandle CoinFlyOrigin() const override { return Origin; }
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
};

class StandInDailyCoinPopup final : public StandIn<DailyCoinPopup> {
 public:
  Meta::DailyCoins::DailyCoinClaim OfferedClaim;
  bool Welcome = false;
  int WelcomeCoins = 0;
  RectHandle Origin;

  // Both present and show the popup.
  void Present(const Meta::DailyCoins::DailyCoinClaim& claim) override;
  void PresentWelcome(int coins) override;
  Meta::DailyCoins::DailyCoinClaim Offered() const override { return OfferedClaim; }
  bool IsWelcomeGift() const override { return Welcome; }
  // Both close the popup at once.
  void CompleteClaim(bool granted, const Meta::DailyCoins::DailyCoinClaim& committed) override;
  void CompleteGift(bool granted, int coins) override;
  RectHandle CoinFlyOrigin() const override { return Origin; }
  void ClickClaim() { ClaimRequested().Invoke(); }
};

class StandInRatePopup final : public StandIn<RatePopup> {
 public:
  void Answer(int stars) { Answered().Invoke(stars); }
  void OpenStore() { StoreOpened().Invoke(); }
};

class StandInSettingsGameplayPopup final : public StandIn<SettingsGameplayPopup> {
 public:
  // The Home button: raises HomeClicked when the resolver enables it.
  void ClickHome();
};

class StandInSettingsMenuPopup final : public StandIn<SettingsMenuPopup> {};

class StandInReplaySharePopup final : public StandIn<ReplaySharePopup> {
 public:
  bool LastHadThumbnail = false;
  void Present(int levelIndex, const std::string& url, const engine::Texture2D* thumbnail) override;
  void NotifyShareFinished() override { Note("NotifyShareFinished"); }
};

class StandInShareWaitingPopup final : public StandIn<ShareWaitingPopup> {
 public:
  void Present(float minDisplaySeconds) override;
  // Closes at once.
  void RequestClose() override;
};

}  // namespace Quorvel::UI
