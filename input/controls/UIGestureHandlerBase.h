#pragma once
// The base of the gesture components that sit on one UI element: the gesture switch, the
// element's cached parts (rectangle, group alpha, graphic, canvas and its camera), the
// active-state scale and colour tweens, one-shot sounds, the device vibration, the error
// line and the screen / local / world conversions.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

class UIGestureHandlerBase : public engine::Component, public GestureSwitch, public InspectorEventSource {
 public:
  // Scene fields.
  bool _isEnabled = true;
  bool _enableScaleEffect = true;
  float _activeScale = 0.95f;  // 0.5..1.5
  float _scaleAnimDuration = 0.1f;
  bool _enableColorTint = false;
  engine::Color _activeColor{0.8f, 0.8f, 0.8f, 1.0f};
  bool _enableSound = false;
  std::shared_ptr<engine::AudioClip> _gestureSound;
  float _soundVolume = 1.0f;
  bool _debugMode = false;

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetEnabled(bool enabled);
  void SetDebugMode(bool enabled) { _debugMode = enabled; }

  virtual void ApplyActiveVisuals();
  virtual void ResetVisualState();
  void AnimateScale(float targetScaleMultiplier);
  void AnimateColor(const engine::Color& targetColor);
  void PlaySound();
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  void TriggerHaptic() { DeviceVibration::Vibrate(); }

  bool ScreenToLocalPoint(engine::Vector2 screenPosition, engine::Vector2& localPoint) const;
  bool IsPointInsideBounds(engine::Vector2 screenPosition) const;
  engine::Vector3 ScreenToWorldPoint(engine::Vector2 screenPosition) const;
  void LogError(const std::string& message) const;
  void LogWarning(const std::string&) const {}
  void LogDebug(const std::string&) const {}

  engine::Vector3 OriginalScale() const { return _originalScale; }
  engine::Color OriginalColor() const { return _originalColor; }
  bool ScaleTweenRunning() const { return _scaleTween->IsActive(); }
  bool ColorTweenRunning() const { return _colorTween->IsActive(); }
  engine::Handle<engine::AudioSource> AudioSourceInUse() const { return _audioSource; }

 protected:
  UIGestureHandlerBase() = default;
  UIGestureHandlerBase(const UIGestureHandlerBase&) = default;

  // The class name written at the start of the error line.
  virtual const char* ClassName() const = 0;
  virtual void CacheComponents();
  virtual void CacheOriginalValues();
  void OnCreate() override;
  void OnDestroy() override;

  engine::UiRect* Rect() const { return _rectTransform.Get(); }
  engine::Graphic* GraphicOf() const { return _graphic.Get(); }
  engine::Camera* CanvasCamera() const { return _canvasCamera.Get(); }
  float CanvasScaleFactor() const;

  engine::Handle<engine::UiRect> _rectTransform;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::Graphic> _graphic;
  engine::Handle<engine::UiCanvas> _canvas;
  engine::Handle<engine::Camera> _canvasCamera;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalColor = engine::Color::white();
  engine::Fresh<engine::Tween> _scaleTween;  // a copy runs none of the source's tweens
  engine::Fresh<engine::Tween> _colorTween;  // a copy runs none of the source's tweens
};

}  // namespace CoreModules::InputManagerSystem::UI
