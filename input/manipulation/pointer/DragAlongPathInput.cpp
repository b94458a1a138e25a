/*
 * Moves an object along a path by a single progress value. A press on the object starts a drag,
 * held frames set the target progress to the path sample nearest the pointer, and release may snap
 * to a waypoint. Inertia then moves the target on, smoothing brings the current progress after it,
 * and the object is placed on the path. Path points are local and are converted with the position,
 * rotation and scale captured in OnCreate, so that must run before progress is turned into a
 * position.
 */
#include "input/manipulation/pointer/DragAlongPathInput.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "input/manipulation/pointer/PointerSupport.h"

namespace CoreModules::InputManagerSystem::Pointer {

void DragAlongPathInput::SetConstraintRange(float min, float max) {
  _minProgress = std::clamp(min, MIN_PROGRESS, MAX_PROGRESS);
  _maxProgress = std::clamp(max, MIN_PROGRESS, MAX_PROGRESS);
  // Bounds given in reverse are accepted: 0.8 and 0.2 become a range from 0.2 to 0.8.
  if (_minProgress > _maxProgress) std::swap(_minProgress, _maxProgress);
}

void DragAlongPathInput::SetInertia(bool enable, float damping) {
  _enableInertia = enable;
  _inertiaDamping = std::clamp(damping, MIN_INERTIA_DAMPING, MAX_INERTIA_DAMPING);
}

void DragAlongPathInput::SetSnapping(bool enable, float threshold) {
  _enableSnapping = enable;
  _snapThreshold = std::clamp(threshold, MIN_SNAP_THRESHOLD, MAX_SNAP_THRESHOLD);
}

// Sends the stored fields through their own setters, so values assigned directly get the same
// limits.
void DragAlongPathInput::Validate() {
  SetSmoothing(_smoothing);
  SetConstraintRange(_minProgress, _maxProgress);
  SetSnapping(_enableSnapping, _snapThreshold);
  SetInertia(_enableInertia, _inertiaDamping);
}

engine::Vector3 DragAlongPathInput::GetPathPoint(float t) const {
  const auto lerp = [](const engine::Vector3& a, const engine::Vector3& b, float u) { return a + (b - a) * u; };
  const auto polyline = [&](float tt) {
    const int n = static_cast<int>(_waypoints.size());
    // Too few waypoints for a segment fall back to the straight line from start to end.
    if (n < 2) return lerp(_startPoint, _endPoint, std::clamp(tt, 0.0f, 1.0f));
    const float s = static_cast<float>(n - 1) * tt;
    // With 5 waypoints and progress 0.6, s is 2.4: segment 2, 40 percent along. The upper limit of
    // n - 2 lets progress 1 end the last segment and not read past the list.
    const int i = std::clamp(static_cast<int>(std::floor(s)), 0, n - 2);
    return lerp(_waypoints[static_cast<std::size_t>(i)], _waypoints[static_cast<std::size_t>(i + 1)], std::clamp(s - static_cast<float>(i), 0.0f, 1.0f));
  };
  switch (_pathType) {
    case PathType::Linear: return lerp(_startPoint, _endPoint, std::clamp(t, 0.0f, 1.0f));
    case PathType::BezierCurve: {
      const float u = 1.0f - t;
      // The four weights add up to 1; at 0.5 they are 0.125, 0.375, 0.375 and 0.125. Progress 0
      // gives the start point and 1 the end point.
      return _startPoint * (u * u * u) + _controlPoint1 * (3.0f * u * u * t) + _controlPoint2 * (3.0f * u * t * t) + _endPoint * (t * t * t);
    }
    case PathType::Waypoints: return polyline(t);
    case PathType::CatmullRomSpline: {
      const int n = static_cast<int>(_waypoints.size());
      // A spline span needs four waypoints, so shorter lists are followed as straight segments.
      if (n < 4) return polyline(t);
      // The first and last waypoints only shape the curve, which leaves n - 3 spans. With 6
      // waypoints and progress 0.5, s is 1.5, halfway between waypoints 2 and 3.
      const float s = static_cast<float>(n - 3) * t;
      const int i = std::clamp(static_cast<int>(std::floor(s)), 0, n - 4);
      const float u = s - static_cast<float>(i);
      const auto& p0 = _waypoints[static_cast<std::size_t>(i)];
      const auto& p1 = _waypoints[static_cast<std::size_t>(i + 1)];
      const auto& p2 = _waypoints[static_cast<std::size_t>(i + 2)];
      const auto& p3 = _waypoints[static_cast<std::size_t>(i + 3)];
      // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring spans join without a gap.
      return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (u * u) + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (u * u * u)) * 0.5f;
    }
  }
  return _startPoint;
}

