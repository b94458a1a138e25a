/*
 * Builds at most one finger record from the left mouse button and the pointer position, and passes
 * it on if the chosen test accepts it. Both query methods rebuild that record through Refresh and
 * share one result list. The safe area, in contrast, is read once and kept until
 * SetIgnoreOutsideSafeArea(true) reads it again.
 */
#include "input/manipulation/navigation/TouchFilter.h"

#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/InputUIExtensions.h"

namespace CoreModules::InputManagerSystem::Navigation {

void TouchFilter::OnCreate() {
  _cachedSafeArea = engine::Screen::SafeArea();
  _safeAreaCached = true;
}

// Switching on rereads the area even if it was on already, so calling this again picks up a
// changed screen. Switching off leaves the stored area alone.
void TouchFilter::SetIgnoreOutsideSafeArea(bool ignore) {
  _ignoreOutsideSafeArea = ignore;
  if (ignore) {
    _cachedSafeArea = engine::Screen::SafeArea();
    _safeAreaCached = true;
  }
}

engine::Rect TouchFilter::GetSafeArea() {
  if (!_safeAreaCached) {
    _cachedSafeArea = engine::Screen::SafeArea();
    _safeAreaCached = true;
  }
  return _cachedSafeArea;
}

bool TouchFilter::IsPositionOverUI(engine::Vector2 screenPosition) { return InputUIExtensions::IsPositionOnUI(screenPosition); }

void TouchFilter::Refresh() {
  _allFingers.clear();
  if (!engine::Input::MouseHeld(0)) return;
  const engine::Vector3 m = engine::Input::MousePosition();
  // A new record on every call, so records a caller kept are not altered. Start, current and last
  // position are all the present one and tell nothing about movement.
  auto f = std::make_shared<FingerData>();
  f->InputData = std::make_shared<InputData>();
  f->InputData->FingerID = 0;
  f->InputData->ScreenPosition = engine::Vector2(m.x, m.y);
  f->StartScreenPosition = f->CurrentScreenPosition = f->LastScreenPosition = engine::Vector2(m.x, m.y);
  f->IsActive = true;
  _allFingers.push_back(std::move(f));
}

const TouchFilter::FingerList& TouchFilter::GetFilteredFingers() {
  _filteredFingers.clear();
  Refresh();
  for (const auto& f : _allFingers) {
    const engine::Vector2 p = f->CurrentScreenPosition;
    if (_ignoreUI && IsPositionOverUI(p)) continue;
    if (_ignoreOutsideSafeArea) {
      const engine::Rect s = GetSafeArea();
      // Tested in screen pixels with the right and top edges excluded: an area at x 400 with width
      // 600 accepts 400 but not 1000.
      if (!(p.x >= s.x && p.x < s.x + s.width && p.y >= s.y && p.y < s.y + s.height)) continue;
    }
    _filteredFingers.push_back(f);
  }
  return _filteredFingers;
}

// The predicate alone decides here; the UI and safe-area switches are not consulted.
const TouchFilter::FingerList& TouchFilter::FilterFingers(const std::function<bool(const FingerData&)>& predicate) {
  // Cleared before the predicate is checked, so a refused call returns an empty list and not the
  // previous result. Calling an empty std::function would throw.
  _filteredFingers.clear();
  if (!predicate) {
    InputManagerSystemLog::Error("[TouchFilter] Predicate cannot be null.", this);
    return _filteredFingers;
  }
  Refresh();
  for (const auto& f : _allFingers) {
    if (predicate(*f)) _filteredFingers.push_back(f);
  }
  return _filteredFingers;
}

}  // namespace CoreModules::InputManagerSystem::Navigation
