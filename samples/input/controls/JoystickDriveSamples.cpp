/*
 * Turns stick values into motion for a walker and a car. In both, stick events only store the
 * latest value, and the per-frame or physics callback reads it, so movement continues while a
 * stick is held still. The walker flattens the camera's axes into a ground direction, moves its
 * mover once horizontally and once vertically, then turns and updates the animator. The car eases
 * its steering, decides between drive and brake, and writes torques to its wheels. Subscriptions
 * capture the component and are cleared when it is destroyed.
 */
#include "samples/input/controls/JoystickDriveSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/controls/SampleRefs.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

// ---- JoystickCharacterController ----

void JoystickCharacterController::OnCreate() {
  TakeOwn(_characterController, Owner());
  TakeInChildren(_animator, Owner());
  // A camera assigned beforehand is kept. With neither that nor a main camera, DirectionFor
  // returns zero and the stick can't move the walker.
  if (!_cameraTransform) {
    if (auto* c = engine::Camera::Main()) _cameraTransform = engine::HandleOf(c->Owner());
  }
  if (!_groundCheck) {
    engine::Object& check = engine::Object::Create("GroundCheck", Owner().Transform());
    // With the default radius of 0.3, a centre 0.1 above the root makes the probe reach 0.2 below
    // it.
    check.Transform().SetLocalPosition(engine::Vector3(0, 0.1f, 0));
    _groundCheck = engine::HandleOf(check);
  }
}

void JoystickCharacterController::OnStart() {
  if (auto* stick = _movementJoystick.Get()) {
    _subscriptions->push_back(stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) { _moveInput = v; }));
  }
  if (_enableSprint) {
    if (auto* button = _sprintButton.Get()) _subscriptions->push_back(button->OnClick().Listen([this] { ToggleSprint(); }));
  }
}

void JoystickCharacterController::OnDestroy() { _subscriptions->clear(); }

// Height is removed before normalizing, so a camera tilted down still gives full-length ground
// axes. The result is a pure direction: with the camera facing +z, a stick at (0, 0.5) gives (0,
// 0, 1), and the tilt strength is applied separately in OnUpdate.
engine::Vector3 JoystickCharacterController::DirectionFor(engine::Vector2 v) const {
  const engine::Object* cam = _cameraTransform.Get();
  if (!cam || v.magnitude() < 0.01f) return engine::Vector3();
  engine::Vector3 forward = cam->Transform().forward(), right = cam->Transform().right();
  forward.y = right.y = 0.0f;
  forward = forward.normalized();
  right = right.normalized();
  return engine::Vector3(forward * v.y + right * v.x).normalized();
}

