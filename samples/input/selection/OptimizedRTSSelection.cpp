/*
 * Selects units by box, click, double click and numbered control groups, with one registry of
 * enabled units shared by the selectors. Box results and single clicks meet in ApplySelection,
 * which picks the add, toggle or replace rule; double clicks and group recalls replace the
 * selection directly. The selector's list and the units' own marks are changed together, and
 * listeners then receive a copy of the list. A plain press reaches both the box and the click
 * handling, so the box side steps back when the pointer has hardly moved.
 */
#include "samples/input/selection/OptimizedRTSSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

void SelectableUnit::SetSelected(bool selected) {
  _isSelected = selected;
  if (auto* circle = _selectionCircle.Get()) circle->SetActive(selected);
  // Selecting ends the hover, so the two indicators do not show together.
  if (selected && _isHovered) SetHovered(false);
}

void SelectableUnit::SetHovered(bool hovered) {
  _isHovered = hovered;
  if (auto* indicator = _hoverIndicator.Get()) indicator->SetActive(hovered);
}

// A unit that stops being selectable loses its mark at once. Turning the setting back on does not
// select it again.
void SelectableUnit::SetSelectable(bool selectable) {
  _isSelectable = selectable;
  if (!selectable && _isSelected) SetSelected(false);
}

// Joins two separate lists: the registry used for hovering and picking by type, and the base
// class's own registration.
void SelectableUnit::OnEnable() {
  OptimizedRTSSelection::RegisterUnit(*this);
  BoxSelectableComponent::OnEnable();
}

void SelectableUnit::OnDisable() {
  OptimizedRTSSelection::UnregisterUnit(*this);
  BoxSelectableComponent::OnDisable();
}

// The list is created on first use, so a unit can register at any point without depending on
// initialisation order.
UnitList& OptimizedRTSSelection::Registry() {
  static UnitList registry;
  return registry;
}

void OptimizedRTSSelection::RegisterUnit(SelectableUnit& unit) {
  auto& r = Registry();
  // Dead handles are swept out on each registration, so the list does not gather units that went
  // away.
  std::erase_if(r, [](const engine::Handle<SelectableUnit>& h) { return !h; });
  const auto h = engine::HandleOf(unit);
  // Registering twice leaves one entry, so a repeated enable does no harm.
  if (std::find(r.begin(), r.end(), h) == r.end()) r.push_back(h);
}

void OptimizedRTSSelection::UnregisterUnit(SelectableUnit& unit) {
  auto& r = Registry();
  const auto h = engine::HandleOf(unit);
  std::erase_if(r, [&h](const engine::Handle<SelectableUnit>& x) { return !x || x == h; });
}

// Returns the live list after sweeping it. Do not enable or disable units while looping over it,
// because registration changes the same vector.
const UnitList& OptimizedRTSSelection::GetAllSelectableUnits() {
  auto& r = Registry();
  std::erase_if(r, [](const engine::Handle<SelectableUnit>& h) { return !h; });
  return r;
}

// Empties the list for every selector. Units already enabled come back only when they are
// registered again.
void OptimizedRTSSelection::ResetRegistry() { Registry().clear(); }

void OptimizedRTSSelection::OnCreate() {
  // A negative count gives no groups. The size set here is the limit that the group methods and
  // the key loop check against.
  _controlGroups.assign(static_cast<std::size_t>(std::max(_controlGroupCount, 0)), UnitList());
  CheckReference(static_cast<bool>(_selectionBox), *this, "OptimizedRTSSelection", "SelectionBoxInput");
  CheckReference(ActiveCamera() != nullptr, *this, "OptimizedRTSSelection", "Camera");
}

// Looks up the main camera on each call when none is assigned, so a change of main camera is
// picked up.
engine::Camera* OptimizedRTSSelection::ActiveCamera() const {
  if (auto* c = _mainCamera.Get()) return c;
  return engine::Camera::Main();
}

void OptimizedRTSSelection::OnEnable() { BindBox(true); }

void OptimizedRTSSelection::OnDisable() { BindBox(false); }

void OptimizedRTSSelection::BindBox(bool bind) {
  if (auto* box = _selectionBox.Get()) {
    BindSelectionBox(*box, this, &OptimizedRTSSelection::HandleBoxStarted, &OptimizedRTSSelection::HandleBoxChanged,
                     &OptimizedRTSSelection::HandleBoxCompleted, bind);
  }
}

bool OptimizedRTSSelection::Contains(const SelectableUnit* unit) const {
  return std::any_of(_selectedUnits.begin(), _selectedUnits.end(),
                     [unit](const engine::Handle<SelectableUnit>& h) { return h.Get() == unit; });
}

