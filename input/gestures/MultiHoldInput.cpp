/*
 * Detects several fingers held in place together and reports the start, progress, completion or
 * cancelling of the hold. Each update feeds touches, or the left mouse button as finger 0 when
 * there are none, into FingerDown, DriftCheck and FingerUp, which maintain a table of fingers by
 * id. Only a new press can start a hold; a finger that drifts or a count that no longer fits
 * cancels it. The timing part of OnUpdate runs last, on the state those calls leave behind.
 */
#include "input/gestures/MultiHoldInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/core/InputUIExtensions.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "MultiHoldInput";
}

MultiHoldInput::MultiHoldInput() { _activeFingers.Reserve(MAX_FINGER_COUNT); }

MultiHoldInput::MultiHoldInput(const MultiHoldInput& other)
    : engine::Component(other),
      iMultiHoldInput(other),
      _holdMode(other._holdMode),
      _minFingerCount(other._minFingerCount),
      _maxFingerCount(other._maxFingerCount),
      _holdDuration(other._holdDuration),
      _continuousEvents(other._continuousEvents),
      _updateFrequency(other._updateFrequency),
      _positionTolerance(other._positionTolerance),
      _requireClusteredHold(other._requireClusteredHold),
      _clusterRadius(other._clusterRadius),
      _ignoreUI(other._ignoreUI),
      _allowedRegions(other._allowedRegions),
      _showDebugLogs(other._showDebugLogs),
      _showDebugVisuals(other._showDebugVisuals),
      _debugColor(other._debugColor),
      _inputManager(other._inputManager) {
  _activeFingers.Reserve(MAX_FINGER_COUNT);
}

void MultiHoldInput::OnCreate() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
}

float MultiHoldInput::HoldProgress() const {
  // Reads 0 whenever no hold is running, including just after one completes.
  return _isHolding ? engine::Clamp01((detail::Now() - _holdStartTime) / _holdDuration) : 0.0f;
}

void MultiHoldInput::SetEnabled(bool enable) {
  // Cancels while the component is still enabled, so listeners waiting on a started hold hear that
  // it ended.
  if (!enable && _isHolding) EndHold(true);
  engine::Component::SetEnabled(enable);
}

void MultiHoldInput::SetMinFingerCount(int count) { _minFingerCount = std::clamp(count, MIN_FINGER_COUNT, MAX_FINGER_COUNT); }
// The minimum is the lower bound here, which is why OnValidate sets the minimum first.
void MultiHoldInput::SetMaxFingerCount(int count) { _maxFingerCount = std::clamp(count, _minFingerCount, MAX_FINGER_COUNT); }
void MultiHoldInput::SetHoldDuration(float duration) { _holdDuration = std::max(0.1f, duration); }
void MultiHoldInput::SetUpdateFrequency(int perSecond) { _updateFrequency = std::clamp(perSecond, 10, 60); }
void MultiHoldInput::SetPositionTolerance(float pixels) { _positionTolerance = std::max(10.0f, pixels); }
void MultiHoldInput::SetClusterRadius(float pixels) { _clusterRadius = std::max(50.0f, pixels); }

void MultiHoldInput::OnValidate() {
  SetMinFingerCount(_minFingerCount);
  SetMaxFingerCount(_maxFingerCount);
  SetHoldDuration(_holdDuration);
  SetPositionTolerance(_positionTolerance);
  SetClusterRadius(_clusterRadius);
}

void MultiHoldInput::ResetHold() {
  if (_isHolding) EndHold(true);
  _activeFingers.Clear();
}

// The flag is cleared before the event, so a handler that calls ResetHold does not raise a second
// cancel. The finger table is kept: fingers still valid count again when another one is pressed.
void MultiHoldInput::EndHold(bool raiseCanceled) {
  _isHolding = false;
  if (raiseCanceled) detail::RaiseGuarded(_onMultiHoldCanceled, kTag, "OnMultiHoldCanceled", _holdFingerCount);
}

