/*
 * Turns drags, pinches, twists and the wheel into targets for position, zoom and heading, then
 * moves the camera toward them once per frame. The event handlers and MoveTo, ZoomTo and RotateTo
 * leave the camera itself alone; OnLateUpdate carries their targets to it, pan first, then zoom,
 * then turn. SetPosition, SetZoom and SetRotation skip the easing by writing target and camera
 * together. For a perspective camera the zoom is the height, so pan and zoom share the y of the
 * position and have to be kept in step.
 */
#include "input/manipulation/cameras/MapNavigationCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Maths.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// The minimum zoom is settled first because the maximum is measured from it: 5 and 3 become 5 and
// 5.1. Ordered zoom limits and boundary corners matter because std::clamp requires its lower bound
// not to exceed the upper.
void MapNavigationCamera::ValidateConfiguration() {
  _minZoom = std::max(_minZoom, MIN_ZOOM_VALUE);
  _maxZoom = std::max(_maxZoom, _minZoom + MIN_ZOOM_VALUE);
  _panSpeed = std::max(_panSpeed, MIN_SPEED_VALUE);
  _pinchZoomSpeed = std::max(_pinchZoomSpeed, MIN_SPEED_VALUE);
  _scrollZoomSpeed = std::max(_scrollZoomSpeed, MIN_SPEED_VALUE);
  _rotationSpeed = std::max(_rotationSpeed, MIN_SPEED_VALUE);
  _topDownAngle = std::clamp(_topDownAngle, MIN_TOP_DOWN_ANGLE, MAX_TOP_DOWN_ANGLE);
  if (_boundaryMin.x > _boundaryMax.x) std::swap(_boundaryMin.x, _boundaryMax.x);
  if (_boundaryMin.y > _boundaryMax.y) std::swap(_boundaryMin.y, _boundaryMax.y);
}

// Takes the placement in the scene as the starting targets, so no easing begins until one of them
// changes, and keeps a copy for ResetToDefault. The zoom is stored unclamped: a perspective camera
// at height 80 with a _maxZoom of 50 stays at 80 until its zoom target changes.
void MapNavigationCamera::OnCreate() {
  BaseCameraController::OnCreate();
  const engine::Camera* camera = Camera();
  _isOrthographic = camera && camera->orthographic;
  _initialPosition = Transform().position();
  _initialZoom = _isOrthographic ? camera->orthographicSize : _initialPosition.y;
  _initialRotationY = Transform().eulerAngles().y;
  _targetPosition = _initialPosition;
  _targetZoom = _currentZoom = _initialZoom;
  _targetRotationY = _currentRotationY = _initialRotationY;
}

// Replaces only the tilt, so the start heading taken in OnCreate still holds.
void MapNavigationCamera::OnStart() {
  if (!_isTopDownView) return;
  engine::Vector3 e = Transform().eulerAngles();
  e.x = _topDownAngle;
  Transform().SetEulerAngles(e);
}

void MapNavigationCamera::SubscribeToInputEvents() {
  InputManager* m = _inputManager.Get();
  // A stored _subscribedTo turns a repeated call into a no-op; handlers added twice would apply
  // each drag twice.
  if (!m || _subscribedTo) return;
  m->OnDragBegan() += PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragBegan);
  m->OnDragging() += PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragging);
  m->OnDragEnded() += PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragEnded);
  m->OnPinching() += PayloadHandler<PinchData>(this, &MapNavigationCamera::HandlePinching);
  m->OnRotateBegan() += PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotateBegan);
  m->OnRotating() += PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotating);
  m->OnRotateEnded() += PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotateEnded);
  _subscribedTo = _inputManager;
}

void MapNavigationCamera::UnsubscribeFromInputEvents() {
  // Goes through the manager that was subscribed to, since _inputManager may refer to another one
  // by now. A handler added in SubscribeToInputEvents needs its matching removal here.
  if (InputManager* m = _subscribedTo.Get()) {
    m->OnDragBegan() -= PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragBegan);
    m->OnDragging() -= PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragging);
    m->OnDragEnded() -= PayloadHandler<DragData>(this, &MapNavigationCamera::HandleDragEnded);
    m->OnPinching() -= PayloadHandler<PinchData>(this, &MapNavigationCamera::HandlePinching);
    m->OnRotateBegan() -= PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotateBegan);
    m->OnRotating() -= PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotating);
    m->OnRotateEnded() -= PayloadHandler<RotateData>(this, &MapNavigationCamera::HandleRotateEnded);
  }
  _subscribedTo = {};
}

