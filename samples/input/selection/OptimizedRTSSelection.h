#pragma once
// Real-time-strategy unit selection: units join a program-wide registry while enabled; the
// selection box hovers and selects them, a click selects one unit (a second click on it soon
// after selects its whole type on screen), modifier keys add or toggle, and the digit keys
// store and recall control groups.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "input/manipulation/selection/SelectionBoxInput.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

class SelectableUnit : public BoxSelectableComponent {
 public:
  std::string _unitType = "Infantry";
  bool _isSelectable = true;
  engine::Handle<engine::Object> _selectionCircle;
  engine::Handle<engine::Object> _hoverIndicator;

  const std::string& UnitType() const { return _unitType; }
  bool IsSelectable() const { return _isSelectable; }
  bool IsSelected() const { return _isSelected; }
  bool IsHovered() const { return _isHovered; }
  void SetSelected(bool selected);
  void SetHovered(bool hovered);
  void SetSelectable(bool selectable);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isSelected = false;
  bool _isHovered = false;
};

using UnitList = std::vector<engine::Handle<SelectableUnit>>;

class OptimizedRTSSelection : public engine::Component {
 public:
  engine::Handle<Selection::SelectionBoxInput> _selectionBox;
  engine::Handle<engine::Camera> _mainCamera;
  bool _enableDoubleClickSelectAll = true;
  float _doubleClickTime = 0.3f;
  int _controlGroupCount = 9;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _selectSound, _groupAssignSound;

  engine::Event<const UnitList&> OnSelectionChanged;
  engine::Event<int, const UnitList&> OnControlGroupAssigned;

  // The registry is program-wide; it holds handles, so a unit that is gone reads as missing.
  static void RegisterUnit(SelectableUnit& unit);
  static void UnregisterUnit(SelectableUnit& unit);
  static const UnitList& GetAllSelectableUnits();
  // Empties the registry (between scenes and tests).
  static void ResetRegistry();

  void SetSelection(const UnitList& units);
  void AddToSelection(const UnitList& units);
  void ToggleSelection(const UnitList& units);
  void ClearSelection();
  void SelectAllOfType(const std::string& unitType);
  void AssignControlGroup(int groupIndex);
  void RecallControlGroup(int groupIndex);
  UnitList GetControlGroup(int groupIndex) const;
  UnitList GetSelectedUnits() const { return _selectedUnits; }
  bool HasSelection() const { return !_selectedUnits.empty(); }
  int SelectionCount() const { return static_cast<int>(_selectedUnits.size()); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  static UnitList& Registry();
  void BindBox(bool bind);
  void ApplySelection(const UnitList& units);
  void HandleBoxStarted();
  void HandleBoxChanged(const Selection::ObjectList& objects);
  void HandleBoxCompleted(const Selection::ObjectList& objects);
  void HandleClick();
  void HandleUnitClick(SelectableUnit& unit);
  bool IsOnScreen(const SelectableUnit& unit) const;
  bool Contains(const SelectableUnit* unit) const;
  void Select(const engine::Handle<SelectableUnit>& unit);
  engine::Camera* ActiveCamera() const;

  UnitList _selectedUnits;
  std::vector<UnitList> _controlGroups;
  float _lastClickTime = -1.0f;
  engine::Handle<SelectableUnit> _lastClickedUnit;
  engine::Vector2 _boxStart;
};

}  // namespace CoreModules::InputManagerSystem::Examples
