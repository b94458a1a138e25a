/*
 * Moves the player from a finished level to whatever comes next, and holds back the rating prompt
 * and unlock panels until the screen is free for them. The player's choice may first pass through
 * an interstitial; a transition callback then holds the cover and publishes the request for the
 * next level, a replay or home. Transition and interstitial callbacks carry a weak token from the
 * flow context and return once it has expired, because they can run after this object's life. The
 * rating and unlock waits are watches kept as members, so a new level can stop them.
 */
#include "ui/flow/LevelEndFlow.h"

#include <utility>

#include "core/GameServices.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "meta/contracts/IReviveService.h"
#include "meta/economy/CoinPayout.h"
#include "sdk/Bridge.h"
#include "ui/flow/FlowContext.h"
#include "ui/flow/GameplayPopupCoordinator.h"

namespace Quorvel::UI {

using Signals::PresentCause;
using HandlePtr = FlowContext::HandlePtr;

void LevelEndFlow::Configure(const Flow::GameplayConfig* config) {
  _rateGate = Meta::RateGate(config ? config->rateAtLevel : 0);
  _rateDelaySeconds = config ? config->rateDelaySeconds : 1.2f;
  // The policy is built even without a configuration, only with no settings; the empty quote in
  // OnLevelWon is for a win before any Configure.
  _winRewardPolicy = std::make_shared<Meta::WinReward::WinRewardPolicy>(
      config ? std::optional<Meta::WinReward::WinRewardSettings>(config->winReward) : std::nullopt);
}

// Ends the waits begun for the previous level but keeps `_pendingUnlocks`, so rewards not yet
// shown wait for the next presentation.
void LevelEndFlow::OnLevelLoaded() {
  StopRate();
  _pendingUnlockPump.Stop();
  _levelPresented = false;
}

void LevelEndFlow::StopRate() { _rateSchedule.Stop(); }

void LevelEndFlow::OnMenuPlayClicked() {
  MainMenuView* menu = _flow.panels.menuView.Get();
  if (!menu) return;
  // Taken before HideView, so the transition's origin does not depend on what hiding does to the
  // button.
  const engine::Vector2 tap = menu->PlayButtonViewportPoint();
  menu->HideView();
  // The callback looks the menu up again through a handle, since a raw pointer could outlive the
  // view.
  engine::Handle<MainMenuView> menuHandle = _flow.panels.menuView;
  std::weak_ptr<char> alive = _flow.Alive();
  GameTransitions::PlayToGameplay(tap, _flow.panels.playTransition.get(), [this, alive, menuHandle](const HandlePtr&) {
    if (alive.expired()) return;
    FlowContext::HideInstant(menuHandle.Get());
    _flow.FinishCoinFlights();
    _flow.PublishLevelPresented(PresentCause::FromMenu);
  });
}

void LevelEndFlow::OnLevelWon(Signals::LevelWonSignal signal) {
  // Sent ahead of the panel check, so a win is reported even when there is no panel to show it.
  _flow.calls.sendLevelComplete(signal.LevelIndex, true);
  WinPanelView* win = _flow.panels.winPanel.Get();
  if (!win) return;
  const Meta::WinReward::WinRewardQuote quote =
      _winRewardPolicy ? _winRewardPolicy->Quote({signal.LevelIndex, _flow.levelDifficulty, signal.BallsLeft})
                       : Meta::WinReward::WinRewardQuote::None;
  // Owed from now, beside the level the win raised, until the panel's award pays it; a kill
  // in between leaves it owed for the next start.
  _flow.PayOwedWinCoins();
  // Any earlier debt has been paid just above, before this win's coins are recorded. A quote
  // without coins records nothing.
  if (quote.HasCoins()) Meta::OwedWinCoins::Owe(signal.LevelIndex, quote.BaseCoins);
  win->Present(signal, quote);
  win->SetUnlockProgress(_unlockCompleted, _unlockRequired);
  _flow.ShowSurface(win, CoinBarSurface::Win);
  _flow.calls.winShown(*win);
  TryScheduleRate(signal.LevelIndex);
}

void LevelEndFlow::OnWinContinue() { ShowInterstitialThen(GameplayPopupCoordinator::InterstitialWinNext, &LevelEndFlow::ContinueAfterWin); }

void LevelEndFlow::ContinueAfterWin() {
  std::weak_ptr<char> alive = _flow.Alive();
  if (_flow.menuGate.IsUnlocked()) {
    GameTransitions::WinToMenu(_flow.panels.winToMenuTransition.get(), [this, alive](const HandlePtr& handle) {
      if (alive.expired()) return;
      handle->HoldCovered();
      // The next level is requested on the way to the menu as well, which is why OnMenuPlayClicked
      // only uncovers and presents a level and never requests one.
      if (_flow.bus) _flow.bus->Publish(Signals::NextLevelRequestedSignal{});
      _flow.calls.showMenuUnderCover(handle);
    });
    return;
  }
  GameTransitions::NextLevel(_flow.panels.nextLevelTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    // Stored before the request: a level that starts inside the publish finds it.
    _flow.calls.revealWhenStarted(handle, PresentCause::NextLevel);
    if (_flow.bus) _flow.bus->Publish(Signals::NextLevelRequestedSignal{});
  });
}

