/*
 * Turns touches into selections of scene objects and shows each selection in one of four ways. The
 * feeder casts a ray from the main camera through a new touch, hands a finger record to the
 * selectable it hits, and remembers that selectable by finger id until the touch ends or is
 * cancelled. The selectable's events then drive the sample's handlers, which the shared base binds
 * at start and unbinds at destruction. Calls such as SelectUnit or PlayCard go through the
 * selectable as well, so code and touch reach the same handlers. The units also share one static
 * list.
 */
#include "samples/input/interaction/SelectableSamples.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

using engine::Vector3;
using CoreModules::InputManagerSystem::InputData;
using CoreModules::InputManagerSystem::InputManager;

namespace {

// Adds or removes both per-finger handlers by the flag, so the two stay paired. Removal is given
// the same object and methods as the adding call.
void BindFingerEvents(FingerSelectable& s, auto* self, auto selected, auto deselected, bool bind) {
  Interaction::Bind(s.OnFingerSelected(), self, selected, bind);
  Interaction::Bind(s.OnFingerDeselected(), self, deselected, bind);
}

// An empty handle, or one whose object is gone, is skipped, so a sample still runs with its
// optional parts left unset.
void Show(const engine::Handle<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// ---- SelectableTouchFeeder --------------------------------------------------------------

FingerRecord SelectableTouchFeeder::MakeFinger(int fingerID, engine::Vector2 position) {
  // Each call builds a new record, so the one passed at release is a different object from the one
  // passed at press; the finger id is what links them.
  auto finger = std::make_shared<CoreModules::InputManagerSystem::FingerData>();
  finger->InputData = std::make_shared<InputData>();
  finger->InputData->FingerID = fingerID;
  finger->InputData->ScreenPosition = position;
  // All three positions are equal, so the record describes a finger that has not moved. A release
  // record starts at the lift point, not where the finger went down.
  finger->StartScreenPosition = finger->CurrentScreenPosition = finger->LastScreenPosition = position;
  finger->IsActive = true;
  return finger;
}

void SelectableTouchFeeder::OnStart() {
  // A manager set by the scene wins over the search. If neither gives one, the handle stays empty
  // and Subscribe does nothing.
  if (!_inputManager.Get()) {
    if (auto* m = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*m);
  }
  Subscribe(true);
}

void SelectableTouchFeeder::OnDestroy() { Subscribe(false); }

void SelectableTouchFeeder::Subscribe(bool bind) {
  // Unbinding goes to the manager remembered from binding, so changing _inputManager in between
  // does not leave handlers on the old one. If that manager is gone, there is nothing to unbind
  // from.
  InputManager* m = bind ? _inputManager.Get() : _subscribed.Get();
  if (!m) return;
  Interaction::Bind(m->OnInputBegan(), this, &SelectableTouchFeeder::OnBegan, bind);
  Interaction::Bind(m->OnInputEnded(), this, &SelectableTouchFeeder::OnEnded, bind);
  Interaction::Bind(m->OnInputCanceled(), this, &SelectableTouchFeeder::OnCanceled, bind);
  _subscribed = bind ? engine::HandleOf(*m) : engine::Handle<InputManager>();
}

void SelectableTouchFeeder::OnBegan(const InputRecord& data) {
  engine::Camera* camera = engine::Camera::Main();
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!data || !camera || !world) return;
  const engine::Ray ray = camera->ScreenPointToRay({data->ScreenPosition.x, data->ScreenPosition.y, 0.0f});
  engine::RaycastHit hit;
  // One hit is looked at. If that object has no selectable, the touch is dropped and nothing
  // behind it is tried.
  if (!world->Raycast(ray.origin, ray.direction, hit) || !hit.object) return;
  FingerSelectable* s = hit.object->GetComponent<FingerSelectable>();
  if (!s) return;
  // Kept as a handle, so a selectable destroyed while the finger is down reads as null in Release.
  // A new press with the same id replaces the old entry.
  _pressed[data->FingerID] = engine::HandleOf(*s);
  s->SelectByFinger(MakeFinger(data->FingerID, data->ScreenPosition));
}

void SelectableTouchFeeder::OnEnded(const InputRecord& data) { Release(data, false); }
void SelectableTouchFeeder::OnCanceled(const InputRecord& data) { Release(data, true); }

// A cancelled touch passes true and deselects whatever the setting; an ended touch deselects only
// where auto-deselect is on. A lifted finger therefore leaves a building selected, while a
// cancelled one is still taken off it.
void SelectableTouchFeeder::Release(const InputRecord& data, bool always) {
  if (!data) return;
  auto it = _pressed.find(data->FingerID);
  if (it == _pressed.end()) return;
  // Read before the erase, which destroys the stored handle. The entry goes even when nothing is
  // deselected, so the id is free for the next touch.
  FingerSelectable* s = it->second.Get();
  _pressed.erase(it);
  if (s && (always || s->_autoDeselectOnRelease)) s->DeselectByFinger(MakeFinger(data->FingerID, data->ScreenPosition));
}

// ---- shared ---------------------------------------------------------------------------------

void SelectableSampleBase::OnCreate() {
  if (_selectable.Get()) return;
  if (auto* own = Owner().GetComponent<FingerSelectable>()) _selectable = engine::HandleOf(*own);
}

void SelectableSampleBase::OnStart() {
  if (FingerSelectable* s = _selectable.Get()) {
    // The settings are applied before the handlers are bound, so the finger limit is in place when
    // the first event reaches a sample.
    Configure(*s);
    Bind(*s, true);
  }
}

void SelectableSampleBase::OnDestroy() {
  if (FingerSelectable* s = _selectable.Get()) Bind(*s, false);
}

// ---- BasicSelectableExample --------------------------------------------------------------

void BasicSelectableExample::OnCreate() {
  SelectableSampleBase::OnCreate();
  if (auto* r = Owner().GetComponent<engine::Renderer>()) _renderer = engine::HandleOf(*r);
}

void BasicSelectableExample::OnStart() {
  SelectableSampleBase::OnStart();
  // Brings the display into line with nothing being selected. It also leaves one "Unselected" note
  // before any touch, which counts of that note must include.
  SetSelectedState(false);
}

void BasicSelectableExample::Bind(FingerSelectable& s, bool bind) {
  BindFingerEvents(s, this, &BasicSelectableExample::OnFingerSelected, &BasicSelectableExample::OnFingerDeselected, bind);
}

void BasicSelectableExample::OnFingerSelected(const FingerRecord&) { SetSelectedState(true); }
void BasicSelectableExample::OnFingerDeselected(const FingerRecord&) { SetSelectedState(false); }

// Both events and the start come through here. A null material leaves the renderer's present one
// in place, and the note is taken even without a renderer.
void BasicSelectableExample::SetSelectedState(bool selected) {
  Show(_selectionIndicator, selected);
  engine::Renderer* r = _renderer.Get();
  const auto& material = selected ? _selectedMaterial : _normalMaterial;
  if (r && material) r->SetSharedMaterial(material);
  Note(selected ? "Selected" : "Unselected", 0.0, Owner().Name());
}

// ---- BuildingSelectable ------------------------------------------------------------------

void BuildingSelectable::Configure(FingerSelectable& s) {
  // The lift must not end the selection, because the panel and its buttons have to stay up for a
  // later tap.
  s.SetAutoDeselectOnRelease(false);
  s.SetMaxSelectedFingers(1);
}

void BuildingSelectable::Bind(FingerSelectable& s, bool bind) {
  // The namespace is spelled out because the member Bind hides the helper of the same name inside
  // this class.
  Interaction::Bind(s.OnSelected(), this, &BuildingSelectable::OnBuildingSelected, bind);
  Interaction::Bind(s.OnDeselected(), this, &BuildingSelectable::OnBuildingDeselected, bind);
}

void BuildingSelectable::OnStart() {
  SelectableSampleBase::OnStart();
  if (engine::UiButton* b = _upgradeButton.Get()) b->OnClick() += engine::Action<>(this, &BuildingSelectable::UpgradeBuilding);
  if (engine::UiButton* b = _sellButton.Get()) b->OnClick() += engine::Action<>(this, &BuildingSelectable::SellBuilding);
  Show(_rangeIndicator, false);
  Show(_infoPanel, false);
  if (engine::UiOutline* o = _outline.Get()) o->SetEnabled(false);
}

void BuildingSelectable::OnDestroy() {
  SelectableSampleBase::OnDestroy();
  // Built from the same object and method as the action added at start, so that one is removed and
  // a button that outlives the building does not call into it.
  if (engine::UiButton* b = _upgradeButton.Get()) b->OnClick() -= engine::Action<>(this, &BuildingSelectable::UpgradeBuilding);
  if (engine::UiButton* b = _sellButton.Get()) b->OnClick() -= engine::Action<>(this, &BuildingSelectable::SellBuilding);
}

void BuildingSelectable::SelectBuilding() {
  if (FingerSelectable* s = _selectable.Get()) s->SelectSelf();
}

void BuildingSelectable::DeselectBuilding() {
  if (FingerSelectable* s = _selectable.Get()) s->Deselect();
}

void BuildingSelectable::OnBuildingSelected(const FingerRecord&) {
  FingerSelectable* s = _selectable.Get();
  // SetSelfSelected below raises this event while the handler is still running. The flag makes
  // that inner call return at once, so there is no endless recursion and one selection gives one
  // note.
  if (_claiming || !s) return;
  // The only selected selectable of the scene; marking ourselves raises the event again.
  _claiming = true;
  // Clearing comes first, since the other order would undo our own selection. The parts are shown
  // after both calls, so a deselect handler that hides them during the clearing does not have the
  // last word.
  s->DeselectAllInScene();
  s->SetSelfSelected(true);
  _claiming = false;
  Show(_rangeIndicator, true);
  if (engine::UiOutline* o = _outline.Get()) {
    o->SetEnabled(true);
    o->effectColor = _outlineColor;
  }
  ShowInfoPanel();
  Note("BuildingSelected", _level, _buildingName);
}

// Without a panel the texts are left alone too. Without a main camera the panel is filled and
// shown but stays where it was.
void BuildingSelectable::ShowInfoPanel() {
  engine::Object* panel = _infoPanel.Get();
  if (!panel) return;
  panel->SetActive(true);
  if (engine::UiText* t = _nameText.Get()) t->text = _buildingName;
  if (engine::UiText* t = _levelText.Get()) t->text = engine::Format("Level {0}", _level);
  if (engine::Camera* camera = engine::Camera::Main()) {
    // The anchor is two units above the building, which is 200 pixels at 100 pixels a unit. It is
    // worked out once per selection, so the panel does not follow later camera or building
    // movement.
    const Vector3 p = camera->WorldToScreenPoint(Transform().position() + Vector3::up() * 2.0f);
    panel->Transform().SetPosition({p.x, p.y, 0.0f});
  }
}

void BuildingSelectable::OnBuildingDeselected(const FingerRecord&) {
  Show(_rangeIndicator, false);
  if (engine::UiOutline* o = _outline.Get()) o->SetEnabled(false);
  Show(_infoPanel, false);
  Note("BuildingDeselected", _level, _buildingName);
}

void BuildingSelectable::UpgradeBuilding() {
  ++_level;
  // Written here so an open panel shows the new level at once; the next selection writes it again
  // from _level.
  if (engine::UiText* t = _levelText.Get()) t->text = engine::Format("Level {0}", _level);
}

void BuildingSelectable::SellBuilding() {
  // Noted before the destruction is asked for, while the name and level can still be read.
  Note("BuildingSold", _level, _buildingName);
  engine::Object::Destroy(Owner());
}

// ---- CardSelectable ------------------------------------------------------------------------

void CardSelectable::OnCreate() {
  SelectableSampleBase::OnCreate();
  if (auto* r = Owner().GetComponent<engine::Renderer>()) _renderer = engine::HandleOf(*r);
}

void CardSelectable::Configure(FingerSelectable& s) {
  s.SetAutoDeselectOnRelease(false);
  s.SetMaxSelectedFingers(_maxComboCards);
}

void CardSelectable::Bind(FingerSelectable& s, bool bind) {
  BindFingerEvents(s, this, &CardSelectable::OnFingerSelected, &CardSelectable::OnFingerDeselected, bind);
}

void CardSelectable::OnStart() {
  SelectableSampleBase::OnStart();
  // The position at start becomes the rest position that each deselection returns to. With the
  // target equal to it, the card stays still until it is selected.
  _originalPosition = _targetPosition = Transform().position();
  if (engine::Renderer* r = _renderer.Get()) _originalColor = r->GetMaterial()->GetColor("_Color");
}

void CardSelectable::OnFingerSelected(const FingerRecord&) {
  _isSelected = true;
  // Measured from the rest position, not the present one, so more fingers do not lift the card
  // further. With rest y at -2 and an offset of 0.5, each finger's event gives -1.5.
  _targetPosition = _originalPosition + Vector3::up() * _selectedOffsetY;
  if (engine::Renderer* r = _renderer.Get()) {
    auto m = r->GetMaterial();
    m->SetColor("_Color", _highlightColor);
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", engine::Color(_highlightColor.r * 0.5f, _highlightColor.g * 0.5f, _highlightColor.b * 0.5f,
                                                _highlightColor.a * 0.5f));
  }
  Note("CardSelected", 0.0, Owner().Name());
}

