/*
 * Runs one drag gesture as a small state machine over shared position, finger and flag fields.
 * StartDrag opens tracking with the first finger, UpdateDrag combines the fingers into one point
 * and promotes tracking to dragging at the threshold, and EndDrag closes the drag when the last
 * finger lifts, either through ResetTracking or by handing over to the inertia phase that OnUpdate
 * decays. World positions come from a camera provider or a camera and may then be pulled onto a
 * cached polyline. Event payloads are snapshots of the shared fields taken by CreateDragData, so
 * those fields must be up to date before an event is raised and reset only afterwards.
 */
#include "input/gestures/DragInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/core/InputTime.h"
#include "input/core/InputUIExtensions.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GestureRecords.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr std::string_view kTag = "DragInput";

// Round half to even, as the snap rule asks.
float SnapAxis(float value, float size) { return std::nearbyint(value / size) * size; }

// Clamping the distance along the segment keeps the result between the end points: for a =
// (0,0,0), b = (10,0,0) and point (12,5,0), along is 12, is cut to 10, and b comes back. A segment
// shorter than 0.001 returns a, which avoids dividing by a length near zero.
engine::Vector3 ProjectPointOnLineSegment(const engine::Vector3& point, const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 segment = b - a;
  const float length = segment.magnitude();
  if (length < 0.001f) return a;
  const engine::Vector3 direction = segment / length;
  const float along = std::clamp(engine::Vector3::Dot(point - a, direction), 0.0f, length);
  return a + direction * along;
}

// The three weights add up to 1, so the curve starts at p0 for t = 0 and ends at p2 for t = 1,
// while p1 only pulls it. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
engine::Vector3 CalculateQuadraticBezier(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

engine::Vector3 CalculateCubicBezier(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                     const engine::Vector3& p3, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}
}  // namespace

// Copies the scene values only. Fingers, positions, flags, event listeners, the provider handle
// and the cached polyline start at their defaults, and the path starts dirty so the copy builds
// its own cache. A new scene value has to be added to this list by hand, or copies silently fall
// back to its default.
DragInput::DragInput(const DragInput& other)
    : engine::Component(other),
      iDragInputFull(other),
      iTouchFeed(other),
      _dragThreshold(other._dragThreshold),
      _sensitivity(other._sensitivity),
      _damping(other._damping),
      _inertia(other._inertia),
      _camera(other._camera),
      _conversionMode(other._conversionMode),
      _conversionDistance(other._conversionDistance),
      _dragMode(other._dragMode),
      _multiFingerMode(other._multiFingerMode),
      _constraints(other._constraints),
      _screenBounds(other._screenBounds),
      _raycastLayers(other._raycastLayers),
      _ignoreStartedOverUI(other._ignoreStartedOverUI),
      _isEnabled(other._isEnabled),
      _constrainToPath(other._constrainToPath),
      _pathType(other._pathType),
      _pathPoints(other._pathPoints),
      _transformPath(other._transformPath),
      _snapToPath(other._snapToPath),
      _pathTolerance(other._pathTolerance),
      _loopPath(other._loopPath),
      _clampProgress(other._clampProgress) {}

// The search runs once, at creation, and the first component that implements iCameraProvider wins.
// A provider added to the owner later is not picked up here.
void DragInput::OnCreate() {
  for (const auto& component : Owner().Components()) {
    if (component && dynamic_cast<iCameraProvider*>(component.get())) {
      _cameraProvider = component->HandleAs<engine::Component>();
      break;
    }
  }
}

void DragInput::OnUpdate() {
  if (_isInInertia && _inertia > 0.0f && _damping > 0.0f) UpdateInertia();
}

iCameraProvider* DragInput::CameraProviderOrNull() const {
  engine::Component* c = _cameraProvider.Get();
  return c ? dynamic_cast<iCameraProvider*>(c) : nullptr;
}

// An explicitly assigned camera takes precedence. The method is const yet fills the mutable
// _mainCamera, and a remembered camera is used until its handle comes back empty, even if another
// camera becomes the main one meanwhile.
engine::Camera* DragInput::ResolveCamera() const {
  if (engine::Camera* c = _camera.Get()) return c;
  // The main camera is looked up once and remembered while it lives: the engine's lookup
  // builds a list each call, and a drag asks on every move.
  if (engine::Camera* c = _mainCamera.Get()) return c;
  engine::Camera* main = engine::Camera::Main();
  if (main) _mainCamera = engine::HandleOf(*main);
  return main;
}

