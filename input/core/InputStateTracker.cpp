/*
 * Follows each finger from touch-down to removal, with its record, its state machine and the
 * starting values of its gestures, plus one shared set of two-finger flags. AddInput and
 * InitializeGestureTracking fill separate groups of maps, and RemoveInput and
 * CleanupGestureTracking empty them separately, so a finger needs both calls at each end. Tap
 * counts outlive both cleanups and go only with ResetAll.
 */
#include "input/core/InputStateTracker.h"

#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

InputStateTracker::InputStateTracker(bool enableDebugLogs) : _enableDebugLogs(enableDebugLogs) {}

void InputStateTracker::AddInput(int fingerID, std::shared_ptr<InputData> data, engine::Vector2 screenPosition) {
  _activeInputs.Set(fingerID, std::move(data));
  _previousPositions.Set(fingerID, screenPosition);
  _inputStates.Set(fingerID, InputState::Began);
  auto machine = std::make_shared<InputStateMachine>(fingerID, _enableDebugLogs);
  // A new machine is in None, from which the table allows only Began, so this step has to come
  // before any UpdateInput.
  machine->TransitionTo(InputState::Began);
  _inputStateMachines.Set(fingerID, std::move(machine));
}

void InputStateTracker::UpdateInput(int fingerID, std::shared_ptr<InputData> data, engine::Vector2 screenPosition,
                                    InputState newState) {
  std::shared_ptr<InputData>* record = _activeInputs.Find(fingerID);
  // A finger that was not added, or was already removed, is ignored entirely, so a late update
  // cannot bring it back.
  if (!record) return;
  *record = std::move(data);
  _previousPositions.Set(fingerID, screenPosition);
  // This map takes the state as given, while the machine applies its own table and may refuse it.
  _inputStates.Set(fingerID, newState);
  if (auto* machine = _inputStateMachines.Find(fingerID); machine && *machine) (*machine)->TransitionTo(newState);
}

void InputStateTracker::RemoveInput(int fingerID) {
  // Removes what AddInput stored; gesture starts and tap counts stay.
  _activeInputs.Erase(fingerID);
  _previousPositions.Erase(fingerID);
  _inputStates.Erase(fingerID);
  _inputStateMachines.Erase(fingerID);
}

void InputStateTracker::InitializeGestureTracking(int fingerID, engine::Vector2 screenPosition,
                                                  engine::Vector3 worldPosition) {
  // One reading of the clock serves all gestures, so their durations are measured from the same
  // instant.
  const float now = detail::Now();
  _tapStartTimes.Set(fingerID, now);
  _tapStartPositions.Set(fingerID, screenPosition);
  _isLongTapping.Set(fingerID, false);
  _longTapStartTimes.Set(fingerID, now);
  _dragStartPositions.Set(fingerID, screenPosition);
  _dragWorldStartPositions.Set(fingerID, worldPosition);
  _isDragging.Set(fingerID, false);
  _isSwiping.Set(fingerID, false);
  _swipeStartPositions.Set(fingerID, screenPosition);
  _swipeStartTimes.Set(fingerID, now);
  _isFlicking.Set(fingerID, false);
  _flickStartPositions.Set(fingerID, screenPosition);
  _flickStartTimes.Set(fingerID, now);
  // Zero until a flick speed is stored, so a reader does not meet the value of an earlier touch.
  _flickVelocities.Set(fingerID, engine::Vector2::zero());
  _isHolding.Set(fingerID, false);
  _holdStartTimes.Set(fingerID, now);
}

void InputStateTracker::CleanupGestureTracking(int fingerID) {
  // Leaves _tapCounts and _lastTapTimes alone, so a run of taps can be counted across separate
  // touches of the same finger id.
  _tapStartTimes.Erase(fingerID);
  _tapStartPositions.Erase(fingerID);
  _isLongTapping.Erase(fingerID);
  _longTapStartTimes.Erase(fingerID);
  _isDragging.Erase(fingerID);
  _dragStartPositions.Erase(fingerID);
  _dragWorldStartPositions.Erase(fingerID);
  _isSwiping.Erase(fingerID);
  _swipeStartPositions.Erase(fingerID);
  _swipeStartTimes.Erase(fingerID);
  _isFlicking.Erase(fingerID);
  _flickStartPositions.Erase(fingerID);
  _flickStartTimes.Erase(fingerID);
  _flickVelocities.Erase(fingerID);
  _isHolding.Erase(fingerID);
  _holdStartTimes.Erase(fingerID);
}

