/*
 * Works from OnUpdate and not from pointer callbacks, since it implements none of the pointer
 * interfaces. A pinch passes through Begin, Update and End, which share the two touch ids, their
 * positions and the distances between them. Scale is held as a current and a target value, leaving
 * room for one to follow the other when smoothing is on. The double-tap reset depends on a
 * separate handler component, reached by handle and subscription.
 */
#pragma once
// Scales one UI element uniformly by a two-finger pinch of the screen's first two touches,
// within limits and optionally smoothed, shows the scale as a percentage and goes back to
// scale 1 when its element is double-tapped.

#include <memory>

#include "engine/delegates/Subscription.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIDoubleTapHandler.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIPinchHandler : public UIGestureHandlerBase, public iPinchInput {
 public:
  float _scaleSensitivity = 0.01f;  // 0.001..0.1
  bool _smoothScaling = true;
  float _smoothFactor = 0.5f;  // 0..0.95
  float _minScale = 0.5f;
  float _maxScale = 3.0f;
  bool _resetOnDoubleTap = true;
  float _resetDuration = 0.3f;
  engine::Handle<UIDoubleTapHandler> _doubleTapHandlerRef;
  bool _showScaleIndicator = true;
  // A scale of 1.5 corresponds to 150 percent.
  engine::Handle<engine::UiText> _scaleText;

  struct SceneEvents {
    engine::Event<> OnPinchBeganEvent;
    engine::Event<float> OnPinchingEvent;
    engine::Event<float> OnScaleChangedEvent;
    engine::Event<> OnPinchEndedEvent;
  } Events;

  PayloadEvent<PinchData>& OnPinchBegan() override { return _onPinchBegan; }
  PayloadEvent<PinchData>& OnPinching() override { return _onPinching; }
  PayloadEvent<PinchData>& OnPinchEnded() override { return _onPinchEnded; }

  bool IsPinching() const { return _isPinching; }
  float CurrentScale() const { return _currentScale; }
  void SetPinchThreshold(float) {}
  void SetPinchSensitivity(float sensitivity);
  float ScaleSensitivity() const { return _scaleSensitivity; }
  void SetScaleSensitivity(float v) { SetPinchSensitivity(v); }
  bool SmoothScaling() const { return _smoothScaling; }
  void SetSmoothScaling(bool v) { _smoothScaling = v; }
  float SmoothFactor() const { return _smoothFactor; }
  void SetSmoothFactor(float v);
  bool ResetOnDoubleTap() const { return _resetOnDoubleTap; }
  void SetResetOnDoubleTap(bool v) { _resetOnDoubleTap = v; }
  // Expects minScale to be no greater than maxScale, as both are stored as given. The present
  // scale is not touched: narrowing 0.5..3 to 0.5..2 leaves a current scale of 2.5 as it is during
  // this call.
  void SetScaleConstraints(float minScale, float maxScale) {
    _minScale = minScale;
    _maxScale = maxScale;
  }
  void SetScale(float scale);
  void ResetToDefaultScale();

 protected:
  const char* ClassName() const override { return "UIPinchHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Apply(float s);
  void Begin(engine::Vector2 a, int idA, engine::Vector2 b, int idB);
  void Update(engine::Vector2 a, engine::Vector2 b);
  void End();
  void Raise(PayloadEvent<PinchData>& event, float factor);

  bool _isPinching = false;
  float _previousDistance = 0, _currentDistance = 0, _initialPinchDistance = 0;
  float _currentScale = 1.0f;
  float _targetScale = 1.0f;
  float _pinchStartTime = 0.0f;
  engine::Vector2 _pinchCenterPosition;
  // Starts at -1 because 0 can be a real touch id.
  int _touch1Id = -1, _touch2Id = -1;
  engine::Vector2 _touch1Position, _touch2Position;
  // The base ends only its own scale and colour tweens, so this one needs ending here before the
  // component goes.
  engine::Fresh<engine::Tween> _resetTween;  // a copy runs none of the source's tweens
  // Wrapped like the tween, so a copied component does not take over the source's subscription and
  // has to make its own.
  engine::Fresh<engine::Subscription> _doubleTapSubscription;
  PayloadEvent<PinchData> _onPinchBegan, _onPinching, _onPinchEnded;
};

}  // namespace CoreModules::InputManagerSystem::UI
