/*
 * Declares a shake detector with two sides: callers tune and query it through iShakeInput, while
 * the engine drives it through the component callbacks. Results leave through three events, and
 * the getters report the state between them. The detector has no on/off flag of its own, since the
 * gesture queries return the component's enabled state. The threshold is held in a cache with a
 * flag beside it that marks the cache as stale.
 */
#pragma once
// A shake from the accelerometer: a run of frames whose change of (optionally low-pass
// filtered) acceleration exceeds a threshold for long enough, reported when the run ends,
// then a cooldown. Without an accelerometer the component switches itself off at start.
// Main thread only; a frame allocates nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "input/core/InputManagerInterfaces.h"

namespace CoreModules::InputManagerSystem {

class ShakeInput;

class iShakeInput : public iGestureControl {
 public:
  enum class ShakeSensitivity { Low = 0, Medium = 1, High = 2 };
  // The three axis values are separate bits, while Any is zero and shares no bit with them, so a
  // mask test alone cannot recognise Any.
  enum class ShakeDirection { Any = 0, Horizontal = 1, Vertical = 2, Depth = 4 };

  virtual engine::Event<>& OnShake() = 0;
  virtual engine::Event<float>& OnShakeWithIntensity() = 0;
  virtual engine::Event<const engine::Vector3&>& OnShakeWithDirection() = 0;
  virtual bool IsInCooldown() const = 0;
  virtual bool IsShaking() const = 0;
  virtual float CurrentIntensity() const = 0;
  virtual engine::Vector3 CurrentAcceleration() const = 0;
  virtual void SetSensitivity(ShakeSensitivity sensitivity) = 0;
  virtual void SetCustomThreshold(float threshold) = 0;
  virtual void SetShakeDuration(float duration) = 0;
  virtual void SetCooldownDuration(float duration) = 0;
  virtual void SetRequiredDirection(ShakeDirection direction) = 0;
  virtual void ResetCooldown() = 0;
  virtual void SetMeasureIntensity(bool measure) = 0;
  virtual void SetLowPassFilter(bool enable, float filterFactor) = 0;
};

class ShakeInput : public engine::Component, public iShakeInput {
 public:
  // The higher the sensitivity, the lower the threshold: a change of 2.0 exceeds the High value of
  // 1.5 but neither 2.5 nor 3.5.
  static constexpr float LOW_SENSITIVITY_THRESHOLD = 3.5f, MEDIUM_SENSITIVITY_THRESHOLD = 2.5f, HIGH_SENSITIVITY_THRESHOLD = 1.5f;
  static constexpr float DEFAULT_SHAKE_DURATION = 0.3f, DEFAULT_COOLDOWN = 0.5f;
  static constexpr float MIN_SHAKE_DURATION = 0.1f, MAX_SHAKE_DURATION = 2.0f, MIN_COOLDOWN = 0.0f, MAX_COOLDOWN = 5.0f;
  static constexpr float GRAVITY_MAGNITUDE = 9.81f;
  static constexpr std::size_t MAX_HISTORY_SIZE = 60;

  ShakeSensitivity _sensitivity = ShakeSensitivity::Medium;
  float _customThreshold = 0.0f;
  float _shakeDuration = DEFAULT_SHAKE_DURATION;
  float _cooldownDuration = DEFAULT_COOLDOWN;
  ShakeDirection _requiredDirection = ShakeDirection::Any;
  bool _measureIntensity = false;
  bool _enableLowPassFilter = true;
  float _filterFactor = 0.1f;
  bool _showDebugLogs = false;
  bool _showDebugGraph = false;
  engine::Color _graphColor{0.0f, 1.0f, 0.0f, 1.0f};

  ShakeInput() = default;
  // Declaring a copy constructor suppresses the implicit default one, which is why that is
  // defaulted explicitly above.
  ShakeInput(const ShakeInput& other);

  engine::Event<>& OnShake() override { return _onShake; }
  engine::Event<float>& OnShakeWithIntensity() override { return _onShakeWithIntensity; }
  engine::Event<const engine::Vector3&>& OnShakeWithDirection() override { return _onShakeWithDirection; }
  bool IsInCooldown() const override;
  bool IsShaking() const override { return _isShaking; }
  float CurrentIntensity() const override { return _currentIntensity; }
  engine::Vector3 CurrentAcceleration() const override;
  void SetSensitivity(ShakeSensitivity sensitivity) override;
  void SetCustomThreshold(float threshold) override;
  void SetShakeDuration(float duration) override;
  void SetCooldownDuration(float duration) override;
  void SetRequiredDirection(ShakeDirection direction) override { _requiredDirection = direction; }
  // Places the last shake one whole cooldown before time zero, -0.5 with the default duration, so
  // the time elapsed since it is at least the cooldown at time zero or later. The value is fixed
  // at the call and does not follow a later change of _cooldownDuration.
  void ResetCooldown() override { _lastShakeTime = -_cooldownDuration; }
  void SetMeasureIntensity(bool measure) override { _measureIntensity = measure; }
  void SetLowPassFilter(bool enable, float filterFactor) override;

  bool IsGestureEnabled() const override { return Enabled(); }
  void EnableGesture() override { SetEnabled(true); }
  void DisableGesture() override;
  // The gesture type is ignored: whichever type is passed, this component is the one switched.
  void SetGestureEnabled(GestureType, bool enabled) override { enabled ? EnableGesture() : DisableGesture(); }
  bool IsGestureEnabled(GestureType) const override { return Enabled(); }

  float Threshold();
  // Hands out the live list, not a copy, so a caller that wants to keep the samples has to copy
  // them.
  const std::vector<engine::Vector3>& AccelerationHistory() const { return _accelerationHistory; }
  void OnValidate();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool DirectionPasses(const engine::Vector3& delta) const;
  void ReportShake(const engine::Vector3& delta);

  engine::Vector3 _previousAcceleration, _filteredAcceleration;
  float _shakeStartTime = 0.0f;
  float _lastShakeTime = 0.0f;
  bool _isShaking = false;
  float _currentIntensity = 0.0f;
  std::vector<engine::Vector3> _accelerationHistory;  // oldest first, at most 60, reused
  // Starts at the Medium value to agree with the default _sensitivity, which is why the flag below
  // can start false. Changing one default means changing the other.
  float _cachedThreshold = MEDIUM_SENSITIVITY_THRESHOLD;
  bool _thresholdNeedsRecalculation = false;
  engine::Event<> _onShake;
  engine::Event<float> _onShakeWithIntensity;
  engine::Event<const engine::Vector3&> _onShakeWithDirection;
};

}  // namespace CoreModules::InputManagerSystem
