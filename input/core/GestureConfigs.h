/*
 * Defines the common interface of the gesture records, a base that supplies their shared
 * operations, and one final class per gesture kind with its defaults as field initialisers. Each
 * record passes itself to the base as the template argument, which lets the base copy, reset and
 * switch it without knowing its fields. What remains for a record is its data, its Validate and,
 * in some, tests and calculations over its own thresholds. Fields are public and changed directly,
 * so a caller who wants the rules enforced calls Validate after writing them.
 */
#pragma once
// One small configuration record per gesture kind. The manager's setters and the fluent
// builder write them; the built-in recogniser does not read them (it reads the runtime
// configuration). Records accept any value; only Validate reports problems.
//
// Validate sets the first broken rule's message (Vietnamese, as the library writes it).
// On success the message is empty for the long-tap, flick and multi-touch records and
// absent (std::nullopt) for the others.

#include <memory>
#include <optional>
#include <string>

#include "engine/format/EnumNames.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

// Lets code hold and check a record without knowing its kind. Being polymorphic, it also allows a
// dynamic cast back to the concrete record.
class iGestureConfig {
 public:
  // Virtual so that deleting through an interface pointer destroys the whole record.
  virtual ~iGestureConfig() = default;
  virtual bool Validate(std::optional<std::string>& errorMessage) const = 0;
  virtual void ResetToDefault() = 0;
  virtual std::shared_ptr<iGestureConfig> Clone() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool enabled) = 0;
};

// Common plumbing: Clone, ResetToDefault and IsEnabled over a record's own fields.
template <class Derived>
class GestureConfigBase : public iGestureConfig {
 public:
  // Assigns a freshly built record over this one, so every field returns to its initialiser,
  // isEnabled included: a disabled record comes back enabled. The object stays the same, so other
  // holders see the reset. The cast is valid only while Derived names the class that inherits from
  // this base.
  void ResetToDefault() override { static_cast<Derived&>(*this) = Derived{}; }
  // A new record with the current field values, not the defaults; later writes to either one do
  // not reach the other.
  std::shared_ptr<iGestureConfig> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
  // Requires each record to declare an accessible field named isEnabled; a record without it fails
  // to compile.
  bool IsEnabled() const override { return static_cast<const Derived&>(*this).isEnabled; }
  void SetIsEnabled(bool enabled) override { static_cast<Derived&>(*this).isEnabled = enabled; }
};

// All three limits must be above 0 to pass Validate.
class TapGestureConfig final : public GestureConfigBase<TapGestureConfig> {
 public:
  float maxTapDuration = 0.3f;
  float maxTapDistance = 30.0f;
  float multiTapInterval = 0.3f;
  bool enableDoubleTap = true;
  bool enableTripleTap = true;
  bool isEnabled = true;

