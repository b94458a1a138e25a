/*
 * Implements the rule checks of the gesture records and the small calculations some of them offer.
 * Each Validate builds a list of rules and hands it to Check, which stops at the first broken one,
 * so the order of the rules decides which message a caller sees. The flick record turns angles
 * into directions, and the multi-touch record detects, clamps, smooths and ranks pinch and rotate.
 * Apart from the clock read in ShouldUpdateFeedback, results depend only on the record's fields
 * and the arguments.
 */
#include "input/core/GestureConfigs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

namespace {

// One line of a validation list. The condition is written as the failure, so true means the rule
// is broken. Conditions are all evaluated while the list is built, before Check looks at the
// first, so none may rely on an earlier one having passed.
struct Rule {
  bool broken;
  const char* message;
};

// The first broken rule's message; on success `onSuccess` (empty text or absent).
bool Check(std::initializer_list<Rule> rules, std::optional<std::string>& message, std::optional<std::string> onSuccess) {
  for (const Rule& r : rules) {
    if (r.broken) {
      message = r.message;
      return false;
    }
  }
  // Success overwrites the message too, so text left from an earlier failed call does not survive.
  message = std::move(onSuccess);
  return true;
}

// The two success values a Validate can pass to Check. Callers can tell them apart with
// has_value(), so swapping one for the other changes what a record reports.
const std::optional<std::string> kAbsent = std::nullopt;
const std::optional<std::string> kEmpty = std::string();

float NormaliseDegrees(float angle) {
  // fmod keeps the sign of its input, so a negative remainder is moved up one turn: -45 becomes
  // 315 and 725 becomes 5. A tiny negative angle can round to exactly 360.
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a;
}

float SmoothFactor(float speed, float deltaTime) {
  // Speed 0 gives a rate of 100 and speed 1 a rate of 1. At speed 0.5 the rate is 50.5, so a
  // deltaTime of 0.01 covers 0.505 of the remaining gap.
  const float rate = 100.0f - 99.0f * std::clamp(speed, 0.0f, 1.0f);
  // The upper bound stops a long frame from overshooting the target, the lower one stops a
  // negative deltaTime from moving away from it.
  return std::clamp(rate * deltaTime, 0.0f, 1.0f);
}

}  // namespace

bool TapGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{maxTapDuration <= 0.0f, "maxTapDuration phải > 0"},
                {maxTapDistance <= 0.0f, "maxTapDistance phải > 0"},
                {multiTapInterval <= 0.0f, "multiTapInterval phải > 0"}},
               errorMessage, kAbsent);
}

// A distance or feedback interval of 0 is accepted, while a duration of 0 is not.
bool LongTapGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{minLongTapDuration <= 0.0f, "Long tap duration phải lớn hơn 0"},
                {maxLongTapDistance < 0.0f, "Long tap distance phải không âm"},
                {feedbackUpdateInterval < 0.0f, "Feedback update interval phải không âm"}},
               errorMessage, kEmpty);
}

bool LongTapGestureConfig::ShouldUpdateFeedback(float lastUpdateTime) const {
  if (!enableContinuousFeedback) return false;
  // With no interval set, every call asks for an update and the clock is not read.
  if (feedbackUpdateInterval <= 0.0f) return true;
  // lastUpdateTime must come from the same clock as detail::Now(), since the two are subtracted.
  return detail::Now() - lastUpdateTime >= feedbackUpdateInterval;
}

bool DragGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{dragThreshold < 0.0f, "dragThreshold không được âm"},
                {eventUpdateRate < 0.0f, "eventUpdateRate không được âm"}},
               errorMessage, kAbsent);
}

bool SwipeGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{swipeThreshold <= 0.0f, "swipeThreshold phải > 0"},
                {swipeMinVelocity <= 0.0f, "swipeMinVelocity phải > 0"},
                {swipeMaxDuration <= 0.0f, "swipeMaxDuration phải > 0"},
                {directionTolerance <= 0.0f || directionTolerance > 90.0f, "directionTolerance phải trong khoảng (0, 90]"}},
               errorMessage, kAbsent);
}

bool FlickGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{minFlickVelocity <= 0.0f, "Flick velocity phải lớn hơn 0"},
                {maxFlickDuration <= 0.0f, "Flick duration phải lớn hơn 0"},
                {minFlickDistance < 0.0f, "Flick distance phải không âm"},
                {velocitySampleCount < 1, "Velocity sample count phải ít nhất là 1"}},
               errorMessage, kEmpty);
}

SwipeDirection FlickGestureConfig::GetDirectionFromAngle(float angle) const {
  // Each sector is centred on an axis and owns its lower bound: 45 is Up, 135 Left, 225 Down and
  // 315 Right. The Right sector spans the wrap at 0, hence the "or" in its test.
  const float a = NormaliseDegrees(angle);
  if (a >= 315.0f || a < 45.0f) return SwipeDirection::Right;
  if (a < 135.0f) return SwipeDirection::Up;
  if (a < 225.0f) return SwipeDirection::Left;
  return SwipeDirection::Down;
}

