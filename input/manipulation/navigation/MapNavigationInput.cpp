/*
 * Turns touches, mouse drags and the wheel into targets, then moves the current values toward them
 * and writes those to the transform. OnUpdate reads the input first and eases afterwards, so a
 * gesture already shows in the frame it arrives. The step methods change targets only and raise an
 * event with the new absolute target, not the change. The public setters write current and target
 * together, so they jump without easing and raise no event.
 */
#include "input/manipulation/navigation/MapNavigationInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem::Navigation {

void MapNavigationInput::SetPosition(engine::Vector2 position) { _currentPosition = _targetPosition = position; }
// std::clamp requires _minZoom to be no greater than _maxZoom; otherwise its behaviour is
// undefined.
void MapNavigationInput::SetZoom(float zoom) { _currentZoom = _targetZoom = std::clamp(zoom, _minZoom, _maxZoom); }
void MapNavigationInput::SetRotation(float rotation) { _currentRotation = _targetRotation = rotation; }

void MapNavigationInput::ResetToDefaults() {
  SetPosition(engine::Vector2(0.0f, 0.0f));
  SetRotation(0.0f);
  // This passes through the clamp as well, so with _minZoom at 2 a reset ends at 2, not 1.
  SetZoom(1.0f);
}

void MapNavigationInput::OnStart() {
  const engine::Vector3 p = Transform().position();
  _currentPosition = _targetPosition = engine::Vector2(p.x, p.y);
  _currentRotation = _targetRotation = Transform().eulerAngles().z;
  // The target is declared as 0, so without this copy the first eased frames would shrink the map
  // toward nothing. Unlike position and angle, zoom comes from the stored value and not from the
  // transform.
  _targetZoom = _currentZoom;
}

void MapNavigationInput::PanStep(engine::Vector2 delta) {
  _targetPosition = _targetPosition + delta;
  if (_constrainPosition) {
    // The area runs from its corner to corner plus size, so the default -100 with width 200 allows
    // -100 to 100.
    _targetPosition.x = std::clamp(_targetPosition.x, _allowedArea.x, _allowedArea.x + _allowedArea.width);
    _targetPosition.y = std::clamp(_targetPosition.y, _allowedArea.y, _allowedArea.y + _allowedArea.height);
  }
  _onPan.Invoke(_targetPosition);
}

void MapNavigationInput::ZoomStep(float delta) {
  _targetZoom = std::clamp(_targetZoom + delta, _minZoom, _maxZoom);
  _onZoom.Invoke(_targetZoom);
}

void MapNavigationInput::RotationStep(float delta) {
  _targetRotation += delta;
  if (_constrainRotation) {
    _targetRotation = std::clamp(_targetRotation, _minRotation, _maxRotation);
  } else {
    // Wraps into 0 up to 360: 361 becomes 1, and -10 becomes 350 because floor(-10 / 360) is -1.
    _targetRotation -= std::floor(_targetRotation / 360.0f) * 360.0f;
  }
  _onRotate.Invoke(_targetRotation);
}

void MapNavigationInput::OnUpdate() {
  const auto& touches = engine::Input::Touches();
  const float panScale = _panSensitivity * 0.01f * (_invertPan ? -1.0f : 1.0f);
  if (touches.size() == 2) {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    // Subtracting the frame's movement gives where each finger was before, so pinch and twist need
    // no state kept between frames.
    const engine::Vector2 pa = a.position - a.deltaPosition;
    const engine::Vector2 pb = b.position - b.deltaPosition;
    // Fingers moving apart enlarge the map.
    if (_enableZoom) ZoomStep((fingers::Span(a.position, b.position) - fingers::Span(pa, pb)) * _zoomSensitivity * 0.01f);
    if (_enableRotation) RotationStep(fingers::PairTurn(pa, pb, a.position, b.position) * _rotationSensitivity);
  } else if (touches.size() == 1) {
    const engine::Touch& t = touches[0];
    if (_enablePan) {
      if (t.phase == engine::TouchPhase::Began) {
        _lastTouchPosition = t.position;
      } else if (t.phase == engine::TouchPhase::Moved) {
        PanStep(t.deltaPosition * panScale);
      }
    }
  } else if (engine::Input::MouseHeld(0) && _enablePan) {
    const engine::Vector3 m3 = engine::Input::MousePosition();
    const engine::Vector2 m(m3.x, m3.y);
    // In the frame of the press the stored position still belongs to an earlier drag, so it is
    // only replaced; panning by the difference would make the map leap.
    if (!engine::Input::MouseDown(0)) PanStep((m - _lastTouchPosition) * panScale);
    _lastTouchPosition = m;
  }
  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  // Wheel forward enlarges, as spreading the fingers does.
  if (std::fabs(wheel) > 0.001f) ZoomStep(wheel * _zoomSensitivity);

  if (_enableSmoothing) {
    // The share of the remaining distance covered in this update: smoothing 0.3 gives 0.7, so a
    // target 10 away is approached as 7, then 9.1. A smoothing of 1 holds still and 0 jumps.
    const float f = std::clamp(1.0f - _smoothing, 0.0f, 1.0f);
    _currentPosition = _currentPosition + (_targetPosition - _currentPosition) * f;
    _currentZoom += (_targetZoom - _currentZoom) * f;
    _currentRotation += (_targetRotation - _currentRotation) * f;
  } else {
    _currentPosition = _targetPosition;
    _currentZoom = _targetZoom;
    _currentRotation = _targetRotation;
  }
  engine::Transform& t = Transform();
  // Depth is read back from the transform, so panning leaves z as it was.
  t.SetPosition(engine::Vector3(_currentPosition.x, _currentPosition.y, t.position().z));
  t.SetLocalScale(engine::Vector3(_currentZoom, _currentZoom, _currentZoom));
  t.SetRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, _currentRotation)));
}

}  // namespace CoreModules::InputManagerSystem::Navigation
