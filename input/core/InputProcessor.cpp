/*
 * Turns the engine's touches, or the left mouse button, into raw events and derives a velocity for
 * each. ProcessAllInputs refills one cached list per call. CalculateVelocity remembers the last
 * position and time per finger, and that memory is erased once a finger's final event has been
 * built. The two-touch record takes no part in this: it is worked out from the engine's touches
 * and their deltas alone.
 */
#include "input/core/InputProcessor.h"

#include "input/core/InputTime.h"
#include "input/core/FingerPair.h"

namespace CoreModules::InputManagerSystem {

InputProcessor::InputProcessor(std::shared_ptr<InputManagerSettings> settings, bool enableDebugLogs)
    : _settings(std::move(settings)), _enableDebugLogs(enableDebugLogs) {
  // Clearing a vector keeps its capacity, so up to ten events per frame are stored without a new
  // allocation.
  _cachedInputEvents.reserve(10);
  _previousPositions.Reserve(10);
  _previousTimes.Reserve(10);
}

const std::vector<RawInputEvent>& InputProcessor::ProcessAllInputs() {
  _cachedInputEvents.clear();
  // The mouse is read only when there are no touches, so one list never mixes the two sources.
  if (engine::Input::TouchCount() == 0) {
    ProcessMouse(_cachedInputEvents);
  } else {
    ProcessTouches(_cachedInputEvents);
  }
  return _cachedInputEvents;
}

void InputProcessor::ProcessTouches(std::vector<RawInputEvent>& events) {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& touch = touches[i];
    RawInputEvent e;
    e.FingerID = touch.fingerId;
    e.ScreenPosition = touch.position;
    e.DeltaPosition = touch.deltaPosition;
    e.Pressure = touch.pressure;
    e.Phase = ConvertTouchPhase(touch.phase);
    // Call this once per finger and frame: it overwrites the stored sample, so a second call would
    // measure almost no elapsed time and lose the velocity.
    e.Velocity = CalculateVelocity(touch.fingerId, touch.position);
    e.Timestamp = detail::Now();
    events.push_back(e);
    // Erased only after the velocity was taken, so the last event still carries one, while a later
    // touch with the same finger id starts without history.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      ClearFingerTracking(touch.fingerId);
    }
  }
}

void InputProcessor::ProcessMouse(std::vector<RawInputEvent>& events) {
  const engine::Vector3 mouse = engine::Input::MousePosition();
  const engine::Vector2 position(mouse.x, mouse.y);
  RawInputEvent e;
  e.FingerID = MOUSE_FINGER_ID;
  e.ScreenPosition = position;
  e.Pressure = 1.0f;
  e.Timestamp = detail::Now();
  // The press is tested before the held state, so a frame that reports both yields Began rather
  // than Moved or Stationary.
  if (engine::Input::MouseDown(0)) {
    e.Velocity = CalculateVelocity(MOUSE_FINGER_ID, position);
    e.Phase = InputPhase::Began;
    events.push_back(e);
  } else if (engine::Input::MouseHeld(0)) {
    // The delta comes from the mouse axes, while the velocity comes from positions. The phase
    // depends on the axis delta alone: a length of 0.01 or less counts as Stationary.
    e.DeltaPosition = engine::Vector2(engine::Input::MouseAxisX(), engine::Input::MouseAxisY());
    e.Velocity = CalculateVelocity(MOUSE_FINGER_ID, position);
    e.Phase = e.DeltaPosition.magnitude() > 0.01f ? InputPhase::Moved : InputPhase::Stationary;
    events.push_back(e);
  } else if (engine::Input::MouseUp(0)) {
    e.Velocity = CalculateVelocity(MOUSE_FINGER_ID, position);
    e.Phase = InputPhase::Ended;
    events.push_back(e);
    ClearFingerTracking(MOUSE_FINGER_ID);
  }
}

bool InputProcessor::HasMultiTouch() const {
  // Missing settings count as multi-touch switched off.
  return _settings && _settings->EnableMultiTouch() && engine::Input::TouchCount() > 1;
}

bool InputProcessor::TryGetMultiTouchData(MultiTouchData& out) const {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  // On this early return the caller's record is left untouched.
  if (touches.size() < 2) return false;
  out.Touch0 = touches[0];
  out.Touch1 = touches[1];
  // The previous position is rebuilt from the delta: a touch at (110, 50) that moved by (10, 0)
  // was at (100, 50).
  out.Touch0Previous = engine::Vector2(touches[0].position - touches[0].deltaPosition);
  out.Touch1Previous = engine::Vector2(touches[1].position - touches[1].deltaPosition);
  out.CenterPoint = fingers::Centre(touches[0].position, touches[1].position);
  out.CenterPointPrevious = fingers::Centre(out.Touch0Previous, out.Touch1Previous);
  out.Distance = fingers::Span(touches[0].position, touches[1].position);
  out.DistancePrevious = fingers::Span(out.Touch0Previous, out.Touch1Previous);
  // Counts all touches, so it can exceed two although only the first two are described.
  out.TouchCount = static_cast<int>(touches.size());
  return true;
}

std::shared_ptr<MultiTouchData> InputProcessor::GetMultiTouchData() const {
  auto data = std::make_shared<MultiTouchData>();
  if (!TryGetMultiTouchData(*data)) return nullptr;
  return data;
}

engine::Vector2 InputProcessor::CalculateVelocity(int fingerID, engine::Vector2 position) {
  const float now = detail::Now();
  engine::Vector2 velocity;
  const engine::Vector2* lastPosition = _previousPositions.Find(fingerID);
  const float* lastTime = _previousTimes.Find(fingerID);
  // Needs an earlier sample more than a millisecond old; otherwise the velocity keeps its initial
  // value. Moving 20 units in 0.02 s gives 1000 units per second.
  if (lastPosition && lastTime) {
    const float elapsed = now - *lastTime;
    if (elapsed > 0.001f) velocity = engine::Vector2((position - *lastPosition) / elapsed);
  }
  // Stored last, because lastPosition and lastTime point into these maps and must be read before
  // the entries are overwritten.
  _previousPositions.Set(fingerID, position);
  _previousTimes.Set(fingerID, now);
  return velocity;
}

void InputProcessor::ClearFingerTracking(int fingerID) {
  _previousPositions.Erase(fingerID);
  _previousTimes.Erase(fingerID);
}

void InputProcessor::ClearAllTracking() {
  _previousPositions.Clear();
  _previousTimes.Clear();
}

InputPhase InputProcessor::ConvertTouchPhase(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began:
      return InputPhase::Began;
    case engine::TouchPhase::Moved:
      return InputPhase::Moved;
    case engine::TouchPhase::Ended:
      return InputPhase::Ended;
    case engine::TouchPhase::Canceled:
      return InputPhase::Canceled;
    case engine::TouchPhase::Stationary:
    // A phase outside the known ones is treated as a finger that rests.
    default:
      return InputPhase::Stationary;
  }
}

}  // namespace CoreModules::InputManagerSystem
