/*
 * Turns one finger or the left mouse button into a dragged box and lists the objects inside it.
 * OnUpdate drives a start, update, end sequence guarded by _isDragging; updates rebuild the
 * rectangle in two coordinate systems and rerun the object test at a limited rate. The test walks
 * a registry shared by all boxes, or the whole scene when the registry is off or empty. Ending a
 * drag reports the result of the last test and does not test again.
 */
#include "input/manipulation/selection/SelectionBoxInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Selection {

namespace {
// A selectable that is not also a component gets an empty handle, which Register then refuses.
engine::Handle<engine::Component> HandleFor(iSelectable* selectable) {
  auto* component = dynamic_cast<engine::Component*>(selectable);
  return component ? engine::HandleOf(*component) : engine::Handle<engine::Component>();
}
}  // namespace

std::vector<engine::Handle<engine::Component>>& SelectionBoxInput::Registry() {
  // Built on first use, so registering does not depend on the order in which static objects are
  // initialized.
  static std::vector<engine::Handle<engine::Component>> registry;
  return registry;
}

int SelectionBoxInput::RegisteredCount() {
  auto& r = Registry();
  // Counting also drops the handles of destroyed components, which keeps the list from growing
  // with dead entries.
  std::erase_if(r, [](const engine::Handle<engine::Component>& h) { return !h; });
  return static_cast<int>(r.size());
}

void SelectionBoxInput::Register(iSelectable* selectable) {
  const auto h = HandleFor(selectable);
  auto& r = Registry();
  // Registering twice keeps one entry; a duplicate would list the same object twice in a result.
  if (!h || std::find(r.begin(), r.end(), h) != r.end()) return;
  r.push_back(h);
}

void SelectionBoxInput::Unregister(iSelectable* selectable) {
  const auto h = HandleFor(selectable);
  auto& r = Registry();
  if (const auto it = std::find(r.begin(), r.end(), h); it != r.end()) r.erase(it);
}

void SelectionBoxInput::Validate() {
  // A rate of 0 or less would make the interval infinite or negative: hold it at one a second.
  if (!(_updateRate > 0.0f) || !std::isfinite(_updateRate)) {
    InputManagerSystemLog::Warning("[SelectionBoxInput] _updateRate must be above 0; using 1.", this);
    _updateRate = 1.0f;
  }
  // A rate of 30 gives about 0.033 seconds between tests. The interval is computed here alone, so
  // a direct write to _updateRate has no effect until Validate runs.
  _updateInterval = 1.0f / _updateRate;
}

void SelectionBoxInput::OnCreate() {
  // A camera assigned beforehand is kept; the main camera is just the fallback.
  if (!_camera) {
    if (engine::Camera* main = engine::Camera::Main()) _camera = engine::HandleOf(*main);
  }
  Validate();
}

void SelectionBoxInput::SetCamera(engine::Camera* camera) {
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
}

void SelectionBoxInput::SetColors(const engine::Color& fill, const engine::Color& border) {
  _boxColor = fill;
  _borderColor = border;
}

// Reports an empty list even if nothing was selected, and leaves a running drag going.
// CancelSelection does the reverse: it stops the drag and raises no event.
void SelectionBoxInput::ClearSelection() {
  _selectedObjects.clear();
  _onSelectionChanged.Invoke(ObjectList());
}

void SelectionBoxInput::CancelSelection() {
  if (!_isDragging) return;
  _isDragging = false;
  _selectedObjects.clear();
}

bool SelectionBoxInput::IsSelected(const engine::Object* object) const {
  // The null check matters because the handle of a destroyed object yields null and would
  // otherwise match a null argument.
  return object && std::any_of(_selectedObjects.begin(), _selectedObjects.end(),
                               [&](const engine::Handle<engine::Object>& h) { return h.Get() == object; });
}

void SelectionBoxInput::OnUpdate() {
  const auto& touches = engine::Input::Touches();
  if (!touches.empty()) {
    // With two or more fingers down the drag is paused, not ended: the start point and the
    // selection stay as they were.
    if (touches.size() != 1) return;
    const engine::Touch& t = touches[0];
    using P = engine::TouchPhase;
    if (t.phase == P::Began) {
      StartSelection(t.position);
    } else if ((t.phase == P::Moved || t.phase == P::Stationary) && _isDragging) {
      UpdateSelection(t.position);
    } else if ((t.phase == P::Ended || t.phase == P::Canceled) && _isDragging) {
      EndSelection();
    }
    // While touches exist the mouse is not read, so one press cannot drive the box twice.
    return;
  }
  const engine::Vector3 m = engine::Input::MousePosition();
  const engine::Vector2 p(m.x, m.y);
  if (engine::Input::MouseDown(0)) {
    StartSelection(p);
  } else if (engine::Input::MouseHeld(0) && _isDragging) {
    UpdateSelection(p);
  } else if (engine::Input::MouseUp(0) && _isDragging) {
    EndSelection();
  }
}

void SelectionBoxInput::StartSelection(engine::Vector2 p) {
  _startPosition = _currentPosition = p;
  _isDragging = true;
  _selectedObjects.clear();
  // The first test waits a full interval after the press, so a quick tap completes with an empty
  // list.
  _lastUpdateTime = engine::Time::UnscaledNow();
  _onSelectionStart.Invoke();
}

