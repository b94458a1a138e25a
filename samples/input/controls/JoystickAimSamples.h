/*
 * Declares two components that are configured through public fields and driven by joystick events.
 * Both subscribe in OnStart, keep the latest stick vector privately, apply it once per frame and
 * give up their subscriptions in OnDestroy. Their setters mostly change target values, which the
 * per-frame methods then approach gradually.
 */
#pragma once
// Twin-stick aiming (one stick moves the character relative to the camera, the other turns
// an aim pivot with smoothing, auto-aim, a crosshair and rate-limited fire with recoil) and
// a third-person camera turned by a stick in orbit, follow or free-look mode, kept in front
// of obstacles, with a shake.

#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UIVirtualJoystick.h"

namespace CoreModules::InputManagerSystem::Examples {

// Speeds, limits and auto-aim settings are read on use and can change while running. The sticks
// and the fire button are read in OnStart only, so assigning them later subscribes nothing.
class JoystickAimingController : public engine::Component {
 public:
  engine::Handle<UI::UIVirtualJoystick> _movementJoystick, _aimingJoystick;
  engine::Handle<engine::UiButton> _fireButton;
  engine::Handle<engine::CharacterMover> _characterController;
  engine::Handle<engine::Object> _aimPivot;
  // Optional origin of the shot; when empty, shots leave from the pivot. The direction comes from
  // the pivot in both cases.
  engine::Handle<engine::Object> _weaponTransform;
  engine::Handle<engine::Camera> _mainCamera;
  float _moveSpeed = 5.0f;
  float _horizontalSensitivity = 150.0f, _verticalSensitivity = 100.0f;
  // Degrees, with negative looking up: the defaults allow 30 up and 60 down.
  float _minVerticalAngle = -30.0f, _maxVerticalAngle = 60.0f;
  float _aimSmoothSpeed = 10.0f;
  engine::Handle<engine::UiRect> _crosshair;
  float _crosshairDistance = 100.0f;
  bool _hideCrosshairWhenIdle = true;
  bool _enableAutoAim = true;
  float _autoAimRadius = 5.0f;
  float _autoAimStrength = 0.3f;
  // Measured in screen pixels from the crosshair, unlike _autoAimRadius, which is in world units
  // around the pivot.
  float _maxScreenDistance = 100.0f;
  // Layer mask shared by the auto-aim search and the shot's ray; 0 selects no layer.
  std::uint32_t _targetLayers = 0;
  engine::Handle<engine::Object> _bulletPrefab;
  float _fireRate = 5.0f;
  float _bulletSpeed = 50.0f;
  float _weaponRange = 100.0f;
  float _recoilStrength = 2.0f;
  bool _autoFire = false;
  // Compared with the length of the aim vector, so the default fires once the stick is more than
  // half way out.
  float _autoFireThreshold = 0.5f;
  bool _showDebugGizmos = true, _showAutoAimDebug = true;

  void SetEnabled(bool enabled);
  void SetSensitivity(float horizontal, float vertical) {
    _horizontalSensitivity = horizontal;
    _verticalSensitivity = vertical;
  }
  void SetAutoAim(bool enabled) { _enableAutoAim = enabled; }
  // Null until auto-aim picks a collider and again after a search that finds none. It is updated
  // only while auto-aim is on.
  engine::Collider* GetAutoAimTarget() const { return _currentAutoAimTarget.Get(); }
  void Fire();

  float TargetHorizontalAngle() const { return _targetHorizontalAngle; }
  float TargetVerticalAngle() const { return _targetVerticalAngle; }
  float CurrentVerticalAngle() const { return _currentVerticalAngle; }
  // Sets the targets alone and does not clamp them; the current angles follow over the next
  // updates.
  void SetTargetAngles(float horizontal, float vertical) {
    _targetHorizontalAngle = horizontal;
    _targetVerticalAngle = vertical;
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyAutoAim(float dt);

  engine::Vector2 _moveInput, _aimInput;
  float _currentHorizontalAngle = 0.0f, _currentVerticalAngle = 0.0f;
  float _targetHorizontalAngle = 0.0f, _targetVerticalAngle = 0.0f;
  // Far enough in the past that a shot at time 0 already passes the rate limit (1000 s against 0.2
  // s).
  float _lastFireTime = -1000.0f;
  engine::Handle<engine::Collider> _currentAutoAimTarget;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

class JoystickCameraController : public engine::Component {
 public:
  // Orbit circles the target by the stick angles, Follow keeps behind the target's facing, and
  // FreeLook turns on the spot and is the only mode that works without a target.
  enum class CameraMode { Orbit = 0, Follow = 1, FreeLook = 2 };

  engine::Handle<UI::UIVirtualJoystick> _cameraJoystick;
  CameraMode _cameraMode = CameraMode::Orbit;
  engine::Handle<engine::Object> _target;
  engine::Vector3 _targetOffset{0.0f, 1.5f, 0.0f};
  float _horizontalSpeed = 200.0f, _verticalSpeed = 100.0f;
  bool _invertVertical = false;
  float _minVerticalAngle = -20.0f, _maxVerticalAngle = 80.0f;
  // Starting value only: OnStart copies it to _targetDistance, and later changes go through
  // SetDistance or Zoom.
  float _distance = 5.0f;
  float _minDistance = 2.0f, _maxDistance = 10.0f;
  float _positionSmoothSpeed = 10.0f, _rotationSmoothSpeed = 10.0f;
  bool _enableCollision = true;
  std::uint32_t _collisionLayers = engine::Layers::Everything;
  float _cameraRadius = 0.2f;
  bool _showDebugGizmos = true;

  // Null clears the target, after which an Orbit or Follow camera stays where it is.
  void SetTarget(engine::Object* target) { _target = target ? engine::HandleOf(*target) : engine::Handle<engine::Object>(); }
  void SetDistance(float distance);
  void Zoom(float delta);
  void SetCameraMode(CameraMode mode) { _cameraMode = mode; }
  void ResetRotation();
  void Shake(float intensity, float duration);
  // The requested distance, not the measured one: an obstacle or the easing may have the camera
  // elsewhere.
  float GetCurrentDistance() const { return _targetDistance; }
  float Yaw() const { return _currentX; }
  float Pitch() const { return _currentY; }
  // The desired position for `desired` after the obstacle correction.
  engine::Vector3 CorrectForObstacles(const engine::Vector3& desired) const;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector2 _cameraInput;
  float _currentX = 0.0f, _currentY = 0.0f;
  float _targetDistance = 5.0f;
  engine::Vector3 _shakeOffset;
  engine::Fresh<engine::Tween> _shakeTween;
  engine::Fresh<engine::Subscription> _subscription;
};

}  // namespace CoreModules::InputManagerSystem::Examples
