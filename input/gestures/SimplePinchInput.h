/*
 * Holds the settings, state and events of a two-finger pinch; the work sits behind OnUpdate, OnGui
 * and the private PinchStep. Two sets of events live side by side: plain values inside Events, and
 * PinchData payloads handed out by the interface accessors. Distances, the smoothed delta and the
 * accumulated scale are members, so they last from one frame to the next, and the getters read
 * that same state directly.
 */
#pragma once
// A self-polling pinch of touches 0 and 1: per-frame delta, scale factor and an optional
// clamped total scale, through scene events. Its interface events are never raised; a frame
// allocates nothing. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimplePinchInput : public engine::Component,
                         public iPinchInput,
                         public ComponentGestureSwitch<SimplePinchInput, GestureType::Pinch>,
                         public Configuration::iSimplePinchInput {
 public:
  // Kept in a struct of their own because a class cannot have a data member and a method of the
  // same name, and OnPinchBegan, OnPinching and OnPinchEnded are already accessors below.
  struct SceneEvents {
    engine::Event<> OnPinchBegan;
    engine::Event<float> OnPinching;
    engine::Event<float> OnPinchingScale;
    engine::Event<engine::Vector2> OnPinchingAtCenter;
    engine::Event<> OnPinchEnded;
  };

  float _minPinchDistance = 20.0f;
  float _scaleSensitivity = 0.01f;
  bool _smoothPinch = true;
  float _smoothFactor = 0.5f;
  float _minScale = 0.5f;
  float _maxScale = 3.0f;
  bool _applyScaleConstraints = false;
  bool _debugMode = false;
  bool _showDebugLines = true;
  SceneEvents Events;

  PayloadEvent<PinchData>& OnPinchBegan() override { return _onPinchBeganEvent; }
  PayloadEvent<PinchData>& OnPinching() override { return _onPinchingEvent; }
  PayloadEvent<PinchData>& OnPinchEnded() override { return _onPinchEndedEvent; }

  void DisableGesture() override;
  using ComponentGestureSwitch<SimplePinchInput, GestureType::Pinch>::SetEnabled;

  bool IsPinching() const { return _isPinching; }
  engine::Vector2 PinchCenter() const { return _pinchCenter; }
  float CurrentDistance() const { return _currentDistance; }
  float AccumulatedScale() const { return _accumulatedScale; }
  // Takes the value as given: the range from _minScale to _maxScale is not applied here, whatever
  // _applyScaleConstraints says.
  void SetAccumulatedScale(float scale) { _accumulatedScale = scale; }
  // Back to 1, the factor that leaves a size unchanged. The distances and the smoothed delta stay,
  // so a pinch in progress is not ended by this.
  void ResetScale() { _accumulatedScale = 1.0f; }
  void SetScaleSensitivity(float sensitivity) override;
  void SetScaleConstraints(float minScale, float maxScale) override;

  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  void PinchStep();

  bool _isPinching = false;
  float _previousDistance = 0.0f, _currentDistance = 0.0f;
  engine::Vector2 _pinchCenter;
  float _smoothedPinchDelta = 0.0f;
  float _accumulatedScale = 1.0f;
  engine::Vector2 _p0, _p1;  // the touches of the latest step, for the overlay
  std::vector<OverlayShape> _overlay;
  PayloadEvent<PinchData> _onPinchBeganEvent, _onPinchingEvent, _onPinchEndedEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
