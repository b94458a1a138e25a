#pragma once
// Keeps its object on a fixed path (line, cubic Bezier, waypoint polyline or Catmull-Rom
// spline) and lets the pointer slide it along: the nearest of 51 samples gives a progress
// 0..1, held to a range (clamp, wrap, bounce), eased, carried by inertia and snapped to
// waypoints on release. Path points are in the object's space as placed at creation, so the
// object moving along the path never moves the path. Reads the primary pointer itself.

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::Pointer {

class iDragAlongPathInput {
 public:
  virtual ~iDragAlongPathInput() = default;
  virtual bool IsDragging() const = 0;
  virtual float CurrentProgress() const = 0;
  virtual engine::Vector3 CurrentPosition() const = 0;
  virtual engine::Event<>& OnDragStart() = 0;
  virtual engine::Event<float>& OnDragging() = 0;
  virtual engine::Event<float>& OnDragEnd() = 0;
  virtual engine::Event<int>& OnSnapToWaypoint() = 0;
  virtual void SetProgress(float progress) = 0;
  virtual void ResetToStart() = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class DragAlongPathInput : public engine::Component, public iDragAlongPathInput {
 public:
  enum class PathType { Linear = 0, BezierCurve = 1, Waypoints = 2, CatmullRomSpline = 3 };
  enum class ConstraintMode { Clamp = 0, Wrap = 1, Bounce = 2 };

  static constexpr float DEFAULT_SMOOTHING = 0.1f;
  static constexpr float MIN_SMOOTHING = 0.01f;
  static constexpr float MAX_SMOOTHING = 1.0f;
  static constexpr float SNAP_THRESHOLD = 0.05f;
  static constexpr int PATH_SEGMENTS = 50;
  static constexpr float MIN_PROGRESS = 0.0f;
  static constexpr float MAX_PROGRESS = 1.0f;
  static constexpr float MIN_INERTIA_DAMPING = 0.0f;
  static constexpr float MAX_INERTIA_DAMPING = 10.0f;
  static constexpr float MIN_SNAP_THRESHOLD = 0.0f;
  static constexpr float MAX_SNAP_THRESHOLD = 0.5f;

  engine::Handle<InputManager> _inputManager;
  PathType _pathType = PathType::Linear;
  engine::Vector3 _startPoint{0.0f, 0.0f, 0.0f};
  engine::Vector3 _endPoint{5.0f, 0.0f, 0.0f};
  engine::Vector3 _controlPoint1{1.5f, 1.0f, 0.0f};
  engine::Vector3 _controlPoint2{3.5f, 1.0f, 0.0f};
  std::vector<engine::Vector3> _waypoints;
  ConstraintMode _constraintMode = ConstraintMode::Clamp;
  float _minProgress = MIN_PROGRESS;
  float _maxProgress = MAX_PROGRESS;
  float _smoothing = DEFAULT_SMOOTHING;
  bool _enableInertia = false;
  float _inertiaDamping = 2.0f;
  bool _enableSnapping = false;
  float _snapThreshold = SNAP_THRESHOLD;
  bool _showPath = true;
  engine::Color _pathColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Handle<engine::LineRenderer> _pathLineRenderer;
  bool _showProgressIndicator = false;
  engine::Handle<engine::Transform> _progressIndicator;

  bool IsDragging() const override { return _isDragging; }
  float CurrentProgress() const override { return _currentProgress; }
  float TargetProgress() const { return _targetProgress; }
  float InertiaVelocity() const { return _inertiaVelocity; }
  engine::Vector3 CurrentPosition() const override { return Transform().position(); }
  engine::Event<>& OnDragStart() override { return _onDragStart; }
  engine::Event<float>& OnDragging() override { return _onDragging; }
  engine::Event<float>& OnDragEnd() override { return _onDragEnd; }
  engine::Event<int>& OnSnapToWaypoint() override { return _onSnap; }
  void SetProgress(float progress) override;
  void ResetToStart() override;
  void SetEnabled(bool enabled) override { engine::Component::SetEnabled(enabled); }

  void SetSmoothing(float smoothing) { _smoothing = std::clamp(smoothing, MIN_SMOOTHING, MAX_SMOOTHING); }
  void SetConstraintRange(float min, float max);
  void SetInertia(bool enable, float damping);
  void SetSnapping(bool enable, float threshold);
  void RebuildPath();
  void Validate();

  // The path point at t, in path space (before the placement) and in the world.
  engine::Vector3 GetPathPoint(float t) const;
  engine::Vector3 GetPositionOnPath(float t) const;
  float ApplyConstraints(float p);
  float FindClosestProgressOnPath(const engine::Vector3& worldPoint) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void UpdateDrag(engine::Vector2 screen);
  void EndDrag();
  void TrySnapToWaypoint();
  engine::Vector3 ScreenToWorldPosition(engine::Vector2 screen) const;

  engine::Handle<engine::Camera> _mainCamera;
  bool _isDragging = false;
  float _currentProgress = 0.0f, _targetProgress = 0.0f;
  engine::Vector3 _velocity;
  float _inertiaVelocity = 0.0f;
  // The placement path space is fixed to: the object's at creation.
  engine::Vector3 _pathPosition;
  engine::Quaternion _pathRotation;
  engine::Vector3 _pathScale{1.0f, 1.0f, 1.0f};
  engine::Event<> _onDragStart;
  engine::Event<float> _onDragging, _onDragEnd;
  engine::Event<int> _onSnap;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
