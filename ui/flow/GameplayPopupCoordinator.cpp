#include "ui/flow/GameplayPopupCoordinator.h"

#include <algorithm>
#include <utility>

#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "gameplay/loop/ShotBudget.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/presentation/coins/CoinBarPresenter.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/ReplayServices.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoins.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"
#include "sdk/AppLovinEvents.h"
#include "sdk/Bridge.h"
#include "sdk/BridgeOV.h"
#include "ui/flow/GameTransitions.h"
#include "ui/framework/loading/ILoadingTask.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"

namespace Quorvel::UI {

using Signals::PresentCause;

namespace {

bool Shown(const BaseView* view) { return view && view->IsShow(); }

}  // namespace

// ============================================================ set-up, boot, presentation

Bridge* GameplayPopupCoordinator::ExistingBridge() {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->FindFirst<Bridge>(true) : nullptr;
}

const Flow::GameplayConfig* GameplayPopupCoordinator::GameConfig() const {
  Flow::IGameplayFlow* flow = nullptr;
  if (!Core::GameServices::TryGet(flow) || !flow) return nullptr;
  return flow->Config();
}

CoinOverlayController* GameplayPopupCoordinator::Overlay() const {
  if (CoinOverlayController* o = coinOverlay.Get()) return o;
  return CoinOverlayController::Instance();
}

void GameplayPopupCoordinator::OnStart() {
  _bootCoverGone = !loadingScreen;
  BeginBootLoading();

  if (!Core::GameServices::TryGet(_bus) || !_bus) {
    _bus = nullptr;
    FinishBootLoading();
    return;
  }
  Core::IEventBus& bus = *_bus;
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnSettingsRequested));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnLevelLoaded));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnLevelStarted));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnLevelWon));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnLevelLost));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReviveDeclined));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnUnlockProgress));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnObjectTypeUnlocked));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnUnlockRewarded));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnUnlockAcknowledged));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnCoinsAwarded));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnBoosterPurchaseRequested));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnCoinShopRequested));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReplaySaving));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReplaySaveFailed));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReplayReady));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnShareButtonClicked));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReplayShareRequested));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReplayShareFinished));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnAdFailed));
  _subscribed = true;

  // Coin gifts.
  _dailyCoins = &Meta::DailyCoins::NullDailyCoinRewardService::Instance();
  _starterCoins = &Meta::StarterCoins::NullStarterCoinsService::Instance();
  if (Meta::DailyCoins::IDailyCoinRewardService* daily = nullptr; Core::GameServices::TryGet(daily) && daily) {
    _dailyCoins = daily;
  }
  if (Meta::StarterCoins::IStarterCoinsService* starter = nullptr; Core::GameServices::TryGet(starter) && starter) {
    _starterCoins = starter;
  }
  if (DailyCoinPopup* popup = dailyCoinPopup.Get()) {
    Hook(popup->ClaimRequested().Listen(engine::Action<>([this] { OnDailyCoinClaimRequested(); })));
    Hook(popup->ViewHidden().Listen(engine::Action<>([this] { OnCoinGiftPopupHidden(); })));
  }
  if (MainMenuView* menu = menuView.Get()) {
    Hook(menu->ViewShown().Listen(engine::Action<>([this] { RequestCoinGiftCheck(); })));
  }
  _dailyCoinsWired = true;

  if (ShareWaitingPopup* waiting = shareWaitingPopup.Get()) {
    Hook(waiting->ViewHidden().Listen(engine::Action<>([this] { OnShareWaitingHidden(); })));
  }

  // Gates and the reward policy.
  const Flow::GameplayConfig* config = GameConfig();
  _menuGate = Meta::MenuGate(config ? config->levelsBeforeMenu : 0);
  _rateGate = Meta::RateGate(config ? config->rateAtLevel : 0);
  _rateDelaySeconds = config ? config->rateDelaySeconds : 1.2f;
  _winRewardPolicy = std::make_shared<Meta::WinReward::WinRewardPolicy>(
      config ? std::optional<Meta::WinReward::WinRewardSettings>(config->winReward) : std::nullopt);
  _dailyCoinDelay = DailyCoinDefaultDelay;
  if (config && !config->dailyCoinReward.empty()) {
    Meta::DailyCoins::DailyCoinRewardConfig daily;
    if (engine::Resources::TryLoadConfig(config->dailyCoinReward, daily)) _dailyCoinDelay = daily.presentDelaySeconds;
  }

  // Banner and level analytics.
  _bannerAfterLevel = config ? config->bannerAfterLevel : NoBannerLevel;
  if (MainMenuView* menu = menuView.Get()) {
    Hook(menu->ViewShown().Listen(engine::Action<>([this] { RefreshBanner(); })));
    Hook(menu->ViewHidden().Listen(engine::Action<>([this] { RefreshBanner(); })));
  }
  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Hook(shop->ViewShown().Listen(engine::Action<>([this] { RefreshBanner(); })));
    Hook(shop->ViewHidden().Listen(engine::Action<>([this] { RefreshBanner(); })));
  }
  _bannerWired = true;
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnLevelPresentedForEvents));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnBoosterActivatedForEvents));
  _busTokens->push_back(bus.Listen(this, &GameplayPopupCoordinator::OnReviveGrantedForEvents));
  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Hook(shop->ViewShown().Listen(engine::Action<>([this] { OnCoinShopShownForEvents(); })));
  }
  if (BuyBoosterPopup* buy = buyBoosterPopup.Get()) {
    Hook(buy->ViewShown().Listen(engine::Action<>([this] { TrackShopEnter(); })));
  }
  _levelEventsWired = true;

  ApplyCoinBarBaseSlot();

  _overlayForEvents = coinOverlay ? coinOverlay : engine::Handle<CoinOverlayController>();
  if (!_overlayForEvents && CoinOverlayController::Instance()) {
    _overlayForEvents = CoinOverlayController::Instance()->HandleAs<CoinOverlayController>();
  }
  if (CoinOverlayController* overlay = _overlayForEvents.Get()) {
    Hook(overlay->BarClicked().Listen(engine::Action<>([this] { OnCoinBarClicked(); })));
  }

  if (CoinShopPopup* shop = coinShopPopup.Get()) {
    Hook(shop->ViewHidden().Listen(engine::Action<>([this] { OnCoinShopHidden(); })));
    Hook(shop->ViewShown().Listen(engine::Action<>([this] { RefreshTabBar(); })));
    Hook(shop->ViewHidden().Listen(engine::Action<>([this] { RefreshTabBar(); })));
  }
  if (MetaTabBar* bar = tabBar.Get()) {
    Hook(bar->TabSelected().Listen(engine::Action<MenuTabId>([this](MenuTabId id) { OnTabSelected(id); })));
  }
  if (RatePopup* rate = ratePopup.Get()) {
    Hook(rate->Answered().Listen(engine::Action<int>([](int) {})));
    Hook(rate->StoreOpened().Listen(engine::Action<>([this] { OnRateStoreOpened(); })));
  }
  if (WinPanelView* win = winPanel.Get()) {
    Hook(win->ContinueClicked().Listen(engine::Action<>([this] { OnWinContinue(); })));
  }
  if (NoAdsAvailablePopup* noAds = noAdsPopup.Get()) {
    Hook(noAds->RetryRequested.Listen(engine::Action<>([this] { OnAdRetryRequested(); })));
    Hook(noAds->Dismissed.Listen(engine::Action<>([this] { OnAdRetryDismissed(); })));
  }
  if (SettingsGameplayPopup* settings = settingsPopup.Get()) {
    Hook(settings->ViewHidden().Listen(engine::Action<>([this] { OnSettingsHidden(); })));
    Hook(settings->HomeClicked().Listen(engine::Action<>([this] { OnHomeClicked(); })));
    std::weak_ptr<char> alive = *_alive;
    settings->SetHomeEnabledResolver([this, alive] { return !alive.expired() && _menuGate.IsUnlocked(); });
  }

  MainMenuView* menu = menuView.Get();
  if (!menu) return;
  Hook(menu->PlayClicked().Listen(engine::Action<>([this] { OnMenuPlayClicked(); })));
  Hook(menu->SettingsClicked().Listen(engine::Action<>([this] { OnMenuSettingsClicked(); })));
  Hook(menu->ViewHidden().Listen(engine::Action<>([this] { OnMenuHidden(); })));
  Hook(menu->ViewShown().Listen(engine::Action<>([this] { RefreshTabBar(); })));
  Hook(menu->ViewHidden().Listen(engine::Action<>([this] { RefreshTabBar(); })));

  if (!_menuGate.IsUnlocked()) {
    menu->DismissAtBoot();
    return;
  }
  if (_bootTask) HoldMenuEntrance();
  if (!menu->IsShow()) ShowSurface(menu, CoinBarSurface::MainMenu);
  if (_menuEntranceHeld) {
    if (MetaTabBar* bar = tabBar.Get()) bar->ParkHidden();
  }
}

