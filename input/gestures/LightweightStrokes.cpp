// The lightweight swipe and flick components.
#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/LightweightSupport.h"
#include "input/gestures/SimpleFlickInput.h"
#include "input/gestures/SimpleSwipeInput.h"

namespace CoreModules::InputManagerSystem::Lightweight {

namespace {
using CoreModules::InputManagerSystem::detail::Now;
using CoreModules::InputManagerSystem::detail::RaiseGuarded;
// Degrees per radian, used both by the 0 to 360 angle below and by the signed angle in a flick
// record.
constexpr float kRadToDeg = 57.29578f;

// Gives the angle in degrees from 0 up to 360, counter-clockwise from the positive x axis with y
// up. std::atan2 answers from -180 to 180, so negative results are moved up a full turn: a delta
// of (0, -100) gives -90 and becomes 270. The sector tests in DirectionOf depend on this range.
float AngleOf(engine::Vector2 delta) {
  float a = std::atan2(delta.y, delta.x) * kRadToDeg;
  if (a < 0.0f) a += 360.0f;
  return a;
}
}  // namespace

// --- swipe -----------------------------------------------------------------------------------------

void SimpleSwipeInput::SetMinSwipeDistance(float distance) { _minSwipeDistance = std::max(distance, 10.0f); }
// Values under 0.1 are raised to 0.1, so a zero or negative limit cannot make EndStroke turn down
// every stroke that takes time.
void SimpleSwipeInput::SetMaxSwipeTime(float time) { _maxSwipeTime = std::max(time, 0.1f); }

// Clearing the flag drops a stroke under way. A release seen after the gesture is switched on
// again then stops at the first check in EndStroke instead of being measured from the old start.
// No event is raised.
void SimpleSwipeInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isSwiping = false;
}

// Sorts the stroke's angle into a sector. With diagonals on, each of the eight directions gets a
// sector _diagonalThreshold degrees wide around its centre. Angles that fall between those sectors
// go on to the four-way split below. With a threshold of 30 the half width is 15, so 40 degrees is
// UpRight, while 20 degrees misses every sector and ends as Right.
SimpleSwipeInput::SwipeDirection SimpleSwipeInput::DirectionOf(engine::Vector2 delta) const {
  const float a = AngleOf(delta);
  if (_detectDiagonals) {
    const float h = _diagonalThreshold * 0.5f;
    const auto in = [&](float centre) { return centre - h <= a && a < centre + h; };
    // Right straddles the point where 360 wraps to 0, so it needs two half ranges joined by "or";
    // the lambda's single range cannot express that.
    if (a < h || a >= 360.0f - h) return SwipeDirection::Right;
    if (in(45.0f)) return SwipeDirection::UpRight;
    if (in(90.0f)) return SwipeDirection::Up;
    if (in(135.0f)) return SwipeDirection::UpLeft;
    if (in(180.0f)) return SwipeDirection::Left;
    if (in(225.0f)) return SwipeDirection::DownLeft;
    if (in(270.0f)) return SwipeDirection::Down;
    if (in(315.0f)) return SwipeDirection::DownRight;
  }
  // The four-way sectors are 90 degrees wide and tile the whole circle. Right again wraps through
  // zero, and the later tests rely on the earlier ones having returned.
  if (a >= 315.0f || a < 45.0f) return SwipeDirection::Right;
  if (a < 135.0f) return SwipeDirection::Up;
  if (a < 225.0f) return SwipeDirection::Left;
  return SwipeDirection::Down;
}

void SimpleSwipeInput::StartStroke(engine::Vector2 position) {
  _swipeStartPos = position;
  _swipeStartTime = Now();
  _isSwiping = true;
}

