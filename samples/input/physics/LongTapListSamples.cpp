/*
 * Drives two kinds of list item from the events of a long-tap handler. In the delete item,
 * progress feeds a warning, completion plays a removal and opens an undo window, and cancelling
 * restores the look; deferred steps go through handles because the item may be gone by then.
 * Selection items share one mode flag and one ordered list of selected handles for the whole run,
 * so a fresh scene has to call ResetShared first. A long tap turns the mode on, after which clicks
 * toggle items, and leaving the mode deselects them. An item's own flag and its list entry change
 * together in Select and Deselect.
 */
#include "samples/input/physics/LongTapListSamples.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

using engine::Tweens;
using engine::Vector3;
using PhysicsInteraction::Examples::PlayClipAtPoint;

namespace {

// Without a main camera the origin is used, so a sound still gets a valid position.
Vector3 CameraPosition() {
  const engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->Transform().position() : Vector3();
}

// The tolerance grows with the larger value: around 0.5 the two may differ by less than 0.0000005.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-6f * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// ---- LongTapDeleteItem ---------------------------------------------------------------

void LongTapDeleteItem::OnCreate() {
  // A handler assigned beforehand wins; otherwise the one on the same object is taken. With
  // neither, the item still sets itself up but receives no long-tap events.
  if (!_longTapHandler)
    if (auto* h = Owner().GetComponent<UI::UILongTapHandler>()) _longTapHandler = engine::HandleOf(*h);
  if (auto* image = Owner().GetComponent<engine::UiImage>()) _image = engine::HandleOf(*image);
  auto* group = Owner().GetComponent<engine::CanvasGroup>();
  // Every fade works on a CanvasGroup, so one is added when the object has none.
  if (!group) group = &Owner().AddComponent<engine::CanvasGroup>();
  _canvasGroup = engine::HandleOf(*group);
  if (UI::UILongTapHandler* h = _longTapHandler.Get()) {
    h->SetLongTapDuration(1.5f);
    h->_progressRing = _progressRing;
    h->_showProgress = true;
    h->_progressType = UI::UILongTapHandler::ProgressType::Ring;
    h->_progressColorStart = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    h->_progressColorEnd = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    h->_vibrateOnComplete = true;
  }
  Bind(true);
  if (engine::Object* icon = _warningIcon.Get()) icon->SetActive(false);
}

void LongTapDeleteItem::Bind(bool bind) {
  UI::UILongTapHandler* h = _longTapHandler.Get();
  if (!h) return;
  using PhysicsInteraction::Examples::Bind;
  // The using declaration above is needed because the member Bind would otherwise hide the free
  // template of the same name. Removal builds an equal action from the same object and method, so
  // both directions have to name identical handlers.
  Bind(h->Events.OnLongTapProgress, engine::Action<float>(this, &LongTapDeleteItem::HandleProgress), bind);
  Bind(h->Events.OnLongTapCompleted, engine::Action<>(this, &LongTapDeleteItem::HandleDelete), bind);
  Bind(h->Events.OnLongTapCancelled, engine::Action<>(this, &LongTapDeleteItem::HandleCancel), bind);
}

// Three targets cover everything the item starts: the transform for scale, spin and shake, the
// item itself for the delayed undo call, and the canvas group for fades.
void LongTapDeleteItem::StopTweens() {
  Tweens::Kill(&Transform());
  Tweens::Kill(this);
  if (engine::CanvasGroup* g = _canvasGroup.Get()) Tweens::Kill(g);
}

void LongTapDeleteItem::OnDestroy() {
  // The handler may sit on another object and outlive this item, so it must not keep actions that
  // point here.
  Bind(false);
  StopTweens();
}

void LongTapDeleteItem::SetItemData(const ItemData& data) {
  _itemData = data;
  // The data is stored in any case, but an empty icon name leaves the present sprite as it is.
  if (engine::UiImage* image = _image.Get(); image && !data.icon.empty()) image->sprite = data.icon;
}

void LongTapDeleteItem::HandleProgress(float p) {
  if (engine::Object* icon = _warningIcon.Get()) {
    icon->SetActive(p > 0.5f);
    // The factor swings between 0.8 and 1.2. The sine's argument grows by 10 per unit of time, so
    // one pulse takes about 0.63.
    if (p > 0.5f) icon->Transform().SetLocalScale(Vector3::one() * (1.0f + 0.2f * std::sin(10.0f * engine::Time::Now())));
  }
  // The item dims as the press goes on: alpha is 0.85 at half progress and 0.7 at the end.
  if (engine::CanvasGroup* g = _canvasGroup.Get()) g->alpha = 1.0f - 0.3f * p;
  if (Near(p, 0.5f) || Near(p, 0.9f)) UI::DeviceVibration::Vibrate();
}

void LongTapDeleteItem::HandleDelete() {
  // A second completion during the removal would replay the sound and open another undo window.
  if (_isDeleted) return;
  if (engine::Object* icon = _warningIcon.Get()) icon->SetActive(false);
  if (_enableUndo) {
    // Copied now, so that UndoDelete brings back the data as it was at this moment even if
    // SetItemData is called meanwhile.
    _deletedItemBackup = _itemData;
    _hasBackup = true;
  }
  PlayClipAtPoint(_deleteSound, CameraPosition());
  if (const engine::Object* fx = _deleteParticles.Get()) {
    // The particles are an independent copy, so they play on while the item shrinks, hides or is
    // destroyed; the copy is removed after 2 seconds.
    engine::Object& copy = engine::Object::Instantiate(*fx, Transform().position(), engine::Quaternion::identity());
    if (auto* ps = copy.GetComponent<engine::ParticleSystem>()) Samples::PlayParticles(engine::HandleOf(*ps));
    engine::Object::Destroy(copy, 2.0f);
  }
  AnimateDelete();
  if (_enableUndo) ShowUndoNotification();
}

void LongTapDeleteItem::AnimateDelete() {
  _isDeleted = true;
  engine::Transform& t = Transform();
  Tweens::ScaleTo(t, 0.0f, 0.4f).WithEase(engine::Ease::InBack);
  const engine::Handle<LongTapDeleteItem> self = engine::HandleOf(*this);
  // The ending hangs on the spin, which lasts 0.4 like the shrink, while the fade is done at 0.3.
  // With undo on, the item is merely hidden, because UndoDelete needs it alive; with undo off it
  // is destroyed here.
  Tweens::Rotate(t, {0.0f, 0.0f, -180.0f}, 0.4f).WithEase(engine::Ease::InBack).WhenCompleted([self] {
    LongTapDeleteItem* item = self.Get();
    if (!item) return;
    if (item->_enableUndo) item->Owner().SetActive(false);
    else engine::Object::Destroy(item->Owner());
  });
  if (engine::CanvasGroup* g = _canvasGroup.Get()) engine::UiTweens::Fade(*g, 0.0f, 0.3f);
}

void LongTapDeleteItem::ShowUndoNotification() {
  // A delayed call, not a routine of the item: it keeps counting while the item is hidden.
  const std::uint64_t window = ++_undoWindow;
  const engine::Handle<LongTapDeleteItem> self = engine::HandleOf(*this);
  Tweens::After(_undoDuration, [self, window] {
    LongTapDeleteItem* item = self.Get();
    // Only the newest window decides: an undo and a second delete get a full window again.
    if (item && item->_isDeleted && window == item->_undoWindow) engine::Object::Destroy(item->Owner());
  }).WithTarget(this);
}

void LongTapDeleteItem::UndoDelete() {
  // A delete made with undo switched off stores no backup, so there may be nothing to restore even
  // though the item counts as deleted.
  if (!_isDeleted || !_hasBackup) return;
  PlayClipAtPoint(_undoSound, CameraPosition());
  _isDeleted = false;
  _itemData = _deletedItemBackup;
  Owner().SetActive(true);
  engine::Transform& t = Transform();
  // An undo within the first 0.4 s meets the shrink and the spin still running. They are killed
  // before the pose is set, or they would pull against the new tweens. The item then starts from
  // the pose where a finished delete ends: scale 0, turned by -180 degrees.
  Tweens::Kill(&t);
  t.SetLocalScale(Vector3::zero());
  t.SetLocalEulerAngles({0.0f, 0.0f, -180.0f});
  Tweens::ScaleTo(t, 1.0f, 0.4f).WithEase(engine::Ease::OutBack);
  Tweens::RotateLocal(t, {0.0f, 0.0f, 0.0f}, 0.4f).WithEase(engine::Ease::OutBack);
  if (engine::CanvasGroup* g = _canvasGroup.Get()) {
    Tweens::Kill(g);
    g->alpha = 0.0f;
    engine::UiTweens::Fade(*g, 1.0f, 0.3f);
  }
}

void LongTapDeleteItem::HandleCancel() {
  if (engine::Object* icon = _warningIcon.Get()) icon->SetActive(false);
  // Undoes the dimming from HandleProgress, which may have reached 0.7, and then shakes the item
  // along x alone.
  if (engine::CanvasGroup* g = _canvasGroup.Get()) engine::UiTweens::Fade(*g, 1.0f, 0.2f);
  Tweens::ShakePosition(Transform(), 0.4f, {10.0f, 0.0f, 0.0f}, 10, 90.0f, false, true);
}

// ---- LongTapSelectionMode ------------------------------------------------------------

namespace {
// Shared by every selection item for the whole run; handles, so a destroyed item reads as
// missing instead of dangling.
bool g_selectionModeActive = false;
// Built on first use. Entries keep the order of selection, and Select's guard keeps an item from
// appearing twice.
std::vector<engine::Handle<LongTapSelectionMode>>& SelectedSet() {
  static std::vector<engine::Handle<LongTapSelectionMode>> items;
  return items;
}
void Forget(const LongTapSelectionMode* item) {
  auto& set = SelectedSet();
  // Drops the given item and, in the same pass, every handle whose item no longer exists.
  set.erase(std::remove_if(set.begin(), set.end(),
                           [item](const engine::Handle<LongTapSelectionMode>& h) { return !h || h.Get() == item; }),
            set.end());
}
// Dead handles can stay in the list until the next Forget, so its plain size could be too high for
// the counter.
int LiveCount() {
  int n = 0;
  for (const auto& h : SelectedSet())
    if (h) ++n;
  return n;
}
}  // namespace

// The items' own _isSelected flags are not touched, so this suits a moment when the old items are
// gone.
void LongTapSelectionMode::ResetShared() {
  g_selectionModeActive = false;
  SelectedSet().clear();
}

bool LongTapSelectionMode::IsSelectionModeActive() { return g_selectionModeActive; }

void LongTapSelectionMode::OnCreate() {
  if (!_longTapHandler)
    if (auto* h = Owner().GetComponent<UI::UILongTapHandler>()) _longTapHandler = engine::HandleOf(*h);
  if (UI::UILongTapHandler* h = _longTapHandler.Get()) {
    h->SetLongTapDuration(0.6f);
    h->Events.OnLongTapCompleted += engine::Action<>(this, &LongTapSelectionMode::HandleLongTapCompleted);
  }
  if (engine::Object* check = _checkmarkIcon.Get()) check->SetActive(false);
  if (engine::UiImage* highlight = _selectionHighlight.Get()) highlight->color = _normalColor;
  auto* button = Owner().GetComponent<engine::UiButton>();
  // Plain clicks arrive through a button, so one is added when the object has none.
  if (!button) button = &Owner().AddComponent<engine::UiButton>();
  button->OnClick() += engine::Action<>(this, &LongTapSelectionMode::OnItemClicked);
}

void LongTapSelectionMode::OnDestroy() {
  if (UI::UILongTapHandler* h = _longTapHandler.Get())
    h->Events.OnLongTapCompleted -= engine::Action<>(this, &LongTapSelectionMode::HandleLongTapCompleted);
  if (_isSelected) Forget(this);
  for (engine::Tween* t : {&_checkmarkTween.get(), &_highlightTween.get(), &_scaleTween.get(), &_counterTween.get()})
    t->Kill();
}

// Each press starts clean. A completed long tap sets the flag, and the click from the release that
// follows uses it up in OnItemClicked. Without this, a long press would select the item and its
// own release would deselect it at once.
void LongTapSelectionMode::OnPointerDown(const engine::PointerEvent& /*e*/) { _pressWasLongTap = false; }

void LongTapSelectionMode::HandleLongTapCompleted() {
  _pressWasLongTap = true;
  // The mode goes on before the toggle, so the first long tap both enters the mode and selects
  // this item. Later long taps find it on and simply toggle.
  if (!g_selectionModeActive) EnterSelectionMode();
  Toggle();
}

void LongTapSelectionMode::OnItemClicked() {
  if (std::exchange(_pressWasLongTap, false)) return;
  if (g_selectionModeActive) Toggle();
}

void LongTapSelectionMode::OnSelectionModeChanged(bool isActive) {
  // Entering the mode needs no reaction; leaving it clears an item that is still selected.
  if (!isActive && _isSelected) Deselect();
}

void LongTapSelectionMode::Toggle() {
  if (_isSelected) Deselect();
  else Select();
}

void LongTapSelectionMode::Select() {
  if (_isSelected) return;
  _isSelected = true;
  SelectedSet().push_back(engine::HandleOf(*this));
  UpdateVisualState();
  if (engine::Object* check = _checkmarkIcon.Get()) {
    check->SetActive(true);
    check->Transform().SetLocalScale(Vector3::zero());
    // A shrink left from a quick Deselect would keep pulling the checkmark to zero and hide it at
    // the end.
    _checkmarkTween->Kill();
    *_checkmarkTween = Tweens::ScaleTo(check->Transform(), 1.0f, 0.2f).WithEase(engine::Ease::OutBack);
  }
  UpdateCounter();
}

void LongTapSelectionMode::Deselect() {
  if (!_isSelected) return;
  _isSelected = false;
  // The list is updated before UpdateCounter runs, so with two items selected the label now reads
  // "1 selected".
  Forget(this);
  UpdateVisualState();
  if (engine::Object* check = _checkmarkIcon.Get()) {
    _checkmarkTween->Kill();
    // The checkmark may be destroyed during the 0.15 shrink, so the callback holds a handle and
    // not a pointer.
    const engine::Handle<engine::Object> c = check->GetHandle();
    *_checkmarkTween = Tweens::ScaleTo(check->Transform(), 0.0f, 0.15f).WithEase(engine::Ease::InBack).WhenCompleted([c] {
      if (engine::Object* o = c.Get()) o->SetActive(false);
    });
  }
  UpdateCounter();
}

void LongTapSelectionMode::UpdateVisualState() {
  if (engine::UiImage* highlight = _selectionHighlight.Get()) {
    _highlightTween->Kill();
    *_highlightTween = engine::UiTweens::ColorTo(*highlight, _isSelected ? _selectedColor : _normalColor, 0.2f)
                           .WithEase(engine::Ease::OutQuad);
  }
  _scaleTween->Kill();
  *_scaleTween = Tweens::ScaleTo(Transform(), _isSelected ? 0.95f : 1.0f, 0.1f).WithEase(engine::Ease::OutQuad);
}

void LongTapSelectionMode::UpdateCounter() {
  engine::UiText* label = _selectionCounterText.Get();
  if (!label) return;
  label->text = engine::Format("{0} selected", LiveCount());
  _counterTween->Kill();
  engine::Transform& t = label->Transform();
  *_counterTween = Tweens::MakeSequence()
                       .Then(Tweens::ScaleTo(t, 1.2f, 0.1f).WithEase(engine::Ease::OutQuad))
                       .Then(Tweens::ScaleTo(t, 1.0f, 0.1f).WithEase(engine::Ease::OutQuad));
}

void LongTapSelectionMode::EnterSelectionMode() {
  // Set before the broadcast, so that items asking IsSelectionModeActive while they react see the
  // new state.
  g_selectionModeActive = true;
  BroadcastSelectionModeChange(true);
}

void LongTapSelectionMode::ExitSelectionMode() {
  if (!g_selectionModeActive) return;
  g_selectionModeActive = false;
  // Deselect calls Forget, which erases from the shared list; looping over that list itself would
  // invalidate the iterators. DeselectAllItems copies for the same reason.
  const auto copy = SelectedSet();
  for (const auto& h : copy)
    if (LongTapSelectionMode* item = h.Get()) item->Deselect();
  SelectedSet().clear();
  BroadcastSelectionModeChange(false);
}

void LongTapSelectionMode::BroadcastSelectionModeChange(bool isActive) {
  // Items that are inactive or disabled are passed over and hear nothing of the change.
  for (LongTapSelectionMode* item : engine::Runtime::Current().FindAll<LongTapSelectionMode>())
    if (item->IsActiveAndEnabled()) item->OnSelectionModeChanged(isActive);
}

std::vector<LongTapSelectionMode*> LongTapSelectionMode::GetSelectedItems() {
  std::vector<LongTapSelectionMode*> out;
  // These are plain pointers to live items, meant for use right away; they do not keep an item
  // alive.
  for (const auto& h : SelectedSet())
    if (LongTapSelectionMode* item = h.Get()) out.push_back(item);
  return out;
}

void LongTapSelectionMode::DeleteSelectedItems() {
  const auto copy = SelectedSet();
  for (const auto& h : copy)
    if (LongTapSelectionMode* item = h.Get()) {
      // The callback runs after the tween, when the object may already be gone, so it looks it up
      // through a handle.
      const engine::Handle<engine::Object> o = item->Owner().GetHandle();
      Tweens::ScaleTo(item->Transform(), 0.0f, 0.3f).WithEase(engine::Ease::InBack).WhenCompleted([o] {
        if (engine::Object* obj = o.Get()) engine::Object::Destroy(*obj);
      });
    }
  SelectedSet().clear();
  ExitSelectionMode();
}

void LongTapSelectionMode::SelectAllItems() {
  if (!g_selectionModeActive) return;
  // Items already selected return early from Select and keep their place; the others are appended
  // in the order FindAll gives.
  for (LongTapSelectionMode* item : engine::Runtime::Current().FindAll<LongTapSelectionMode>()) item->Select();
}

// Unlike ExitSelectionMode this leaves the mode on, so the next plain click selects again.
void LongTapSelectionMode::DeselectAllItems() {
  const auto copy = SelectedSet();
  for (const auto& h : copy)
    if (LongTapSelectionMode* item = h.Get()) item->Deselect();
  SelectedSet().clear();
}

}  // namespace CoreModules::InputManagerSystem::Examples
