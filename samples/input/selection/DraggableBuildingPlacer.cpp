/*
 * Keeps a grid of occupied cells and lets a building be dragged from a UI button onto it. Pickup
 * creates a preview, each drag event snaps it to a cell and stores a verdict in _isValidPlacement,
 * and the drop acts on that verdict. A valid drop instantiates the building, marks its cells,
 * starts an animation and destroys the button; an invalid one sends the button back. The preview
 * handle doubles as the sign that a drag is under way: without it, dragging and dropping do
 * nothing.
 */
#include "samples/input/selection/DraggableBuildingPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tweens/Tweens.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
constexpr const char* kTag = "DraggableBuildingPlacer";
}

// --- grid ---------------------------------------------------------------------------------

void GridManager::OnCreate() {
  // The size is fixed here, with negatives taken as 0. Bounds tests and indexing use _allocated
  // rather than _gridSize, so a later change to _gridSize cannot push an index past the end of the
  // vector.
  _allocated = {std::max(_gridSize.x, 0), std::max(_gridSize.y, 0)};
  _gridOccupied.assign(static_cast<std::size_t>(_allocated.x) * static_cast<std::size_t>(_allocated.y), false);
  _buildings.clear();
}

// Cells are centred on multiples of the cell size, so this rounds rather than truncates: at size
// 1, 4.4 gives 4 and 4.6 gives 5. Points off the grid land on the nearest edge cell, for example
// -3 on 0.
GridCell GridManager::WorldToGrid(engine::Vector3 world) const {
  // A zero or negative cell size has no cells to map to: every point reads as the origin cell.
  const float cell = _cellSize > 0.0f ? _cellSize : 1.0f;
  const int x = static_cast<int>(std::nearbyint(world.x / cell));
  const int y = static_cast<int>(std::nearbyint(world.y / cell));
  // The inner max keeps the upper bound from falling below 0 on an empty grid; std::clamp is
  // undefined when its bounds are reversed.
  return {std::clamp(x, 0, std::max(_gridSize.x - 1, 0)), std::clamp(y, 0, std::max(_gridSize.y - 1, 0))};
}

engine::Vector3 GridManager::GridToWorld(GridCell cell) const {
  return {static_cast<float>(cell.x) * _cellSize, static_cast<float>(cell.y) * _cellSize, 0.0f};
}

// A cell outside the grid reads as not occupied, so false does not mean that one can build there.
// IsAreaAvailable adds the bounds test.
bool GridManager::IsOccupied(GridCell c) const {
  if (c.x < 0 || c.y < 0 || c.x >= _allocated.x || c.y >= _allocated.y) return false;
  // Cells are stored column by column: with a height of 10, cell (4, 5) is at 4 * 10 + 5 = 45.
  // OccupyArea must use the same formula.
  return _gridOccupied[static_cast<std::size_t>(c.x) * static_cast<std::size_t>(_allocated.y) + static_cast<std::size_t>(c.y)];
}

// The area grows from start towards higher x and y: size (2, 2) at (4, 4) tests (4, 4) to (5, 5).
// One cell outside or taken refuses the whole area, while a size of zero or less tests nothing and
// gives true.
bool GridManager::IsAreaAvailable(GridCell start, GridCell size) const {
  for (int x = start.x; x < start.x + size.x; ++x) {
    for (int y = start.y; y < start.y + size.y; ++y) {
      if (x < 0 || x >= _allocated.x || y < 0 || y >= _allocated.y || IsOccupied({x, y})) return false;
    }
  }
  return true;
}

// Cells outside the grid are skipped and taken ones are overwritten, so the caller has to ask
// IsAreaAvailable beforehand.
void GridManager::OccupyArea(GridCell start, GridCell size, const engine::Handle<engine::Object>& building) {
  for (int x = start.x; x < start.x + size.x; ++x) {
    for (int y = start.y; y < start.y + size.y; ++y) {
      if (x < 0 || x >= _allocated.x || y < 0 || y >= _allocated.y) continue;
      _gridOccupied[static_cast<std::size_t>(x) * static_cast<std::size_t>(_allocated.y) + static_cast<std::size_t>(y)] = true;
      const GridCell c{x, y};
      // The search keeps one entry per cell, so a cell occupied again gets the new building
      // instead of a second entry that BuildingAt would not reach.
      const auto it = std::find_if(_buildings.begin(), _buildings.end(), [&](const auto& e) { return e.first == c; });
      if (it != _buildings.end()) {
        it->second = building;
      } else {
        _buildings.emplace_back(c, building);
      }
    }
  }
}

