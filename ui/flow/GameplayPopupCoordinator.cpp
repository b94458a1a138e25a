/*
 * Builds the flow parts on first use, then in OnStart subscribes them and itself to the bus and to
 * the panels that are set. A signal or panel event becomes a handler call here or in a part, and
 * the parts reach each other through the calls table of the shared FlowContext. Settings,
 * buy-booster and coin shop requests ask the modal arbiter for a turn before they show, while
 * ad-failure notices do not. A coin bar placement is held as a token until its panel hides or is
 * destroyed. OnDestroy stops routines and subscriptions before it hands back the remaining tokens.
 */
#include "ui/flow/GameplayPopupCoordinator.h"

#include <algorithm>
#include <utility>

#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/presentation/coins/CoinBarPresenter.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/CoinMath.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/RewardedAds.h"
#include "sdk/Bridge.h"
#include "ui/flow/FlowParts.h"
#include "ui/flow/GameTransitions.h"
#include "ui/framework/loading/ILoadingTask.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"

namespace Quorvel::UI {

// ============================================================ parts and their context

GameplayPopupCoordinator::Parts::Parts(GameplayPopupCoordinator& flow)
    : modals(UserModalDebounceSeconds, [] { return engine::Time::UnscaledNow(); }),
      context(flow, flow, modals),
      boot(context),
      levelEnd(context),
      share(context),
      gifts(context),
      analytics(context) {
  modals.Register(flow.ModalEntries());
  // The calls the parts make of the coordinator and of each other.
  FlowContext::Calls& calls = context.calls;
  // These closures keep a reference to the coordinator or the address of this Parts object, so a
  // Parts must stay where it was built. P() ensures that by making it on the heap and sharing the
  // pointer.
  calls.applyCoinBar = [&flow](BaseView* view, CoinBarSurface surface) { flow.ApplyCoinBar(view, surface); };
  calls.coinBarRequest = [&flow](CoinBarSurface surface, Coins::CoinBarSlot& slot) {
    return flow.TryGetCoinBarRequest(surface, slot);
  };
  calls.bootCoverGone = [this] { return boot.CoverGone(); };
  calls.revealWhenStarted = [this](const FlowContext::HandlePtr& handle, Signals::PresentCause cause) {
    boot.RevealWhenStarted(handle, cause);
  };
  calls.showMenuUnderCover = [this](const FlowContext::HandlePtr& handle) { boot.ShowMenuUnderCover(handle); };
  calls.tryShowPendingUnlock = [this] { levelEnd.TryShowPendingUnlock(); };
  calls.winShown = [this](WinPanelView& win) { share.OnWinShown(win); };
  calls.requestGiftCheck = [this] { gifts.RequestCheck(); };
  calls.sendLevelComplete = [this](int levelIndex, bool isWin) { analytics.SendLevelCompleteEvent(levelIndex, isWin); };
  // No user popup opens over a playing transition or the boot cover's task.
  modals.AddHold([] { return GameTransitions::IsPlaying(); });
  modals.AddHold([this] { return boot.TaskOpen(); });
}

GameplayPopupCoordinator::~GameplayPopupCoordinator() = default;

// Makes the parts on the first call, from const read-outs too, which is why the pointer is mutable
// and the const is cast away. The pointer is set only after the Parts constructor returns, so
// nothing that constructor runs may call P() or Ctx(): it would find no parts and start building
// another set.
GameplayPopupCoordinator::Parts& GameplayPopupCoordinator::P() const {
  if (!*_parts) {
    *_parts = std::make_shared<Parts>(const_cast<GameplayPopupCoordinator&>(*this));
  }
  return **_parts;
}

FlowContext& GameplayPopupCoordinator::Ctx() const { return P().context; }
// Like the read-outs below, this builds the parts when asked before OnStart.
int GameplayPopupCoordinator::LevelIndex() const { return P().context.levelIndex; }

bool GameplayPopupCoordinator::BootTaskOpen() const { return P().boot.TaskOpen(); }
bool GameplayPopupCoordinator::BootCoverGone() const { return P().boot.CoverGone(); }
bool GameplayPopupCoordinator::InterstitialPending() const { return P().levelEnd.InterstitialPending(); }
bool GameplayPopupCoordinator::DailyCoinWatchRunning() const { return P().gifts.WatchRunning(); }
bool GameplayPopupCoordinator::CoinGiftComing() { return P().gifts.GiftComing(); }
bool GameplayPopupCoordinator::RateScheduled() const { return P().levelEnd.RateScheduled(); }
std::size_t GameplayPopupCoordinator::PendingUnlocks() const { return P().levelEnd.PendingUnlocks(); }
std::optional<bool> GameplayPopupCoordinator::BannerShown() const { return P().analytics.BannerShown(); }

// ============================================================ wiring

void GameplayPopupCoordinator::OnStart() {
  Parts& parts = P();
  // The panels as composed (the parts may have been made before they were set).
  parts.modals.Register(ModalEntries());
  // A won level whose coins a kill kept from being paid is paid now, once.
  Ctx().PayOwedWinCoins();
  // Boot begins before the bus is looked up, so the path without a bus has something to finish.
  parts.boot.Begin();

  // Without a bus the boot is finished at once and nothing below is wired: no panel hooks, gates
  // or analytics. The pointer is cleared, and the handlers here test it before they publish.
  if (!Core::GameServices::TryGet(Ctx().bus) || !Ctx().bus) {
    Ctx().bus = nullptr;
    parts.boot.Finish();
    return;
  }
  // LevelLoaded is heard by the coordinator, which passes it on to the parts itself. That fixes
  // the order in which they reset; a part listening on its own would depend on the order of
  // delivery.
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnSettingsRequested);
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnLevelLoaded);
  Ctx().Listen(parts.boot, &BootPresentation::OnLevelStarted);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnLevelWon);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnLevelLost);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnReviveDeclined);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnUnlockProgress);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnObjectTypeUnlocked);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnUnlockRewarded);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnUnlockAcknowledged);
  Ctx().Listen(parts.levelEnd, &LevelEndFlow::OnLevelPresented);
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnCoinsAwarded);
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnBoosterPurchaseRequested);
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnCoinShopRequested);
  Ctx().Listen(parts.share, &ShareFlow::OnReplaySaving);
  Ctx().Listen(parts.share, &ShareFlow::OnReplaySaveFailed);
  Ctx().Listen(parts.share, &ShareFlow::OnReplayReady);
  Ctx().Listen(parts.share, &ShareFlow::OnShareButtonClicked);
  Ctx().Listen(parts.share, &ShareFlow::OnReplayShareRequested);
  Ctx().Listen(parts.share, &ShareFlow::OnReplayShareFinished);
  Ctx().ListenOn(this, &GameplayPopupCoordinator::OnAdFailed);
  _subscribed = true;

  parts.gifts.Wire();
  if (ShareWaitingPopup* waiting = shareWaitingPopup.Get()) {
    Ctx().Hook(waiting->ViewHidden().Listen(engine::Action<>([&parts] { parts.share.OnShareWaitingHidden(); })));
  }

  // Gates, the reward policy and the gift's delay.
  const Flow::GameplayConfig* config = Ctx().GameConfig();
  // Without a config the gate gets 0 levels.
  Ctx().menuGate = Meta::MenuGate(config ? config->levelsBeforeMenu : 0);
  parts.levelEnd.Configure(config);
  parts.gifts.Configure(config);

  // Banner and level analytics.
  parts.analytics.Configure(config);
  if (MainMenuView* menu = menuView.Get()) {
    Ctx().Hook(menu->ViewShown().Listen(engine::Action<>([&parts] { parts.analytics.RefreshBanner(); })));
    Ctx().Hook(menu->ViewHidden().Listen(engine::Action<>([&parts] { parts.analytics.RefreshBanner(); })));
  }
  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Ctx().Hook(shop->ViewShown().Listen(engine::Action<>([&parts] { parts.analytics.RefreshBanner(); })));
    Ctx().Hook(shop->ViewHidden().Listen(engine::Action<>([&parts] { parts.analytics.RefreshBanner(); })));
  }
  Ctx().Listen(parts.analytics, &LevelAnalytics::OnLevelPresented);
  Ctx().Listen(parts.analytics, &LevelAnalytics::OnBoosterActivated);
  Ctx().Listen(parts.analytics, &LevelAnalytics::OnReviveGranted);
  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Ctx().Hook(shop->ViewShown().Listen(engine::Action<>([&parts] { parts.analytics.OnCoinShopShown(); })));
  }
  if (BuyBoosterPopup* buy = buyBoosterPopup.Get()) {
    Ctx().Hook(buy->ViewShown().Listen(engine::Action<>([&parts] { parts.analytics.TrackShopEnter(); })));
  }

  ApplyCoinBarBaseSlot();

  // The composed overlay wins, and the global instance is the fallback, so taps on the bar are
  // heard even when no overlay reference was set on this component.
  _overlayForEvents = coinOverlay ? coinOverlay : engine::Handle<CoinOverlayController>();
  if (!_overlayForEvents && CoinOverlayController::Instance()) {
    _overlayForEvents = CoinOverlayController::Instance()->HandleAs<CoinOverlayController>();
  }
  if (CoinOverlayController* overlay = _overlayForEvents.Get()) {
    Ctx().Hook(overlay->BarClicked().Listen(engine::Action<>([this] { OnCoinBarClicked(); })));
  }

  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Ctx().Hook(shop->ViewHidden().Listen(engine::Action<>([this] { OnCoinShopHidden(); })));
    Ctx().Hook(shop->ViewShown().Listen(engine::Action<>([this] { RefreshTabBar(); })));
    Ctx().Hook(shop->ViewHidden().Listen(engine::Action<>([this] { RefreshTabBar(); })));
  }
  if (MetaTabBar* bar = tabBar.Get()) {
    Ctx().Hook(bar->TabSelected().Listen(engine::Action<MenuTabId>([this](MenuTabId id) { OnTabSelected(id); })));
  }
  if (RatePopup* rate = ratePopup.Get()) {
    Ctx().Hook(rate->Answered().Listen(engine::Action<int>([](int) {})));
    Ctx().Hook(rate->StoreOpened().Listen(engine::Action<>([&parts] { parts.levelEnd.OnRateStoreOpened(); })));
  }
  if (WinPanelView* win = winPanel.Get()) {
    Ctx().Hook(win->ContinueClicked().Listen(engine::Action<>([&parts] { parts.levelEnd.OnWinContinue(); })));
  }
  if (NoAdsAvailablePopup* noAds = noAdsPopup.Get()) {
    Ctx().Hook(noAds->RetryRequested.Listen(engine::Action<>([this] { OnAdRetryRequested(); })));
    Ctx().Hook(noAds->Dismissed.Listen(engine::Action<>([this] { OnAdRetryDismissed(); })));
  }
  if (SettingsGameplayPopup* settings = settingsPopup.Get()) {
    Ctx().Hook(settings->ViewHidden().Listen(engine::Action<>([this] { OnSettingsHidden(); })));
    Ctx().Hook(settings->HomeClicked().Listen(engine::Action<>([&parts] { parts.levelEnd.OnHomeClicked(); })));
    std::weak_ptr<char> alive = Ctx().Alive();
    // The popup keeps this resolver and may ask it after the coordinator is gone. The weak token
    // is therefore tested first, before Ctx() touches the captured object; OnDestroy also takes
    // the resolver away.
    settings->SetHomeEnabledResolver([this, alive] { return !alive.expired() && Ctx().menuGate.IsUnlocked(); });
  }

  MainMenuView* menu = menuView.Get();
  // Everything after this needs the menu. Wiring that must also work without one belongs above
  // this return.
  if (!menu) return;
  Ctx().Hook(menu->PlayClicked().Listen(engine::Action<>([&parts] { parts.levelEnd.OnMenuPlayClicked(); })));
  Ctx().Hook(menu->SettingsClicked().Listen(engine::Action<>([this] { OnMenuSettingsClicked(); })));
  Ctx().Hook(menu->ViewHidden().Listen(engine::Action<>([&parts] { parts.levelEnd.OnMenuHidden(); })));
  Ctx().Hook(menu->ViewShown().Listen(engine::Action<>([this] { RefreshTabBar(); })));
  Ctx().Hook(menu->ViewHidden().Listen(engine::Action<>([this] { RefreshTabBar(); })));
  // Comes last, so that the menu's shown and hidden hooks are already in place when it is
  // presented.
  parts.boot.PresentMenuAtStart();
}