void GameplayPopupCoordinator::BeginBootLoading() {
  Loading* cover = loadingScreen.Get();
  if (!cover) return;
  _bootTask = cover->BeginTask("boot", 1.0f);
  if (CoinOverlayController* overlay = Overlay(); overlay && overlay->Presenter()) {
    Coins::CoinBarSlot slot{};
    if (TryGetCoinBarRequest(CoinBarSurface::BootLoading, slot)) _bootCoinToken = overlay->RequestSlot(slot);
  }
  Hook(cover->Revealing().Listen(engine::Action<>([this] { OnBootLoadingRevealing(); })));
  Hook(cover->Hidden().Listen(engine::Action<>([this] { OnBootLoadingHidden(); })));
  const Flow::GameplayConfig* config = GameConfig();
  _bootTimeout = StartRoutine(BootTimeoutRoutine(config ? config->bootLoadingTimeoutSeconds : 12.0f));
}

engine::Routine GameplayPopupCoordinator::BootTimeoutRoutine(float seconds) {
  co_await engine::WaitRealSeconds(seconds);
  _bootTimeout = {};
  if (_bootTask) {
    engine::Log::Warning(engine::Format("[Boot] Màn chơi chưa báo sẵn sàng sau {0:0.#}s — đóng task ", seconds) +
                         "loading để người chơi không bị kẹt. Kiểm tra khâu nạp level.");
    FinishBootLoading();
  }
}

void GameplayPopupCoordinator::FinishBootLoading() {
  if (_bootTimeout) {
    StopRoutine(_bootTimeout);
    _bootTimeout = {};
  }
  if (auto task = std::exchange(_bootTask, nullptr)) task->Complete();
}

void GameplayPopupCoordinator::OnBootLoadingRevealing() {
  ReleaseMenuEntrance();
  if (!MenuCovers()) {
    _bootPresented = true;
    PublishLevelPresented(PresentCause::Boot);
  }
}

void GameplayPopupCoordinator::OnBootLoadingHidden() {
  if (auto token = std::exchange(_bootCoinToken, nullptr)) token->Dispose();
  _bootCoverGone = true;
  if (Bridge* bridge = ExistingBridge()) bridge->SendEventGameStart();
  ReleaseMenuEntrance();
  if (!MenuCovers() && !_bootPresented) {
    _bootPresented = true;
    PublishLevelPresented(PresentCause::Boot);
  }
  RequestCoinGiftCheck();
}

void GameplayPopupCoordinator::HoldMenuEntrance() {
  if (MainMenuView* menu = menuView.Get()) menu->HoldIntro();
  _menuEntranceHeld = true;
}

void GameplayPopupCoordinator::ReleaseMenuEntrance() {
  if (!_menuEntranceHeld) return;
  _menuEntranceHeld = false;
  if (MainMenuView* menu = menuView.Get()) menu->ReleaseIntro();
  if (MetaTabBar* bar = tabBar.Get()) bar->ReplayEnter();
}

bool GameplayPopupCoordinator::MenuCovers() const { return Shown(menuView.Get()); }

void GameplayPopupCoordinator::PublishLevelPresented(PresentCause cause) {
  if (_bus) _bus->Publish(Signals::LevelPresentedSignal(_levelIndex, cause));
}

void GameplayPopupCoordinator::ShowSurface(BaseView* view, CoinBarSurface surface) {
  if (!view) return;
  ApplyCoinBar(view, surface);
  view->ShowView();
}

void GameplayPopupCoordinator::HideInstant(BaseView* view) {
  if (view && view->IsShow()) view->HideViewInstant();
}

void GameplayPopupCoordinator::HideEverythingInstantly() {
  HideInstant(settingsPopup.Get());
  HideInstant(revivePopup.Get());
  HideInstant(winPanel.Get());
  HideInstant(unlockPanel.Get());
  HideInstant(buyBoosterPopup.Get());
  HideInstant(coinShopPopup.Get());
  HideInstant(dailyCoinPopup.Get());
  HideInstant(ratePopup.Get());
  HideInstant(noAdsPopup.Get());
  HideInstant(noInternetPopup.Get());
  HideInstant(shareWaitingPopup.Get());
  HideInstant(sharePreviewPopup.Get());
  RefreshTabBar();
}

void GameplayPopupCoordinator::OnLevelLoaded(Signals::LevelLoadedSignal signal) {
  _levelIndex = signal.LevelIndex;
  _levelDifficulty = signal.Difficulty;
  RefreshBanner();
  _replayReady = false;
  _replaySaving = false;
  _loadLevelEventPending = true;
  _shareFinishedEarlyFrame = -1;
  _returnToBuyBooster = false;
  if (_bootTask) _bootTask->Report(0.85f);
  if (_rateSchedule) {
    StopRoutine(_rateSchedule);
    _rateSchedule = {};
  }
  if (_pendingUnlockPump) {
    StopRoutine(_pendingUnlockPump);
    _pendingUnlockPump = {};
  }
  HideEverythingInstantly();
}

void GameplayPopupCoordinator::OnLevelStarted(Signals::LevelStartedSignal) {
  FinishBootLoading();
  if (HandlePtr handle = std::exchange(_levelRevealHandle, nullptr)) {
    handle->MarkReady();
    PublishLevelPresented(_levelRevealCause);
  } else if (_bootCoverGone && !MenuCovers() && !GameTransitions::IsPlaying()) {
    PublishLevelPresented(PresentCause::Direct);
  }
  TryShowPendingUnlock();
}

void GameplayPopupCoordinator::OnDestroy() {
  if (SettingsGameplayPopup* settings = settingsPopup.Get()) settings->SetHomeEnabledResolver({});
  _alive->reset();
  if (HandlePtr handle = std::exchange(_levelRevealHandle, nullptr)) handle->CompleteImmediate();
  _hooks->clear();
  if (_badgeRefresh) StopRoutine(_badgeRefresh);
  if (_bootTimeout) StopRoutine(_bootTimeout);
  _badgeRefresh = _bootTimeout = {};
  if (auto token = std::exchange(_bootCoinToken, nullptr)) token->Dispose();
  if (_rateSchedule) StopRoutine(_rateSchedule);
  _rateSchedule = {};
  StopDailyCoinWatch();
  _dailyCoinsWired = _bannerWired = _levelEventsWired = false;
  for (auto& [view, slot] : *_slotTokens) {
    if (slot.first) slot.first->Dispose();
  }
  _slotTokens->clear();
  _busTokens->clear();
  _subscribed = false;
}

void GameplayPopupCoordinator::OnApplicationPause(bool paused) {
  if (!paused) RequestCoinGiftCheck();
}

// ============================================================ level-end flows

void GameplayPopupCoordinator::OnMenuPlayClicked() {
  MainMenuView* menu = menuView.Get();
  if (!menu) return;
  const engine::Vector2 tap = menu->PlayButtonViewportPoint();
  menu->HideView();
  engine::Handle<MainMenuView> menuHandle = menuView;
  std::weak_ptr<char> alive = *_alive;
  GameTransitions::PlayToGameplay(tap, playTransition.get(), [this, alive, menuHandle](const HandlePtr&) {
    if (alive.expired()) return;
    HideInstant(menuHandle.Get());
    PublishLevelPresented(PresentCause::FromMenu);
  });
}

void GameplayPopupCoordinator::OnLevelWon(Signals::LevelWonSignal signal) {
  SendLevelCompleteEvent(signal.LevelIndex, true);
  WinPanelView* win = winPanel.Get();
  if (!win) return;
  const Meta::WinReward::WinRewardQuote quote =
      _winRewardPolicy ? _winRewardPolicy->Quote({signal.LevelIndex, _levelDifficulty, signal.BallsLeft})
                       : Meta::WinReward::WinRewardQuote::None;
  win->Present(signal, quote);
  win->SetUnlockProgress(_unlockCompleted, _unlockRequired);
  ShowSurface(win, CoinBarSurface::Win);
  if (_replayReady) {
    win->SetShareAvailable();
  } else if (_replaySaving) {
    win->SetSharePending();
  }
  TryScheduleRate(signal.LevelIndex);
}

void GameplayPopupCoordinator::OnWinContinue() {
  ShowInterstitialThen(InterstitialWinNext, &GameplayPopupCoordinator::ContinueAfterWin);
}

void GameplayPopupCoordinator::ContinueAfterWin() {
  std::weak_ptr<char> alive = *_alive;
  if (_menuGate.IsUnlocked()) {
    GameTransitions::WinToMenu(winToMenuTransition.get(), [this, alive](const HandlePtr& handle) {
      if (alive.expired()) return;
      handle->HoldCovered();
      if (_bus) _bus->Publish(Signals::NextLevelRequestedSignal{});
      ShowMenuUnderCover(handle);
    });
    return;
  }
  GameTransitions::NextLevel(nextLevelTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    // Stored before the request: a level that starts inside the publish finds it.
    _levelRevealHandle = handle;
    _levelRevealCause = PresentCause::NextLevel;
    if (_bus) _bus->Publish(Signals::NextLevelRequestedSignal{});
  });
}