engine::Handle<engine::Object> GridManager::BuildingAt(GridCell cell) const {
  const auto it = std::find_if(_buildings.begin(), _buildings.end(), [&](const auto& e) { return e.first == cell; });
  return it != _buildings.end() ? it->second : engine::Handle<engine::Object>();
}

// --- placer --------------------------------------------------------------------------------

void DraggableBuildingPlacer::OnCreate() {
  // A missing handler, grid, template or camera is passed to CheckReference, but setup goes on;
  // the later methods therefore test their handles again before use.
  auto* drag = Owner().GetComponent<UI::UIDragHandler>();
  _dragHandler = drag ? engine::HandleOf(*drag) : engine::Handle<UI::UIDragHandler>();
  auto* image = Owner().GetComponent<engine::UiImage>();
  _buildingIcon = image ? engine::HandleOf(*image) : engine::Handle<engine::UiImage>();
  CheckReference(drag != nullptr, *this, kTag, "UIDragHandler");
  CheckReference(static_cast<bool>(_gridManager), *this, kTag, "GridManager");
  CheckReference(static_cast<bool>(_buildingData.buildingPrefab), *this, kTag, "Building template");
  CheckReference(engine::Camera::Main() != nullptr, *this, kTag, "Main camera");
  if (drag) BindDrag(*drag, true);
}

// Binding and unbinding go through the same list of methods, so whatever OnCreate attaches,
// OnDestroy detaches.
void DraggableBuildingPlacer::BindDrag(UI::UIDragHandler& drag, bool bind) {
  BindDragHandlers(drag, this, &DraggableBuildingPlacer::OnBuildingPickup, &DraggableBuildingPlacer::OnBuildingDragging,
                   &DraggableBuildingPlacer::OnBuildingDrop, bind);
}

void DraggableBuildingPlacer::OnDestroy() {
  if (auto* drag = _dragHandler.Get()) BindDrag(*drag, false);
  // The preview is an object of its own, so a placer destroyed in mid-drag has to take it along or
  // it would be left in the scene.
  if (auto* preview = _previewInstance.Get()) engine::Object::Destroy(*preview);
  _previewInstance = {};
}

void DraggableBuildingPlacer::SetBuildingData(const BuildingData& data) {
  _buildingData = data;
  if (auto* image = _buildingIcon.Get(); image && data.icon) image->sprite = data.icon->name;
}

// All three costs must be covered, and having exactly the amount is enough.
bool DraggableBuildingPlacer::CanAffordBuilding() const {
  return _buildingData.goldCost <= GetResource("Gold") && _buildingData.woodCost <= GetResource("Wood") &&
         _buildingData.stoneCost <= GetResource("Stone");
}

// The refusal returns before a preview exists, so the drag and drop events that may still follow
// find none and stop at once.
void DraggableBuildingPlacer::OnBuildingPickup() {
  if (!CanAffordBuilding()) {
    PlayClipAtCamera(_errorSound);
    if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
    return;
  }
  if (const auto* prefab = _previewPrefab.Get()) {
    engine::Object& preview = engine::Object::Instantiate(*prefab);
    _previewInstance = preview.GetHandle();
    if (auto* sprite = preview.GetComponent<engine::SpriteRenderer>(); sprite && _buildingData.icon) {
      sprite->sprite = _buildingData.icon;
    }
  }
  PlayClipAtCamera(_pickupSound);
}

void DraggableBuildingPlacer::OnBuildingDragging(engine::Vector2 /*delta*/) {
  auto* preview = _previewInstance.Get();
  if (!preview) return;
  const GridManager* grid = _gridManager.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (grid && camera) {
    const engine::Vector2 p = PointerScreenPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    _currentGridPosition = grid->WorldToGrid(world);
    // The preview has to move before ValidatePlacement runs, since CheckObstacles measures at the
    // preview's position.
    preview->Transform().SetPosition(grid->GridToWorld(_currentGridPosition));
  }
  _isValidPlacement = ValidatePlacement();
  if (auto* sprite = preview->GetComponent<engine::SpriteRenderer>()) {
    sprite->color = _isValidPlacement ? _validColor : _invalidColor;
  }
}

