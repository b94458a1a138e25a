/*
 * Tracks which fingers are in which named rectangles and reports the changes. Membership is held
 * in three maps (region to ids, region to records, id to regions) that must change together; an
 * entry is added in CheckFingerInRegions and removed singly in TakeOut. The feed methods keep one
 * record per finger from its first position to its lift and scale pixels to 0..1 before the check.
 * Membership is updated before an enter or exit event is raised, so a handler that queries the
 * regions sees the new state.
 */
#include "input/manipulation/navigation/ScreenRegion.h"

#include <algorithm>

#include "engine/devices/Screen.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Navigation {

namespace {
// A static list lets GetFingersInRegion return a reference for an unknown name without it
// dangling.
const FingerList& EmptyFingerList() {
  static const FingerList empty;
  return empty;
}

// The left and bottom edges belong to the rectangle, the right and top ones do not. With regions 0
// to 0.5 and 0.5 to 1, a finger at exactly 0.5 is in the second only.
bool Inside(const engine::Rect& r, engine::Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }
}  // namespace

// Returns the position in definition order, or -1. Names are unique because DefineRegion
// overwrites an existing one.
int ScreenRegion::FindRegion(const std::string& name) const {
  for (std::size_t i = 0; i < _regions.size(); ++i) {
    if (_regions[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

void ScreenRegion::DefineRegion(const std::string& regionName, const engine::Rect& normalizedRect) {
  if (regionName.empty()) {
    InputManagerSystemLog::Error("[ScreenRegion] Region name cannot be null or empty.", this);
    return;
  }
  // Each value is clamped by itself, not the far edge: x 0.8 with width 0.5 is kept and reaches
  // 1.3.
  const engine::Rect r(std::clamp(normalizedRect.x, 0.0f, 1.0f), std::clamp(normalizedRect.y, 0.0f, 1.0f),
                       std::clamp(normalizedRect.width, 0.0f, 1.0f), std::clamp(normalizedRect.height, 0.0f, 1.0f));
  const int index = FindRegion(regionName);
  if (index >= 0) {
    // Only the rectangle changes. The region keeps its place in the order and its fingers, which
    // are judged against the new bounds at their next check.
    _regions[static_cast<std::size_t>(index)].second = r;
    return;
  }
  _regions.emplace_back(regionName, r);
  _fingersInRegion[regionName];
  _cachedFingersInRegion[regionName];
}

// Removes the finger from all three maps and raises no event; callers that want an exit event
// raise it afterwards.
void ScreenRegion::TakeOut(int fingerID, const std::string& region) {
  _fingersInRegion[region].erase(fingerID);
  std::erase_if(_cachedFingersInRegion[region],
                [fingerID](const FingerRecord& f) { return f && f->InputData && f->InputData->FingerID == fingerID; });
  if (auto it = _regionsByFinger.find(fingerID); it != _regionsByFinger.end()) {
    it->second.erase(region);
    // An empty set is dropped, so a finger that has left its last region has no entry here.
    if (it->second.empty()) _regionsByFinger.erase(it);
  }
}

void ScreenRegion::RemoveRegion(const std::string& regionName) {
  const int index = FindRegion(regionName);
  if (index < 0) return;
  // A copy, because TakeOut erases from the very set this loop would otherwise be walking. Fingers
  // leave without exit events.
  const std::set<int> fingers = _fingersInRegion[regionName];
  for (int id : fingers) TakeOut(id, regionName);
  _regions.erase(_regions.begin() + index);
  _fingersInRegion.erase(regionName);
  _cachedFingersInRegion.erase(regionName);
}

void ScreenRegion::ClearAllRegions() {
  // Names are collected first because RemoveRegion erases from _regions, which would invalidate a
  // loop over it.
  std::vector<std::string> names;
  for (const auto& [name, rect] : _regions) names.push_back(name);
  for (const auto& name : names) RemoveRegion(name);
}

// The reference is to the live list: it changes as fingers come and go, and for a known region it
// dangles once that region is removed. Copy it to keep it.
const FingerList& ScreenRegion::GetFingersInRegion(const std::string& regionName) const {
  const auto it = _cachedFingersInRegion.find(regionName);
  return it == _cachedFingersInRegion.end() ? EmptyFingerList() : it->second;
}

bool ScreenRegion::IsFingerInRegion(int fingerID, const std::string& regionName) const {
  const auto it = _fingersInRegion.find(regionName);
  return it != _fingersInRegion.end() && it->second.count(fingerID) != 0;
}

engine::Rect ScreenRegion::GetRegionBounds(const std::string& regionName) const {
  const int index = FindRegion(regionName);
  return index < 0 ? engine::Rect() : _regions[static_cast<std::size_t>(index)].second;
}

// Forgets which fingers are inside without raising exit events. The rectangles stay defined.
void ScreenRegion::DisableGesture() {
  _isEnabled = false;
  _fingersInRegion.clear();
  _regionsByFinger.clear();
  _cachedFingersInRegion.clear();
}

void ScreenRegion::CheckFingerInRegions(const FingerRecord& fingerData, engine::Vector2 p) {
  if (!fingerData || !fingerData->InputData) return;
  const int id = fingerData->InputData->FingerID;
  // A handler may redefine regions: walk a copy.
  const auto regions = _regions;
  for (const auto& [name, rect] : regions) {
    const bool inside = Inside(rect, p);
    // Asked anew for each region, since a handler called earlier in this walk may have changed the
    // membership.
    const bool was = IsFingerInRegion(id, name);
    if (inside && !was) {
      _fingersInRegion[name].insert(id);
      // The list shares the record, so positions that Feed writes later are visible through it.
      _cachedFingersInRegion[name].push_back(fingerData);
      _regionsByFinger[id].insert(name);
      _onEnter.Invoke(fingerData, name);
    } else if (!inside && was) {
      TakeOut(id, name);
      _onExit.Invoke(fingerData, name);
    } else if (inside && was) {
      _onStay.Invoke(fingerData, name);
    }
  }
}

FingerRecord ScreenRegion::CreateFingerData(int fingerID, engine::Vector2 screenPosition) {
  auto f = std::make_shared<FingerData>();
  f->InputData = std::make_shared<InputData>();
  f->InputData->FingerID = fingerID;
  f->InputData->ScreenPosition = screenPosition;
  // All three positions start equal, so a new record shows no movement.
  f->StartScreenPosition = f->CurrentScreenPosition = f->LastScreenPosition = screenPosition;
  f->IsActive = true;
  return f;
}

void ScreenRegion::Feed(int fingerID, engine::Vector2 position) {
  FingerRecord& f = _fedFingers[fingerID];
  // A finger not seen before gets its record here, so a move without a preceding touch-down is
  // accepted.
  if (!f) f = CreateFingerData(fingerID, position);
  // This must come before the next line, or the previous position would be lost.
  f->LastScreenPosition = f->CurrentScreenPosition;
  f->CurrentScreenPosition = position;
  // At least 1, so a screen size of 0 cannot cause a division by zero. On a width of 1000, pixel
  // 250 becomes 0.25.
  const float w = static_cast<float>(std::max(engine::Screen::Width(), 1));
  const float h = static_cast<float>(std::max(engine::Screen::Height(), 1));
  CheckFingerInRegions(f, engine::Vector2(position.x / w, position.y / h));
}

void ScreenRegion::FeedTouchBegan(int fingerID, engine::Vector2 position) {
  // Drops any record left under this id, so a reused id gets a fresh start position.
  _fedFingers.erase(fingerID);
  Feed(fingerID, position);
}

void ScreenRegion::FeedTouchMoved(int fingerID, engine::Vector2 position) { Feed(fingerID, position); }

void ScreenRegion::FeedTouchEnded(int fingerID, engine::Vector2 /*position*/) {
  const auto it = _fedFingers.find(fingerID);
  if (it == _fedFingers.end()) return;
  // Holding the pointer keeps the record alive for the exit events after its map entry is erased.
  const FingerRecord f = it->second;
  _fedFingers.erase(it);
  if (const auto regions = _regionsByFinger.find(fingerID); regions != _regionsByFinger.end()) {
    // Copied because TakeOut shrinks this set and erases it with its last name.
    const std::set<std::string> names = regions->second;
    for (const auto& name : names) {
      TakeOut(fingerID, name);
      _onExit.Invoke(f, name);
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::Navigation
