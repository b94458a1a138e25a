#pragma once
// A third-person walker on a joystick (camera-relative movement with smoothing, turning at
// a fixed angular speed, gravity, jump and sprint, animator) over the engine's character
// mover, and a four-wheeled car on wheel colliders steered and throttled by one stick or
// two, with downforce, braking on reverse input above walking speed and a speed cap.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiButton.h"
#include "input/controls/UIVirtualJoystick.h"

namespace CoreModules::InputManagerSystem::Examples {

class JoystickCharacterController : public engine::Component {
 public:
  engine::Handle<UI::UIVirtualJoystick> _movementJoystick;
  engine::Handle<engine::Object> _cameraTransform;
  engine::Handle<engine::CharacterMover> _characterController;
  engine::Handle<engine::Animator> _animator;
  float _walkSpeed = 3.0f, _runSpeed = 6.0f;
  float _rotationSpeed = 720.0f;
  float _movementSmoothTime = 0.1f;
  bool _enableJump = true;
  float _jumpHeight = 2.0f;
  float _gravity = -9.81f;
  engine::Handle<engine::Object> _groundCheck;
  float _groundCheckRadius = 0.3f;
  std::uint32_t _groundLayer = 0;
  bool _enableSprint = true;
  engine::Handle<engine::UiButton> _sprintButton;
  std::string _speedParameter = "Speed", _isGroundedParameter = "IsGrounded", _jumpTrigger = "Jump";
  bool _showDebugGizmos = true;

  void Jump();
  void ToggleSprint() { _isSprinting = !_isSprinting; }
  void SetSprint(bool sprint) { _isSprinting = sprint; }
  void SetEnabled(bool enabled);
  void TeleportTo(const engine::Vector3& position);
  float GetCurrentSpeed() const { return _currentSpeed; }
  bool IsMoving() const { return _moveInput.magnitude() > 0.1f; }
  bool IsGrounded() const { return _isGrounded; }
  float VerticalSpeed() const { return _velocity.y; }
  // The camera-relative direction of a stick value (zero without a camera or below 0.01).
  engine::Vector3 DirectionFor(engine::Vector2 stick) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector2 _moveInput;
  engine::Vector3 _velocity;
  engine::Vector3 _smoothMoveVelocity;
  bool _isGrounded = false;
  bool _isSprinting = false;
  float _currentSpeed = 0.0f;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

class JoystickVehicleController : public engine::Component {
 public:
  enum class ControlMode { SingleStick = 0, DualStick = 1 };

  ControlMode _controlMode = ControlMode::SingleStick;
  engine::Handle<UI::UIVirtualJoystick> _steeringJoystick, _throttleJoystick;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::WheelCollider> _frontLeftWheel, _frontRightWheel, _rearLeftWheel, _rearRightWheel;
  float _motorTorque = 1500.0f;
  float _brakeTorque = 3000.0f;
  float _maxSpeed = 180.0f;
  float _downforce = 50.0f;
  float _maxSteerAngle = 30.0f;
  float _steeringSpeed = 1.0f;
  float _returnToCenterSpeed = 5.0f;
  engine::Vector3 _centerOfMassOffset{0.0f, -0.5f, 0.0f};
  float _drag = 0.1f, _angularDrag = 0.5f;
  bool _showDebugGizmos = true;

  void SetEnabled(bool enabled);
  float GetCurrentSpeed() const { return _currentSpeed; }
  float GetCurrentSpeedMS() const;
  bool IsMoving() const { return _currentSpeed > 1.0f; }
  void ApplyHandbrake();
  void ReleaseHandbrake();
  void SetControlMode(ControlMode mode) { _controlMode = mode; }
  float CurrentSteerAngle() const { return _currentSteerAngle; }
  // What the last physics step asked of the wheels.
  float LastDrive() const { return _lastDrive; }
  float LastBrake() const { return _lastBrake; }
  // Stick values as the sticks would report them (tests and scripts).
  void SetSteeringInput(engine::Vector2 v) { _steeringInput = v; }
  void SetThrottleInput(engine::Vector2 v) { _throttleInput = v; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  bool Ready() const;

  engine::Vector2 _steeringInput, _throttleInput;
  float _currentSteerAngle = 0.0f;
  float _currentSpeed = 0.0f;
  float _lastDrive = 0.0f, _lastBrake = 0.0f;
  bool _ready = false;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

}  // namespace CoreModules::InputManagerSystem::Examples