void SelectionBoxInput::UpdateSelection(engine::Vector2 p) {
  _currentPosition = p;
  const float now = engine::Time::UnscaledNow();
  // The throttle holds back the rectangles as well as the test, so both stay in step with each
  // other.
  if (now - _lastUpdateTime < _updateInterval) return;
  _lastUpdateTime = now;
  const float h = static_cast<float>(engine::Screen::Height());
  const float xMin = std::min(_startPosition.x, _currentPosition.x);
  const float yMin = std::min(_startPosition.y, _currentPosition.y);
  const float w = std::fabs(_startPosition.x - _currentPosition.x);
  const float hh = std::fabs(_startPosition.y - _currentPosition.y);
  _selectionRectScreenSpace = engine::Rect(xMin, yMin, w, hh);
  // Input has y growing upward, the GUI downward. On a screen 1000 high, a drag from y = 100 to y
  // = 300 gives min(900, 700) = 700, the upper edge of the drawn box.
  _selectionRect = engine::Rect(xMin, std::min(h - _startPosition.y, h - _currentPosition.y), w, hh);
  TestObjects();
}

bool SelectionBoxInput::IsInSelectionRect(const engine::Vector3& worldPosition) const {
  const engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  const engine::Vector3 s = camera->WorldToScreenPoint(worldPosition);
  // Points behind the camera can still project to coordinates inside the box. Written as a
  // negation, the check rejects NaN depth too.
  if (!(s.z > 0.0f)) return false;
  const engine::Rect& r = _selectionRectScreenSpace;
  return s.x >= r.x && s.x < r.x + r.width && s.y >= r.y && s.y < r.y + r.height;
}

void SelectionBoxInput::TestObjects() {
  _tempSelectedObjects.clear();
  // RegisteredCount removes dead handles first, so a registry holding nothing but destroyed
  // components falls through to the scene scan.
  if (_useCachedSelectables && RegisteredCount() > 0) {
    for (const auto& h : Registry()) {
      auto* s = dynamic_cast<iSelectable*>(h.Get());
      if (!s || !s->CanBeSelected()) continue;
      engine::Object* o = s->SelectableGameObject();
      engine::Transform* t = s->SelectableTransform();
      if (!o || !t) continue;
      // Layers are bits of the mask: an object on layer 8 needs bit 1u << 8, which is 256.
      if ((_selectableLayers & (1u << o->Layer())) == 0) continue;
      if (IsInSelectionRect(t->position())) _tempSelectedObjects.push_back(o->GetHandle());
    }
  } else if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) {
    // No registry to walk: every active object of the scene is a candidate (the costly way).
    for (engine::Object* root : runtime->RootObjects()) ScanObject(*root);
  }
  // The comparison includes order, so the same objects found in another sequence count as a
  // change.
  if (_tempSelectedObjects == _selectedObjects) return;
  _selectedObjects = _tempSelectedObjects;
  // The member is updated first so that handlers calling IsSelected see the new state. They
  // receive a copy, which stays intact if one of them clears the selection.
  _onSelectionChanged.Invoke(ObjectList(_selectedObjects));
}

void SelectionBoxInput::ScanObject(engine::Object& object) {
  // Returning here skips the children too, since nothing below an inactive object is active in the
  // hierarchy. Parents are listed before their children.
  if (!object.ActiveInHierarchy()) return;
  if ((_selectableLayers & (1u << object.Layer())) != 0 && IsInSelectionRect(object.Transform().position())) {
    _tempSelectedObjects.push_back(object.GetHandle());
  }
  for (engine::Object* child : object.Transform().Children()) ScanObject(*child);
}

void SelectionBoxInput::EndSelection() {
  _isDragging = false;
  // The longer side decides: with a minimum of 20, a box of 19 by 9.5 is emptied and one of 20 by
  // 10 is kept. Completion is reported in both cases.
  if (_requireMinimumSize && _minimumBoxSize > std::max(_selectionRect.width, _selectionRect.height)) _selectedObjects.clear();
  _onSelectionComplete.Invoke(ObjectList(_selectedObjects));
}

void SelectionBoxInput::OnGui() {
  if (!_isDragging || !_showSelectionBox) return;
  const engine::Rect& r = _selectionRect;
  engine::Gui::RectFilled(r, _boxColor);
  // The four border strips lie inside the rectangle, so the border does not widen the drawn box.
  engine::Gui::RectFilled(engine::Rect(r.x, r.y, r.width, _borderWidth), _borderColor);
  engine::Gui::RectFilled(engine::Rect(r.x, r.y + r.height - _borderWidth, r.width, _borderWidth), _borderColor);
  engine::Gui::RectFilled(engine::Rect(r.x, r.y, _borderWidth, r.height), _borderColor);
  engine::Gui::RectFilled(engine::Rect(r.x + r.width - _borderWidth, r.y, _borderWidth, r.height), _borderColor);
}

}  // namespace CoreModules::InputManagerSystem::Selection
