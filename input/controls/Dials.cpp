/*
 * Turns pointer movement around a centre into a dial angle, for two components. In both, a drag
 * passes the result of PointerTurn through the limits into SetAngle, which stores the angle and
 * tells listeners, and it leaves a velocity that OnUpdate spins out after release. VirtualDial
 * works in local coordinates, turns a visual and eases towards snap steps; VirtualDialHandler
 * works in screen coordinates, raises events and jumps to a step. The _isDragging flag keeps
 * inertia and snapping in OnUpdate from working against the finger.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/VirtualDial.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem::UI {

// The centre is the first point of both pairs and does not move, so the turn is the pointer's
// alone.
float PointerTurn(engine::Vector2 center, engine::Vector2 from, engine::Vector2 to) { return fingers::PairTurn(center, from, center, to); }

// ---- VirtualDial ----

void VirtualDial::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "VirtualDial";
  t.Add("OnAngleChanged", Events.OnAngleChanged);
  t.Add("OnValueChanged", Events.OnValueChanged);
  t.Add("OnSnapped", Events.OnSnapped);
  t.Add("OnDragBegan", Events.OnDragBegan);
  t.Add("OnDragEnded", Events.OnDragEnded);
}

void VirtualDial::OnCreate() {
  CachePointerSpace(*this);
  // Falls back to turning the control's own element, so it must follow CachePointerSpace, which
  // fills _rectTransform.
  if (!_dialVisual) _dialVisual = _rectTransform;
  if (!_audioSource && (_rotateSound || _snapSound)) _audioSource = FindOrAddAudioSource(*this);
  // Runs last because SetAngle already uses the visual and may play the snap sound.
  SetAngle(_initialAngle);
}

void VirtualDial::RefreshTint() {
  engine::UiImage* image = _dialImage.Get();
  if (!image) return;
  // Disabled wins over dragging, so a dial switched off in mid-drag shows the disabled colour.
  image->color = !_interactable ? _disabledColor : _isDragging ? _activeColor : _inactiveColor;
}

void VirtualDial::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  RefreshTint();
}

void VirtualDial::EnableGesture() {
  _interactable = true;
  RefreshTint();
}

void VirtualDial::DisableGesture() {
  _interactable = false;
  RefreshTint();
}

void VirtualDial::OnValidate() {
  _snapAngleStep = std::clamp(_snapAngleStep, MIN_SNAP_ANGLE, MAX_SNAP_ANGLE);
  _inertiaDamping = std::clamp(_inertiaDamping, MIN_DAMPING, MAX_DAMPING);
  if (!_freeRotation && _minAngle > _maxAngle) std::swap(_minAngle, _maxAngle);
}

void VirtualDial::ResetToInitial() {
  SetAngle(_initialAngle);
  _angularVelocity = 0.0f;
}

// Keeps the angle unwrapped but reports it wrapped: 450 is stored, and listeners get 90. The
// limits are not applied here; RotateBy does that.
void VirtualDial::SetAngle(float angle) {
  _previousAngle = _currentAngle;
  _currentAngle = angle;
  if (auto* v = _dialVisual.Get()) v->SetZRotation(-angle);
  if (auto* p = _pointer.Get()) p->Transform().SetLocalRotation(engine::Quaternion());
  const float wrapped = WrapAngle360(angle);
  if (std::abs(angle - _previousAngle) > 0.01f) {
    Events.OnAngleChanged.Invoke(wrapped);
    Events.OnValueChanged.Invoke(wrapped / FULL_CIRCLE);
    // Waits until the source is idle, so a steady drag does not stack copies of the sound; inertia
    // turns without it.
    if (_isDragging && _rotateSound)
      if (auto* s = _audioSource.Get(); s && !s->IsPlaying()) s->PlayOneShot(_rotateSound, 1.0f);
  }
  if (_snapToAngles && _snapAngleStep > 0.0f) {
    // Reports the nearest step without moving the dial: with a step of 15, an angle of 40 gives
    // 2.67 and so index 3.
    const int index = RoundHalfEvenToInt(wrapped / _snapAngleStep);
    if (index != _currentSnapStep) {
      _currentSnapStep = index;
      Events.OnSnapped.Invoke(index);
      PlayOneShot(_audioSource, _snapSound, 1.0f);
    }
  }
}

void VirtualDial::RotateBy(float delta) {
  float next = _currentAngle + delta;
  // std::clamp needs its bounds in order, so they are sorted here too and do not depend on
  // OnValidate having run.
  if (!_freeRotation) next = std::clamp(next, std::min(_minAngle, _maxAngle), std::max(_minAngle, _maxAngle));
  SetAngle(next);
}

engine::Vector2 VirtualDial::ToLocal(engine::Vector2 screen) const {
  const engine::UiRect* r = _rectTransform.Get();
  if (!r) return {};
  const engine::Vector2 local = PointerLocal(screen);
  // Undo the element's own turn: when the dial turns its own element, its local axes turn
  // with it and the pointer would seem to move by the dial's own rotation as well.
  const float z = r->zRotation() * std::numbers::pi_v<float> / 180.0f;
  return {local.x * std::cos(z) - local.y * std::sin(z), local.x * std::sin(z) + local.y * std::cos(z)};
}

void VirtualDial::BeginDrag(const engine::PointerEvent& e) {
  _angularVelocity = 0.0f;
  _isDragging = true;
  _centerPosition = engine::Vector2::zero();  // the pivot, the origin of local coordinates
  _lastPointerPosition = ToLocal(e.position);
  RefreshTint();
  Events.OnDragBegan.Invoke();
}

void VirtualDial::PointerPressed(const engine::PointerEvent& e) { BeginDrag(e); }

void VirtualDial::PointerDragged(const engine::PointerEvent& e) {
  const engine::Vector2 p = ToLocal(e.position);
  float delta = PointerTurn(_centerPosition, _lastPointerPosition, p) * _sensitivity;
  if (_invertRotation) delta = -delta;
  const float dt = engine::Time::DeltaTime();
  // A turn of 3 degrees in 0.02 s gives 150 degrees per second.
  if (_useInertia && dt > 0.0f) _angularVelocity = delta / dt;  // a paused frame keeps the last speed
  RotateBy(delta);
  _lastPointerPosition = p;
}

void VirtualDial::ChooseSnapTarget() {
  if (_snapAngleStep <= 0.0f) return;
  const float a = WrapAngle360(_currentAngle);
  const float index = RoundHalfEven(a / _snapAngleStep);
  // Only records the goal; OnUpdate makes the move. With a step of 45 and a threshold of 10, 50
  // selects 45, while 60 is 15 away and leaves the target as it was.
  if (std::abs(a - index * _snapAngleStep) < _snapThreshold) _targetAngle = index * _snapAngleStep;
}

void VirtualDial::EndDrag() {
  _isDragging = false;
  if (_snapToAngles) ChooseSnapTarget();
  if (_useInertia) _angularVelocity *= 0.5f;
  RefreshTint();
  Events.OnDragEnded.Invoke();
}

void VirtualDial::PointerReleased(const engine::PointerEvent*) { EndDrag(); }

void VirtualDial::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (_useInertia && !_isDragging && std::abs(_angularVelocity) > _stopVelocityThreshold) {
    RotateBy(_angularVelocity * dt);
    // Applied once per update, whatever the length of the frame.
    _angularVelocity *= _inertiaDamping;
    if (std::abs(_angularVelocity) < _stopVelocityThreshold) {
      _angularVelocity = 0.0f;
      // The resting angle is known only once the spin has died down, so the target is chosen again
      // here.
      if (_snapToAngles) ChooseSnapTarget();
    }
  }
  if (_snapToAngles && !_isDragging) {
    const float a = WrapAngle360(_currentAngle);
    // Eases along the shorter way round: from 350 to a target of 10 the difference wraps to 20,
    // and at 0.02 s a fifth of it leads to 354. The clamp stops a long frame from overshooting,
    // and within 0.1 the dial lands exactly.
    const float next =
        std::abs(a - _targetAngle) > 0.1f ? a + WrapAngle180(_targetAngle - a) * std::clamp(10.0f * dt, 0.0f, 1.0f)
                                          : _targetAngle;
    SetAngle(next);
  }
}

// ---- VirtualDialHandler ----

void VirtualDialHandler::OnCreate() {
  CachePointerSpace(*this);
  // Assigned directly instead of through SetAngle, so creation raises no events.
  _currentAngle = _initialAngle;
}

engine::Vector2 VirtualDialHandler::Center() const {
  // Projected to the screen on each call because drags here compare raw screen positions; the
  // centre thus follows a moving element.
  return engine::UiRectUtility::WorldToScreenPoint(_cachedCamera.Get(), Transform().position());
}

void VirtualDialHandler::SetAngle(float angle) {
  const float previous = _currentAngle;
  _currentAngle = angle;
  if (std::abs(angle - previous) > 0.01f) {
    const float wrapped = WrapAngle360(angle);
    _onAngleChanged.Invoke(wrapped);
    // An angle of 270 is reported as the value 0.75.
    _onValueChanged.Invoke(wrapped / 360.0f);
  }
}

void VirtualDialHandler::IncrementAngle(float step) {
  float next = _currentAngle + step;
  if (!_freeRotation) next = std::clamp(next, std::min(_minAngle, _maxAngle), std::max(_minAngle, _maxAngle));
  SetAngle(next);
}

void VirtualDialHandler::ResetToInitial() {
  SetAngle(_initialAngle);
  _angularVelocity = 0.0f;
}

void VirtualDialHandler::Snap() {
  if (_snapAngleStep <= 0.0f) return;
  const float a = WrapAngle360(_currentAngle);
  const int index = RoundHalfEvenToInt(a / _snapAngleStep);
  // With a step of 30 and a threshold of 5, 62 jumps to 60, while 70 is 10 away and stays.
  if (std::abs(a - index * _snapAngleStep) >= _snapThreshold) return;
  SetAngle(index * _snapAngleStep);
  // OnUpdate calls Snap on each idle frame, so the event is held back until the index changes.
  if (index != _lastSnapIndex) {
    _lastSnapIndex = index;
    _onSnapped.Invoke(index);
  }
}

void VirtualDialHandler::PointerPressed(const engine::PointerEvent& e) {
  _angularVelocity = 0.0f;
  _isDragging = true;
  _lastPointerPosition = e.position;
  _onDragBegan.Invoke();
}

void VirtualDialHandler::PointerDragged(const engine::PointerEvent& e) {
  float delta = PointerTurn(Center(), _lastPointerPosition, e.position) * _sensitivity;
  if (_invertRotation) delta = -delta;
  IncrementAngle(delta);
  const float dt = engine::Time::DeltaTime();
  if (_useInertia && dt > 0.0f) _angularVelocity = delta / dt;
  _lastPointerPosition = e.position;
}

void VirtualDialHandler::EndDrag() {
  _isDragging = false;
  if (_snapToAngles) Snap();
  _onDragEnded.Invoke();
}

void VirtualDialHandler::PointerReleased(const engine::PointerEvent*) { EndDrag(); }

void VirtualDialHandler::OnUpdate() {
  if (_useInertia && !_isDragging && std::abs(_angularVelocity) > _stopVelocityThreshold) {
    IncrementAngle(_angularVelocity * engine::Time::DeltaTime());
    _angularVelocity *= _inertiaDamping;
    if (std::abs(_angularVelocity) < _stopVelocityThreshold) _angularVelocity = 0.0f;
  }
  // Snapping waits until the spin is below the threshold, otherwise it would pull against the
  // inertia.
  if (_snapToAngles && !_isDragging && std::abs(_angularVelocity) < _stopVelocityThreshold) Snap();
}

}  // namespace CoreModules::InputManagerSystem::UI