engine::Vector3 DragAlongPathInput::GetPositionOnPath(float t) const {
  const engine::Vector3 p = GetPathPoint(t);
  // Scale is applied first, then rotation, then the offset; another order would distort or
  // displace a rotated path.
  return _pathPosition + _pathRotation * engine::Vector3(p.x * _pathScale.x, p.y * _pathScale.y, p.z * _pathScale.z);
}

// Not const, because the Bounce mode also reverses the inertia.
float DragAlongPathInput::ApplyConstraints(float p) {
  const float min = _minProgress, max = _maxProgress;
  switch (_constraintMode) {
    case ConstraintMode::Clamp: return std::clamp(p, min, max);
    case ConstraintMode::Wrap: {
      const float span = max - min;
      if (!(span > 0.0f)) return min;  // an empty range has no remainder
      // In a range from 0 to 1, -0.25 becomes 0.75 and 1.25 becomes 0.25; the bounds themselves
      // are left as they are.
      if (p < min) return max - std::fmod(min - p, span);
      if (p > max) return min + std::fmod(p - max, span);
      return p;
    }
    case ConstraintMode::Bounce:
      if (p < min || p > max) {
        // The overshoot is cut off and not mirrored: in a range up to 1, 1.1 gives 1 and the glide
        // continues from there in reverse.
        _inertiaVelocity = -_inertiaVelocity;
        return p < min ? min : max;
      }
      return p;
  }
  return p;
}

// Tests evenly spaced samples including both ends, so the result is a multiple of 1 /
// PATH_SEGMENTS. On a tie the lower progress wins. The allowed range is not considered here;
// UpdateDrag applies it to the result.
float DragAlongPathInput::FindClosestProgressOnPath(const engine::Vector3& worldPoint) const {
  float best = 0.0f;
  float bestDistance = engine::Infinity;
  for (int i = 0; i <= PATH_SEGMENTS; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(PATH_SEGMENTS);
    const float d = engine::Vector3::Distance(GetPositionOnPath(t), worldPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = t;
    }
  }
  return best;
}

engine::Vector3 DragAlongPathInput::ScreenToWorldPosition(engine::Vector2 screen) const {
  const engine::Camera* camera = _mainCamera.Get();
  // Without a camera the object's own position stands in for the pointer.
  return camera ? ScreenToWorldOnZPlane(*camera, screen, Transform().position()) : Transform().position();
}

void DragAlongPathInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  // Captured once because this component moves its own transform; a path tied to the live position
  // would travel with the object.
  _pathPosition = Transform().position();
  _pathRotation = Transform().rotation();
  _pathScale = Transform().localScale();
  _isDragging = false;
  _currentProgress = _targetProgress = _minProgress;
  _velocity = engine::Vector3();
  _inertiaVelocity = 0.0f;
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
}

void DragAlongPathInput::RebuildPath() {
  engine::LineRenderer* line = _pathLineRenderer.Get();
  if (!line) return;
  line->SetPositionCount(PATH_SEGMENTS);
  // Dividing by one less than the number of points puts the last point at progress 1.
  for (int i = 0; i < PATH_SEGMENTS; ++i) line->SetPosition(i, GetPositionOnPath(static_cast<float>(i) / static_cast<float>(PATH_SEGMENTS - 1)));
  line->style.startColor = line->style.endColor = _pathColor;
}

void DragAlongPathInput::OnStart() {
  RebuildPath();
  Transform().SetPosition(GetPositionOnPath(_currentProgress));
}

void DragAlongPathInput::SetProgress(float progress) {
  // Both values are set together, otherwise smoothing would pull the object back towards the old
  // target.
  _currentProgress = _targetProgress = ApplyConstraints(progress);
  Transform().SetPosition(GetPositionOnPath(_currentProgress));
}