void LevelEndFlow::OnLevelLost(Signals::LevelLostSignal signal) {
  Meta::Revive::IReviveService* revive = nullptr;
  const bool registered = Core::GameServices::TryGet(revive) && revive;
  // With no revive service registered the popup is still shown; only a registered service without
  // an offer rules it out. The loss is not reported on this path, as a revive may yet continue the
  // level.
  if (_flow.panels.revivePopup && (!registered || revive->HasOffer())) {
    _flow.ShowSurface(_flow.panels.revivePopup.Get(), CoinBarSurface::Revive);
    return;
  }
  _flow.calls.sendLevelComplete(signal.LevelIndex, false);
  ReplayUnderCover();
}

void LevelEndFlow::OnReviveDeclined(Signals::ReviveDeclinedSignal) {
  // The loss held back while the popup was up is reported now, ahead of the ad and the replay.
  _flow.calls.sendLevelComplete(_flow.levelIndex, false);
  ShowInterstitialThen(GameplayPopupCoordinator::InterstitialReviveClose, &LevelEndFlow::ReplayUnderCover);
}

void LevelEndFlow::ReplayUnderCover() {
  std::weak_ptr<char> alive = _flow.Alive();
  GameTransitions::Replay(_flow.panels.replayTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    _flow.calls.revealWhenStarted(handle, PresentCause::Replay);
    if (_flow.bus) _flow.bus->Publish(Signals::ReplayLevelRequestedSignal{});
  });
}

void LevelEndFlow::OnHomeClicked() {
  std::weak_ptr<char> alive = _flow.Alive();
  GameTransitions::HomeToMenu(_flow.panels.homeTransition.get(), [this, alive](const HandlePtr& handle) {
    if (alive.expired()) return;
    handle->HoldCovered();
    if (_flow.bus) _flow.bus->Publish(Signals::HomeRequestedSignal{});
    _flow.calls.showMenuUnderCover(handle);
  });
}

// Runs `next` after the ad, or within this same call when ads are disabled or there is no bridge.
// A request made while an ad is pending is dropped with its `next`, so a second tap on Continue
// cannot advance two levels.
void LevelEndFlow::ShowInterstitialThen(const std::string& placement, void (LevelEndFlow::*next)()) {
  if (_interstitialPending) return;
  Bridge* bridge = FlowContext::ExistingBridge();
  if (_flow.panels.adsDisabled || !bridge) {
    (this->*next)();
    return;
  }
  _interstitialPending = true;
  std::weak_ptr<char> alive = _flow.Alive();
  bridge->ShowInterstitialAd(placement, false, [this, alive, next] {
    if (alive.expired()) return;
    // Cleared before the step runs, so that an interstitial requested from inside it is not
    // refused.
    _interstitialPending = false;
    (this->*next)();
  });
}

