#pragma once
// Walks a camera: drags turn the view (pitch limited), W/S/A/D move along the ground plane of
// the view, Q/E down and up (through a rigid body only), left Shift sprints. Moves a rigid
// body in the physics step, or the transform after all updates. The keys are read each frame
// also while the controller does not listen to input.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "input/manipulation/cameras/BaseCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class FirstPersonCamera : public BaseCameraController {
 public:
  static constexpr float MIN_SPEED_VALUE = 0.0f;
  static constexpr float MIN_MULTIPLIER_VALUE = 1.0f;
  static constexpr float MIN_PITCH_LIMIT = 0.0f;
  static constexpr float MAX_PITCH_LIMIT = 89.0f;
  static constexpr float MIN_GROUND_CHECK_DISTANCE = 0.01f;
  static constexpr float GROUND_CHECK_OFFSET = 0.1f;
  static constexpr float ANGLE_WRAP_THRESHOLD = 180.0f;
  static constexpr float ANGLE_WRAP_VALUE = 360.0f;
  static constexpr float SMOOTHING_TIME_MULTIPLIER = 0.1f;

  float _lookSensitivity = 0.2f;
  bool _invertY = false;
  float _pitchLimit = 80.0f;
  float _lookSmoothing = 0.8f;
  float _moveSpeed = 5.0f;
  float _sprintMultiplier = 2.0f;
  float _moveSmoothing = 0.9f;
  bool _usePhysics = true;
  engine::Handle<engine::RigidBody> _rigidbody;
  float _groundCheckDistance = 0.1f;
  std::uint32_t _groundLayers = ~0u;
  bool _allowLook = true;
  bool _allowMovement = true;

  void SetLookRotation(float yaw, float pitch);
  void SetMoveSpeed(float speed);
  void SetControlEnabled(bool look, bool movement);
  void Teleport(const engine::Vector3& position, float yaw);
  void ResetCamera() override;

  float TargetYaw() const { return _targetYaw; }
  float TargetPitch() const { return _targetPitch; }
  const engine::Vector3& MoveInput() const { return _moveInput; }
  bool IsGrounded() const { return _isGrounded; }

 protected:
  std::string_view ClassTag() const override { return "FirstPersonCamera"; }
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
  void InitializeRotation();
  void InitializePhysics();
  void HandleDragging(const std::shared_ptr<DragData>& data);
  engine::Vector3 GetHorizontalForward() const;
  engine::Vector3 GetHorizontalRight() const;

  float _currentYaw = 0.0f, _currentPitch = 0.0f, _targetYaw = 0.0f, _targetPitch = 0.0f;
  engine::Vector3 _moveInput;
  engine::Vector3 _velocity;
  engine::Vector3 _currentVelocity;
  engine::Vector3 _velocityDerivative;
  float _yawVelocity = 0.0f, _pitchVelocity = 0.0f;
  bool _isGrounded = false;
  engine::Handle<InputManager> _subscribedTo;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