void DragAlongPathInput::ResetToStart() {
  SetProgress(_minProgress);
  // Leftover inertia or smoothing speed would carry the object away from the start again.
  _inertiaVelocity = 0.0f;
  _velocity = engine::Vector3();
  _isDragging = false;
}

void DragAlongPathInput::OnDisable() {
  // Ends a drag in progress without raising _onDragEnd.
  _isDragging = false;
  _inertiaVelocity = 0.0f;
  _velocity = engine::Vector3();
}

void DragAlongPathInput::UpdateDrag(engine::Vector2 screen) {
  const float p = FindClosestProgressOnPath(ScreenToWorldPosition(screen));
  const float previous = _targetProgress;
  _targetProgress = ApplyConstraints(p);
  // A frame of no length gives no velocity.
  const float dt = engine::Time::DeltaTime();
  // Measured on the constrained target in progress per second: a change of 0.02 in 0.01 seconds
  // gives 2. Pushing against a clamped end gives 0.
  if (_enableInertia) _inertiaVelocity = dt > 0.0f ? (_targetProgress - previous) / dt : 0.0f;
  _onDragging.Invoke(_targetProgress);
}

void DragAlongPathInput::EndDrag() {
  _isDragging = false;
  if (_enableSnapping) TrySnapToWaypoint();
  _onDragEnd.Invoke(_currentProgress);
}

void DragAlongPathInput::TrySnapToWaypoint() {
  // The other path types do not run through the waypoint list, so there is nothing to snap to.
  if (_pathType != PathType::Waypoints && _pathType != PathType::CatmullRomSpline) return;
  const int n = static_cast<int>(_waypoints.size());
  if (n < 2) return;
  int best = 0;
  float bestDistance = engine::Infinity;
  for (int i = 0; i < n; ++i) {
    // Waypoint i counts as progress i / (n - 1). With 5 waypoints and progress 0.55, the nearest
    // is waypoint 2 at 0.5, and a threshold of at least 0.05 accepts it.
    const float d = std::fabs(static_cast<float>(i) / static_cast<float>(n - 1) - _currentProgress);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (bestDistance > _snapThreshold) return;
  _currentProgress = _targetProgress = static_cast<float>(best) / static_cast<float>(n - 1);
  _onSnap.Invoke(best);
}

void DragAlongPathInput::OnUpdate() {
  // Without an input manager the pointer is ignored, but inertia, smoothing and placement still
  // run.
  if (_inputManager) {
    const PointerPhase phase = PrimaryPointerPhase();
    if (!_isDragging && phase == PointerPhase::Pressed) {
      if (IsPointerOver3D(_mainCamera.Get(), PrimaryPointerPosition(), Owner(), engine::Infinity)) {
        // Grabbing a gliding object stops its glide.
        _inertiaVelocity = 0.0f;
        _isDragging = true;
        _onDragStart.Invoke();
      }
    } else if (_isDragging && phase == PointerPhase::Held) {
      UpdateDrag(PrimaryPointerPosition());
    } else if (_isDragging && phase == PointerPhase::Released) {
      EndDrag();
    }
  }
  const float dt = engine::Time::DeltaTime();
  if (!_isDragging && _enableInertia && std::fabs(_inertiaVelocity) > 0.001f) {
    _targetProgress = ApplyConstraints(_targetProgress + _inertiaVelocity * dt);
    // A damping of 2 and a frame of 0.02 seconds keep 96 percent of the speed. The clamp stops a
    // long frame from making the factor negative and reversing the motion.
    _inertiaVelocity *= 1.0f - std::clamp(_inertiaDamping * dt, 0.0f, 1.0f);
  }
  if (_smoothing > 0.0f) {
    // SmoothDamp keeps its running speed in _velocity.x between frames, which is why resets clear
    // it.
    _currentProgress = engine::SmoothDamp(_currentProgress, _targetProgress, _velocity.x, _smoothing, dt);
  } else {
    _currentProgress = _targetProgress;
  }
  Transform().SetPosition(GetPositionOnPath(_currentProgress));
  if (_showProgressIndicator) {
    if (engine::Transform* indicator = _progressIndicator.Get()) indicator->SetPosition(GetPositionOnPath(_currentProgress));
  }
}

}  // namespace CoreModules::InputManagerSystem::Pointer