void GameplayPopupCoordinator::ShowMenuUnderCover(const HandlePtr& handle) {
  MainMenuView* menu = menuView.Get();
  if (menu && !menu->IsShow()) {
    ApplyCoinBar(menu, CoinBarSurface::MainMenu);
    HoldMenuEntrance();
    menu->ShowCovered();
    if (MetaTabBar* bar = tabBar.Get()) bar->ParkHidden();
    handle->MarkReady();
    ReleaseMenuEntrance();
    return;
  }
  handle->MarkReady();
}

void GameplayPopupCoordinator::OnLevelLost(Signals::LevelLostSignal signal) {
  Meta::Revive::IReviveService* revive = nullptr;
  const bool registered = Core::GameServices::TryGet(revive) && revive;
  if (revivePopup && (!registered || revive->HasOffer())) {
    ShowSurface(revivePopup.Get(), CoinBarSurface::Revive);
    return;
  }
  SendLevelCompleteEvent(signal.LevelIndex, false);
  ReplayUnderCover();
}

void GameplayPopupCoordinator::OnReviveDeclined(Signals::ReviveDeclinedSignal) {
  SendLevelCompleteEvent(_levelIndex, false);
  ShowInterstitialThen(InterstitialReviveClose, &GameplayPopupCoordinator::ReplayUnderCover);
}

void GameplayPopupCoordinator::ReplayUnderCover() {
  std::weak_ptr<char> alive = *_alive;
  GameTransitions::Replay(replayTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    _levelRevealHandle = handle;
    _levelRevealCause = PresentCause::Replay;
    if (_bus) _bus->Publish(Signals::ReplayLevelRequestedSignal{});
  });
}

void GameplayPopupCoordinator::OnHomeClicked() {
  std::weak_ptr<char> alive = *_alive;
  GameTransitions::HomeToMenu(homeTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    if (_bus) _bus->Publish(Signals::HomeRequestedSignal{});
    ShowMenuUnderCover(handle);
  });
}

void GameplayPopupCoordinator::ShowInterstitialThen(const std::string& placement,
                                                    void (GameplayPopupCoordinator::*next)()) {
  if (_interstitialPending) return;
  Bridge* bridge = ExistingBridge();
  if (adsDisabled || !bridge) {
    (this->*next)();
    return;
  }
  _interstitialPending = true;
  std::weak_ptr<char> alive = *_alive;
  bridge->ShowInterstitialAd(placement, false, [this, alive, next] {
    if (alive.expired()) return;
    _interstitialPending = false;
    (this->*next)();
  });
}

void GameplayPopupCoordinator::TryScheduleRate(int wonLevel) {
  if (!ratePopup || !_rateGate.ShouldAsk(wonLevel)) return;
  if (_rateSchedule) StopRoutine(_rateSchedule);
  _rateSchedule = StartRoutine(RateRoutine(_rateDelaySeconds));
}

engine::Routine GameplayPopupCoordinator::RateRoutine(float seconds) {
  co_await engine::WaitRealSeconds(seconds);
  _rateSchedule = {};
  const bool blocked = Shown(settingsPopup.Get()) || Shown(settingsMenuPopupPopup.Get()) ||
                       Shown(buyBoosterPopup.Get()) || Shown(coinShopPopup.Get()) || Shown(unlockPanel.Get()) ||
                       Shown(shareWaitingPopup.Get()) || Shown(sharePreviewPopup.Get()) || Shown(menuView.Get());
  if (!Shown(winPanel.Get()) || blocked) co_return;
  _rateGate.MarkAsked();
  ShowSurface(ratePopup.Get(), CoinBarSurface::Rate);
}

void GameplayPopupCoordinator::OnRateStoreOpened() { _rateGate.MarkRated(); }

void GameplayPopupCoordinator::OnUnlockProgress(Signals::UnlockProgressSignal signal) {
  _unlockCompleted = signal.Completed;
  _unlockRequired = signal.Required;
  if (WinPanelView* win = winPanel.Get(); win && win->IsShow()) win->SetUnlockProgress(_unlockCompleted, _unlockRequired);
}

void GameplayPopupCoordinator::OnObjectTypeUnlocked(Signals::ObjectTypeUnlockedSignal signal) {
  _pendingUnlocks.push_back(signal.ToReward());
}

void GameplayPopupCoordinator::OnUnlockRewarded(Signals::UnlockRewardedSignal signal) {
  if (signal.Celebrate) _pendingUnlocks.push_back(signal.Reward);
}

void GameplayPopupCoordinator::OnUnlockAcknowledged(Signals::UnlockAcknowledgedSignal) {
  if (_pendingUnlocks.empty() || _pendingUnlockPump) return;
  _pendingUnlockPump = StartRoutine(UnlockPumpRoutine());
}

engine::Routine GameplayPopupCoordinator::UnlockPumpRoutine() {
  while (true) {
    UnlockPanelView* panel = unlockPanel.Get();
    if (!panel || !(panel->IsShow() || panel->IsExiting())) break;
    co_await engine::NextFrame{};
  }
  _pendingUnlockPump = {};
  TryShowPendingUnlock();
}

void GameplayPopupCoordinator::TryShowPendingUnlock() {
  UnlockPanelView* panel = unlockPanel.Get();
  if (_pendingUnlocks.empty() || !panel || MenuCovers()) return;
  if (panel->IsShow() || panel->IsExiting()) return;
  Meta::Unlocks::UnlockReward reward = std::move(_pendingUnlocks.front());
  _pendingUnlocks.pop_front();
  panel->Present(reward);
  ShowSurface(panel, CoinBarSurface::Unlock);
}

void GameplayPopupCoordinator::OnMenuHidden() { TryShowPendingUnlock(); }

void GameplayPopupCoordinator::OnReplaySaving(Signals::ReplaySavingSignal) {
  _replaySaving = true;
  if (WinPanelView* win = winPanel.Get(); win && win->IsShow()) win->SetSharePending();
}

