/*
 * Keeps one record per finger of where and when a cast was last allowed, and compares new requests
 * with it. The class makes no casts itself: it answers yes or no and counts the answers, and the
 * caller does the casting.
 */
#include "input/core/SmartRaycastTrigger.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

SmartRaycastTrigger::SmartRaycastTrigger(float positionThreshold, float timeThreshold)
    : _positionThreshold(std::max(0.0f, positionThreshold)), _timeThreshold(std::max(0.0f, timeThreshold)) {
  _states.Reserve(16);
}

void SmartRaycastTrigger::SetPositionThreshold(float threshold) { _positionThreshold = std::max(0.0f, threshold); }
void SmartRaycastTrigger::SetTimeThreshold(float threshold) { _timeThreshold = std::max(0.0f, threshold); }

// Divides by casts plus skips, not by total checks, because ForceRaycast adds a cast without a
// check. One cast and three skips give 0.75; no requests give 0.
float SmartRaycastTrigger::SkipRate() const {
  const int all = _raycasts + _skipped;
  return all > 0 ? static_cast<float>(_skipped) / static_cast<float>(all) : 0.0f;
}

bool SmartRaycastTrigger::ShouldRaycast(int fingerID, engine::Vector2 screenPosition) {
  ++_totalChecks;
  const float now = detail::Now();
  RaycastState* state = _states.Find(fingerID);
  if (!state) {
    _states.Set(fingerID, RaycastState{screenPosition, now, true});
    ++_raycasts;
    return true;
  }
  // The record is not refreshed here, so the finger stays inactive until OnFingerDown or
  // ForceRaycast replaces it.
  if (!state->IsActive) {
    ++_raycasts;
    return true;
  }
  // A skip leaves the record alone, so slow movement adds up. With thresholds of 0.05 and 10 and a
  // cast at x = 100, later requests at 104 and 108 are skipped, and 112 casts once 0.05 seconds
  // have passed.
  if (now - state->LastRaycastTime < _timeThreshold ||
      engine::Vector2::Distance(state->LastPosition, screenPosition) < _positionThreshold) {
    ++_skipped;
    return false;
  }
  *state = RaycastState{screenPosition, now, true};
  ++_raycasts;
  return true;
}

void SmartRaycastTrigger::ForceRaycast(int fingerID, engine::Vector2 screenPosition) {
  _states.Set(fingerID, RaycastState{screenPosition, detail::Now(), true});
  ++_raycasts;
}

// Measures both thresholds from the press, and counts nothing because no cast was requested.
void SmartRaycastTrigger::OnFingerDown(int fingerID, engine::Vector2 screenPosition) {
  _states.Set(fingerID, RaycastState{screenPosition, detail::Now(), true});
}

void SmartRaycastTrigger::OnFingerUp(int fingerID) {
  if (RaycastState* state = _states.Find(fingerID)) state->IsActive = false;
}

std::string SmartRaycastTrigger::GetStatistics() const {
  const float rate = SkipRate() * 100.0f;
  return engine::Format("[SmartRaycastTrigger] Total Checks: {0}, Raycasts: {1}, Skipped: {2}, Skip Rate: {3:F1}%", _totalChecks,
                        _raycasts, _skipped, rate);
}

}  // namespace CoreModules::InputManagerSystem
