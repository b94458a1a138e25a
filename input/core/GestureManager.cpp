/*
 * Decides, from start times and positions, whether a finger's movement amounts to a gesture, and
 * fills a pooled payload when it does. Most start data and the dragging and holding flags live in
 * the shared InputStateTracker; only long-tap and flick starts are kept here, so those two need
 * their Begin call first. Checks measure against the current time, and the drag and hold ones also
 * flip the tracker's flags, which is what makes a Began result come once. The state machines are
 * told of each step, but no decision here reads them back.
 */
#include "input/core/GestureManager.h"

#include <algorithm>
#include <cmath>

#include "input/core/InputTime.h"
#include "input/core/InputUtility.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem {

namespace {

constexpr float kRadToDeg = 57.29578f;
// Flick limits are fixed here, unlike the minimum distance, which is configurable. Together they
// mean a 0.1 s stroke must cover at least 80 units and a 0.5 s stroke at least 400.
constexpr float kFlickMaxDuration = 0.5f;
constexpr float kFlickMinSpeed = 800.0f;
constexpr float kSwipeDirectionTolerance = 30.0f;
constexpr float kDominanceRatio = 1.5f;

// Below a length of 1e-5 the result is the zero vector, which avoids dividing by a length at or
// near zero.
engine::Vector2 NormalizedOrZero(const engine::Vector2& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? engine::Vector2(v / m) : engine::Vector2::zero();
}

}  // namespace

// The tracker is used without a null check, so it must be non-null. Settings and runtime
// configuration may both be null, because GetConfigValue then falls back to the literal passed by
// each check.
GestureManager::GestureManager(std::shared_ptr<InputStateTracker> stateTracker, std::shared_ptr<InputManagerSettings> settings,
                               std::shared_ptr<InputManagerConfig> runtimeConfig, bool enableDebugLogs)
    : _stateTracker(std::move(stateTracker)),
      _settings(std::move(settings)),
      _runtimeConfig(std::move(runtimeConfig)),
      _enableDebugLogs(enableDebugLogs),
      _tapGestureSM("Tap", enableDebugLogs),
      _doubleTapGestureSM("DoubleTap", enableDebugLogs),
      _longTapGestureSM("LongTap", enableDebugLogs),
      _dragGestureSM("Drag", enableDebugLogs),
      _swipeGestureSM("Swipe", enableDebugLogs),
      _flickGestureSM("Flick", enableDebugLogs),
      _holdGestureSM("Hold", enableDebugLogs),
      _pinchGestureSM("Pinch", enableDebugLogs),
      _rotateGestureSM("Rotate", enableDebugLogs),
      _multiTouchGestureSM("MultiTouch", enableDebugLogs) {
  // Both lists are cleared or refilled on every hold pass. Reserving ten entries avoids regrowth
  // during play for up to ten fingers.
  _holdingScratch.reserve(10);
  _holdResults.reserve(10);
}

// There is one machine per gesture kind, shared by all fingers, so a machine's state does not
// describe any single finger. The multi-touch machine is started separately by
// BeginMultiTouchGesture.
void GestureManager::BeginAllGestures() {
  _tapGestureSM.Begin();
  _dragGestureSM.Begin();
  _swipeGestureSM.Begin();
  _holdGestureSM.Begin();
}

// Only the time is stored; CheckLongTapGesture takes the position from the tracker's tap start.
void GestureManager::BeginLongTapTracking(int fingerID) { _longTapStartTimes.Set(fingerID, detail::Now()); }

void GestureManager::BeginFlickTracking(int fingerID, engine::Vector2 screenPosition) {
  _flickStartPositions.Set(fingerID, screenPosition);
  _flickStartTimes.Set(fingerID, detail::Now());
}

