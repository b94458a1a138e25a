/*
 * Declares five components that turn the device rotation from a GyroInput handle into something
 * visible, such as a copied rotation, a steering value or a camera pose. A rotation arrives as a
 * quaternion in a handler, and the accessors return what the component last stored. The tuning
 * fields are public and scene code writes them directly, so the clamping in a setter covers only
 * values passed through that setter. Each component returns kAfterGyroscope as its execution
 * order, and a new one that reads GyroInput at start needs the same.
 */
#pragma once
// Three samples on the gyroscope component: the rotation shown and copied onto an object, the
// device's roll turned into car steering, and a 360-degree viewer turned by the device or by
// drags.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UiText.h"
#include "input/gestures/GyroInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// Gyroscope samples start after the gyroscope component knows whether a device exists.
inline constexpr int kAfterGyroscope = 10;

class BasicGyroExample : public engine::Component {
 public:
  // None of the scenes in GyroScenes.cpp assigns this handle, here or in the other four
  // components. An empty handle is therefore a normal starting state, not a set-up error.
  engine::Handle<GyroInput> _gyroInput;
  engine::Handle<engine::Object> _targetObject;
  bool _applyRotation = true;
  bool _showDebug = true;
  engine::Handle<engine::UiText> _debugText;

  void ToggleGyro();
  void Calibrate();
  int ExecutionOrder() const override { return kAfterGyroscope; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnRotation(const engine::Quaternion& rotation);
  void Show(const std::string& text);
  engine::Subscription _rotationSub, _velocitySub;
};

class GyroSteering : public engine::Component {
 public:
  engine::Handle<GyroInput> _gyroInput;
  engine::Handle<engine::RigidBody> _carRigidbody;
  float _steeringSensitivity = 2.0f;
  float _maxSteeringAngle = 45.0f;
  // Runs straight from (0, 0) to (1, 1), so by default an input of 0.5 gives 0.5 and the curve
  // changes nothing. A different curve reshapes the response without touching sensitivity or
  // limits.
  engine::Curve _steeringCurve = engine::Curve::Linear(0, 0, 1, 1);
  float _deadZoneAngle = 5.0f;
  engine::Handle<engine::Object> _steeringWheel;
  engine::Vector3 _wheelRotationAxis{0, 0, 1};
  int _updateFrequency = 60;
  engine::Handle<engine::UiText> _debugText;

  // Reads 0 until a steering calculation has stored a result, which looks the same as a wheel held
  // straight.
  float SteeringAngle() const { return _currentSteeringAngle; }
  float NormalizedSteering() const { return _normalizedSteering; }
  // Returns the same field as NormalizedSteering(), so both names must keep giving one value.
  float GetSteeringInput() const { return _normalizedSteering; }
  float MaxSteeringAngle() const { return _maxSteeringAngle; }
  void CalibrateSteeringPosition();
  // A negative value becomes 0, so -1 stops the steering response instead of reversing its
  // direction. There is no upper bound.
  void SetSensitivity(float value) { _steeringSensitivity = value < 0 ? 0 : value; }
  void SetMaxSteeringAngle(float maxAngle);
  // Negative widths become 0, which stands for no dead zone. An angle is never below a negative
  // width in magnitude, so such a value would have no meaning.
  void SetDeadZone(float value) { _deadZoneAngle = value < 0 ? 0 : value; }
  void ApplySteeringToWheelColliders(engine::WheelCollider* frontLeft, engine::WheelCollider* frontRight);
  void ApplyArcadeSteering(float moveSpeed, float turnSpeed);
  // The steering calculation for one reported rotation.
  void CalculateSteering(const engine::Quaternion& rotation);
  int ExecutionOrder() const override { return kAfterGyroscope; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  float _currentSteeringAngle = 0;
  float _normalizedSteering = 0;
  engine::Vector3 _calibrationEuler;
  engine::Subscription _rotationSub;
};

class Gyro360Viewer : public engine::Component {
 public:
  engine::Handle<GyroInput> _gyroInput;
  engine::Handle<engine::Camera> _viewerCamera;
  bool _enableGyroByDefault = true;
  bool _allowToggle = true;
  bool _allowVerticalRotation = true;
  float _manualSensitivity = 2.0f;
  bool _enableInertia = true;
  float _inertiaDamping = 5.0f;
  int _updateFrequency = 30;
  float _smoothing = 0.4f;
  engine::Handle<engine::Object> _gyroIcon;
  engine::Handle<engine::UiText> _statusText;

