/*
 * Gathers compile-time default values and pure tests that compare a measurement with one of them.
 * The values are separate from the fields of the configuration records and can differ: the tap
 * duration here is 0.2, while a tap record starts at 0.3. Changing a constant alters the tests
 * below that use it but not a record's default.
 */
#pragma once
// The library's named default constants and a few threshold tests over them.

#include <algorithm>

namespace CoreModules::InputManagerSystem {

class GestureConstants {
 public:
  static constexpr float TAP_MAX_DURATION = 0.2f;
  static constexpr float TAP_MAX_MOVEMENT = 10.0f;
  static constexpr float DOUBLE_TAP_TIME_WINDOW = 0.3f;
  static constexpr float DOUBLE_TAP_MAX_DISTANCE = 50.0f;
  static constexpr float LONG_PRESS_DURATION = 0.8f;
  static constexpr float LONG_PRESS_MAX_MOVEMENT = 15.0f;
  static constexpr float SWIPE_MIN_DISTANCE = 50.0f;
  static constexpr float SWIPE_MAX_DURATION = 0.5f;
  static constexpr float SWIPE_MIN_VELOCITY = 100.0f;
  static constexpr float SWIPE_DIRECTION_TOLERANCE = 45.0f;
  static constexpr float FLICK_MIN_VELOCITY = 500.0f;
  static constexpr float FLICK_MAX_DURATION = 0.3f;
  static constexpr float DRAG_START_THRESHOLD = 10.0f;
  static constexpr float DRAG_VELOCITY_SMOOTHING = 0.5f;
  static constexpr float PINCH_MIN_DISTANCE_CHANGE = 20.0f;
  static constexpr float PINCH_MIN_SCALE = 0.1f;
  static constexpr float PINCH_MAX_SCALE = 10.0f;
  static constexpr float ROTATE_MIN_ANGLE = 5.0f;
  static constexpr float ROTATE_SMOOTHING = 0.3f;
  static constexpr int MULTI_TOUCH_MIN_FINGERS = 2;
  static constexpr int MULTI_TOUCH_MAX_FINGERS = 10;
  static constexpr int ERROR_LOG_INTERVAL_FRAMES = 300;
  static constexpr float DEFAULT_INPUT_RADIUS = 50.0f;
  // Negative, so it cannot equal a finger id counted from 0.
  static constexpr int MOUSE_FINGER_ID = -1;
  static constexpr float INPUT_TIMEOUT = 5.0f;
  static constexpr int TOUCH_POOL_INITIAL_CAPACITY = 20;
  static constexpr int TOUCH_POOL_MAX_CAPACITY = 100;
  static constexpr int CACHED_LIST_INITIAL_CAPACITY = 10;
  static constexpr float DEFAULT_2D_Z_DEPTH = 0.0f;
  static constexpr float DEFAULT_RAYCAST_DISTANCE = 1000.0f;

  // The limits are inclusive here and in the tests below: 50 is already a swipe distance.
  static constexpr bool IsSwipeDistance(float distance) { return distance >= SWIPE_MIN_DISTANCE; }
  static constexpr bool IsFlickVelocity(float velocity) { return velocity >= FLICK_MIN_VELOCITY; }
  // A duration of 0 is refused, unlike the one-sided tests around it. A press of 0.5 is neither a
  // tap (at most 0.2) nor a long press (at least 0.8).
  static constexpr bool IsTapDuration(float duration) { return duration > 0.0f && duration <= TAP_MAX_DURATION; }
  static constexpr bool IsLongPressDuration(float duration) { return duration >= LONG_PRESS_DURATION; }
  // 0.05 becomes 0.1 and 12 becomes 10. std::clamp needs the minimum to stay no greater than the
  // maximum.
  static constexpr float ClampPinchScale(float scale) { return std::clamp(scale, PINCH_MIN_SCALE, PINCH_MAX_SCALE); }
};

}  // namespace CoreModules::InputManagerSystem
