/*
 * Gives tilt to other code in two ways: polling CurrentTilt and TiltAngle, which read the same
 * smoothed vector, or subscribing to OnTilt and OnTiltAngle. Code can depend on iTiltInput alone;
 * choice of axes and smoothing is offered only by the component. No touch feed is involved, as the
 * component hooks into the engine's start and update calls.
 */
#pragma once
// The accelerometer as a tilt: the reading minus a calibration reading, on the chosen axes,
// scaled, with a dead zone and optional smoothing, reported with its length. Main thread
// only; a frame allocates nothing.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

class iTiltInput {
 public:
  // Virtual, so an object can be destroyed through a pointer to this interface.
  virtual ~iTiltInput() = default;
  virtual engine::Vector3 CurrentTilt() const = 0;
  virtual float TiltAngle() const = 0;
  virtual engine::Event<const engine::Vector3&>& OnTilt() = 0;
  virtual engine::Event<float>& OnTiltAngle() = 0;
  virtual void Calibrate() = 0;
  virtual void SetSensitivity(float sensitivity) = 0;
  virtual void SetDeadZone(float deadZone) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class TiltInput : public engine::Component, public iTiltInput {
 public:
  // The values are bit flags, X 1, Y 2 and Z 4, and the combinations are their sums: XZ is 1 + 4 =
  // 5. Keep this if values are added.
  enum class TiltAxis { None = 0, X = 1, Y = 2, XY = 3, Z = 4, XZ = 5, YZ = 6, XYZ = 7 };
  static constexpr float MIN_SENSITIVITY = 0.1f, MAX_SENSITIVITY = 10.0f, MIN_DEAD_ZONE = 0.0f, MAX_DEAD_ZONE = 90.0f;
  static constexpr float DEFAULT_SENSITIVITY = 1.0f, DEFAULT_DEAD_ZONE = 5.0f, MIN_TILT_THRESHOLD = 0.001f, DEAD_ZONE_SCALE = 0.1f;

  // These settings are public, so a direct write skips the code of the matching setter.
  TiltAxis _tiltAxis = TiltAxis::XY;
  float _sensitivity = DEFAULT_SENSITIVITY;
  float _deadZone = DEFAULT_DEAD_ZONE;
  bool _calibrateOnStart = true;
  bool _enableSmoothing = true;
  float _smoothing = 0.5f;
  bool _showDebugLogs = false;

  TiltInput() = default;
  TiltInput(const TiltInput& other);

  engine::Vector3 CurrentTilt() const override { return _smoothedTilt; }
  // The length of the tilt vector, not an angle in degrees: a tilt of (3, 4, 0) gives 5.
  float TiltAngle() const override { return _smoothedTilt.magnitude(); }
  engine::Event<const engine::Vector3&>& OnTilt() override { return _onTilt; }
  engine::Event<float>& OnTiltAngle() override { return _onTiltAngle; }
  void Calibrate() override;
  void SetSensitivity(float sensitivity) override;
  void SetDeadZone(float deadZone) override;
  // Disabling also resets the tilt.
  void SetEnabled(bool enabled) override;
  void SetTiltAxis(TiltAxis axis) { _tiltAxis = axis; }
  void SetSmoothing(bool on) { _enableSmoothing = on; }
  void SetSmoothingAmount(float amount);
  void ResetTilt();
  void OnValidate();
  float DeadZoneThresholdSqr() const { return _deadZoneThresholdSqr; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Vector3 _calibrationOffset, _currentTilt, _smoothedTilt;
  float _deadZoneThresholdSqr = 0.0f;
  engine::Event<const engine::Vector3&> _onTilt;
  engine::Event<float> _onTiltAngle;
};

}  // namespace CoreModules::InputManagerSystem
