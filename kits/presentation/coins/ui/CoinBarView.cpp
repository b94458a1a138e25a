/*
 * Animates a coin counter bar and keeps its canvas in the right sorting layer. Each animated
 * property has its own tween field, so a new request stops the tween it replaces and leaves the
 * others running. The tween callbacks hold handles and look the widget up at each step, so a label
 * or rect that has gone is skipped. ApplySlot records the resting position that FlashDenied shakes
 * around, so a slot has to be applied before a shake.
 */
#include "kits/presentation/coins/ui/CoinBarView.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace CoreModules::CoinKit::UI {

namespace {
// Emptying the handle after the kill keeps the field from referring to a tween that has ended.
void KillTween(engine::Tween& t) {
  if (t) t.Kill();
  t.Reset();
}
bool Near(engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}
}  // namespace

void CoinBarView::OnCreate() {
  // Handles that are already set win; the owner's components only fill the empty ones.
  if (!_root) {
    if (auto* r = Owner().GetComponent<engine::UiRect>()) _root = engine::HandleOf(*r);
  }
  if (!_canvasGroup) {
    if (auto* g = Owner().GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*g);
  }
  // Read once, before a flash can tint the label, so FlashDenied has a true colour to go back to.
  if (auto* label = _coinLabel.Get()) _labelBaseColor = label->color;
}

engine::UiRect* CoinBarView::Root() const { return _root.Get(); }
engine::UiRect* CoinBarView::FlyTarget() const { return _coinIcon ? _coinIcon.Get() : _root.Get(); }

void CoinBarView::SetDisplayed(int value) {
  // A running count would overwrite this number at its next step, so it has to stop first.
  KillTween(_countTween);
  _displayed = value;
  if (auto* label = _coinLabel.Get()) label->text = std::to_string(value);
}

void CoinBarView::CountUp(int from, int to, float duration, engine::Ease ease) {
  KillTween(_countTween);
  // The stored value jumps to the end at once and only the text lags behind, so Displayed()
  // returns the final number while the digits still roll.
  _displayed = to;
  engine::UiText* label = _coinLabel.Get();
  if (!label) return;
  if (duration <= 0) {
    label->text = std::to_string(to);
    return;
  }
  engine::Handle<engine::UiText> handle = _coinLabel;
  const float start = static_cast<float>(from);
  // The start comes from the captured argument, not from the label's text, so the count begins at
  // from whatever is on screen.
  _countTween = engine::Tweens::To([start] { return start; },
                                   [handle](float v) {
                                     if (auto* l = handle.Get()) l->text = std::to_string(engine::RoundToInt(v));
                                   },
                                   static_cast<float>(to), duration)
                    .WithEase(ease)
                    .Unscaled()
                    .BindTo(*this);
}

void CoinBarView::TickDisplayed(int value, float punch, float duration) {
  SetDisplayed(value);
  engine::UiText* label = _coinLabel.Get();
  if (punch <= 0 || !label) return;
  // Ticks can come faster than a punch lasts. Finishing the old one and resetting the scale makes
  // each punch start from 1 instead of adding to a half-done one.
  if (_tickTween) _tickTween.Complete();
  _tickTween.Reset();
  label->Transform().SetLocalScale({1, 1, 1});
  _tickTween = engine::Tweens::PunchScale(label->Transform(), {punch, punch, punch}, std::max(duration, 0.01f), 6, 0.6f)
                   .Unscaled()
                   .BindTo(*this);
}

void CoinBarView::FlashDenied(const engine::Color& color, int count, float interval, float punch, float shake) {
  engine::UiText* label = _coinLabel.Get();
  if (!label) return;
  // With yoyo looping, one flash is two loops, out and back. The even total makes the label end on
  // its base colour: a count of 3 gives 6 loops.
  const int loops = 2 * std::max(count, 1);
  KillTween(_flashTween);
  // The tween reads its start colour from the label, and a flash killed halfway leaves a tint
  // there that would otherwise become the new start.
  label->color = _labelBaseColor;
  engine::Handle<engine::UiText> handle = _coinLabel;
  _flashTween = engine::Tweens::To([handle] { return handle ? handle->color : engine::Color::white(); },
                                   [handle](engine::Color c) {
                                     if (auto* l = handle.Get()) l->color = c;
                                   },
                                   color, std::max(interval, 0.02f))
                    .Repeat(loops, engine::LoopMode::Yoyo)
                    .Unscaled()
                    .BindTo(*this);
  // Punch and shake last as long as the whole flash: 6 loops of 0.1 make 0.6.
  const float span = static_cast<float>(loops) * interval;
  if (punch > 0) {
    KillTween(_flashPunchTween);
    label->Transform().SetLocalScale({1, 1, 1});
    _flashPunchTween = engine::Tweens::PunchScale(label->Transform(), {punch, punch, punch}, span, 8, 0.7f).Unscaled().BindTo(*this);
  }
  engine::UiRect* root = Root();
  if (shake > 0 && root) {
    KillTween(_shakeTween);
    // Killing the earlier shake may put back the position captured when that shake began, so the
    // current resting position is written after it.
    root->SetAnchoredPosition(_baseAnchoredPos);
    engine::Handle<engine::UiRect> r = _root;
    // Copied so that the kill callback needs only the handle and this value, not the view itself.
    const engine::Vector2 base = _baseAnchoredPos;
    _shakeTween = engine::Tweens::Shake([r] { return r ? r->anchoredPosition() : engine::Vector2(0, 0); },
                                        [r](engine::Vector2 p) {
                                          if (auto* x = r.Get()) x->SetAnchoredPosition(p);
                                        },
                                        span, engine::Vector2(shake, 0), 12, 0, false, false)
                      .Unscaled()
                      .BindTo(*this)
                      .WhenKilled([r, base] {
                        if (auto* x = r.Get()) x->SetAnchoredPosition(base);
                      });
  }
}