  bool IsGyroActive() const { return _isGyroActive; }
  engine::Vector2 ManualRotation() const { return _manualRotation; }
  engine::Vector2 RotationVelocity() const { return _rotationVelocity; }
  void ToggleGyroMode();
  void ResetView();
  void SetSmoothing(float value);
  // Uses the same floor as the steering setters: -2 is stored as 0, so a drag cannot be made to
  // turn the view backwards through this call.
  void SetManualSensitivity(float value) { _manualSensitivity = value < 0 ? 0 : value; }
  int ExecutionOrder() const override { return kAfterGyroscope; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void EnterGyroMode();
  void LeaveGyroMode();
  void RefreshStatus();
  void OnGyroRotation(const engine::Quaternion& rotation);
  // The flag chooses between two limits and does not switch pitch off: 85 degrees when it is set,
  // 60 when it is clear. Both stay short of 90, where the view points straight up or down and yaw
  // can no longer be told from roll.
  float PitchLimit() const { return _allowVerticalRotation ? 85.0f : 60.0f; }

  bool _isGyroActive = false;
  engine::Vector2 _manualRotation;
  engine::Vector2 _rotationVelocity;
  engine::Quaternion _baseRotation = engine::Quaternion::identity();
  engine::Subscription _rotationSub;
};

}  // namespace CoreModules::InputManagerSystem::Examples

namespace CoreModules::InputManagerSystem::Examples {

class ARGyroCamera : public engine::Component {
 public:
  engine::Handle<GyroInput> _gyroInput;
  engine::Handle<engine::Camera> _arCamera;
  bool _invertY = false;
  float _sensitivity = 1.0f;
  int _updateFrequency = 30;
  float _smoothing = 0.2f;

  bool IsCalibrated() const { return _isCalibrated; }
  void CalibrateCamera();
  void SetSensitivity(float value) { _sensitivity = value < 0 ? 0 : value; }
  void SetSmoothing(float value);
  void ResetCamera();
  // The camera handler for one reported rotation.
  void OnGyroRotation(const engine::Quaternion& rotation);
  int ExecutionOrder() const override { return kAfterGyroscope; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Quaternion _initialRotation = engine::Quaternion::identity();
  engine::Quaternion _gyroInitialRotation = engine::Quaternion::identity();
  // Both reference rotations above start as identity, which is also a valid pose. This flag is
  // what separates a captured reference from the untouched default.
  bool _isCalibrated = false;
  engine::Subscription _rotationSub;
};

class VRHeadTracker : public engine::Component {
 public:
  engine::Handle<GyroInput> _gyroInput;
  engine::Handle<engine::Object> _vrCamera;
  bool _constrainPitch = true;
  float _minPitch = -85.0f;
  float _maxPitch = 85.0f;
  int _updateFrequency = 60;
  float _smoothing = 0.1f;
  bool _enableDriftCompensation = true;
  // Zero is the default, and the head tracking scene sets 90 to get yaw in quarter turns. It is
  // separate from the angle given to SnapTurn, which is chosen per call.
  float _snapRotationAngle = 0.0f;

  float CurrentYaw() const { return _currentYaw; }
  engine::Quaternion CenterRotation() const { return _centerRotation; }
  void RecenterView();
  void SnapTurn(float angle);
  void SetSmoothing(float value);
  void SetDriftCompensation(bool enable);
  void SetPitchConstraints(bool enable, float minPitch, float maxPitch);
  // The head handler for one reported rotation.
  void OnGyroRotation(const engine::Quaternion& rotation);
  int ExecutionOrder() const override { return kAfterGyroscope; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Quaternion _centerRotation = engine::Quaternion::identity();
  float _currentYaw = 0.0f;
  engine::Subscription _rotationSub;
};

}  // namespace CoreModules::InputManagerSystem::Examples
