/*
 * Feeds finger input from either source into FingerBegan, FingerMoved and FingerEnded, which turn
 * it into zone events. Those three share a map from finger to current zone and a map of last
 * positions, and the queries and the overlay read the same maps. Hit tests for routing walk a copy
 * of the zone list sorted by priority, which is rebuilt on the next position query after a zone is
 * added or removed.
 */
#include "input/core/TouchZoneManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"

namespace CoreModules::InputManagerSystem::Zones {

namespace {

constexpr float kOutline = 2.0f;
constexpr float kFingerSquare = 40.0f;
const engine::Color kFingerColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
// The GUI's default font is monospaced, 7 pixels per character at its 13-pixel size.
constexpr float kGlyphWidth = 7.0f;
constexpr float kLineHeight = 13.0f;

}  // namespace

// Copies the settings and gives the new manager its own zone objects, so moving or disabling a
// zone in one does not affect the other. Tracked fingers, lookups and subscriptions start out
// empty, and the lookups are built on first need.
TouchZoneManager::TouchZoneManager(const TouchZoneManager& other)
    : engine::Component(other),
      _inputManager(other._inputManager),
      _useHostraInputFallback(other._useHostraInputFallback),
      _showDebugOverlay(other._showDebugOverlay),
      _showDebugGizmos(other._showDebugGizmos),
      _debugLogging(other._debugLogging) {
  // Null entries are copied as null, so zones keep their index in the list.
  for (const auto& zone : other._zones) _zones.push_back(zone ? std::make_shared<TouchZone>(*zone) : nullptr);
}

void TouchZoneManager::OnCreate() { RebuildLookups(); }

void TouchZoneManager::OnStart() {
  // A manager assigned beforehand is kept; the scene is searched only when the handle is empty.
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  if (InputManager* manager = _inputManager.Get()) {
    _managerInput[0] = manager->OnInputBegan().Listen(PayloadHandler<InputData>(this, &TouchZoneManager::OnManagerInputBegan));
    _managerInput[1] = manager->OnInputMoved().Listen(PayloadHandler<InputData>(this, &TouchZoneManager::OnManagerInputMoved));
    _managerInput[2] = manager->OnInputEnded().Listen(PayloadHandler<InputData>(this, &TouchZoneManager::OnManagerInputEnded));
  }
}

// The handlers were made with a pointer to this component, so the subscriptions end together with
// it.
void TouchZoneManager::OnDestroy() {
  for (engine::Subscription& s : _managerInput) s.Reset();
}

void TouchZoneManager::OnUpdate() {
  // Polling stops while an input manager is set, otherwise one finger could be reported by both
  // sources.
  if (_inputManager || !_useHostraInputFallback) return;
  ReadEngineInput();
}

void TouchZoneManager::ReadEngineInput() {
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  // A frame with touches ignores the mouse, so a pointer that mirrors a touch is not tracked as a
  // second finger.
  if (!touches.empty()) {
    for (const engine::Touch& t : touches) {
      switch (t.phase) {
        case engine::TouchPhase::Began: FingerBegan(t.fingerId, t.position); break;
        case engine::TouchPhase::Moved:
        // A resting finger is handled as a move, so its zone is tested again every frame. A zone
        // that is switched off beneath it therefore gets its exit without the finger moving.
        case engine::TouchPhase::Stationary: FingerMoved(t.fingerId, t.position); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: FingerEnded(t.fingerId, t.position); break;
      }
    }
    return;
  }
  const engine::Vector3 m = engine::Input::MousePosition();
  const engine::Vector2 mouse(m.x, m.y);
  // The press is tested before the held state, so the frame of the press begins a touch instead of
  // moving one that is not tracked yet.
  if (engine::Input::MouseDown(0)) {
    FingerBegan(InputManager::MOUSE_FINGER_ID, mouse);
  } else if (engine::Input::MouseHeld(0)) {
    FingerMoved(InputManager::MOUSE_FINGER_ID, mouse);
  } else if (engine::Input::MouseUp(0)) {
    FingerEnded(InputManager::MOUSE_FINGER_ID, mouse);
  }
}

void TouchZoneManager::OnManagerInputBegan(const std::shared_ptr<InputData>& data) {
  if (data) FingerBegan(data->FingerID, data->ScreenPosition);
}
void TouchZoneManager::OnManagerInputMoved(const std::shared_ptr<InputData>& data) {
  if (data) FingerMoved(data->FingerID, data->ScreenPosition);
}
void TouchZoneManager::OnManagerInputEnded(const std::shared_ptr<InputData>& data) {
  if (data) FingerEnded(data->FingerID, data->ScreenPosition);
}

void TouchZoneManager::RebuildLookups() {
  _zonesByName.Clear();
  for (const auto& zone : _zones) {
    // Unnamed zones cannot be found by name. When two zones share a name, the later one in the
    // list replaces the earlier one in the lookup.
    if (zone && !zone->name.empty()) _zonesByName.Set(zone->name, zone);
  }
  _sortedZones = _zones;
  // Stable, so equal priorities keep their list order.
  std::stable_sort(_sortedZones.begin(), _sortedZones.end(), [](const auto& a, const auto& b) {
    // Null entries sort as priority 0, so the comparison stays consistent: priorities 5, null, 0,
    // 10 become 10, 5, null, 0.
    return (a ? a->priority : 0) > (b ? b->priority : 0);
  });
  _needsRebuild = false;
}

std::shared_ptr<TouchZone> TouchZoneManager::GetZoneAtPosition(engine::Vector2 screenPosition) {
  // Rebuilding here rather than in AddZone means that adding ten zones in a row costs one sort. A
  // priority or name changed directly on a zone does not set the flag and shows up at the next
  // rebuild.
  if (_needsRebuild) RebuildLookups();
  for (const auto& zone : _sortedZones) {
    if (zone && zone->ContainsPosition(screenPosition)) return zone;
  }
  return nullptr;
}

std::shared_ptr<TouchZone> TouchZoneManager::GetZone(const std::string& name) const {
  const auto* zone = _zonesByName.Find(name);
  return zone ? *zone : nullptr;
}

const std::vector<std::shared_ptr<TouchZone>>& TouchZoneManager::GetAllZonesAtPosition(engine::Vector2 screenPosition) {
  _zonesAtPosition.clear();
  // Walks the unsorted list, so this query needs no rebuild and sees added zones at once.
  for (const auto& zone : _zones) {
    if (zone && zone->ContainsPosition(screenPosition)) _zonesAtPosition.push_back(zone);
  }
  return _zonesAtPosition;
}

void TouchZoneManager::AddZone(const std::shared_ptr<TouchZone>& zone) {
  // Zones are compared by pointer, so the same object is not listed twice, while two separate
  // zones with equal settings are both accepted.
  if (std::find(_zones.begin(), _zones.end(), zone) != _zones.end()) return;
  _zones.push_back(zone);
  _needsRebuild = true;
}

void TouchZoneManager::RemoveZone(const std::shared_ptr<TouchZone>& zone) {
  const auto it = std::find(_zones.begin(), _zones.end(), zone);
  if (it == _zones.end()) return;
  _zones.erase(it);
  _needsRebuild = true;
}

void TouchZoneManager::SetZoneActive(const std::string& name, bool active) {
  // No rebuild is needed, because ContainsPosition reads isActive on each test. An unknown name is
  // ignored.
  if (const auto zone = GetZone(name)) zone->isActive = active;
}

bool TouchZoneManager::HasActiveTouchInZone(const std::string& name) const {
  const auto zone = GetZone(name);
  if (!zone) return false;
  for (const auto& [id, z] : _activeTouches) {
    // Compares the zone object rather than its name, so a finger in another zone of the same name
    // does not count.
    if (z == zone) return true;
  }
  return false;
}

std::vector<engine::Vector2> TouchZoneManager::GetTouchPositionsInZone(const std::string& name) const {
  std::vector<engine::Vector2> positions;
  const auto zone = GetZone(name);
  if (!zone) return positions;
  for (const auto& [id, z] : _activeTouches) {
    if (z != zone) continue;
    if (const engine::Vector2* p = _lastPositions.Find(id)) positions.push_back(*p);
  }
  return positions;
}

void TouchZoneManager::FingerBegan(int fingerID, engine::Vector2 position) {
  const auto zone = GetZoneAtPosition(position);
  if (!zone) return;
  // The finger is recorded before the events are raised, so a handler that queries this manager
  // already finds it in the zone.
  _activeTouches.Set(fingerID, zone);
  _lastPositions.Set(fingerID, position);
  zone->OnTouchBegan.Invoke(position);
  zone->OnTouchEnter.Invoke(position);
}

// Only a finger that is already tracked raises events here. One that went down outside all zones,
// or has slid off into empty space, does not enter a zone until it begins again.
void TouchZoneManager::FingerMoved(int fingerID, engine::Vector2 position) {
  const auto zone = GetZoneAtPosition(position);
  if (const auto* tracked = _activeTouches.Find(fingerID)) {
    // A copy of the shared pointer is needed: tracked points into the map, which the lines below
    // and the handlers may change, and the copy also keeps the zone alive through its own events.
    const std::shared_ptr<TouchZone> old = *tracked;
    if (zone == old) {
      old->OnTouchMoved.Invoke(position);
    } else if (!zone) {
      old->OnTouchExit.Invoke(position);
      _activeTouches.Erase(fingerID);
    } else {
      // The old zone hears the exit while the finger still counts as its own; the map then
      // switches, so the new zone's handlers find the finger there.
      old->OnTouchExit.Invoke(position);
      _activeTouches.Set(fingerID, zone);
      zone->OnTouchEnter.Invoke(position);
      zone->OnTouchMoved.Invoke(position);
    }
  }
  // Stored after the events, so a handler that asks for touch positions during a move gets the
  // previous one, while its argument carries the new one.
  _lastPositions.Set(fingerID, position);
}

void TouchZoneManager::FingerEnded(int fingerID, engine::Vector2 position) {
  const auto* tracked = _activeTouches.Find(fingerID);
  if (!tracked) return;
  // Held by copy for the same reason as in FingerMoved. The finger is erased only after both
  // events, so it still counts as active inside their handlers.
  const std::shared_ptr<TouchZone> zone = *tracked;
  zone->OnTouchEnded.Invoke(position);
  zone->OnTouchExit.Invoke(position);
  _activeTouches.Erase(fingerID);
  _lastPositions.Erase(fingerID);
}

void TouchZoneManager::BuildOverlay(std::vector<OverlayShape>& shapes) const {
  shapes.clear();
  const float screenHeight = static_cast<float>(engine::Screen::Height());
  for (const auto& zone : _zones) {
    if (!zone || !zone->isActive) continue;
    // Drawn over the very pixels ContainsPosition tests: screen y up becomes GUI y down.
    const engine::Rect r = ScreenRectToGui(zone->GetScreenRectPixels(), screenHeight);
    shapes.push_back(OverlayShape::Fill(r, zone->debugColor));
    if (zone->showLabel) {
      const float width = kGlyphWidth * static_cast<float>(zone->name.size());
      // Centres the text by its estimated size: a four-character name is 28 pixels wide, so in a
      // zone 200 pixels wide it starts 86 pixels from the left edge.
      const engine::Rect label(r.x + (r.width - width) * 0.5f, r.y + (r.height - kLineHeight) * 0.5f, width, kLineHeight);
      shapes.push_back(OverlayShape::Label(label, zone->name, engine::Color::white()));
    }
    engine::Color outline = zone->debugColor;
    // The outline is made opaque so that the edges stay visible when the fill is nearly
    // transparent. The four bars lie inside the rectangle and do not overstate the area that is
    // hit.
    outline.a = 1.0f;
    shapes.push_back(OverlayShape::Fill({r.x, r.y, r.width, kOutline}, outline));
    shapes.push_back(OverlayShape::Fill({r.x, r.y + r.height - kOutline, r.width, kOutline}, outline));
    shapes.push_back(OverlayShape::Fill({r.x, r.y, kOutline, r.height}, outline));
    shapes.push_back(OverlayShape::Fill({r.x + r.width - kOutline, r.y, kOutline, r.height}, outline));
  }
  // Fingers come after the zones in the list, and only those currently in a zone get a square. It
  // is centred on the finger: a point at (100, 50) gives a square from (80, 30) to (120, 70).
  for (const auto& [id, zone] : _activeTouches) {
    const engine::Vector2* p = _lastPositions.Find(id);
    if (!p) continue;
    const engine::Vector2 g = ScreenPointToGui(*p, screenHeight);
    shapes.push_back(OverlayShape::Fill({g.x - kFingerSquare / 2.0f, g.y - kFingerSquare / 2.0f, kFingerSquare, kFingerSquare},
                                        kFingerColor));
  }
}

void TouchZoneManager::OnGui() {
  if (!_showDebugOverlay) return;
  // The member list is refilled on each call, so its storage is reused between GUI passes.
  BuildOverlay(_overlayScratch);
  DrawOverlayShapes(_overlayScratch);
}

}  // namespace CoreModules::InputManagerSystem::Zones