// Judges the finished stroke: time first, then distance, then direction. Both limits are
// inclusive, so a stroke of exactly the minimum length counts.
void SimpleSwipeInput::EndStroke(engine::Vector2 position) {
  if (!_isSwiping) return;
  // Cleared before the checks, so a rejected stroke is over as well and handlers already see the
  // swipe as ended.
  _isSwiping = false;
  if (Now() - _swipeStartTime > _maxSwipeTime) return;
  const engine::Vector2 delta(position - _swipeStartPos);
  const float length = delta.magnitude();
  if (length < _minSwipeDistance) return;
  const SwipeDirection direction = DirectionOf(delta);
  if (direction == SwipeDirection::None) return;
  const engine::Vector2 unit = length > 0.00001f ? engine::Vector2(delta / length) : engine::Vector2::zero();
  RaiseGuarded(Events.OnSwipe, "SimpleSwipeInput", "OnSwipe", direction);
  RaiseGuarded(Events.OnSwipeWithVector, "SimpleSwipeInput", "OnSwipeWithVector", unit);
  // The general events go out first, then the one event that belongs to the direction. The pointer
  // picks it so that there is a single raise, with the name built from the direction.
  engine::Event<>* own = nullptr;
  switch (direction) {
    case SwipeDirection::Up: own = &Events.OnSwipeUp; break;
    case SwipeDirection::Down: own = &Events.OnSwipeDown; break;
    case SwipeDirection::Left: own = &Events.OnSwipeLeft; break;
    case SwipeDirection::Right: own = &Events.OnSwipeRight; break;
    case SwipeDirection::UpLeft: own = &Events.OnSwipeUpLeft; break;
    case SwipeDirection::UpRight: own = &Events.OnSwipeUpRight; break;
    case SwipeDirection::DownLeft: own = &Events.OnSwipeDownLeft; break;
    case SwipeDirection::DownRight: own = &Events.OnSwipeDownRight; break;
    case SwipeDirection::None: break;
  }
  if (own) RaiseGuarded(*own, "SimpleSwipeInput", "OnSwipe" + std::string(engine::ToString(direction)));
  if (_debugMode && _showSwipeArrow) {
    // Kept apart from the live start position, so the arrow stays on the last accepted swipe even
    // when a new stroke has begun.
    _lastSwipeStart = _swipeStartPos;
    _lastSwipeEnd = position;
    _lastSwipeVisualizationTime = Now();
    _hasLastSwipe = true;
  }
}

// Only the first touch in the list is followed. Touches are read before the mouse, and
// MousePathRuns keeps an emulated mouse press from starting the same stroke twice.
void SimpleSwipeInput::OnUpdate() {
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch& touch = engine::Input::Touches().front();
    if (touch.phase == engine::TouchPhase::Began) StartStroke(touch.position);
    if (touch.phase == engine::TouchPhase::Ended) EndStroke(touch.position);
  }
  if (!detail::MousePathRuns(_enableMouseInput)) return;
  if (engine::Input::MouseDown(0)) {
    StartStroke(detail::MousePoint());
  } else if (engine::Input::MouseUp(0)) {
    EndStroke(detail::MousePoint());
  }
}

void SimpleSwipeInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  // The arrow is shown for VISUALIZATION_DURATION after the swipe; the list was cleared above, so
  // an expired arrow leaves nothing to draw.
  if (!_debugMode || !_showSwipeArrow || !_hasLastSwipe || Now() - _lastSwipeVisualizationTime > VISUALIZATION_DURATION) return;
  const float height = static_cast<float>(engine::Screen::Height());
  const engine::Vector2 a = ScreenPointToGui(_lastSwipeStart, height);
  const engine::Vector2 b = ScreenPointToGui(_lastSwipeEnd, height);
  const engine::Color cyan(0.0f, 1.0f, 1.0f, 1.0f);
  out.push_back(OverlayShape::Line(a, b, cyan, 5.0f));
  // The head's far edge at the end point.
  const engine::Vector2 d(b - a);
  const float len = d.magnitude();
  const engine::Vector2 u = len > 0.00001f ? engine::Vector2(d / len) : engine::Vector2::zero();
  // The square's centre sits 10 pixels back along the stroke. For a level swipe from x 100 to x
  // 300 the centre is at 290 and the square covers 280 to 300.
  const engine::Vector2 head(b - u * 10.0f);
  out.push_back(OverlayShape::Fill(engine::Rect(head.x - 10.0f, head.y - 10.0f, 20.0f, 20.0f), cyan));
  out.push_back(OverlayShape::Fill(engine::Rect(a.x - 20.0f, a.y - 20.0f, 40.0f, 40.0f), engine::Color(0.0f, 1.0f, 0.0f, 1.0f)));
  out.push_back(OverlayShape::Fill(engine::Rect(b.x - 15.0f, b.y - 15.0f, 30.0f, 30.0f), engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
}

void SimpleSwipeInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

// --- flick -----------------------------------------------------------------------------------------

void SimpleFlickInput::SetVelocityThreshold(float threshold) { _velocityThreshold = std::max(threshold, 0.0f); }
void SimpleFlickInput::SetMinDistance(float distance) { _minDistance = std::max(distance, 0.0f); }
void SimpleFlickInput::SetMaxDuration(float duration) { _maxDuration = std::max(duration, 0.05f); }

// Ends tracking without judging the stroke, so switching off in mid-flick raises no event.
void SimpleFlickInput::DisableGesture() {
  engine::Component::SetEnabled(false);
  _isTracking = false;
}

// Tracks one pointer from press to release. While there are touches, every path returns before the
// mouse code, so mouse input is read only in frames without touches.
void SimpleFlickInput::OnUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (!touches.empty()) {
    const engine::Touch& first = touches.front();
    // A touch that begins while another stroke is tracked does not replace its start point or
    // finger.
    if (first.phase == engine::TouchPhase::Began && !_isTracking) {
      _isTracking = true;
      _startPosition = first.position;
      _startTime = Now();
      _trackingFingerID = first.fingerId;
      return;
    }
    if (!_isTracking) return;
    // The tracked finger's end is looked for at every index, so a finger that moved up the
    // list when an earlier one lifted still ends its stroke.
    for (const engine::Touch& t : touches) {
      if (t.fingerId == _trackingFingerID && (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)) {
        Evaluate(t.position);
        return;
      }
    }
    return;
  }
  if (!_enableMouseInput) return;
  if (engine::Input::MouseDown(0) && !_isTracking) {
    _isTracking = true;
    _startPosition = detail::MousePoint();
    _startTime = Now();
    // The mouse has no finger id; -1 marks its strokes and is passed on in the record's FingerID.
    _trackingFingerID = -1;
  } else if (engine::Input::MouseUp(0) && _isTracking) {
    Evaluate(detail::MousePoint());
  }
}

