/*
 * Keeps the settings, the gesture state and the events of a one-axis rotation together in one
 * component. The public fields can be edited directly, while the setters add checks such as the
 * lower bound on speed. The rotation state is private and is read through the getters, and
 * listeners attach to the three events through the references returned here.
 */
#pragma once
// Turns a transform about one axis from finger input (a drag, a two-finger twist, or circling
// the screen centre), with limits, snapping, smoothing and inertia. Listens to the input
// manager's input began, moved, ended and cancelled events.

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::Pointer {

// The three input handlers take shared input data from the manager, while the per-frame work hangs
// on OnUpdate, so a rotation can go on changing between two input events.
class RotateAxisInput : public engine::Component {
 public:
  // The explicit numbers stay the same if entries are reordered or new ones are put between them.
  enum class RotationAxis { X = 0, Y = 1, Z = 2 };
  enum class InputMode { ScreenDelta = 0, TwistAngle = 1, TouchPosition = 2 };

  engine::Handle<InputManager> _inputManager;
  RotationAxis _rotationAxis = RotationAxis::Z;
  float _rotationSpeed = 1.0f;
  bool _invertRotation = false;
  bool _constrainAngle = false;
  float _minAngle = -180.0f;
  float _maxAngle = 180.0f;
  bool _smoothRotation = true;
  float _smoothTime = 0.1f;
  bool _snapToAngles = false;
  float _snapAngleStep = 15.0f;
  float _snapThreshold = 5.0f;
  bool _useInertia = false;
  float _inertiaDecay = 0.95f;
  float _minInertiaVelocity = 1.0f;
  engine::Handle<engine::Transform> _targetTransform;
  bool _rotateLocal = true;
  InputMode _inputMode = InputMode::ScreenDelta;

  // Returned by reference, so a listener attaches to the component's own event; the reference is
  // good only as long as the component lives.
  engine::Event<>& OnRotationStarted() { return _onStarted; }
  engine::Event<float>& OnRotating() { return _onRotating; }
  engine::Event<float>& OnRotationEnded() { return _onEnded; }

  float CurrentAngle() const { return _currentAngle; }
  float TargetAngle() const { return _targetAngle; }
  float InertiaVelocity() const { return _inertiaVelocity; }
  bool IsRotating() const { return _isRotating; }
  RotationAxis Axis() const { return _rotationAxis; }
  // Only the selector changes here: the current and target angles keep the values they had for the
  // previous axis.
  void SetAxis(RotationAxis axis) { _rotationAxis = axis; }
  float RotationSpeed() const { return _rotationSpeed; }
  // The floor keeps the speed positive: 0 or -2 is stored as 0.1. A direct write to _rotationSpeed
  // skips this check.
  void SetRotationSpeed(float speed) { _rotationSpeed = std::max(speed, 0.1f); }
  void SetAngle(float angle);
  // Goes through SetAngle, so a reset obeys whatever rules a set angle obeys.
  void ResetAngle() { SetAngle(0.0f); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void HandleBegan(const std::shared_ptr<InputData>& data);
  void HandleMoved(const std::shared_ptr<InputData>& data);
  void HandleEnded(const std::shared_ptr<InputData>& data);
  float RawAngle(const InputData& data);
  float GetCurrentAxisAngle() const;
  void ApplyRotation(float angle);

  bool _isRotating = false;
  int _currentFingerID = -1;
  engine::Vector2 _previousScreenPosition;
  float _currentAngle = 0.0f, _targetAngle = 0.0f, _smoothVelocity = 0.0f, _inertiaVelocity = 0.0f;
  engine::Vector2 _touch0Previous, _touch1Previous;
  // Held apart from _inputManager, which is public and can be pointed at another manager at any
  // moment.
  engine::Handle<InputManager> _subscribedTo;
  engine::Event<> _onStarted;
  engine::Event<float> _onRotating, _onEnded;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
