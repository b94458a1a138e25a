#include "ui/screens/contracts/StandInPanels.h"

#include "core/GameServices.h"
#include "core/IEventBus.h"

namespace Quorvel::UI {
namespace {

// Looks the bus up on each call rather than caching it, so a bus registered or replaced between
// two calls is honoured. Without one the signal is dropped, not queued.
template <class T>
void PublishIfBus(const T& signal) {
  Core::IEventBus* bus = nullptr;
  if (Core::GameServices::TryGet(bus) && bus) bus->Publish(signal);
}

std::string Num(int v) { return std::to_string(v); }

template <class E>
std::string Name(E v) {
  // A value without a known name becomes "?", so the call is still recorded, for example as
  // "Present(?)".
  return std::string(engine::EnumName(v).value_or("?"));
}

}  // namespace

void StandInWinPanel::Present(const Signals::LevelWonSignal& won, const Meta::WinReward::WinRewardQuote& quote) {
  LastWon = won;
  LastQuote = quote;
  Note("Present(" + Num(won.LevelIndex) + "," + Num(won.BallsLeft) + "," + Num(quote.BaseCoins) + ")");
  // With PayReward off, or a quote without coins, the panel is still recorded as presented but
  // nothing is announced. A quote of 50 base coins sends 50 in both amount arguments.
  if (PayReward && quote.HasCoins()) {
    PublishIfBus(Signals::CoinsAwardedSignal(quote.BaseCoins, quote.BaseCoins, "level_win", std::string(), false));
  }
}

void StandInWinPanel::SetUnlockProgress(int completed, int required) {
  Note("SetUnlockProgress(" + Num(completed) + "," + Num(required) + ")");
}

void StandInWinPanel::ClickContinue() { ContinueClicked().Invoke(); }

void StandInRevivePopup::Decline() {
  Note("Decline");
  HideView();
  PublishIfBus(Signals::ReviveDeclinedSignal{});
}

void StandInRevivePopup::Grant(int extraBalls, Meta::Revive::RevivePayment payment, int reviveNumber) {
  Note("Grant(" + Num(extraBalls) + ")");
  HideView();
  PublishIfBus(Signals::ReviveGrantedSignal(extraBalls, payment, reviveNumber));
}

void StandInUnlockPanel::Present(const Meta::Unlocks::UnlockReward& reward) {
  Note("Present(" + Num(reward.Id) + "," + reward.DisplayName + ")");
}

void StandInUnlockPanel::Close() {
  Note("Close");
  HideView();
  PublishIfBus(Signals::UnlockAcknowledgedSignal{});
}

void StandInMainMenu::HoldIntro() {
  Note("HoldIntro");
  IntroHeld = true;
}

void StandInMainMenu::ReleaseIntro() {
  Note("ReleaseIntro");
  IntroHeld = false;
}

void StandInMainMenu::ShowCovered() {
  Note("ShowCovered");
  // A menu already on screen keeps its IntroHeld value, so a released intro is not held again.
  if (IsShow()) return;
  // Set before ShowView so that whatever runs during the show already sees the intro as held.
  IntroHeld = true;
  ShowView();
}

void StandInMainMenu::DismissAtBoot() {
  Note("DismissAtBoot");
  // Only the shown case goes through HideViewInstant and raises Hides. A menu that was never shown
  // has its object switched off directly, and Hides stays as it was.
  if (IsShow()) {
    HideViewInstant();
    return;
  }
  Owner().SetActive(false);
}

// The tab bar does not derive from StandIn, so it writes to its own Calls and has a Visible flag
// instead of show and hide counts.
void StandInTabBar::Present(MenuTabId current) {
  Calls.push_back("Present(" + Name(current) + ")");
  Visible = true;
  Current = current;
}

void StandInTabBar::Dismiss() {
  Calls.push_back("Dismiss");
  Visible = false;
}

void StandInTabBar::ParkHidden() { Calls.push_back("ParkHidden"); }
void StandInTabBar::ReplayEnter() { Calls.push_back("ReplayEnter"); }

void StandInTabBar::SetBadge(MenuTabId tab, bool on) {
  Calls.push_back("SetBadge(" + Name(tab) + "," + (on ? "on" : "off") + ")");
  // Only the shop badge is kept as state; for other tabs the recorded text is the sole trace.
  if (tab == MenuTabId::Shop) ShopBadge = on;
}

void StandInBuyBoosterPopup::Present(Boosters::BoosterId booster) {
  Booster = booster;
  Note("Present(" + Name(booster) + ")");
}

void StandInCoinShop::HideView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  // A refused hide is not counted in Hides, and onCompleted is dropped without being invoked, so a
  // caller waiting for it gets no answer.
  if (RefuseClose) {
    Note("HideRefused");
    return;
  }
  StandIn<CoinShopPopup>::HideView(std::move(onCompleted), ignoreTimeScale);
}

void StandInDailyCoinPopup::Present(const Meta::DailyCoins::DailyCoinClaim& claim) {
  OfferedClaim = claim;
  Welcome = false;
  Note("Present(" + Num(claim.TotalCoins()) + ")");
  ShowView();
}

void StandInDailyCoinPopup::PresentWelcome(int coins) {
  // OfferedClaim keeps the claim of an earlier Present, so IsWelcomeGift tells which of the two
  // offers is current.
  Welcome = true;
  WelcomeCoins = coins;
  Note("PresentWelcome(" + Num(coins) + ")");
  ShowView();
}

// The popup closes whether the claim was granted or refused; the outcome shows only in the text.
void StandInDailyCoinPopup::CompleteClaim(bool granted, const Meta::DailyCoins::DailyCoinClaim& committed) {
  Note(std::string("CompleteClaim(") + (granted ? "granted" : "refused") + "," + Num(committed.TotalCoins()) + ")");
  HideView();
}

void StandInDailyCoinPopup::CompleteGift(bool granted, int coins) {
  Note(std::string("CompleteGift(") + (granted ? "granted" : "refused") + "," + Num(coins) + ")");
  HideView();
}

void StandInSettingsGameplayPopup::ClickHome() {
  // An empty resolver counts as enabled; only one that returns false blocks the click.
  const auto& enabled = HomeEnabledResolver();
  if (enabled && !enabled()) {
    Note("HomeDisabled");
    return;
  }
  HomeClicked().Invoke();
}

void StandInReplaySharePopup::Present(int levelIndex, const std::string& url, const engine::Texture2D* thumbnail) {
  LastHadThumbnail = thumbnail != nullptr;
  Note("Present(" + Num(levelIndex) + "," + url + ")");
}

void StandInShareWaitingPopup::Present(float minDisplaySeconds) {
  // Recorded in whole milliseconds, cut rather than rounded: 0.25 gives "Present(250ms)" and a
  // negative time gives 0.
  Note("Present(" + Num(static_cast<int>(minDisplaySeconds < 0 ? 0 : minDisplaySeconds * 1000)) + "ms)");
}

void StandInShareWaitingPopup::RequestClose() {
  Note("RequestClose");
  HideView();
}

}  // namespace Quorvel::UI