// Resets the flow for a new level. The context gets the new index and difficulty first, because
// the parts called afterwards share that context; modals are hidden next, then coins are settled,
// and the tab bar is redrawn last from what is still shown.
void GameplayPopupCoordinator::OnLevelLoaded(Signals::LevelLoadedSignal signal) {
  Parts& parts = P();
  Ctx().levelIndex = signal.LevelIndex;
  Ctx().levelDifficulty = signal.Difficulty;
  parts.analytics.RefreshBanner();
  parts.share.Reset();
  parts.analytics.OnLevelLoaded();
  // Must be cleared before the modals are hidden: if that hides the coin shop, OnCoinShopHidden
  // would otherwise bring the buy-booster popup up over the new level.
  _returnToBuyBooster = false;
  parts.boot.OnLevelLoaded();
  parts.levelEnd.OnLevelLoaded();
  parts.modals.HideInstantly(ModalArbiter::ClearedOnLoad);
  // Under the cover (or with no transition) the panel the coins flew from is gone: they land
  // now, not over the next level with its bar hidden.
  Ctx().FinishCoinFlights();
  // A win panel hidden before it paid leaves its coins owed: paid here, not lost.
  Ctx().PayOwedWinCoins();
  RefreshTabBar();
}

// Takes the wiring down in an order that keeps late calls out: the resolver goes and the context
// is marked dead first, then the panel hooks are dropped and routines stopped, and coin bar tokens
// are disposed after that, when the context's panel hooks can no longer react.
void GameplayPopupCoordinator::OnDestroy() {
  Parts& parts = P();
  if (SettingsGameplayPopup* settings = settingsPopup.Get()) settings->SetHomeEnabledResolver({});
  Ctx().Die();
  parts.boot.Stop();
  Ctx().Unhook();
  if (_badgeRefresh) StopRoutine(_badgeRefresh);
  _badgeRefresh = {};
  parts.boot.StopRoutines();
  parts.levelEnd.StopRate();
  parts.gifts.Stop();
  // A token is not given back by dropping it here, so each is disposed explicitly. Clearing the
  // list then ends the ViewHidden subscriptions stored beside them, whose callbacks hold this
  // component's address.
  for (CoinBarPlacement& placement : *_slotTokens) {
    if (placement.token) placement.token->Dispose();
  }
  _slotTokens->clear();
  Ctx().StopListening();
  _subscribed = false;
}