void DragInput::Raise(PayloadEvent<DragData>& event, std::string_view name, const std::shared_ptr<DragData>& data) {
  detail::RaiseGuarded(event, kTag, name, data);
}

// --- switch and settings ----------------------------------------------------------------------

void DragInput::DisableGesture() {
  _isEnabled = false;
  if (_isDragging) CancelDrag();
}

void DragInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Drag) return;
  enabled ? EnableGesture() : DisableGesture();
}

void DragInput::CancelDrag() {
  // The payload is built before the reset because ResetTracking clears the finger list, the
  // velocity and the tracking finger that it reports.
  if (_isDragging) Raise(_onDragEnded, "OnDragEnded", CreateDragData());
  ResetTracking();
}

void DragInput::SetDragThreshold(float threshold) { _dragThreshold = std::max(threshold, 0.0f); }

void DragInput::SetDragSmoothing(float damping, float inertia) {
  _damping = damping;
  _inertia = engine::Clamp01(inertia);
}

void DragInput::SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode mode, float distance) {
  // A null camera clears the handle, which sends ResolveCamera back to the main camera.
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  _conversionMode = mode;
  _conversionDistance = distance;
}

// --- feed ----------------------------------------------------------------------------------------

void DragInput::StartDrag(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  if (_ignoreStartedOverUI && InputUIExtensions::IsPositionOnUI(position, fingerID)) {
    // The flag makes UpdateDrag ignore this finger's later moves, so sliding off the UI does not
    // turn the touch into a drag. The finger never enters _activeFingers and does not count
    // towards a multi-finger drag.
    _fingerStartedOverUI.Set(fingerID, true);
    return;
  }
  _fingerStartedOverUI.Set(fingerID, false);
  // An empty list means a first finger or a touch that interrupts inertia. All three positions are
  // set to the same point so that the first delta is zero, and the snapshot clock starts with the
  // drag so that the first velocity interval is measured from here.
  if (_activeFingers.empty()) {
    _isInInertia = false;
    _isTracking = true;
    _isDragging = false;
    _trackingFingerID = fingerID;
    _startPosition = _previousPosition = _currentPosition = position;
    _startTime = _lastSnapshotTime = detail::Now();
    _remainingDelta = engine::Vector3::zero();
  }
  // A repeated start for a finger already in the list is dropped, which keeps its recorded start
  // position and prevents it from being counted twice.
  if (std::find(_activeFingers.begin(), _activeFingers.end(), fingerID) != _activeFingers.end()) return;
  _activeFingers.push_back(fingerID);
  _fingerPositions.Set(fingerID, position);
  _fingerStartPositions.Set(fingerID, position);
  // Only a finger that joins after the threshold was crossed is announced. One that lands earlier
  // joins silently and shows up in the FingerCount of OnDragBegan.
  if (_isDragging && _activeFingers.size() > 1) Raise(_onDragFingerAdded, "OnDragFingerAdded", CreateDragData());
}

