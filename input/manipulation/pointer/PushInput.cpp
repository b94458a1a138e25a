/*
 * Turns a press and drag on the object into a force or a velocity. OnUpdate polls the pointer and
 * steps through StartPush, UpdatePush and EndPush, with _isPushing deciding which phases count.
 * UpdatePush stores a direction and a force, and that pair feeds the events, ApplyForce and
 * ApplySmoothPush alike. The push mode decides where the pair is used: in EndPush, in OnUpdate or
 * in OnPhysicsStep.
 */
#include "input/manipulation/pointer/PushInput.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "input/manipulation/pointer/PointerSupport.h"

namespace CoreModules::InputManagerSystem::Pointer {

void PushInput::SetPushForce(float force) { _pushForce = std::max(force, 0.1f); }
void PushInput::SetMaxPushDistance(float distance) { _maxPushDistance = std::max(distance, 0.1f); }
// The floor of 10 keeps the threshold above zero, so a press without movement (distance 0) ends as
// a cancel in EndPush.
void PushInput::SetMinPushThreshold(float threshold) { _minPushThreshold = std::max(threshold, 10.0f); }
// ApplySmoothPush blends by 1 - smoothing: 0 takes up the wanted velocity in one step, and 1
// leaves the velocity at zero.
void PushInput::SetSmoothing(float smoothing) { _smoothing = std::clamp(smoothing, 0.0f, 1.0f); }
void PushInput::SetDamping(float damping) { _damping = std::clamp(damping, 0.0f, 1.0f); }
void PushInput::SetCustomDirection(const engine::Vector3& direction) { _customDirection = SafeNormalize(direction); }

// Repeats the setters' floors for public fields that may have been written directly.
void PushInput::Validate() {
  _pushForce = std::max(_pushForce, 0.1f);
  _maxPushDistance = std::max(_maxPushDistance, 0.1f);
  _minPushThreshold = std::max(_minPushThreshold, 10.0f);
}

void PushInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  // Looks up a body for the chosen dimension, and only if no handle was assigned beforehand.
  if (_is2D) {
    if (!_rigidbody2D) {
      if (auto* b = GetComponent<engine::RigidBody2D>()) _rigidbody2D = engine::HandleOf(*b);
    }
  } else if (!_rigidbody) {
    if (auto* b = GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  }
  if (engine::LineRenderer* line = _pushIndicator.Get(); line && _showPushIndicator) {
    line->SetPositionCount(2);
    line->style.startWidth = _indicatorWidth;
    line->style.endWidth = _indicatorWidth * 0.5f;
    line->style.startColor = _pushColor;
    engine::Color end = _pushColor;
    end.a = 0.5f;
    line->style.endColor = end;
    line->SetEnabled(false);
  }
}

void PushInput::OnUpdate() {
  const PointerPhase phase = PrimaryPointerPhase();
  const engine::Vector2 screen = PrimaryPointerPosition();
  if (phase == PointerPhase::Pressed && !_isPushing) {
    // A press that misses the object leaves _isPushing false, so the following Held and Released
    // phases are ignored until another press hits.
    if (IsPointerOver3D(_mainCamera.Get(), screen, Owner(), 100.0f)) StartPush(screen);
  } else if (phase == PointerPhase::Held && _isPushing) {
    UpdatePush(screen);
  } else if (phase == PointerPhase::Released && _isPushing) {
    EndPush();
  }
  // Comes after the phase handling so that it uses the force from this frame, and so that a
  // release in this frame already stops it.
  if (_isPushing && _pushMode == PushMode::Smooth) ApplySmoothPush();
}

// Reuses the pair last stored by UpdatePush, so several physics steps between two frames push with
// equal values.
void PushInput::OnPhysicsStep() {
  if (_isPushing && _pushMode == PushMode::Continuous) ApplyForce();
}

// Takes the normal release path: past the threshold the push completes, including the Instant
// force, and below it the push is cancelled.
void PushInput::OnDisable() {
  if (_isPushing) EndPush();
}

void PushInput::StartPush(engine::Vector2 screen) {
  _isPushing = true;
  _pushStartPosition = _currentPushPosition = screen;
  // Clearing the distance makes a release that comes before any Held frame count as a cancel
  // instead of reusing the previous drag's length.
  _totalPushDistance = 0.0f;
  _velocity = engine::Vector3();
  _onPushStart.Invoke();
}

void PushInput::UpdatePush(engine::Vector2 screen) {
  _currentPushPosition = screen;
  _totalPushDistance = engine::Vector2::Distance(_pushStartPosition, screen);
  if (_totalPushDistance < _minPushThreshold) {
    HideIndicator();
    return;
  }
  _pushDirection = ApplyDirectionConstraints(CalculatePushDirection());
  // With a maximum of 5 the full strength is reached at 500 screen units: a drag of 250 gives 0.5,
  // so a push force of 10 yields 5. Longer drags stay at 1.
  const float strength = std::clamp(_totalPushDistance / (_maxPushDistance * 100.0f), 0.0f, 1.0f);
  _currentPushForce = _pushForce * strength;
  _onPushing.Invoke(_currentPushForce, _pushDirection);
  ShowIndicator(_pushDirection, strength);
}

engine::Vector3 PushInput::CalculatePushDirection() const {
  switch (_directionMode) {
    case DirectionMode::DragDirection: {
      const engine::Vector2 d = _currentPushPosition - _pushStartPosition;
      if (_is2D) return SafeNormalize(engine::Vector3(d.x, d.y, 0.0f));
      const engine::Camera* camera = _mainCamera.Get();
      if (!camera) return engine::Vector3();
      // Both screen points are projected at the same depth, so their difference reflects the drag
      // alone.
      const engine::Vector3 a = camera->ScreenToWorldPoint(engine::Vector3(_pushStartPosition.x, _pushStartPosition.y, 10.0f));
      const engine::Vector3 b = camera->ScreenToWorldPoint(engine::Vector3(_currentPushPosition.x, _currentPushPosition.y, 10.0f));
      return SafeNormalize(b - a);
    }
    case DirectionMode::AwayFromCamera: {
      const engine::Camera* camera = _mainCamera.Get();
      return camera ? SafeNormalize(Transform().position() - camera->Transform().position()) : engine::Vector3();
    }
    case DirectionMode::ObjectForward: return Transform().forward();
    case DirectionMode::CustomDirection: return SafeNormalize(_customDirection);
  }
  return engine::Vector3();
}

// A component above 0.5 in _directionConstraints removes that axis. The reversal test runs
// afterwards, so a removed z never causes a flip. Without reverse pushes, (0.6, 0, -0.8) becomes
// (-0.6, 0, 0.8): the whole vector turns, not just z.
engine::Vector3 PushInput::ApplyDirectionConstraints(engine::Vector3 d) const {
  if (_directionConstraints.x > 0.5f) d.x = 0.0f;
  if (_directionConstraints.y > 0.5f) d.y = 0.0f;
  if (_directionConstraints.z > 0.5f) d.z = 0.0f;
  if (!_allowReversePush && d.z < 0.0f) d = -d;
  return SafeNormalize(d);
}

// The Instant force is applied before OnPushComplete fires, and _isPushing is cleared after the
// handlers, so IsPushing still returns true inside them.
void PushInput::EndPush() {
  if (_totalPushDistance >= _minPushThreshold) {
    if (_pushMode == PushMode::Instant) ApplyForce();
    _onPushComplete.Invoke(_currentPushForce, _pushDirection);
  } else {
    _onPushCanceled.Invoke();
  }
  _isPushing = false;
  HideIndicator();
}

void PushInput::ApplyForce() {
  const engine::Vector3 f = _pushDirection * _currentPushForce;
  if (_is2D) {
    if (auto* b = _rigidbody2D.Get()) b->AddForce(engine::Vector2(f.x, f.y), _forceMode2D);
  } else if (auto* b = _rigidbody.Get()) {
    b->AddForce(f, _forceMode);
  }
}

void PushInput::ApplySmoothPush() {
  const float s = std::clamp(1.0f - _smoothing, 0.0f, 1.0f);
  // Example with smoothing 0.2, damping 0.1 and a wanted speed of 10: from rest the first call
  // gives (0 + 10 * 0.8) * 0.9 = 7.2 and the second (7.2 + 2.8 * 0.8) * 0.9, about 8.5. Damping
  // applies after the blend, so the speed settles below 10.
  _velocity = (_velocity + (_pushDirection * _currentPushForce - _velocity) * s) * (1.0f - _damping);
  if (_is2D && _rigidbody2D) {
    _rigidbody2D->SetVelocity(engine::Vector2(_velocity.x, _velocity.y));
  } else if (!_is2D && _rigidbody) {
    _rigidbody->SetVelocity(_velocity);
  } else {
    // With no usable body the object is moved directly, and the velocity has to be scaled by the
    // frame time here.
    Transform().SetPosition(Transform().position() + _velocity * engine::Time::DeltaTime());
  }
  // Cuts off the tail: a squared length under 0.01 means a speed under 0.1.
  if (_velocity.sqrMagnitude() < 0.01f) _velocity = engine::Vector3();
}

void PushInput::ShowIndicator(const engine::Vector3& direction, float strength) {
  engine::LineRenderer* line = _pushIndicator.Get();
  if (!_showPushIndicator || !line) return;
  if (strength <= 0.0f) {
    line->SetEnabled(false);
    return;
  }
  if (line->PositionCount() != 2) line->SetPositionCount(2);
  const engine::Vector3 p = Transform().position();
  line->SetPosition(0, p);
  // The line grows with strength up to 3 units; 0.5 draws 1.5.
  line->SetPosition(1, p + direction * (strength * 3.0f));
  line->SetEnabled(true);
}

void PushInput::HideIndicator() {
  if (engine::LineRenderer* line = _pushIndicator.Get()) line->SetEnabled(false);
}

}  // namespace CoreModules::InputManagerSystem::Pointer