// Without a grid the cell test is skipped, and money, template and obstacles alone decide.
bool DraggableBuildingPlacer::ValidatePlacement() const {
  if (!CanAffordBuilding()) return false;
  // Without a template nothing can be built, so no spot is valid.
  if (!_buildingData.buildingPrefab) return false;
  if (const GridManager* grid = _gridManager.Get();
      grid && !grid->IsAreaAvailable(_currentGridPosition, _buildingData.gridSize)) {
    return false;
  }
  return !CheckObstacles();
}

bool DraggableBuildingPlacer::CheckObstacles() const {
  const auto* preview = _previewInstance.Get();
  if (!preview) return false;
  const engine::Vector3 at = preview->Transform().position();
  // Room for one hit is enough, as it matters only whether the count is above zero.
  std::array<engine::Collider2D*, 1> hits{};
  const engine::Vector2 size(static_cast<float>(_buildingData.gridSize.x), static_cast<float>(_buildingData.gridSize.y));
  return engine::PhysicsWorld2D::Current().OverlapBox({at.x, at.y}, size, 0.0f, hits, _obstacleLayer) > 0;
}

// The verdict is not worked out again here: the one from the last drag event counts, which is also
// what the preview's colour showed.
void DraggableBuildingPlacer::OnBuildingDrop() {
  auto* preview = _previewInstance.Get();
  if (!preview) return;
  if (_isValidPlacement) {
    PlaceBuilding();
  } else {
    PlayClipAtCamera(_errorSound);
    if (auto* drag = _dragHandler.Get()) drag->ForceReturnToOriginal();
  }
  engine::Object::Destroy(*preview);
  _previewInstance = {};
}

void DraggableBuildingPlacer::PlaceBuilding() {
  const auto* prefab = _buildingData.buildingPrefab.Get();
  if (!prefab) return;
  const float cell = _gridManager ? _gridManager->_cellSize : 1.0f;
  const engine::Vector3 at(static_cast<float>(_currentGridPosition.x) * cell,
                           static_cast<float>(_currentGridPosition.y) * cell, 0.0f);
  engine::Object& building = engine::Object::Instantiate(*prefab, at, engine::Quaternion::identity());
  if (auto* grid = _gridManager.Get()) grid->OccupyArea(_currentGridPosition, _buildingData.gridSize, building.GetHandle());
  PlayBuildAnimation(building);
  PlayClipAtCamera(_placeSound);
  // The button is destroyed last, after its data, clips and grid handle have been used for the
  // building.
  engine::Object::Destroy(Owner());
}

void DraggableBuildingPlacer::PlayBuildAnimation(engine::Object& building) {
  engine::Transform& t = building.Transform();
  t.SetLocalScale({0.0f, 0.0f, 0.0f});
  // Any earlier sequence is stopped before a new one takes its place.
  _buildAnimationSequence->Kill();
  const float angle = t.eulerAngles().z;
  // The spin goes a whole turn: a shortest-path rotation to angle + 360 would not move.
  auto spin = engine::Tweens::Rotate(t, {0.0f, 0.0f, angle + 360.0f}, 0.5f, engine::RotateMode::Beyond360);
  spin.WithEase(engine::Ease::OutQuad);
  auto grow = engine::Tweens::ScaleTo(t, engine::Vector3(1.0f, 1.0f, 1.0f), 0.5f);
  grow.WithEase(engine::Ease::OutBack);
  const auto clip = _buildCompleteSound;
  // PlaceBuilding destroys the placer while the animation still runs, so the callback holds the
  // clip itself and a handle it can test, not a bare this.
  const auto self = HandleAs<DraggableBuildingPlacer>();
  // The animation belongs to the building: the placer is gone long before it ends.
  auto sequence = engine::Tweens::MakeSequence();
  // Growth and spin run side by side, so the whole takes 0.5 seconds rather than 1.
  sequence.Then(grow).With(spin).BindTo(building);
  sequence.WhenCompleted(engine::Action<>([clip, self] {
    PlayClipAtCamera(clip);
    if (auto* placer = self.Get()) *placer->_buildAnimationSequence = engine::Sequence();
  }));
  _buildAnimationSequence = sequence;
}

}  // namespace CoreModules::InputManagerSystem::Examples
