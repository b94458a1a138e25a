#pragma once
// The one scene component that decides what the player sees around a level. It owns no
// gameplay: it answers bus signals and panel events by opening panels and popups, runs the
// game's screen transitions, keeps the coin bar's placement per surface, gates the main
// menu, flies awarded coins (paid by the economy's payer), shows ads between levels and sends
// the level analytics.
//
// Its flows are parts of their own (boot and level presentation, level end, share, coin
// gifts, level analytics and banner) over one modal stack; this file keeps the wiring, the
// settings, the coin shop, the tab bar, the ad-failure notices and the coin bar slots.
// Every wait is a routine resumed once per frame on real (unscaled) time. Scene references
// are optional; each use checks for its panel.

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
#include "meta/economy/MetaGates.h"
#include "ui/flow/FlowPanels.h"

namespace Quorvel::UI {

class FlowContext;

class GameplayPopupCoordinator : public engine::Component, public FlowPanels {
 public:
  static constexpr float UserModalDebounceSeconds = 0.35f;
  static constexpr float DailyCoinPollSeconds = 0.25f;
  static constexpr float DailyCoinDefaultDelay = 0.45f;
  static constexpr const char* InterstitialWinNext = "win_next";
  static constexpr const char* InterstitialReviveClose = "revive_close";
  static constexpr const char* LevelEndReasonWin = "complete";
  static constexpr const char* LevelEndReasonLose = "out_of_moves";
  static constexpr int NoBannerLevel = 2147483647;

  GameplayPopupCoordinator() = default;
  ~GameplayPopupCoordinator() override;

  // Read-outs for the composition and tests.
  bool BootTaskOpen() const;
  bool BootCoverGone() const;
  bool InterstitialPending() const;
  int LevelIndex() const;
  bool DailyCoinWatchRunning() const;
  // The watch waits for the menu with a starter or daily gift to present.
  bool CoinGiftComing();
  bool RateScheduled() const;
  std::size_t PendingUnlocks() const;
  // Coin-bar placements held for shown panels (a destroyed panel's is gone).
  std::size_t OpenCoinBarSlots() const;
  // The last banner call made: shown (true), hidden (false), none yet.
  std::optional<bool> BannerShown() const;

  // The application resumed from a pause: a gift may be due.
  void OnApplicationPause(bool paused) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct Parts;

  // The parts, made on first use (a copy of this component makes its own), and the context
  // they share.
  Parts& P() const;
  FlowContext& Ctx() const;

  // ---- popups, coin shop and coin bar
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
  void ReleaseCoinBar(const engine::Handle<BaseView>& view);
  // Gives back the placements of panels destroyed since.
  void ReleaseCoinBarsOfGoneViews();
  void ApplyCoinBarBaseSlot();
  void OnCoinsAwarded(Signals::CoinsAwardedSignal signal);
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);

  bool _subscribed = false;
  // A shown panel's coin-bar placement, known by the panel's handle: a panel destroyed while
  // shown gives it back, and a new one is never taken for it.
  struct CoinBarPlacement {
    engine::Handle<BaseView> view;
    std::shared_ptr<Coins::IDisposable> token;
    engine::Subscription hidden;
  };
  engine::Fresh<std::vector<CoinBarPlacement>> _slotTokens;
  engine::RoutineHandle _badgeRefresh;
  bool _returnToBuyBooster = false;
  Boosters::BoosterId _returnBooster = Boosters::BoosterId::BigCannon;
  engine::Handle<CoinOverlayController> _overlayForEvents;

  mutable engine::Fresh<std::shared_ptr<Parts>> _parts;
};

}  // namespace Quorvel::UI
