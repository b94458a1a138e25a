#pragma once
// A rectangle dragged on the screen (one finger or the left mouse button) selects the
// registered selectables whose positions, seen through the camera, fall inside it. The object
// test runs at most `_updateRate` times a second on unscaled time; the rectangle is drawn in
// the GUI pass. The box only reports: a host sets the objects' states from its events.

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace CoreModules::InputManagerSystem::Selection {

class iSelectable {
 public:
  virtual ~iSelectable() = default;
  virtual engine::Transform* SelectableTransform() = 0;
  virtual engine::Object* SelectableGameObject() = 0;
  virtual bool CanBeSelected() const = 0;
};

using ObjectList = std::vector<engine::Handle<engine::Object>>;

class SelectionBoxInput : public engine::Component {
 public:
  std::uint32_t _selectableLayers = ~0u;
  bool _requireMinimumSize = true;
  float _minimumBoxSize = 20.0f;
  bool _showSelectionBox = true;
  engine::Color _boxColor{0.0f, 1.0f, 0.0f, 0.3f};
  engine::Color _borderColor{0.0f, 1.0f, 0.0f, 1.0f};
  float _borderWidth = 2.0f;
  engine::Handle<engine::Camera> _camera;
  bool _useCachedSelectables = true;
  float _updateRate = 30.0f;

  ObjectList SelectedObjects() const { return _selectedObjects; }
  int SelectedCount() const { return static_cast<int>(_selectedObjects.size()); }
  bool IsSelecting() const { return _isDragging; }
  engine::Rect CurrentSelectionRect() const { return _selectionRectScreenSpace; }
  engine::Rect OverlayRect() const { return _selectionRect; }
  static int RegisteredCount();

  engine::Event<>& OnSelectionStart() { return _onSelectionStart; }
  engine::Event<const ObjectList&>& OnSelectionChanged() { return _onSelectionChanged; }
  engine::Event<const ObjectList&>& OnSelectionComplete() { return _onSelectionComplete; }

  static void Register(iSelectable* selectable);
  static void Unregister(iSelectable* selectable);
  void ClearSelection();
  void CancelSelection();
  bool IsSelected(const engine::Object* object) const;
  void SetSelectableLayers(std::uint32_t mask) { _selectableLayers = mask; }
  void SetShowSelectionBox(bool show) { _showSelectionBox = show; }
  void SetCamera(engine::Camera* camera);
  void SetColors(const engine::Color& fill, const engine::Color& border);
  // What an inspector edit of the rate runs.
  void Validate();

  // The rectangle test of one world position (right and top edges excluded).
  bool IsInSelectionRect(const engine::Vector3& worldPosition) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void StartSelection(engine::Vector2 p);
  void UpdateSelection(engine::Vector2 p);
  void EndSelection();
  void TestObjects();
  void ScanObject(engine::Object& object);
  static std::vector<engine::Handle<engine::Component>>& Registry();

  bool _isDragging = false;
  engine::Vector2 _startPosition, _currentPosition;
  engine::Rect _selectionRect, _selectionRectScreenSpace;
  ObjectList _selectedObjects, _tempSelectedObjects;
  float _lastUpdateTime = 0.0f;
  float _updateInterval = 1.0f / 30.0f;
  engine::Event<> _onSelectionStart;
  engine::Event<const ObjectList&> _onSelectionChanged, _onSelectionComplete;
};

}  // namespace CoreModules::InputManagerSystem::Selection
