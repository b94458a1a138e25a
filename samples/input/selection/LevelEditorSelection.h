#pragma once
// A level-editor selection of scene objects with the selection box: a release selects the
// editor objects inside under the modifier rule; the selection moves on a grid, turns and
// scales about its centre, and is deleted, duplicated, grouped or cleared, partly by keys.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/selection/SelectionBoxInput.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

class EditorObject : public BoxSelectableComponent {
 public:
  enum class ObjectCategory { Terrain = 0, Prop = 1, Building = 2, Spawn = 3, Trigger = 4 };

  std::string _objectName;
  ObjectCategory _category = ObjectCategory::Prop;

  const std::string& ObjectName() const { return _objectName; }
  ObjectCategory Category() const { return _category; }
  bool IsSelected() const { return _isSelected; }
  // Halfway between the colour at creation and cyan while selected.
  void SetSelected(bool selected);

 protected:
  void OnCreate() override;

 private:
  bool _isSelected = false;
  engine::Handle<engine::Renderer> _renderer;
  engine::Color _originalColor = engine::Color::white();
};

using EditorObjectList = std::vector<engine::Handle<EditorObject>>;

class LevelEditorSelection : public engine::Component {
 public:
  engine::Handle<Selection::SelectionBoxInput> _selectionBox;
  bool _showGizmos = true;
  engine::Color _gizmoColor{0.0f, 1.0f, 1.0f, 1.0f};
  float _gizmoSize = 0.5f;
  float _snapSize = 0.5f;
  bool _snapEnabled = true;

  EditorObjectList SelectedObjects() const { return _selectedObjects; }
  int SelectionCount() const { return static_cast<int>(_selectedObjects.size()); }
  engine::Vector3 SelectionCenter() const { return _selectionCenter; }
  engine::Bounds SelectionBounds() const { return _selectionBounds; }

  void SetSelection(const EditorObjectList& objects);
  void AddToSelection(const EditorObjectList& objects);
  void ToggleSelection(const EditorObjectList& objects);
  void ClearSelection();
  void MoveSelection(engine::Vector3 delta);
  void RotateSelection(float angle, engine::Vector3 axis);
  void ScaleSelection(float scaleFactor);
  void DeleteSelection();
  void DuplicateSelection();
  void GroupSelection();
  void SelectAll();
  // The offset a move applies: each component to the nearest multiple of the snap size
  // (halfway to the even step) while snapping is on.
  engine::Vector3 SnappedOffset(engine::Vector3 delta) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void HandleBoxCompleted(const Selection::ObjectList& objects);
  void UpdateSelectionBounds();
  bool Contains(const EditorObject* o) const;

  EditorObjectList _selectedObjects;
  engine::Vector3 _selectionCenter;
  engine::Bounds _selectionBounds;
};

}  // namespace CoreModules::InputManagerSystem::Examples