std::shared_ptr<TapData> GestureManager::CheckTapGesture(int fingerID, engine::Vector2 endPosition) {
  const auto startTime = _stateTracker->GetTapStartTime(fingerID);
  const auto startPosition = _stateTracker->GetTapStartPosition(fingerID);
  if (!startTime || !startPosition) return nullptr;
  const float now = detail::Now();
  const float duration = now - *startTime;
  const float distance = engine::Vector2::Distance(*startPosition, endPosition);
  const float maxDuration = GetConfigValue(&InputManagerConfig::maxTapDuration, &InputManagerSettings::TapMaxDuration, 0.3f);
  const float maxDistance = GetConfigValue(&InputManagerConfig::maxTapDistance, &InputManagerSettings::TapMaxDistance, 30.0f);
  // Both limits are inclusive. Testing the negated pass condition also rejects a NaN distance or
  // duration, since comparisons with NaN are false.
  if (!(duration <= maxDuration && distance <= maxDistance)) {
    _tapGestureSM.Fail();
    return nullptr;
  }
  const float interval = GetConfigValue(&InputManagerConfig::multiTapInterval, &InputManagerSettings::MultiTapInterval, 0.3f);
  const auto lastTap = _stateTracker->GetLastTapTime(fingerID);
  // With an interval of 0.3 s and a stored count of 1, a last tap 0.2 s ago gives 2, while one 0.4
  // s ago, or none at all, starts again at 1.
  const int count = lastTap && now - *lastTap <= interval ? _stateTracker->GetTapCount(fingerID) + 1 : 1;
  // CheckDoubleTapGesture reads this count, so it has to run after this method for the same tap.
  _stateTracker->SetTapCount(fingerID, count);
  _tapGestureSM.Recognize();
  auto tap = _records.Taps.Get();
  tap->InputData = _stateTracker->GetInputData(fingerID);
  tap->TapCount = count;
  tap->TapDuration = duration;
  _tapGestureSM.Complete();
  return tap;
}

// Can be called repeatedly while the finger is down. A failed check returns null but keeps the
// start time, so a later call can still succeed. With a threshold of 0.5 s, a call at 0.4 s gives
// nothing and one at 0.6 s succeeds if the finger is still within the tap distance.
std::shared_ptr<TapData> GestureManager::CheckLongTapGesture(int fingerID, engine::Vector2 position) {
  const float* start = _longTapStartTimes.Find(fingerID);
  if (!start) return nullptr;
  const float duration = detail::Now() - *start;
  const auto tapStart = _stateTracker->GetTapStartPosition(fingerID);
  if (!tapStart) return nullptr;
  const float minDuration = GetConfigValue(&InputManagerConfig::holdThreshold, &InputManagerSettings::HoldMinDuration, 0.5f);
  const float maxDistance = GetConfigValue(&InputManagerConfig::maxTapDistance, &InputManagerSettings::TapMaxDistance, 30.0f);
  if (!(duration >= minDuration && engine::Vector2::Distance(*tapStart, position) <= maxDistance)) return nullptr;
  _longTapGestureSM.Recognize();
  auto tap = _records.Taps.Get();
  tap->InputData = _stateTracker->GetInputData(fingerID);
  tap->TapDuration = duration;
  tap->TapCount = 1;
  _longTapGestureSM.Complete();
  // Dropping the start time makes the long tap fire once per BeginLongTapTracking call.
  _longTapStartTimes.Erase(fingerID);
  return tap;
}

// Relies wholly on the count stored by CheckTapGesture and does no timing of its own. Any count
// from 2 up passes, so a third quick tap also yields a payload, with TapCount 3.
std::shared_ptr<TapData> GestureManager::CheckDoubleTapGesture(int fingerID, engine::Vector2 /*position*/) {
  const int count = _stateTracker->GetTapCount(fingerID);
  if (count < 2) return nullptr;
  _doubleTapGestureSM.Recognize();
  auto tap = _records.Taps.Get();
  tap->InputData = _stateTracker->GetInputData(fingerID);
  tap->TapCount = count;
  tap->TapDuration = 0.0f;
  _doubleTapGestureSM.Complete();
  return tap;
}

