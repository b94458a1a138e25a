/*
 * Pays out the starter and daily coin gifts, silently or through one shared popup. RequestCheck is
 * the entry point: it banks a silent starter gift, then starts a single watch that waits for a
 * calm menu or shop and calls TryPresent. The popup's claim event leads to the payout, and its
 * hiding triggers another check a frame later, which is how a daily gift can follow a starter
 * gift. Wire must run first, and Stop turns later checks into no-ops. Two failure flags keep a
 * claim that could not be stored from being offered again in a loop.
 */
#include "ui/flow/CoinGiftFlow.h"

#include <algorithm>

#include "core/GameServices.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoins.h"
#include "meta/economy/ResourceAnalytics.h"
#include "ui/flow/FlowContext.h"
#include "ui/flow/GameplayPopupCoordinator.h"

namespace Quorvel::UI {

void CoinGiftFlow::Wire() {
  // The null services go in first, so both pointers are usable after Wire even when the locator
  // has no service or hands back a null one.
  _dailyCoins = &Meta::DailyCoins::NullDailyCoinRewardService::Instance();
  _starterCoins = &Meta::StarterCoins::NullStarterCoinsService::Instance();
  if (Meta::DailyCoins::IDailyCoinRewardService* daily = nullptr; Core::GameServices::TryGet(daily) && daily) {
    _dailyCoins = daily;
  }
  if (Meta::StarterCoins::IStarterCoinsService* starter = nullptr; Core::GameServices::TryGet(starter) && starter) {
    _starterCoins = starter;
  }
  if (DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get()) {
    _flow.Hook(popup->ClaimRequested().Listen(engine::Action<>([this] { OnDailyClaimRequested(); })));
    _flow.Hook(popup->ViewHidden().Listen(engine::Action<>([this] { OnPopupHidden(); })));
  }
  if (MainMenuView* menu = _flow.panels.menuView.Get()) {
    _flow.Hook(menu->ViewShown().Listen(engine::Action<>([this] {
      // Only the daily failure is forgiven when the menu shows again; a failed starter claim stays
      // blocked for this object's lifetime.
      _dailyCoinsFailedThisVisit = false;
      RequestCheck();
    })));
  }
  _wired = true;
}

void CoinGiftFlow::Configure(const Flow::GameplayConfig* config) {
  // The default is set first, so a null config, an empty resource name or a failed load all leave
  // a valid delay.
  _dailyCoinDelay = GameplayPopupCoordinator::DailyCoinDefaultDelay;
  if (config && !config->dailyCoinReward.empty()) {
    Meta::DailyCoins::DailyCoinRewardConfig daily;
    if (engine::Resources::TryLoadConfig(config->dailyCoinReward, daily)) _dailyCoinDelay = daily.presentDelaySeconds;
  }
}

void CoinGiftFlow::RequestCheck() {
  if (!_wired || !Meta::CoinEconomy::Enabled()) return;
  // Runs ahead of the popup conditions, because a silent gift needs neither a popup nor a calm
  // screen.
  TryBankStarterCoinsSilently();
  // A running watch blocks a second one, so repeated requests are harmless. HasGiftToPresent asks
  // only whether the daily service is on, not whether a claim is pending, so a watch can end with
  // nothing shown.
  if (!_flow.panels.dailyCoinPopup || !HasGiftToPresent() || _watch || !_flow.host.IsActiveAndEnabled()) return;
  // On the menu or the coin shop once nothing else is up, after the gift's delay; looked at
  // every poll while the boot cover, the menu or the shop is still there to wait for.
  ModalArbiter::CalmWait wait;
  wait.pollSeconds = GameplayPopupCoordinator::DailyCoinPollSeconds;
  wait.holdSeconds = PresentDelay();
  wait.calm = [this] { return CanHostPopup(); };
  wait.worthWaiting = [this] { return IsWorthWaitingForSlot(); };
  wait.done = [this](bool calm) {
    if (calm) TryPresent();
  };
  _watch = _flow.modals.Start(_flow.host, std::move(wait));
}

void CoinGiftFlow::TryBankStarterCoinsSilently() {
  if (_starterCoinsFailedThisSession || !_starterCoins || !_starterCoins->IsEnabled() || !Meta::CoinEconomy::Enabled()) {
    return;
  }
  int pending = 0;
  if (!_starterCoins->TryGetPending(pending)) return;
  // A gift meant for the popup is left to it, but when there is no popup it is banked here, so the
  // player still gets the coins.
  if (_starterCoins->Presentation() != Meta::StarterCoins::StarterCoinsPresentation::Silent && _flow.panels.dailyCoinPopup) {
    return;
  }
  int coins = 0;
  if (Meta::IWallet* wallet = _flow.Wallet(); wallet && Meta::GiftPayout::ClaimStarter(*_starterCoins, *wallet, coins)) {
    AwardGiftCoins(coins, Meta::ResourceAnalytics::ReasonStarterCoins);
  } else {
    // Reached for a missing wallet as well as a failed claim. Nothing in this class clears the
    // flag, so neither is retried.
    _starterCoinsFailedThisSession = true;
  }
}

bool CoinGiftFlow::HasStarterCoinsToPresent() {
  int coins = 0;
  return !_starterCoinsFailedThisSession && _starterCoins && _starterCoins->IsEnabled() &&
         _starterCoins->Presentation() == Meta::StarterCoins::StarterCoinsPresentation::Popup &&
         _starterCoins->TryGetPending(coins);
}

bool CoinGiftFlow::GiftComing() {
  if (!_watch) return false;
  Meta::DailyCoins::DailyCoinClaim claim;
  // Unlike HasGiftToPresent, this also asks for a pending daily claim, so an enabled service with
  // nothing due does not count as a gift on its way.
  return HasStarterCoinsToPresent() || (HasDailyCoinsToOffer() && _dailyCoins->TryGetPending(claim));
}

bool CoinGiftFlow::HasDailyCoinsToOffer() const {
  return !_dailyCoinsFailedThisVisit && _dailyCoins && _dailyCoins->IsEnabled();
}

bool CoinGiftFlow::HasGiftToPresent() { return HasStarterCoinsToPresent() || HasDailyCoinsToOffer(); }

float CoinGiftFlow::PresentDelay() {
  // Uses the starter gift's delay whenever one is waiting, matching the order in which TryPresent
  // offers them.
  if (HasStarterCoinsToPresent()) return _starterCoins->PresentDelaySeconds();
  return _dailyCoinDelay;
}

bool CoinGiftFlow::CanHostPopup() const {
  DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get();
  CoinShopPopup* shop = _flow.panels.coinShopPopup.Get();
  return _flow.calls.bootCoverGone() && popup && !popup->IsShow() && (_flow.MenuCovers() || (shop && shop->IsShow())) &&
         _flow.modals.CanOpen(shop);
}

bool CoinGiftFlow::IsWorthWaitingForSlot() const {
  CoinShopPopup* shop = _flow.panels.coinShopPopup.Get();
  // The boot cover alone is reason enough to keep waiting, since the menu may not have appeared
  // yet. Once it is gone, leaving both menu and shop ends the wait.
  return !_flow.calls.bootCoverGone() || _flow.MenuCovers() || (shop && shop->IsShow());
}

// Short-circuits after a starter gift, so one call opens the popup at most once; the daily gift
// waits for the check after the popup hides.
bool CoinGiftFlow::TryPresent() { return TryPresentStarterCoins() || TryPresentDailyCoins(); }

bool CoinGiftFlow::TryPresentStarterCoins() {
  DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get();
  int coins = 0;
  if (!popup || !HasStarterCoinsToPresent() || !_starterCoins->TryGetPending(coins)) return false;
  // Both gifts share one popup and one claim event; this flag tells OnDailyClaimRequested which of
  // them is being claimed.
  _presentingStarterCoins = true;
  _flow.modals.Stamp();
  _flow.calls.applyCoinBar(popup, CoinBarSurface::DailyCoinReward);
  popup->PresentWelcome(coins);
  return true;
}

bool CoinGiftFlow::TryPresentDailyCoins() {
  DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get();
  Meta::DailyCoins::DailyCoinClaim claim;
  if (!popup || !HasDailyCoinsToOffer() || !_dailyCoins->TryGetPending(claim)) return false;
  _presentingStarterCoins = false;
  _flow.modals.Stamp();
  _flow.calls.applyCoinBar(popup, CoinBarSurface::DailyCoinReward);
  popup->Present(claim);
  return true;
}

void CoinGiftFlow::OnDailyClaimRequested() {
  DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get();
  if (!popup) return;
  if (_presentingStarterCoins || popup->IsWelcomeGift()) {
    OnStarterClaimRequested();
    return;
  }
  // The claim's save carries the coins; the award only flies them.
  Meta::DailyCoins::DailyCoinClaim committed = popup->Offered();
  Meta::IWallet* wallet = _flow.Wallet();
  const bool granted = wallet && Meta::GiftPayout::ClaimDaily(*_dailyCoins, *wallet, committed);
  if (granted) AwardGiftCoins(committed.TotalCoins(), Meta::ResourceAnalytics::ReasonDailyCoins);
  // Still owed, but offered again only on the next menu, so a store that keeps failing never
  // brings the popup back every second over Play.
  if (!granted) _dailyCoinsFailedThisVisit = true;
  // Called on success and failure alike, and after the failure flag is set, so a check prompted by
  // the popup closing already sees the refusal.
  popup->CompleteClaim(granted, committed);
}

void CoinGiftFlow::OnStarterClaimRequested() {
  int coins = 0;
  Meta::IWallet* wallet = _flow.Wallet();
  const bool granted = wallet && Meta::GiftPayout::ClaimStarter(*_starterCoins, *wallet, coins);
  if (granted) {
    AwardGiftCoins(coins, Meta::ResourceAnalytics::ReasonStarterCoins);
  } else {
    // Set before CompleteGift for the same reason: the next check must not offer this gift again.
    _starterCoinsFailedThisSession = true;
  }
  if (DailyCoinPopup* popup = _flow.panels.dailyCoinPopup.Get()) popup->CompleteGift(granted, coins);
}

void CoinGiftFlow::AwardGiftCoins(int coins, const std::string& reason) {
  if (coins < 1) return;
  // The gift's claim has already put the coins into the stored balance together with its
  // record (GiftPayout) and published them; the award's handler flies them. Without a bus
  // only the flight is left.
  if (_flow.bus) return;
  RectHandle origin;
  if (DailyCoinPopup* daily = _flow.panels.dailyCoinPopup.Get(); daily && daily->IsShow()) origin = daily->CoinFlyOrigin();
  CoinOverlayController* overlay = _flow.panels.coinOverlay.Get();
  // The stored balance already includes the gift, so the counter has to start lower: with 150
  // stored after a gift of 50, it runs from 100 to 150. When the popup is not showing, as with
  // silent banking, the origin stays empty and nothing flies.
  const int to = Meta::PlayerWallet::StoredCoins();
  if (overlay && origin && overlay->IsBarVisible()) overlay->Fly(origin, to - coins, to, nullptr);
  (void)reason;
}

void CoinGiftFlow::OnPopupHidden() {
  _presentingStarterCoins = false;
  // Looked at a frame later: a hide raises this before it has switched the popup off, and a
  // gift presented inside it would be switched off with it.
  _flow.host.StartRoutine(CheckNextFrame());
}

engine::Routine CoinGiftFlow::CheckNextFrame() {
  co_await engine::NextFrame{};
  RequestCheck();
}

void CoinGiftFlow::Stop() {
  _watch.Stop();
  // Also stops a CheckNextFrame that is still waiting, because its RequestCheck returns at once
  // when unwired.
  _wired = false;
}

}  // namespace Quorvel::UI