void GameplayPopupCoordinator::OnReplaySaveFailed(Signals::ReplaySaveFailedSignal) {
  _replaySaving = false;
  if (WinPanelView* win = winPanel.Get()) win->HideSharePending();
}

void GameplayPopupCoordinator::OnReplayReady(Signals::ReplayReadySignal) {
  _replayReady = true;
  _replaySaving = false;
  if (WinPanelView* win = winPanel.Get(); win && win->IsShow()) win->SetShareAvailable();
}

std::string GameplayPopupCoordinator::ResolveGameUrl() const {
  if (replayConfig && !replayConfig->gameUrl.empty()) return replayConfig->gameUrl;
  return std::string(Olvane::Sdk::BridgeOV::StoreDetailsPage) + "?id=" + engine::Application::Identifier();
}

void GameplayPopupCoordinator::OnShareButtonClicked(Signals::ReplayShareButtonClickedSignal) {
  ReplaySharePopup* preview = sharePreviewPopup.Get();
  if ((replayConfig && !replayConfig->showSharePreview) || !preview) {
    if (_bus) _bus->Publish(Signals::ReplayShareRequestedSignal{});
    return;
  }
  if (preview->IsShow()) return;
  Replay::IReplayThumbnailProvider* thumbnails = nullptr;
  const engine::Texture2D* thumbnail =
      Core::GameServices::TryGet(thumbnails) && thumbnails ? thumbnails->Thumbnail() : nullptr;
  preview->Present(_levelIndex, ResolveGameUrl(), thumbnail);
  ShowSurface(preview, CoinBarSurface::SharePreview);
  if (WinPanelView* win = winPanel.Get()) win->NotifyShareFinished();
}

void GameplayPopupCoordinator::OnReplayShareRequested(Signals::ReplayShareRequestedSignal) {
  if (_shareFinishedEarlyFrame == static_cast<long long>(engine::Time::FrameCount())) {
    _shareFinishedEarlyFrame = -1;
    return;
  }
  ShareWaitingPopup* waiting = shareWaitingPopup.Get();
  if (!waiting || waiting->IsShow()) return;
  waiting->Present(replayConfig ? replayConfig->minWaitPopupSeconds : 0.0f);
  ShowSurface(waiting, CoinBarSurface::ShareWaiting);
}

void GameplayPopupCoordinator::OnReplayShareFinished(Signals::ReplayShareFinishedSignal) {
  if (ShareWaitingPopup* waiting = shareWaitingPopup.Get(); waiting && waiting->IsShow()) {
    waiting->RequestClose();
  } else {
    _shareFinishedEarlyFrame = static_cast<long long>(engine::Time::FrameCount());
  }
  if (WinPanelView* win = winPanel.Get()) win->NotifyShareFinished();
  if (ReplaySharePopup* preview = sharePreviewPopup.Get()) preview->NotifyShareFinished();
}

void GameplayPopupCoordinator::OnShareWaitingHidden() {
  if (WinPanelView* win = winPanel.Get()) win->NotifyShareFinished();
}

// ============================================================ modal arbitration, coin bar

bool GameplayPopupCoordinator::PassesGlobalModalChecks() const {
  if (engine::Time::UnscaledNow() - _lastUserModalOpenTime < UserModalDebounceSeconds) return false;
  if (GameTransitions::IsPlaying()) return false;
  return !_bootTask;
}

bool GameplayPopupCoordinator::IsBusy(const BaseView* view, const BaseView* except) {
  return view && view != except && view->IsShow();
}

bool GameplayPopupCoordinator::IsPopupTrafficBusy(const BaseView* except) const {
  const BaseView* views[] = {settingsPopup.Get(),  settingsMenuPopupPopup.Get(), buyBoosterPopup.Get(),
                             coinShopPopup.Get(),  dailyCoinPopup.Get(),         revivePopup.Get(),
                             winPanel.Get(),       unlockPanel.Get(),            ratePopup.Get(),
                             noAdsPopup.Get(),     shareWaitingPopup.Get(),      sharePreviewPopup.Get()};
  for (const BaseView* v : views) {
    if (IsBusy(v, except)) return true;
  }
  return false;
}

void GameplayPopupCoordinator::StampUserModal() { _lastUserModalOpenTime = engine::Time::UnscaledNow(); }

bool GameplayPopupCoordinator::TryReserveUserModal() {
  if (!PassesGlobalModalChecks() || IsPopupTrafficBusy(nullptr)) return false;
  StampUserModal();
  return true;
}

void GameplayPopupCoordinator::OnSettingsRequested(Signals::SettingsRequestedSignal) {
  SettingsGameplayPopup* popup = settingsPopup.Get();
  if (!popup || popup->IsShow() || !TryReserveUserModal()) return;
  if (_bus) _bus->Publish(Signals::GamePausedSignal{});
  ShowSurface(popup, CoinBarSurface::SettingsGameplay);
}

void GameplayPopupCoordinator::OnSettingsHidden() {
  if (_bus) _bus->Publish(Signals::GameResumedSignal{});
}

void GameplayPopupCoordinator::OnMenuSettingsClicked() {
  SettingsMenuPopup* popup = settingsMenuPopupPopup.Get();
  if (!popup || popup->IsShow() || !TryReserveUserModal()) return;
  ShowSurface(popup, CoinBarSurface::SettingsMenu);
}

void GameplayPopupCoordinator::OnBoosterPurchaseRequested(Signals::BoosterPurchaseRequestedSignal signal) {
  BuyBoosterPopup* popup = buyBoosterPopup.Get();
  if (!Meta::CoinEconomy::Enabled() || !popup || popup->IsShow() || !TryReserveUserModal()) return;
  popup->Present(static_cast<Boosters::BoosterId>(signal.BoosterId));
  ShowSurface(popup, CoinBarSurface::BuyBooster);
}

