/*
 * Holds the settings, state and events of a two-finger rotation; the work sits behind OnUpdate,
 * OnGui and the private RotateStep. Listeners either hook the plain-value events inside Events or
 * take a RotateData event from the interface accessors. The previous and current angle, the
 * smoothed step and the accumulated angle are members that outlive a frame, and the getters return
 * them without computing anything.
 */
#pragma once
// A self-polling rotation of touches 0 and 1: per-frame angle step and an accumulated angle
// with optional limits, through scene events. Its interface events are never raised; a frame
// allocates nothing. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleRotateInput : public engine::Component,
                          public iRotateInput,
                          public ComponentGestureSwitch<SimpleRotateInput, GestureType::Rotate>,
                          public Configuration::iSimpleRotateInput {
 public:
  struct SceneEvents {
    engine::Event<> OnRotationBegan;
    engine::Event<float> OnRotating;
    // Has the same float signature as OnRotating, so a handler hooked to the wrong one of the two
    // still compiles: this one is for the running total, the other for a single step.
    engine::Event<float> OnRotatingAccumulated;
    engine::Event<engine::Vector2> OnRotatingAtCenter;
    engine::Event<> OnRotationEnded;
  };

  float _rotationSensitivity = 1.0f;
  bool _smoothRotation = true;
  float _smoothFactor = 0.5f;
  bool _invertRotation = false;
  // The default limits span one full turn to either side of 0, where the accumulated angle starts.
  float _minAngle = -360.0f;
  float _maxAngle = 360.0f;
  bool _applyAngleConstraints = false;
  float _minRotationAngle = 5.0f;  // stored; a rotation starts with no minimum
  bool _debugMode = false;
  bool _showDebugArcs = true;
  SceneEvents Events;

  PayloadEvent<RotateData>& OnRotateBegan() override { return _onRotateBeganEvent; }
  PayloadEvent<RotateData>& OnRotating() override { return _onRotatingEvent; }
  PayloadEvent<RotateData>& OnRotateEnded() override { return _onRotateEndedEvent; }

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleRotateInput, GestureType::Rotate>::SetEnabled;

  bool IsRotating() const { return _isRotating; }
  engine::Vector2 RotationCenter() const { return _rotationCenter; }
  float CurrentAngle() const { return _currentAngle; }
  float AccumulatedAngle() const { return _accumulatedAngle; }
  // Back to 0 because angle steps add up, where a scale would restart at 1. Only the total is
  // cleared: _isRotating, the previous angle and the smoothed step stay, so a rotation in progress
  // is not ended by this.
  void ResetAngle() { _accumulatedAngle = 0.0f; }
  void SetRotationSensitivity(float sensitivity) override;
  void SetAngleConstraints(float minAngle, float maxAngle);

  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnUpdate() override;
  void OnGui() override;

 private:
  void RotateStep();

  bool _isRotating = false;
  float _previousAngle = 0.0f, _currentAngle = 0.0f;
  engine::Vector2 _rotationCenter;
  float _smoothedAngleDelta = 0.0f;
  float _accumulatedAngle = 0.0f;
  float _lastAngleDelta = 0.0f;
  float _stepStartAngle = 0.0f;  // the previous angle of the latest step, for the overlay
  engine::Vector2 _p0, _p1;
  std::vector<OverlayShape> _overlay;
  PayloadEvent<RotateData> _onRotateBeganEvent, _onRotatingEvent, _onRotateEndedEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
