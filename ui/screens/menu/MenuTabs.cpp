/*
 * Runs the tab bar in three layers. A press climbs from a tab's button through the tab's click
 * event to the bar, which marks the tab current and raises its id to the sliding container;
 * selection and badges travel down the same chain. Tweens are kept in fields so that a newer
 * change can stop the older one, and they run on unscaled time.
 */
#include "ui/screens/menu/MenuTabs.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using engine::Vector2;
using engine::Vector3;
using Panels::Stop;

namespace {

// Pops an object's rect from nothing to its full size.
engine::Tween PopIn(engine::UiRect& r, const engine::Component& owner) {
  r.SetLocalScale(Vector3::zero());
  return engine::UiTweens::Scale(r, Vector3::one(), 0.35f).WithEase(engine::Ease::OutBack).Unscaled().BindTo(owner);
}

}  // namespace

// ---- tab button -------------------------------------------------------------------------

void MenuTabButton::OnCreate() {
  // The rest pose is taken once, before any selection changes it. Later poses are computed from it
  // and not from the current one, so repeated switching can't add up.
  if (engine::UiRect* icon = iconRect.Get()) {
    _iconRestScale = icon->localScale();
    _iconRestPosition = icon->anchoredPosition();
  }
  if (engine::UiText* l = label.Get())
    if (auto* r = l->Owner().GetComponent<engine::UiRect>()) {
      _labelRect = engine::HandleOf(*r);
      _labelRestPosition = r->anchoredPosition();
    }
  if (engine::UiButton* b = button.Get()) b->OnClick().Add(engine::Action<>(this, &MenuTabButton::OnButton));
}

void MenuTabButton::OnDestroy() {
  if (engine::UiButton* b = button.Get()) b->OnClick().Remove(engine::Action<>(this, &MenuTabButton::OnButton));
  Stop(_badgeTween);
  KillSwitch();
  clicked_.Clear();
}

void MenuTabButton::KillSwitch() {
  for (engine::Tween* t : {&_iconScaleTween, &_iconMoveTween, &_sizeTween, &_labelColorTween, &_labelMoveTween}) Stop(*t);
}

void MenuTabButton::SetSelected(bool selected, bool animated) {
  _selected = selected;
  // Stopped even for an instant change: a tween still under way would go on writing over the
  // values set below.
  KillSwitch();
  const bool tween = animated && switchDuration > 0.0f;
  auto eased = [&](engine::Tween t) { return t.WithEase(switchEase).Unscaled().BindTo(*this); };
  if (engine::UiImage* bg = background.Get()) {
    const std::string& sprite = selected ? backgroundSelected : backgroundIdle;
    // An empty name keeps the face as it is, so a tab without selected art still resizes.
    if (!sprite.empty()) bg->sprite = sprite;
    if (auto* r = bg->Owner().GetComponent<engine::UiRect>()) {
      const Vector2 size = selected ? selectedSize : idleSize;
      if (tween)
        _sizeTween = eased(engine::UiTweens::SizeDelta(*r, size, switchDuration));
      else
        r->SetSizeDelta(size);
    }
  }
  if (engine::UiRect* icon = iconRect.Get()) {
    const Vector3 scale = selected ? _iconRestScale * selectedIconScale : _iconRestScale;
    const Vector2 pos = selected ? _iconRestPosition + Vector2{0, selectedIconRise} : _iconRestPosition;
    if (tween) {
      _iconScaleTween = eased(engine::UiTweens::Scale(*icon, scale, switchDuration));
      _iconMoveTween = eased(engine::UiTweens::AnchorPos(*icon, pos, switchDuration));
    } else {
      icon->SetLocalScale(scale);
      icon->SetAnchoredPosition(pos);
    }
  }
  if (engine::UiText* l = label.Get()) {
    const engine::Color color = selected ? selectedLabelColor : idleLabelColor;
    if (tween)
      _labelColorTween = engine::UiTweens::ColorTo(*l, color, switchDuration).Unscaled().BindTo(*this);
    else
      l->color = color;
    if (engine::UiRect* r = _labelRect.Get()) {
      // The label's built position is its selected one, the reverse of the icon, whose built pose
      // is the idle one. An idle label sits selectedLabelRise lower.
      const Vector2 pos = selected ? _labelRestPosition : _labelRestPosition - Vector2{0, selectedLabelRise};
      if (tween)
        _labelMoveTween = eased(engine::UiTweens::AnchorPos(*r, pos, switchDuration));
      else
        r->SetAnchoredPosition(pos);
    }
  }
}

void MenuTabButton::SetBadge(bool on) {
  engine::Object* b = badge.Get();
  // Repeating the present state does nothing, so refreshing a badge that is already on doesn't
  // replay its pop.
  if (!b || b->ActiveSelf() == on) return;
  Stop(_badgeTween);
  b->SetActive(on);
  if (!on) return;
  if (auto* r = b->GetComponent<engine::UiRect>()) _badgeTween = PopIn(*r, *this);
}

// ---- tab bar ----------------------------------------------------------------------------

void MenuTabBar::OnCreate() {
  // Only notes the tab; no tab takes its selected look until SetCurrent runs, as it does on the
  // first Present.
  _current = defaultTab;
  for (auto& t : tabs)
    if (MenuTabButton* tab = t.Get()) tab->Clicked().Add(engine::Action<MenuTabButton&>(this, &MenuTabBar::OnTab));
}

