#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/window/Cursor.h"
#include "input/controls/UIHoverHandler.h"
#include "input/controls/UIPressureHandler.h"

namespace CoreModules::InputManagerSystem::UI {

// ---- UIPressureHandler ----

void UIPressureHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnPressureValueChanged", Events.OnPressureValueChanged);
  t.Add("OnLightPressure", Events.OnLightPressure);
  t.Add("OnMediumPressure", Events.OnMediumPressure);
  t.Add("OnHeavyPressure", Events.OnHeavyPressure);
}

void UIPressureHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  if (_enableSound) _pressureAudio = FindOrAddAudioSource(*this);
  _originalPressureScale = Transform().localScale();
  if (auto* g = GraphicOf()) {
    _originalPressureColor = g->color;
    _originalPressureAlpha = g->color.a;
  }
}

bool UIPressureHandler::IsPressureSupported() const { return engine::Input::PressureSupported(); }

float UIPressureHandler::GetPressureChangeDelta() const { return std::abs(_currentPressure - _previousPressure); }

void UIPressureHandler::SetPressureThreshold(float t) {
  _lightPressureThreshold = Clamp01(_lightPressureThreshold);
  _mediumPressureThreshold = std::clamp(_mediumPressureThreshold, _lightPressureThreshold, 1.0f);
  _heavyPressureThreshold = std::max(Clamp01(t), _mediumPressureThreshold);
}

int UIPressureHandler::GetPressureLevel() const {
  if (!_isPressing) return 0;
  if (_heavyThresholdReached) return 3;
  if (_mediumThresholdReached) return 2;
  return _lightThresholdReached ? 1 : 0;
}

float UIPressureHandler::ReadPressure() const {
  if (engine::Input::TouchCount() == 0) return engine::Input::MouseHeld(0) ? 1.0f : 0.0f;
  const engine::Touch t = engine::Input::GetTouch(0);
  float p = t.pressure;
  if (p > 1.0f) p = t.maximumPossiblePressure > 0.0f ? Clamp01(p / t.maximumPossiblePressure) : 1.0f;
  return p;
}

PressureData UIPressureHandler::GetPressure(int) const {
  PressureData d;
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    d.FingerID = t.fingerId;
    d.MaxPressure = t.maximumPossiblePressure;
    d.RawPressure = t.pressure;
  } else {
    d.FingerID = -1;
    d.MaxPressure = 1.0f;
    d.RawPressure = _currentPressure;
  }
  d.Pressure = _currentPressure;
  const engine::Vector3 m = engine::Input::MousePosition();
  d.ScreenPosition = {m.x, m.y};
  d.Timestamp = engine::Time::Now();
  d.IsSupported = IsPressureSupported();
  return d;
}

void UIPressureHandler::OnPointerDown(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  _isPressing = true;
  _currentPressure = _smoothedPressure = _previousPressure = 0.0f;
  _lightThresholdReached = _mediumThresholdReached = _heavyThresholdReached = false;
}

void UIPressureHandler::Level(bool& reached, float threshold, engine::Event<>& scene, PressureEvent& code, bool vibrate,
                              const std::shared_ptr<engine::AudioClip>& clip, bool heavy) {
  if (reached || _currentPressure < threshold) return;
  reached = true;
  scene.Invoke();
  code.Invoke(GetPressure(0));
  if (heavy) _onPressureExceeded.Invoke(GetPressure(0));
  if (_vibrateOnThreshold && vibrate) DeviceVibration::Vibrate();
  if (_enableSound) PlayOneShot(_pressureAudio, clip, 1.0f);
}

