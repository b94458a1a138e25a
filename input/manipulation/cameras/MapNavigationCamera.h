/*
 * Keeps a target and a velocity for each of pan, zoom and turn, so that input and smoothing meet
 * only in these fields. Zoom and turn also store a current value, while the pan reads its own from
 * the transform. The calls ending in To change a target and let the camera ease; the SetPosition,
 * SetZoom and SetRotation calls jump there.
 */
#pragma once
// A camera over a map: a drag grabs the ground and pans so the ground follows the finger, a
// pinch or the wheel zooms (orthographic size, or height for a perspective camera), a twist
// turns the view about the vertical. Pan, zoom and turn each ease toward a target every
// frame, also while the controller does not listen; an optional boundary holds the pan
// target.

#include "input/manipulation/cameras/BaseCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

// The settings are public, so code that writes them directly must keep _minZoom at or below
// _maxZoom and _boundaryMin at or below _boundaryMax on both axes; the clamps rely on it.
class MapNavigationCamera : public BaseCameraController {
 public:
  // Serves both as the floor for _minZoom and as the smallest gap between the two zoom limits.
  static constexpr float MIN_ZOOM_VALUE = 0.1f;
  static constexpr float MIN_SPEED_VALUE = 0.0f;
  static constexpr float MIN_TOP_DOWN_ANGLE = 30.0f;
  static constexpr float MAX_TOP_DOWN_ANGLE = 90.0f;
  // Gaps at or below this and the next two thresholds are left as they are, which lets the easing
  // come to rest.
  static constexpr float POSITION_THRESHOLD = 0.001f;
  static constexpr float ZOOM_THRESHOLD = 0.01f;
  static constexpr float ANGLE_THRESHOLD = 0.1f;
  static constexpr float SCROLL_INPUT_THRESHOLD = 0.01f;
  static constexpr float ANGLE_WRAP_VALUE = 360.0f;
  static constexpr float GIZMO_TARGET_RADIUS = 1.0f;
  static constexpr float GIZMO_CROSS_SIZE = 2.0f;

  // Decides whether the tilt is set at start and whether the boundary's y limits world z or world
  // y.
  bool _isTopDownView = true;
  float _topDownAngle = 60.0f;
  float _panSpeed = 1.0f;
  float _panDamping = 0.85f;
  bool _invertPan = false;
  float _minZoom = 5.0f;
  float _maxZoom = 50.0f;
  float _pinchZoomSpeed = 0.5f;
  float _scrollZoomSpeed = 2.0f;
  float _zoomDamping = 0.85f;
  bool _allowRotation = true;
  float _rotationSpeed = 0.5f;
  float _rotationDamping = 0.85f;
  bool _useBoundary = false;
  engine::Vector2 _boundaryMin{-100.0f, -100.0f};
  engine::Vector2 _boundaryMax{100.0f, 100.0f};

  void MoveTo(const engine::Vector3& position);
  void ZoomTo(float zoom);
  // Takes any finite angle, since OnLateUpdate wraps the difference; the view follows only while
  // _allowRotation is on.
  void RotateTo(float rotationY) { _targetRotationY = rotationY; }
  void FocusOn(const engine::Vector3& worldPoint, float zoom = -1.0f);
  void SetPosition(const engine::Vector3& position);
  void SetZoom(float zoom);
  void SetRotation(float rotationY);
  void ResetToDefault();
  void ResetCamera() override { ResetToDefault(); }
  void SetBoundary(const engine::Vector2& min, const engine::Vector2& max);
  // Enabling does not move the present pan target; it is clamped at the next drag step or MoveTo,
  // whereas SetBoundary clamps at once.
  void SetBoundaryEnabled(bool enabled) { _useBoundary = enabled; }
  // Switching off also halts a turn that is still easing; it resumes toward the stored target when
  // switched on again.
  void SetRotationEnabled(bool enabled) { _allowRotation = enabled; }
  void SetPanSpeed(float speed);
  bool IsValidZoom(float zoom) const { return zoom >= _minZoom && zoom <= _maxZoom; }

  const engine::Vector3& TargetPosition() const { return _targetPosition; }
  float TargetZoom() const { return _targetZoom; }
  float CurrentZoom() const { return _currentZoom; }
  float TargetRotationY() const { return _targetRotationY; }
  float CurrentRotationY() const { return _currentRotationY; }
  engine::Vector3 ScreenToWorldPosition(const engine::Vector2& screenPosition) const;

 protected:
  std::string_view ClassTag() const override { return "MapNavigationCamera"; }
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void ValidateConfiguration() override;
  void SubscribeToInputEvents() override;
  void UnsubscribeFromInputEvents() override;

 private:
  void HandleDragBegan(const std::shared_ptr<DragData>& data);
  void HandleDragging(const std::shared_ptr<DragData>& data);
  void HandleDragEnded(const std::shared_ptr<DragData>& data);
  void HandlePinching(const std::shared_ptr<PinchData>& data);
  void HandleRotateBegan(const std::shared_ptr<RotateData>& data);
  void HandleRotating(const std::shared_ptr<RotateData>& data);
  void HandleRotateEnded(const std::shared_ptr<RotateData>& data);
  engine::Vector3 ClampToBoundary(engine::Vector3 position) const;
  void ApplyZoom(float zoom);
  void ApplyRotationToTransform();

  bool _isOrthographic = false;
  engine::Vector3 _panVelocity;
  engine::Vector3 _targetPosition;
  engine::Vector3 _lastDragWorldPosition;
  bool _isDragging = false;
  // In world height for a perspective camera, in orthographic size otherwise.
  float _targetZoom = 0.0f, _currentZoom = 0.0f, _zoomVelocity = 0.0f;
  float _targetRotationY = 0.0f, _currentRotationY = 0.0f, _rotationVelocity = 0.0f;
  bool _isRotating = false;
  engine::Vector3 _initialPosition;
  float _initialZoom = 0.0f, _initialRotationY = 0.0f;
  // The manager that holds this object's handlers; empty while unsubscribed.
  engine::Handle<InputManager> _subscribedTo;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