void CardSelectable::OnFingerDeselected(const FingerRecord&) {
  _isSelected = false;
  _targetPosition = _originalPosition;
  if (engine::Renderer* r = _renderer.Get()) {
    auto m = r->GetMaterial();
    m->SetColor("_Color", _originalColor);
    m->DisableKeyword("_EMISSION");
  }
  Note("CardDeselected", 0.0, Owner().Name());
}

void CardSelectable::OnUpdate() {
  const Vector3 p = Transform().position();
  // Moves by a share of the remaining distance. At 60 frames a second and speed 10 that share is
  // 1/6, so a 0.5 gap shrinks by about 0.083 in the first frame. The cap at 1 keeps a long frame,
  // say 0.2 s giving 2.0, from overshooting. Movement stops within 0.01 of the target, so the card
  // may rest slightly off it.
  if (engine::Distance(p, _targetPosition) > 0.01f) {
    Transform().SetPosition(engine::Lerp(p, _targetPosition, std::min(1.0f, engine::Time::DeltaTime() * _animationSpeed)));
  }
}

void CardSelectable::PlayCard() {
  // Nothing is moved here: the deselect event sets the target back and OnUpdate lowers the card.
  if (FingerSelectable* s = _selectable.Get()) s->Deselect();
}

void CardSelectable::PlaySelectedCards() {
  for (CardSelectable* card : engine::Runtime::Current().FindAll<CardSelectable>()) {
    if (card->IsCardSelected()) card->PlayCard();
  }
}