std::optional<DragGestureResult> GestureManager::CheckDragGesture(int fingerID, engine::Vector2 currentPosition) {
  const auto start = _stateTracker->GetDragStartPosition(fingerID);
  if (!start) return std::nullopt;
  const bool dragging = _stateTracker->IsDragging(fingerID);
  const float distance = engine::Vector2::Distance(*start, currentPosition);
  const float threshold = GetConfigValue(&InputManagerConfig::dragThreshold, &InputManagerSettings::DragThreshold, 10.0f);
  // The threshold matters only until the drag begins. With a threshold of 10, positions 6, 12 and
  // then 4 units from the start give nothing, Began and Dragging: moving back towards the start
  // does not end the drag.
  if (!dragging && distance >= threshold) {
    _stateTracker->SetDragging(fingerID, true);
    _dragGestureSM.Recognize();
    return DragGestureResult{DragGestureType::Began, BuildDragData(fingerID, currentPosition)};
  }
  if (dragging) {
    _dragGestureSM.Continue();
    return DragGestureResult{DragGestureType::Dragging, BuildDragData(fingerID, currentPosition)};
  }
  return std::nullopt;
}

std::shared_ptr<DragData> GestureManager::BuildDragData(int fingerID, engine::Vector2 currentPosition) const {
  auto drag = _records.Drags.Get();
  const std::shared_ptr<InputData> record = _stateTracker->GetInputData(fingerID);
  const auto start = _stateTracker->GetDragStartPosition(fingerID);
  // Without an input record or a start position, the payload goes back as the pool supplied it,
  // with none of the fields below filled.
  if (!record || !start) return drag;
  const auto previous = _stateTracker->GetPreviousPosition(fingerID);
  const auto startTime = _stateTracker->GetTapStartTime(fingerID);
  const auto worldStart = _stateTracker->GetDragWorldStartPosition(fingerID);
  drag->TotalDelta = engine::Vector2(currentPosition - *start);
  // This is the straight line from the start to the current point, not the length of the path
  // travelled.
  drag->DragDistance = drag->TotalDelta.magnitude();
  // Time runs from the tap start, not from the moment the drag threshold was crossed, so Velocity
  // is an average over that whole span. For example, 100 units in 0.5 s gives 200.
  drag->DragDuration = startTime ? detail::Now() - *startTime : 0.0f;
  drag->Velocity = drag->DragDuration > 0.0f ? drag->DragDistance / drag->DragDuration : 0.0f;
  drag->StartScreenPosition = *start;
  drag->CurrentScreenPosition = currentPosition;
  drag->DeltaPosition = previous ? engine::Vector2(currentPosition - *previous) : engine::Vector2::zero();
  drag->WorldStartPosition = worldStart.value_or(engine::Vector3::zero());
  drag->WorldCurrentPosition = record->WorldPosition;
  drag->InputData = record;
  return drag;
}

// Does not test whether the finger was dragging, so call it only for a finger whose drag has
// begun.
std::shared_ptr<DragData> GestureManager::EndDragGesture(int fingerID, engine::Vector2 endPosition) {
  auto drag = BuildDragData(fingerID, endPosition);
  _stateTracker->SetDragging(fingerID, false);
  _dragGestureSM.Complete();
  return drag;
}

std::shared_ptr<SwipeData> GestureManager::CheckSwipeGesture(int fingerID, engine::Vector2 endPosition) {
  const auto start = _stateTracker->GetTapStartPosition(fingerID);
  const auto startTime = _stateTracker->GetTapStartTime(fingerID);
  if (!start || !startTime) return nullptr;
  const float distance = engine::Vector2::Distance(*start, endPosition);
  const float duration = detail::Now() - *startTime;
  const float velocity = duration > 0.0f ? distance / duration : 0.0f;
  const float minDistance = GetConfigValue(&InputManagerConfig::swipeThreshold, &InputManagerSettings::SwipeMinDistance, 50.0f);
  const float maxDuration = GetConfigValue(&InputManagerConfig::swipeMaxDuration, &InputManagerSettings::SwipeMaxDuration, 1.0f);
  const float minVelocity = GetConfigValue(&InputManagerConfig::swipeMinVelocity, &InputManagerSettings::SwipeMinVelocity, 300.0f);
  // All three limits must hold. With 50 units, 1 s and 300 units per second, 120 units in 0.3 s
  // passes at 400 per second, but the same distance in 0.6 s fails at 200. A zero duration counts
  // as velocity 0, so it fails any positive minimum.
  if (!(distance >= minDistance && duration <= maxDuration && velocity >= minVelocity)) {
    _swipeGestureSM.Fail();
    return nullptr;
  }
  _swipeGestureSM.Recognize();
  auto swipe = _records.Swipes.Get();
  swipe->Direction = NormalizedOrZero(engine::Vector2(endPosition - *start));
  swipe->SwipeDirection = InputUtility::GetSwipeDirection(swipe->Direction, kSwipeDirectionTolerance);
  swipe->InputData = _stateTracker->GetInputData(fingerID);
  // A blank pooled record stands in when the tracker has none, so readers of the swipe need not
  // handle a null InputData. BuildHoldData does the same.
  if (!swipe->InputData) swipe->InputData = _records.Inputs.Get();
  swipe->StartPosition = *start;
  swipe->EndPosition = endPosition;
  swipe->Distance = distance;
  swipe->Duration = duration;
  swipe->Velocity = velocity;
  _swipeGestureSM.Complete();
  return swipe;
}

