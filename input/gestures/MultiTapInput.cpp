/*
 * Turns short touches of several fingers into one multi-tap event. Each frame OnUpdate records
 * touch-downs, marks lifted fingers as completed, drops old taps and tests the completed ones
 * against the count, timing and cluster rules. _activeTaps holds the tracked fingers and
 * _completedTapFingers the ids of those that lifted in time; a completed tap stays tracked while
 * it waits for the others. A raised multi-tap starts the cooldown, during which input is ignored.
 */
#include "input/gestures/MultiTapInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "input/core/InputTime.h"
#include "input/core/InputUIExtensions.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "MultiTapInput";
}

MultiTapInput::MultiTapInput() {
  _activeTaps.Reserve(MAX_FINGER_COUNT);
  _completedTapFingers.reserve(MAX_FINGER_COUNT);
  _toRemoveBuffer.reserve(MAX_FINGER_COUNT);
}

MultiTapInput::MultiTapInput(const MultiTapInput& other)
    : engine::Component(other),
      _inputManager(other._inputManager),
      _tapMode(other._tapMode),
      _minFingerCount(other._minFingerCount),
      _maxFingerCount(other._maxFingerCount),
      _tapTimeWindow(other._tapTimeWindow),
      _maxTapDuration(other._maxTapDuration),
      _positionTolerance(other._positionTolerance),
      _requireClusteredTaps(other._requireClusteredTaps),
      _clusterRadius(other._clusterRadius),
      _ignoreUI(other._ignoreUI),
      _allowedRegions(other._allowedRegions),
      _cooldownDuration(other._cooldownDuration),
      _showDebugLogs(other._showDebugLogs),
      _showDebugVisuals(other._showDebugVisuals),
      _debugColor(other._debugColor) {
  _activeTaps.Reserve(MAX_FINGER_COUNT);
  _completedTapFingers.reserve(MAX_FINGER_COUNT);
  _toRemoveBuffer.reserve(MAX_FINGER_COUNT);
}

void MultiTapInput::OnCreate() {
  _currentFingerCount = 0;
  // Dated back by a full cooldown so that input is accepted from time 0: 0 - (-0.3) = 0.3 is not
  // less than 0.3.
  _lastMultiTapTime = -_cooldownDuration;
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
}

bool MultiTapInput::IsInCooldown() const { return detail::Now() - _lastMultiTapTime < _cooldownDuration; }

void MultiTapInput::SetFingerCount(int minCount, int maxCount) {
  _minFingerCount = std::clamp(minCount, MIN_FINGER_COUNT, MAX_FINGER_COUNT);
  // The minimum is settled first because it bounds the maximum from below: (4, 3) gives 4 and 4. A
  // maximum of 0 or less leaves the stored one as it is.
  if (maxCount > 0) _maxFingerCount = std::clamp(maxCount, _minFingerCount, MAX_FINGER_COUNT);
}

void MultiTapInput::SetTimingSettings(float timeWindow, float maxDuration) {
  _tapTimeWindow = std::max(0.05f, timeWindow);
  _maxTapDuration = std::max(0.1f, maxDuration);
}

void MultiTapInput::SetClusteredTaps(bool enable, float radius) {
  _requireClusteredTaps = enable;
  _clusterRadius = std::max(50.0f, radius);
}

void MultiTapInput::OnValidate() {
  SetFingerCount(_minFingerCount, _maxFingerCount);
  SetTimingSettings(_tapTimeWindow, _maxTapDuration);
  SetPositionTolerance(_positionTolerance);
  _clusterRadius = std::max(50.0f, _clusterRadius);
  SetCooldown(_cooldownDuration);
}

// Asked only at touch-down; a finger that later slides onto UI or out of a region stays tracked.
bool MultiTapInput::PositionPasses(engine::Vector2 p) const {
  if (_ignoreUI && InputUIExtensions::IsPositionOnUI(p, -1)) return false;
  if (_allowedRegions.empty()) return true;
  return std::any_of(_allowedRegions.begin(), _allowedRegions.end(), [&](const engine::Rect& r) {
    // The bounds are half-open: with x 0 and width 100, 0 is inside and 100 is not, so adjoining
    // regions do not both claim their common edge.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
  });
}