// ---- RTSUnitSelectable ---------------------------------------------------------------------

RTSUnitSelectable::UnitList& RTSUnitSelectable::GetSelectedUnits() {
  static UnitList units;
  return units;
}

void RTSUnitSelectable::Configure(FingerSelectable& s) {
  s.SetAutoDeselectOnRelease(false);
  s.SetMaxSelectedFingers(1);
}

void RTSUnitSelectable::Bind(FingerSelectable& s, bool bind) {
  BindFingerEvents(s, this, &RTSUnitSelectable::OnFingerSelected, &RTSUnitSelectable::OnFingerDeselected, bind);
}

void RTSUnitSelectable::OnStart() {
  SelectableSampleBase::OnStart();
  if (engine::Object* ring = _selectionRing.Get()) {
    ring->SetActive(false);
    if (auto* r = ring->GetComponent<engine::Renderer>()) r->GetMaterial()->SetColor("_Color", _selectionColor);
  }
}

void RTSUnitSelectable::OnDestroy() {
  // Handlers come off first, so no later event can put this unit back on the list once Leave has
  // removed it.
  SelectableSampleBase::OnDestroy();
  Leave();
}

void RTSUnitSelectable::Leave() {
  UnitList& units = GetSelectedUnits();
  // Entries of units already gone (an ended run) go too, so the list holds only live units.
  std::erase_if(units, [this](const engine::Handle<RTSUnitSelectable>& h) { return h.Get() == nullptr || h.Get() == this; });
}

