// The gyroscope, tilt and shake components.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GyroInput.h"
#include "input/gestures/ShakeInput.h"
#include "input/gestures/TiltInput.h"

namespace CoreModules::InputManagerSystem {


// --- gyroscope -------------------------------------------------------------------------------------

GyroInput::GyroInput(const GyroInput& other)
    : engine::Component(other),
      iGyroInput(other),
      _enableOnStart(other._enableOnStart),
      _updateFrequency(other._updateFrequency),
      _enableSmoothing(other._enableSmoothing),
      _rotationSmoothing(other._rotationSmoothing),
      _velocitySmoothing(other._velocitySmoothing),
      _enableDriftCompensation(other._enableDriftCompensation),
      _driftCorrectionRate(other._driftCorrectionRate),
      _constrainPitch(other._constrainPitch),
      _minPitch(other._minPitch),
      _maxPitch(other._maxPitch) {}

// A device without a gyroscope disables the component here, and the methods that drive the sensor
// test _isGyroAvailable first.
void GyroInput::OnStart() {
  _isGyroAvailable = engine::Input::GyroAvailable();
  if (!_isGyroAvailable) {
    engine::Component::SetEnabled(false);
    return;
  }
  // The sensor takes an interval, not a rate, so 50 updates a second become 0.02. Clamping again
  // keeps a stored rate of 0 out of the division.
  engine::Input::SetGyroUpdateInterval(1.0f / static_cast<float>(std::clamp(_updateFrequency, MIN_UPDATE_FREQUENCY, MAX_UPDATE_FREQUENCY)));
  _currentRotation = _smoothedRotation = engine::Quaternion::identity();
  _currentAngularVelocity = _smoothedAngularVelocity = engine::Vector3::zero();
  if (_enableOnStart) engine::Input::SetGyroEnabled(true);
}

// True only when the component is enabled, the device has a gyroscope and the sensor itself is
// switched on.
bool GyroInput::IsEnabled() const { return Enabled() && _isGyroAvailable && engine::Input::GyroEnabled(); }

// Restarts both smoothed values from the device, so the blend in OnUpdate does not begin from
// values left over from before a pause.
void GyroInput::Seed() {
  _smoothedRotation = engine::Input::GyroAttitude();
  _smoothedAngularVelocity = engine::Input::GyroRotationRate();
}

// Switches on both the component and the sensor, whereas SetEnabled below switches the sensor
// alone.
void GyroInput::EnableGesture() {
  if (!_isGyroAvailable) return;
  engine::Component::SetEnabled(true);
  engine::Input::SetGyroEnabled(true);
  Seed();
}

void GyroInput::DisableGesture() {
  if (_isGyroAvailable) engine::Input::SetGyroEnabled(false);
  engine::Component::SetEnabled(false);
}

// Stores the inverse of the present attitude. OnUpdate multiplies it on the left of each reading,
// so holding this same pose gives the identity rotation and other poses are measured from it.
void GyroInput::Calibrate() {
  if (_isGyroAvailable) _calibrationOffset = engine::Input::GyroAttitude().inverse();
}

// Leaves the component's enabled state alone; with the sensor off, OnUpdate returns at its first
// test. This is why the calls that mean the component are written engine::Component::SetEnabled.
void GyroInput::SetEnabled(bool enable) {
  if (!_isGyroAvailable) return;
  engine::Input::SetGyroEnabled(enable);
  if (enable) Seed();
}

void GyroInput::SetUpdateFrequency(int frequency) {
  _updateFrequency = std::clamp(frequency, MIN_UPDATE_FREQUENCY, MAX_UPDATE_FREQUENCY);
  if (_isGyroAvailable) engine::Input::SetGyroUpdateInterval(1.0f / static_cast<float>(_updateFrequency));
}

void GyroInput::SetRotationSmoothing(float value) { _rotationSmoothing = std::clamp(value, MIN_SMOOTHING, MAX_SMOOTHING); }
void GyroInput::SetVelocitySmoothing(float value) { _velocitySmoothing = std::clamp(value, MIN_SMOOTHING, MAX_SMOOTHING); }

void GyroInput::SetPitchConstraints(bool enable, float minPitch, float maxPitch) {
  _constrainPitch = enable;
  _minPitch = std::clamp(minPitch, MIN_PITCH_ANGLE, MAX_PITCH_ANGLE);
  _maxPitch = std::clamp(maxPitch, MIN_PITCH_ANGLE, MAX_PITCH_ANGLE);
  // std::clamp in OnUpdate needs its lower bound not above its upper one, so reversed limits are
  // swapped: 30 and -30 become -30 to 30.
  if (_minPitch > _maxPitch) std::swap(_minPitch, _maxPitch);
}

// Brings directly edited fields into the ranges the setters keep. The frequency is clamped in
// place, since its setter would also reach for the sensor.
void GyroInput::OnValidate() {
  _updateFrequency = std::clamp(_updateFrequency, MIN_UPDATE_FREQUENCY, MAX_UPDATE_FREQUENCY);
  _driftCorrectionRate = std::clamp(_driftCorrectionRate, MIN_DRIFT_RATE, MAX_DRIFT_RATE);
  SetRotationSmoothing(_rotationSmoothing);
  SetVelocitySmoothing(_velocitySmoothing);
  SetPitchConstraints(_constrainPitch, _minPitch, _maxPitch);
}

void GyroInput::OnUpdate() {
  if (!_isGyroAvailable || !engine::Input::GyroEnabled()) return;
  const float dt = detail::DeltaTime();
  engine::Quaternion rotation(_calibrationOffset * engine::Input::GyroAttitude());
  // Kept before the pitch limit and smoothing, so the current rotation is the calibrated reading
  // while listeners receive the smoothed one.
  _currentRotation = rotation;
  if (_enableDriftCompensation && _driftCorrectionRate > DRIFT_THRESHOLD) {
    rotation = engine::Slerp(rotation, engine::Quaternion::identity(), _driftCorrectionRate * dt);
  }
  if (_constrainPitch) {
    const engine::Vector3 e = rotation.eulerAngles();
    // Wraps the pitch into a span that starts at minus the offset, so that limits on both sides of
    // zero can be compared with it. Were the offset 180 and the range 360, a pitch of 350 would
    // become 530, then 170, then -10. The floor also handles negative angles, and the inner clamp
    // absorbs rounding at the ends of the span.
    float pitch = e.x + ANGLE_NORMALIZATION_OFFSET;
    pitch = std::clamp(pitch - ANGLE_NORMALIZATION_RANGE * std::floor(pitch / ANGLE_NORMALIZATION_RANGE), 0.0f, ANGLE_NORMALIZATION_RANGE) -
            ANGLE_NORMALIZATION_OFFSET;
    rotation = engine::Quaternion::Euler(std::clamp(pitch, _minPitch, _maxPitch), e.y, e.z);
  }
  // The smoothing value is the share of the old rotation that is kept: at 0.8 each frame covers a
  // fifth of the remaining way. With smoothing off the new rotation is taken whole.
  _smoothedRotation = _enableSmoothing ? engine::Slerp(_smoothedRotation, rotation, 1.0f - _rotationSmoothing) : rotation;
  detail::RaiseGuarded(_onRotationChanged, "GyroInput", "OnRotationChanged", _smoothedRotation);
  _currentAngularVelocity = engine::Input::GyroRotationRate();
  _smoothedAngularVelocity = _enableSmoothing ? engine::Lerp(_smoothedAngularVelocity, _currentAngularVelocity, engine::Clamp01(1.0f - _velocitySmoothing))
                                              : _currentAngularVelocity;
  // Rotation is reported on every update that gets this far, but angular velocity only above a
  // small threshold. Comparing squares avoids a square root.
  if (_smoothedAngularVelocity.sqrMagnitude() > VELOCITY_THRESHOLD_SQR) {
    detail::RaiseGuarded(_onAngularVelocityChanged, "GyroInput", "OnAngularVelocityChanged", _smoothedAngularVelocity);
  }
}

// --- tilt ------------------------------------------------------------------------------------------

TiltInput::TiltInput(const TiltInput& other)
    : engine::Component(other),
      iTiltInput(other),
      _tiltAxis(other._tiltAxis),
      _sensitivity(other._sensitivity),
      _deadZone(other._deadZone),
      _calibrateOnStart(other._calibrateOnStart),
      _enableSmoothing(other._enableSmoothing),
      _smoothing(other._smoothing),
      _showDebugLogs(other._showDebugLogs) {}

void TiltInput::OnValidate() {
  _sensitivity = std::clamp(_sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY);
  _deadZone = std::clamp(_deadZone, MIN_DEAD_ZONE, MAX_DEAD_ZONE);
  _smoothing = engine::Clamp01(_smoothing);
}

void TiltInput::OnStart() {
  // Clamping must come first, because the threshold below is derived from the dead zone.
  OnValidate();
  const float t = DEAD_ZONE_SCALE * _deadZone;
  _deadZoneThresholdSqr = t * t;
  if (_calibrateOnStart) Calibrate();
}

// Takes the present acceleration, gravity included, as the zero point, so the pose held at this
// moment reads as no tilt.
void TiltInput::Calibrate() { _calibrationOffset = engine::Input::Acceleration(); }
void TiltInput::SetSensitivity(float sensitivity) { _sensitivity = std::clamp(sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY); }

void TiltInput::SetDeadZone(float deadZone) {
  _deadZone = std::clamp(deadZone, MIN_DEAD_ZONE, MAX_DEAD_ZONE);
  // OnUpdate reads only the squared threshold, so a change of dead zone has no effect unless it is
  // recomputed here.
  const float t = DEAD_ZONE_SCALE * _deadZone;
  _deadZoneThresholdSqr = t * t;
}

void TiltInput::SetSmoothingAmount(float amount) { _smoothing = engine::Clamp01(amount); }

void TiltInput::ResetTilt() { _currentTilt = _smoothedTilt = engine::Vector3::zero(); }

void TiltInput::SetEnabled(bool enabled) {
  engine::Component::SetEnabled(enabled);
  // Clearing both values keeps a later enable from easing out of the old tilt.
  if (!enabled) ResetTilt();
}

void TiltInput::OnUpdate() {
  if (_tiltAxis == TiltAxis::None) return;
  engine::Vector3 v = engine::Input::Acceleration() - _calibrationOffset;
  // The axis setting is a bit mask: 1 keeps x, 2 keeps y and 4 keeps z. A value of 5 therefore
  // keeps x and z and zeroes y.
  const int axes = static_cast<int>(_tiltAxis);
  if (!(axes & 1)) v.x = 0.0f;
  if (!(axes & 2)) v.y = 0.0f;
  if (!(axes & 4)) v.z = 0.0f;
  // Sensitivity is applied before the dead zone, so it also changes how much real tilt gets
  // through: a raw 0.05 at sensitivity 2 is tested as 0.1.
  v = v * _sensitivity;
  if (v.sqrMagnitude() < _deadZoneThresholdSqr) v = engine::Vector3::zero();
  _currentTilt = v;
  // Inside the dead zone the target is zero, but the smoothed tilt eases there. With smoothing
  // 0.75, a tilt of 0.4 goes to 0.3 and then 0.225, and events continue until it falls to the
  // minimum below.
  _smoothedTilt = _enableSmoothing ? engine::Lerp(_smoothedTilt, v, engine::Clamp01(1.0f - _smoothing)) : v;
  if (_smoothedTilt.sqrMagnitude() > MIN_TILT_THRESHOLD * MIN_TILT_THRESHOLD) {
    detail::RaiseGuarded(_onTilt, "TiltInput", "OnTilt", _smoothedTilt);
    detail::RaiseGuarded(_onTiltAngle, "TiltInput", "OnTiltAngle", _smoothedTilt.magnitude());
  }
}

// --- shake -----------------------------------------------------------------------------------------

ShakeInput::ShakeInput(const ShakeInput& other)
    : engine::Component(other),
      iShakeInput(other),
      _sensitivity(other._sensitivity),
      _customThreshold(other._customThreshold),
      _shakeDuration(other._shakeDuration),
      _cooldownDuration(other._cooldownDuration),
      _requiredDirection(other._requiredDirection),
      _measureIntensity(other._measureIntensity),
      _enableLowPassFilter(other._enableLowPassFilter),
      _filterFactor(other._filterFactor),
      _showDebugLogs(other._showDebugLogs),
      _showDebugGraph(other._showDebugGraph),
      _graphColor(other._graphColor) {}

void ShakeInput::OnCreate() {
  // Starting from the present reading keeps gravity out of the first delta, which would otherwise
  // look like a jolt.
  _previousAcceleration = _filteredAcceleration = engine::Input::Acceleration();
  _shakeStartTime = 0.0f;
  _isShaking = false;
  _currentIntensity = 0.0f;
  // Puts the last shake one full cooldown before time zero, so a shake can be detected from the
  // start.
  _lastShakeTime = -_cooldownDuration;
  _thresholdNeedsRecalculation = true;
  Threshold();
  _accelerationHistory.reserve(MAX_HISTORY_SIZE);
}

void ShakeInput::OnStart() {
  if (!engine::Input::AccelerometerAvailable()) engine::Component::SetEnabled(false);
}

// Works out the threshold only after a setter has marked it stale. A custom value above 0
// overrides the sensitivity preset, and anything but Low or High uses the medium one.
float ShakeInput::Threshold() {
  if (_thresholdNeedsRecalculation) {
    if (_customThreshold > 0.0f) {
      _cachedThreshold = _customThreshold;
    } else {
      switch (_sensitivity) {
        case ShakeSensitivity::Low: _cachedThreshold = LOW_SENSITIVITY_THRESHOLD; break;
        case ShakeSensitivity::High: _cachedThreshold = HIGH_SENSITIVITY_THRESHOLD; break;
        default: _cachedThreshold = MEDIUM_SENSITIVITY_THRESHOLD; break;
      }
    }
    _thresholdNeedsRecalculation = false;
  }
  return _cachedThreshold;
}

bool ShakeInput::IsInCooldown() const { return detail::Now() - _lastShakeTime < _cooldownDuration; }
engine::Vector3 ShakeInput::CurrentAcceleration() const { return engine::Input::Acceleration(); }

void ShakeInput::SetSensitivity(ShakeSensitivity sensitivity) {
  if (sensitivity == _sensitivity) return;
  _sensitivity = sensitivity;
  _thresholdNeedsRecalculation = true;
}

void ShakeInput::SetCustomThreshold(float threshold) {
  // Negative input becomes 0, which hands the choice back to the sensitivity preset.
  threshold = std::max(0.0f, threshold);
  if (engine::Approximately(threshold, _customThreshold)) return;
  _customThreshold = threshold;
  _thresholdNeedsRecalculation = true;
}

void ShakeInput::SetShakeDuration(float duration) { _shakeDuration = std::clamp(duration, MIN_SHAKE_DURATION, MAX_SHAKE_DURATION); }
void ShakeInput::SetCooldownDuration(float duration) { _cooldownDuration = std::clamp(duration, MIN_COOLDOWN, MAX_COOLDOWN); }

void ShakeInput::SetLowPassFilter(bool enable, float filterFactor) {
  _enableLowPassFilter = enable;
  // A factor of 1 follows the raw reading exactly; smaller factors follow it more slowly, and 0
  // does not move at all.
  _filterFactor = engine::Clamp01(filterFactor);
}

void ShakeInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  // Drops a shake in progress, so that time spent disabled cannot count towards its duration.
  _isShaking = false;
  _currentIntensity = 0.0f;
}

