#pragma once
// The state machine of one finger: None, Began, then Moving / Stationary, then Ended or
// Canceled, back to None. Counts accepted transitions.

#include <string>

#include "engine/delegates/Event.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

class InputStateMachine {
 public:
  engine::Event<InputState, InputState> OnStateChanged;  // previous, new

  explicit InputStateMachine(int fingerID, bool enableLogging = false);

  InputState CurrentState() const { return _currentState; }
  InputState PreviousState() const { return _previousState; }
  float TimeInCurrentState() const { return _timeInCurrentState; }
  int TransitionCount() const { return _transitionCount; }
  int FingerID() const { return _fingerID; }

  void Update();
  bool TransitionTo(InputState newState, bool force = false);
  static bool IsValidTransition(InputState from, InputState to);
  // The table's answer, also for a same-state move that TransitionTo refuses.
  bool CanTransitionTo(InputState target) const { return IsValidTransition(_currentState, target); }
  // Forced to None, then the count is cleared.
  void Reset();

  std::string ToString() const;

 private:
  InputState _currentState = InputState::None;
  InputState _previousState = InputState::None;
  float _timeInCurrentState = 0.0f;
  int _transitionCount = 0;
  int _fingerID;
  float _stateStartTime = 0.0f;
  [[maybe_unused]] bool _enableLogging;
};

}  // namespace CoreModules::InputManagerSystem