void DragInput::UpdateDrag(int fingerID, engine::Vector2 position) {
  if (!_isEnabled || !_isTracking) return;
  if (const bool* overUI = _fingerStartedOverUI.Find(fingerID); overUI && *overUI) return;
  if (engine::Vector2* latest = _fingerPositions.Find(fingerID)) *latest = position;
  _previousPosition = _currentPosition;
  _currentPosition = CalculateCurrentPosition();
  const float now = detail::Now();
  if (now - _lastSnapshotTime >= VELOCITY_SNAPSHOT_INTERVAL) {
    // Never a division by zero: the interval is at least 0.1 s here.
    _lastVelocity = engine::Vector2((_currentPosition - _previousPosition) / (now - _lastSnapshotTime));
    _lastSnapshotTime = now;
  }
  // Runs before the damping below, so the world position is computed from the undamped screen
  // point.
  UpdateWorldPosition();
  if (_isDragging) {
    // The damped point becomes _currentPosition and therefore the next move's _previousPosition.
    // The distance still missing to the finger is part of the next delta, so the drag trails the
    // finger and catches up over later moves instead of losing that distance.
    _currentPosition = engine::Vector2(_previousPosition + ApplyDamping(engine::Vector2(_currentPosition - _previousPosition)));
    const std::shared_ptr<DragData> data = CreateDragData();
    Raise(_onDragging, "OnDragging", data);
    Raise(_onDraggingWithWorldPosition, "OnDraggingWithWorldPosition", data);
    Raise(_onDraggingWithWorldDelta, "OnDraggingWithWorldDelta", data);
    if (_lastVelocity.magnitude() > 0.01f) Raise(_onDragWithVelocity, "OnDragWithVelocity", data);
    if (_activeFingers.size() > 1) Raise(_onMultiFingerDrag, "OnMultiFingerDrag", data);
    FireFilteredEvents(data);
    // Tested only while a move is being fed, so a finger that rests without further UpdateDrag
    // calls raises nothing. The velocity is the last snapshot, which is renewed at most once per
    // interval.
    if (_lastVelocity.magnitude() < 0.01f && data->DeltaPosition.magnitude() < 0.1f) Raise(_onDragStopped, "OnDragStopped", data);
    return;
  }
  // The distance is measured from the start point and equality counts: with a threshold of 10, a
  // move from (0,0) to (6,8) begins the drag. The move that crosses it raises the began events but
  // no OnDragging, and a threshold of 0 begins on the first accepted move.
  if (engine::Vector2::Distance(_startPosition, _currentPosition) >= _dragThreshold) {
    _isDragging = true;
    const std::shared_ptr<DragData> data = CreateDragData();
    Raise(_onDragBegan, "OnDragBegan", data);
    Raise(_onDragBeganWithWorldPosition, "OnDragBeganWithWorldPosition", data);
    FireFilteredEvents(data);
  }
}

// Keeps the finger list and the three maps in step. The erase preserves the order of the remaining
// fingers, which the First and Last modes depend on.
void DragInput::RemoveFinger(int fingerID) {
  _activeFingers.erase(std::remove(_activeFingers.begin(), _activeFingers.end(), fingerID), _activeFingers.end());
  _fingerPositions.Erase(fingerID);
  _fingerStartPositions.Erase(fingerID);
  _fingerStartedOverUI.Erase(fingerID);
}

void DragInput::EndDrag(int fingerID, engine::Vector2 endPosition) {
  if (!_isEnabled || !_isTracking) return;
  if (std::find(_activeFingers.begin(), _activeFingers.end(), fingerID) != _activeFingers.end()) {
    // The finger leaves before any payload is built, so OnDragFingerRemoved counts only the
    // fingers that stay, and OnDragEnded after the last lift reports a FingerCount of 0.
    RemoveFinger(fingerID);
    if (_isDragging && !_activeFingers.empty()) {
      _currentPosition = CalculateCurrentPosition();
      Raise(_onDragFingerRemoved, "OnDragFingerRemoved", CreateDragData());
      return;
    }
  }
  // Reached with fingers left when the threshold has not been crossed yet, or when the lifted
  // finger was never active, for example because it started over the UI. Tracking goes on for the
  // others.
  if (!_activeFingers.empty()) return;
  _currentPosition = endPosition;
  UpdateWorldPosition();
  if (_isDragging) {
    const std::shared_ptr<DragData> data = CreateDragData();
    Raise(_onDragEnded, "OnDragEnded", data);
    Raise(_onDragEndedWithWorldPosition, "OnDragEndedWithWorldPosition", data);
    // Momentum needs inertia, damping and a release speed above 0.1, so the default damping of -1
    // turns it off. The early return leaves _isTracking and _isDragging set during the phase, and
    // the reset is put off until UpdateInertia finishes. A release velocity of (400, 0) with
    // inertia 0.5 starts with a remaining delta of (200, 0, 0).
    if (_inertia > 0.0f && _damping > 0.0f && _lastVelocity.magnitude() > 0.1f) {
      _isInInertia = true;
      _remainingDelta = engine::Vector3(_lastVelocity.x * _inertia, _lastVelocity.y * _inertia, 0.0f);
      Raise(_onDragWithMomentum, "OnDragWithMomentum", data);
      return;
    }
  }
  ResetTracking();
}