void GameplayPopupCoordinator::OnCoinShopRequested(Signals::CoinShopRequestedSignal) {
  CoinShopPopup* shop = coinShopPopup.Get();
  if (!Meta::CoinEconomy::Enabled() || !shop || shop->IsShow()) return;
  if (!tabBar && !shop->HasCloseButton()) {
    engine::Log::Warning(
        "[Shop] Chưa nối MetaTabBar và trang cũng không có nút X — không mở shop vì sẽ không có đường ra. Chạy "
        "Quorvel ▸ UI ▸ Popups ▸ Rebuild Meta Tab Bar (Shop/Home).");
    return;
  }
  BuyBoosterPopup* buy = buyBoosterPopup.Get();
  if (buy && buy->IsShow()) {
    if (!PassesGlobalModalChecks() || IsPopupTrafficBusy(buy)) return;
    _returnToBuyBooster = true;
    _returnBooster = buy->CurrentBooster();
    StampUserModal();
    buy->HideView();
  } else if (!TryReserveUserModal()) {
    return;
  }
  ShowSurface(shop, CoinBarSurface::CoinShop);
}

void GameplayPopupCoordinator::OnCoinShopHidden() {
  if (!_returnToBuyBooster) return;
  _returnToBuyBooster = false;
  BuyBoosterPopup* buy = buyBoosterPopup.Get();
  if (!buy || buy->IsShow() || GameTransitions::IsPlaying() || IsPopupTrafficBusy(nullptr)) return;
  StampUserModal();
  buy->Present(_returnBooster);
  ShowSurface(buy, CoinBarSurface::BuyBooster);
}

void GameplayPopupCoordinator::OnCoinBarClicked() {
  if (!Meta::CoinEconomy::Enabled()) return;
  AudioKit::AudioHelper::PlaySoundAll();
  if (_bus) _bus->Publish(Signals::CoinShopRequestedSignal{});
}

void GameplayPopupCoordinator::OnTabSelected(MenuTabId id) {
  if (id == MenuTabId::Home) {
    if (CoinShopPopup* shop = coinShopPopup.Get(); shop && shop->IsShow()) {
      shop->HideView();
      if (shop->IsShow() && !shop->IsClosing()) HapticKit::HapticHelper::Nope();
    }
  } else if (id == MenuTabId::Shop) {
    if (_bus) _bus->Publish(Signals::CoinShopRequestedSignal{});
  }
  RefreshTabBar();
}

void GameplayPopupCoordinator::RefreshTabBar() {
  MetaTabBar* bar = tabBar.Get();
  if (!bar) return;
  CoinShopPopup* shop = coinShopPopup.Get();
  const bool shopCurrent = shop && shop->IsShow() && !shop->IsClosing();
  if (Meta::CoinEconomy::Enabled() && (shopCurrent || MenuCovers())) {
    bar->Present(shopCurrent ? MenuTabId::Shop : MenuTabId::Home);
    RefreshShopBadge(shopCurrent);
    return;
  }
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
  if (seconds == CoinShopPopup::NoFreeCoins) {
    bar->SetBadge(MenuTabId::Shop, false);
    return;
  }
  bar->SetBadge(MenuTabId::Shop, seconds < 1 && !shopIsCurrent);
  if (seconds > 0) _badgeRefresh = StartRoutine(BadgeRefreshRoutine(static_cast<float>(seconds) + 0.25f, shopIsCurrent));
}

engine::Routine GameplayPopupCoordinator::BadgeRefreshRoutine(float seconds, bool shopIsCurrent) {
  co_await engine::WaitRealSeconds(seconds);
  _badgeRefresh = {};
  RefreshShopBadge(shopIsCurrent);
}

void GameplayPopupCoordinator::OnAdFailed(Signals::AdFailedSignal signal) {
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
  if (Meta::GuardedRewardedAdService* guard = Meta::AdServices::Guard()) guard->RetryLast();
}

void GameplayPopupCoordinator::OnAdRetryDismissed() {
  if (Meta::GuardedRewardedAdService* guard = Meta::AdServices::Guard()) guard->ForgetPending();
}

bool GameplayPopupCoordinator::TryGetCoinBarRequest(CoinBarSurface surface, Coins::CoinBarSlot& slot) const {
  if (!Meta::CoinEconomy::Enabled()) {
    slot = Coins::CoinBarSlot::Hidden;
    return true;
  }
  if (coinBarVisibility) return coinBarVisibility->TryGetRequest(surface, slot);
  return CoinBarVisibilityConfig::TryResolve(CoinBarVisibilityConfig::DefaultFor(surface), slot);
}

void GameplayPopupCoordinator::ApplyCoinBar(BaseView* view, CoinBarSurface surface) {
  if (!view || _slotTokens->count(view)) return;
  CoinOverlayController* overlay = Overlay();
  Coins::CoinBarSlot slot{};
  if (!overlay || !TryGetCoinBarRequest(surface, slot) || !overlay->Presenter()) return;
  std::shared_ptr<Coins::IDisposable> token = overlay->RequestSlot(slot);
  // The bar goes back as soon as the panel starts to close.
  auto& entry = (*_slotTokens)[view];
  entry.first = std::move(token);
  entry.second = view->ViewHidden().Listen(engine::Action<>([this, view] {
    auto it = _slotTokens->find(view);
    if (it == _slotTokens->end()) return;
    auto token = std::move(it->second.first);
    // Erasing drops the subscription that is running; the event list is a snapshot.
    _slotTokens->erase(it);
    if (token) token->Dispose();
  }));
}

void GameplayPopupCoordinator::ApplyCoinBarBaseSlot() {
  CoinOverlayController* overlay = Overlay();
  if (!coinBarVisibility || !overlay) return;
  overlay->SetBaseSlot(Meta::CoinEconomy::Enabled() ? coinBarVisibility->GameplayBaseSlot() : Coins::CoinBarSlot::Hidden);
}