// For a perspective camera the result is where the view ray meets the plane y = 0: from height 20
// with a direction y of -0.5 that is 40 along the ray. With no camera or no such point the
// camera's own position is returned.
engine::Vector3 MapNavigationCamera::ScreenToWorldPosition(const engine::Vector2& screenPosition) const {
  const engine::Camera* camera = Camera();
  if (!camera) return Transform().position();
  if (_isOrthographic) {
    engine::Vector3 p = camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, camera->nearClipPlane));
    p.z = Transform().position().z;
    return p;
  }
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // A ray almost parallel to the ground would make the division below blow up.
  if (std::fabs(ray.direction.y) < 0.00001f) return Transform().position();
  const float distance = -ray.origin.y / ray.direction.y;
  // Zero or less means the plane is not ahead of the ray, as when a raised camera looks above the
  // horizon.
  if (distance <= 0.0f) return Transform().position();
  return ray.origin + ray.direction * distance;
}

// The second boundary component limits z in a top-down view and y otherwise; the third axis passes
// through unchanged.
engine::Vector3 MapNavigationCamera::ClampToBoundary(engine::Vector3 p) const {
  p.x = std::clamp(p.x, _boundaryMin.x, _boundaryMax.x);
  if (_isTopDownView) {
    p.z = std::clamp(p.z, _boundaryMin.y, _boundaryMax.y);
  } else {
    p.y = std::clamp(p.y, _boundaryMin.y, _boundaryMax.y);
  }
  return p;
}

void MapNavigationCamera::HandleDragBegan(const std::shared_ptr<DragData>& data) {
  if (!data) return;
  _isDragging = true;
  // Without this fresh anchor the first HandleDragging would measure from where an earlier drag
  // stopped, and the map would jump.
  _lastDragWorldPosition = ScreenToWorldPosition(data->CurrentScreenPosition);
}

void MapNavigationCamera::HandleDragging(const std::shared_ptr<DragData>& data) {
  if (!data || !_isDragging) return;
  const engine::Vector3 w = ScreenToWorldPosition(data->CurrentScreenPosition);
  // Old minus new moves the camera against the finger: going from x 4 to x 6 gives -2, so the
  // camera shifts left and the ground right.
  const engine::Vector3 delta = _invertPan ? w - _lastDragWorldPosition : _lastDragWorldPosition - w;
  _targetPosition += delta * _panSpeed;
  // Clamping the stored target leaves no overshoot to undo when the finger turns back at the edge.
  if (_useBoundary) _targetPosition = ClampToBoundary(_targetPosition);
  _lastDragWorldPosition = w;
}

void MapNavigationCamera::HandleDragEnded(const std::shared_ptr<DragData>&) { _isDragging = false; }

void MapNavigationCamera::HandlePinching(const std::shared_ptr<PinchData>& data) {
  if (!data) return;
  // A positive DeltaPinch lowers the value: a target of 20 with a delta of 4 at speed 0.5 becomes
  // 18.
  _targetZoom = std::clamp(_targetZoom - data->DeltaPinch * _pinchZoomSpeed, _minZoom, _maxZoom);
}

void MapNavigationCamera::HandleRotateBegan(const std::shared_ptr<RotateData>&) {
  if (_allowRotation) _isRotating = true;
}

void MapNavigationCamera::HandleRotating(const std::shared_ptr<RotateData>& data) {
  if (!data || !_allowRotation || !_isRotating) return;
  float r = _targetRotationY - data->DeltaAngle * _rotationSpeed;
  // A NaN stored in the target would spread into the sums that follow, so the event is dropped
  // instead.
  if (!std::isfinite(r)) return;
  // Keeps the target within one turn: 10 minus 20 gives -10, which becomes 350.
  r = std::fmod(r, ANGLE_WRAP_VALUE);
  if (r < 0.0f) r += ANGLE_WRAP_VALUE;
  _targetRotationY = r;
}

void MapNavigationCamera::HandleRotateEnded(const std::shared_ptr<RotateData>&) { _isRotating = false; }

void MapNavigationCamera::MoveTo(const engine::Vector3& position) { _targetPosition = _useBoundary ? ClampToBoundary(position) : position; }

void MapNavigationCamera::ZoomTo(float zoom) { _targetZoom = std::clamp(zoom, _minZoom, _maxZoom); }

// A negative zoom, the default, keeps the present zoom target; from 0 up the value goes through
// ZoomTo and is raised to _minZoom if it lies below.
void MapNavigationCamera::FocusOn(const engine::Vector3& worldPoint, float zoom) {
  MoveTo(worldPoint);
  if (zoom >= 0.0f) ZoomTo(zoom);
}

