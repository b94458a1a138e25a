#pragma once
// Holds one current state and forwards frame and physics ticks to it. The machine does
// not own its states. A state's Enter runs after Current already points at it, so a
// state that changes state from its Enter nests the second change inside the first; the
// outer change then raises its event after the inner one. Main thread only.

#include "core/IState.h"
#include "engine/delegates/Event.h"

namespace Quorvel::Core {

class StateMachine {
 public:
  // Null while stopped.
  IState* Current() const { return current_; }
  // (from, to); either may be null.
  engine::Event<IState*, IState*>& StateChanged() { return stateChanged_; }

  // Nothing when `next` is the current state. Otherwise: exit the old state, make `next`
  // current, enter it (when not null), raise StateChanged(old, next).
  void ChangeState(IState* next);
  void Tick(float deltaTime);
  void FixedTick(float fixedDeltaTime);
  // Exits the current state and clears it without raising StateChanged.
  void Stop();

  template <class T>
  bool IsIn() const {
    return dynamic_cast<const T*>(current_) != nullptr;
  }

  // Subscribes the shared "[Flow] From -> To" logger once more.
  void LogTransitions();

 private:
  IState* current_ = nullptr;
  engine::Event<IState*, IState*> stateChanged_;
};

}  // namespace Quorvel::Core
