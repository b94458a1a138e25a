#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/UIVirtualJoystick.h"

namespace CoreModules::InputManagerSystem::UI {

void UIVirtualJoystick::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "UIVirtualJoystick";
  t.Add("OnValueChanged", Events.OnValueChanged);
  t.Add("OnPressed", Events.OnPressed);
  t.Add("OnReleased", Events.OnReleased);
}

void UIVirtualJoystick::OnCreate() {
  engine::Object& o = Owner();
  if (auto* r = o.GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
  if (auto* c = engine::UiCanvas::Nearest(o)) _canvas = engine::HandleOf(*c);
  engine::CanvasGroup* group = o.GetComponent<engine::CanvasGroup>();
  if (!group) group = &o.AddComponent<engine::CanvasGroup>();
  _canvasGroup = engine::HandleOf(*group);
  if (!_knob) InputManagerSystemLog::Error("[UIVirtualJoystick] Chưa gán UiRect của núm điều khiển (knob)!");
  _canvasGroup->alpha = _inactiveOpacity;
  if (_joystickType == JoystickType::Floating && _hideWhenInactive) o.SetActive(false);
}

void UIVirtualJoystick::SetJoystickRadius(float radius) { _joystickRadius = std::max(radius, 10.0f); }
void UIVirtualJoystick::SetDeadZone(float deadZone) { _deadZone = Clamp01(deadZone); }

engine::Vector2 UIVirtualJoystick::ValueFor(engine::Vector2 p) const {
  const float radius = _joystickRadius > 0.0f ? _joystickRadius : 10.0f;
  if (p.magnitude() > radius) p = p.normalized() * radius;
  engine::Vector2 v = p / radius;
  const float d = v.magnitude();
  if (d < _deadZone) return engine::Vector2::zero();
  if (!_normalizeOutput) return v;
  if (d <= 0.00001f) return engine::Vector2::zero();
  // A dead zone of 1 leaves only the rim, which reads full.
  const float span = 1.0f - _deadZone;
  const float magnitude = span > 0.0f ? (d - _deadZone) / span : 1.0f;
  return v / d * magnitude;
}

void UIVirtualJoystick::OnPointerDown(const engine::PointerEvent& e) {
  _isActive = true;
  if (_joystickType == JoystickType::Floating) {
    Owner().SetActive(true);
    engine::UiCanvas* canvas = _canvas.Get();
    engine::UiRect* canvasRect = canvas ? canvas->Owner().GetComponent<engine::UiRect>() : nullptr;
    engine::Vector2 local;
    if (canvasRect && _rectTransform &&
        engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*canvasRect, e.position, e.pressEventCamera.Get(), local))
      _rectTransform->SetAnchoredPosition(local);
  }
  _snapTween->Kill();
  _snapTween = engine::Tween();
  _canvasGroup->alpha = _activeOpacity;
  Events.OnPressed.Invoke();
  Follow(e);
}

void UIVirtualJoystick::OnDrag(const engine::PointerEvent& e) { Follow(e); }

void UIVirtualJoystick::Follow(const engine::PointerEvent& e) {
  engine::UiRect* knob = _knob.Get();
  if (!_isActive || !knob || !_rectTransform) return;
  engine::Vector2 p;
  engine::UiRect::ForceUpdate();
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, e.position, e.pressEventCamera.Get(), p);
  const float radius = _joystickRadius > 0.0f ? _joystickRadius : 10.0f;
  if (p.magnitude() > radius) p = p.normalized() * radius;
  knob->SetAnchoredPosition(p);
  _inputValue = ValueFor(p);
  Events.OnValueChanged.Invoke(_inputValue);
}

void UIVirtualJoystick::ResetKnob() {
  if (auto* knob = _knob.Get()) knob->SetAnchoredPosition(engine::Vector2::zero());
  _inputValue = engine::Vector2::zero();
  Events.OnValueChanged.Invoke(_inputValue);
}

void UIVirtualJoystick::StartReturn() {
  engine::UiRect* knob = _knob.Get();
  if (!knob) return;
  _snapTween->Kill();
  engine::Handle<engine::UiRect> k = _knob;
  _snapTween = engine::Tweens::To([k] { return k ? k->anchoredPosition() : engine::Vector2::zero(); },
                                  [this, k](engine::Vector2 x) {
                                    if (k) k->SetAnchoredPosition(x);
                                    _inputValue = _joystickRadius > 0.0f ? x / _joystickRadius : engine::Vector2::zero();
                                    Events.OnValueChanged.Invoke(_inputValue);
                                  },
                                  engine::Vector2::zero(), _snapDuration)
                   .WithEase(engine::Ease::OutSine)
                   .BindTo(*this)
                   .WhenCompleted([this] {
                     _snapTween = engine::Tween();
                     ResetKnob();
                   });
}

void UIVirtualJoystick::OnPointerUp(const engine::PointerEvent&) {
  _isActive = false;
  if (_snapToCenter && _knob) {
    StartReturn();
  } else {
    ResetKnob();
  }
  _canvasGroup->alpha = _inactiveOpacity;
  Events.OnReleased.Invoke();
  if (_joystickType == JoystickType::Floating && _hideWhenInactive) Owner().SetActive(false);
}

void UIVirtualJoystick::ForceReset() {
  _snapTween->Kill();
  _snapTween = engine::Tween();
  ResetKnob();
}

void UIVirtualJoystick::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  if (enabled) return;
  ForceReset();
  if (_canvasGroup) _canvasGroup->alpha = _inactiveOpacity;
}

}  // namespace CoreModules::InputManagerSystem::UI
