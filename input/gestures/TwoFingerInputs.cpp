// The pinch, rotate and multi-touch components.
#include <cmath>

#include "engine/core/Object.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GestureRecords.h"
#include "input/gestures/MultiTouchInput.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem {

// --- the shared pair ---------------------------------------------------------------------------

namespace detail {

// Tracks two fingers as one pair and turns their movement into pinch and rotate events, with a
// facade that drives both recognisers at once. Calls arrive directly or through the single-touch
// feed, and both routes lead to the same start, update, end and cancel steps. The shared base
// keeps ids, positions, start time and the tracking and active flags; a recogniser measures the
// pair in its started and moved hooks and sets the active flag when its threshold is reached. An
// end event goes out only for a pair that became active. The facade finds or adds its two
// components at creation, then forwards calls to them.
void TwoFingerGesture::StartPair(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos) {
  if (!PairEnabled()) return;
  _finger1ID = finger1ID;
  _finger2ID = finger2ID;
  _finger1Position = finger1Pos;
  _finger2Position = finger2Pos;
  _isTracking = true;
  _isActive = false;
  _startTime = Now();
  OnPairStarted();
}

// Ids may come in either order, but an update with a foreign id is dropped whole. Positions are
// matched by id: with 4 and 7 tracked, an update given as 7, 4 stores p2 for finger 4 and p1 for
// finger 7.
void TwoFingerGesture::UpdatePair(int id1, engine::Vector2 p1, int id2, engine::Vector2 p2) {
  if (!PairEnabled() || !_isTracking) return;
  if ((id1 != _finger1ID && id1 != _finger2ID) || (id2 != _finger1ID && id2 != _finger2ID)) return;
  _finger1Position = id1 == _finger1ID ? p1 : p2;
  _finger2Position = id2 == _finger2ID ? p2 : p1;
  OnPairMoved();
}

void TwoFingerGesture::EndPair() {
  if (PairEnabled() && _isTracking) CancelPair();
}

// Has no enabled check, unlike EndPair. The end event goes out before the ids are reset to -1,
// because its payload reads them; a pair that never became active closes silently.
void TwoFingerGesture::CancelPair() {
  if (_isActive) RaisePairEnded();
  _isTracking = _isActive = false;
  _finger1ID = _finger2ID = -1;
}

void TwoFingerGesture::FeedTouchBegan(int id, engine::Vector2 p) {
  if (_feedPair.Began(id, p)) StartPair(_feedPair.Id(0), _feedPair.Position(0), _feedPair.Id(1), _feedPair.Position(1));
}
void TwoFingerGesture::FeedTouchMoved(int id, engine::Vector2 p) {
  if (_feedPair.Moved(id, p)) UpdatePair(_feedPair.Id(0), _feedPair.Position(0), _feedPair.Id(1), _feedPair.Position(1));
}
void TwoFingerGesture::FeedTouchEnded(int id, engine::Vector2) {
  if (_feedPair.Ended(id)) EndPair();
}
void TwoFingerGesture::FeedTouchCanceled(int id, engine::Vector2) {
  if (_feedPair.Ended(id)) CancelPair();
}

}  // namespace detail

// --- pinch -----------------------------------------------------------------------------------------

PinchInput::PinchInput(const PinchInput& other)
    : engine::Component(other),
      iPinchInput(other),
      iGestureControl(other),
      detail::TwoFingerGesture(other),
      _pinchThreshold(other._pinchThreshold),
      _minDistanceChange(other._minDistanceChange),
      _isEnabled(other._isEnabled) {}

void PinchInput::DisableGesture() {
  _isEnabled = false;
  if (_isActive) CancelPinch();
}

void PinchInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Pinch) return;
  enabled ? EnableGesture() : DisableGesture();
}

void PinchInput::RaisePairEnded() { detail::RaiseGuarded(_onPinchEnded, "PinchInput", "OnPinchEnded", CreatePinchData()); }

// Reads the distances left by the last started or moved hook and measures nothing itself, so an
// end event repeats the last move's delta. With 100 at the start, 140 before and 150 now, the
// delta is 10 and the scale 1.5.
std::shared_ptr<PinchData> PinchInput::CreatePinchData() {
  std::shared_ptr<PinchData> data = _records->Pinches.Get();
  data->Finger1 = detail::FingerRecord(*_records, _finger1ID, _finger1Position, _startTime);
  data->Finger2 = detail::FingerRecord(*_records, _finger2ID, _finger2Position, _startTime);
  data->CenterPosition = fingers::Centre(_finger1Position, _finger2Position);
  data->StartDistance = _initialDistance;
  data->CurrentDistance = _currentDistance;
  data->DeltaPinch = _currentDistance - _previousDistance;
  // Fingers that started on one point have no scale yet: 1, never a division by zero.
  data->PinchScale = _initialDistance > 0.0f ? _currentDistance / _initialDistance : 1.0f;
  // The division needs a positive frame time, and velocity stays 0 until the clock has passed the
  // start time. A delta of 10 over 0.02 s gives 500.
  const float dt = detail::DeltaTime();
  data->Velocity = detail::Now() - _startTime > 0.0f && dt > 0.0f ? data->DeltaPinch / dt : 0.0f;
  return data;
}