void JoystickCharacterController::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (const engine::Object* check = _groundCheck.Get()) {
    _isGrounded = engine::PhysicsWorld::Current().CheckSphere(check->Transform().position(), _groundCheckRadius, _groundLayer,
                                                              engine::QueryTriggers::Ignore);
  }
  // A small downward speed instead of 0 keeps pressing the mover onto the ground. Only falling
  // speeds are replaced, so a new jump's upward speed survives while the probe still touches the
  // floor.
  if (_isGrounded && _velocity.y < 0.0f) _velocity.y = -2.0f;

  const engine::Vector3 direction = DirectionFor(_moveInput);
  // Capped at 1 so that a longer stick vector can't exceed the chosen speed. Half tilt at the
  // default walk speed gives 3 * 0.5 = 1.5.
  const float magnitude = std::min(_moveInput.magnitude(), 1.0f);
  _currentSpeed = (_isSprinting && _enableSprint ? _runSpeed : _walkSpeed) * magnitude;
  if (engine::CharacterMover* mover = _characterController.Get()) {
    engine::Vector3 current = mover->Velocity();
    current.y = 0.0f;
    const engine::Vector3 smoothed =
        engine::SmoothDamp(current, engine::Vector3(direction * _currentSpeed), _smoothMoveVelocity, _movementSmoothTime, dt);
    mover->Move(engine::Vector3(smoothed * dt));
    // Gravity first changes the speed, and the speed then changes the position, hence dt twice: a
    // step of 0.1 from rest gives -0.981, then a move of -0.0981.
    _velocity.y += _gravity * dt;
    mover->Move(engine::Vector3(0.0f, _velocity.y * dt, 0.0f));
  }
  // Turning needs a tilt of 0.1 while movement starts at 0.01, so slight tilts move the walker
  // without turning it. The second test keeps a zero direction, as without a camera, out of
  // LookRotation.
  if (_moveInput.magnitude() >= 0.1f && direction.sqrMagnitude() > 0.0f) {
    const engine::Quaternion goal = engine::LookRotation(direction, engine::Vector3::up());
    Transform().SetRotation(engine::RotateTowards(Transform().rotation(), goal, _rotationSpeed * dt));
  }
  if (engine::Animator* a = _animator.Get()) {
    // Speed is sent as a share of the run speed, so full walking reads 3 / 6 = 0.5 by default. A
    // run speed of zero sends 0 instead of dividing by it.
    a->SetFloat(_speedParameter, _runSpeed > 0.0f ? _currentSpeed / _runSpeed : 0.0f);
    a->SetBool(_isGroundedParameter, _isGrounded);
  }
}

void JoystickCharacterController::Jump() {
  if (!_enableJump || !_isGrounded) return;
  // The take-off speed that gravity uses up at exactly the jump height: sqrt(2 * -2 * -9.81) is
  // about 6.26. Gravity must be negative, or a positive height puts a negative number under the
  // root.
  _velocity.y = std::sqrt(_jumpHeight * -2.0f * _gravity);
  if (engine::Animator* a = _animator.Get()) a->SetTrigger(_jumpTrigger);
  Samples::Note("Jump", _velocity.y);
}

void JoystickCharacterController::SetEnabled(bool enabled) {
  if (engine::CharacterMover* mover = _characterController.Get()) mover->SetEnabled(enabled);
  if (!enabled) {
    _moveInput = engine::Vector2();
    _velocity = engine::Vector3();
  }
}

void JoystickCharacterController::TeleportTo(const engine::Vector3& position) {
  engine::CharacterMover* mover = _characterController.Get();
  // The mover is off while the position is written directly, and the velocity is cleared so that
  // an earlier fall isn't carried to the new place.
  if (mover) mover->SetEnabled(false);
  Transform().SetPosition(position);
  if (mover) mover->SetEnabled(true);
  _velocity = engine::Vector3();
}

// ---- JoystickVehicleController ----

void JoystickVehicleController::OnCreate() {
  TakeOwn(_rigidbody, Owner());
}

bool JoystickVehicleController::Ready() const {
  return _rigidbody && _frontLeftWheel && _frontRightWheel && _rearLeftWheel && _rearRightWheel;
}

void JoystickVehicleController::OnStart() {
  // The car needs its body and all four wheels; without them it says so once and stays put.
  _ready = Ready();
  if (!_ready) {
    InputManagerSystemLog::Error("[JoystickVehicleController] A Rigidbody and four WheelColliders are required!");
  } else {
    _rigidbody->SetLinearDamping(_drag);
    _rigidbody->SetAngularDamping(_angularDrag);
  }
  if (auto* stick = _steeringJoystick.Get()) {
    _subscriptions->push_back(stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) { _steeringInput = v; }));
  }
  if (_controlMode == ControlMode::DualStick) {
    if (auto* stick = _throttleJoystick.Get()) {
      _subscriptions->push_back(stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) { _throttleInput = v; }));
    }
  }
}

void JoystickVehicleController::OnDestroy() { _subscriptions->clear(); }

float JoystickVehicleController::GetCurrentSpeedMS() const {
  const engine::RigidBody* body = _rigidbody.Get();
  return body ? body->Velocity().magnitude() : 0.0f;
}