// Turns the stroke into a velocity and raises the flick if it is quick and fast enough. A move of
// 300 pixels in 0.2 seconds gives 1500 pixels per second, which must reach _velocityThreshold.
void SimpleFlickInput::Evaluate(engine::Vector2 end) {
  _isTracking = false;
  const float duration = Now() - _startTime;
  // A release with the game clock standing still has no speed: no flick.
  if (duration > _maxDuration || duration <= 0.0f) return;
  const engine::Vector2 delta(end - _startPosition);
  const float distance = delta.magnitude();
  // A minimum distance of zero switches this test off.
  if (_minDistance > 0.0f && distance < _minDistance) return;
  const engine::Vector2 velocity(delta / duration);
  const float speed = velocity.magnitude();
  if (speed < _velocityThreshold) return;
  std::shared_ptr<FlickData> data = _records->Flicks.Get();
  std::shared_ptr<InputData> input = _records->Inputs.Get();
  input->ScreenPosition = end;
  input->FingerID = _trackingFingerID;
  input->StartTime = _startTime;
  data->InputData = std::move(input);
  data->StartPosition = _startPosition;
  data->EndPosition = end;
  data->TotalDelta = delta;
  data->Direction = speed > 0.00001f ? engine::Vector2(velocity / speed) : engine::Vector2::zero();
  data->Distance = distance;
  data->Duration = duration;
  data->Velocity = velocity;
  data->Speed = speed;
  // Unlike AngleOf, this angle stays signed, from -180 to 180: a flick straight down is stored as
  // -90, not 270.
  data->Angle = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  RaiseGuarded(Events.OnFlick, "SimpleFlickInput", "OnFlick", velocity, speed);
  // This event and _onFlickEvent below receive the same record, so a change made by one handler is
  // seen by the next.
  RaiseGuarded(Events.OnFlickWithData, "SimpleFlickInput", "OnFlickWithData", data);
  RaiseGuarded(_onFlickEvent, "SimpleFlickInput", "OnFlick", data);
}

void SimpleFlickInput::BuildOverlay(std::vector<OverlayShape>& out) const {
  out.clear();
  if (!_debugMode || !_showDebugArrow || !_isTracking) return;
  const engine::Vector2 c = ScreenPointToGui(_startPosition, static_cast<float>(engine::Screen::Height()));
  out.push_back(OverlayShape::Box(engine::Rect(c.x - 10.0f, c.y - 10.0f, 20.0f, 20.0f), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)));
}

void SimpleFlickInput::OnGui() {
  BuildOverlay(_overlay);
  DrawOverlayShapes(_overlay);
}

}  // namespace CoreModules::InputManagerSystem::Lightweight