// Measures from the start stored by BeginFlickTracking, not from the tracker's tap start. A
// rejected flick leaves that start in place and does not mark the machine as failed.
std::shared_ptr<FlickData> GestureManager::CheckFlickGesture(int fingerID, engine::Vector2 endPosition) {
  const engine::Vector2* start = _flickStartPositions.Find(fingerID);
  const float* startTime = _flickStartTimes.Find(fingerID);
  if (!start || !startTime) return nullptr;
  const engine::Vector2 totalDelta(endPosition - *start);
  const float duration = detail::Now() - *startTime;
  if (duration > kFlickMaxDuration) return nullptr;
  const float distance = totalDelta.magnitude();
  // Shares the configured swipe distance, but its last-resort literal is 30 where
  // CheckSwipeGesture uses 50.
  const float minDistance = GetConfigValue(&InputManagerConfig::swipeThreshold, &InputManagerSettings::SwipeMinDistance, 30.0f);
  if (distance < minDistance) return nullptr;
  const float speed = duration > 0.0f ? distance / duration : 0.0f;
  // A zero duration gives speed 0 and is rejected here, so the payload below is built only from a
  // positive duration.
  if (speed < kFlickMinSpeed) return nullptr;
  _flickGestureSM.Recognize();
  auto flick = _records.Flicks.Get();
  flick->InputData = _stateTracker->GetInputData(fingerID);
  flick->StartPosition = *start;
  flick->EndPosition = endPosition;
  flick->TotalDelta = totalDelta;
  flick->Direction = NormalizedOrZero(totalDelta);
  flick->Distance = distance;
  flick->Duration = duration;
  flick->Speed = speed;
  // Degrees from -180 to 180, counted from the positive x axis towards positive y: a delta of
  // (100, 100) gives 45. FlickData::GetSwipeDirection sorts this value into sectors.
  flick->Angle = std::atan2(totalDelta.y, totalDelta.x) * kRadToDeg;
  flick->Velocity = duration > 0.0f ? engine::Vector2(totalDelta / duration) : engine::Vector2::zero();
  _flickGestureSM.Complete();
  // The start pointers came from these two maps, so the entries may be erased only after their
  // last use above.
  _flickStartPositions.Erase(fingerID);
  _flickStartTimes.Erase(fingerID);
  return flick;
}

void GestureManager::CancelLongTapTracking(int fingerID) { _longTapStartTimes.Erase(fingerID); }

// Both entries go together, because CheckFlickGesture needs the pair.
void GestureManager::CancelFlickTracking(int fingerID) {
  _flickStartPositions.Erase(fingerID);
  _flickStartTimes.Erase(fingerID);
}