void GameplayPopupCoordinator::OnCoinsAwarded(Signals::CoinsAwardedSignal signal) {
  if (!Meta::CoinEconomy::Enabled() || signal.Amount <= 0) return;
  const auto paid = Meta::AwardPayer(Meta::PlayerWallet::Instance()).Pay(signal);
  if (!paid) return;
  const int from = paid->from;
  RectHandle origin;
  if (DailyCoinPopup* daily = dailyCoinPopup.Get(); daily && daily->IsShow()) {
    origin = daily->CoinFlyOrigin();
  } else if (WinPanelView* win = winPanel.Get(); win && win->IsShow()) {
    origin = win->coinIcon();
  } else if (CoinShopPopup* shop = coinShopPopup.Get(); shop && shop->IsShow()) {
    origin = shop->CoinFlyOrigin();
  }
  CoinOverlayController* overlay = coinOverlay.Get();
  if (overlay && origin && overlay->IsBarVisible()) overlay->Fly(origin, from, from + signal.Amount, nullptr);
}

// ============================================================ coin gifts

void GameplayPopupCoordinator::RequestCoinGiftCheck() {
  if (!_dailyCoinsWired || !Meta::CoinEconomy::Enabled()) return;
  TryBankStarterCoinsSilently();
  if (dailyCoinPopup && HasCoinGiftToPresent() && !_dailyCoinWatch && IsActiveAndEnabled()) {
    // The watch's first segment runs inside StartRoutine and may end there (no menu to wait
    // for); its handle must not outlive it, or no later check would start a watch again.
    _dailyCoinWatchEnded = false;
    const engine::RoutineHandle watch = StartRoutine(DailyCoinWatchRoutine());
    if (!_dailyCoinWatchEnded) _dailyCoinWatch = watch;
  }
}

void GameplayPopupCoordinator::TryBankStarterCoinsSilently() {
  if (_starterCoinsFailedThisSession || !_starterCoins || !_starterCoins->IsEnabled() || !Meta::CoinEconomy::Enabled()) {
    return;
  }
  int pending = 0;
  if (!_starterCoins->TryGetPending(pending)) return;
  if (_starterCoins->Presentation() != Meta::StarterCoins::StarterCoinsPresentation::Silent && dailyCoinPopup) return;
  int coins = 0;
  if (Meta::GiftPayout::ClaimStarter(*_starterCoins, coins)) {
    AwardGiftCoins(coins, Meta::ResourceAnalytics::ReasonStarterCoins);
  } else {
    _starterCoinsFailedThisSession = true;
  }
}

bool GameplayPopupCoordinator::HasStarterCoinsToPresent() {
  int coins = 0;
  return !_starterCoinsFailedThisSession && _starterCoins && _starterCoins->IsEnabled() &&
         _starterCoins->Presentation() == Meta::StarterCoins::StarterCoinsPresentation::Popup &&
         _starterCoins->TryGetPending(coins);
}

bool GameplayPopupCoordinator::CoinGiftComing() {
  if (!_dailyCoinWatch) return false;
  Meta::DailyCoins::DailyCoinClaim claim;
  return HasStarterCoinsToPresent() || (_dailyCoins && _dailyCoins->IsEnabled() && _dailyCoins->TryGetPending(claim));
}

bool GameplayPopupCoordinator::HasCoinGiftToPresent() {
  return HasStarterCoinsToPresent() || (_dailyCoins && _dailyCoins->IsEnabled());
}

float GameplayPopupCoordinator::CoinGiftPresentDelay() {
  if (HasStarterCoinsToPresent()) return _starterCoins->PresentDelaySeconds();
  return _dailyCoinDelay;
}

engine::Routine GameplayPopupCoordinator::DailyCoinWatchRoutine() {
  const float delay = CoinGiftPresentDelay();
  std::optional<float> readySince;
  while (true) {
    if (CanHostDailyCoinPopup()) {
      const float now = engine::Time::UnscaledNow();
      if (!readySince) readySince = now;
      if (now - *readySince >= delay - 1e-4f) {
        TryPresentCoinGift();
        break;
      }
      co_await _dailyCoinPoll;
      continue;
    }
    readySince.reset();
    if (!IsWorthWaitingForDailyCoinSlot()) break;
    co_await _dailyCoinPoll;
  }
  _dailyCoinWatch = {};
  _dailyCoinWatchEnded = true;
}

bool GameplayPopupCoordinator::CanHostDailyCoinPopup() const {
  DailyCoinPopup* popup = dailyCoinPopup.Get();
  return _bootCoverGone && !_bootTask && !GameTransitions::IsPlaying() && popup && !popup->IsShow() &&
         (MenuCovers() || Shown(coinShopPopup.Get())) && !IsPopupTrafficBusy(coinShopPopup.Get()) &&
         engine::Time::UnscaledNow() - _lastUserModalOpenTime >= UserModalDebounceSeconds;
}

bool GameplayPopupCoordinator::IsWorthWaitingForDailyCoinSlot() const {
  return !_bootCoverGone || MenuCovers() || Shown(coinShopPopup.Get());
}

bool GameplayPopupCoordinator::TryPresentCoinGift() { return TryPresentStarterCoins() || TryPresentDailyCoins(); }

bool GameplayPopupCoordinator::TryPresentStarterCoins() {
  DailyCoinPopup* popup = dailyCoinPopup.Get();
  int coins = 0;
  if (!popup || !HasStarterCoinsToPresent() || !_starterCoins->TryGetPending(coins)) return false;
  _presentingStarterCoins = true;
  StampUserModal();
  ApplyCoinBar(popup, CoinBarSurface::DailyCoinReward);
  popup->PresentWelcome(coins);
  return true;
}

bool GameplayPopupCoordinator::TryPresentDailyCoins() {
  DailyCoinPopup* popup = dailyCoinPopup.Get();
  Meta::DailyCoins::DailyCoinClaim claim;
  if (!popup || !_dailyCoins->IsEnabled() || !_dailyCoins->TryGetPending(claim)) return false;
  _presentingStarterCoins = false;
  StampUserModal();
  ApplyCoinBar(popup, CoinBarSurface::DailyCoinReward);
  popup->Present(claim);
  return true;
}

