#pragma once
// The library's full drag recogniser: a scene component that turns the finger starts,
// moves and ends a host feeds it (StartDrag / UpdateDrag / EndDrag, or a TouchRouter) into
// drag events, with a threshold, sensitivity, damping of the per-move delta, release
// momentum with a decaying inertia phase, several fingers combined into one position, world
// positions, a path constraint and filtered events (over an object, in bounds, not over UI).
//
// It does not implement the input manager's iDragInput. By itself it only runs its inertia
// phase each frame. Times are scaled game seconds; positions screen pixels. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/core/SmallMap.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

enum class PathType : int { Linear = 0, Bezier = 1, TransformPath = 2 };
QV_ENUM_NAMES(PathType, Linear, Bezier, TransformPath)

class iDragInputFull : public iDragCore, public iGestureControl, public iDragAdvanced, public iDragConfiguration, public iDragQuery {};

class DragInput : public engine::Component, public iDragInputFull, public iTouchFeed {
 public:
  static constexpr float VELOCITY_SNAPSHOT_INTERVAL = 0.1f;

  // --- scene values ----------------------------------------------------------------------
  float _dragThreshold = 10.0f;
  float _sensitivity = 1.0f;
  float _damping = -1.0f;  // per second; 0 or less: off
  float _inertia = 0.0f;   // share of the release velocity kept; 0: no momentum
  engine::Handle<engine::Camera> _camera;  // none: the main camera
  CameraConversionMode _conversionMode = CameraConversionMode::FixedDistance;  // stored only
  float _conversionDistance = 10.0f;
  DragMode _dragMode = DragMode::Free;
  MultiFingerMode _multiFingerMode = MultiFingerMode::Average;
  DragConstraints _constraints;
  engine::Rect _screenBounds;  // a width or height of 0 or less: no OnDragInBounds
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  bool _ignoreStartedOverUI = true;
  bool _isEnabled = true;
  // Path constraint.
  bool _constrainToPath = false;
  PathType _pathType = PathType::Linear;
  std::vector<engine::Vector3> _pathPoints;
  std::vector<engine::Handle<engine::Object>> _transformPath;  // the objects whose transforms form it
  bool _snapToPath = true;
  float _pathTolerance = 1.0f;
  bool _loopPath = false;
  bool _clampProgress = true;

  DragInput() = default;
  DragInput(const DragInput& other);

  // --- events (iDragCore, iDragAdvanced) -------------------------------------------------------
  PayloadEvent<DragData>& OnDragBegan() override { return _onDragBegan; }
  PayloadEvent<DragData>& OnDragging() override { return _onDragging; }
  PayloadEvent<DragData>& OnDragEnded() override { return _onDragEnded; }
  PayloadEvent<DragData>& OnDragBeganWithWorldPosition() override { return _onDragBeganWithWorldPosition; }
  PayloadEvent<DragData>& OnDraggingWithWorldPosition() override { return _onDraggingWithWorldPosition; }
  PayloadEvent<DragData>& OnDragEndedWithWorldPosition() override { return _onDragEndedWithWorldPosition; }
  PayloadEvent<DragData>& OnDraggingWithWorldDelta() override { return _onDraggingWithWorldDelta; }
  PayloadEvent<DragData>& OnMultiFingerDrag() override { return _onMultiFingerDrag; }
  PayloadEvent<DragData>& OnDragFingerAdded() override { return _onDragFingerAdded; }
  PayloadEvent<DragData>& OnDragFingerRemoved() override { return _onDragFingerRemoved; }
  PayloadEvent<DragData>& OnDragOnObject() override { return _onDragOnObject; }
  PayloadEvent<DragData>& OnDragInBounds() override { return _onDragInBounds; }
  PayloadEvent<DragData>& OnDragNotOverUI() override { return _onDragNotOverUI; }
  PayloadEvent<DragData>& OnDragWithVelocity() override { return _onDragWithVelocity; }
  PayloadEvent<DragData>& OnDragWithMomentum() override { return _onDragWithMomentum; }
  PayloadEvent<DragData>& OnDragStopped() override { return _onDragStopped; }
  PayloadEvent<DragData>& OnDragInertia() override { return _onDragInertia; }