void MultiTapInput::OnUpdate() {
  // A touch that begins during the cooldown is not recorded and its later phases find no entry, so
  // that finger must touch down again to count.
  if (IsInCooldown() || !_inputManager) return;
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.empty() && engine::Input::MouseHeld(0)) {
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 mouse(m.x, m.y);
    if (engine::Input::MouseDown(0)) {
      if (PositionPasses(mouse)) _activeTaps.Set(MOUSE_FINGER_ID, FingerTapData{MOUSE_FINGER_ID, mouse, mouse, detail::Now(), false});
    } else if (FingerTapData* tap = _activeTaps.Find(MOUSE_FINGER_ID)) {
      tap->CurrentPosition = mouse;
    }
    ExpireOldTaps();
    return;
  }
  for (const engine::Touch& touch : touches) {
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        if (!_activeTaps.Contains(touch.fingerId) && PositionPasses(touch.position)) {
          _activeTaps.Set(touch.fingerId, FingerTapData{touch.fingerId, touch.position, touch.position, detail::Now(), false});
        }
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (FingerTapData* tap = _activeTaps.Find(touch.fingerId)) tap->CurrentPosition = touch.position;
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: CompleteTap(touch.fingerId); break;
    }
  }
  // Expiry comes before the check, so that a tap grown too old is not counted in this frame.
  ExpireOldTaps();
  CheckCompletion();
  const int tracked = static_cast<int>(_activeTaps.Size());
  if (tracked != _currentFingerCount) {
    _currentFingerCount = tracked;
    detail::RaiseGuarded(_onFingerCountChanged, kTag, "OnFingerCountChanged", tracked);
  }
}

void MultiTapInput::CompleteTap(int fingerID) {
  FingerTapData* tap = _activeTaps.Find(fingerID);
  if (!tap) return;
  // Only the net displacement counts: a finger that wanders off and returns within the tolerance
  // passes.
  const bool valid = detail::Now() - tap->StartTime <= _maxTapDuration &&
                     engine::Vector2::Distance(tap->StartPosition, tap->CurrentPosition) <= _positionTolerance;
  if (!valid) {
    _activeTaps.Erase(fingerID);
    return;
  }
  tap->IsCompleted = true;
  // A finger that taps twice is one finger: it is counted once.
  if (std::find(_completedTapFingers.begin(), _completedTapFingers.end(), fingerID) == _completedTapFingers.end()) {
    _completedTapFingers.push_back(fingerID);
  }
}

void MultiTapInput::ExpireOldTaps() {
  const float now = detail::Now();
  _toRemoveBuffer.clear();
  for (const auto& [id, tap] : _activeTaps) {
    // Age runs from touch-down for completed taps too. With 0.3 s, a tap begun at 0 is gone by
    // 0.32, so a second finger lifting then finds no partner, however short its own tap was.
    if (now - tap.StartTime > _maxTapDuration) _toRemoveBuffer.push_back(id);
  }
  for (int id : _toRemoveBuffer) {
    _activeTaps.Erase(id);
    _completedTapFingers.erase(std::remove(_completedTapFingers.begin(), _completedTapFingers.end(), id), _completedTapFingers.end());
  }
}

void MultiTapInput::CheckCompletion() {
  const int n = static_cast<int>(_completedTapFingers.size());
  if (n == 0) return;
  bool fits = false;
  // Judged each frame, so the count is taken as soon as it fits: in AtLeast mode with a minimum of
  // 2, a third finger lifting a frame later is not waited for.
  switch (_tapMode) {
    case TapMode::AtLeast: fits = n >= _minFingerCount; break;
    case TapMode::Exact: fits = n == _minFingerCount; break;
    case TapMode::Range: fits = n >= _minFingerCount && n <= _maxFingerCount; break;
  }
  if (!fits || n < 2) return;
  const FingerTapData* first = _activeTaps.Find(_completedTapFingers.front());
  if (!first) return;
  engine::Vector2 sum;
  for (int id : _completedTapFingers) {
    const FingerTapData* tap = _activeTaps.Find(id);
    // Measured from the touch-down of the finger that completed first, in either direction, since
    // another may have landed before it.
    if (!tap || std::fabs(tap->StartTime - first->StartTime) > _tapTimeWindow) return;
    sum = engine::Vector2(sum + tap->StartPosition);
  }
  if (_requireClusteredTaps) {
    const engine::Vector2 mean(sum / static_cast<float>(n));
    for (int id : _completedTapFingers) {
      // The loop above returns unless every id is found, so Find cannot yield null here.
      // Touch-downs at x 100 and 500 on one height are each 200 from their mean, which the default
      // radius just allows.
      if (engine::Vector2::Distance(_activeTaps.Find(id)->StartPosition, mean) > _clusterRadius) return;
    }
  }
  RaiseMultiTap();
}

void MultiTapInput::RaiseMultiTap() {
  const int n = static_cast<int>(_completedTapFingers.size());
  _lastTapPositions.clear();
  for (int id : _completedTapFingers) _lastTapPositions.push_back(_activeTaps.Find(id)->StartPosition);
  // State is reset before the events, so a handler sees the new tap time and no tracked fingers.
  // Fingers still down are forgotten and their lift does nothing.
  _lastMultiTapTime = detail::Now();
  _activeTaps.Clear();
  _completedTapFingers.clear();
  _currentFingerCount = 0;
  detail::RaiseGuarded(_onMultiTap, kTag, "OnMultiTap", n);
  detail::RaiseGuarded(_onMultiTapWithPositions, kTag, "OnMultiTapWithPositions", n, _lastTapPositions);
}

}  // namespace CoreModules::InputManagerSystem
