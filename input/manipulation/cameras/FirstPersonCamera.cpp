/*
 * Turns drags into a smoothed view direction and held keys into movement along the ground. Drag
 * handlers change only the target angles; the frame update eases the current angles towards them,
 * writes the rotation and reads the keys. That input is then used by one of two movers: the
 * physics step sets a rigid body's velocity, or the late update shifts the transform when physics
 * is off. Both take their directions from the rotation the update wrote.
 */
#include "input/manipulation/cameras/FirstPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "input/core/InputUIExtensions.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

namespace {
// Normalising after dropping the height keeps walking speed the same when looking up or down:
// (0.6, -0.8, 0) becomes (1, 0, 0). A vector pointing almost straight up or down gives zero
// instead of a division by nearly nothing.
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  const float m = v.magnitude();
  return m > 0.00001f ? v / m : engine::Vector3();
}
}  // namespace

void FirstPersonCamera::OnCreate() {
  BaseCameraController::OnCreate();
  // A body assigned beforehand wins; otherwise the search includes parents, since the camera may
  // sit below the body it drives.
  if (_usePhysics && !_rigidbody) {
    if (engine::RigidBody* body = Owner().GetComponentInParent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*body);
  }
}

void FirstPersonCamera::ValidateConfiguration() {
  _lookSensitivity = std::max(_lookSensitivity, MIN_SPEED_VALUE);
  _moveSpeed = std::max(_moveSpeed, MIN_SPEED_VALUE);
  _sprintMultiplier = std::max(_sprintMultiplier, MIN_MULTIPLIER_VALUE);
  // Stopping short of 90 degrees keeps a level part in the forward vector, which Flat needs to
  // find a walking direction.
  _pitchLimit = std::clamp(_pitchLimit, MIN_PITCH_LIMIT, MAX_PITCH_LIMIT);
  _groundCheckDistance = std::max(_groundCheckDistance, MIN_GROUND_CHECK_DISTANCE);
}

void FirstPersonCamera::Initialize() {
  InitializeRotation();
  InitializePhysics();
}

void FirstPersonCamera::InitializeRotation() {
  const engine::Vector3 e = Transform().eulerAngles();
  _currentYaw = _targetYaw = e.y;
  // Euler angles may read 350 where the pitch limits expect -10, so values above 180 are shifted
  // down by a full turn.
  _currentPitch = _targetPitch = e.x > ANGLE_WRAP_THRESHOLD ? e.x - ANGLE_WRAP_VALUE : e.x;
}

void FirstPersonCamera::InitializePhysics() {
  engine::RigidBody* body = _rigidbody.Get();
  if (!_usePhysics || !body) return;
  // Adding the flag to the present constraints keeps those already set. Rotation is frozen because
  // this class sets the view itself, and contacts would otherwise turn the body.
  body->SetConstraints(body->Constraints() | engine::BodyConstraints::FreezeRotation);
  body->SetLinearDamping(0.0f);
}

void FirstPersonCamera::SubscribeToInputEvents() {
  InputManager* m = _inputManager.Get();
  if (!m || _subscribedTo) return;
  m->OnDragging() += PayloadHandler<DragData>(this, &FirstPersonCamera::HandleDragging);
  // Remembering the manager lets the handler be removed from that same one later, and stops a
  // second call from adding the handler twice.
  _subscribedTo = _inputManager;
}

void FirstPersonCamera::UnsubscribeFromInputEvents() {
  if (InputManager* m = _subscribedTo.Get()) m->OnDragging() -= PayloadHandler<DragData>(this, &FirstPersonCamera::HandleDragging);
  _subscribedTo = {};
}

void FirstPersonCamera::HandleDragging(const std::shared_ptr<DragData>& data) {
  if (!data || !_allowLook) return;
  // The UI test needs InputData; a drag without it is treated as not being over the UI.
  if (data->InputData && InputUIExtensions::IsOnUI(*data)) return;
  // A delta of 50 at sensitivity 0.2 turns the view by 10 degrees.
  _targetYaw += data->DeltaPosition.x * _lookSensitivity;
  const float pitch = data->DeltaPosition.y * _lookSensitivity;
  _targetPitch += _invertY ? pitch : -pitch;
  // Limiting the target means that drag beyond the limit is not stored up, so dragging back
  // responds at once.
  if (_pitchLimit > 0.0f) _targetPitch = std::clamp(_targetPitch, -_pitchLimit, _pitchLimit);
}

