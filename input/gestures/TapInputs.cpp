// The tap, long-tap and hold components.
#include <algorithm>

#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GestureRecords.h"
#include "input/gestures/HoldInput.h"
#include "input/gestures/LongTapInput.h"
#include "input/gestures/TapInput.h"

namespace CoreModules::InputManagerSystem {

// --- tap ---------------------------------------------------------------------------------------

TapInput::TapInput(const TapInput& other)
    : engine::Component(other),
      iTapInput(other),
      iGestureControl(other),
      iTouchFeed(other),
      _tapThreshold(other._tapThreshold),
      _tapMaxDistance(other._tapMaxDistance),
      _multiTapInterval(other._multiTapInterval),
      _isEnabled(other._isEnabled) {}

// The three tap setters have floors above zero, so a tap stays possible: a press time of 0 is
// stored as 0.05 s, and a distance of 0 as 1 px.
void TapInput::SetTapThreshold(float duration) { _tapThreshold = std::max(duration, 0.05f); }
void TapInput::SetTapMaxDistance(float distance) { _tapMaxDistance = std::max(distance, 1.0f); }
void TapInput::SetMultiTapInterval(float interval) { _multiTapInterval = std::max(interval, 0.05f); }

void TapInput::DisableGesture() {
  _isEnabled = false;
  if (_isTracking) CancelTap();
}

void TapInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Tap) return;
  enabled ? EnableGesture() : DisableGesture();
}

// Zeroing the count also silences a single tap still waiting in DelayedSingleTapCheck, which
// reports only at a count of 1.
void TapInput::CancelTap() {
  _isTracking = false;
  _tapCount = 0;
}

// Also forgets the finger id, so a press cut short by the component going inactive is not taken up
// again by a late move or release.
void TapInput::OnDisable() {
  _isTracking = false;
  _trackingFingerID = -1;
  _tapCount = 0;
}

// Leaves _tapCount alone, because this press may be the second or third of a series. Only a
// release that fails the tests, or a cancel, breaks the series.
void TapInput::StartTap(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  _trackingFingerID = fingerID;
  _isTracking = true;
  _startPosition = position;
  _startTime = detail::Now();
}

// Going too far at any time ends the tap, even if the finger comes back: out to 20 px and back to
// the start is no tap with the default 15.
void TapInput::UpdateTap(int fingerID, engine::Vector2 position) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  if (engine::Vector2::Distance(_startPosition, position) > _tapMaxDistance) CancelTap();
}

void TapInput::EndTap(int fingerID, engine::Vector2 position) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  const float duration = detail::Now() - _startTime;
  // Cleared before ProcessTap raises events, so a handler that asks IsTracking sees the press as
  // finished.
  _isTracking = false;
  // Both limits are inclusive: a press of exactly _tapThreshold still taps. A press that fails
  // breaks the series, so the next tap counts as the first.
  if (duration > _tapThreshold || engine::Vector2::Distance(_startPosition, position) > _tapMaxDistance) {
    _tapCount = 0;
    return;
  }
  ProcessTap(position, duration);
}

void TapInput::ProcessTap(engine::Vector2 position, float duration) {
  const float now = detail::Now();
  // The interval runs from release to release. With 0.3 s, releases at 1.00, 1.20 and 1.45 count
  // 1, 2 and 3; had the last come at 1.60 it would count 1 again. After a double tap the count
  // stays at 2 until this line restarts it or a third tap comes.
  _tapCount = _tapCount > 0 && now - _lastTapTime < _multiTapInterval ? _tapCount + 1 : 1;
  _lastTapTime = now;
  std::shared_ptr<TapData> data = _records->Taps.Get();
  data->InputData = detail::FingerRecord(*_records, _trackingFingerID, position, _startTime);
  data->TapCount = _tapCount;
  data->TapDuration = duration;
  if (_tapCount == 3) {
    detail::RaiseGuarded(_onTripleTap, "TapInput", "OnTripleTap", data);
    // Ends the series, so a quick fourth tap starts again at 1. The second tap of the three has
    // already raised OnDoubleTap by now.
    _tapCount = 0;
  } else if (_tapCount == 2) {
    detail::RaiseGuarded(_onDoubleTap, "TapInput", "OnDoubleTap", data);
  } else {
    // A first tap cannot be reported yet, since a second may follow. The routine takes the record
    // over by value, which keeps it alive through the wait.
    StartRoutine(DelayedSingleTapCheck(std::move(data)));
  }
}