void MenuTabBar::OnDestroy() {
  for (auto& t : tabs)
    if (MenuTabButton* tab = t.Get()) tab->Clicked().Remove(engine::Action<MenuTabButton&>(this, &MenuTabBar::OnTab));
  tabSelected_.Clear();
}

void MenuTabBar::OnTab(MenuTabButton& tab) {
  HapticKit::HapticHelper::TabSwitch();
  const MenuTabId id = tab.Id();
  // Comes before the event, so a listener already reads the new current tab. If it answers with
  // Present for that tab, the visible bar returns early and the switch animation goes on
  // undisturbed.
  SetCurrent(id, true);
  tabSelected_.Invoke(id);  // also for the tab that already was current
}

void MenuTabBar::SetCurrent(MenuTabId id, bool animated) {
  _current = id;
  for (auto& t : tabs) {
    MenuTabButton* tab = t.Get();
    if (!tab) continue;
    const bool selected = tab->Id() == id;
    tab->SetSelected(selected, animated);
    if (!selected) continue;
    engine::Transform& tr = tab->Transform();
    // Reordering changes drawing only: `tabs` keeps its own order. A tab that is already last is
    // left alone.
    if (engine::Transform* parent = tr.parent(); parent && tr.GetSiblingIndex() != parent->childCount() - 1)
      tr.SetAsLastSibling();  // drawn over its neighbours
  }
}

void MenuTabBar::SetBadge(MenuTabId id, bool on) {
  for (auto& t : tabs)
    if (MenuTabButton* tab = t.Get(); tab && tab->Id() == id) tab->SetBadge(on);
}

// ---- sliding container ------------------------------------------------------------------

void MetaTabBarView::OnCreate() {
  if (slide)
    _slide = slide;
  else if (auto* own = Owner().GetComponent<engine::UiRect>())
    _slide = engine::HandleOf(*own);
  if (engine::UiRect* r = _slide.Get()) _restPosition = r->anchoredPosition();
  if (MenuTabBar* b = bar.Get()) b->TabSelected().Add(engine::Action<MenuTabId>(this, &MetaTabBarView::OnInnerTab));
}

void MetaTabBarView::OnDestroy() {
  if (MenuTabBar* b = bar.Get()) b->TabSelected().Remove(engine::Action<MenuTabId>(this, &MetaTabBarView::OnInnerTab));
  Stop(_move);
  TabSelected().Clear();
}

void MetaTabBarView::Block(bool on) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->blocksRaycasts = on;
    g->interactable = on;
  }
}

void MetaTabBarView::SlideIn() {
  engine::UiRect* r = _slide.Get();
  // When the bar is presented again while sliding out, this stops the exit tween, whose completion
  // would otherwise switch the bar off.
  Stop(_move);
  if (!r) return;
  r->SetAnchoredPosition(Hidden());
  _move = engine::UiTweens::AnchorPos(*r, _restPosition, enterDuration)
              .WithEase(enterEase)
              .Unscaled()
              .BindTo(Owner())
              .WhenCompleted(engine::Action<>([this] { _move.Reset(); }));
}

void MetaTabBarView::Present(MenuTabId current) {
  // Three cases follow from this flag: a visible bar on the same tab does nothing, a visible bar
  // on another tab animates the switch in place, and a hidden bar takes its tab at once and then
  // slides in.
  const bool wasVisible = _visible;
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  _visible = true;
  Block(true);
  if (MenuTabBar* b = bar.Get()) {
    if (wasVisible && b->Current() == current) return;
    b->SetCurrent(current, wasVisible);
  }
  if (wasVisible) return;
  SlideIn();
}

void MetaTabBarView::ReplayEnter() {
  if (!_visible || !Owner().ActiveInHierarchy()) return;
  SlideIn();
}

void MetaTabBarView::ParkHidden() {
  if (!_visible || !Owner().ActiveInHierarchy()) return;
  // Only the position changes. `_visible` stays true, so Present won't slide a parked bar back in;
  // ReplayEnter does.
  Stop(_move);
  if (engine::UiRect* r = _slide.Get()) r->SetAnchoredPosition(Hidden());
}

void MetaTabBarView::Dismiss() {
  if (!Owner().ActiveInHierarchy()) {
    _visible = false;
    return;
  }
  // Without this, a second Dismiss would restart the slide at full duration from wherever the bar
  // had got to.
  if (!_visible && _move.IsActive()) return;  // already sliding out
  _visible = false;
  // Input is cut before the slide starts, so a tab can't be pressed on its way out; Present turns
  // it on again.
  Block(false);
  Stop(_move);
  engine::UiRect* r = _slide.Get();
  if (!r) {
    Owner().SetActive(false);
    return;
  }
  _move = engine::UiTweens::AnchorPos(*r, Hidden(), exitDuration)
              .WithEase(exitEase)
              .Unscaled()
              .BindTo(Owner())
              .WhenCompleted(engine::Action<>([this] {
                _move.Reset();
                // Puts the rect back at its rest position as the bar is switched off, so it isn't
                // left at the hidden offset while inactive.
                if (engine::UiRect* s = _slide.Get()) s->SetAnchoredPosition(_restPosition);
                Owner().SetActive(false);
              }));
}

void MetaTabBarView::SetBadge(MenuTabId tab, bool on) {
  if (MenuTabBar* b = bar.Get()) b->SetBadge(tab, on);
}

}  // namespace Quorvel::UI