// Each frame shrinks the remaining delta twice, first by damping over time and then by the share 1
// - _inertia. With damping 5, a frame of 0.02 s and inertia 0.8, a length of 100 becomes 90 and
// then 72. The screen position is not moved; listeners read the motion from InertiaVelocity. Below
// 0.01 the phase ends with a reset and without another OnDragInertia.
void DragInput::UpdateInertia() {
  const float a = engine::Clamp01(_damping * detail::DeltaTime());
  _remainingDelta = _remainingDelta * (1.0f - a);
  const float b = engine::Clamp01(1.0f - _inertia);
  const engine::Vector3 next = _remainingDelta * (1.0f - b);
  if (next.magnitude() < 0.01f) {
    _isInInertia = false;
    _remainingDelta = engine::Vector3::zero();
    ResetTracking();
    return;
  }
  _remainingDelta = next;
  Raise(_onDragInertia, "OnDragInertia", CreateDragData());
}

// Leaves the screen and world positions as they were, so the plain position queries still return
// the last drag's values. The finger containers must be emptied here because StartDrag recognises
// a new drag by an empty list.
void DragInput::ResetTracking() {
  _isTracking = _isDragging = _isInInertia = false;
  _trackingFingerID = -1;
  _activeFingers.clear();
  _fingerPositions.Clear();
  _fingerStartPositions.Clear();
  _fingerStartedOverUI.Clear();
  _lastVelocity = engine::Vector2::zero();
  _remainingDelta = engine::Vector3::zero();
  _pathProgress = 0.0f;
}

// --- positions -------------------------------------------------------------------------------------

engine::Vector2 DragInput::CalculateCurrentPosition() const {
  if (_activeFingers.empty()) return _currentPosition;
  // _activeFingers is in order of arrival, so First is the oldest finger still down and Last the
  // newest. If fingers 3 and 5 are down and 3 lifts, First switches to 5. A missing entry falls
  // through to the unchanged position.
  switch (_multiFingerMode) {
    case MultiFingerMode::Average: return CalculateScreenCenter(false);
    case MultiFingerMode::First:
      if (const engine::Vector2* p = _fingerPositions.Find(_activeFingers.front())) return *p;
      break;
    case MultiFingerMode::Last:
      if (const engine::Vector2* p = _fingerPositions.Find(_activeFingers.back())) return *p;
      break;
  }
  return _currentPosition;
}

// With usePrevious the average is taken over the points where the fingers started, not over their
// previous move. Fingers at (100,200) and (300,400) give (200,300), and an empty sum returns zero
// instead of dividing by a count of 0.
engine::Vector2 DragInput::CalculateScreenCenter(bool usePrevious) const {
  engine::Vector2 sum;
  int count = 0;
  for (int id : _activeFingers) {
    const engine::Vector2* latest = _fingerPositions.Find(id);
    if (!latest) continue;
    const engine::Vector2* start = usePrevious ? _fingerStartPositions.Find(id) : nullptr;
    sum = engine::Vector2(sum + (start ? *start : *latest));
    ++count;
  }
  return count > 0 ? engine::Vector2(sum / static_cast<float>(count)) : engine::Vector2::zero();
}

// The exponential makes the share depend on elapsed time: damping 10 and a frame of 0.02 s give 1
// - exp(-0.2), about 0.18, so a 100 pixel step becomes about 18.
engine::Vector2 DragInput::ApplyDamping(engine::Vector2 delta) const {
  if (_damping <= 0.0f) return delta;
  return engine::Vector2(delta * engine::Clamp01(1.0f - std::exp(-_damping * detail::DeltaTime())));
}

// The provider is preferred over a camera. With neither, the conversion leaves the old position in
// place. The path constraint runs last so that it works on the fresh position, and only if the
// source for the current path type holds at least two entries.
void DragInput::UpdateWorldPosition() {
  _lastWorldPosition = _currentWorldPosition;
  if (iCameraProvider* provider = CameraProviderOrNull()) {
    _currentWorldPosition = provider->ConvertScreenToWorld(_currentPosition, &Owner(), nullptr);
  } else if (engine::Camera* camera = ResolveCamera()) {
    _currentWorldPosition = camera->ScreenToWorldPoint(engine::Vector3(_currentPosition.x, _currentPosition.y, _conversionDistance));
  }
  const std::size_t sources = _pathType == PathType::TransformPath ? _transformPath.size() : _pathPoints.size();
  if (_constrainToPath && sources >= 2) ApplyPathConstraint(_currentWorldPosition);
}

