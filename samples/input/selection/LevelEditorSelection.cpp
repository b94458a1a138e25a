/*
 * Keeps a list of selected scene objects and edits them as one body around a shared centre. Box
 * releases, select-all and duplication lead into the set, add and toggle methods, which update the
 * list and the objects' tints together and then recompute the centre and bounds. Rotating, scaling
 * and grouping read that stored centre instead of working it out again. Handles are resolved at
 * each use, so an object that no longer resolves is skipped. Keys are polled on each update and
 * call the same public methods.
 */
#include "samples/input/selection/LevelEditorSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// The same property is read for the original colour and written for the tint, so the two must keep
// using one name.
constexpr const char* kColor = "_Color";
const engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Without a renderer the handle stays empty, and SetSelected then only records the flag. Without a
// material the original colour keeps its default, white.
void EditorObject::OnCreate() {
  engine::Renderer* renderer = Owner().GetComponentInChildren<engine::Renderer>(true);
  _renderer = renderer ? engine::HandleOf(*renderer) : engine::Handle<engine::Renderer>();
  // A copy keeps the colour of the object it copies, not that object's selection tint.
  if (_isSelected || !renderer) return;
  if (auto material = renderer->GetMaterial()) _originalColor = material->GetColor(kColor);
}

void EditorObject::SetSelected(bool selected) {
  _isSelected = selected;
  auto* renderer = _renderer.Get();
  if (!renderer) return;
  auto material = renderer->GetMaterial();
  if (!material) return;
  // The tint is mixed from the stored original and not from the current colour, so selecting twice
  // does not drift towards cyan. Red (1, 0, 0, 1) becomes (0.5, 0.5, 0.5, 1) and returns to pure
  // red when deselected.
  const engine::Color& o = _originalColor;
  material->SetColor(kColor, selected ? engine::Color{(o.r + kCyan.r) * 0.5f, (o.g + kCyan.g) * 0.5f,
                                                      (o.b + kCyan.b) * 0.5f, (o.a + kCyan.a) * 0.5f}
                                      : o);
}

void LevelEditorSelection::OnEnable() {
  if (auto* box = _selectionBox.Get()) {
    box->OnSelectionComplete() += engine::Action<const Selection::ObjectList&>(this, &LevelEditorSelection::HandleBoxCompleted);
  }
}

void LevelEditorSelection::OnDisable() {
  if (auto* box = _selectionBox.Get()) {
    // Names the same object and method as OnEnable does, which is what identifies the handler to
    // remove.
    box->OnSelectionComplete() -= engine::Action<const Selection::ObjectList&>(this, &LevelEditorSelection::HandleBoxCompleted);
  }
}

bool LevelEditorSelection::Contains(const EditorObject* o) const {
  return std::any_of(_selectedObjects.begin(), _selectedObjects.end(),
                     [o](const engine::Handle<EditorObject>& h) { return h.Get() == o; });
}

// Deselects first and selects second, so an object in both lists ends up tinted. Do not pass the
// member list itself, because it is emptied before the argument is read.
void LevelEditorSelection::SetSelection(const EditorObjectList& objects) {
  for (const auto& h : _selectedObjects) {
    if (auto* o = h.Get()) o->SetSelected(false);
  }
  _selectedObjects.clear();
  for (const auto& h : objects) {
    if (auto* o = h.Get()) {
      _selectedObjects.push_back(h);
      o->SetSelected(true);
    }
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::AddToSelection(const EditorObjectList& objects) {
  for (const auto& h : objects) {
    auto* o = h.Get();
    // Also filters repeats within the argument, since the list grows as the loop runs.
    if (!o || Contains(o)) continue;
    _selectedObjects.push_back(h);
    o->SetSelected(true);
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::ToggleSelection(const EditorObjectList& objects) {
  for (const auto& h : objects) {
    auto* o = h.Get();
    if (!o) continue;
    if (Contains(o)) {
      std::erase_if(_selectedObjects, [o](const engine::Handle<EditorObject>& x) { return x.Get() == o; });
      o->SetSelected(false);
    } else {
      _selectedObjects.push_back(h);
      o->SetSelected(true);
    }
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::ClearSelection() {
  for (const auto& h : _selectedObjects) {
    if (auto* o = h.Get()) o->SetSelected(false);
  }
  _selectedObjects.clear();
}

engine::Vector3 LevelEditorSelection::SnappedOffset(engine::Vector3 delta) const {
  // Written as a negated comparison so that zero, negative and NaN sizes alike skip the division
  // below.
  if (!_snapEnabled || !(_snapSize > 0.0f)) return delta;
  // With a size of 0.5, a move of 0.6 gives 1.2 steps, rounds to 1 and returns 0.5. Under the
  // default rounding mode, 0.75 gives 1.5 steps, rounds to 2 and returns 1.0.
  const auto snap = [this](float v) { return std::nearbyint(v / _snapSize) * _snapSize; };
  return {snap(delta.x), snap(delta.y), snap(delta.z)};
}

// The offset is snapped, not the resulting positions. An object at 0.1 moved by 0.5 lands on 0.6,
// and the selected objects keep their spacing.
void LevelEditorSelection::MoveSelection(engine::Vector3 delta) {
  const engine::Vector3 offset = SnappedOffset(delta);
  for (const auto& h : _selectedObjects) {
    if (auto* o = h.Get()) o->Transform().SetPosition(o->Transform().position() + offset);
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::RotateSelection(float angle, engine::Vector3 axis) {
  const engine::Quaternion q = engine::Quaternion::AngleAxis(angle, axis);
  for (const auto& h : _selectedObjects) {
    auto* o = h.Get();
    if (!o) continue;
    engine::Transform& t = o->Transform();
    // Each object swings around the shared centre and turns by the same rotation, so the group
    // behaves as a rigid whole. Putting q on the left applies the turn in world space, ahead of
    // the object's own rotation.
    const engine::Vector3 offset(t.position() - _selectionCenter);
    t.SetPositionAndRotation(engine::Vector3(_selectionCenter + q * offset), q * t.rotation());
  }
}

void LevelEditorSelection::ScaleSelection(float scaleFactor) {
  for (const auto& h : _selectedObjects) {
    auto* o = h.Get();
    if (!o) continue;
    engine::Transform& t = o->Transform();
    // Distances from the centre grow along with the objects: with the centre at 2 and a factor of
    // 1.5, an object at 4 moves to 5. A factor of 1 changes nothing.
    t.SetPosition(_selectionCenter + (t.position() - _selectionCenter) * scaleFactor);
    t.SetLocalScale(t.localScale() * scaleFactor);
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::DeleteSelection() {
  for (const auto& h : _selectedObjects) {
    // Destroys the whole owning object, not just its editor component.
    if (auto* o = h.Get()) engine::Object::Destroy(o->Owner());
  }
  _selectedObjects.clear();
}

void LevelEditorSelection::DuplicateSelection() {
  EditorObjectList copies;
  // Copies are shifted by one snap size on each axis so they do not sit exactly on their sources.
  // This applies whether or not snapping is switched on.
  const engine::Vector3 step(_snapSize, _snapSize, _snapSize);
  for (const auto& h : _selectedObjects) {
    auto* o = h.Get();
    if (!o) continue;
    engine::Object& source = o->Owner();
    engine::Object& copy = engine::Object::Instantiate(source, source.Transform().parent());
    copy.Transform().SetPosition(source.Transform().position() + step);
    if (auto* e = copy.GetComponent<EditorObject>()) copies.push_back(engine::HandleOf(*e));
  }
  // Waits until the loop is done, because SetSelection empties the list being looped over. The
  // sources lose their tint and the copies become the selection.
  SetSelection(copies);
}

// Fewer than two entries leaves the scene unchanged. The selection stays on the members; the new
// group object is not added to it.
void LevelEditorSelection::GroupSelection() {
  if (_selectedObjects.size() < 2) return;
  engine::Object& group = engine::Object::Create("Group");
  // The group is placed before it gets children, since moving it later would carry them along.
  group.Transform().SetPosition(_selectionCenter);
  for (const auto& h : _selectedObjects) {
    if (auto* o = h.Get()) o->Transform().SetParent(&group.Transform(), true);
  }
  UpdateSelectionBounds();
}

void LevelEditorSelection::SelectAll() {
  EditorObjectList all;
  for (EditorObject* o : engine::Runtime::Current().FindAll<EditorObject>(false)) all.push_back(engine::HandleOf(*o));
  SetSelection(all);
}

void LevelEditorSelection::HandleBoxCompleted(const Selection::ObjectList& objects) {
  EditorObjectList found;
  for (const auto& h : objects) {
    auto* object = h.Get();
    // Objects in the box without an editor component are ignored.
    if (auto* e = object ? object->GetComponent<EditorObject>() : nullptr) found.push_back(engine::HandleOf(*e));
  }
  switch (CurrentSelectionRule()) {
    case SelectionRule::Add: AddToSelection(found); break;
    case SelectionRule::Toggle: ToggleSelection(found); break;
    case SelectionRule::Replace: SetSelection(found); break;
  }
}

// The shortcuts are separate tests, run in this order, so several can act in one update. Only the
// left control key counts as the modifier.
void LevelEditorSelection::OnUpdate() {
  using engine::Input;
  using engine::Key;
  const bool ctrl = Input::KeyHeld(Key::LeftControl);
  if (ctrl && Input::KeyDown(Key::A)) SelectAll();
  if (Input::KeyDown(Key::Delete)) DeleteSelection();
  if (ctrl && Input::KeyDown(Key::D)) DuplicateSelection();
  if (ctrl && Input::KeyDown(Key::G)) GroupSelection();
  if (Input::KeyDown(Key::Escape)) ClearSelection();
}

// The centre is the mean of the positions, not the middle of the bounds: for x values 0, 0 and 3
// it is 1, while the bounds' middle is 1.5. The bounds enclose positions only, not the objects'
// shapes. With nothing selected, both return to their defaults.
void LevelEditorSelection::UpdateSelectionBounds() {
  _selectionCenter = engine::Vector3();
  _selectionBounds = engine::Bounds();
  bool first = true;
  int count = 0;
  for (const auto& h : _selectedObjects) {
    auto* o = h.Get();
    if (!o) continue;
    const engine::Vector3 p = o->Transform().position();
    _selectionCenter = _selectionCenter + p;
    ++count;
    if (first) {
      // The first position seeds the box; growing a default box instead would pull its default
      // centre into the result.
      _selectionBounds = engine::Bounds(p, engine::Vector3());
      first = false;
    } else {
      _selectionBounds.Encapsulate(p);
    }
  }
  if (count > 0) _selectionCenter = _selectionCenter / static_cast<float>(count);
}

}  // namespace CoreModules::InputManagerSystem::Examples