void UIPressureHandler::OnUpdate() {
  if (!_isPressing) return;
  float p = ReadPressure();
  if (_smoothPressure) {
    _smoothedPressure += (p - _smoothedPressure) * Clamp01(1.0f - _smoothFactor);
    p = _smoothedPressure;
  }
  _currentPressure = p;
  Level(_lightThresholdReached, _lightPressureThreshold, Events.OnLightPressure, _onLight, _vibrateLight,
        _lightPressureSound, false);
  Level(_mediumThresholdReached, _mediumPressureThreshold, Events.OnMediumPressure, _onMedium, _vibrateMedium,
        _mediumPressureSound, false);
  Level(_heavyThresholdReached, _heavyPressureThreshold, Events.OnHeavyPressure, _onHeavy, _vibrateHeavy,
        _heavyPressureSound, true);
  const float q = Clamp01(p);
  if (_scaleByPressure)
    Transform().SetLocalScale(_originalPressureScale * (_scaleRange.x + q * (_scaleRange.y - _scaleRange.x)));
  const float alpha = _opacityRange.x + q * (_opacityRange.y - _opacityRange.x);
  if (auto* g = GraphicOf()) {
    if (_colorByPressure) {
      engine::Color c = LerpColor(_lowPressureColor, _highPressureColor, q);
      c.a = _opacityByPressure ? alpha : _originalPressureAlpha;
      g->color = c;
    } else if (_opacityByPressure) {
      g->color.a = alpha;
    }
  }
  if (_showPressureText)
    if (auto* text = _pressureDebugText.Get()) text->text = engine::Format("Pressure: {0:F2}", _currentPressure);
  Events.OnPressureValueChanged.Invoke(_currentPressure);
  const PressureData d = GetPressure(0);
  _onPressureChanged.Invoke(d);
  _onPressureUpdate.Invoke(d);
  _previousPressure = _currentPressure;
}

void UIPressureHandler::EndPress() {
  _isPressing = false;
  _currentPressure = _smoothedPressure = 0.0f;
  Transform().SetLocalScale(_originalPressureScale);
  if (auto* g = GraphicOf()) g->color = _originalPressureColor;
  if (_showPressureText)
    if (auto* text = _pressureDebugText.Get()) text->text.clear();
}

void UIPressureHandler::OnPointerUp(const engine::PointerEvent&) {
  if (_isEnabled && _isPressing) EndPress();
}

void UIPressureHandler::DisableGesture() {
  _isEnabled = false;
  ResetVisualState();
  if (_isPressing) EndPress();
}

void UIPressureHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  RemoveInspectorListeners();
  for (PressureEvent* e : {&_onPressureChanged, &_onPressureExceeded, &_onPressureUpdate, &_onLight, &_onMedium, &_onHeavy})
    e->Clear();
  if (_enableSound) _pressureAudio.Reset();
}

// ---- UIHoverHandler ----

void UIHoverHandler::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = ClassName();
  t.Add("OnHoverEnter", Events.OnHoverEnter);
  t.Add("OnHoverTriggered", Events.OnHoverTriggered);
  t.Add("OnHoverExit", Events.OnHoverExit);
}

void UIHoverHandler::SetHoverDelay(float v) { _hoverDelay = std::max(v, 0.0f); }
void UIHoverHandler::SetTooltipDelay(float v) { _tooltipDelay = std::max(v, 0.0f); }
void UIHoverHandler::SetHoverScale(float v) { _hoverScale = std::clamp(v, 1.0f, 2.0f); }

void UIHoverHandler::OnCreate() {
  UIGestureHandlerBase::OnCreate();
  _originalHoverScale = Transform().localScale();
  if (auto* g = GraphicOf()) _originalHoverColor = g->color;
  if (_enableOutline) {
    engine::UiOutline* o = Owner().GetComponent<engine::UiOutline>();
    if (!o) o = &Owner().AddComponent<engine::UiOutline>();
    o->effectColor = _outlineColor;
    o->effectDistance = {_outlineWidth, -_outlineWidth};
    o->SetEnabled(false);
    _outline = engine::HandleOf(*o);
  }
  if (_enableHoverSound && _hoverSound) {
    _hoverAudio = FindOrAddAudioSource(*this);
    _hoverAudio->SetClip(_hoverSound);
    _hoverAudio->SetVolume(_hoverSoundVolume);
  }
  if (auto* tip = _tooltip.Get()) tip->SetActive(false);
}

void UIHoverHandler::SetTooltip(engine::Handle<engine::Object> tooltip) {
  _tooltip = tooltip;
  if (auto* tip = _tooltip.Get()) tip->SetActive(false);
}

void UIHoverHandler::SetTooltipVisible(bool visible) {
  if (auto* tip = _tooltip.Get()) tip->SetActive(visible);
}

