/*
 * Declares the gyroscope interface and the component that implements it. The component keeps a
 * current and a smoothed value for both rotation and angular velocity, and its readers return the
 * smoothed ones. The general gesture switches forward to EnableGesture, DisableGesture and
 * IsEnabled, so code that knows only iGestureControl can operate it as well.
 */
#pragma once
// The device gyroscope as events: the attitude with a calibration offset, an optional pull
// toward the identity (drift compensation), an optional pitch limit and smoothing, reported
// every frame, and the rotation rate when it is not negligible. Without a gyroscope the
// component switches itself off at start. Main thread only; a frame allocates nothing.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"

namespace CoreModules::InputManagerSystem {

class iGyroInput : public iGestureControl {
 public:
  virtual engine::Event<const engine::Quaternion&>& OnRotationChanged() = 0;
  virtual engine::Event<const engine::Vector3&>& OnAngularVelocityChanged() = 0;
  virtual bool IsAvailable() const = 0;
  virtual engine::Quaternion CurrentRotation() const = 0;
  virtual engine::Vector3 AngularVelocity() const = 0;
  virtual void Calibrate() = 0;
  // engine::Component has a SetEnabled too. A plain call on a GyroInput reaches the override
  // declared there, so switching the component itself takes the qualified name
  // engine::Component::SetEnabled.
  virtual void SetEnabled(bool enable) = 0;
  virtual void SetUpdateFrequency(int frequency) = 0;
};

class GyroInput : public engine::Component, public iGyroInput {
 public:
  static constexpr int MIN_UPDATE_FREQUENCY = 1, MAX_UPDATE_FREQUENCY = 60, DEFAULT_UPDATE_FREQUENCY = 60;
  static constexpr float MIN_SMOOTHING = 0.0f, MAX_SMOOTHING = 1.0f;
  static constexpr float DEFAULT_ROTATION_SMOOTHING = 0.3f, DEFAULT_VELOCITY_SMOOTHING = 0.5f;
  static constexpr float MIN_DRIFT_RATE = 0.0f, MAX_DRIFT_RATE = 1.0f, DEFAULT_DRIFT_RATE = 0.01f, DRIFT_THRESHOLD = 0.001f;
  static constexpr float MIN_PITCH_ANGLE = -90.0f, MAX_PITCH_ANGLE = 90.0f;
  // Being a squared limit, it belongs against a squared length: 0.001 corresponds to a rate of
  // about 0.0316.
  static constexpr float VELOCITY_THRESHOLD_SQR = 0.001f;
  static constexpr float ANGLE_NORMALIZATION_OFFSET = 180.0f, ANGLE_NORMALIZATION_RANGE = 360.0f;

  bool _enableOnStart = true;
  // The field is public and can be written without going through SetUpdateFrequency, so the limits
  // above are not enforced by the assignment itself.
  int _updateFrequency = DEFAULT_UPDATE_FREQUENCY;
  bool _enableSmoothing = true;
  float _rotationSmoothing = DEFAULT_ROTATION_SMOOTHING;
  float _velocitySmoothing = DEFAULT_VELOCITY_SMOOTHING;
  bool _enableDriftCompensation = true;
  float _driftCorrectionRate = DEFAULT_DRIFT_RATE;
  bool _constrainPitch = false;
  float _minPitch = MIN_PITCH_ANGLE;
  float _maxPitch = MAX_PITCH_ANGLE;

  GyroInput() = default;
  GyroInput(const GyroInput& other);

  // Returns the component's own event by reference, so a subscription made through the interface
  // lands on the member that belongs to this instance.
  engine::Event<const engine::Quaternion&>& OnRotationChanged() override { return _onRotationChanged; }
  engine::Event<const engine::Vector3&>& OnAngularVelocityChanged() override { return _onAngularVelocityChanged; }
  bool IsAvailable() const override { return _isGyroAvailable; }
  // The smoothed value, not _currentRotation, so with smoothing on it can trail the device.
  engine::Quaternion CurrentRotation() const override { return _smoothedRotation; }
  engine::Vector3 AngularVelocity() const override { return _smoothedAngularVelocity; }
  void Calibrate() override;
  // Switches the device gyroscope; the component's own state is untouched.
  void SetEnabled(bool enable) override;
  void SetUpdateFrequency(int frequency) override;

  bool IsEnabled() const;
  bool IsGestureEnabled() const override { return IsEnabled(); }
  void EnableGesture() override;
  void DisableGesture() override;
  // The gesture type is ignored: passing Tap with false disables the gyroscope just as any other
  // type would.
  void SetGestureEnabled(GestureType, bool enabled) override { enabled ? EnableGesture() : DisableGesture(); }
  // Also ignores the type and gives the same answer as the overload without one; callers cannot
  // use it to find out which gesture this component handles.
  bool IsGestureEnabled(GestureType) const override { return IsEnabled(); }

  void SetRotationSmoothing(float value);
  void SetVelocitySmoothing(float value);
  void SetDriftCompensation(bool on) { _enableDriftCompensation = on; }
  void SetPitchConstraints(bool enable, float minPitch, float maxPitch);
  void OnValidate();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Seed();

  // False until the component finds a gyroscope, so IsAvailable answers false on a freshly built
  // object.
  bool _isGyroAvailable = false;
  engine::Quaternion _currentRotation, _smoothedRotation, _calibrationOffset;
  engine::Vector3 _currentAngularVelocity, _smoothedAngularVelocity;
  engine::Event<const engine::Quaternion&> _onRotationChanged;
  engine::Event<const engine::Vector3&> _onAngularVelocityChanged;
};

}  // namespace CoreModules::InputManagerSystem
