/*
 * Flies a camera freely, turned by drags, rolled and moved by keys, and pushed along its view by
 * pinches. Input handlers change a target rotation or the velocity; the frame update reads the
 * keys and eases the rotation towards its target. One shared velocity step then serves either the
 * physics step, which drives a rigid body, or the late update, which moves the transform. The
 * _usePhysics setting picks between them, so the velocity is not smoothed by both.
 */
#include "input/manipulation/cameras/FreeFlightCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "input/core/InputUIExtensions.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

namespace {
// The signed way from a to b the shorter way around, in -180..180.
float WrappedDifference(float a, float b) {
  // The remainder keeps the sign of b - a, hence the shift that follows. From 350 to 10 it is
  // -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
  float d = std::fmod(b - a, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

void FreeFlightCamera::OnCreate() {
  BaseCameraController::OnCreate();
  if (_usePhysics && !_rigidbody) {
    // Only the camera's own object is searched, and only when no body was assigned.
    if (engine::RigidBody* body = GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*body);
  }
}

void FreeFlightCamera::ValidateConfiguration() {
  _rotationSpeed = std::max(_rotationSpeed, MIN_SPEED_VALUE);
  _rollSpeed = std::max(_rollSpeed, MIN_SPEED_VALUE);
  _moveSpeed = std::max(_moveSpeed, MIN_SPEED_VALUE);
  _boostMultiplier = std::max(_boostMultiplier, MIN_MULTIPLIER_VALUE);
  _pinchMoveSpeed = std::max(_pinchMoveSpeed, MIN_SPEED_VALUE);
  _drag = std::max(_drag, MIN_DRAG_VALUE);
}

void FreeFlightCamera::Initialize() {
  // Starting target and current rotation from the transform keeps the first update from swinging
  // the view.
  _currentRotation = _targetRotation = Transform().eulerAngles();
  engine::RigidBody* body = _rigidbody.Get();
  if (!_usePhysics || !body) return;
  // Gravity would pull a hovering camera down. The damping is handed over here, so a later change
  // to _drag reaches the body through ResetCamera.
  body->SetUseGravity(false);
  body->SetLinearDamping(_drag);
}

void FreeFlightCamera::SubscribeToInputEvents() {
  InputManager* m = _inputManager.Get();
  // A second call adds nothing while a subscription stands, so no handler runs twice for one
  // event.
  if (!m || _subscribedTo) return;
  m->OnDragBegan() += PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragBegan);
  m->OnDragging() += PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragging);
  m->OnDragEnded() += PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragEnded);
  m->OnPinching() += PayloadHandler<PinchData>(this, &FreeFlightCamera::HandlePinching);
  _subscribedTo = _inputManager;
}

void FreeFlightCamera::UnsubscribeFromInputEvents() {
  // Handlers come off the manager they were added to, even if _inputManager has since been pointed
  // elsewhere.
  if (InputManager* m = _subscribedTo.Get()) {
    m->OnDragBegan() -= PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragBegan);
    m->OnDragging() -= PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragging);
    m->OnDragEnded() -= PayloadHandler<DragData>(this, &FreeFlightCamera::HandleDragEnded);
    m->OnPinching() -= PayloadHandler<PinchData>(this, &FreeFlightCamera::HandlePinching);
  }
  _subscribedTo = {};
}

void FreeFlightCamera::HandleDragBegan(const std::shared_ptr<DragData>& data) {
  if (!data || !_allowRotation) return;
  if (data->InputData && InputUIExtensions::IsOnUI(*data)) return;
  // Set only for drags that begin off the UI, and HandleDragging requires it. A drag that starts
  // on a panel therefore does not turn the view, even after it leaves the panel.
  _isDragging = true;
}

void FreeFlightCamera::HandleDragging(const std::shared_ptr<DragData>& data) {
  if (!data || !_allowRotation || !_isDragging) return;
  // Pitch has no limit here, so the camera can loop right over.
  _targetRotation.x -= data->DeltaPosition.y * _rotationSpeed;
  _targetRotation.y += data->DeltaPosition.x * _rotationSpeed;
}

