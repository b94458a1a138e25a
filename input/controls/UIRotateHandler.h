#pragma once
// Turns one UI element about its own axis with a two-finger twist: a rotation starts when a
// second pointer goes down on the element and is measured each frame from the screen's
// first two touches; speed, smoothing, limits and snapping on release. Keeps its own switch
// and caches (no gesture base).

#include <memory>

#include "engine/core/Component.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

class UIRotateHandler final : public engine::Component,
                              public GestureSwitch,
                              public iRotateInput,
                              public InspectorEventSource,
                              public engine::IUiPointerDown,
                              public engine::IUiPointerUp {
 public:
  float _rotationSpeed = 1.0f;
  bool _smoothRotation = true;
  float _damping = 0.3f;
  bool _constrainAngle = false;
  float _minAngle = -180.0f;
  float _maxAngle = 180.0f;
  bool _snapToAngles = false;
  float _snapAngle = 45.0f;
  float _snapThreshold = 10.0f;
  bool _scaleWhileRotating = false;
  float _rotateScale = 1.05f;
  bool _highlightWhileRotating = false;
  engine::Color _highlightColor{1.0f, 1.0f, 0.8f, 1.0f};
  bool _debugMode = false;
  bool _showRotationGizmo = true;

  struct SceneEvents {
    engine::Event<> OnRotateBegin;
    engine::Event<float> OnRotate;
    engine::Event<> OnRotateEnd;
    engine::Event<float> OnSnapped;
  } Events;

  PayloadEvent<RotateData>& OnRotateBegan() override { return _onRotateBegan; }
  PayloadEvent<RotateData>& OnRotating() override { return _onRotating; }
  PayloadEvent<RotateData>& OnRotateEnded() override { return _onRotateEnded; }
  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;

  void SetAngle(float angle);
  void ResetRotation();
  float GetCurrentAngle() const { return _currentAngle; }
  float GetTotalRotation() const { return _accumulatedRotation; }
  bool IsRotating() const { return _isRotating; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void StartRotation();
  void EndRotation();
  void ApplyAngle(float angle);
  void Raise(PayloadEvent<RotateData>& event);

  bool _isEnabled = true;
  bool _isRotating = false;
  int _touchCount = 0;
  float _currentAngle = 0.0f;
  float _targetAngle = 0.0f;
  float _previousAngle = 0.0f;
  float _accumulatedRotation = 0.0f;
  engine::Vector2 _touch1Start, _touch2Start, _touch1Current, _touch2Current;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalColor = engine::Color::white();
  engine::Handle<engine::UiRect> _rect;
  engine::Handle<engine::Graphic> _graphic;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Fresh<engine::Tween> _snapTween;  // a copy runs none of the source's tweens
  PayloadEvent<RotateData> _onRotateBegan, _onRotating, _onRotateEnded;
};

}  // namespace CoreModules::InputManagerSystem::UI