// The pan target moves along with the transform, otherwise OnLateUpdate would ease the camera
// back. The boundary is not applied here.
void MapNavigationCamera::SetPosition(const engine::Vector3& position) {
  Transform().SetPosition(position);
  _targetPosition = position;
  _panVelocity = engine::Vector3();
}

void MapNavigationCamera::SetZoom(float zoom) {
  zoom = std::clamp(zoom, _minZoom, _maxZoom);
  // Clearing the velocity keeps an interrupted easing from pushing the next one.
  _zoomVelocity = 0.0f;
  _targetZoom = _currentZoom = zoom;
  ApplyZoom(zoom);
}

void MapNavigationCamera::SetRotation(float rotationY) {
  _targetRotationY = _currentRotationY = rotationY;
  _rotationVelocity = 0.0f;
  ApplyRotationToTransform();
}

// ApplyZoom follows SetPosition because it replaces the height of a perspective camera: a start
// height of 80 with a _maxZoom of 50 comes back as 50.
void MapNavigationCamera::ResetToDefault() {
  SetPosition(_initialPosition);
  _zoomVelocity = 0.0f;
  _targetZoom = _currentZoom = std::clamp(_initialZoom, _minZoom, _maxZoom);
  ApplyZoom(_currentZoom);
  SetRotation(_initialRotationY);
}

// Turns the boundary on and pulls in the pan target at once, so a camera outside eases back in.
// The corners are stored as given, so min must not exceed max on either axis.
void MapNavigationCamera::SetBoundary(const engine::Vector2& min, const engine::Vector2& max) {
  _boundaryMin = min;
  _boundaryMax = max;
  _useBoundary = true;
  _targetPosition = ClampToBoundary(_targetPosition);
}

void MapNavigationCamera::SetPanSpeed(float speed) { _panSpeed = std::max(speed, MIN_SPEED_VALUE); }

void MapNavigationCamera::ApplyZoom(float zoom) {
  if (_isOrthographic) {
    if (engine::Camera* camera = Camera()) camera->orthographicSize = zoom;
    return;
  }
  engine::Vector3 p = Transform().position();
  p.y = zoom;
  Transform().SetPosition(p);
  // The pan target takes the new height too, otherwise the pan easing would pull the camera back
  // to the old one. A pan still under way ends at this position.
  _targetPosition = p;
}

void MapNavigationCamera::ApplyRotationToTransform() {
  engine::Vector3 e = Transform().eulerAngles();
  e.y = _currentRotationY;
  Transform().SetEulerAngles(e);
}

void MapNavigationCamera::OnLateUpdate() {
  engine::Transform& t = Transform();
  if (engine::Vector3::Distance(t.position(), _targetPosition) > POSITION_THRESHOLD) {
    t.SetPosition(SmoothDampVector(t.position(), _targetPosition, _panVelocity, _panDamping));
  }
  const float axis = engine::Input::GetAxis("Mouse ScrollWheel");
  // The wheel shifts the same target as a pinch and shares its limits: an axis of 0.1 at speed 2
  // lowers it by 0.2.
  if (std::fabs(axis) > SCROLL_INPUT_THRESHOLD) _targetZoom = std::clamp(_targetZoom - axis * _scrollZoomSpeed, _minZoom, _maxZoom);
  if (std::fabs(_currentZoom - _targetZoom) > ZOOM_THRESHOLD) {
    _currentZoom = SmoothDampValue(_currentZoom, _targetZoom, _zoomVelocity, _zoomDamping);
    ApplyZoom(_currentZoom);
  }
  if (_allowRotation) {
    // Reduces the gap to the shorter way round: from 350 to 10 the difference of -340 becomes 20,
    // from 10 to 350 the 340 becomes -20.
    float d = std::fmod(_targetRotationY - _currentRotationY, ANGLE_WRAP_VALUE);
    if (d < 0.0f) d += ANGLE_WRAP_VALUE;
    if (d > 180.0f) d -= ANGLE_WRAP_VALUE;
    if (std::fabs(d) > ANGLE_THRESHOLD) {
      // Easing toward the current heading plus d, not toward _targetRotationY, avoids the long way
      // round. The heading may pass 360 this way; the wrap above absorbs that in the next frame.
      _currentRotationY = SmoothDampValue(_currentRotationY, _currentRotationY + d, _rotationVelocity, _rotationDamping);
      ApplyRotationToTransform();
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