void GameplayPopupCoordinator::OnApplicationPause(bool paused) {
  // Acts on the resume, not on the pause.
  if (!paused) P().gifts.RequestCheck();
}

// ============================================================ popups, coin shop and coin bar

void GameplayPopupCoordinator::OnSettingsRequested(Signals::SettingsRequestedSignal) {
  SettingsGameplayPopup* popup = settingsPopup.Get();
  // TryReserve stands last on purpose: a missing or already open popup ends the test early, so a
  // request that could show nothing does not take a turn from the arbiter. The other openers keep
  // the same order.
  if (!popup || popup->IsShow() || !P().modals.TryReserve()) return;
  // Paired with the resume in OnSettingsHidden. The settings popup of the main menu is a different
  // panel and publishes neither signal.
  if (Ctx().bus) Ctx().bus->Publish(Signals::GamePausedSignal{});
  Ctx().ShowSurface(popup, CoinBarSurface::SettingsGameplay);
}

void GameplayPopupCoordinator::OnSettingsHidden() {
  if (Ctx().bus) Ctx().bus->Publish(Signals::GameResumedSignal{});
}

void GameplayPopupCoordinator::OnMenuSettingsClicked() {
  SettingsMenuPopup* popup = settingsMenuPopupPopup.Get();
  if (!popup || popup->IsShow() || !P().modals.TryReserve()) return;
  Ctx().ShowSurface(popup, CoinBarSurface::SettingsMenu);
}