// Each filter first checks for listeners, so the raycast and the UI query cost nothing when nobody
// subscribed.
void DragInput::FireFilteredEvents(const std::shared_ptr<DragData>& data) {
  if (!_onDragOnObject.Empty() && IsOverObject()) Raise(_onDragOnObject, "OnDragOnObject", data);
  if (!_onDragInBounds.Empty() && _screenBounds.width > 0.0f && _screenBounds.height > 0.0f &&
      IsDragInBounds(_screenBounds)) {
    Raise(_onDragInBounds, "OnDragInBounds", data);
  }
  if (!_onDragNotOverUI.Empty() && !InputUIExtensions::IsPositionOnUI(_currentPosition, _trackingFingerID)) {
    Raise(_onDragNotOverUI, "OnDragNotOverUI", data);
  }
}

bool DragInput::IsOverObject() const {
  engine::Camera* camera = ResolveCamera();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(_currentPosition.x, _currentPosition.y, 0.0f));
  engine::RaycastHit hit;
  return world->Raycast(ray.origin, ray.direction, hit, engine::Infinity, _raycastLayers);
}

// Sensitivity scales the deltas and DragDistance, but not Velocity, Direction or the screen
// positions. With sensitivity 2 and a drag from (0,0) to (30,40), TotalDelta is (60,80) and
// DragDistance 100, while GetTotalDragDistance answers 50.
std::shared_ptr<DragData> DragInput::CreateDragData() {
  std::shared_ptr<DragData> data = _records->Drags.Get();
  std::shared_ptr<InputData> input = _records->Inputs.Get();
  input->FingerID = _trackingFingerID;
  input->ScreenPosition = _currentPosition;
  input->StartTime = _startTime;
  data->InputData = std::move(input);
  data->StartScreenPosition = _startPosition;
  data->CurrentScreenPosition = _currentPosition;
  const engine::Vector2 step(_currentPosition - _previousPosition);
  data->DeltaPosition = engine::Vector2(step * _sensitivity);
  data->TotalDelta = engine::Vector2((_currentPosition - _startPosition) * _sensitivity);
  data->DragDistance = data->TotalDelta.magnitude();
  data->DragDuration = detail::Now() - _startTime;
  data->Velocity = _lastVelocity.magnitude();
  data->WorldPosition = _currentWorldPosition;
  data->WorldDelta = _currentWorldPosition - _lastWorldPosition;
  data->FingerCount = static_cast<int>(_activeFingers.size());
  data->ScreenCenter = GetDragScreenCenter();
  data->IsInInertia = _isInInertia;
  data->InertiaVelocity = _remainingDelta;
  // Direction follows the last step, whereas AngleDegrees below is measured from the start point,
  // so the two differ on a curved drag.
  data->Direction = detail::NormalizedOrZero(step);
  data->AngleDegrees = GetDragAngleDegrees();
  return data;
}

// --- queries ---------------------------------------------------------------------------------------

float DragInput::GetTotalDragDistance() const {
  return _isDragging || _isInInertia ? engine::Vector2::Distance(_startPosition, _currentPosition) : 0.0f;
}

float DragInput::GetDragDistanceThisFrame() const {
  return _isDragging ? engine::Vector2::Distance(_previousPosition, _currentPosition) : 0.0f;
}

engine::Vector2 DragInput::GetDragDirection() const { return detail::NormalizedOrZero(engine::Vector2(_currentPosition - _previousPosition)); }

// Measured from the start point to the current one; GetDragDirection is normalised too but covers
// only the last step.
engine::Vector2 DragInput::GetDragDirectionNormalized() const {
  return detail::NormalizedOrZero(engine::Vector2(_currentPosition - _startPosition));
}

float DragInput::GetDragDuration() const { return _isTracking ? detail::Now() - _startTime : 0.0f; }

// The angle is counted from the positive x axis in the range -180 to 180. A drag from (0,0) to
// (0,50) gives 90, and no movement gives 0.
float DragInput::GetDragAngleDegrees() const {
  return std::atan2(_currentPosition.y - _startPosition.y, _currentPosition.x - _startPosition.x) * kRadToDeg;
}

engine::Vector3 DragInput::GetDragWorldDelta() const {
  iCameraProvider* provider = CameraProviderOrNull();
  // Zero can also mean that there is no provider; the camera fallback used for world positions
  // does not apply here.
  return provider ? provider->ConvertScreenDelta(_previousPosition, _currentPosition) : engine::Vector3::zero();
}

