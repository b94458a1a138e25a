/*
 * Keeps yaw, pitch and distance as the state of the orbit and rebuilds the camera position from
 * them each frame. Drags change yaw and pitch directly, while pinches and the wheel change only
 * _targetDistance, which _currentDistance follows smoothly. UpdateOrbitPosition then places the
 * desired point around the pivot, lets CheckCollision shorten the way to it, eases the transform
 * there and finally turns it to the pivot. Without a target that whole step is skipped, though
 * drags and pinches still change the state.
 */
#include "input/manipulation/cameras/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "input/core/InputUIExtensions.h"
#include "input/manipulation/cameras/TransformHandle.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// Each limit is settled before the values clamped against it. _minPitch ends at or below 0 and
// _maxPitch at or above 0, so their order holds for any finite input, and 89 degrees keeps the
// view off the vertical, where a heading loses its meaning.
void OrbitCamera::ValidateConfiguration() {
  _minDistance = std::max(_minDistance, MIN_DISTANCE_THRESHOLD);
  _maxDistance = std::max(_maxDistance, _minDistance + MIN_DISTANCE_THRESHOLD);
  _distance = std::clamp(_distance, _minDistance, _maxDistance);
  _minPitch = std::clamp(_minPitch, MIN_PITCH_LIMIT, 0.0f);
  _maxPitch = std::clamp(_maxPitch, 0.0f, MAX_PITCH_LIMIT);
  _initialPitch = std::clamp(_initialPitch, _minPitch, _maxPitch);
  _rotationSpeed = std::max(_rotationSpeed, 0.0f);
  _zoomSpeed = std::max(_zoomSpeed, 0.0f);
  _mouseWheelSpeed = std::max(_mouseWheelSpeed, 0.0f);
  _collisionPadding = std::max(_collisionPadding, 0.0f);
}

void OrbitCamera::Initialize() {
  _currentYaw = _initialYaw;
  _currentPitch = _initialPitch;
  _targetDistance = _currentDistance = _distance;
  _velocity = engine::Vector3();
}

void OrbitCamera::SubscribeToInputEvents() {
  InputManager* m = _inputManager.Get();
  // One subscription at a time: a second call must not add the handlers again, or a drag would
  // turn the camera twice as far.
  if (!m || _subscribedTo) return;
  m->OnDragBegan() += PayloadHandler<DragData>(this, &OrbitCamera::HandleDragBegan);
  m->OnDragging() += PayloadHandler<DragData>(this, &OrbitCamera::HandleDragging);
  m->OnDragEnded() += PayloadHandler<DragData>(this, &OrbitCamera::HandleDragEnded);
  m->OnPinching() += PayloadHandler<PinchData>(this, &OrbitCamera::HandlePinching);
  _subscribedTo = _inputManager;
}

void OrbitCamera::UnsubscribeFromInputEvents() {
  // Uses the remembered manager, so the handlers are taken off the right one even if _inputManager
  // has changed.
  if (InputManager* m = _subscribedTo.Get()) {
    m->OnDragBegan() -= PayloadHandler<DragData>(this, &OrbitCamera::HandleDragBegan);
    m->OnDragging() -= PayloadHandler<DragData>(this, &OrbitCamera::HandleDragging);
    m->OnDragEnded() -= PayloadHandler<DragData>(this, &OrbitCamera::HandleDragEnded);
    m->OnPinching() -= PayloadHandler<PinchData>(this, &OrbitCamera::HandlePinching);
  }
  _subscribedTo = {};
}

// Null keeps the present target. The old velocity belongs to the way to the former pivot, so it is
// dropped and the camera eases to the new one from rest.
void OrbitCamera::SetTarget(engine::Transform* newTarget) {
  if (!newTarget) return;
  _target = TransformHandle(*newTarget);
  _velocity = engine::Vector3();
}

void OrbitCamera::SetDistance(float distance) { _targetDistance = std::clamp(distance, _minDistance, _maxDistance); }

bool OrbitCamera::IsValidDistance(float distance) const { return distance >= _minDistance && distance <= _maxDistance; }

// Yaw may grow past a full turn, as it only enters a rotation; pitch is held to its limits.
void OrbitCamera::SetRotation(float yaw, float pitch) {
  _currentYaw = yaw;
  _currentPitch = std::clamp(pitch, _minPitch, _maxPitch);
}

void OrbitCamera::ResetToDefault() {
  _currentYaw = _initialYaw;
  _currentPitch = _initialPitch;
  _targetDistance = _currentDistance = _distance;
  // A drag in progress stops counting here; HandleDragging ignores it until a new drag begins.
  _isDragging = false;
  _velocity = engine::Vector3();
}