void ShakeInput::OnValidate() {
  _customThreshold = std::max(0.0f, _customThreshold);
  SetShakeDuration(_shakeDuration);
  SetCooldownDuration(_cooldownDuration);
  _filterFactor = engine::Clamp01(_filterFactor);
}

// Passes when a permitted axis (1 for x, 2 for y, 4 for z) strictly dominates the change, in
// either sense. A delta of (0.9, -1.2, 0.3) passes only if y is permitted; a tie for the largest
// passes for none, unless the setting is Any.
bool ShakeInput::DirectionPasses(const engine::Vector3& d) const {
  if (_requiredDirection == ShakeDirection::Any) return true;
  const int flags = static_cast<int>(_requiredDirection);
  const float x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
  return ((flags & 1) && x > y && x > z) || ((flags & 2) && y > x && y > z) || ((flags & 4) && z > y && z > x);
}

void ShakeInput::OnUpdate() {
  if (IsInCooldown()) return;
  engine::Vector3 a = engine::Input::Acceleration();
  if (_enableLowPassFilter) {
    _filteredAcceleration = engine::Lerp(_filteredAcceleration, a, engine::Clamp01(_filterFactor));
    a = _filteredAcceleration;
  }
  const engine::Vector3 delta = a - _previousAcceleration;
  if (_showDebugGraph) {
    // Drops the oldest sample at the limit, so the history never outgrows the capacity reserved in
    // OnCreate.
    if (_accelerationHistory.size() >= MAX_HISTORY_SIZE) _accelerationHistory.erase(_accelerationHistory.begin());
    _accelerationHistory.push_back(delta);
  }
  const float d = delta.magnitude();
  const float t = Threshold();
  // A shake is an unbroken run of frames whose change exceeds the threshold in a permitted
  // direction. The first such frame sets the start time; the first frame that fails either test
  // ends the run.
  if (d > t && DirectionPasses(delta)) {
    if (!_isShaking) {
      _isShaking = true;
      _shakeStartTime = detail::Now();
    }
    // Keeps the peak of the run, full at three times the threshold: with a threshold of 2, a
    // change of 3 gives 3 / 6 = 0.5.
    if (_measureIntensity) _currentIntensity = std::max(_currentIntensity, engine::Clamp01(d / (3.0f * t)));
  } else if (_isShaking) {
    // The duration is judged when the run ends, so the event comes after the shaking stops. With a
    // required 0.3, a run from 10.0 to 10.4 is reported and one to 10.2 is dropped. ReportShake
    // reads the peak intensity, so it must run before the reset below.
    if (detail::Now() - _shakeStartTime >= _shakeDuration) ReportShake(delta);
    _isShaking = false;
    _currentIntensity = 0.0f;
  }
  // Stores the filtered value when the filter is on, so the next delta compares two filtered
  // readings.
  _previousAcceleration = a;
}

void ShakeInput::ReportShake(const engine::Vector3& delta) {
  // The cooldown starts before the events go out, so handlers already see the new shake time.
  _lastShakeTime = detail::Now();
  detail::RaiseGuarded(_onShake, "ShakeInput", "OnShake");
  if (_measureIntensity) detail::RaiseGuarded(_onShakeWithIntensity, "ShakeInput", "OnShakeWithIntensity", _currentIntensity);
  detail::RaiseGuarded(_onShakeWithDirection, "ShakeInput", "OnShakeWithDirection", delta);
}

}  // namespace CoreModules::InputManagerSystem
