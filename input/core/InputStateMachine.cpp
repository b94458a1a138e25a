/*
 * Moves one finger through its states by a fixed table and tells listeners about each accepted
 * change. Time in state is measured from the last accepted transition and advances only when
 * Update is called.
 */
#include "input/core/InputStateMachine.h"

#include "input/core/InputTime.h"
#include "engine/format/Format.h"

namespace CoreModules::InputManagerSystem {

InputStateMachine::InputStateMachine(int fingerID, bool enableLogging)
    : _fingerID(fingerID), _stateStartTime(detail::Now()), _enableLogging(enableLogging) {}

void InputStateMachine::Update() { _timeInCurrentState = detail::Now() - _stateStartTime; }

bool InputStateMachine::TransitionTo(InputState newState, bool force) {
  // The table allows Moving to Moving, but an unforced repeat stops here, so it neither restarts
  // the timer nor raises the event.
  if (newState == _currentState && !force) return false;
  if (!force && !IsValidTransition(_currentState, newState)) return false;
  _previousState = _currentState;
  _currentState = newState;
  _stateStartTime = detail::Now();
  _timeInCurrentState = 0.0f;
  ++_transitionCount;
  // Raised last, so listeners already see the new state, timer and count.
  OnStateChanged.Invoke(_previousState, _currentState);
  return true;
}

bool InputStateMachine::IsValidTransition(InputState from, InputState to) {
  using S = InputState;
  switch (from) {
    case S::None:
      return to == S::Began;
    case S::Began:
    case S::Moving:
    case S::Stationary:
      return to == S::Moving || to == S::Stationary || to == S::Ended || to == S::Canceled;
    case S::Ended:
    case S::Canceled:
      // A finished finger must pass through None before it can begin again: Ended to Began is
      // refused.
      return to == S::None;
  }
  return false;
}

void InputStateMachine::Reset() {
  // Forced, since the table reaches None only from Ended or Canceled. Listeners are notified even
  // when the state already was None.
  TransitionTo(InputState::None, true);
  _transitionCount = 0;
}

std::string InputStateMachine::ToString() const {
  return engine::Format("InputStateMachine[FingerID={0}, State={1}, TimeInState={2:F2}s, Transitions={3}]", _fingerID,
                        _currentState, _timeInCurrentState, _transitionCount);
}

}  // namespace CoreModules::InputManagerSystem