  // --- switch (iGestureControl; the typed forms answer for Drag only) -------------------------
  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  // Ends a drag in progress (CancelDrag).
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Drag && _isEnabled; }
  // A drag in progress raises OnDragEnded only; then the reset.
  void CancelDrag();

  // --- configuration ---------------------------------------------------------------------------
  void SetDragThreshold(float threshold) override;
  void SetDragSensitivity(float sensitivity) override { _sensitivity = sensitivity; }
  // Damping unchecked; inertia kept within 0..1.
  void SetDragSmoothing(float damping, float inertia) override;
  void SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode mode, float distance) override;
  void SetDragMode(DragMode mode) override { _dragMode = mode; }
  void SetDragConstraints(const DragConstraints& constraints) override { _constraints = constraints; }
  void SetMultiFingerMode(MultiFingerMode mode) override { _multiFingerMode = mode; }
  void SetDragScreenBounds(const engine::Rect& bounds) override { _screenBounds = bounds; }
  void SetDragRaycastLayers(std::uint32_t layers) override { _raycastLayers = layers; }
  void SetIgnoreStartedOverUI(bool ignore) override { _ignoreStartedOverUI = ignore; }

  // --- queries -----------------------------------------------------------------------------------
  engine::Vector2 GetPreviousScreenPosition() const override { return _previousPosition; }
  engine::Vector2 GetDeltaPosition() const override { return engine::Vector2(_currentPosition - _previousPosition); }
  float GetTotalDragDistance() const override;
  float GetDragDistanceThisFrame() const override;
  engine::Vector2 GetDragDirection() const override;
  engine::Vector2 GetDragDirectionNormalized() const override;
  engine::Vector2 GetDragVelocity() const override { return _lastVelocity; }
  float GetDragDuration() const override;
  float GetDragAngleDegrees() const override;
  engine::Vector3 GetDragWorldPosition() const override { return _currentWorldPosition; }
  engine::Vector3 GetDragWorldDelta() const override;
  int GetDragFingerCount() const override { return static_cast<int>(_activeFingers.size()); }
  const std::vector<int>& GetActiveDragFingers() override { return _activeFingers; }
  engine::Vector2 GetDragScreenCenter() const override;
  engine::Vector2 GetLastDragScreenCenter() const override;
  bool IsDragInBounds(const engine::Rect& bounds) const override;
  bool IsDragging() const override { return _isDragging; }
  bool IsMultiFingerDrag() const override { return _activeFingers.size() > 1; }
  bool IsTracking() const { return _isTracking; }
  bool IsInInertia() const { return _isInInertia; }

  // The constraint rule (free, locked axes, bounds, snapping); the drag steps never apply it.
  engine::Vector3 ApplyConstraints(engine::Vector3 position) const;

  // --- path constraint ---------------------------------------------------------------------------
  float GetPathProgress() const { return _pathProgress; }
  void SetDragPath(std::vector<engine::Vector3> pathPoints, PathType pathType);
  void SetDragTransformPath(std::vector<engine::Handle<engine::Object>> transformPath);
  void SetPathConstraintEnabled(bool enabled);
  // The polyline the constraint works on (rebuilt when dirty).
  const std::vector<engine::Vector3>& PathPolyline();

  // --- feed ----------------------------------------------------------------------------------------
  void StartDrag(int fingerID, engine::Vector2 position);
  void UpdateDrag(int fingerID, engine::Vector2 position);
  void EndDrag(int fingerID, engine::Vector2 endPosition);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { StartDrag(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateDrag(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override { EndDrag(fingerID, position); }
  // A cancelled finger ends its part of the drag like a lift.
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override { EndDrag(fingerID, position); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void UpdateInertia();
  engine::Vector2 CalculateCurrentPosition() const;
  engine::Vector2 CalculateScreenCenter(bool usePrevious) const;
  engine::Vector2 ApplyDamping(engine::Vector2 delta) const;
  void UpdateWorldPosition();
  void FireFilteredEvents(const std::shared_ptr<DragData>& data);
  bool IsOverObject() const;
  std::shared_ptr<DragData> CreateDragData();
  void ResetTracking();
  void RemoveFinger(int fingerID);
  engine::Camera* ResolveCamera() const;
  iCameraProvider* CameraProviderOrNull() const;
  void Raise(PayloadEvent<DragData>& event, std::string_view name, const std::shared_ptr<DragData>& data);
  // Path.
  void ApplyPathConstraint(engine::Vector3& worldPosition);
  void RebuildPathCache();
  void GenerateBezierPath(const std::vector<engine::Vector3>& controlPoints, int segments);
  float GetTotalPathLength() const;
  float GetDistanceToPathPoint(int pointIndex) const;

  bool _isTracking = false;
  bool _isDragging = false;
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition, _previousPosition, _currentPosition;
  float _startTime = 0.0f;
  std::vector<int> _activeFingers;
  SmallMap<int, engine::Vector2> _fingerPositions;
  SmallMap<int, engine::Vector2> _fingerStartPositions;
  SmallMap<int, bool> _fingerStartedOverUI;
  engine::Vector3 _remainingDelta;
  bool _isInInertia = false;
  engine::Vector2 _lastVelocity;
  engine::Vector3 _lastWorldPosition, _currentWorldPosition;
  float _lastSnapshotTime = 0.0f;
  engine::Handle<engine::Component> _cameraProvider;
  mutable engine::Handle<engine::Camera> _mainCamera;
  float _pathProgress = 0.0f;
  std::vector<engine::Vector3> _cachedPathPoints;
  bool _isPathDirty = true;
  engine::Fresh<PayloadRecords> _records;

  PayloadEvent<DragData> _onDragBegan, _onDragging, _onDragEnded, _onDragBeganWithWorldPosition,
      _onDraggingWithWorldPosition, _onDragEndedWithWorldPosition, _onDraggingWithWorldDelta, _onMultiFingerDrag,
      _onDragFingerAdded, _onDragFingerRemoved, _onDragOnObject, _onDragInBounds, _onDragNotOverUI, _onDragWithVelocity,
      _onDragWithMomentum, _onDragStopped, _onDragInertia;
};

}  // namespace CoreModules::InputManagerSystem