void GameplayPopupCoordinator::OnBoosterPurchaseRequested(Signals::BoosterPurchaseRequestedSignal signal) {
  BuyBoosterPopup* popup = buyBoosterPopup.Get();
  if (!Meta::CoinEconomy::Enabled() || !popup || popup->IsShow() || !P().modals.TryReserve()) return;
  // The booster is set before the popup is shown. The signal must carry a valid BoosterId number,
  // since the cast takes it as it is.
  popup->Present(static_cast<Boosters::BoosterId>(signal.BoosterId));
  Ctx().ShowSurface(popup, CoinBarSurface::BuyBooster);
}

void GameplayPopupCoordinator::OnCoinShopRequested(Signals::CoinShopRequestedSignal) {
  CoinShopPopup* shop = coinShopPopup.Get();
  if (!Meta::CoinEconomy::Enabled() || !shop || shop->IsShow()) return;
  // The shop can be left by its own close button or by the Home tab. With neither present the
  // player would be stuck in it, so it is not opened.
  if (!tabBar && !shop->HasCloseButton()) {
    engine::Log::Warning(
        "[Shop] Chưa nối MetaTabBar và trang cũng không có nút X — không mở shop vì sẽ không có đường ra. Chạy "
        "Quorvel ▸ UI ▸ Popups ▸ Rebuild Meta Tab Bar (Shop/Home).");
    return;
  }
  ModalArbiter& modals = P().modals;
  BuyBoosterPopup* buy = buyBoosterPopup.Get();
  if (buy && buy->IsShow()) {
    // The shop takes the buy-booster popup's turn and gives it back when it closes.
    if (!modals.CanOpen(buy)) return;
    // The booster is read while its popup is still shown, for OnCoinShopHidden to use later. No
    // other place sets this flag, so a shop opened without the buy-booster popup showing just
    // closes.
    _returnToBuyBooster = true;
    _returnBooster = buy->CurrentBooster();
    modals.Stamp();
    buy->HideView();
  } else if (!modals.TryReserve()) {
    return;
  }
  Ctx().ShowSurface(shop, CoinBarSurface::CoinShop);
}