void GameplayPopupCoordinator::OnDailyCoinClaimRequested() {
  DailyCoinPopup* popup = dailyCoinPopup.Get();
  if (!popup) return;
  if (_presentingStarterCoins || popup->IsWelcomeGift()) {
    OnStarterCoinsClaimRequested();
    return;
  }
  // The claim's save carries the coins; the award only flies them.
  Meta::DailyCoins::DailyCoinClaim committed = popup->Offered();
  const bool granted = Meta::GiftPayout::ClaimDaily(*_dailyCoins, committed);
  if (granted) AwardGiftCoins(committed.TotalCoins(), Meta::ResourceAnalytics::ReasonDailyCoins);
  popup->CompleteClaim(granted, committed);
}

void GameplayPopupCoordinator::OnStarterCoinsClaimRequested() {
  int coins = 0;
  const bool granted = Meta::GiftPayout::ClaimStarter(*_starterCoins, coins);
  if (granted) {
    AwardGiftCoins(coins, Meta::ResourceAnalytics::ReasonStarterCoins);
  } else {
    _starterCoinsFailedThisSession = true;
  }
  if (DailyCoinPopup* popup = dailyCoinPopup.Get()) popup->CompleteGift(granted, coins);
}

void GameplayPopupCoordinator::AwardGiftCoins(int coins, const std::string& reason) {
  if (coins < 1) return;
  // The gift's claim has already put the coins into the stored balance together with its
  // record (GiftPayout) and published them; the award's handler flies them. Without a bus
  // only the flight is left.
  if (_bus) return;
  RectHandle origin;
  if (DailyCoinPopup* daily = dailyCoinPopup.Get(); daily && daily->IsShow()) origin = daily->CoinFlyOrigin();
  CoinOverlayController* overlay = coinOverlay.Get();
  const int to = Meta::PlayerWallet::Instance().Coins();
  if (overlay && origin && overlay->IsBarVisible()) overlay->Fly(origin, to - coins, to, nullptr);
  (void)reason;
}

void GameplayPopupCoordinator::OnCoinGiftPopupHidden() {
  _presentingStarterCoins = false;
  RequestCoinGiftCheck();
}

void GameplayPopupCoordinator::StopDailyCoinWatch() {
  if (_dailyCoinWatch) StopRoutine(_dailyCoinWatch);
  _dailyCoinWatch = {};
}

// ============================================================ banner and analytics

void GameplayPopupCoordinator::RefreshBanner() {
  Bridge* bridge = ExistingBridge();
  if (!bridge) return;
  if (MenuCovers() || Shown(coinShopPopup.Get()) || _levelIndex <= _bannerAfterLevel || adsDisabled) {
    bridge->HideBannerAd();
    _bannerShown = false;
  } else {
    bridge->ShowNormalBannerAd();
    _bannerShown = true;
  }
}

void GameplayPopupCoordinator::OnLevelPresentedForEvents(Signals::LevelPresentedSignal signal) {
  if (!_loadLevelEventPending) return;
  _loadLevelEventPending = false;
  Meta::LevelAttempts::Begin(signal.LevelIndex);
  _boosterUses.fill(0);
  if (Bridge* bridge = ExistingBridge()) bridge->SendEventLoadLevel(signal.LevelIndex);
}

void GameplayPopupCoordinator::OnBoosterActivatedForEvents(Signals::BoosterActivatedSignal signal) {
  if (signal.BoosterId < 0 || signal.BoosterId >= Meta::ResourceAnalytics::BoosterCount) return;
  ++_boosterUses[static_cast<std::size_t>(signal.BoosterId)];
  Meta::ResourceAnalytics::SpendBooster(static_cast<Boosters::BoosterId>(signal.BoosterId), 1,
                                        Meta::ResourceAnalytics::ReasonUse, -1);
  int total = 0;
  for (int n : _boosterUses) total += n;
  if (Bridge* bridge = ExistingBridge()) {
    bridge->SendEventBoosterUse(Meta::ResourceAnalytics::BoosterName(signal.BoosterId), total,
                                Meta::LevelAttempts::Current(_levelIndex), _levelIndex);
  }
}

void GameplayPopupCoordinator::OnCoinShopShownForEvents() {
  if (Bridge* bridge = ExistingBridge()) bridge->SendEventShopOpen();
}

void GameplayPopupCoordinator::TrackShopEnter() { AppLovinEvents::TrackShopEnter(); }

void GameplayPopupCoordinator::OnReviveGrantedForEvents(Signals::ReviveGrantedSignal signal) {
  if (Bridge* bridge = ExistingBridge()) {
    bridge->SendEventRevive(Meta::LevelAttempts::Current(_levelIndex), signal.ReviveNumber,
                            signal.Payment == Meta::Revive::RevivePayment::Ad ? "ad" : "coins", signal.ExtraBalls,
                            _levelIndex);
  }
}

void GameplayPopupCoordinator::SendLevelCompleteEvent(int levelIndex, bool isWin) {
  Bridge* bridge = ExistingBridge();
  if (!bridge) return;
  bridge->SendEventCompleteLevel(levelIndex, isWin, isWin ? LevelEndReasonWin : LevelEndReasonLose, 0);
  SendLevelBoosterEvent(levelIndex, isWin);
  if (!isWin) return;
  Flow::IGameplayFlow* flow = nullptr;
  if (Core::GameServices::TryGet(flow) && flow && flow->Budget()) {
    bridge->SendEventLevelWinMoves(flow->Budget()->Spent(), flow->Budget()->Total(), levelIndex);
  }
  bridge->SendEventLevelWinAttempts(Meta::LevelAttempts::Current(levelIndex), levelIndex);
  Meta::LevelAttempts::Clear();
}

void GameplayPopupCoordinator::SendLevelBoosterEvent(int levelIndex, bool isWin) {
  Bridge* bridge = ExistingBridge();
  if (!bridge) return;
  std::vector<std::pair<std::string, int>> perBooster;
  int sum = 0;
  for (int id = 0; id < Meta::ResourceAnalytics::BoosterCount; ++id) {
    const int n = _boosterUses[static_cast<std::size_t>(id)];
    perBooster.emplace_back(Meta::ResourceAnalytics::BoosterName(id), n);
    sum += n;
  }
  bridge->SendEventLevelBoosters(sum, perBooster, isWin, levelIndex);
}

}  // namespace Quorvel::UI