// Dereferences the handle unchecked, so callers must have resolved it first. They also test for
// selectability, and for duplicates where needed.
void OptimizedRTSSelection::Select(const engine::Handle<SelectableUnit>& unit) {
  _selectedUnits.push_back(unit);
  unit->SetSelected(true);
}

// The argument must be a list other than the member, which is emptied before the argument is read.
// Units that are not selectable are dropped silently.
void OptimizedRTSSelection::SetSelection(const UnitList& units) {
  for (const auto& h : _selectedUnits) {
    if (auto* u = h.Get()) u->SetSelected(false);
  }
  _selectedUnits.clear();
  for (const auto& h : units) {
    if (auto* u = h.Get(); u && u->IsSelectable()) Select(h);
  }
  PlayOnSource(_audioSource, _selectSound);
  // The copy lets a listener change the selection without altering the list it is reading.
  OnSelectionChanged.Invoke(UnitList(_selectedUnits));
}

void OptimizedRTSSelection::AddToSelection(const UnitList& units) {
  for (const auto& h : units) {
    if (auto* u = h.Get(); u && u->IsSelectable() && !Contains(u)) Select(h);
  }
  PlayOnSource(_audioSource, _selectSound);
  OnSelectionChanged.Invoke(UnitList(_selectedUnits));
}

// Removing a unit does not require it to be selectable; only adding one does.
void OptimizedRTSSelection::ToggleSelection(const UnitList& units) {
  for (const auto& h : units) {
    auto* u = h.Get();
    if (!u) continue;
    if (Contains(u)) {
      std::erase_if(_selectedUnits, [u](const engine::Handle<SelectableUnit>& x) { return x.Get() == u; });
      u->SetSelected(false);
    } else if (u->IsSelectable()) {
      Select(h);
    }
  }
  OnSelectionChanged.Invoke(UnitList(_selectedUnits));
}

void OptimizedRTSSelection::ClearSelection() {
  for (const auto& h : _selectedUnits) {
    if (auto* u = h.Get()) u->SetSelected(false);
  }
  _selectedUnits.clear();
  OnSelectionChanged.Invoke(UnitList());
}

bool OptimizedRTSSelection::IsOnScreen(const SelectableUnit& unit) const {
  const engine::Camera* camera = ActiveCamera();
  if (!camera) return false;
  const engine::Vector3 s = camera->WorldToScreenPoint(unit.Transform().position());
  // A positive z keeps out points behind the camera, whose projected x and y could still fall
  // within the screen. Only the unit's position is tested, and the screen edges count as inside.
  return s.z > 0.0f && s.x >= 0.0f && s.x <= static_cast<float>(engine::Screen::Width()) && s.y >= 0.0f &&
         s.y <= static_cast<float>(engine::Screen::Height());
}

void OptimizedRTSSelection::SelectAllOfType(const std::string& unitType) {
  UnitList units;
  for (const auto& h : GetAllSelectableUnits()) {
    auto* u = h.Get();
    if (u && u->UnitType() == unitType && u->IsSelectable() && IsOnScreen(*u)) units.push_back(h);
  }
  SetSelection(units);
}

// Stores a copy, so later selection changes leave the group alone. Assigning with nothing selected
// empties the group.
void OptimizedRTSSelection::AssignControlGroup(int groupIndex) {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(_controlGroups.size())) return;
  auto& group = _controlGroups[static_cast<std::size_t>(groupIndex)];
  group = _selectedUnits;
  PlayOnSource(_audioSource, _groupAssignSound);
  OnControlGroupAssigned.Invoke(groupIndex, UnitList(group));
}

// Pruning is lasting: a unit that is not selectable at recall leaves the group for good. If
// nothing remains, the current selection is kept.
void OptimizedRTSSelection::RecallControlGroup(int groupIndex) {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(_controlGroups.size())) return;
  auto& group = _controlGroups[static_cast<std::size_t>(groupIndex)];
  // A unit whose destroy was asked for this frame is as gone as one already destroyed.
  std::erase_if(group, [](const engine::Handle<SelectableUnit>& h) {
    // The handle test must stand first, as the other conditions dereference it.
    return !h || h->Owner().DestroyRequested() || h->DestroyRequested() || !h->IsSelectable();
  });
  if (!group.empty()) SetSelection(group);
}

UnitList OptimizedRTSSelection::GetControlGroup(int groupIndex) const {
  if (groupIndex < 0 || groupIndex >= static_cast<int>(_controlGroups.size())) return {};
  return _controlGroups[static_cast<std::size_t>(groupIndex)];
}