void GameplayPopupCoordinator::OnCoinShopHidden() {
  // The flag is used up before the checks below. If the popup cannot return now, because a
  // transition plays or another arbitrated popup is up, the return is dropped and does not
  // surprise the player at a later closing.
  if (!_returnToBuyBooster) return;
  _returnToBuyBooster = false;
  BuyBoosterPopup* buy = buyBoosterPopup.Get();
  if (!buy || buy->IsShow() || GameTransitions::IsPlaying() || P().modals.AnyShown(ModalArbiter::Arbitrated)) return;
  // The turn is stamped without TryReserve, which could refuse it: this gives back a popup the
  // player already had and is not a new request.
  P().modals.Stamp();
  buy->Present(_returnBooster);
  Ctx().ShowSurface(buy, CoinBarSurface::BuyBooster);
}

void GameplayPopupCoordinator::OnCoinBarClicked() {
  if (!Meta::CoinEconomy::Enabled()) return;
  AudioKit::AudioHelper::PlaySoundAll();
  // Goes over the bus instead of opening the shop directly, so the bar, the Shop tab and other
  // senders all meet the same checks in OnCoinShopRequested.
  if (Ctx().bus) Ctx().bus->Publish(Signals::CoinShopRequestedSignal{});
}

void GameplayPopupCoordinator::OnTabSelected(MenuTabId id) {
  if (id == MenuTabId::Home) {
    if (CoinShopPopup* shop = coinShopPopup.Get(); shop && shop->IsShow()) {
      shop->HideView();
      // Still shown and not closing means the view ignored the request to hide; the player feels a
      // refusal instead of nothing.
      if (shop->IsShow() && !shop->IsClosing()) HapticKit::HapticHelper::Nope();
    }
  } else if (id == MenuTabId::Shop) {
    if (Ctx().bus) Ctx().bus->Publish(Signals::CoinShopRequestedSignal{});
  }
  // Redraws the bar from what is really on screen, so a tab whose request was refused does not
  // stay selected.
  RefreshTabBar();
}

void GameplayPopupCoordinator::RefreshTabBar() {
  MetaTabBar* bar = tabBar.Get();
  if (!bar) return;
  CoinShopPopup* shop = coinShopPopup.Get();
  // A closing shop no longer counts as current. If MenuCovers() holds while the shop animates out,
  // the bar already moves to Home; if it does not, the bar is dismissed.
  const bool shopCurrent = shop && shop->IsShow() && !shop->IsClosing();
  if (Meta::CoinEconomy::Enabled() && (shopCurrent || Ctx().MenuCovers())) {
    bar->Present(shopCurrent ? MenuTabId::Shop : MenuTabId::Home);
    RefreshShopBadge(shopCurrent);
    return;
  }
  // With the bar gone nothing needs the countdown, and the next Present starts it again through
  // RefreshShopBadge.
  if (_badgeRefresh) StopRoutine(_badgeRefresh);
  _badgeRefresh = {};
  bar->Dismiss();
}