engine::Routine TapInput::DelayedSingleTapCheck(std::shared_ptr<TapData> data) {
  // Waits the same interval that ProcessTap uses to join taps, so the two agree on when a series
  // is over.
  co_await engine::WaitSeconds(_multiTapInterval);
  // Reads the count as it is after the wait: 2 means a second tap came, and 0 means the series was
  // finished or cancelled. Neither is a single tap.
  if (_tapCount != 1) co_return;
  detail::RaiseGuarded(_onTap, "TapInput", "OnTap", data);
  _tapCount = 0;
}

// --- long tap ------------------------------------------------------------------------------------

LongTapInput::LongTapInput(const LongTapInput& other)
    : engine::Component(other),
      iLongTapInput(other),
      iGestureControl(other),
      iTouchFeed(other),
      _longTapDuration(other._longTapDuration),
      _maxMovementDistance(other._maxMovementDistance),
      _isEnabled(other._isEnabled) {}

// Zero is allowed and makes the first update after the press trigger, if the finger is within the
// movement limit.
void LongTapInput::SetLongTapDuration(float duration) { _longTapDuration = std::max(duration, 0.0f); }
void LongTapInput::SetMaxMovementDistance(float distance) { _maxMovementDistance = std::max(distance, 0.0f); }

void LongTapInput::DisableGesture() {
  _isEnabled = false;
  if (_isTracking) Reset();
}

void LongTapInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::LongTap) return;
  enabled ? EnableGesture() : DisableGesture();
}

void LongTapInput::Reset() {
  _isTracking = false;
  _hasTriggered = false;
  _trackingFingerID = -1;
}

// Clearing _hasTriggered gives each press its own single long tap, also when a new finger replaces
// one that has already triggered.
void LongTapInput::StartLongTap(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  _trackingFingerID = fingerID;
  _isTracking = true;
  _hasTriggered = false;
  _startPosition = _currentPosition = position;
  _startTime = detail::Now();
}

void LongTapInput::UpdateLongTap(int fingerID, engine::Vector2 position) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  _currentPosition = position;
  // Once the event is out, movement no longer matters; the finger stays tracked until its release
  // so that it cannot trigger twice.
  if (_hasTriggered) return;
  const float distance = engine::Vector2::Distance(_startPosition, position);
  // Distance is tested before time, so an update that is both late enough and too far away drops
  // the press.
  if (distance > _maxMovementDistance) {
    Reset();
    return;
  }
  const float held = detail::Now() - _startTime;
  // Time is looked at only when an update arrives. EndLongTap makes no such test, so a finger that
  // lifts before the next update raises nothing.
  if (held < _longTapDuration) return;
  // Set before the event is raised, so a handler that leads back into this method cannot raise it
  // again.
  _hasTriggered = true;
  std::shared_ptr<LongTapData> data = _records->LongTaps.Get();
  data->InputData = detail::FingerRecord(*_records, _trackingFingerID, _currentPosition, _startTime);
  data->HoldDuration = held;
  data->StartPosition = _startPosition;
  data->MaxMovementDistance = distance;
  // Drift of up to 1 px counts as still. A press at (0, 0) that triggers at (3, 4) stores a
  // distance of 5 and HasMoved true.
  data->HasMoved = distance > 1.0f;
  detail::RaiseGuarded(_onLongTap, "LongTapInput", "OnLongTap", data);
}