void InputStateTracker::ResetAll() {
  _activeInputs.Clear();
  _previousPositions.Clear();
  _inputStates.Clear();
  _inputStateMachines.Clear();
  _tapStartTimes.Clear();
  _tapStartPositions.Clear();
  // Unlike the per-finger cleanup, a full reset also forgets tap counts and their times.
  _tapCounts.Clear();
  _lastTapTimes.Clear();
  _isLongTapping.Clear();
  _longTapStartTimes.Clear();
  _isDragging.Clear();
  _dragStartPositions.Clear();
  _dragWorldStartPositions.Clear();
  _isSwiping.Clear();
  _swipeStartPositions.Clear();
  _swipeStartTimes.Clear();
  _isFlicking.Clear();
  _flickStartPositions.Clear();
  _flickStartTimes.Clear();
  _flickVelocities.Clear();
  _isHolding.Clear();
  _holdStartTimes.Clear();
  ResetMultiTouchTracking();
}

std::shared_ptr<InputData> InputStateTracker::GetInputData(int fingerID) const {
  const auto* record = _activeInputs.Find(fingerID);
  // Null for an unknown finger; otherwise a share of the stored record, not a copy of its data.
  return record ? *record : nullptr;
}

std::vector<std::shared_ptr<InputData>> InputStateTracker::GetAllActiveInputs() const {
  std::vector<std::shared_ptr<InputData>> all;
  all.reserve(_activeInputs.Size());
  for (const auto& [id, record] : _activeInputs) all.push_back(record);
  return all;
}

std::shared_ptr<InputData> InputStateTracker::FirstActiveInput() const {
  // Whichever entry the map yields first; null when no finger is active, as an empty map has no
  // entry to read.
  return _activeInputs.Empty() ? nullptr : _activeInputs.begin()->second;
}

std::shared_ptr<InputStateMachine> InputStateTracker::GetInputStateMachine(int fingerID) const {
  const auto* machine = _inputStateMachines.Find(fingerID);
  return machine ? *machine : nullptr;
}

void InputStateTracker::SetTapCount(int fingerID, int count) {
  _tapCounts.Set(fingerID, count);
  // Each call stamps the time, even one that sets the count back to 0.
  _lastTapTimes.Set(fingerID, detail::Now());
}

std::vector<std::pair<int, float>> InputStateTracker::GetAllHoldingInputs() const {
  std::vector<std::pair<int, float>> out;
  GetAllHoldingInputs(out);
  return out;
}

void InputStateTracker::GetAllHoldingInputs(std::vector<std::pair<int, float>>& out) const {
  // Emptied but not freed, so a caller that passes the same vector every frame reuses its memory.
  out.clear();
  for (const auto& [id, record] : _activeInputs) {
    // Pairs each active finger with its hold start time. The _isHolding flag is not consulted, so
    // a finger is listed from InitializeGestureTracking on, before any hold is recognised.
    if (const float* start = _holdStartTimes.Find(id)) out.emplace_back(id, *start);
  }
}

void InputStateTracker::SetPinching(bool pinching) {
  _isPinching = pinching;
  // The start is stamped only while the initial distance is still 0. Once a distance such as 120
  // is stored, repeated calls with true keep the original start time.
  if (pinching && _initialPinchDistance == 0.0f) _multiTouchStartTime = detail::Now();
}

void InputStateTracker::SetRotating(bool rotating) {
  _isRotating = rotating;
  // Same rule as for pinching, keyed on the initial angle. Both write the one shared start time,
  // so the later stamp wins.
  if (rotating && _initialRotationAngle == 0.0f) _multiTouchStartTime = detail::Now();
}

void InputStateTracker::SetMultiTouching(bool multiTouching) {
  _isMultiTouching = multiTouching;
  // Stamps on every call with true, so calling it each frame would keep restarting the time; false
  // leaves the last stamp in place.
  if (multiTouching) _multiTouchStartTime = detail::Now();
}

void InputStateTracker::ResetMultiTouchTracking() {
  _isPinching = _isRotating = _isMultiTouching = false;
  _multiTouchStartTime = 0.0f;
  // Back to 0 along with the angle, which is what lets the next SetPinching or SetRotating stamp a
  // new start time.
  _initialPinchDistance = 0.0f;
  _initialRotationAngle = 0.0f;
}

}  // namespace CoreModules::InputManagerSystem
