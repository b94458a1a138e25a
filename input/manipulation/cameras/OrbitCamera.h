#pragma once
// A camera on a sphere around a pivot (the target plus an offset): one-finger drags turn it,
// pinches and the wheel change the distance, a ray from the pivot pulls it in front of
// obstacles. Position and distance ease each frame and the camera faces the pivot; the
// per-frame step runs also while the controller does not listen to input.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "input/manipulation/cameras/BaseCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class OrbitCamera : public BaseCameraController {
 public:
  static constexpr float MIN_DISTANCE_THRESHOLD = 0.1f;
  static constexpr float MIN_PITCH_LIMIT = -89.0f;
  static constexpr float MAX_PITCH_LIMIT = 89.0f;
  static constexpr float SMOOTHING_TIME_MULTIPLIER = 0.1f;
  static constexpr float SCROLL_INPUT_THRESHOLD = 0.01f;
  static constexpr float GIZMO_TARGET_SIZE = 0.3f;

  engine::Handle<engine::Transform> _target;
  engine::Vector3 _targetOffset;
  float _distance = 10.0f;
  float _minDistance = 2.0f;
  float _maxDistance = 20.0f;
  float _rotationSpeed = 0.3f;
  float _initialYaw = 0.0f;
  float _initialPitch = 30.0f;
  float _minPitch = -80.0f;
  float _maxPitch = 80.0f;
  float _zoomSpeed = 0.1f;
  float _mouseWheelSpeed = 2.0f;
  float _rotationDamping = 0.9f;
  float _zoomDamping = 0.9f;
  bool _enableCollision = true;
  std::uint32_t _collisionLayers = ~0u;
  float _collisionPadding = 0.2f;
  bool _allowRotation = true;
  bool _allowZoom = true;

  void ResetCamera() override { ResetToDefault(); }
  void SetTarget(engine::Transform* newTarget) override;
  void SetDistance(float distance);
  bool IsValidDistance(float distance) const;
  void SetRotation(float yaw, float pitch);
  void ResetToDefault();
  void SetControlEnabled(bool rotation, bool zoom);
  void SetCollisionEnabled(bool enabled) { _enableCollision = enabled; }

  float CurrentYaw() const { return _currentYaw; }
  float CurrentPitch() const { return _currentPitch; }
  float TargetDistance() const { return _targetDistance; }
  float CurrentDistance() const { return _currentDistance; }
  bool IsDragging() const { return _isDragging; }

  // The collision step: where the camera may stand on the way from pivot to desired.
  engine::Vector3 CheckCollision(const engine::Vector3& pivot, const engine::Vector3& desired) const;
  // The validation a scene editor runs after a value is edited.
  void Validate() { ValidateConfiguration(); }

 protected:
  std::string_view ClassTag() const override { return "OrbitCamera"; }
  void OnStart() override { Initialize(); }
  void OnLateUpdate() override { UpdateOrbitPosition(); }
  void ValidateConfiguration() override;
  void SubscribeToInputEvents() override;
  void UnsubscribeFromInputEvents() override;

  void UpdateOrbitPosition();

  float _currentYaw = 0.0f;
  float _currentPitch = 0.0f;
  float _targetDistance = 10.0f;
  float _currentDistance = 10.0f;
  engine::Vector3 _velocity;
  float _distanceVelocity = 0.0f;
  bool _isDragging = false;

 private:
  void Initialize();
  void HandleDragBegan(const std::shared_ptr<DragData>& data);
  void HandleDragging(const std::shared_ptr<DragData>& data);
  void HandleDragEnded(const std::shared_ptr<DragData>& data);
  void HandlePinching(const std::shared_ptr<PinchData>& data);
  void HandleMouseWheelZoom();

  engine::Handle<InputManager> _subscribedTo;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