engine::Vector2 DragInput::GetDragScreenCenter() const {
  return _activeFingers.empty() ? _currentPosition : CalculateScreenCenter(false);
}

engine::Vector2 DragInput::GetLastDragScreenCenter() const {
  return _activeFingers.empty() ? _previousPosition : CalculateScreenCenter(true);
}

bool DragInput::IsDragInBounds(const engine::Rect& bounds) const {
  const engine::Vector2 p = _currentPosition;
  // The lower edges are inside and the upper edges outside, so with x = 0 and width = 100 a point
  // at 100 is out and two adjoining rectangles never both claim it.
  return bounds.x <= p.x && p.x < bounds.x + bounds.width && bounds.y <= p.y && p.y < bounds.y + bounds.height;
}

// The order is lock, then bounds, then snapping, so bounds also act on a locked axis. Modes other
// than Free apply locks and bounds, and only Snap with a positive size rounds.
engine::Vector3 DragInput::ApplyConstraints(engine::Vector3 position) const {
  if (_dragMode == DragMode::Free) return position;
  if (_constraints.lockX) position.x = _startPosition.x;
  if (_constraints.lockY) position.y = _startPosition.y;
  if (_constraints.lockZ) position.z = 0.0f;
  // Sorting the two bounds first keeps std::clamp defined, since it requires the low value not to
  // exceed the high one.
  position.x = std::clamp(position.x, std::min(_constraints.minBounds.x, _constraints.maxBounds.x), std::max(_constraints.minBounds.x, _constraints.maxBounds.x));
  position.y = std::clamp(position.y, std::min(_constraints.minBounds.y, _constraints.maxBounds.y), std::max(_constraints.minBounds.y, _constraints.maxBounds.y));
  position.z = std::clamp(position.z, std::min(_constraints.minBounds.z, _constraints.maxBounds.z), std::max(_constraints.minBounds.z, _constraints.maxBounds.z));
  if (_dragMode == DragMode::Snap && _constraints.snapSize > 0.0f) {
    // With size 2, a value of 5 is 2.5 steps and goes to 4, while 7 is 3.5 steps and goes to 8.
    position.x = SnapAxis(position.x, _constraints.snapSize);
    position.y = SnapAxis(position.y, _constraints.snapSize);
    position.z = SnapAxis(position.z, _constraints.snapSize);
  }
  return position;
}

// --- path constraint -----------------------------------------------------------------------------

void DragInput::SetDragPath(std::vector<engine::Vector3> pathPoints, PathType pathType) {
  _pathPoints = std::move(pathPoints);
  _pathType = pathType;
  // The polyline is rebuilt lazily, on the next PathPolyline or ApplyPathConstraint call. Code
  // that writes the public path fields directly does not set this flag, so a change made after a
  // rebuild has to go through a setter to be seen.
  _isPathDirty = true;
}

void DragInput::SetDragTransformPath(std::vector<engine::Handle<engine::Object>> transformPath) {
  _transformPath = std::move(transformPath);
  _pathType = PathType::TransformPath;
  _isPathDirty = true;
}

void DragInput::SetPathConstraintEnabled(bool enabled) {
  _constrainToPath = enabled;
  // Enabling again also re-reads the objects of a transform path, whose positions are copied into
  // the cache only at a rebuild.
  if (enabled) _isPathDirty = true;
}

const std::vector<engine::Vector3>& DragInput::PathPolyline() {
  if (_isPathDirty) RebuildPathCache();
  return _cachedPathPoints;
}

void DragInput::RebuildPathCache() {
  // Clearing first matters because a path with too few points matches no branch below. The cache
  // then stays empty and ApplyPathConstraint leaves the position alone.
  _cachedPathPoints.clear();
  if (_pathType == PathType::TransformPath && _transformPath.size() > 1) {
    for (const auto& t : _transformPath) {
      // An object that is gone is skipped, which joins its neighbours with a straight segment.
      if (const engine::Object* object = t.Get()) _cachedPathPoints.push_back(object->Transform().position());
    }
  } else if (_pathType == PathType::Bezier && _pathPoints.size() > 2) {
    GenerateBezierPath(_pathPoints, 20);
  } else if (_pathType == PathType::Linear && _pathPoints.size() > 1) {
    _cachedPathPoints = _pathPoints;
  }
  _isPathDirty = false;
}

