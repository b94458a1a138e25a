#pragma once
// Flies a camera: drags turn it without limits, Z/C roll it, W/S/A/D/Q/E move it along its own
// axes, left Shift boosts and a pinch pushes it along the view. Moves a rigid body in the
// physics step, or the transform after all updates. The keys are read each frame also while
// the controller does not listen to input.

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "input/manipulation/cameras/BaseCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class FreeFlightCamera : public BaseCameraController {
 public:
  static constexpr float MIN_SPEED_VALUE = 0.0f;
  static constexpr float MIN_MULTIPLIER_VALUE = 1.0f;
  static constexpr float MIN_DRAG_VALUE = 0.0f;
  static constexpr float VELOCITY_DISPLAY_THRESHOLD = 0.1f;
  static constexpr float AXIS_GIZMO_LENGTH = 1.0f;
  static constexpr float FORWARD_GIZMO_LENGTH = 2.0f;

  float _rotationSpeed = 0.3f;
  bool _allowRoll = false;
  float _rollSpeed = 30.0f;
  float _rotationDamping = 0.9f;
  float _moveSpeed = 10.0f;
  float _boostMultiplier = 3.0f;
  float _moveDamping = 0.9f;
  float _pinchMoveSpeed = 0.5f;
  bool _usePhysics = false;
  engine::Handle<engine::RigidBody> _rigidbody;
  float _drag = 1.0f;
  bool _allowRotation = true;
  bool _allowMovement = true;

  void SetRotation(const engine::Vector3& eulerAngles);
  void SetMoveSpeed(float speed);
  void SetControlEnabled(bool rotation, bool movement);
  void SetRollEnabled(bool enabled) { _allowRoll = enabled; }
  void Teleport(const engine::Vector3& position, const engine::Vector3& eulerAngles);
  void ResetVelocity();
  void ResetCamera() override;

  const engine::Vector3& TargetRotation() const { return _targetRotation; }
  const engine::Vector3& CurrentRotation() const { return _currentRotation; }
  const engine::Vector3& Velocity() const { return _velocity; }
  // The velocity the keys ask for now, in world units per second.
  engine::Vector3 CalculateLocalSpaceVelocity() const;

 protected:
  std::string_view ClassTag() const override { return "FreeFlightCamera"; }
  void OnCreate() override;
  void OnStart() override { Initialize(); }
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;
  void ValidateConfiguration() override;
  void SubscribeToInputEvents() override;
  void UnsubscribeFromInputEvents() override;

 private:
  void Initialize();
  void HandleDragBegan(const std::shared_ptr<DragData>& data);
  void HandleDragging(const std::shared_ptr<DragData>& data);
  void HandleDragEnded(const std::shared_ptr<DragData>& data);
  void HandlePinching(const std::shared_ptr<PinchData>& data);
  void StepVelocity();

  engine::Vector3 _targetRotation;
  engine::Vector3 _currentRotation;
  engine::Vector3 _moveInput;
  engine::Vector3 _velocity;
  engine::Vector3 _velocityDerivative;
  bool _isDragging = false;
  engine::Handle<InputManager> _subscribedTo;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
