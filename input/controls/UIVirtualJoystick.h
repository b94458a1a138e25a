#pragma once
// The on-screen analogue stick: a pointer that went down on the base moves the knob within
// a circle and gives a two-axis value in the unit disc (dead zone, optional rescaling); on
// release the knob eases or jumps back. A floating base re-centres under each press.

#include "engine/core/Component.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

class UIVirtualJoystick : public engine::Component,
                          public InspectorEventSource,
                          public engine::IUiPointerDown,
                          public engine::IUiDrag,
                          public engine::IUiPointerUp {
 public:
  enum class JoystickType { Fixed = 0, Floating = 1 };

  engine::Handle<engine::UiRect> _knob;
  float _joystickRadius = 50.0f;
  float _deadZone = 0.1f;
  JoystickType _joystickType = JoystickType::Fixed;
  bool _hideWhenInactive = true;
  bool _snapToCenter = true;
  float _snapDuration = 0.2f;
  bool _normalizeOutput = true;
  float _inactiveOpacity = 0.5f;
  float _activeOpacity = 1.0f;
  bool _showDebugGizmos = true;

  struct SceneEvents {
    engine::Event<engine::Vector2> OnValueChanged;
    engine::Event<> OnPressed, OnReleased;
  } Events;

  engine::Vector2 InputValue() const { return _inputValue; }
  bool IsActive() const { return _isActive; }
  // Switches the component; off also resets the knob and value and shows the idle opacity.
  void SetEnabled(bool enabled);
  void SetJoystickRadius(float radius);
  void SetDeadZone(float deadZone);
  void ForceReset();
  bool IsReturning() const { return _snapTween->IsActive(); }

  // The stick's value for a knob offset: within the radius, dead zone, rescaled.
  engine::Vector2 ValueFor(engine::Vector2 offset) const;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnDestroy() override { _snapTween->Kill(); }

 private:
  void Follow(const engine::PointerEvent& e);
  void ResetKnob();
  void StartReturn();

  engine::Handle<engine::UiRect> _rectTransform;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::UiCanvas> _canvas;
  bool _isActive = false;
  engine::Vector2 _inputValue;
  engine::Fresh<engine::Tween> _snapTween;  // a copy runs none of the source's tweens
};

}  // namespace CoreModules::InputManagerSystem::UI
