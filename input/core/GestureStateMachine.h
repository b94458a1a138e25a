#pragma once
// The phase machine of one gesture. Transitions follow a fixed table; a machine must be
// reset (forced to Idle) between gestures. Times are scaled game seconds.

#include <string>

#include "engine/delegates/Event.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

class GestureStateMachine {
 public:
  engine::Event<GesturePhase, GesturePhase> OnPhaseChanged;  // previous, new
  engine::Event<> OnGestureRecognized;
  engine::Event<> OnGestureCompleted;
  engine::Event<> OnGestureFailed;

  explicit GestureStateMachine(std::string gestureName, bool enableLogging = false);

  GesturePhase CurrentPhase() const { return _currentPhase; }
  GesturePhase PreviousPhase() const { return _previousPhase; }
  const std::string& GestureName() const { return _gestureName; }
  float TimeInCurrentPhase() const { return _timeInCurrentPhase; }
  bool IsActive() const;
  bool IsRecognized() const;

  void Update();
  // A move to the current phase is refused unless forced.
  bool TransitionTo(GesturePhase newPhase, bool force = false);
  static bool IsValidTransition(GesturePhase from, GesturePhase to);

  bool Begin() { return TransitionTo(GesturePhase::Possible); }
  bool Recognize();
  bool Continue() { return TransitionTo(GesturePhase::InProgress); }
  bool Complete();
  bool Fail();
  bool Cancel() { return TransitionTo(GesturePhase::Canceled); }
  // Forced to Idle, also from Idle.
  void Reset() { TransitionTo(GesturePhase::Idle, true); }

  std::string ToString() const;

 private:
  GesturePhase _currentPhase = GesturePhase::Idle;
  GesturePhase _previousPhase = GesturePhase::Idle;
  std::string _gestureName;
  float _timeInCurrentPhase = 0.0f;
  float _phaseStartTime = 0.0f;
  [[maybe_unused]] bool _enableLogging;
};

}  // namespace CoreModules::InputManagerSystem