void OptimizedRTSSelection::ApplySelection(const UnitList& units) {
  switch (CurrentSelectionRule()) {
    case SelectionRule::Add: AddToSelection(units); break;
    case SelectionRule::Toggle: ToggleSelection(units); break;
    case SelectionRule::Replace: SetSelection(units); break;
  }
}

void OptimizedRTSSelection::HandleBoxStarted() { _boxStart = PointerScreenPosition(); }

// Visits every registered unit and not just those in the box, so units the box has left lose their
// hover. Selected units never gain it.
void OptimizedRTSSelection::HandleBoxChanged(const Selection::ObjectList& objects) {
  for (const auto& h : GetAllSelectableUnits()) {
    auto* u = h.Get();
    if (!u) continue;
    const bool inside = std::any_of(objects.begin(), objects.end(),
                                    [u](const engine::Handle<engine::Object>& o) { return o.Get() == &u->Owner(); });
    u->SetHovered(inside && !u->IsSelected());
  }
}

void OptimizedRTSSelection::HandleBoxCompleted(const Selection::ObjectList& objects) {
  // Hover is cleared before the click test below, so the early return cannot leave an indicator
  // on.
  for (const auto& h : GetAllSelectableUnits()) {
    if (auto* u = h.Get()) u->SetHovered(false);
  }
  // A press and release that never grew into a box is a click, which the click handling
  // answers; applying the box's empty result as well would drop the clicked unit at once.
  if (const auto* box = _selectionBox.Get(); box && box->_requireMinimumSize) {
    const engine::Vector2 end = PointerScreenPosition();
    // The longer axis decides. With a minimum of 10, a drag of 4 by 12 counts as a box, while 4 by
    // 6 counts as a click.
    if (std::max(std::fabs(end.x - _boxStart.x), std::fabs(end.y - _boxStart.y)) < box->_minimumBoxSize) return;
  }
  UnitList units;
  for (const auto& o : objects) {
    auto* object = o.Get();
    auto* u = object ? object->GetComponent<SelectableUnit>() : nullptr;
    if (u && u->IsSelectable()) units.push_back(engine::HandleOf(*u));
  }
  ApplySelection(units);
}

void OptimizedRTSSelection::OnUpdate() {
  using engine::Input;
  for (int g = 0; g < static_cast<int>(_controlGroups.size()); ++g) {
    // Group g answers the key with code 49 + g, so group 2 answers code 51. Each group needs its
    // own key code in that run.
    if (!Input::KeyDown(static_cast<engine::Key>(49 + g))) continue;
    if (Input::KeyHeld(engine::Key::LeftControl)) {
      AssignControlGroup(g);
    } else {
      RecallControlGroup(g);
    }
  }
  HandleClick();
}

void OptimizedRTSSelection::HandleClick() {
  // Only a fresh press clicks; the box starts its own drag on that same press, so a drag in
  // progress never coincides with it.
  if (!engine::Input::MouseDown(0)) return;
  engine::Camera* camera = ActiveCamera();
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHit hit;
  // A ray that hits nothing leaves the selection as it is. A hit on something that is not a unit
  // clears it, unless left shift or left control is held.
  if (!world->Raycast(ray.origin, ray.direction, hit)) return;
  auto* unit = hit.object ? hit.object->GetComponent<SelectableUnit>() : nullptr;
  if (unit) {
    HandleUnitClick(*unit);
  } else if (!engine::Input::KeyHeld(engine::Key::LeftShift) && !engine::Input::KeyHeld(engine::Key::LeftControl)) {
    ClearSelection();
  }
}

// The second click counts as double if it lands on the same unit within the time limit: with a
// limit of 0.3, clicks at 5.0 and 5.2 do and clicks at 5.0 and 5.4 do not. A double click replaces
// the selection, whatever modifiers are held.
void OptimizedRTSSelection::HandleUnitClick(SelectableUnit& unit) {
  const float now = engine::Time::Now();
  const auto h = engine::HandleOf(unit);
  if (_enableDoubleClickSelectAll && _lastClickedUnit == h && _lastClickTime >= 0.0f &&
      now - _lastClickTime <= _doubleClickTime) {
    SelectAllOfType(unit.UnitType());
  } else {
    ApplySelection(UnitList{h});
  }
  // Stored after both branches, so a third quick click on the unit counts as another double click.
  _lastClickedUnit = h;
  _lastClickTime = now;
}

}  // namespace CoreModules::InputManagerSystem::Examples