void GameplayPopupCoordinator::RefreshShopBadge(bool shopIsCurrent) {
  if (_badgeRefresh) StopRoutine(_badgeRefresh);
  _badgeRefresh = {};
  MetaTabBar* bar = tabBar.Get();
  if (!bar) return;
  CoinShopPopup* shop = coinShopPopup.Get();
  const int seconds = shop ? shop->SecondsUntilFreeCoinReady() : CoinShopPopup::NoFreeCoins;
  // This marker is not a time, so it is sorted out before the comparisons below can read it as
  // one.
  if (seconds == CoinShopPopup::NoFreeCoins) {
    bar->SetBadge(MenuTabId::Shop, false);
    return;
  }
  bar->SetBadge(MenuTabId::Shop, seconds < 1 && !shopIsCurrent);
  // The extra quarter second lets the wait end after the countdown has run out. With 90 seconds
  // left the badge is off and the routine wakes after 90.25; a reading of 0 then lights the badge,
  // unless the shop is current, and starts no new wait. If 1 second were still left, it would wait
  // another 1.25.
  if (seconds > 0) _badgeRefresh = StartRoutine(BadgeRefreshRoutine(static_cast<float>(seconds) + 0.25f, shopIsCurrent));
}

engine::Routine GameplayPopupCoordinator::BadgeRefreshRoutine(float seconds, bool shopIsCurrent) {
  co_await engine::WaitRealSeconds(seconds);
  // The handle is cleared before the refresh, which stops whatever routine it holds; otherwise
  // this routine would stop itself while running. The flag passed on stays right because showing
  // or hiding the shop goes through RefreshTabBar, which replaces the routine.
  _badgeRefresh = {};
  RefreshShopBadge(shopIsCurrent);
}

void GameplayPopupCoordinator::OnAdFailed(Signals::AdFailedSignal signal) {
  // Falls through in steps: the no-internet popup when that is the reason and the popup is set,
  // else the general no-ads popup, else a log line. A lost connection without its own popup thus
  // still shows the general one.
  if (signal.Reason == Meta::AdFailure::NoInternet && noInternetPopup) {
    noInternetPopup->Show();
    return;
  }
  if (NoAdsAvailablePopup* noAds = noAdsPopup.Get()) {
    ApplyCoinBar(noAds, CoinBarSurface::NoAds);
    noAds->ShowView(AdsRewardType::None);
    return;
  }
  engine::Log::Warning(engine::Format("[Ads] Trượt ({0}) ở '{1}' nhưng canvas ",
                                      engine::EnumName(signal.Reason).value_or("?"), signal.Placement) +
                       "không có NoAdsAvailablePopup — thêm popup đó vào canvas của màn chơi.");
}

void GameplayPopupCoordinator::OnAdRetryRequested() {
  // The guard remembers the failed request, so the popup needs no knowledge of which ad it was.
  // Dismissing the popup makes the guard forget it; with no guard both do nothing.
  if (Meta::GuardedRewardedAdService* guard = Meta::AdServices::Guard()) guard->RetryLast();
}

void GameplayPopupCoordinator::OnAdRetryDismissed() {
  if (Meta::GuardedRewardedAdService* guard = Meta::AdServices::Guard()) guard->ForgetPending();
}

// False means the surface asks for nothing, and ApplyCoinBar then leaves the bar alone. A disabled
// economy is different: it answers true with Hidden, a real request to hide the bar.
bool GameplayPopupCoordinator::TryGetCoinBarRequest(CoinBarSurface surface, Coins::CoinBarSlot& slot) const {
  if (!Meta::CoinEconomy::Enabled()) {
    slot = Coins::CoinBarSlot::Hidden;
    return true;
  }
  if (coinBarVisibility) return coinBarVisibility->TryGetRequest(surface, slot);
  return CoinBarVisibilityConfig::TryResolve(CoinBarVisibilityConfig::DefaultFor(surface), slot);
}

void GameplayPopupCoordinator::ApplyCoinBar(BaseView* view, CoinBarSurface surface) {
  if (!view) return;
  ReleaseCoinBarsOfGoneViews();
  const engine::Handle<BaseView> handle = engine::HandleOf(*view);
  for (const CoinBarPlacement& placement : *_slotTokens) {
    // One placement per panel: a second call for a panel that still holds one changes nothing,
    // even with another surface.
    if (placement.view == handle) return;
  }
  CoinOverlayController* overlay = Ctx().Overlay();
  Coins::CoinBarSlot slot{};
  if (!overlay || !TryGetCoinBarRequest(surface, slot) || !overlay->Presenter()) return;
  // The bar stays placed for as long as this token is kept. The callback captures the handle and
  // not the panel's pointer, so it can find its entry without touching the panel.
  CoinBarPlacement placement{handle, overlay->RequestSlot(slot), {}};
  // The bar goes back as soon as the panel starts to close.
  placement.hidden = view->ViewHidden().Listen(engine::Action<>([this, handle] { ReleaseCoinBar(handle); }));
  _slotTokens->push_back(std::move(placement));
}

