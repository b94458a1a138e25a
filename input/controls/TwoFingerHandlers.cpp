/*
 * Scales or turns an element with two fingers. The pinch handler polls the first two touches in
 * OnUpdate and runs Begin, Update and End from them; the rotate handler starts by counting pointer
 * presses, then measures how far the line between the fingers has turned. Both keep a target moved
 * by the fingers and a current value that is shown and may ease towards it, so code that sets the
 * value outright has to write both. Payloads are built anew in Raise for each event, and not at
 * all when nobody listens.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/UIPinchHandler.h"
#include "input/controls/UIRotateHandler.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem::UI {

namespace {
}

// ---- UIPinchHandler ----

void UIPinchHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnPinchBeganEvent", Events.OnPinchBeganEvent);
  t.Add("OnPinchingEvent", Events.OnPinchingEvent);
  t.Add("OnScaleChangedEvent", Events.OnScaleChangedEvent);
  t.Add("OnPinchEndedEvent", Events.OnPinchEndedEvent);
}

void UIPinchHandler::SetPinchSensitivity(float v) { _scaleSensitivity = std::clamp(v, 0.001f, 0.1f); }
// The 0.95 ceiling keeps the easing moving: each step closes 1 - factor of the gap, so at least
// 5%, while 1.0 would freeze the scale.
void UIPinchHandler::SetSmoothFactor(float v) { _smoothFactor = std::clamp(v, 0.0f, 0.95f); }

void UIPinchHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  // Reads x alone, and Apply writes one value to all three axes, so the element is taken to be
  // uniformly scaled.
  _currentScale = Transform().localScale().x;
  if (!_resetOnDoubleTap) return;
  UIDoubleTapHandler* handler = _doubleTapHandlerRef.Get();
  if (!handler) handler = Owner().GetComponent<UIDoubleTapHandler>();
  if (handler)
    _doubleTapSubscription = handler->OnDoubleTapEvent().Listen([this](const std::shared_ptr<TapData>&) {
      ResetToDefaultScale();
    });
}

void UIPinchHandler::Apply(float s) { Transform().SetLocalScale({s, s, s}); }

void UIPinchHandler::SetScale(float scale) {
  const float s = std::max(std::min(scale, _maxScale), _minScale);
  // Both values change together, or the smoothing in OnUpdate would pull the scale back to the old
  // target.
  _currentScale = _targetScale = s;
  Apply(s);
}

void UIPinchHandler::OnUpdate() {
  if (!_isEnabled) return;
  const auto& touches = engine::Input::Touches();
  if (touches.size() >= 2) {
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    // A new touch among the first two restarts the pinch even while one is running, so a different
    // pair of fingers is not read as a jump in scale.
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
      Begin(a.position, a.fingerId, b.position, b.fingerId);
    } else if (_isPinching) {
      Update(a.position, b.position);
    }
  } else if (_isPinching) {
    End();
  }
  // Sits outside the touch branches, so easing goes on after the fingers lift. From 1.0 towards
  // 1.5 with a smooth factor of 0.8, this frame adds 0.2 * 0.5 and shows 1.1.
  if (_smoothScaling && std::abs(_currentScale - _targetScale) > 0.001f) {
    _currentScale += (_targetScale - _currentScale) * Clamp01(1.0f - _smoothFactor);
    Apply(_currentScale);
  }
  if (auto* text = _scaleText.Get()) text->text = engine::Format("{0:F0}%", _currentScale * 100.0f);
}

void UIPinchHandler::Begin(engine::Vector2 a, int idA, engine::Vector2 b, int idB) {
  _isPinching = true;
  _touch1Id = idA;
  _touch2Id = idB;
  _touch1Position = a;
  _touch2Position = b;
  _pinchStartTime = engine::Time::Now();
  const float d = fingers::Span(a, b);
  // With all three equal, the first Update measures just the movement since this frame; a stale
  // previous distance would make the scale jump.
  _previousDistance = _currentDistance = _initialPinchDistance = d;
  _pinchCenterPosition = fingers::Centre(a, b);
  ApplyActiveVisuals();
  Events.OnPinchBeganEvent.Invoke();
  Raise(_onPinchBegan, 1.0f);
}

void UIPinchHandler::Update(engine::Vector2 a, engine::Vector2 b) {
  _touch1Position = a;
  _touch2Position = b;
  _currentDistance = fingers::Span(a, b);
  _pinchCenterPosition = fingers::Centre(a, b);
  // Spreading from 200 to 220 at a sensitivity of 0.01 gives 20 * 0.01 + 1 = 1.2, so a target of
  // 1.0 becomes 1.2; an unchanged distance gives 1.
  const float factor = (_currentDistance - _previousDistance) * _scaleSensitivity + 1.0f;
  // The step scales the target, not the eased value: the smoothed scale still reaches the
  // scale the fingers ask for (from the eased value, each frame would lose what is still
  // to come).
  _targetScale = std::min(std::max(_targetScale * factor, _minScale), _maxScale);
  if (!_smoothScaling) {
    _currentScale = _targetScale;
    Apply(_currentScale);
  }
  // With smoothing on, OnUpdate eases after this call, so listeners get the scale from before this
  // frame's easing step.
  Events.OnPinchingEvent.Invoke(factor);
  Events.OnScaleChangedEvent.Invoke(_currentScale);
  Raise(_onPinching, factor);
  _previousDistance = _currentDistance;
}

void UIPinchHandler::End() {
  _isPinching = false;
  _touch1Id = _touch2Id = -1;
  ResetVisualState();
  PlaySound();
  Events.OnPinchEndedEvent.Invoke();
  Raise(_onPinchEnded, 1.0f);
}

void UIPinchHandler::Raise(PayloadEvent<PinchData>& event, float factor) {
  if (event.Empty()) return;
  auto input = std::make_shared<InputData>();
  input->ScreenPosition = _pinchCenterPosition;
  input->WorldPosition = ScreenToWorldPoint(_pinchCenterPosition);
  input->StartTime = _pinchStartTime;
  input->DeltaTime = engine::Time::Now() - _pinchStartTime;
  auto data = std::make_shared<PinchData>();
  data->InputData = input;
  data->CenterPosition = _pinchCenterPosition;
  data->Touch1Position = _touch1Position;
  data->Touch2Position = _touch2Position;
  data->CurrentDistance = _currentDistance;
  data->InitialDistance = _initialPinchDistance;
  data->ScaleFactor = factor;
  data->CurrentScale = _currentScale;
  event.Invoke(data);
}

void UIPinchHandler::ResetToDefaultScale() {
  _resetTween->Kill();
  _resetTween = engine::Tweens::To([this] { return _currentScale; },
                                   [this](float v) {
                                     // Writing the target too leaves the smoothing no gap to
                                     // close; otherwise it would work against the tween.
                                     _currentScale = _targetScale = v;
                                     Apply(v);
                                   },
                                   1.0f, _resetDuration)
                    .WithEase(engine::Ease::OutSine)
                    .BindTo(*this)
                    .WhenCompleted([this] {
                      _currentScale = _targetScale = 1.0f;
                      Apply(1.0f);
                      _resetTween = engine::Tween();
                    });
}

void UIPinchHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  RemoveInspectorListeners();
  _onPinchBegan.Clear();
  _onPinching.Clear();
  _onPinchEnded.Clear();
  // The tween and the double-tap subscription both call back into this object, so they end with
  // it.
  _resetTween->Kill();
  _doubleTapSubscription->Reset();
}

// ---- UIRotateHandler ----

void UIRotateHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "UIRotateHandler";
  t.Add("OnRotateBegin", Events.OnRotateBegin);
  t.Add("OnRotate", Events.OnRotate);
  t.Add("OnRotateEnd", Events.OnRotateEnd);
  t.Add("OnSnapped", Events.OnSnapped);
}

void UIRotateHandler::OnCreate() {
  engine::Object& o = Owner();
  if (auto* r = o.GetComponent<engine::UiRect>()) _rect = engine::HandleOf(*r);
  if (auto* g = o.GetComponent<engine::Graphic>()) _graphic = engine::HandleOf(*g);
  if (auto* c = o.GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*c);
  // Turning needs the rect: without one the handler logs the error and disables itself before
  // caching scale, angle and colour.
  if (!_rect) {
    InputManagerSystemLog::Error("[UIRotateHandler] Không tìm thấy thành phần UiRect trên " + o.Name() + "!");
    SetEnabled(false);
    return;
  }
  _originalScale = Transform().localScale();
  _currentAngle = _rect->zRotation();
  if (_graphic) _originalColor = _graphic->color;
}

void UIRotateHandler::OnPointerDown(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  // Testing for exactly 2 starts the gesture once; a third finger raises the count without
  // restarting it.
  if (++_touchCount == 2) StartRotation();
}

void UIRotateHandler::OnPointerUp(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  // The floor at 0 covers releases whose press was not counted, such as one made while disabled.
  _touchCount = std::max(_touchCount - 1, 0);
  if (_touchCount <= 1 && _isRotating) EndRotation();
}

void UIRotateHandler::StartRotation() {
  if (_isRotating) return;
  _isRotating = true;
  _accumulatedRotation = 0.0f;
  _previousAngle = _currentAngle;
  if (engine::Input::TouchCount() >= 2) {
    _touch1Start = engine::Input::GetTouch(0).position;
    _touch2Start = engine::Input::GetTouch(1).position;
  }
  if (_scaleWhileRotating) Transform().SetLocalScale(_originalScale * _rotateScale);
  if (_highlightWhileRotating && _graphic) _graphic->color = _highlightColor;
  Events.OnRotateBegin.Invoke();
  Raise(_onRotateBegan);
}

void UIRotateHandler::ApplyAngle(float angle) {
  if (auto* r = _rect.Get()) r->SetZRotation(angle);
}

void UIRotateHandler::OnUpdate() {
  // Idle outside a gesture, so the snap tween and SetAngle can move the element without being
  // overwritten here.
  if (!_isRotating) return;
  if (engine::Input::TouchCount() >= 2) {
    _touch1Current = engine::Input::GetTouch(0).position;
    _touch2Current = engine::Input::GetTouch(1).position;
    const engine::Vector2 u = _touch2Start - _touch1Start;
    const engine::Vector2 v = _touch2Current - _touch1Current;
    // Two fingers on one spot give a line without direction, so the turn counts as 0.
    const float delta =
        u.sqrMagnitude() * v.sqrMagnitude() < 1e-30f ? 0.0f : fingers::PairTurn(_touch1Start, _touch2Start, _touch1Current, _touch2Current);
    // The reference line moves on when a turn is counted, so slow turns add up instead of
    // vanishing: at 0.004 a frame, the third frame sees 0.012 and passes.
    if (std::fabs(delta) > 0.01f) {
      // The target takes the speed factor and the limits, the running total keeps the raw finger
      // turn: a delta of 10 at speed 2 adds 20 here and 10 below.
      _targetAngle += delta * _rotationSpeed;
      _accumulatedRotation += delta;
      if (_constrainAngle) _targetAngle = std::min(std::max(_targetAngle, _minAngle), _maxAngle);
      _touch1Start = _touch1Current;
      _touch2Start = _touch2Current;
      Events.OnRotate.Invoke(delta);
      Raise(_onRotating);
    }
  } else {
    EndRotation();
  }
  if (_smoothRotation) {
    // With a damping of 0.75 a quarter of the gap closes per frame: a gap of 40 moves the element
    // by 10.
    _currentAngle += WrapAngle180(_targetAngle - _currentAngle) * Clamp01(1.0f - _damping);
  } else {
    _currentAngle = _targetAngle;
  }
  ApplyAngle(_currentAngle);
}

void UIRotateHandler::EndRotation() {
  if (!_isRotating) return;
  // Cleared first, so a listener that calls back into EndRotation returns at the guard.
  _isRotating = false;
  if (_snapToAngles && _snapAngle > 0.0f) {
    // With a step of 45, an angle of 50 is 1.11 steps, rounds to 1 and gives 45; being 5 away, it
    // snaps at a threshold of 10 but not at 3.
    const float snapped = _snapAngle * RoundHalfEven(_currentAngle / _snapAngle);
    if (std::abs(_currentAngle - snapped) <= _snapThreshold) {
      _snapTween->Kill();
      _snapTween = engine::Tweens::To([this] { return _currentAngle; },
                                      [this](float a) {
                                        _currentAngle = _targetAngle = a;
                                        ApplyAngle(a);
                                      },
                                      snapped, 0.2f)
                       .WithEase(engine::Ease::InOutQuad)
                       .BindTo(*this)
                       .WhenCompleted([this, snapped] {
                         _currentAngle = _targetAngle = snapped;
                         ApplyAngle(snapped);
                         _snapTween = engine::Tween();
                       });
      // Raised as the 0.2 s glide starts, with the angle it is heading for; OnRotateEnd follows in
      // the same call.
      Events.OnSnapped.Invoke(snapped);
    }
  }
  if (_scaleWhileRotating) Transform().SetLocalScale(_originalScale);
  if (_highlightWhileRotating && _graphic) _graphic->color = _originalColor;
  Events.OnRotateEnd.Invoke();
  Raise(_onRotateEnded);
}

void UIRotateHandler::DisableGesture() {
  _isEnabled = false;
  // A running rotation still restores scale and colour and raises its end events; without one this
  // does nothing.
  EndRotation();
}

void UIRotateHandler::SetAngle(float angle) {
  if (_constrainAngle) angle = std::min(std::max(angle, _minAngle), _maxAngle);
  _currentAngle = _targetAngle = angle;
  ApplyAngle(angle);
}

void UIRotateHandler::ResetRotation() {
  // Goes through SetAngle, so the limits hold: with a range of 10 to 90, the reset lands on 10.
  SetAngle(0.0f);
  _accumulatedRotation = 0.0f;
}

void UIRotateHandler::Raise(PayloadEvent<RotateData>& event) {
  if (event.Empty()) return;
  const engine::Vector3 world = Transform().position();
  const float now = engine::Time::Now();
  auto finger = [&] {
    auto f = std::make_shared<InputData>();
    // Both finger records carry the element's own position, not the touch points.
    f->ScreenPosition = {world.x, world.y};
    f->WorldPosition = world;
    f->StartTime = now;
    return f;
  };
  auto data = std::make_shared<RotateData>();
  data->Finger1 = finger();
  data->Finger2 = finger();
  data->CenterPosition = {world.x, world.y};
  data->StartAngle = _previousAngle;
  data->CurrentAngle = _currentAngle;
  data->DeltaAngle = _currentAngle - _previousAngle;
  data->TotalRotation = _accumulatedRotation;
  const float dt = engine::Time::DeltaTime();
  data->AngularVelocity = dt > 0.0f ? data->DeltaAngle / dt : 0.0f;  // a paused frame reads no speed
  event.Invoke(data);
}

void UIRotateHandler::OnDestroy() {
  _snapTween->Kill();
  RemoveInspectorListeners();
  _onRotateBegan.Clear();
  _onRotating.Clear();
  _onRotateEnded.Clear();
}

}  // namespace CoreModules::InputManagerSystem::UI
