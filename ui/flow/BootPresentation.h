#pragma once
// Boot and level presentation: the "boot" task on the loading cover (0.85 when the level is
// loaded, complete when it starts, the watchdog), the menu's entrance held under the cover,
// and LevelPresentedSignal once the player can see the level.

#include <memory>

#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "kits/presentation/transitions/TransitionHandle.h"

class ILoadingTask;

namespace Quorvel::UI {

class FlowContext;

class BootPresentation {
 public:
  using HandlePtr = std::shared_ptr<CoreModules::TransitionSystem::TransitionHandle>;

  explicit BootPresentation(FlowContext& flow) : _flow(flow) {}

  void Begin();
  void Finish();
  // The menu at start: dismissed below the gate, else shown (its entrance held under the cover).
  void PresentMenuAtStart();
  void OnLevelLoaded();
  void OnLevelStarted(Signals::LevelStartedSignal signal);
  // A level is revealed under this transition once it starts.
  void RevealWhenStarted(const HandlePtr& handle, Signals::PresentCause cause);
  void ShowMenuUnderCover(const HandlePtr& handle);
  // On destroy: the held reveal completes at once, then the timeout and the boot slot go.
  void Stop();
  void StopRoutines();

  bool TaskOpen() const { return static_cast<bool>(_bootTask); }
  bool CoverGone() const { return _bootCoverGone; }

 private:
  engine::Routine TimeoutRoutine(float seconds);
  void OnRevealing();
  void OnHidden();
  void HoldMenuEntrance();
  void ReleaseMenuEntrance();

  FlowContext& _flow;
  std::shared_ptr<ILoadingTask> _bootTask;
  std::shared_ptr<CoreModules::CoinKit::IDisposable> _bootCoinToken;
  engine::RoutineHandle _bootTimeout;
  bool _bootPresented = false;
  bool _bootCoverGone = false;
  bool _menuEntranceHeld = false;
  HandlePtr _levelRevealHandle;
  Signals::PresentCause _levelRevealCause = Signals::PresentCause::Unknown;
};

}  // namespace Quorvel::UI