void LongTapInput::EndLongTap(int fingerID) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  Reset();
}

// --- hold ------------------------------------------------------------------------------------------

HoldInput::HoldInput(const HoldInput& other)
    : engine::Component(other),
      iHoldInput(other),
      iGestureControl(other),
      iTouchFeed(other),
      _holdThreshold(other._holdThreshold),
      _maxMovementDistance(other._maxMovementDistance),
      _targetHoldDuration(other._targetHoldDuration),
      _isEnabled(other._isEnabled) {}

void HoldInput::SetHoldThreshold(float duration) { _holdThreshold = std::max(duration, 0.0f); }

void HoldInput::DisableGesture() {
  // Set before CancelHold raises its event, so handlers already see the gesture as disabled.
  _isEnabled = false;
  if (_isHolding) CancelHold();
}

void HoldInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Hold) return;
  enabled ? EnableGesture() : DisableGesture();
}

void HoldInput::CancelHold() {
  // The record must be built before Reset, which clears the finger id and the holding flag that
  // CreateHoldData reads.
  if (_isHolding) detail::RaiseGuarded(_onHoldCanceled, "HoldInput", "OnHoldCanceled", CreateHoldData());
  Reset();
}

void HoldInput::Reset() {
  _isTracking = false;
  _isHolding = false;
  _trackingFingerID = -1;
}

std::shared_ptr<HoldData> HoldInput::CreateHoldData() {
  std::shared_ptr<HoldData> data = _records->Holds.Get();
  data->InputData = detail::FingerRecord(*_records, _trackingFingerID, _currentPosition, _startTime);
  data->StartPosition = _startPosition;
  // Counted from the press, not from the moment the hold began, so it already includes the
  // threshold. With a target of 2 s, 0.5 s gives a Progress of 0.25, and anything past 2 s stays
  // at 1.
  data->HoldDuration = detail::Now() - _startTime;
  // A zero target gives 1 for any positive time, never a division's NaN.
  data->Progress = _targetHoldDuration > 0.0f ? engine::Clamp01(data->HoldDuration / _targetHoldDuration)
                                              : (data->HoldDuration > 0.0f ? 1.0f : 0.0f);
  data->IsHolding = _isHolding;
  return data;
}

void HoldInput::StartHold(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  _trackingFingerID = fingerID;
  _isTracking = true;
  _isHolding = false;
  _startPosition = _currentPosition = position;
  _startTime = detail::Now();
}

void HoldInput::UpdateHold(int fingerID, engine::Vector2 position) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  _currentPosition = position;
  if (engine::Vector2::Distance(_startPosition, position) > _maxMovementDistance) {
    // IsHolding in the record shows which stage the finger had reached: false if it drifted away
    // before the threshold, true after OnHoldBegan.
    detail::RaiseGuarded(_onHoldCanceled, "HoldInput", "OnHoldCanceled", CreateHoldData());
    Reset();
    return;
  }
  if (!_isHolding && detail::Now() - _startTime >= _holdThreshold) {
    // Set before the record is built, so OnHoldBegan already carries IsHolding as true.
    _isHolding = true;
    detail::RaiseGuarded(_onHoldBegan, "HoldInput", "OnHoldBegan", CreateHoldData());
  }
  // The update that begins a hold raises OnHoldBegan and then OnHolding. The flag is read again
  // here, so no OnHolding follows if a handler of the first event has ended the hold.
  if (_isHolding) detail::RaiseGuarded(_onHolding, "HoldInput", "OnHolding", CreateHoldData());
}

void HoldInput::EndHold(int fingerID) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  // A finger that lifts before any update has seen the threshold reached raises no event; its
  // tracking is just cleared.
  if (_isHolding) detail::RaiseGuarded(_onHoldEnded, "HoldInput", "OnHoldEnded", CreateHoldData());
  Reset();
}

}  // namespace CoreModules::InputManagerSystem