// Clears the flag without checking permissions, so a drag cannot stay marked as active when
// rotation was switched off midway.
void FreeFlightCamera::HandleDragEnded(const std::shared_ptr<DragData>&) { _isDragging = false; }

void FreeFlightCamera::HandlePinching(const std::shared_ptr<PinchData>& data) {
  if (!data || !_allowMovement) return;
  // A pinch is a push, not a lasting speed: StepVelocity then draws the velocity back towards what
  // the keys ask for.
  _velocity += Transform().forward() * (data->DeltaPinch * _pinchMoveSpeed);
}

// Setting both rotations skips the easing, so the view changes at once.
void FreeFlightCamera::SetRotation(const engine::Vector3& eulerAngles) {
  _targetRotation = _currentRotation = eulerAngles;
  Transform().SetRotation(engine::Quaternion::Euler(eulerAngles));
}

void FreeFlightCamera::SetMoveSpeed(float speed) { _moveSpeed = std::max(speed, MIN_SPEED_VALUE); }

void FreeFlightCamera::SetControlEnabled(bool rotation, bool movement) {
  _allowRotation = rotation;
  _allowMovement = movement;
}

void FreeFlightCamera::Teleport(const engine::Vector3& position, const engine::Vector3& eulerAngles) {
  Transform().SetPosition(position);
  SetRotation(eulerAngles);
  ResetVelocity();
}

// The stored velocity and the body's must both be cleared, or the next physics step would push the
// body back towards the stored one.
void FreeFlightCamera::ResetVelocity() {
  _velocity = engine::Vector3();
  if (engine::RigidBody* body = _rigidbody.Get(); body && _usePhysics) {
    body->SetVelocity(engine::Vector3());
    body->SetAngularVelocity(engine::Vector3());
  }
}

void FreeFlightCamera::ResetCamera() {
  Initialize();
  ResetVelocity();
}

// The full rotation is applied, pitch and roll included, so forward means along the view and not
// along the ground.
engine::Vector3 FreeFlightCamera::CalculateLocalSpaceVelocity() const { return Transform().rotation() * engine::Vector3(_moveInput * _moveSpeed); }

void FreeFlightCamera::OnUpdate() {
  if (_allowMovement) {
    _moveInput = ReadMoveKeys(_boostMultiplier);
    // Roll needs both permissions, as it sits inside the movement branch as well.
    if (_allowRoll && _allowRotation) {
      const float roll = _rollSpeed * engine::Time::DeltaTime();
      if (engine::Input::KeyHeld(engine::Key::Z)) _targetRotation.z += roll;
      if (engine::Input::KeyHeld(engine::Key::C)) _targetRotation.z -= roll;
    }
  }
  // A damping of 0.9 leaves a share of 0.1, so each frame covers a tenth of the remaining angle.
  // Damping of 1 or more stops the view from following.
  const float share = std::clamp(1.0f - _rotationDamping, 0.0f, 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // Going the short way avoids a spin at the wrap: from 350 towards 10 with a share of 0.5, the
    // angle goes to 360 and then 365. Values past 360 do no harm, since differences are taken
    // modulo a full turn.
    _currentRotation[axis] += WrappedDifference(_currentRotation[axis], _targetRotation[axis]) * share;
  }
  Transform().SetRotation(engine::Quaternion::Euler(_currentRotation));
}

void FreeFlightCamera::StepVelocity() {
  _velocity = SmoothDampVector(_velocity, CalculateLocalSpaceVelocity(), _velocityDerivative, _moveDamping * 0.1f);
}

void FreeFlightCamera::OnPhysicsStep() {
  engine::RigidBody* body = _rigidbody.Get();
  if (!_usePhysics || !body || !_allowMovement) return;
  StepVelocity();
  // Adding only the difference brings the body to the wanted velocity whatever its mass: at 2 with
  // 5 wanted, it adds 3. Speed lost in a collision is made up in the same way.
  body->AddForce(_velocity - body->Velocity(), engine::ForceMode::VelocityChange);
}

void FreeFlightCamera::OnLateUpdate() {
  // With physics on, a missing body means no movement, not a switch to this path.
  if (_usePhysics || !_allowMovement) return;
  StepVelocity();
  Transform().SetPosition(Transform().position() + _velocity * engine::Time::DeltaTime());
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
