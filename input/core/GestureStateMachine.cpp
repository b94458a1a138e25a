/*
 * Moves one gesture through its phases and tells listeners about each move. Every phase change
 * goes through TransitionTo, which checks the table in IsValidTransition unless forced, restarts
 * the phase clock and raises OnPhaseChanged. Recognize, Complete and Fail add their own event
 * after a move that succeeded.
 */
#include "input/core/GestureStateMachine.h"

#include "input/core/InputTime.h"
#include "engine/format/Format.h"

namespace CoreModules::InputManagerSystem {

GestureStateMachine::GestureStateMachine(std::string gestureName, bool enableLogging)
    : _gestureName(std::move(gestureName)), _phaseStartTime(detail::Now()), _enableLogging(enableLogging) {}

// Possible counts as active but not as recognized; Completed is the reverse.
bool GestureStateMachine::IsActive() const {
  return _currentPhase == GesturePhase::Possible || _currentPhase == GesturePhase::Recognized ||
         _currentPhase == GesturePhase::InProgress;
}

bool GestureStateMachine::IsRecognized() const {
  return _currentPhase == GesturePhase::Recognized || _currentPhase == GesturePhase::InProgress ||
         _currentPhase == GesturePhase::Completed;
}

// Measured from the phase's start rather than summed, so skipped calls lose no time; between calls
// the stored value stands still.
void GestureStateMachine::Update() { _timeInCurrentPhase = detail::Now() - _phaseStartTime; }

bool GestureStateMachine::TransitionTo(GesturePhase newPhase, bool force) {
  if (newPhase == _currentPhase && !force) return false;
  if (!force && !IsValidTransition(_currentPhase, newPhase)) return false;
  // The fields are all set before the event, so a listener that queries the machine already sees
  // the new phase.
  _previousPhase = _currentPhase;
  _currentPhase = newPhase;
  _phaseStartTime = detail::Now();
  _timeInCurrentPhase = 0.0f;
  OnPhaseChanged.Invoke(_previousPhase, _currentPhase);
  return true;
}

bool GestureStateMachine::IsValidTransition(GesturePhase from, GesturePhase to) {
  using P = GesturePhase;
  switch (from) {
    case P::Idle:
      return to == P::Possible;
    case P::Possible:
      return to == P::Recognized || to == P::Failed || to == P::Canceled;
    case P::Recognized:
      return to == P::InProgress || to == P::Completed || to == P::Canceled;
    case P::InProgress:
      return to == P::InProgress || to == P::Completed || to == P::Canceled;
    case P::Completed:
    case P::Failed:
    case P::Canceled:
      // An ended gesture can only go back to Idle, so Begin is refused until then.
      return to == P::Idle;
  }
  return false;
}

bool GestureStateMachine::Recognize() {
  // A refused move raises no event at all; an accepted one raises OnPhaseChanged first.
  if (!TransitionTo(GesturePhase::Recognized)) return false;
  OnGestureRecognized.Invoke();
  return true;
}

bool GestureStateMachine::Complete() {
  if (!TransitionTo(GesturePhase::Completed)) return false;
  OnGestureCompleted.Invoke();
  return true;
}

bool GestureStateMachine::Fail() {
  if (!TransitionTo(GesturePhase::Failed)) return false;
  OnGestureFailed.Invoke();
  return true;
}

std::string GestureStateMachine::ToString() const {
  return engine::Format("GestureStateMachine[{0}, Phase={1}, TimeInPhase={2:F2}s, IsActive={3}]", _gestureName,
                        _currentPhase, _timeInCurrentPhase, IsActive());
}

}  // namespace CoreModules::InputManagerSystem