void RTSUnitSelectable::SelectUnit() {
  if (FingerSelectable* s = _selectable.Get()) s->SelectSelf();
}

void RTSUnitSelectable::DeselectUnit() {
  if (FingerSelectable* s = _selectable.Get()) s->Deselect();
}

void RTSUnitSelectable::DeselectAllUnits() {
  // Works on a copy because each DeselectUnit leads to OnFingerDeselected and Leave, which erases
  // from the shared list and would invalidate a loop over it.
  const UnitList copy = GetSelectedUnits();
  for (const auto& h : copy) {
    if (RTSUnitSelectable* unit = h.Get()) unit->DeselectUnit();
  }
}

// How selected units would travel to a point is left to a game: no unit moves.
void RTSUnitSelectable::MoveSelectedUnitsTo(Vector3) {}

void RTSUnitSelectable::OnFingerSelected(const FingerRecord&) {
  _isSelected = true;
  UnitList& units = GetSelectedUnits();
  // A unit already listed is not added again, so the size counts units and not events.
  const bool listed = std::any_of(units.begin(), units.end(), [this](const auto& h) { return h.Get() == this; });
  if (!listed) units.push_back(engine::HandleOf(*this));
  Show(_selectionRing, true);
  Note("UnitSelected", static_cast<double>(units.size()), Owner().Name());
}

void RTSUnitSelectable::OnFingerDeselected(const FingerRecord&) {
  _isSelected = false;
  // Leaves the list before the note is taken, so the noted size excludes this unit: deselecting
  // three units in turn notes 2, 1 and 0.
  Leave();
  Show(_selectionRing, false);
  Note("UnitDeselected", static_cast<double>(GetSelectedUnits().size()), Owner().Name());
}

}  // namespace Samples::Interaction