void DragInput::GenerateBezierPath(const std::vector<engine::Vector3>& p, int segments) {
  const auto sample = [&](auto&& curve) {
    // The loop includes both ends, so 20 segments give 21 points.
    for (int i = 0; i <= segments; ++i) _cachedPathPoints.push_back(curve(static_cast<float>(i) / static_cast<float>(segments)));
  };
  if (p.size() == 3) {
    sample([&](float t) { return CalculateQuadraticBezier(p[0], p[1], p[2], t); });
  } else if (p.size() == 4) {
    sample([&](float t) { return CalculateCubicBezier(p[0], p[1], p[2], p[3], t); });
  } else if (p.size() >= 5) {
    // Neighbouring pieces share an end point: 7 points make two pieces, 0 to 3 and 3 to 6. The
    // shared point is stored twice, and the zero-length segment this creates is handled by the
    // length checks in the projection. Points beyond the last full piece are not used.
    const std::size_t pieces = (p.size() - 1) / 3;
    for (std::size_t k = 0; k < pieces; ++k) {
      const std::size_t i = 3 * k;
      sample([&](float t) { return CalculateCubicBezier(p[i], p[i + 1], p[i + 2], p[i + 3], t); });
    }
  }
}

float DragInput::GetTotalPathLength() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < _cachedPathPoints.size(); ++i) {
    length += engine::Vector3::Distance(_cachedPathPoints[i - 1], _cachedPathPoints[i]);
  }
  return length;
}

// Sums the cached segments up to the point, without rebuilding a dirty cache. For (0,0,0),
// (3,0,0), (3,4,0), index 1 gives 3 and index 2 gives 7; index 0 gives 0, and an index past the
// end gives the whole length.
float DragInput::GetDistanceToPathPoint(int pointIndex) const {
  float length = 0.0f;
  for (int i = 1; i <= pointIndex && i < static_cast<int>(_cachedPathPoints.size()); ++i) {
    length += engine::Vector3::Distance(_cachedPathPoints[static_cast<std::size_t>(i - 1)], _cachedPathPoints[static_cast<std::size_t>(i)]);
  }
  return length;
}

// Projects the position onto every segment and keeps the nearest hit. On the path (0,0,0),
// (3,0,0), (3,4,0), the position (4,2,0) is about 2.24 from the first segment and 1 from the
// second, so it lands on (3,2,0) with progress (3 + 2) / 7, about 0.71.
void DragInput::ApplyPathConstraint(engine::Vector3& worldPosition) {
  if (_isPathDirty) RebuildPathCache();
  if (_cachedPathPoints.size() < 2) return;
  const float total = GetTotalPathLength();
  float bestDistance = engine::Infinity;
  engine::Vector3 best = worldPosition;
  float progress = 0.0f;
  for (std::size_t i = 0; i + 1 < _cachedPathPoints.size(); ++i) {
    const engine::Vector3& a = _cachedPathPoints[i];
    const engine::Vector3& b = _cachedPathPoints[i + 1];
    const engine::Vector3 projected = ProjectPointOnLineSegment(worldPosition, a, b);
    const float distance = engine::Vector3::Distance(projected, worldPosition);
    // On a tie the earlier segment stays, and written this way a NaN distance can never win.
    if (!(distance < bestDistance)) continue;
    bestDistance = distance;
    best = projected;
    // A path of almost no length would divide by about zero, so progress stays 0.
    if (total > 0.001f) {
      const float into = engine::Vector3::Distance(a, b) < 0.001f ? 0.0f : engine::Vector3::Distance(a, projected);
      progress = (GetDistanceToPathPoint(static_cast<int>(i)) + into) / total;
    }
  }
  // Without snapping, a position farther away than the tolerance stays free, but the progress of
  // its nearest path point is still recorded.
  if (_snapToPath || bestDistance <= _pathTolerance) worldPosition = best;
  // Clamping takes precedence, so _loopPath has an effect only when _clampProgress is off. Looping
  // then maps the end of the path, 1.0, back to 0.
  if (_clampProgress) {
    progress = engine::Clamp01(progress);
  } else if (_loopPath) {
    progress = engine::Clamp01(progress - std::floor(progress));
  }
  _pathProgress = progress;
}

}  // namespace CoreModules::InputManagerSystem