// The threshold is a distance between the fingers, not a change in it, so a pair that lands far
// enough apart begins at once, with a delta of 0 and a scale of 1.
void PinchInput::OnPairStarted() {
  _initialDistance = _previousDistance = _currentDistance = fingers::Span(_finger1Position, _finger2Position);
  if (_currentDistance >= _pinchThreshold) {
    _isActive = true;
    detail::RaiseGuarded(_onPinchBegan, "PinchInput", "OnPinchBegan", CreatePinchData());
  }
}

// The previous distance moves on even when nothing is raised, so small steps do not add up: with a
// minimum of 5, two moves of 3 stay silent. The move that reaches the threshold raises the began
// event alone, and falling back below it later does not end the pinch.
void PinchInput::OnPairMoved() {
  _previousDistance = _currentDistance;
  _currentDistance = fingers::Span(_finger1Position, _finger2Position);
  if (_isActive) {
    if (std::fabs(_currentDistance - _previousDistance) >= _minDistanceChange) {
      detail::RaiseGuarded(_onPinching, "PinchInput", "OnPinching", CreatePinchData());
    }
  } else if (_currentDistance >= _pinchThreshold) {
    _isActive = true;
    detail::RaiseGuarded(_onPinchBegan, "PinchInput", "OnPinchBegan", CreatePinchData());
  }
}

// --- rotate ----------------------------------------------------------------------------------------

RotateInput::RotateInput(const RotateInput& other)
    : engine::Component(other),
      iRotateInput(other),
      iGestureControl(other),
      detail::TwoFingerGesture(other),
      _rotateThreshold(other._rotateThreshold),
      _minDeltaAngle(other._minDeltaAngle),
      _isEnabled(other._isEnabled) {}

float RotateInput::CalculateAngle(engine::Vector2 a, engine::Vector2 b) { return fingers::Angle(a, b); }

float RotateInput::SignedDelta(float from, float to) { return fingers::Turn(from, to); }

void RotateInput::DisableGesture() {
  _isEnabled = false;
  if (_isActive) CancelRotate();
}

void RotateInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Rotate) return;
  enabled ? EnableGesture() : DisableGesture();
}

void RotateInput::RaisePairEnded() { detail::RaiseGuarded(_onRotateEnded, "RotateInput", "OnRotateEnded", CreateRotateData()); }

// The total is the turn between the start angle and the current one, not a sum of deltas, so
// fingers that go once round and return to their starting points report the same total as fingers
// that never moved.
std::shared_ptr<RotateData> RotateInput::CreateRotateData() {
  std::shared_ptr<RotateData> data = _records->Rotates.Get();
  data->Finger1 = detail::FingerRecord(*_records, _finger1ID, _finger1Position, _startTime);
  data->Finger2 = detail::FingerRecord(*_records, _finger2ID, _finger2Position, _startTime);
  data->CenterPosition = fingers::Centre(_finger1Position, _finger2Position);
  data->StartAngle = _initialAngle;
  data->CurrentAngle = _currentAngle;
  data->DeltaAngle = SignedDelta(_previousAngle, _currentAngle);
  data->TotalRotation = SignedDelta(_initialAngle, _currentAngle);
  const float dt = detail::DeltaTime();
  data->AngularVelocity = dt > 0.0f ? data->DeltaAngle / dt : 0.0f;
  return data;
}

// Nothing begins here, unlike the pinch: rotation is judged by the turn since this moment, so it
// takes at least one move.
void RotateInput::OnPairStarted() { _initialAngle = _previousAngle = _currentAngle = CalculateAngle(_finger1Position, _finger2Position); }

// The start angle decides when the rotation begins; after that, the previous move's angle decides
// whether a move is reported. Both tests go by size, so either direction counts.
void RotateInput::OnPairMoved() {
  _previousAngle = _currentAngle;
  _currentAngle = CalculateAngle(_finger1Position, _finger2Position);
  if (_isActive) {
    if (std::fabs(SignedDelta(_previousAngle, _currentAngle)) >= _minDeltaAngle) {
      detail::RaiseGuarded(_onRotating, "RotateInput", "OnRotating", CreateRotateData());
    }
  } else if (std::fabs(SignedDelta(_initialAngle, _currentAngle)) >= _rotateThreshold) {
    _isActive = true;
    detail::RaiseGuarded(_onRotateBegan, "RotateInput", "OnRotateBegan", CreateRotateData());
  }
}

// --- facade ----------------------------------------------------------------------------------------