void UIHoverHandler::ScaleTo(float multiplier) {
  _hoverScaleTween->Kill();
  engine::Transform* t = &Transform();
  _hoverScaleTween = engine::Tweens::To([t] { return t->localScale(); },
                                        [t](engine::Vector3 v) { t->SetLocalScale(v); },
                                        _originalHoverScale * multiplier, _scaleDuration)
                         .WithEase(engine::Ease::OutQuad)
                         .BindTo(*this);
}

void UIHoverHandler::SetHoverCursor() {
  auto sprite = engine::UiAtlases::FindSprite(_hoverCursor);
  if (sprite && sprite->texture) engine::Cursor::SetImage(*sprite->texture, sprite->rect, _cursorHotspot);
}

void UIHoverHandler::OnPointerEnter(const engine::PointerEvent&) {
  if (!_isEnabled) return;
  _isHovering = true;
  _hoverStartTime = engine::Time::Now();
  if (_enableHoverScaleEffect) ScaleTo(_hoverScale);
  if (_enableHoverColorTint)
    if (auto* g = GraphicOf()) g->color = _hoverColor;
  if (_enableOutline && _outline) _outline->SetEnabled(true);
  if (_changeCursor && !_hoverCursor.empty()) SetHoverCursor();
  if (_enableHoverSound && _hoverAudio) {
    _hoverAudio->Stop();
    _hoverAudio->Play();
  }
  Events.OnHoverEnter.Invoke();
  _onHoverEnterEvent.Invoke();
  if (_hoverDelay > 0.0f) {
    StopRoutine(_hoverRoutine);
    _hoverRoutine = StartRoutine(HoverDelayRoutine());
  } else {
    Trigger();
  }
  if (_tooltip) {
    if (_tooltipDelay > 0.0f) {
      StopRoutine(_tooltipRoutine);
      _tooltipRoutine = StartRoutine(TooltipRoutine());
    } else {
      SetTooltipVisible(true);
    }
  }
}

void UIHoverHandler::Trigger() {
  Events.OnHoverTriggered.Invoke();
  _onHoverTriggeredEvent.Invoke();
}

engine::Routine UIHoverHandler::HoverDelayRoutine() {
  co_await engine::WaitSeconds(_hoverDelay);
  _hoverRoutine = {};
  if (_isHovering) Trigger();
}

engine::Routine UIHoverHandler::TooltipRoutine() {
  co_await engine::WaitSeconds(_tooltipDelay);
  _tooltipRoutine = {};
  if (_isHovering) SetTooltipVisible(true);
}

void UIHoverHandler::StopRoutines() {
  StopRoutine(_hoverRoutine);
  StopRoutine(_tooltipRoutine);
  _hoverRoutine = _tooltipRoutine = {};
}

void UIHoverHandler::OnPointerExit(const engine::PointerEvent&) {
  if (!_isHovering) return;
  _isHovering = false;
  if (_enableHoverScaleEffect) ScaleTo(1.0f);
  if (_enableHoverColorTint)
    if (auto* g = GraphicOf()) g->color = _originalHoverColor;
  if (_enableOutline && _outline) _outline->SetEnabled(false);
  if (_changeCursor) engine::Cursor::SetDefault();
  Events.OnHoverExit.Invoke();
  _onHoverExitEvent.Invoke();
  StopRoutines();
  SetTooltipVisible(false);
}

void UIHoverHandler::OnDisable() {
  _hoverScaleTween->Kill();
  StopRoutines();
  if (_isHovering) {
    _isHovering = false;
    Transform().SetLocalScale(_originalHoverScale);
    if (_enableHoverColorTint)
      if (auto* g = GraphicOf()) g->color = _originalHoverColor;
    if (_outline) _outline->SetEnabled(false);
    if (_changeCursor) engine::Cursor::SetDefault();
  }
  SetTooltipVisible(false);
}

void UIHoverHandler::OnDestroy() {
  UIGestureHandlerBase::OnDestroy();
  _hoverScaleTween->Kill();
  StopRoutines();
  if (_changeCursor) engine::Cursor::SetDefault();
  RemoveInspectorListeners();
  _onHoverEnterEvent.Clear();
  _onHoverTriggeredEvent.Clear();
  _onHoverExitEvent.Clear();
}

}  // namespace CoreModules::InputManagerSystem::UI