void OrbitCamera::SetControlEnabled(bool rotation, bool zoom) {
  _allowRotation = rotation;
  _allowZoom = zoom;
}

void OrbitCamera::HandleDragBegan(const std::shared_ptr<DragData>& data) {
  if (!data || !_allowRotation) return;
  // A drag that starts on the UI never sets _isDragging, so its later moves do not turn the camera
  // even after the finger leaves the UI.
  if (data->InputData && InputUIExtensions::IsOnUI(*data)) return;
  _isDragging = true;
}

void OrbitCamera::HandleDragging(const std::shared_ptr<DragData>& data) {
  if (!data || !_allowRotation || !_isDragging) return;
  _currentYaw += data->DeltaPosition.x * _rotationSpeed;
  // Moving up by 10 at speed 0.3 lowers the pitch by 3 degrees. Clamping the stored value means a
  // reversed drag acts at once at the limit.
  _currentPitch = std::clamp(_currentPitch - data->DeltaPosition.y * _rotationSpeed, _minPitch, _maxPitch);
}

void OrbitCamera::HandleDragEnded(const std::shared_ptr<DragData>&) { _isDragging = false; }

void OrbitCamera::HandlePinching(const std::shared_ptr<PinchData>& data) {
  if (!data || !_allowZoom) return;
  _targetDistance = std::clamp(_targetDistance - data->DeltaPinch * _zoomSpeed, _minDistance, _maxDistance);
}

void OrbitCamera::HandleMouseWheelZoom() {
  if (!_allowZoom) return;
  const float axis = engine::Input::GetAxis("Mouse ScrollWheel");
  if (std::fabs(axis) > SCROLL_INPUT_THRESHOLD) {
    _targetDistance = std::clamp(_targetDistance - axis * _mouseWheelSpeed, _minDistance, _maxDistance);
  }
}

// Casts from the pivot outward, so the nearest obstacle on the way to the camera counts. With d
// 10, a hit at 6 and padding 0.2 the camera goes to 5.8; a hit at 1 gives 0.8, which is raised to
// a _minDistance of 2.
engine::Vector3 OrbitCamera::CheckCollision(const engine::Vector3& pivot, const engine::Vector3& desired) const {
  const engine::Vector3 span = desired - pivot;
  const float d = span.magnitude();
  const engine::Vector3 u = d > 0.00001f ? span / d : engine::Vector3();
  // Must come before the ray: it ensures _minDistance is not above d, as the clamp below needs.
  // When both points coincide u is zero and the pivot itself is returned.
  if (d < _minDistance) return pivot + u * _minDistance;
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  engine::RaycastHit hit;
  if (world && d > 0.00001f && world->Raycast(pivot, u, hit, d, _collisionLayers)) {
    return pivot + u * std::clamp(hit.distance - _collisionPadding, _minDistance, d);
  }
  return desired;
}

void OrbitCamera::UpdateOrbitPosition() {
  engine::Transform* target = _target.Get();
  if (!target) return;
  // Read before the smoothing so that a wheel step takes effect in the same frame.
  HandleMouseWheelZoom();
  _currentDistance = SmoothDampValue(_currentDistance, _targetDistance, _distanceVelocity, _zoomDamping * SMOOTHING_TIME_MULTIPLIER);
  const engine::Vector3 pivot = target->position() + _targetOffset;
  const engine::Quaternion r = engine::Quaternion::Euler(engine::Vector3(_currentPitch, _currentYaw, 0.0f));
  // At yaw and pitch 0 the camera stands behind the pivot on z: a distance of 10 gives an offset
  // of (0, 0, -10).
  engine::Vector3 desired = pivot + r * engine::Vector3(0.0f, 0.0f, -1.0f) * _currentDistance;
  if (_enableCollision) desired = CheckCollision(pivot, desired);
  engine::Transform& self = Transform();
  // A damping of 0 places the camera directly; a value of 0.9 is handed to the smoothing as 0.09.
  if (_rotationDamping > 0.0f) {
    self.SetPosition(SmoothDampVector(self.position(), desired, _velocity, _rotationDamping * SMOOTHING_TIME_MULTIPLIER));
  } else {
    self.SetPosition(desired);
  }
  const engine::Vector3 toPivot = pivot - self.position();
  // Uses the eased position, so the camera faces the pivot even while lagging behind. On the pivot
  // itself there is no direction to face and the old rotation stays.
  if (toPivot.sqrMagnitude() > 1e-10f) self.SetRotation(engine::LookRotation(toPivot));
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