const std::vector<HoldGestureResult>& GestureManager::ProcessHoldGestures() {
  _holdResults.clear();
  const float threshold = GetConfigValue(&InputManagerConfig::holdThreshold, &InputManagerSettings::HoldMinDuration, 0.5f);
  // Fingers are copied into a list owned by this class, so the SetHolding calls in the loop cannot
  // disturb the iteration.
  _stateTracker->GetAllHoldingInputs(_holdingScratch);
  // One time reading serves the whole pass, so every finger is measured at the same instant.
  const float now = detail::Now();
  for (const auto& [fingerID, start] : _holdingScratch) {
    const float duration = now - start;
    // Read before the flag is set, so a finger gets Began in one pass and Holding from the next.
    // With a threshold of 0.5 s, passes at 0.48, 0.52 and 0.54 s give nothing, Began and Holding.
    // Once holding, the threshold is no longer consulted.
    const bool holding = _stateTracker->IsHolding(fingerID);
    if (duration >= threshold && !holding) {
      _stateTracker->SetHolding(fingerID, true);
      _holdGestureSM.Recognize();
      _holdResults.push_back({HoldGestureType::Began, BuildHoldData(fingerID, duration)});
    } else if (holding) {
      _holdGestureSM.Continue();
      _holdResults.push_back({HoldGestureType::Holding, BuildHoldData(fingerID, duration)});
    }
  }
  return _holdResults;
}

std::shared_ptr<HoldData> GestureManager::BuildHoldData(int fingerID, float duration) const {
  auto hold = _records.Holds.Get();
  hold->InputData = _stateTracker->GetInputData(fingerID);
  if (!hold->InputData) hold->InputData = _records.Inputs.Get();
  hold->HoldDuration = duration;
  // The zero vector stands in when the tracker has no tap start for the finger.
  hold->StartPosition = _stateTracker->GetTapStartPosition(fingerID).value_or(engine::Vector2::zero());
  return hold;
}

// Depends on the hold start time, not on the holding flag, so a finger still short of the
// threshold also gets a payload.
std::shared_ptr<HoldData> GestureManager::EndHoldGesture(int fingerID) {
  const auto start = _stateTracker->GetHoldStartTime(fingerID);
  if (!start) return nullptr;
  auto hold = BuildHoldData(fingerID, detail::Now() - *start);
  _stateTracker->SetHolding(fingerID, false);
  _holdGestureSM.Complete();
  return hold;
}

// Builds the same payload as EndHoldGesture; only the machine's outcome differs, so the caller
// tells an ended hold from a cancelled one by which method it called.
std::shared_ptr<HoldData> GestureManager::CancelHoldGesture(int fingerID) {
  const auto start = _stateTracker->GetHoldStartTime(fingerID);
  if (!start) return nullptr;
  auto hold = BuildHoldData(fingerID, detail::Now() - *start);
  _stateTracker->SetHolding(fingerID, false);
  _holdGestureSM.Fail();
  return hold;
}

// Measures the change since the previous touch positions, not since the pinch began. A span going
// from 100 to 110 gives DeltaPinch 10 and PinchScale 1.1; a total scale is the product of
// successive values.
std::shared_ptr<PinchData> GestureManager::ProcessPinchGesture(const MultiTouchData* data) {
  if (!data) return nullptr;
  _pinchGestureSM.Recognize();
  const engine::Vector2 p0 = data->Touch0.position;
  const engine::Vector2 p1 = data->Touch1.position;
  const float previous = fingers::Span(data->Touch0Previous, data->Touch1Previous);
  auto pinch = _records.Pinches.Get();
  pinch->Finger1 = _stateTracker->GetInputData(data->Touch0.fingerId);
  pinch->Finger2 = _stateTracker->GetInputData(data->Touch1.fingerId);
  pinch->CenterPosition = fingers::Centre(p0, p1);
  pinch->CurrentDistance = fingers::Span(p0, p1);
  pinch->DeltaPinch = pinch->CurrentDistance - previous;
  // A previous span of zero has no ratio, so the scale becomes 1, meaning no change.
  pinch->PinchScale = previous > 0.0f ? pinch->CurrentDistance / previous : 1.0f;
  _pinchGestureSM.Continue();
  return pinch;
}

