#pragma once
// The shared base of the camera controllers: enabling subscribes to the input manager's
// events once, disabling unsubscribes; plus the smoothing and clamping helpers they share.
// A controller without an input manager receives no gestures; one without a camera on its
// object logs that once at creation and leaves its camera alone.

#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "input/core/InputManager.h"
#include "input/manipulation/cameras/iCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

class BaseCameraController : public engine::Component, public iCameraController {
 public:
  engine::Handle<InputManager> _inputManager;  // set in scene data; never looked up

  bool IsEnabled() const final { return _isEnabled; }
  engine::Camera* Camera() const final { return _camera.Get(); }

  void Enable() override;
  void Disable() override;
  void SetTarget(engine::Transform* /*target*/) override {}

  static float ClampValue(float value, float min, float max);
  static float ClampAngle(float angle, float min, float max);
  static engine::Vector2 ApplyDeadzone(const engine::Vector2& input, float deadzone);
  static bool IsInputSignificant(const engine::Vector2& input, float threshold);

 protected:
  BaseCameraController() = default;
  BaseCameraController(const BaseCameraController& other);

  virtual std::string_view ClassTag() const = 0;

  void OnCreate() override;
  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }

  virtual void ValidateConfiguration() = 0;
  virtual void SubscribeToInputEvents() = 0;
  virtual void UnsubscribeFromInputEvents() = 0;
  virtual void OnCameraEnabled() {}
  virtual void OnCameraDisabled() {}
  virtual void CacheComponents();

  // W/S forward and back, A/D left and right, Q/E down and up, normalised; times the
  // multiplier while left Shift is held.
  static engine::Vector3 ReadMoveKeys(float shiftMultiplier);

  float SmoothDampValue(float current, float target, float& velocity, float smoothTime) const;
  engine::Vector3 SmoothDampVector(const engine::Vector3& current, const engine::Vector3& target, engine::Vector3& velocity,
                                   float smoothTime) const;
  float ExponentialSmooth(float current, float target, float smoothFactor) const;
  engine::Vector3 ExponentialSmoothVector(const engine::Vector3& current, const engine::Vector3& target, float smoothFactor) const;

  engine::Handle<engine::Camera> _camera;
  bool _isEnabled = false;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers
