/*
 * Opens menus from a long tap: a ring of actions at the pointer with a dimming overlay, and a
 * strip of quick actions offset from the pressed object. Both components configure a long-tap
 * handler on creation and subscribe to its completed and cancelled events. Completion copies a
 * menu prefab, rebuilds the buttons in a named container and animates them in. A click runs the
 * chosen action and then closes the menu, which destroys itself after its closing tween. Menus are
 * held by handle, and button callbacks hold a handle to the component plus an index.
 */
#include "samples/input/touch/LongTapSamples.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/touch/TouchSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
using Samples::Touch::ChildNamed;

// Empties a container at once, so the actions built next are its only children.
void DestroyChildren(engine::Object& container) {
  // The children are gathered first, because destroying them at once changes the list being
  // walked.
  std::vector<engine::Object*> children;
  for (engine::Object* c : container.Transform().Children()) children.push_back(c);
  for (engine::Object* c : children) engine::Object::DestroyImmediate(*c);
}

// Leaves out children already marked for destruction, so they take no place in the stagger of
// ScaleIn.
std::vector<engine::Object*> Children(engine::Object& o) {
  std::vector<engine::Object*> out;
  for (engine::Object* c : o.Transform().Children())
    if (!c->DestroyRequested()) out.push_back(c);
  return out;
}

// Returns the rect and not the object; callers reach the object through Owner() to add further
// components.
engine::UiRect& AddNode(const std::string& name, engine::Transform& parent, engine::Vector2 size) {
  engine::Object& o = engine::Object::Create(name, parent);
  engine::UiRect& r = o.AddComponent<engine::UiRect>();
  r.SetSizeDelta(size);
  return r;
}

engine::UiText& AddLabel(engine::Transform& parent, const std::string& text, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax) {
  engine::UiRect& r = AddNode("Label", parent, {0.0f, 0.0f});
  r.SetAnchors(anchorMin, anchorMax);
  // With a zero size delta the label fills exactly the area between its anchors.
  r.SetSizeDelta({0.0f, 0.0f});
  engine::UiText& t = r.Owner().AddComponent<engine::UiText>();
  t.text = text;
  t.fontSize = 12.0f;
  t.alignment = engine::TextAlignment::Center;
  t.color = engine::Color::white();
  // Taps pass through the text to the button beneath it.
  t.raycastTarget = false;
  return t;
}

engine::Vector3 PointerPosition() {
  // A touch takes precedence over the mouse, and the first touch is the one used.
  if (engine::Input::TouchCount() > 0) {
    const engine::Vector2 p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0.0f};
  }
  return engine::Input::MousePosition();
}

void ScaleIn(engine::Object& container) {
  int k = 0;
  for (engine::Object* child : Children(container)) {
    // Each child is hidden at once and not when its delay ends, otherwise later ones would stand
    // at full size while waiting. The fourth child starts after 0.15 s and is done at 0.35 s.
    child->Transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::ScaleTo(child->Transform(), 1.0f, 0.2f).WithEase(engine::Ease::OutBack).WithDelay(static_cast<float>(k) * 0.05f);
    ++k;
  }
}
}  // namespace

// ---- LongTapContextMenu ----

void LongTapContextMenu::OnCreate() {
  // A handler assigned beforehand wins over the one on this object. With neither, nothing is
  // subscribed and the menu does not open by itself.
  if (!_longTapHandler)
    if (auto* h = GetComponent<UI::UILongTapHandler>()) _longTapHandler = engine::HandleOf(*h);
  UI::UILongTapHandler* h = _longTapHandler.Get();
  if (!h) return;
  h->SetLongTapDuration(0.5f);
  h->_showProgress = true;
  h->_progressType = UI::UILongTapHandler::ProgressType::Ring;
  h->_vibrateOnComplete = true;
  h->Events.OnLongTapCompleted += engine::Action<>(this, &LongTapContextMenu::ShowMenu);
  h->Events.OnLongTapCancelled += engine::Action<>(this, &LongTapContextMenu::CancelShake);
}

void LongTapContextMenu::OnDestroy() {
  if (UI::UILongTapHandler* h = _longTapHandler.Get()) {
    h->Events.OnLongTapCompleted -= engine::Action<>(this, &LongTapContextMenu::ShowMenu);
    h->Events.OnLongTapCancelled -= engine::Action<>(this, &LongTapContextMenu::CancelShake);
  }
  if (engine::Object* menu = _menuInstance.Get()) {
    // The opening or closing scale tween may still be running on the menu, so it is stopped before
    // the menu is destroyed.
    engine::Tweens::Kill(&menu->Transform());
    engine::Object::Destroy(*menu);
  }
  if (engine::Object* overlay = _overlayInstance.Get()) engine::Object::Destroy(*overlay);
  engine::Tweens::Kill(&Transform());
}

void LongTapContextMenu::ShowMenu() {
  // Both are checked before anything is built, so no overlay is left on screen without a menu, and
  // the copy made below is dereferenced directly.
  if (!_contextMenuPrefab.Get() || !_menuCanvas.Get()) return;
  if (_showOverlay) BuildOverlay();
  engine::Object& menu = *Samples::Touch::InstantiateUnder(_contextMenuPrefab, _menuCanvas);
  menu.Transform().SetPosition(PointerPosition());
  _menuInstance = menu.GetHandle();
  LayOutActions(menu);
  AnimateIn(menu);
}

void LongTapContextMenu::BuildOverlay() {
  engine::UiCanvas* canvas = _menuCanvas.Get();
  engine::UiRect& r = AddNode("ContextMenuOverlay", canvas->Transform(), {0.0f, 0.0f});
  // As first sibling the overlay lies behind the menu, so the menu's buttons receive their clicks
  // and a click beside them reaches the overlay.
  r.Transform().SetAsFirstSibling();
  // Anchors at opposite corners with no size delta stretch it over the whole canvas at whatever
  // size.
  r.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  r.SetSizeDelta({0.0f, 0.0f});
  engine::UiImage& image = r.Owner().AddComponent<engine::UiImage>();
  image.color = _overlayColor;
  // Starts transparent and fades up to the alpha of _overlayColor, which therefore sets how dark
  // the background gets.
  image.color.a = 0.0f;
  engine::UiTweens::Fade(image, _overlayColor.a, 0.2f);
  engine::UiButton& button = r.Owner().AddComponent<engine::UiButton>();
  button.OnClick() += engine::Action<>(this, &LongTapContextMenu::CloseMenu);
  _overlayInstance = r.Owner().GetHandle();
}

void LongTapContextMenu::LayOutActions(engine::Object& menu) {
  engine::Object* container = ChildNamed(menu, "ActionContainer");
  // A prefab without this child still opens, just without built actions.
  if (!container) return;
  DestroyChildren(*container);
  const int n = static_cast<int>(_menuActions.size());
  engine::Handle<LongTapContextMenu> self = HandleAs<LongTapContextMenu>();
  for (int i = 0; i < n; ++i) {
    const ContextMenuAction& action = _menuActions[static_cast<std::size_t>(i)];
    engine::UiRect& r = AddNode("Action_" + action.actionName, container->Transform(), {60.0f, 60.0f});
    engine::UiImage& image = r.Owner().AddComponent<engine::UiImage>();
    image.sprite = action.icon;
    image.color = action.color;
    // Spreads the actions evenly, counter-clockwise from the right. With four actions and a radius
    // of 100, index 1 is at 90 degrees and lands at (0, 100). An empty list never enters the loop,
    // so there is no division by zero.
    const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
    r.SetAnchoredPosition({std::cos(theta) * _menuRadius, std::sin(theta) * _menuRadius});
    engine::UiButton& button = r.Owner().AddComponent<engine::UiButton>();
    button.targetGraphic = engine::HandleOf<engine::Graphic>(image);
    // The index is captured and not the action itself, whose address could change with the vector.
    // The handle covers a click that comes after the component is gone.
    button.OnClick() += [self, i] {
      if (LongTapContextMenu* m = self.Get()) m->OnActionClicked(i);
    };
    engine::UiText& label = AddLabel(r.Transform(), action.actionName, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The label is as large as the button and is moved down by 40 units, so its text sits around
    // the lower edge.
    label.Owner().GetComponent<engine::UiRect>()->SetAnchoredPosition({0.0f, -40.0f});
  }
}

void LongTapContextMenu::AnimateIn(engine::Object& menu) {
  menu.Transform().SetLocalScale(engine::Vector3::zero());
  engine::Tweens::ScaleTo(menu.Transform(), 1.0f, 0.3f).WithEase(engine::Ease::OutBack);
  if (engine::Object* container = ChildNamed(menu, "ActionContainer")) ScaleIn(*container);
}

void LongTapContextMenu::OnActionClicked(int i) {
  // The list may have been shortened since the buttons were built, so the index is tested again.
  if (i < 0 || i >= static_cast<int>(_menuActions.size())) return;
  _menuActions[static_cast<std::size_t>(i)].onAction.Invoke();
  CloseMenu();
}

void LongTapContextMenu::CloseMenu() {
  if (engine::Object* menu = _menuInstance.Get()) {
    // The callback keeps its own handle, so it destroys the menu it was started for even if
    // _menuInstance has since changed.
    engine::Handle<engine::Object> h = menu->GetHandle();
    engine::Tweens::ScaleTo(menu->Transform(), 0.0f, 0.2f).WithEase(engine::Ease::InBack).WhenCompleted([h] {
      if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
    });
  }
  if (engine::Object* overlay = _overlayInstance.Get()) {
    engine::UiImage* image = overlay->GetComponent<engine::UiImage>();
    // Without an image there is nothing to fade, so the overlay goes at once. This is the last
    // step, so the return skips nothing.
    if (!image) {
      engine::Object::Destroy(*overlay);
      return;
    }
    engine::Handle<engine::Object> h = overlay->GetHandle();
    engine::UiTweens::Fade(*image, 0.0f, 0.15f).WhenCompleted([h] {
      if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
    });
  }
}

void LongTapContextMenu::CancelShake() {
  // Signals a press released too early with a short shake about the z axis. It runs on this
  // object's transform, which is why OnDestroy stops tweens there.
  engine::Tweens::ShakeRotation(Transform(), 0.4f, {0.0f, 0.0f, 5.0f}, 10, 90.0f, true);
}

// ---- LongTapQuickAction ----

void LongTapQuickAction::OnCreate() {
  if (!_longTapHandler)
    if (auto* h = GetComponent<UI::UILongTapHandler>()) _longTapHandler = engine::HandleOf(*h);
  if (engine::UiCanvas* c = engine::UiCanvas::Nearest(Owner())) {
    _canvas = engine::HandleOf(*c);
  } else {
    // The error is logged and setup goes on, so the handler is still configured and subscribed.
    InputManagerSystemLog::Error("LongTapQuickAction requires a Canvas parent!", this);
  }
  UI::UILongTapHandler* h = _longTapHandler.Get();
  if (!h) return;
  h->SetLongTapDuration(0.5f);
  h->_showProgress = true;
  h->_progressType = UI::UILongTapHandler::ProgressType::Fill;
  // The pressed object's own image shows the progress, going from faint white to half-transparent
  // blue.
  if (auto* img = GetComponent<engine::UiImage>()) h->_progressFillImage = engine::HandleOf(*img);
  h->_progressColorStart = {1.0f, 1.0f, 1.0f, 0.3f};
  h->_progressColorEnd = {0.3f, 0.6f, 1.0f, 0.5f};
  h->_vibrateOnComplete = true;
  h->Events.OnLongTapCompleted += engine::Action<>(this, &LongTapQuickAction::ShowActionMenu);
  h->Events.OnLongTapCancelled += engine::Action<>(this, &LongTapQuickAction::OnCancelled);
}

void LongTapQuickAction::OnDestroy() {
  if (UI::UILongTapHandler* h = _longTapHandler.Get()) {
    h->Events.OnLongTapCompleted -= engine::Action<>(this, &LongTapQuickAction::ShowActionMenu);
    h->Events.OnLongTapCancelled -= engine::Action<>(this, &LongTapQuickAction::OnCancelled);
  }
  if (engine::Object* menu = _menuInstance.Get()) {
    engine::Tweens::Kill(&menu->Transform());
    // The slide runs on the rect and not on the transform, so it is stopped separately.
    if (auto* r = menu->GetComponent<engine::UiRect>()) engine::Tweens::Kill(r);
    engine::Object::Destroy(*menu);
  }
  engine::Tweens::Kill(&Transform());
}

void LongTapQuickAction::ShowActionMenu() {
  // A second long tap while the menu is there closes it, so the gesture works as a toggle.
  if (_menuInstance) {
    CloseActionMenu();
    return;
  }
  engine::Object* copy = Samples::Touch::InstantiateUnder(_actionMenuPrefab, _canvas);
  if (!copy) return;
  engine::Object& menu = *copy;
  menu.Transform().SetPosition(Transform().position() + engine::Vector3(0.0f, _menuOffsetY, 0.0f));
  _menuInstance = menu.GetHandle();
  BuildButtons(menu);
  AnimateIn(menu);
  // Started after the menu is complete, so the delay counts from its appearance and includes the
  // opening animation.
  if (_autoDismiss) StartRoutine(DismissAfterDelay(_dismissDelay));
}

void LongTapQuickAction::BuildButtons(engine::Object& menu) {
  engine::Object* container = ChildNamed(menu, "ButtonContainer");
  if (!container) return;
  DestroyChildren(*container);
  engine::Handle<LongTapQuickAction> self = HandleAs<LongTapQuickAction>();
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    const QuickAction& action = _actions[i];
    engine::UiRect& r = AddNode("Action_" + action.actionName, container->Transform(), {80.0f, 80.0f});
    engine::UiImage& background = r.Owner().AddComponent<engine::UiImage>();
    background.color = {0.2f, 0.2f, 0.2f, 0.9f};
    engine::UiRect& iconRect = AddNode("Icon", r.Transform(), {40.0f, 40.0f});
    iconRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect.SetAnchoredPosition({0.0f, 5.0f});
    engine::UiImage& icon = iconRect.Owner().AddComponent<engine::UiImage>();
    icon.sprite = action.icon;
    icon.color = action.iconColor;
    // Icon and label ignore taps, which leaves the background as the button's whole hit area.
    icon.raycastTarget = false;
    // Covers the lower 30% of the button, 24 of its 80 units.
    AddLabel(r.Transform(), action.actionName, {0.0f, 0.0f}, {1.0f, 0.3f});
    engine::UiButton& button = r.Owner().AddComponent<engine::UiButton>();
    button.targetGraphic = engine::HandleOf<engine::Graphic>(background);
    const int index = static_cast<int>(i);
    button.OnClick() += [self, index] {
      if (LongTapQuickAction* q = self.Get()) q->OnActionClicked(index);
    };
  }
}

void LongTapQuickAction::AnimateIn(engine::Object& menu) {
  if (engine::UiRect* r = menu.GetComponent<engine::UiRect>()) {
    // The resting position is read before the menu is moved. It then starts 50 units higher and
    // slides down: a rest at y = 100 begins at 150.
    const engine::Vector2 p = r->anchoredPosition();
    r->SetAnchoredPosition(p + engine::Vector2(0.0f, 50.0f));
    engine::UiTweens::AnchorPos(*r, p, 0.3f).WithEase(engine::Ease::OutQuad);
  }
  engine::CanvasGroup* group = menu.GetComponent<engine::CanvasGroup>();
  // Adding the group here also lets CloseActionMenu fade the menu, whatever the prefab carries.
  if (!group) group = &menu.AddComponent<engine::CanvasGroup>();
  group->alpha = 0.0f;
  engine::UiTweens::Fade(*group, 1.0f, 0.2f);
  if (engine::Object* container = ChildNamed(menu, "ButtonContainer")) ScaleIn(*container);
}

engine::Routine LongTapQuickAction::DismissAfterDelay(float seconds) {
  co_await engine::WaitSeconds(seconds);
  // When the menu was closed and destroyed during the wait, the handle is empty and nothing
  // happens.
  if (_menuInstance) CloseActionMenu();
}

void LongTapQuickAction::OnActionClicked(int i) {
  if (i < 0 || i >= static_cast<int>(_actions.size())) return;
  UI::DeviceVibration::Vibrate();
  // The action runs before the menu closes, so the menu still exists while the callback runs.
  _actions[static_cast<std::size_t>(i)].onAction.Invoke();
  CloseActionMenu();
}

void LongTapQuickAction::CloseActionMenu() {
  engine::Object* menu = _menuInstance.Get();
  if (!menu) return;
  engine::Handle<engine::Object> h = menu->GetHandle();
  // Slides back up by the same 50 units it came down, in step with the 0.2 s fade.
  if (engine::UiRect* r = menu->GetComponent<engine::UiRect>())
    engine::UiTweens::AnchorPos(*r, r->anchoredPosition() + engine::Vector2(0.0f, 50.0f), 0.2f).WithEase(engine::Ease::InQuad);
  if (engine::CanvasGroup* group = menu->GetComponent<engine::CanvasGroup>()) {
    // The end of the fade destroys the menu, and that is also what empties _menuInstance, as it is
    // not reset here.
    engine::UiTweens::Fade(*group, 0.0f, 0.2f).WhenCompleted([h] {
      if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
    });
  } else {
    // Without a group there is no fade to wait for, so the destruction is delayed by the length of
    // the slide.
    engine::Object::Destroy(*menu, 0.2f);
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