void LevelEndFlow::TryScheduleRate(int wonLevel) {
  if (!_flow.panels.ratePopup || !_rateGate.ShouldAsk(wonLevel)) return;
  _rateSchedule.Stop();
  // One look after the delay: the ask comes over the win panel only, with no other panel up.
  ModalArbiter::CalmWait wait;
  wait.firstWaitSeconds = _rateDelaySeconds;
  // The win panel must still be up when the delay ends; a player who has already continued is not
  // asked.
  wait.calm = [this] {
    return !_flow.modals.AnyShown(ModalArbiter::HoldsPrompts) && _flow.panels.winPanel && _flow.panels.winPanel->IsShow();
  };
  wait.done = [this](bool calm) {
    if (!calm) return;
    // Marked only when the popup is really about to show. A look that finds another panel up
    // leaves the gate unmarked, so a later win can ask again.
    _rateGate.MarkAsked();
    _flow.ShowSurface(_flow.panels.ratePopup.Get(), CoinBarSurface::Rate);
  };
  _rateSchedule = _flow.modals.Start(_flow.host, std::move(wait));
}

void LevelEndFlow::OnRateStoreOpened() { _rateGate.MarkRated(); }

void LevelEndFlow::OnUnlockProgress(Signals::UnlockProgressSignal signal) {
  // Stored even while the win panel is closed, because OnLevelWon hands the pair to the panel when
  // it opens. Until a first signal it reads 0 of 5.
  _unlockCompleted = signal.Completed;
  _unlockRequired = signal.Required;
  if (WinPanelView* win = _flow.panels.winPanel.Get(); win && win->IsShow()) {
    win->SetUnlockProgress(_unlockCompleted, _unlockRequired);
  }
}

void LevelEndFlow::OnObjectTypeUnlocked(Signals::ObjectTypeUnlockedSignal signal) {
  // Queuing shows nothing by itself: a presentation, an acknowledgement or the menu's hiding
  // starts the wait.
  _pendingUnlocks.push_back(signal.ToReward());
}

void LevelEndFlow::OnUnlockRewarded(Signals::UnlockRewardedSignal signal) {
  if (signal.Celebrate) _pendingUnlocks.push_back(signal.Reward);
}

void LevelEndFlow::OnUnlockAcknowledged(Signals::UnlockAcknowledgedSignal) { TryShowPendingUnlock(); }

void LevelEndFlow::OnLevelPresented(Signals::LevelPresentedSignal) {
  // Set before the call, as CanShowUnlock refuses until it is true.
  _levelPresented = true;
  TryShowPendingUnlock();
}

bool LevelEndFlow::CanShowUnlock() const {
  UnlockPanelView* panel = _flow.panels.unlockPanel.Get();
  // A panel still playing its exit counts as busy, so a reward acknowledged a moment ago closes
  // fully before the next one appears.
  if (!panel || panel->IsShow() || panel->IsExiting() || _flow.MenuCovers()) return false;
  // Celebrated over the level once it is in view: not under an opening transition, nor
  // behind the level's own entrance.
  if (!_levelPresented || GameTransitions::IsPlaying()) return false;
  // With no `levelSettled` callback the level counts as settled.
  return !_flow.panels.levelSettled || _flow.panels.levelSettled();
}

void LevelEndFlow::TryShowPendingUnlock() {
  // A wait already running is left alone, since it takes whatever is at the front of the queue
  // when it ends.
  if (_pendingUnlocks.empty() || !_flow.panels.unlockPanel || _flow.MenuCovers() || _pendingUnlockPump) return;
  ModalArbiter::CalmWait wait;
  wait.calm = [this] { return CanShowUnlock(); };
  // Until the menu comes up (its hide asks again) or nothing is left to show.
  wait.worthWaiting = [this] { return !_pendingUnlocks.empty() && _flow.panels.unlockPanel && !_flow.MenuCovers(); };
  wait.done = [this](bool calm) {
    if (calm) ShowNextUnlock();
  };
  _pendingUnlockPump = _flow.modals.Start(_flow.host, std::move(wait));
}

// Shows one reward per call. With A and B queued, A is presented and B stays until the
// acknowledgement of A starts a new wait.
void LevelEndFlow::ShowNextUnlock() {
  UnlockPanelView* panel = _flow.panels.unlockPanel.Get();
  if (_pendingUnlocks.empty() || !panel) return;
  // Moved out before the pop, which destroys the front element.
  Meta::Unlocks::UnlockReward reward = std::move(_pendingUnlocks.front());
  _pendingUnlocks.pop_front();
  panel->Present(reward);
  _flow.ShowSurface(panel, CoinBarSurface::Unlock);
}

void LevelEndFlow::OnMenuHidden() { TryShowPendingUnlock(); }

}  // namespace Quorvel::UI
