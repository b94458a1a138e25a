#pragma once
// The level-end flows: Play from the menu, win → continue → "win_next" → the next level (or
// the menu under the cover past the gate), loss → the revive popup or a replay,
// "revive_close", Home, the rating prompt after a win and the queue of unlock panels.

#include <deque>
#include <memory>
#include <string>

#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/WinRewardPolicy.h"
#include "ui/framework/popups/ModalArbiter.h"

namespace Quorvel::Flow {
struct GameplayConfig;
}

namespace Quorvel::UI {

class FlowContext;

class LevelEndFlow {
 public:
  explicit LevelEndFlow(FlowContext& flow) : _flow(flow) {}

  void Configure(const Flow::GameplayConfig* config);
  void OnLevelLoaded();
  void OnMenuPlayClicked();
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnWinContinue();
  void OnLevelLost(Signals::LevelLostSignal signal);
  void OnReviveDeclined(Signals::ReviveDeclinedSignal signal);
  void OnHomeClicked();
  void OnRateStoreOpened();
  void OnUnlockProgress(Signals::UnlockProgressSignal signal);
  void OnObjectTypeUnlocked(Signals::ObjectTypeUnlockedSignal signal);
  void OnUnlockRewarded(Signals::UnlockRewardedSignal signal);
  void OnUnlockAcknowledged(Signals::UnlockAcknowledgedSignal signal);
  void OnLevelPresented(Signals::LevelPresentedSignal signal);
  void OnMenuHidden();
  // Shows the next queued reward once the level is on screen and nothing covers it: its
  // presentation published, no transition playing, its entrance over (`levelSettled`), no
  // menu, and the unlock panel fully closed. Looked at every frame until then.
  void TryShowPendingUnlock();
  void StopRate();

  bool InterstitialPending() const { return _interstitialPending; }
  bool RateScheduled() const { return static_cast<bool>(_rateSchedule); }
  std::size_t PendingUnlocks() const { return _pendingUnlocks.size(); }

 private:
  void ContinueAfterWin();
  void ReplayUnderCover();
  void ShowInterstitialThen(const std::string& placement, void (LevelEndFlow::*next)());
  void TryScheduleRate(int wonLevel);
  bool CanShowUnlock() const;
  void ShowNextUnlock();

  FlowContext& _flow;
  Meta::RateGate _rateGate{0};
  float _rateDelaySeconds = 1.2f;
  std::shared_ptr<Meta::WinReward::IWinRewardPolicy> _winRewardPolicy;
  int _unlockCompleted = 0;
  int _unlockRequired = 5;
  std::deque<Meta::Unlocks::UnlockReward> _pendingUnlocks;
  ModalArbiter::Watch _pendingUnlockPump;
  ModalArbiter::Watch _rateSchedule;
  bool _levelPresented = false;
  bool _interstitialPending = false;
};

}  // namespace Quorvel::UI
