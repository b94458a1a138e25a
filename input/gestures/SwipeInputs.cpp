// The swipe and flick components.
#include <algorithm>
#include <cmath>
#include <limits>

#include "input/core/InputTime.h"
#include "input/gestures/FlickInput.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/GestureRecords.h"
#include "input/gestures/SwipeInput.h"

namespace CoreModules::InputManagerSystem {

namespace {
// Degrees per radian, 180 divided by pi: the 1.5708 that atan2 gives for a stroke straight up
// becomes 90.
constexpr float kRadToDeg = 57.29578f;

}  // namespace

// --- swipe -----------------------------------------------------------------------------------------

SwipeInput::SwipeInput(const SwipeInput& other)
    : engine::Component(other),
      iSwipeInput(other),
      iGestureControl(other),
      iTouchFeed(other),
      _swipeDistanceThreshold(other._swipeDistanceThreshold),
      _swipeMinVelocity(other._swipeMinVelocity),
      _swipeMaxDuration(other._swipeMaxDuration),
      _diagonalAngleThreshold(other._diagonalAngleThreshold),
      _isEnabled(other._isEnabled) {}

// A negative value is stored as 0, which lets a stroke of any length pass the distance test.
// SetSwipeMinVelocity does the same for speed.
void SwipeInput::SetSwipeThreshold(float threshold) { _swipeDistanceThreshold = std::max(threshold, 0.0f); }
void SwipeInput::SetSwipeMinVelocity(float velocity) { _swipeMinVelocity = std::max(velocity, 0.0f); }

// The flag goes down first, then a stroke in progress is dropped without an event; its later moves
// and release are ignored.
void SwipeInput::DisableGesture() {
  _isEnabled = false;
  if (_isTracking) CancelSwipe();
}

void SwipeInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Swipe) return;
  enabled ? EnableGesture() : DisableGesture();
}

// Clears only the tracking state. The start position and time stay, and are overwritten by the
// next StartSwipe before anything reads them.
void SwipeInput::CancelSwipe() {
  _isTracking = false;
  _trackingFingerID = -1;
}

// A new press takes over even while another finger is being followed. The earlier finger then
// fails the id test in UpdateSwipe and EndSwipe, so its stroke ends without an event.
void SwipeInput::StartSwipe(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  _trackingFingerID = fingerID;
  _isTracking = true;
  _startPosition = position;
  _startTime = detail::Now();
}

// The position is not needed, as only the start and end points count. This just drops a stroke
// that has run too long: with a limit of 1 s, a move 1.2 s after the press ends the tracking.
void SwipeInput::UpdateSwipe(int fingerID, engine::Vector2) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  if (detail::Now() - _startTime > _swipeMaxDuration) CancelSwipe();
}

void SwipeInput::EndSwipe(int fingerID, engine::Vector2 endPosition) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  // Must run before CancelSwipe, which sets the finger id to -1; ProcessSwipe still puts that id
  // in the record.
  ProcessSwipe(endPosition);
  CancelSwipe();
}

