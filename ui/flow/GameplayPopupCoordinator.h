#pragma once
// The one scene component that decides what the player sees around a level. It owns no
// gameplay: it answers bus signals and panel events by opening panels and popups, runs the
// game's screen transitions, keeps the coin bar's placement per surface, gates the main
// menu, pays awarded coins, shows ads between levels and sends the level analytics.
//
// Every wait is a routine resumed once per frame on real (unscaled) time. Scene references
// are optional; each use checks for its panel.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "kits/presentation/transitions/TransitionHandle.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/WinRewardPolicy.h"
#include "meta/replay/ReplayCaptureConfig.h"
#include "ui/flow/CoinOverlay.h"
#include "ui/flow/GameTransitions.h"
#include "ui/screens/contracts/Panels.h"

class Loading;
class ILoadingTask;
class NoInternetPopup;
class NoAdsAvailablePopup;
class Bridge;
namespace Quorvel::Flow {
struct GameplayConfig;
}

namespace Quorvel::UI {

class GameplayPopupCoordinator : public engine::Component {
 public:
  static constexpr float UserModalDebounceSeconds = 0.35f;
  static constexpr float DailyCoinPollSeconds = 0.25f;
  static constexpr float DailyCoinDefaultDelay = 0.45f;
  static constexpr const char* InterstitialWinNext = "win_next";
  static constexpr const char* InterstitialReviveClose = "revive_close";
  static constexpr const char* LevelEndReasonWin = "complete";
  static constexpr const char* LevelEndReasonLose = "out_of_moves";
  static constexpr int NoBannerLevel = 2147483647;

  // Scene references.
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
  // Skips the between-level interstitials and keeps the banner hidden; off unless set.
  bool adsDisabled = false;

  // Read-outs for the composition and tests.
  bool BootTaskOpen() const { return static_cast<bool>(_bootTask); }
  bool BootCoverGone() const { return _bootCoverGone; }
  bool InterstitialPending() const { return _interstitialPending; }
  int LevelIndex() const { return _levelIndex; }
  bool DailyCoinWatchRunning() const { return static_cast<bool>(_dailyCoinWatch); }
  // The watch waits for the menu with a starter or daily gift to present.
  bool CoinGiftComing();
  bool RateScheduled() const { return static_cast<bool>(_rateSchedule); }
  std::size_t PendingUnlocks() const { return _pendingUnlocks.size(); }
  std::size_t OpenCoinBarSlots() const { return _slotTokens->size(); }
  // The last banner call made: shown (true), hidden (false), none yet.
  std::optional<bool> BannerShown() const { return _bannerShown; }

  // The application resumed from a pause: a gift may be due.
  void OnApplicationPause(bool paused) override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  using HandlePtr = std::shared_ptr<Tx::TransitionHandle>;

  // ---- set-up, boot and presentation
  void BeginBootLoading();
  void FinishBootLoading();
  engine::Routine BootTimeoutRoutine(float seconds);
  void OnBootLoadingRevealing();
  void OnBootLoadingHidden();
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnLevelStarted(Signals::LevelStartedSignal signal);
  void PublishLevelPresented(Signals::PresentCause cause);
  void HoldMenuEntrance();
  void ReleaseMenuEntrance();
  bool MenuCovers() const;
  void ShowSurface(BaseView* view, CoinBarSurface surface);
  static void HideInstant(BaseView* view);
  void HideEverythingInstantly();
  CoinOverlayController* Overlay() const;

  // ---- level-end flows
  void OnMenuPlayClicked();
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnWinContinue();
  void ContinueAfterWin();
  void ShowMenuUnderCover(const HandlePtr& handle);
  void OnLevelLost(Signals::LevelLostSignal signal);
  void OnReviveDeclined(Signals::ReviveDeclinedSignal signal);
  void ReplayUnderCover();
  void OnHomeClicked();
  void ShowInterstitialThen(const std::string& placement, void (GameplayPopupCoordinator::*next)());
  void TryScheduleRate(int wonLevel);
  engine::Routine RateRoutine(float seconds);
  void OnRateStoreOpened();
  void OnUnlockProgress(Signals::UnlockProgressSignal signal);
  void OnObjectTypeUnlocked(Signals::ObjectTypeUnlockedSignal signal);
  void OnUnlockRewarded(Signals::UnlockRewardedSignal signal);
  void OnUnlockAcknowledged(Signals::UnlockAcknowledgedSignal signal);
  void TryShowPendingUnlock();
  engine::Routine UnlockPumpRoutine();
  void OnMenuHidden();
  void OnReplaySaving(Signals::ReplaySavingSignal);
  void OnReplaySaveFailed(Signals::ReplaySaveFailedSignal);
  void OnReplayReady(Signals::ReplayReadySignal);
  void OnShareButtonClicked(Signals::ReplayShareButtonClickedSignal);
  void OnReplayShareRequested(Signals::ReplayShareRequestedSignal);
  void OnReplayShareFinished(Signals::ReplayShareFinishedSignal signal);
  void OnShareWaitingHidden();
  std::string ResolveGameUrl() const;