void CoinBarView::Punch(float amount, float duration) {
  engine::UiRect* icon = _coinIcon.Get();
  if (amount <= 0 || !icon) return;
  KillTween(_punchTween);
  icon->SetLocalScale({1, 1, 1});
  _punchTween = engine::Tweens::PunchScale(icon->Transform(), {amount, amount, amount}, duration, 8, 0.7f).Unscaled().BindTo(*this);
}

void CoinBarView::SetShown(bool shown, bool animate, float duration) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  // With no group there is nothing to fade, so the object is switched on or off at once and the
  // duration is ignored.
  if (!group) {
    Owner().SetActive(shown);
    return;
  }
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  KillTween(_fadeTween);
  // Input follows the new state at once, not at the end of the fade, so a bar that is fading out
  // already ignores clicks.
  group->blocksRaycasts = shown;
  group->interactable = shown;
  const float target = shown ? 1.0f : 0.0f;
  if (animate && duration > 0) {
    engine::Handle<engine::CanvasGroup> g = _canvasGroup;
    _fadeTween = engine::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                                    [g](float a) {
                                      if (auto* x = g.Get()) x->alpha = a;
                                    },
                                    target, duration)
                     .Unscaled()
                     .BindTo(*this);
  } else {
    group->alpha = target;
  }
}

void CoinBarView::ApplySlot(const CoinBarSlotDef& def, float duration, engine::Ease ease, bool animate) {
  engine::UiRect* root = Root();
  if (!root) return;
  // An anchored position is measured from the anchors, so sliding between two positions makes
  // sense only while the anchors stay the same. The first call, or a change of anchors, places the
  // bar directly. This must be worked out before the stored anchors are overwritten below.
  const bool unchanged = _anchorInit && Near(def.anchorMin, _curAnchorMin) && Near(def.anchorMax, _curAnchorMax);
  root->SetAnchors(def.anchorMin, def.anchorMax);
  root->SetPivot(def.pivot);
  _curAnchorMin = def.anchorMin;
  _curAnchorMax = def.anchorMax;
  _anchorInit = true;
  _baseAnchoredPos = def.anchoredPos;
  KillTween(_moveTween);
  engine::Handle<engine::UiRect> r = _root;
  if (animate && duration > 0 && unchanged) {
    _moveTween = engine::Tweens::To([r] { return r ? r->anchoredPosition() : engine::Vector2(0, 0); },
                                    [r](engine::Vector2 p) {
                                      if (auto* x = r.Get()) x->SetAnchoredPosition(p);
                                    },
                                    def.anchoredPos, duration)
                     .WithEase(ease)
                     .Unscaled()
                     .BindTo(*this);
  } else {
    root->SetAnchoredPosition(def.anchoredPos);
  }
  KillTween(_scaleTween);
  // A scale of 0 or less counts as 1, so such a slot shows the bar at full size instead of making
  // it vanish. The scale may still animate when the position snaps.
  const float s = def.scale <= 0 ? 1.0f : def.scale;
  if (animate && duration > 0) {
    _scaleTween = engine::Tweens::ScaleTo(root->Transform(), s, duration).WithEase(ease).Unscaled().BindTo(*this);
  } else {
    root->SetLocalScale({s, s, s});
  }
}

void CoinBarView::BeginFly(int balance) {
  _isFlying = true;
  SetDisplayed(balance);
}

// Writes the given balance whatever the ticks showed during the flight, so the label ends on that
// exact number.
void CoinBarView::EndFly(int balance) {
  _isFlying = false;
  SetDisplayed(balance);
}

void CoinBarView::KillAll() {
  for (engine::Tween* t : {&_moveTween, &_scaleTween, &_countTween, &_fadeTween, &_punchTween, &_tickTween, &_flashTween,
                           &_flashPunchTween, &_shakeTween})
    KillTween(*t);
}

void CoinBarOverlay::Apply() {
  engine::UiCanvas* canvas = Owner().GetComponent<engine::UiCanvas>();
  if (!canvas) return;
  canvas->overrideSorting = true;
  // An unknown name ranks as "Default": such a layer does not exist.
  const bool exists = _sortingLayer == "Default" ||
                      (!_sortingLayer.empty() &&
                       engine::UiCanvas::SortingLayerRank(_sortingLayer) != engine::UiCanvas::SortingLayerRank("Default"));
  // A layer name such as "Missing" gets the same rank as "Default" and lands here. The canvas then
  // takes its root's layer, so its sorting order is compared within that layer; a canvas that is
  // its own root keeps the layer it has.
  if (!exists) {
    engine::UiCanvas& root = canvas->RootCanvas();
    if (&root != canvas) canvas->sortingLayerName = root.sortingLayerName;
  } else {
    canvas->sortingLayerName = _sortingLayer;
  }
  canvas->sortingOrder = _sortingOrder;
}

void CoinBarOverlay::OnEnable() {
  Apply();
  _resynced = false;
}

// Applies the settings once more in the first late update after each enable, which covers changes
// made to the canvas or its root since then. The flag makes later frames return at once.
void CoinBarOverlay::OnLateUpdate() {
  if (_resynced) return;
  Apply();
  _resynced = true;
}

}  // namespace CoreModules::CoinKit::UI