// Tests distance, then speed and time, and takes a record only when all have passed, so a rejected
// stroke uses none.
void SwipeInput::ProcessSwipe(engine::Vector2 endPosition) {
  const engine::Vector2 delta(endPosition - _startPosition);
  const float distance = delta.magnitude();
  // The comparison is strict, so a stroke of exactly the threshold passes.
  if (distance < _swipeDistanceThreshold) return;
  const float duration = detail::Now() - _startTime;
  // A release in the instant of the start moves infinitely fast: it passes.
  const float velocity = duration > 0.0f ? distance / duration : std::numeric_limits<float>::infinity();
  // With the defaults, 120 px in 0.3 s is 400 px/s and passes, while 120 px in 0.5 s is 240 px/s
  // and fails. The time limit is tested again because UpdateSwipe sees it only when a move
  // arrives, and a finger can rest past the limit and then lift.
  if (velocity < _swipeMinVelocity || duration > _swipeMaxDuration) return;
  std::shared_ptr<SwipeData> data = _records->Swipes.Get();
  data->InputData = detail::FingerRecord(*_records, _trackingFingerID, endPosition, _startTime);
  data->StartPosition = _startPosition;
  data->EndPosition = endPosition;
  data->Direction = detail::NormalizedOrZero(delta);
  data->Distance = distance;
  data->Duration = duration;
  data->Velocity = velocity;
  data->SwipeDirection = GetSwipeDirection(delta);
  // The general event comes first, then the one for the direction, both with the same record. A
  // change that a handler makes to it is seen by the handlers after it.
  detail::RaiseGuarded(_onSwipe, "SwipeInput", "OnSwipe", data);
  switch (data->SwipeDirection) {
    case SwipeDirection::Up: detail::RaiseGuarded(_onSwipeUp, "SwipeInput", "OnSwipeUp", data); break;
    case SwipeDirection::Down: detail::RaiseGuarded(_onSwipeDown, "SwipeInput", "OnSwipeDown", data); break;
    case SwipeDirection::Left: detail::RaiseGuarded(_onSwipeLeft, "SwipeInput", "OnSwipeLeft", data); break;
    case SwipeDirection::Right: detail::RaiseGuarded(_onSwipeRight, "SwipeInput", "OnSwipeRight", data); break;
    // Diagonal strokes have no event of their own, so they are reported through OnSwipe alone.
    default: break;
  }
}

// Works on the angle counted anticlockwise from the right, with y growing upward. A zero delta
// gives an angle of 0 and so Right.
SwipeDirection SwipeInput::GetSwipeDirection(engine::Vector2 delta) const {
  float a = std::atan2(delta.y, delta.x) * kRadToDeg;
  // atan2 returns -180 to 180, and the ranges below need 0 to 360: a stroke straight down moves
  // from -90 to 270.
  if (a < 0.0f) a += 360.0f;
  const float t = _diagonalAngleThreshold;
  const auto near = [&](float centre) { return centre - t <= a && a <= centre + t; };
  // Right lies across the point where 360 meets 0, so it needs two tests in place of near.
  if (a <= t || a >= 360.0f - t) return SwipeDirection::Right;
  // Ranges overlap once the threshold is over 22.5, and the earlier test wins. At 35, UpRight
  // covers 10 to 80 and Up covers 55 to 125, so a stroke at 60 degrees returns UpRight. Changing
  // the order of these lines changes results.
  if (near(45.0f)) return SwipeDirection::UpRight;
  if (near(90.0f)) return SwipeDirection::Up;
  if (near(135.0f)) return SwipeDirection::UpLeft;
  if (near(180.0f)) return SwipeDirection::Left;
  if (near(225.0f)) return SwipeDirection::DownLeft;
  if (near(270.0f)) return SwipeDirection::Down;
  if (near(315.0f)) return SwipeDirection::DownRight;
  // Reached only when a threshold under 22.5 leaves gaps between the ranges. The angle then goes
  // to a cardinal direction by quarter: with a threshold of 10, 30 degrees gives Right and 60
  // gives Up.
  if (a < 45.0f || a >= 315.0f) return SwipeDirection::Right;
  if (a < 135.0f) return SwipeDirection::Up;
  if (a < 225.0f) return SwipeDirection::Left;
  return SwipeDirection::Down;
}

// --- flick -----------------------------------------------------------------------------------------

FlickInput::FlickInput(const FlickInput& other)
    : engine::Component(other),
      iFlickInput(other),
      iGestureControl(other),
      iTouchFeed(other),
      _flickVelocityThreshold(other._flickVelocityThreshold),
      _flickMinDistance(other._flickMinDistance),
      _flickMaxDuration(other._flickMaxDuration),
      _isEnabled(other._isEnabled) {}

void FlickInput::SetFlickVelocityThreshold(float velocity) { _flickVelocityThreshold = std::max(velocity, 0.0f); }
void FlickInput::SetMinFlickDistance(float distance) { _flickMinDistance = std::max(distance, 0.0f); }
// The floor of 0.05 s keeps the limit from reaching zero, where only a release in the instant of
// the press could pass.
void FlickInput::SetMaxFlickDuration(float duration) { _flickMaxDuration = std::max(duration, 0.05f); }