MultiTouchInput::MultiTouchInput(const MultiTouchInput& other)
    : engine::Component(other),
      iMultiTouchInput(other),
      iPinchInput(other),
      iGestureControl(other),
      iRotateInput(other),
      _pinchComponent(other._pinchComponent),
      _rotateComponent(other._rotateComponent),
      _multiTouchEnabled(other._multiTouchEnabled) {}

void MultiTouchInput::OnCreate() { SetupComponents(); }

// For each gesture a configured component wins, then one already on the owner; a new one is added
// last, so an existing recogniser is not doubled.
void MultiTouchInput::SetupComponents() {
  if (_pinchComponent) {
    _pinchInput = _pinchComponent;
  } else if (PinchInput* own = Owner().GetComponent<PinchInput>()) {
    _pinchInput = engine::HandleOf(*own);
  } else {
    _pinchInput = engine::HandleOf(Owner().AddComponent<PinchInput>());
  }
  if (_rotateComponent) {
    _rotateInput = _rotateComponent;
  } else if (RotateInput* own = Owner().GetComponent<RotateInput>()) {
    _rotateInput = engine::HandleOf(*own);
  } else {
    _rotateInput = engine::HandleOf(Owner().AddComponent<RotateInput>());
  }
  if (_multiTouchEnabled) EnableGesture();
}

// Without a component the caller still gets a valid reference, to a spare event that is replaced
// on each such call, so earlier subscribers to it are discarded. The pinch names share one spare
// and the rotate names another.
#define QV_FORWARD_EVENT(Name, Type, Component, Dropped)   \
  PayloadEvent<Type>& MultiTouchInput::Name() {            \
    if (auto* c = Component.Get()) return c->Name();       \
    Dropped = PayloadEvent<Type>();                        \
    return Dropped;                                        \
  }
QV_FORWARD_EVENT(OnPinchBegan, PinchData, _pinchInput, _droppedPinch)
QV_FORWARD_EVENT(OnPinching, PinchData, _pinchInput, _droppedPinch)
QV_FORWARD_EVENT(OnPinchEnded, PinchData, _pinchInput, _droppedPinch)
QV_FORWARD_EVENT(OnRotateBegan, RotateData, _rotateInput, _droppedRotate)
QV_FORWARD_EVENT(OnRotating, RotateData, _rotateInput, _droppedRotate)
QV_FORWARD_EVENT(OnRotateEnded, RotateData, _rotateInput, _droppedRotate)
#undef QV_FORWARD_EVENT

void MultiTouchInput::SetMultiTouchEnabled(bool enabled) {
  _multiTouchEnabled = enabled;
  enabled ? EnableGesture() : DisableGesture();
}

void MultiTouchInput::EnableGesture() {
  _multiTouchEnabled = true;
  if (PinchInput* p = _pinchInput.Get()) p->_isEnabled = true;
  if (RotateInput* r = _rotateInput.Get()) r->EnableGesture();
}

void MultiTouchInput::DisableGesture() {
  _multiTouchEnabled = false;
  if (PinchInput* p = _pinchInput.Get()) p->DisableGesture();
  if (RotateInput* r = _rotateInput.Get()) r->DisableGesture();
}

// Any of the three types switches both components, so turning off Pinch stops rotation as well.
void MultiTouchInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Pinch && type != GestureType::Rotate && type != GestureType::MultiTouch) return;
  SetMultiTouchEnabled(enabled);
}

void MultiTouchInput::StartMultiTouch(int f1, engine::Vector2 p1, int f2, engine::Vector2 p2) {
  if (!_multiTouchEnabled) return;
  if (PinchInput* p = _pinchInput.Get()) p->StartPinch(f1, p1, f2, p2);
  if (RotateInput* r = _rotateInput.Get()) r->StartRotate(f1, p1, f2, p2);
}

void MultiTouchInput::UpdateMultiTouch(int f1, engine::Vector2 p1, int f2, engine::Vector2 p2) {
  if (!_multiTouchEnabled) return;
  if (PinchInput* p = _pinchInput.Get()) p->UpdatePinch(f1, p1, f2, p2);
  if (RotateInput* r = _rotateInput.Get()) r->UpdateRotate(f1, p1, f2, p2);
}

void MultiTouchInput::EndMultiTouch() {
  if (!_multiTouchEnabled) return;
  if (PinchInput* p = _pinchInput.Get()) p->EndPinch();
  if (RotateInput* r = _rotateInput.Get()) r->EndRotate();
}

// Has no enabled check, unlike the end call, so it reaches the components even after the facade
// was switched off.
void MultiTouchInput::CancelMultiTouch() {
  if (PinchInput* p = _pinchInput.Get()) p->CancelPinch();
  if (RotateInput* r = _rotateInput.Get()) r->CancelRotate();
}

bool MultiTouchInput::IsMultiTouching() const {
  const PinchInput* p = _pinchInput.Get();
  const RotateInput* r = _rotateInput.Get();
  return (p && p->IsPinching()) || (r && r->IsRotating());
}

}  // namespace CoreModules::InputManagerSystem