  // ---- modal arbitration, popups, coin shop and coin bar
  bool PassesGlobalModalChecks() const;
  static bool IsBusy(const BaseView* view, const BaseView* except);
  bool IsPopupTrafficBusy(const BaseView* except) const;
  bool TryReserveUserModal();
  void StampUserModal();
  void OnSettingsRequested(Signals::SettingsRequestedSignal);
  void OnSettingsHidden();
  void OnMenuSettingsClicked();
  void OnBoosterPurchaseRequested(Signals::BoosterPurchaseRequestedSignal signal);
  void OnCoinShopRequested(Signals::CoinShopRequestedSignal);
  void OnCoinShopHidden();
  void OnCoinBarClicked();
  void OnTabSelected(MenuTabId id);
  void RefreshTabBar();
  void RefreshShopBadge(bool shopIsCurrent);
  engine::Routine BadgeRefreshRoutine(float seconds, bool shopIsCurrent);
  void OnAdFailed(Signals::AdFailedSignal signal);
  void OnAdRetryRequested();
  void OnAdRetryDismissed();
  bool TryGetCoinBarRequest(CoinBarSurface surface, Coins::CoinBarSlot& slot) const;
  void ApplyCoinBar(BaseView* view, CoinBarSurface surface);
  void ApplyCoinBarBaseSlot();
  void OnCoinsAwarded(Signals::CoinsAwardedSignal signal);

  // ---- coin gifts, banner and level analytics
  void RequestCoinGiftCheck();
  void TryBankStarterCoinsSilently();
  bool HasStarterCoinsToPresent();
  bool HasCoinGiftToPresent();
  engine::Routine DailyCoinWatchRoutine();
  bool CanHostDailyCoinPopup() const;
  bool IsWorthWaitingForDailyCoinSlot() const;
  float CoinGiftPresentDelay();
  bool TryPresentCoinGift();
  bool TryPresentStarterCoins();
  bool TryPresentDailyCoins();
  void OnDailyCoinClaimRequested();
  void OnStarterCoinsClaimRequested();
  void AwardGiftCoins(int coins, const std::string& reason);
  void OnCoinGiftPopupHidden();
  void StopDailyCoinWatch();
  void RefreshBanner();
  void OnLevelPresentedForEvents(Signals::LevelPresentedSignal signal);
  void OnBoosterActivatedForEvents(Signals::BoosterActivatedSignal signal);
  void OnCoinShopShownForEvents();
  void TrackShopEnter();
  void OnReviveGrantedForEvents(Signals::ReviveGrantedSignal signal);
  void SendLevelCompleteEvent(int levelIndex, bool isWin);
  void SendLevelBoosterEvent(int levelIndex, bool isWin);

  // The game bridge when the scene holds one (never made here).
  static Bridge* ExistingBridge();
  const Flow::GameplayConfig* GameConfig() const;
  void Hook(engine::Subscription token) { _hooks->push_back(std::move(token)); }

  Core::IEventBus* _bus = nullptr;
  bool _subscribed = false;
  Meta::MenuGate _menuGate{0};
  Meta::RateGate _rateGate{0};
  std::shared_ptr<Meta::WinReward::IWinRewardPolicy> _winRewardPolicy;
  int _levelIndex = 1;
  Level::LevelDifficulty _levelDifficulty = Level::LevelDifficulty::Normal;
  int _unlockCompleted = 0;
  int _unlockRequired = 5;
  std::deque<Meta::Unlocks::UnlockReward> _pendingUnlocks;
  engine::RoutineHandle _pendingUnlockPump;
  bool _replayReady = false;
  bool _replaySaving = false;
  long long _shareFinishedEarlyFrame = -1;
  engine::Fresh<std::map<const BaseView*, std::pair<std::shared_ptr<Coins::IDisposable>, engine::Subscription>>> _slotTokens;
  std::shared_ptr<ILoadingTask> _bootTask;
  std::shared_ptr<Coins::IDisposable> _bootCoinToken;
  engine::RoutineHandle _bootTimeout;
  bool _bootPresented = false;
  bool _bootCoverGone = false;
  bool _menuEntranceHeld = false;
  HandlePtr _levelRevealHandle;
  Signals::PresentCause _levelRevealCause = Signals::PresentCause::Unknown;
  engine::RoutineHandle _rateSchedule;
  engine::RoutineHandle _badgeRefresh;
  bool _returnToBuyBooster = false;
  Boosters::BoosterId _returnBooster = Boosters::BoosterId::BigCannon;
  engine::Handle<CoinOverlayController> _overlayForEvents;
  float _lastUserModalOpenTime = -999.0f;
  bool _interstitialPending = false;
  bool _loadLevelEventPending = false;
  bool _levelEventsWired = false;
  bool _dailyCoinsWired = false;
  bool _bannerWired = false;
  std::array<int, 5> _boosterUses{};
  int _bannerAfterLevel = NoBannerLevel;
  std::optional<bool> _bannerShown;
  Meta::DailyCoins::IDailyCoinRewardService* _dailyCoins = nullptr;
  Meta::StarterCoins::IStarterCoinsService* _starterCoins = nullptr;
  engine::RoutineHandle _dailyCoinWatch;
  bool _dailyCoinWatchEnded = false;
  engine::WaitRealSeconds _dailyCoinPoll{DailyCoinPollSeconds};
  bool _presentingStarterCoins = false;
  bool _starterCoinsFailedThisSession = false;
  float _dailyCoinDelay = DailyCoinDefaultDelay;
  float _rateDelaySeconds = 1.2f;

  engine::Fresh<std::vector<engine::Subscription>> _hooks;
  engine::Fresh<std::vector<engine::Subscription>> _busTokens;
  // Closing callbacks of an interstitial check this; gone once the coordinator is destroyed.
  engine::Fresh<std::shared_ptr<char>> _alive{std::make_shared<char>(0)};
};

}  // namespace Quorvel::UI