// Target and current angles are set together, so the view jumps there instead of easing over the
// next frames.
void FirstPersonCamera::SetLookRotation(float yaw, float pitch) {
  _targetYaw = _currentYaw = yaw;
  _targetPitch = _currentPitch = std::clamp(pitch, -_pitchLimit, _pitchLimit);
  Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(_currentPitch, _currentYaw, 0.0f)));
}

void FirstPersonCamera::SetMoveSpeed(float speed) { _moveSpeed = std::max(speed, MIN_SPEED_VALUE); }

void FirstPersonCamera::SetControlEnabled(bool look, bool movement) {
  _allowLook = look;
  _allowMovement = movement;
}

void FirstPersonCamera::Teleport(const engine::Vector3& position, float yaw) {
  Transform().SetPosition(position);
  SetLookRotation(yaw, 0.0f);
  if (engine::RigidBody* body = _rigidbody.Get(); body && _usePhysics) body->SetVelocity(engine::Vector3());
  _velocity = _currentVelocity = engine::Vector3();
}

// Takes the transform's present angles as the new starting point and stops all motion; it does not
// go back to an earlier position.
void FirstPersonCamera::ResetCamera() {
  Initialize();
  _velocity = _currentVelocity = _velocityDerivative = engine::Vector3();
  _yawVelocity = _pitchVelocity = 0.0f;
  if (engine::RigidBody* body = _rigidbody.Get(); body && _usePhysics) body->SetVelocity(engine::Vector3());
}

engine::Vector3 FirstPersonCamera::GetHorizontalForward() const { return Flat(Transform().forward()); }
engine::Vector3 FirstPersonCamera::GetHorizontalRight() const { return Flat(Transform().right()); }

void FirstPersonCamera::OnUpdate() {
  if (_allowMovement) _moveInput = ReadMoveKeys(_sprintMultiplier);
  // The setting is scaled down to a short smoothing time: 0.8 becomes 0.08.
  const float smooth = _lookSmoothing * SMOOTHING_TIME_MULTIPLIER;
  _currentYaw = SmoothDampValue(_currentYaw, _targetYaw, _yawVelocity, smooth);
  _currentPitch = SmoothDampValue(_currentPitch, _targetPitch, _pitchVelocity, smooth);
  Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(_currentPitch, _currentYaw, 0.0f)));
}

void FirstPersonCamera::OnPhysicsStep() {
  engine::RigidBody* body = _rigidbody.Get();
  if (!_usePhysics || !body || !_allowMovement) return;
  const engine::Vector3 position = Transform().position();
  engine::RaycastHit hit;
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // The ray starts 0.1 above the position, so ground level with it is still hit from above, and is
  // lengthened by the same 0.1. A check distance of 0.1 thus reaches 0.1 below the position. The
  // result is only reported; movement does not depend on it.
  _isGrounded = world && world->Raycast(position + engine::Vector3(0.0f, GROUND_CHECK_OFFSET, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f),
                                        hit, _groundCheckDistance + GROUND_CHECK_OFFSET, _groundLayers);
  const engine::Vector3 horizontal = (GetHorizontalForward() * _moveInput.z + GetHorizontalRight() * _moveInput.x) * _moveSpeed;
  const float vertical = _moveSpeed * _moveInput.y;
  // Only the level part is smoothed; vertical speed from the keys applies at once.
  engine::Vector3 flat(_currentVelocity.x, 0.0f, _currentVelocity.z);
  flat = SmoothDampVector(flat, horizontal, _velocityDerivative, _moveSmoothing * SMOOTHING_TIME_MULTIPLIER);
  _currentVelocity = engine::Vector3(flat.x, vertical, flat.z);
  // Without a vertical key the body keeps its own vertical speed, so gravity still acts.
  const float y = std::fabs(_moveInput.y) < 0.00001f ? body->Velocity().y : vertical;
  body->SetVelocity(engine::Vector3(flat.x, y, flat.z));
}

void FirstPersonCamera::OnLateUpdate() {
  // Physics mode without a body does not fall back to this path.
  if (_usePhysics || !_allowMovement) return;
  const engine::Vector3 target = (GetHorizontalForward() * _moveInput.z + GetHorizontalRight() * _moveInput.x) * _moveSpeed;
  // Smoothing 0.9 closes a tenth of the gap each frame: from rest towards 5, the first frame gives
  // 0.5.
  _velocity += (target - _velocity) * std::clamp(1.0f - _moveSmoothing, 0.0f, 1.0f);
  Transform().SetPosition(Transform().position() + _velocity * engine::Time::DeltaTime());
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
