#pragma once
// Routes every finger to the single highest-priority active zone under it when it goes down,
// follows it from zone to zone, and raises begin, move, end, enter and exit on the zones.
// Touches come from an input manager's events when one is present, else (with the fallback
// on) straight from the engine's touches and mouse each frame. It can draw the zones and
// the tracked fingers as a GUI overlay, each zone where it is hit-tested.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "input/core/InputData.h"
#include "input/core/InputManager.h"
#include "input/core/OverlayShapes.h"
#include "input/core/SmallMap.h"
#include "input/core/TouchZone.h"

namespace CoreModules::InputManagerSystem::Zones {

class TouchZoneManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<TouchZone>> _zones;
  engine::Handle<InputManager> _inputManager;  // found in the scene at start when empty
  bool _useHostraInputFallback = true;
  bool _showDebugOverlay = true;
  bool _showDebugGizmos = true;  // editor boxes; no editor draws here
  bool _debugLogging = false;

  TouchZoneManager() = default;
  TouchZoneManager(const TouchZoneManager& other);

  // The highest-priority zone containing the position, or null.
  std::shared_ptr<TouchZone> GetZoneAtPosition(engine::Vector2 screenPosition);
  // By name as of the last rebuild (a position query rebuilds after a change).
  std::shared_ptr<TouchZone> GetZone(const std::string& name) const;
  // In list order; the same list every call, emptied and refilled.
  const std::vector<std::shared_ptr<TouchZone>>& GetAllZonesAtPosition(engine::Vector2 screenPosition);
  void AddZone(const std::shared_ptr<TouchZone>& zone);
  void RemoveZone(const std::shared_ptr<TouchZone>& zone);
  void SetZoneActive(const std::string& name, bool active);
  const std::vector<std::shared_ptr<TouchZone>>& AllZones() const { return _zones; }
  int ActiveTouchCount() const { return static_cast<int>(_activeTouches.Size()); }
  bool HasActiveTouchInZone(const std::string& name) const;
  std::vector<engine::Vector2> GetTouchPositionsInZone(const std::string& name) const;

  // The overlay's shapes for the current zones and fingers, in GUI coordinates.
  void BuildOverlay(std::vector<OverlayShape>& shapes) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;
  void OnDestroy() override;

 private:
  void RebuildLookups();
  void FingerBegan(int fingerID, engine::Vector2 position);
  void FingerMoved(int fingerID, engine::Vector2 position);
  void FingerEnded(int fingerID, engine::Vector2 position);
  void OnManagerInputBegan(const std::shared_ptr<InputData>& data);
  void OnManagerInputMoved(const std::shared_ptr<InputData>& data);
  void OnManagerInputEnded(const std::shared_ptr<InputData>& data);
  void ReadEngineInput();

  SmallMap<int, std::shared_ptr<TouchZone>> _activeTouches;
  SmallMap<int, engine::Vector2> _lastPositions;
  SmallMap<std::string, std::shared_ptr<TouchZone>> _zonesByName;
  std::vector<std::shared_ptr<TouchZone>> _sortedZones;
  bool _needsRebuild = true;
  // Began, moved and ended of the input manager, ended in OnDestroy.
  std::array<engine::Subscription, 3> _managerInput;
  std::vector<std::shared_ptr<TouchZone>> _zonesAtPosition;
  std::vector<OverlayShape> _overlayScratch;
};

}  // namespace CoreModules::InputManagerSystem::Zones