void MultiHoldInput::OnUpdate() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.empty()) {
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 mouse(m.x, m.y);
    if (engine::Input::MouseDown(0)) {
      FingerDown(0, mouse);
    } else if (engine::Input::MouseHeld(0)) {
      DriftCheck(0, mouse);
    } else if (engine::Input::MouseUp(0)) {
      FingerUp(0);
    }
  } else {
    for (const engine::Touch& touch : touches) {
      switch (touch.phase) {
        case engine::TouchPhase::Began: FingerDown(touch.fingerId, touch.position); break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: DriftCheck(touch.fingerId, touch.position); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: FingerUp(touch.fingerId); break;
      }
    }
  }
  if (!_isHolding) return;
  const float now = detail::Now();
  const float held = now - _holdStartTime;
  // The rate is clamped to 10..60 by its setter; a scene value of 0 or less sends every frame.
  const float interval = _updateFrequency > 0 ? 1.0f / static_cast<float>(_updateFrequency) : 0.0f;
  // Progress events are spaced by the interval: at 20 a second, at least 0.05 apart, and never
  // more than one per frame.
  if (_continuousEvents && now - _lastEventTime >= interval) {
    detail::RaiseGuarded(_onMultiHolding, kTag, "OnMultiHolding", _holdFingerCount, engine::Clamp01(held / _holdDuration));
    _lastEventTime = now;
  }
  // _isHolding is tested again because a progress handler may have cancelled the hold. Clearing
  // the table before raising completion means fingers still resting on the screen must be pressed
  // anew to count towards another hold.
  if (_isHolding && held >= _holdDuration) {
    _isHolding = false;
    _activeFingers.Clear();
    detail::RaiseGuarded(_onMultiHoldComplete, kTag, "OnMultiHoldComplete", _holdFingerCount, held);
  }
}

void MultiHoldInput::FingerDown(int fingerID, engine::Vector2 position) {
  // The UI and region tests apply only to the press; a rejected finger never enters the table, so
  // its later moves are ignored.
  if (_ignoreUI && InputUIExtensions::IsPositionOnUI(position, -1)) return;
  if (!_allowedRegions.empty() &&
      std::none_of(_allowedRegions.begin(), _allowedRegions.end(), [&](const engine::Rect& r) {
        // The left and lower bounds are inside and the far ones outside, so a point on the shared
        // edge of two adjoining regions belongs to just one.
        return position.x >= r.x && position.x < r.x + r.width && position.y >= r.y && position.y < r.y + r.height;
      })) {
    return;
  }
  _activeFingers.Set(fingerID, FingerHoldData{fingerID, position, detail::Now(), true});
  if (_isHolding || !CountMet() || !ClusterMet()) return;
  _isHolding = true;
  _holdStartTime = _lastEventTime = detail::Now();
  // The count is fixed when the hold starts, and later events of this hold carry the same number
  // even if more fingers join.
  _holdFingerCount = 0;
  for (const auto& [id, f] : _activeFingers) _holdFingerCount += f.IsValid ? 1 : 0;
  detail::RaiseGuarded(_onMultiHoldStart, kTag, "OnMultiHoldStart", _holdFingerCount);
}

void MultiHoldInput::DriftCheck(int fingerID, engine::Vector2 position) {
  FingerHoldData* f = _activeFingers.Find(fingerID);
  if (!f || !f->IsValid || engine::Vector2::Distance(f->StartPosition, position) <= _positionTolerance) return;
  // Drift is measured from the press position, not the last one, so slow creeping adds up. The
  // finger stays invalid until pressed again, and its drift cancels the hold even if enough others
  // remain.
  f->IsValid = false;
  if (_isHolding) EndHold(true);
}

void MultiHoldInput::FingerUp(int fingerID) {
  _activeFingers.Erase(fingerID);
  if (_isHolding && !CountMet()) EndHold(true);
}

bool MultiHoldInput::CountMet() const {
  int count = 0;
  for (const auto& [id, f] : _activeFingers) count += f.IsValid ? 1 : 0;
  switch (_holdMode) {
    case HoldMode::AtLeast: return count >= _minFingerCount;
    // Exact mode compares with the minimum; the maximum matters only in Range mode.
    case HoldMode::Exact: return count == _minFingerCount;
    case HoldMode::Range: return count >= _minFingerCount && count <= _maxFingerCount;
  }
  return false;
}

bool MultiHoldInput::ClusterMet() const {
  if (!_requireClusteredHold) return true;
  engine::Vector2 sum;
  int count = 0;
  for (const auto& [id, f] : _activeFingers) {
    if (!f.IsValid) continue;
    sum = engine::Vector2(sum + f.StartPosition);
    ++count;
  }
  if (count == 0) return false;
  // Each valid finger's press position must lie within the radius of their mean. Presses at x 100
  // and 300 on one row have their mean at 200 and lie 100 away, so a radius of 80 rejects them and
  // 100 accepts them.
  const engine::Vector2 mean(sum / static_cast<float>(count));
  for (const auto& [id, f] : _activeFingers) {
    if (f.IsValid && engine::Vector2::Distance(f.StartPosition, mean) > _clusterRadius) return false;
  }
  return true;
}

}  // namespace CoreModules::InputManagerSystem
