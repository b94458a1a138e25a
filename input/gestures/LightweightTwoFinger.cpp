// The lightweight pinch, rotate and multi-touch components.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/RotateInput.h"
#include "input/gestures/SimpleMultiTouchInput.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem::Lightweight {

namespace {
using CoreModules::InputManagerSystem::detail::RaiseGuarded;
constexpr float kDegToRad = 0.017453292f;
const engine::Color kCyan(0.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

// Reads the first two entries without a size check; callers must have made sure there are at least
// two touches.
bool EitherBegan(const std::vector<engine::Touch>& t) {
  return t[0].phase == engine::TouchPhase::Began || t[1].phase == engine::TouchPhase::Began;
}

OverlayShape Dot(engine::Vector2 c, float half, const engine::Color& color) {
  return OverlayShape::Fill(engine::Rect(c.x - half, c.y - half, 2.0f * half, 2.0f * half), color);
}

float Height() { return static_cast<float>(engine::Screen::Height()); }
}  // namespace

// --- pinch -----------------------------------------------------------------------------------------

void SimplePinchInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isPinching = false;
  _previousDistance = _currentDistance = _smoothedPinchDelta = 0.0f;
}

void SimplePinchInput::SetScaleSensitivity(float sensitivity) { _scaleSensitivity = std::max(sensitivity, 0.001f); }

// The limits are stored as given, in any order; they act only in PinchStep, and only while
// _applyScaleConstraints is set.
void SimplePinchInput::SetScaleConstraints(float minScale, float maxScale) {
  _minScale = minScale;
  _maxScale = maxScale;
}

// Uses the first two touches. Fewer than two end a running pinch; two that are both already down
// advance it; otherwise a pinch may begin.
void SimplePinchInput::OnUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.size() < 2) {
    if (_isPinching) {
      _isPinching = false;
      RaiseGuarded(Events.OnPinchEnded, "SimplePinchInput", "OnPinchEnded");
    }
    return;
  }
  _p0 = touches[0].position;
  _p1 = touches[1].position;
  _currentDistance = fingers::Span(_p0, _p1);
  _pinchCenter = fingers::Centre(_p0, _p1);
  // A finger that has just landed can change the distance by a jump. Such a frame sets a new
  // baseline below instead of being counted as a pinch step.
  if (!EitherBegan(touches) && _isPinching) {
    PinchStep();
    return;
  }
  // The minimum distance applies only to the start, so a running pinch may close further. Fingers
  // that land too close are tested again each frame and begin once they are far enough apart.
  if (_currentDistance >= _minPinchDistance) {
    _previousDistance = _currentDistance;
    _isPinching = true;
    _smoothedPinchDelta = 0.0f;
    RaiseGuarded(Events.OnPinchBegan, "SimplePinchInput", "OnPinchBegan");
  }
}

// Turns the change in distance since the last step into a delta and a scale factor around 1. Going
// from 200 to 220 pixels with a sensitivity of 0.01 gives a delta of 0.2 and a scale of 1.2.
void SimplePinchInput::PinchStep() {
  float delta = (_currentDistance - _previousDistance) * _scaleSensitivity;
  // Moves from the last smoothed value towards the new one by 1 minus the factor. With a factor of
  // 0.8, a raw delta of 0.2 after 0 yields 0.04; a factor of 1 would let nothing new through.
  if (_smoothPinch) delta = _smoothedPinchDelta + (delta - _smoothedPinchDelta) * engine::Clamp01(1.0f - _smoothFactor);
  _smoothedPinchDelta = delta;
  float scale = 1.0f + delta;
  if (_applyScaleConstraints) {
    // Crossed limits: the minimum wins.
    const float total = std::max(std::min(_accumulatedScale * scale, _maxScale), _minScale);
    // The reported factor is what is left after clamping. At a total of 1.8 with a maximum of 2, a
    // scale of 1.2 would reach 2.16, so the total stops at 2 and listeners get about 1.11. A zero
    // total cannot be divided by and gives 1.
    scale = _accumulatedScale != 0.0f ? total / _accumulatedScale : 1.0f;
    _accumulatedScale = total;
  }
  // The delta is sent unclamped; only the scale event respects the limits.
  RaiseGuarded(Events.OnPinching, "SimplePinchInput", "OnPinching", delta);
  RaiseGuarded(Events.OnPinchingScale, "SimplePinchInput", "OnPinchingScale", scale);
  RaiseGuarded(Events.OnPinchingAtCenter, "SimplePinchInput", "OnPinchingAtCenter", _pinchCenter);
  // Moves the baseline on, so the next step counts only new movement.
  _previousDistance = _currentDistance;
}

void SimplePinchInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  // The touch count is checked again because the stored points are stale once a finger has lifted.
  if (!_isPinching || !_debugMode || !_showDebugLines || engine::Input::TouchCount() < 2) return;
  const float h = Height();
  const engine::Vector2 a = ScreenPointToGui(_p0, h), b = ScreenPointToGui(_p1, h), c = ScreenPointToGui(_pinchCenter, h);
  out.push_back(OverlayShape::Line(a, b, kCyan, 3.0f));
  out.push_back(Dot(a, 15.0f, kGreen));
  out.push_back(Dot(b, 15.0f, kGreen));
  out.push_back(Dot(c, 10.0f, kYellow));
  out.push_back(OverlayShape::Label(engine::Rect(c.x + 20.0f, c.y, 200.0f, 30.0f), engine::Format("Distance: {0:F1}px", _currentDistance),
                                    engine::Color::white()));
}

void SimplePinchInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

// --- rotate ----------------------------------------------------------------------------------------

void SimpleRotateInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isRotating = false;
  _previousAngle = _currentAngle = _smoothedAngleDelta = 0.0f;
}

void SimpleRotateInput::SetRotationSensitivity(float sensitivity) { _rotationSensitivity = std::max(sensitivity, 0.1f); }

void SimpleRotateInput::SetAngleConstraints(float minAngle, float maxAngle) {
  _minAngle = minAngle;
  _maxAngle = maxAngle;
}

// Follows the angle of the line between the first two touches, in the same way as the pinch but
// with no minimum distance: two touches are enough to begin.
void SimpleRotateInput::OnUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.size() < 2) {
    if (_isRotating) {
      _isRotating = false;
      RaiseGuarded(Events.OnRotationEnded, "SimpleRotateInput", "OnRotationEnded");
    }
    return;
  }
  _p0 = touches[0].position;
  _p1 = touches[1].position;
  _rotationCenter = fingers::Centre(_p0, _p1);
  _currentAngle = fingers::Angle(_p0, _p1);
  if (!EitherBegan(touches) && _isRotating) {
    RotateStep();
    return;
  }
  // Reached on the first frame with two touches or when one of them has just begun. The current
  // angle becomes the baseline, so a new finger's position is not read as a turn.
  _isRotating = true;
  _previousAngle = _currentAngle;
  _smoothedAngleDelta = 0.0f;
  RaiseGuarded(Events.OnRotationBegan, "SimpleRotateInput", "OnRotationBegan");
}

// The order matters: invert, scale by the sensitivity, smooth, then accumulate. A raw turn of 4
// degrees, inverted, at a sensitivity of 1.5 becomes -6; a smoothing factor of 0.5 starting from 0
// makes it -3.
void SimpleRotateInput::RotateStep() {
  float step = fingers::Turn(_previousAngle, _currentAngle);
  if (_invertRotation) step = -step;
  step *= _rotationSensitivity;
  if (_smoothRotation) step = _smoothedAngleDelta + (step - _smoothedAngleDelta) * engine::Clamp01(1.0f - _smoothFactor);
  _smoothedAngleDelta = step;
  _accumulatedAngle += step;
  // Only the total is clamped, not the step that is reported. The excess is dropped: at 88 with a
  // maximum of 90, a step of 6 stops at 90, and a step of -6 then leads straight to 84.
  if (_applyAngleConstraints) _accumulatedAngle = std::max(std::min(_accumulatedAngle, _maxAngle), _minAngle);
  RaiseGuarded(Events.OnRotating, "SimpleRotateInput", "OnRotating", step);
  RaiseGuarded(Events.OnRotatingAccumulated, "SimpleRotateInput", "OnRotatingAccumulated", _accumulatedAngle);
  RaiseGuarded(Events.OnRotatingAtCenter, "SimpleRotateInput", "OnRotatingAtCenter", _rotationCenter);
  // Saved before the baseline moves on, because the overlay draws its arc from the angle where
  // this step started.
  _stepStartAngle = _previousAngle;
  _previousAngle = _currentAngle;
  _lastAngleDelta = step;
}

void SimpleRotateInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  if (!_isRotating || !_debugMode || !_showDebugArcs || engine::Input::TouchCount() < 2) return;
  const float h = Height();
  const engine::Vector2 a = ScreenPointToGui(_p0, h), b = ScreenPointToGui(_p1, h), c = ScreenPointToGui(_rotationCenter, h);
  out.push_back(OverlayShape::Line(c, a, kCyan, 2.0f));
  out.push_back(OverlayShape::Line(c, b, kCyan, 2.0f));
  out.push_back(Dot(a, 15.0f, kGreen));
  out.push_back(Dot(b, 15.0f, kGreen));
  out.push_back(Dot(c, 12.0f, kYellow));
  // Steps under a tenth of a degree draw no arc.
  if (std::fabs(_lastAngleDelta) >= 0.1f) {
    // One chord for each full 5 degrees, but at least three: a step of 32 degrees uses six, a step
    // of 8 uses three.
    const int chords = std::max(3, static_cast<int>(std::floor(std::fabs(_lastAngleDelta) / 5.0f)));
    const engine::Color color = _lastAngleDelta > 0.0f ? kGreen : kRed;
    const auto at = [&](float degrees) {
      // Screen angles turn counter-clockwise with y up; the GUI's y points down.
      const float r = degrees * kDegToRad;
      return engine::Vector2(c.x + 40.0f * std::cos(r), c.y - 40.0f * std::sin(r));
    };
    for (int i = 0; i < chords; ++i) {
      // Interpolates from the start of the step by whole fractions, so neighbouring chords share
      // their end points and a negative step runs the other way.
      const float t0 = _stepStartAngle + _lastAngleDelta * static_cast<float>(i) / static_cast<float>(chords);
      const float t1 = _stepStartAngle + _lastAngleDelta * static_cast<float>(i + 1) / static_cast<float>(chords);
      out.push_back(OverlayShape::Line(at(t0), at(t1), color, 3.0f));
    }
  }
  out.push_back(OverlayShape::Label(engine::Rect(c.x + 50.0f, c.y - 20.0f, 250.0f, 30.0f),
                                    engine::Format("Angle: {0:F1}° ({1})", _accumulatedAngle, _lastAngleDelta > 0.0f ? "CW" : "CCW"),
                                    engine::Color::white()));
}

void SimpleRotateInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

// --- composite -------------------------------------------------------------------------------------

void SimpleMultiTouchInput::OnCreate() {
  if (!_pinchComponent) {
    SimplePinchInput* own = Owner().GetComponent<SimplePinchInput>();
    _pinchComponent = engine::HandleOf(own ? *own : Owner().AddComponent<SimplePinchInput>());
  }
  if (!_rotateComponent) {
    SimpleRotateInput* own = Owner().GetComponent<SimpleRotateInput>();
    _rotateComponent = engine::HandleOf(own ? *own : Owner().AddComponent<SimpleRotateInput>());
  }
  if (_enableMultiTouch) {
    EnableGesture();
  } else {
    DisableGesture();
  }
}

// Compares this frame's state with the last one, so began and ended are raised only on a change
// and not in every frame.
void SimpleMultiTouchInput::OnUpdate() {
  if (!_enableMultiTouch) return;
  const bool active = IsMultiTouching();
  if (active && !_wasMultiTouching) RaiseGuarded(Events.OnMultiTouchBegan, "SimpleMultiTouchInput", "OnMultiTouchBegan");
  if (!active && _wasMultiTouching) RaiseGuarded(Events.OnMultiTouchEnded, "SimpleMultiTouchInput", "OnMultiTouchEnded");
  _wasMultiTouching = active;
}

// The handle can be empty, in which case the answer is false.
bool SimpleMultiTouchInput::IsPinching() const {
  const SimplePinchInput* p = _pinchComponent.Get();
  return p && p->IsPinching();
}

bool SimpleMultiTouchInput::IsRotating() const {
  const SimpleRotateInput* r = _rotateComponent.Get();
  return r && r->IsRotating();
}

void SimpleMultiTouchInput::SetMultiTouchEnabled(bool enabled) {
  enabled ? EnableGesture() : DisableGesture();
}

// Sets the flag that OnUpdate checks and passes the switch on to both parts. This component's own
// enabled state is not touched here.
void SimpleMultiTouchInput::EnableGesture() {
  _enableMultiTouch = true;
  if (SimplePinchInput* p = _pinchComponent.Get()) p->EnableGesture();
  if (SimpleRotateInput* r = _rotateComponent.Get()) r->EnableGesture();
}

void SimpleMultiTouchInput::DisableGesture() {
  _enableMultiTouch = false;
  if (SimplePinchInput* p = _pinchComponent.Get()) p->DisableGesture();
  if (SimpleRotateInput* r = _rotateComponent.Get()) r->DisableGesture();
}

// The three types share one switch: turning off Pinch alone also stops Rotate. Other types are
// ignored.
void SimpleMultiTouchInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type == GestureType::Pinch || type == GestureType::Rotate || type == GestureType::MultiTouch) SetMultiTouchEnabled(enabled);
}

// Defines an accessor that returns the part's own event, so listeners subscribe directly to it.
// Without the part, the caller gets a member that stands in for it and is emptied on every such
// call, so listeners added there do not pile up.
#define QV_FORWARD_EVENT(Name, Type, Component, Dropped) \
  PayloadEvent<Type>& SimpleMultiTouchInput::Name() {    \
    if (auto* c = Component.Get()) return c->Name();     \
    Dropped = PayloadEvent<Type>();                      \
    return Dropped;                                      \
  }
QV_FORWARD_EVENT(OnPinchBegan, PinchData, _pinchComponent, _droppedPinch)
QV_FORWARD_EVENT(OnPinching, PinchData, _pinchComponent, _droppedPinch)
QV_FORWARD_EVENT(OnPinchEnded, PinchData, _pinchComponent, _droppedPinch)
QV_FORWARD_EVENT(OnRotateBegan, RotateData, _rotateComponent, _droppedRotate)
QV_FORWARD_EVENT(OnRotating, RotateData, _rotateComponent, _droppedRotate)
QV_FORWARD_EVENT(OnRotateEnded, RotateData, _rotateComponent, _droppedRotate)
#undef QV_FORWARD_EVENT

}  // namespace CoreModules::InputManagerSystem::Lightweight
