#pragma once
// A city-building drag: a building button dragged out of the UI over a world grid shows a
// preview that follows the pointer from cell to cell, green where the building may stand and
// red where it may not; a valid release builds it with a short pop-in and the button is used
// up, any other release sounds an error and the button slides back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiImage.h"
#include "input/controls/UIDragHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

struct GridCell {
  int x = 0;
  int y = 0;
  bool operator==(const GridCell&) const = default;
};

class GridManager : public engine::Component {
 public:
  GridCell _gridSize{20, 20};
  float _cellSize = 1.0f;

  GridCell WorldToGrid(engine::Vector3 world) const;
  engine::Vector3 GridToWorld(GridCell cell) const;
  bool IsAreaAvailable(GridCell start, GridCell size) const;
  void OccupyArea(GridCell start, GridCell size, const engine::Handle<engine::Object>& building);
  bool IsOccupied(GridCell cell) const;
  // The building covering a cell, or none.
  engine::Handle<engine::Object> BuildingAt(GridCell cell) const;

 protected:
  void OnCreate() override;

 private:
  std::vector<bool> _gridOccupied;  // [x * height + y]
  std::vector<std::pair<GridCell, engine::Handle<engine::Object>>> _buildings;
  GridCell _allocated;
};

class DraggableBuildingPlacer : public engine::Component {
 public:
  enum class BuildingType { House = 0, Factory = 1, Farm = 2, Tower = 3, Decoration = 4 };
  enum class TerrainRequirement { Any = 0, Grass = 1, Water = 2, Mountain = 3 };

  struct BuildingData {
    std::string buildingName = "House";
    BuildingType type = BuildingType::House;
    TerrainRequirement terrainRequired = TerrainRequirement::Grass;
    GridCell gridSize{2, 2};
    int goldCost = 100;
    int woodCost = 50;
    int stoneCost = 25;
    engine::Handle<engine::Object> buildingPrefab;
    std::shared_ptr<engine::Sprite> icon;  // the button shows it by its name
  };

  BuildingData _buildingData;
  engine::Handle<GridManager> _gridManager;
  engine::Handle<engine::Object> _previewPrefab;
  std::uint32_t _terrainLayer = 0;  // not read: the terrain rule is not enforced
  std::uint32_t _obstacleLayer = 0;
  engine::Color _validColor{0.0f, 1.0f, 0.0f, 0.5f};
  engine::Color _invalidColor{1.0f, 0.0f, 0.0f, 0.5f};
  std::shared_ptr<engine::AudioClip> _pickupSound, _placeSound, _errorSound, _buildCompleteSound;

  void SetBuildingData(const BuildingData& data);
  int GetResource(const std::string& resourceType) const { (void)resourceType; return 1000; }
  void ConsumeResources() {}
  bool CheckTerrainRequirement() const { return true; }
  bool CanAffordBuilding() const;
  bool IsValidPlacement() const { return _isValidPlacement; }
  GridCell CurrentGridPosition() const { return _currentGridPosition; }
  engine::Handle<engine::Object> PreviewInstance() const { return _previewInstance; }

  void OnBuildingPickup();
  void OnBuildingDragging(engine::Vector2 delta);
  void OnBuildingDrop();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BindDrag(UI::UIDragHandler& drag, bool bind);
  bool ValidatePlacement() const;
  bool CheckObstacles() const;
  void PlaceBuilding();
  void PlayBuildAnimation(engine::Object& building);

  engine::Handle<UI::UIDragHandler> _dragHandler;
  engine::Handle<engine::UiImage> _buildingIcon;
  engine::Handle<engine::Object> _previewInstance;
  bool _isValidPlacement = false;
  GridCell _currentGridPosition;
  engine::Fresh<engine::Sequence> _buildAnimationSequence;
};

}  // namespace CoreModules::InputManagerSystem::Examples