  static std::shared_ptr<TapGestureConfig> CreateDefault() { return std::make_shared<TapGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

class LongTapGestureConfig final : public GestureConfigBase<LongTapGestureConfig> {
 public:
  float minLongTapDuration = 0.8f;
  float maxLongTapDistance = 30.0f;
  bool enableContinuousFeedback = true;
  // Compared with differences of detail::Now(), so it uses that clock's unit. 0 means an update on
  // every call, and a negative value fails Validate.
  float feedbackUpdateInterval = 0.1f;
  bool isEnabled = true;

  bool Validate(std::optional<std::string>& errorMessage) const override;
  // Both limits are inclusive: with the defaults, a duration of 0.8 is long enough and a distance
  // of 30 is still within bounds.
  bool IsDurationSufficient(float duration) const { return duration >= minLongTapDuration; }
  bool IsDistanceWithinLimit(float distance) const { return distance <= maxLongTapDistance; }
  // Keeps no time of its own: the caller stores when it last updated and passes that in.
  bool ShouldUpdateFeedback(float lastUpdateTime) const;
};

class DragGestureConfig final : public GestureConfigBase<DragGestureConfig> {
 public:
  float dragThreshold = 10.0f;
  bool sendContinuousEvents = true;
  float eventUpdateRate = 0.0f;
  bool isEnabled = true;

  static std::shared_ptr<DragGestureConfig> CreateDefault() { return std::make_shared<DragGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

class SwipeGestureConfig final : public GestureConfigBase<SwipeGestureConfig> {
 public:
  float swipeThreshold = 50.0f;
  float swipeMinVelocity = 300.0f;
  float swipeMaxDuration = 0.5f;
  // Validate accepts values above 0 and up to 90, with 90 itself allowed.
  float directionTolerance = 45.0f;
  bool isEnabled = true;

  static std::shared_ptr<SwipeGestureConfig> CreateDefault() { return std::make_shared<SwipeGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

class FlickGestureConfig final : public GestureConfigBase<FlickGestureConfig> {
 public:
  float minFlickVelocity = 800.0f;
  float maxFlickDuration = 0.5f;
  float minFlickDistance = 30.0f;
  // The reach to each side of an axis that IsDirectionClear accepts. At 30, the angles strictly
  // between 30 and 60 are unclear; from 45 upwards no angle is.
  float directionAngleThreshold = 30.0f;
  // When off, IsDirectionClear answers false for every angle; GetDirectionFromAngle still returns
  // a direction.
  bool enableDirectionDetection = true;
  int velocitySampleCount = 3;
  bool enableVelocitySmoothing = true;
  bool isEnabled = true;

  bool Validate(std::optional<std::string>& errorMessage) const override;
  // These three tests are independent and inclusive, and none looks at isEnabled. A flick of
  // velocity 800, duration 0.5 and distance 30 just meets all of them with the defaults.
  bool IsVelocitySufficient(float velocity) const { return velocity >= minFlickVelocity; }
  bool IsDurationValid(float duration) const { return duration <= maxFlickDuration; }
  bool IsDistanceSufficient(float distance) const { return distance >= minFlickDistance; }
  // Four 90-degree sectors; the record's fields play no part.
  SwipeDirection GetDirectionFromAngle(float angle) const;
  // Within the threshold of an axis (0, 90, 180, 270 or 360 degrees).
  bool IsDirectionClear(float angle) const;
};

class HoldGestureConfig final : public GestureConfigBase<HoldGestureConfig> {
 public:
  float holdThreshold = 0.5f;
  float holdMaxMovement = 20.0f;
  bool sendContinuousEvents = true;
  float eventUpdateRate = 10.0f;
  bool isEnabled = true;

  static std::shared_ptr<HoldGestureConfig> CreateDefault() { return std::make_shared<HoldGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

class PinchGestureConfig final : public GestureConfigBase<PinchGestureConfig> {
 public:
  float pinchThreshold = 10.0f;
  bool sendContinuousEvents = true;
  float eventUpdateRate = 0.0f;
  // Must be above 0 and strictly below maxScaleFactor, so raising it past 3 means raising the
  // maximum as well.
  float minScaleFactor = 0.5f;
  float maxScaleFactor = 3.0f;
  bool isEnabled = true;

  static std::shared_ptr<PinchGestureConfig> CreateDefault() { return std::make_shared<PinchGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

class RotateGestureConfig final : public GestureConfigBase<RotateGestureConfig> {
 public:
  float rotateThreshold = 5.0f;
  bool sendContinuousEvents = true;
  float eventUpdateRate = 0.0f;
  bool enableAngleSnapping = false;
  float snapAngle = 45.0f;
  bool isEnabled = true;

  static std::shared_ptr<RotateGestureConfig> CreateDefault() { return std::make_shared<RotateGestureConfig>(); }
  bool Validate(std::optional<std::string>& errorMessage) const override;
};

// Pinch and Rotate take separate bits, and Both equals the two combined (1 | 2 = 3).
enum class MultiTouchPriority { None = 0, Pinch = 1, Rotate = 2, Both = 3 };
QV_ENUM_NAMES(MultiTouchPriority, None, Pinch, Rotate, Both)

class MultiTouchGestureConfig final : public GestureConfigBase<MultiTouchGestureConfig> {
 public:
  float minFingerDistance = 100.0f;
  float pinchThreshold = 0.05f;  // a scale ratio
  float rotateThreshold = 5.0f;
  // At most one of the two priorities may be set, and they decide only when both gestures occur
  // and allowSimultaneous is off.
  bool prioritizePinch = false;
  bool prioritizeRotate = false;
  bool allowSimultaneous = true;
  float minScale = 0.5f;
  float maxScale = 3.0f;
  // Switches on both the clamping in ClampRotation and the check that minRotation is below
  // maxRotation.
  bool enableRotationLimit = false;
  float minRotation = -180.0f;
  float maxRotation = 180.0f;
  bool enableScaleSmoothing = true;
  // Clamped to the range 0 to 1 when used. A value of 0 or less turns smoothing off, so the target
  // is reached at once.
  float scaleSmoothSpeed = 0.5f;
  bool enableRotationSmoothing = true;
  float rotationSmoothSpeed = 0.5f;
  bool isEnabled = true;

  bool Validate(std::optional<std::string>& errorMessage) const override;
  bool IsFingerDistanceSufficient(float distance) const { return distance >= minFingerDistance; }
  bool IsPinchDetected(float scaleDelta) const;
  bool IsRotateDetected(float angleDelta) const;
  float ClampScale(float scale) const;
  float ClampRotation(float angle) const;
  // A larger smoothing speed follows the target more slowly.
  float SmoothScale(float currentScale, float targetScale, float deltaTime) const;
  // Angles are in degrees, and the move follows the shorter way round.
  float SmoothRotation(float currentAngle, float targetAngle, float deltaTime) const;
  // Gives None when neither gesture is active and the active one when there is only one; the
  // record's flags are consulted only when both are.
  MultiTouchPriority GetGesturePriority(bool isPinching, bool isRotating) const;
};

}  // namespace CoreModules::InputManagerSystem