void FlickInput::DisableGesture() {
  _isEnabled = false;
  if (_isTracking) CancelFlick();
}

void FlickInput::SetGestureEnabled(GestureType type, bool enabled) {
  if (type != GestureType::Flick) return;
  enabled ? EnableGesture() : DisableGesture();
}

void FlickInput::CancelFlick() {
  _isTracking = false;
  _trackingFingerID = -1;
}

void FlickInput::StartFlick(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  _trackingFingerID = fingerID;
  _isTracking = true;
  _startPosition = position;
  _startTime = detail::Now();
}

// The caller supplies the velocity, as this class's start and end points give only an average over
// the whole stroke. ProcessFlick runs before CancelFlick because it reads the finger id.
void FlickInput::EndFlick(int fingerID, engine::Vector2 endPosition, engine::Vector2 velocity) {
  if (!_isEnabled || !_isTracking || fingerID != _trackingFingerID) return;
  ProcessFlick(endPosition, velocity);
  CancelFlick();
}

void FlickInput::ProcessFlick(engine::Vector2 endPosition, engine::Vector2 velocity) {
  const float duration = detail::Now() - _startTime;
  if (duration > _flickMaxDuration) return;
  const engine::Vector2 total(endPosition - _startPosition);
  const float distance = total.magnitude();
  if (_flickMinDistance > 0.0f && distance < _flickMinDistance) return;
  const float speed = velocity.magnitude();
  // Speed is that of the release, not distance over duration, so a slow drag that ends in a quick
  // snap can pass within the time limit.
  if (speed < _flickVelocityThreshold) return;
  std::shared_ptr<FlickData> data = _records->Flicks.Get();
  data->InputData = detail::FingerRecord(*_records, _trackingFingerID, endPosition, _startTime);
  data->StartPosition = _startPosition;
  data->EndPosition = endPosition;
  data->TotalDelta = total;
  // Direction and Angle follow the release velocity, while TotalDelta follows the whole path. A
  // finger that goes far right and snaps back left can have a Direction to the left and a
  // TotalDelta to the right.
  data->Direction = detail::NormalizedOrZero(velocity);
  data->Distance = distance;
  data->Duration = duration;
  data->Velocity = velocity;
  data->Speed = speed;
  // Left in the -180 to 180 range of atan2, unlike the swipe angles: straight down is -90 here,
  // not 270.
  data->Angle = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  detail::RaiseGuarded(_onFlick, "FlickInput", "OnFlick", data);
}

void FlickInput::FeedTouchBegan(int fingerID, engine::Vector2 position) {
  StartFlick(fingerID, position);
  // A disabled StartFlick does not take the finger, so the velocity estimate is left alone too.
  if (fingerID != _trackingFingerID) return;
  _feedLastPosition = position;
  _feedLastTime = detail::Now();
  // Without this reset, a press that lifts without moving would carry the velocity of the previous
  // stroke into EndFlick.
  _feedVelocity = engine::Vector2::zero();
}

// Estimates velocity from the latest step alone, with no averaging: 12 px in 0.016 s gives 750
// px/s.
void FlickInput::FeedTouchMoved(int fingerID, engine::Vector2 position) {
  if (fingerID != _trackingFingerID) return;
  const float now = detail::Now();
  // No division by a zero frame time: the previous estimate stays.
  if (now > _feedLastTime) _feedVelocity = engine::Vector2((position - _feedLastPosition) / (now - _feedLastTime));
  _feedLastPosition = position;
  _feedLastTime = now;
}

void FlickInput::FeedTouchEnded(int fingerID, engine::Vector2 position) {
  // A lift where the last move left the finger keeps that move's velocity.
  if (fingerID == _trackingFingerID && position != _feedLastPosition) FeedTouchMoved(fingerID, position);
  // Called for any finger; EndFlick turns away one that is not tracked, so the velocity of the
  // tracked finger is never reported for another.
  EndFlick(fingerID, position, _feedVelocity);
}

}  // namespace CoreModules::InputManagerSystem