void JoystickVehicleController::SetEnabled(bool enabled) {
  if (engine::RigidBody* body = _rigidbody.Get()) body->SetKinematic(!enabled);
  // Inputs are cleared on both enabling and disabling, so the car doesn't set off on a value
  // stored earlier.
  _steeringInput = _throttleInput = engine::Vector2();
}

void JoystickVehicleController::ApplyHandbrake() {
  for (auto* w : {_frontLeftWheel.Get(), _frontRightWheel.Get(), _rearLeftWheel.Get(), _rearRightWheel.Get()}) {
    if (w) w->SetBrakeTorque(_brakeTorque);
  }
}

void JoystickVehicleController::ReleaseHandbrake() {
  for (auto* w : {_frontLeftWheel.Get(), _frontRightWheel.Get(), _rearLeftWheel.Get(), _rearRightWheel.Get()}) {
    if (w) w->SetBrakeTorque(0.0f);
  }
}

void JoystickVehicleController::OnPhysicsStep() {
  // The handles are tested again each step because a wheel or the body can go away after OnStart;
  // the code below dereferences them without further checks.
  if (!_ready || !Ready()) return;
  engine::RigidBody& body = *_rigidbody;
  const float dt = engine::Time::DeltaTime();
  // Scaled by 3.6, so a body speed of 10 reads as 36. The speed cap and the threshold for braking
  // below use this scaled value.
  _currentSpeed = body.Velocity().magnitude() * 3.6f;
  if (_maxSpeed > 0.0f) {
    const float ratio = _currentSpeed / _maxSpeed;
    // Pushes along the body's own down axis and grows with the square of speed: at 90 of 180 the
    // default 50 gives 50 * 0.25 = 12.5.
    body.AddForce(engine::Vector3(-(body.Rotation() * engine::Vector3::up()) * (_downforce * ratio * ratio)));
  }
  const float steer = _steeringInput.x;
  // Closes a share of the gap to the wanted angle. At a step of 0.02 and speed 1 that is 2%, so 0
  // moves to 0.6 on the way to 30. The clamp stops a long step from overshooting.
  _currentSteerAngle += (steer * _maxSteerAngle - _currentSteerAngle) * std::clamp(_steeringSpeed * dt, 0.0f, 1.0f);
  // Runs on top of the easing above when the stick is centred: with a 0.02 step, 10 degrees
  // becomes 9.8 and then 8.82.
  if (std::fabs(steer) < 0.01f) _currentSteerAngle += (0.0f - _currentSteerAngle) * std::clamp(_returnToCenterSpeed * dt, 0.0f, 1.0f);
  _frontLeftWheel->SetSteerAngle(_currentSteerAngle);
  _frontRightWheel->SetSteerAngle(_currentSteerAngle);

  const float t = _controlMode == ControlMode::DualStick ? _throttleInput.y : _steeringInput.y;
  float drive = 0.0f, brake = 0.0f;
  if (t > 0.01f) {
    drive = t;
  } else if (t < -0.01f) {
    // Pulling back brakes above 5 and drives in reverse at or below it. Speed here has no sign, so
    // the same test applies while rolling backwards.
    if (_currentSpeed > 5.0f) brake = std::fabs(t);
    else drive = t;
  }
  // Only forward drive is cut at the cap; braking is left as it was.
  if (_currentSpeed >= _maxSpeed && drive > 0.0f) drive = 0.0f;
  _lastDrive = drive;
  _lastBrake = brake;
  _rearLeftWheel->SetMotorTorque(_motorTorque * drive);
  _rearRightWheel->SetMotorTorque(_motorTorque * drive);
  for (auto* w : {_frontLeftWheel.Get(), _frontRightWheel.Get(), _rearLeftWheel.Get(), _rearRightWheel.Get()}) {
    w->SetBrakeTorque(_brakeTorque * brake);
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