void GameplayPopupCoordinator::ReleaseCoinBar(const engine::Handle<BaseView>& view) {
  auto& placements = *_slotTokens;
  auto it = std::find_if(placements.begin(), placements.end(), [&view](const CoinBarPlacement& p) { return p.view == view; });
  if (it == placements.end()) return;
  // The token is moved out first because erasing destroys the entry. `view` may be the handle
  // captured by the very callback being erased, so it must not be read after that. Dispose runs
  // last, when the list is whole again, in case it leads back here.
  auto token = std::move(it->token);
  // Erasing drops the subscription that may be running; the event list is a snapshot.
  placements.erase(it);
  if (token) token->Dispose();
}

void GameplayPopupCoordinator::ReleaseCoinBarsOfGoneViews() {
  auto& placements = *_slotTokens;
  for (std::size_t i = 0; i < placements.size();) {
    // The index moves on only past a live panel. With three placements and the second one's panel
    // gone, index 1 is erased, the third slides into index 1 and is tested next; advancing there
    // would skip it.
    if (placements[i].view) {
      ++i;
      continue;
    }
    auto token = std::move(placements[i].token);
    placements.erase(placements.begin() + static_cast<std::ptrdiff_t>(i));
    if (token) token->Dispose();
  }
}

std::size_t GameplayPopupCoordinator::OpenCoinBarSlots() const {
  // Counts live panels and not list entries, so a destroyed panel is left out even before the next
  // sweep removes its entry.
  return static_cast<std::size_t>(std::count_if(_slotTokens->begin(), _slotTokens->end(),
                                                [](const CoinBarPlacement& p) { return static_cast<bool>(p.view); }));
}

void GameplayPopupCoordinator::OnUpdate() {
  // A panel destroyed while shown may never report that it was hidden, so its placement is looked
  // for on each update.
  if (!_slotTokens->empty()) ReleaseCoinBarsOfGoneViews();
}

void GameplayPopupCoordinator::ApplyCoinBarBaseSlot() {
  CoinOverlayController* overlay = Ctx().Overlay();
  // Without a visibility config the overlay keeps its own base slot, even when the economy is off.
  if (!coinBarVisibility || !overlay) return;
  overlay->SetBaseSlot(Meta::CoinEconomy::Enabled() ? coinBarVisibility->GameplayBaseSlot() : Coins::CoinBarSlot::Hidden);
}

void GameplayPopupCoordinator::OnCoinsAwarded(Signals::CoinsAwardedSignal signal) {
  if (!Meta::CoinEconomy::Enabled() || signal.Amount <= 0) return;
  Meta::IWallet* wallet = Ctx().Wallet();
  if (!wallet) return;
  // Payment comes before anything visual: the checks below decide only whether coins are seen
  // flying, so a hidden bar or a missing origin costs the player nothing. An empty result means
  // nothing was paid and nothing flies.
  const auto paid = Meta::AwardPayer(*wallet).Pay(signal);
  if (!paid) return;
  const int from = paid->from;
  RectHandle origin;
  // More than one of these panels can be shown at once; the first match in this order gives the
  // starting point. If none is shown, the origin stays empty and there is no flight.
  if (DailyCoinPopup* daily = dailyCoinPopup.Get(); daily && daily->IsShow()) {
    origin = daily->CoinFlyOrigin();
  } else if (WinPanelView* win = winPanel.Get(); win && win->IsShow()) {
    origin = win->coinIcon();
  } else if (CoinShopPopup* shop = coinShopPopup.Get(); shop && shop->IsShow()) {
    origin = shop->CoinFlyOrigin();
  }
  CoinOverlayController* overlay = coinOverlay.Get();
  // The balance saturates at the int limit, and so does the flight's count.
  if (overlay && origin && overlay->IsBarVisible()) {
    // Passes the counts to start from and to end at. From 120 with an award of 50 the end is 170;
    // from 2147483640 the same award ends at 2147483647, so the flight counts up by 7 instead of
    // overflowing.
    overlay->Fly(origin, from, Meta::CoinMath::Add(from, signal.Amount), nullptr);
  }
}


}  // namespace Quorvel::UI