std::shared_ptr<RotateData> GestureManager::ProcessRotateGesture(const MultiTouchData* data) {
  if (!data) return nullptr;
  _rotateGestureSM.Recognize();
  const engine::Vector2 p0 = data->Touch0.position;
  const engine::Vector2 p1 = data->Touch1.position;
  const float now = fingers::Angle(p0, p1);
  // As with the pinch, the turn is from the previous pair of positions to the current one, so
  // total rotation is the sum of these steps.
  const float d = fingers::Turn(fingers::Angle(data->Touch0Previous, data->Touch1Previous), now);
  auto rotate = _records.Rotates.Get();
  rotate->Finger1 = _stateTracker->GetInputData(data->Touch0.fingerId);
  rotate->Finger2 = _stateTracker->GetInputData(data->Touch1.fingerId);
  rotate->CenterPosition = fingers::Centre(p0, p1);
  rotate->CurrentAngle = now;
  rotate->DeltaAngle = d;
  _rotateGestureSM.Continue();
  return rotate;
}

void GestureManager::BeginMultiTouchGesture() { _multiTouchGestureSM.Begin(); }

std::shared_ptr<MultiTouchGestureData> GestureManager::ProcessMultiTouchGesture(const MultiTouchData* data) {
  if (!data) return nullptr;
  auto pinch = ProcessPinchGesture(data);
  auto rotate = ProcessRotateGesture(data);
  if (!pinch && !rotate) return nullptr;
  auto multi = _records.MultiTouches.Get();
  if (pinch && rotate) {
    const float s = std::fabs(pinch->PinchScale - 1.0f);
    // Dividing by 180 puts turn and scale on one footing: half a turn weighs as much as a scale
    // change of 1.0.
    const float r = std::fabs(rotate->DeltaAngle) / 180.0f;
    // One side must exceed 1.5 times the other to win. A scale of 1.1 gives 0.1; against 9 degrees
    // (0.05) pinch wins, against 36 degrees (0.2) rotate wins, and against 15 degrees (0.083)
    // neither does. Two fingers at rest give 0 and 0, which also counts as MultiTouch because the
    // comparisons are strict.
    if (s > kDominanceRatio * r) {
      multi->PriorityGestureType = GestureType::Pinch;
      multi->Priority = 2;
    } else if (r > kDominanceRatio * s) {
      multi->PriorityGestureType = GestureType::Rotate;
      multi->Priority = 2;
    } else {
      multi->PriorityGestureType = GestureType::MultiTouch;
      multi->Priority = 3;
    }
    // These flags say that both parts are present, whichever one dominates and however small the
    // movement.
    multi->IsPinching = multi->IsRotating = multi->IsSimultaneous = true;
  } else if (pinch) {
    multi->PriorityGestureType = GestureType::Pinch;
    multi->Priority = 1;
    multi->IsPinching = true;
  } else {
    multi->PriorityGestureType = GestureType::Rotate;
    multi->Priority = 1;
    multi->IsRotating = true;
  }
  multi->Pinch = pinch;
  multi->Rotate = rotate;
  multi->CenterPosition = data->CenterPoint;
  multi->CombinedScale = pinch ? pinch->PinchScale : 1.0f;
  multi->Duration = 0.0f;
  return multi;
}

void GestureManager::EndMultiTouchGestures() {
  _pinchGestureSM.Complete();
  _rotateGestureSM.Complete();
  _multiTouchGestureSM.Complete();
}

// Applies the same inclusive rule as CheckTapGesture to plain numbers, with no tracker or clock.
// That method has its own copy of the condition, so change the two together; the same goes for
// ValidateSwipeGesture and CheckSwipeGesture.
bool GestureManager::ValidateTapGesture(float duration, float distance, float maxDuration, float maxDistance) {
  return duration <= maxDuration && distance <= maxDistance;
}

bool GestureManager::ValidateSwipeGesture(float distance, float duration, float velocity, float minDistance,
                                          float maxDuration, float minVelocity) {
  return distance >= minDistance && duration <= maxDuration && velocity >= minVelocity;
}

// The wasHolding test limits a hold to one beginning, as in ProcessHoldGestures.
bool GestureManager::ShouldBeginHold(float holdDuration, float holdThreshold, bool wasHolding) {
  return holdDuration >= holdThreshold && !wasHolding;
}

}  // namespace CoreModules::InputManagerSystem