bool FlickGestureConfig::IsDirectionClear(float angle) const {
  if (!enableDirectionDetection) return false;
  const float a = NormaliseDegrees(angle);
  // 360 is listed beside 0 so that angles just below a full turn count as near the right-hand
  // axis. With a threshold of 30, an angle of 350 is 10 away from 360 and clear, while 45 is 45
  // away from both neighbours and not clear.
  for (float axis : {0.0f, 90.0f, 180.0f, 270.0f, 360.0f}) {
    if (std::fabs(a - axis) <= directionAngleThreshold) return true;
  }
  return false;
}

bool HoldGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{holdThreshold <= 0.0f, "holdThreshold phải > 0"},
                {holdMaxMovement < 0.0f, "holdMaxMovement không được âm"},
                {eventUpdateRate < 0.0f, "eventUpdateRate không được âm"}},
               errorMessage, kAbsent);
}

// A positive minimum and a maximum strictly above it also make the maximum positive, so that needs
// no rule of its own. Equal limits fail.
bool PinchGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{pinchThreshold <= 0.0f, "pinchThreshold phải > 0"},
                {minScaleFactor <= 0.0f, "minScaleFactor phải > 0"},
                {minScaleFactor >= maxScaleFactor, "maxScaleFactor phải > minScaleFactor"},
                {eventUpdateRate < 0.0f, "eventUpdateRate không được âm"}},
               errorMessage, kAbsent);
}

// The snap angle must be in range even while enableAngleSnapping is off.
bool RotateGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{rotateThreshold <= 0.0f, "rotateThreshold phải > 0"},
                {snapAngle <= 0.0f || snapAngle > 90.0f, "snapAngle phải trong khoảng (0, 90]"},
                {eventUpdateRate < 0.0f, "eventUpdateRate không được âm"}},
               errorMessage, kAbsent);
}

// The rotation limits are compared only while the limit is enabled. Asking for both priorities
// fails even when allowSimultaneous would make them irrelevant.
bool MultiTouchGestureConfig::Validate(std::optional<std::string>& errorMessage) const {
  return Check({{minFingerDistance < 0.0f, "Min finger distance phải không âm"},
                {pinchThreshold <= 0.0f, "Pinch threshold phải lớn hơn 0"},
                {rotateThreshold <= 0.0f, "Rotate threshold phải lớn hơn 0"},
                {minScale <= 0.0f || maxScale <= 0.0f || minScale >= maxScale,
                 "Scale limits không hợp lệ (min < max và cả hai > 0)"},
                {enableRotationLimit && minRotation >= maxRotation, "Rotation limits không hợp lệ (min < max)"},
                {prioritizePinch && prioritizeRotate, "Không thể ưu tiên cả pinch và rotate cùng lúc"}},
               errorMessage, kEmpty);
}

// scaleDelta is a ratio where 1 means no change, and both directions count. With a threshold of
// 0.05, 1.1 and 0.9 are pinches and 0.97 is not.
bool MultiTouchGestureConfig::IsPinchDetected(float scaleDelta) const { return std::fabs(1.0f - scaleDelta) >= pinchThreshold; }

bool MultiTouchGestureConfig::IsRotateDetected(float angleDelta) const { return std::fabs(angleDelta) >= rotateThreshold; }

float MultiTouchGestureConfig::ClampScale(float scale) const {
  if (scale < minScale) return minScale;
  if (scale > maxScale) return maxScale;
  return scale;
}

// A plain clamp with no wrapping: with limits of -180 and 180, an angle of 190 becomes 180, not
// -170.
float MultiTouchGestureConfig::ClampRotation(float angle) const {
  if (!enableRotationLimit) return angle;
  if (angle < minRotation) return minRotation;
  if (angle > maxRotation) return maxRotation;
  return angle;
}

float MultiTouchGestureConfig::SmoothScale(float currentScale, float targetScale, float deltaTime) const {
  if (!enableScaleSmoothing || scaleSmoothSpeed <= 0.0f) return targetScale;
  return currentScale + (targetScale - currentScale) * SmoothFactor(scaleSmoothSpeed, deltaTime);
}

float MultiTouchGestureConfig::SmoothRotation(float currentAngle, float targetAngle, float deltaTime) const {
  if (!enableRotationSmoothing || rotationSmoothSpeed <= 0.0f) return targetAngle;
  const float diff = targetAngle - currentAngle;
  // Brings the difference into one turn, then takes the shorter way round. From 350 to 10 the
  // difference is -340, which becomes 20, so the angle rises; from 10 to 350 it is 340, which
  // becomes -20.
  float d = std::clamp(diff - std::floor(diff / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  // The result is not wrapped: going from 350 towards 10 it climbs to 370. With smoothing off, the
  // target is returned as given.
  return currentAngle + d * SmoothFactor(rotationSmoothSpeed, deltaTime);
}

MultiTouchPriority MultiTouchGestureConfig::GetGesturePriority(bool isPinching, bool isRotating) const {
  if (!isPinching && !isRotating) return MultiTouchPriority::None;
  if (isPinching && !isRotating) return MultiTouchPriority::Pinch;
  if (!isPinching) return MultiTouchPriority::Rotate;
  // Checked before the two priorities, so they matter only when allowSimultaneous is off. With it
  // off and neither priority set, the answer is still Both.
  if (allowSimultaneous) return MultiTouchPriority::Both;
  if (prioritizePinch) return MultiTouchPriority::Pinch;
  if (prioritizeRotate) return MultiTouchPriority::Rotate;
  return MultiTouchPriority::Both;
}

}  // namespace CoreModules::InputManagerSystem
