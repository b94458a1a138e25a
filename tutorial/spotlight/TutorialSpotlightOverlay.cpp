/*
 * Darkens the canvas around a target in one of two ways: four panels that frame a rectangular
 * hole, or one full panel with chosen objects sorted above it. The Show and MoveTo calls reduce a
 * UI or world target to a rectangle in the overlay's local space, which ShowHole applies at once
 * and MoveToHole animates. One canvas group carries the opacity for both modes. _isVisible turns
 * true when showing starts and goes back to false once the closing fade completes.
 */
#include "tutorial/spotlight/TutorialSpotlightOverlay.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiTweens.h"
#include "ui/framework/views/UIInvisibilityController.h"

namespace {

const engine::Color DefaultDark(0.0f, 0.0f, 0.0f, 0.75f);
// A 200 by 200 hole around the local origin, used without padding when the target, canvas or
// camera can't be resolved.
const engine::Rect NoTargetHole(-100.0f, -100.0f, 200.0f, 200.0f);

engine::Rect Grow(const engine::Rect& r, engine::Vector2 padding) {
  return engine::Rect::MinMaxRect(r.xMin() - padding.x, r.yMin() - padding.y, r.xMax() + padding.x,
                                  r.yMax() + padding.y);
}

template <std::size_t N>
engine::Rect SpanOf(const std::array<engine::Vector2, N>& points) {
  // Starting from inverted infinities lets the first point set all four limits; with no points the
  // result would be unusable, so N has to be at least 1.
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const engine::Vector2& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

void SetShown(const engine::Handle<engine::UiRect>& rect, bool shown) {
  if (engine::UiRect* r = rect.Get()) r->Owner().SetActive(shown);
}

}  // namespace

bool TutorialSpotlightOverlay::SortingLayerExists(const std::string& name) {
  // Default needs its own test, since the second one treats a name as missing when it has the same
  // rank as Default.
  return name == "Default" ||
         engine::UiCanvas::SortingLayerRank(name) != engine::UiCanvas::SortingLayerRank("Default");
}

void TutorialSpotlightOverlay::OnCreate() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = &Owner().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  _canvasGroup = engine::HandleOf(*group);
  if (engine::UiCanvas* root = engine::UiCanvas::Root(Owner())) _rootCanvas = engine::HandleOf(*root);
  if (auto* rect = GetComponent<engine::UiRect>()) _canvasRect = engine::HandleOf(*rect);
  if (!_worldCamera.Get()) {
    if (engine::Camera* main = engine::Camera::Main()) _worldCamera = engine::HandleOf(*main);
  }
  // Inactive images are included too; SetBlockRaycastsInDarkArea later turns the panels' targets
  // back on when the overlay has to catch taps.
  for (engine::UiImage* image : Owner().GetComponentsInChildren<engine::UiImage>(true)) image->raycastTarget = false;
  _activePanelColor = DefaultDark;
  ApplyPanelColor();
  if (engine::UiRect* single = _singleDarkPanel.Get()) {
    engine::Object& o = single->Owner();
    auto* canvas = o.GetComponent<engine::UiCanvas>();
    if (!canvas) canvas = &o.AddComponent<engine::UiCanvas>();
    // Its own sorting order is what lets HighlightObjects lift objects just above the dark panel,
    // one order higher.
    canvas->overrideSorting = true;
    canvas->sortingOrder = _darkPanelSortingOrder;
    if (!_darkPanelSortingLayer.empty()) {
      if (SortingLayerExists(_darkPanelSortingLayer)) {
        canvas->sortingLayerName = _darkPanelSortingLayer;
      } else {
        engine::Log::Warning("[TutorialSpotlightOverlay] Sorting Layer '" + _darkPanelSortingLayer +
                             "' không tồn tại.\nVào Edit > Project Settings > Tags and Layers > Sorting Layers để thêm.");
      }
    }
    if (!o.GetComponent<engine::UiCanvasRaycaster>()) o.AddComponent<engine::UiCanvasRaycaster>();
    o.SetActive(false);
  }
  group->alpha = 0.0f;
  _isVisible = false;
  Owner().SetActive(false);
}

void TutorialSpotlightOverlay::OnDestroy() {
  // Both tweens may hold callbacks that use this object, so they are stopped before it goes.
  _currentSeq.Kill();
  _moveTween.Kill();
}

float TutorialSpotlightOverlay::Opacity() const {
  const engine::CanvasGroup* group = _canvasGroup.Get();
  return group ? group->alpha : 0.0f;
}

engine::Vector2 TutorialSpotlightOverlay::Padding(engine::Vector2 padding) const {
  // A padding of (0, 0) stands for the default, so an explicit zero can't override it; (0, 5) is
  // taken as given.
  return padding.x == 0.0f && padding.y == 0.0f ? _defaultPadding : padding;
}

std::vector<engine::UiRect*> TutorialSpotlightOverlay::Panels() const {
  // This order is shared with PanelOffsetsFor by index, and missing panels stay as null entries to
  // keep the positions aligned.
  return {_panelTop.Get(), _panelBottom.Get(), _panelLeft.Get(), _panelRight.Get()};
}

engine::Rect TutorialSpotlightOverlay::HoleFor(const engine::Handle<engine::UiRect>& target,
                                               engine::Vector2 padding) const {
  const engine::UiRect* t = target.Get();
  const engine::UiRect* own = _canvasRect.Get();
  const engine::UiCanvas* canvas = _rootCanvas.Get();
  if (!t || !own || !canvas) return NoTargetHole;
  const engine::Camera* camera =
      canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.Get();
  // All four corners are converted and then enclosed, so a rotated target gets the upright
  // rectangle around it.
  const std::array<engine::Vector3, 4> corners = t->WorldCorners();
  std::array<engine::Vector2, 4> local;
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::Vector2 screen = engine::UiRectUtility::WorldToScreenPoint(camera, corners[i]);
    engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*own, screen, camera, local[i]);
  }
  return Grow(SpanOf(local), Padding(padding));
}

engine::Rect TutorialSpotlightOverlay::HoleForWorld(engine::Vector3 centre, engine::Vector3 size,
                                                    engine::Vector2 padding) const {
  const engine::Camera* world = _worldCamera.Get();
  const engine::UiRect* own = _canvasRect.Get();
  const engine::UiCanvas* canvas = _rootCanvas.Get();
  if (!world || !own || !canvas) return NoTargetHole;
  const engine::Camera* uiCamera =
      canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.Get();
  const float hx = 0.5f * size.x, hy = 0.5f * size.y;
  // The size is taken as an upright face in world x and y through the centre; size.z has no
  // effect.
  const std::array<engine::Vector3, 4> face = {centre + engine::Vector3(-hx, -hy, 0), centre + engine::Vector3(-hx, hy, 0),
                                               centre + engine::Vector3(hx, hy, 0), centre + engine::Vector3(hx, -hy, 0)};
  std::array<engine::Vector2, 4> local;
  for (std::size_t i = 0; i < 4; ++i) {
    // Two cameras take part: the world camera projects the point to the screen, and the canvas
    // camera brings it into the overlay's space.
    const engine::Vector3 s = world->WorldToScreenPoint(face[i]);
    engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*own, engine::Vector2(s.x, s.y), uiCamera, local[i]);
  }
  return Grow(SpanOf(local), Padding(padding));
}

std::vector<TutorialSpotlightOverlay::Offsets> TutorialSpotlightOverlay::PanelOffsetsFor(const engine::Rect& h) const {
  const engine::UiRect* own = _canvasRect.Get();
  const engine::Rect r = own ? own->rect() : engine::Rect();
  // Offsets count from the edges of the overlay rectangle, so the panels have to be anchored to
  // stretch over it. With a rectangle of -500..500 by -400..400 and a hole of -100..100 by
  // -50..50, the top panel's minimum y is 450, the bottom's maximum y -450, the left's maximum x
  // -600 and the right's minimum x 600. The side panels are only as tall as the hole, so no two
  // panels overlap and darken twice.
  const float below = h.yMin() - r.yMin(), above = r.yMax() - h.yMax();
  return {
      {{0.0f, h.yMax() - r.yMin()}, {0.0f, 0.0f}},                     // top: its bottom edge at the hole's top
      {{0.0f, 0.0f}, {0.0f, -(r.yMax() - h.yMin())}},                  // bottom: its top edge at the hole's bottom
      {{0.0f, below}, {-(r.xMax() - h.xMin()), -above}},               // left, between them
      {{h.xMax() - r.xMin(), below}, {0.0f, -above}},                  // right, between them
  };
}

void TutorialSpotlightOverlay::ApplyHole(const engine::Rect& hole) {
  const std::vector<engine::UiRect*> panels = Panels();
  const std::vector<Offsets> offsets = PanelOffsetsFor(hole);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (!panels[i]) continue;
    panels[i]->SetOffsetMin(offsets[i].min);
    panels[i]->SetOffsetMax(offsets[i].max);
  }
  if (engine::UiRect* border = _border.Get()) {
    const engine::Transform* parent = border->Transform().parent();
    const engine::UiRect* parentRect = parent ? parent->Owner().GetComponent<engine::UiRect>() : nullptr;
    // The border is placed from its parent's centre, which fits a border anchored there; without a
    // parent rectangle the centre counts as (0, 0).
    const engine::Vector2 centre = parentRect ? parentRect->rect().center() : engine::Vector2();
    border->SetAnchoredPosition(hole.center() - centre);
    border->SetSizeDelta(hole.size());
  }
}

void TutorialSpotlightOverlay::FadeTo(float alpha, float seconds, engine::Ease ease, bool deactivateAfter) {
  // The running fade is stopped first so that two fades don't drive the same alpha; this matters
  // when a Show comes during a closing fade.
  _currentSeq.Kill();
  _currentSeq.Reset();
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  engine::Tween fade = engine::UiTweens::Fade(*group, alpha, seconds).WithEase(ease).BindTo(*this);
  if (deactivateAfter) {
    fade.WhenCompleted(engine::Action<>::WithLiveness(Liveness(), [this] {
      SetShown(_singleDarkPanel, false);
      _isVisible = false;
      Owner().SetActive(false);
    }));
  }
  _currentSeq = fade;
}

void TutorialSpotlightOverlay::ShowHole(engine::Rect localRect, bool fadeIn) {
  Owner().SetActive(true);
  _isVisible = true;
  if (_activeMode == SpotlightMode::SingleDarkPanel) {
    SetShown(_singleDarkPanel, true);
    ApplyPanelColor();
  } else {
    SetShown(_singleDarkPanel, false);
  }
  ApplyHole(localRect);
  if (fadeIn) {
    FadeTo(_overlayAlpha, _fadeInDuration, engine::Ease::OutCubic, false);
  } else if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    _currentSeq.Kill();
    group->alpha = _overlayAlpha;
  }
}

void TutorialSpotlightOverlay::MoveToHole(engine::Rect localRect) {
  if (!_isVisible) {
    ShowHole(localRect, true);
    return;
  }
  _moveTween.Kill();
  const std::vector<engine::UiRect*> panels = Panels();
  // The new move starts from the offsets the panels have now, so a move that interrupts another
  // goes on from where it got to without a jump.
  std::vector<Offsets> from;
  for (engine::UiRect* p : panels) from.push_back(p ? Offsets{p->offsetMin(), p->offsetMax()} : Offsets{});
  const std::vector<Offsets> to = PanelOffsetsFor(localRect);
  engine::UiRect* border = _border.Get();
  const engine::Vector2 borderFromPos = border ? border->anchoredPosition() : engine::Vector2();
  const engine::Vector2 borderFromSize = border ? border->sizeDelta() : engine::Vector2();
  const engine::Transform* parent = border ? border->Transform().parent() : nullptr;
  const engine::UiRect* parentRect = parent ? parent->Owner().GetComponent<engine::UiRect>() : nullptr;
  const engine::Vector2 borderToPos = localRect.center() - (parentRect ? parentRect->rect().center() : engine::Vector2());
  const engine::Vector2 borderToSize = localRect.size();
  // The getter and setter share this progress value on the heap because both lambdas outlive this
  // call.
  auto t = std::make_shared<float>(0.0f);
  _moveTween = engine::Tweens::To([t] { return *t; },
                                  [this, t, from, to, borderFromPos, borderFromSize, borderToPos, borderToSize](float v) {
                                    *t = v;
                                    // Panels are looked up again on each step because one may be
                                    // destroyed during the move; the offsets are copies. An offset
                                    // going from 450 to 350 stands at 400 when v is 0.5.
                                    const std::vector<engine::UiRect*> ps = Panels();
                                    for (std::size_t i = 0; i < ps.size(); ++i) {
                                      if (!ps[i]) continue;
                                      ps[i]->SetOffsetMin(from[i].min + (to[i].min - from[i].min) * v);
                                      ps[i]->SetOffsetMax(from[i].max + (to[i].max - from[i].max) * v);
                                    }
                                    if (engine::UiRect* b = _border.Get()) {
                                      b->SetAnchoredPosition(borderFromPos + (borderToPos - borderFromPos) * v);
                                      b->SetSizeDelta(borderFromSize + (borderToSize - borderFromSize) * v);
                                    }
                                  },
                                  1.0f, _moveDuration)
                   .WithEase(_moveEase)
                   .BindTo(*this);
}

void TutorialSpotlightOverlay::Show(engine::Handle<engine::UiRect> target, engine::Vector2 padding) {
  ShowHole(HoleFor(target, padding), true);
}

void TutorialSpotlightOverlay::MoveTo(engine::Handle<engine::UiRect> target, engine::Vector2 padding) {
  MoveToHole(HoleFor(target, padding));
}

void TutorialSpotlightOverlay::ShowWorld(engine::Vector3 centre, engine::Vector3 size, engine::Vector2 padding) {
  ShowHole(HoleForWorld(centre, size, padding), true);
}

void TutorialSpotlightOverlay::MoveToWorld(engine::Vector3 centre, engine::Vector3 size, engine::Vector2 padding) {
  MoveToHole(HoleForWorld(centre, size, padding));
}

// Sets the mode directly and shows the dark panel whatever _panelsVisible holds; the four panels
// remain off until SetMode switches back with _panelsVisible set.
void TutorialSpotlightOverlay::ShowFullDark() {
  _activeMode = SpotlightMode::SingleDarkPanel;
  for (engine::UiRect* p : Panels()) {
    if (p) p->Owner().SetActive(false);
  }
  SetShown(_border, false);
  Owner().SetActive(true);
  _isVisible = true;
  SetShown(_singleDarkPanel, true);
  ApplyPanelColor();
  FadeTo(_overlayAlpha, _fadeInDuration, engine::Ease::OutCubic, false);
}

void TutorialSpotlightOverlay::Hide() {
  if (!_isVisible && UIInvisibilityController::EffectiveAlpha(_canvasGroup.Get()) <= 0.0f) return;
  // Highlights are restored at once, before the fade, which takes 0.6 of the fade-in time: 0.3 for
  // a fade-in of 0.5.
  ClearHighlights();
  FadeTo(0.0f, 0.6f * _fadeInDuration, engine::Ease::InCubic, true);
}

void TutorialSpotlightOverlay::ApplyPanelColor() {
  auto paint = [this](engine::UiRect* r) {
    if (!r) return;
    if (auto* g = r->GetComponent<engine::Graphic>()) g->color = _activePanelColor;
  };
  // Only the active mode's panels are painted, so SetMode has to call this again after a switch.
  if (_activeMode == SpotlightMode::SingleDarkPanel) {
    paint(_singleDarkPanel.Get());
  } else {
    for (engine::UiRect* p : Panels()) paint(p);
  }
}

void TutorialSpotlightOverlay::SetMode(SpotlightMode mode) {
  if (mode == _activeMode) return;
  if (_activeMode == SpotlightMode::SingleDarkPanel) {
    SetShown(_singleDarkPanel, false);
    // Highlights are raised relative to the single panel's order, so leaving that mode puts the
    // original sorting back.
    ClearHighlights();
  } else {
    for (engine::UiRect* p : Panels()) {
      if (p) p->Owner().SetActive(false);
    }
  }
  _activeMode = mode;
  SetPanelsVisible(_panelsVisible);
  ApplyPanelColor();
}

void TutorialSpotlightOverlay::SetPanelColor(engine::Color color) {
  _activePanelColor = color;
  ApplyPanelColor();
}

void TutorialSpotlightOverlay::SetPanelsVisible(bool visible) {
  // Remembered so that SetMode can apply the same choice to the panels it switches to.
  _panelsVisible = visible;
  if (_activeMode == SpotlightMode::SingleDarkPanel) {
    SetShown(_singleDarkPanel, visible && _isVisible);
  } else {
    for (engine::UiRect* p : Panels()) {
      if (p) p->Owner().SetActive(visible);
    }
  }
}

void TutorialSpotlightOverlay::ResetOverlayAppearance() {
  // The mode is set first because the two calls after it act on the active mode's panels.
  SetMode(SpotlightMode::FourPanelHole);
  SetPanelColor(DefaultDark);
  SetPanelsVisible(true);
}

void TutorialSpotlightOverlay::SetBlockRaycastsInDarkArea(bool block) {
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->blocksRaycasts = block;
  // Both modes' panels are updated, including inactive ones, so the setting survives a mode
  // switch.
  std::vector<engine::UiRect*> dark = Panels();
  dark.push_back(_singleDarkPanel.Get());
  for (engine::UiRect* r : dark) {
    if (!r) continue;
    if (auto* g = r->GetComponent<engine::Graphic>()) g->raycastTarget = block;
  }
}

void TutorialSpotlightOverlay::SetWorldCamera(engine::Handle<engine::Camera> camera) {
  // An empty or dead handle is ignored and the former camera stays.
  if (camera.Get()) _worldCamera = std::move(camera);
}

void TutorialSpotlightOverlay::HighlightObjects(const std::vector<engine::Handle<engine::Object>>& targets) {
  // Old highlights are undone first; otherwise the raised sorting values would be saved as the
  // originals.
  ClearHighlights();
  const int order = _darkPanelSortingOrder + 1;
  for (const auto& handle : targets) {
    engine::Object* target = handle.Get();
    if (!target) continue;
    HighlightEntry entry;
    entry.target = handle;
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
      entry.spriteRenderer = engine::HandleOf(*sprite);
      entry.srOriginalSortingLayerID = sprite->sortingLayerName;
      entry.srOriginalSortingOrder = sprite->sortingOrder;
      if (SortingLayerExists(_highlightSortingLayer)) {
        sprite->sortingLayerName = _highlightSortingLayer;
      } else {
        engine::Log::Warning("[TutorialSpotlightOverlay] Sorting Layer '" + _highlightSortingLayer +
                             "' chưa tồn tại. Dùng fallback sortingOrder. Vào Edit > Project Settings > Tags and "
                             "Layers > Sorting Layers để thêm.");
      }
      // If the layer is missing the sprite keeps its own, and the raised order alone has to bring
      // it forward.
      sprite->sortingOrder = order;
    } else if (target->GetComponent<engine::UiRect>()) {
      if (auto* canvas = target->GetComponent<engine::UiCanvas>()) {
        entry.hadCanvas = true;
        entry.originalSortingOrder = canvas->sortingOrder;
        entry.originalOverrideSorting = canvas->overrideSorting;
        entry.originalSortingLayerName = canvas->sortingLayerName;
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
      } else {
        auto& added = target->AddComponent<engine::UiCanvas>();
        added.overrideSorting = true;
        added.sortingOrder = order;
        // Order is compared within a sorting layer, so the added canvas joins the dark panel's
        // layer.
        added.sortingLayerName = _darkPanelSortingLayer.empty() ? std::string("Default") : _darkPanelSortingLayer;
        // Both added components are remembered so that ClearHighlights removes exactly these and
        // leaves a canvas that was there before.
        entry.addedCanvas = engine::HandleOf(added);
        entry.addedRaycaster = engine::HandleOf(target->AddComponent<engine::UiCanvasRaycaster>());
      }
    }
    _highlightedEntries.push_back(std::move(entry));
  }
}

void TutorialSpotlightOverlay::ClearHighlights() {
  // Each handle is checked because a target may have been destroyed since it was highlighted;
  // calling this with no entries does nothing.
  for (HighlightEntry& e : _highlightedEntries) {
    if (engine::SpriteRenderer* sprite = e.spriteRenderer.Get()) {
      sprite->sortingLayerName = e.srOriginalSortingLayerID;
      sprite->sortingOrder = e.srOriginalSortingOrder;
    }
    if (e.hadCanvas) {
      if (engine::Object* target = e.target.Get()) {
        if (auto* canvas = target->GetComponent<engine::UiCanvas>()) {
          canvas->overrideSorting = e.originalOverrideSorting;
          canvas->sortingOrder = e.originalSortingOrder;
          canvas->sortingLayerName = e.originalSortingLayerName;
        }
      }
    }
    // Added components go in the reverse of the order they were added, the raycaster before the
    // canvas it sits with.
    if (engine::UiCanvasRaycaster* r = e.addedRaycaster.Get()) engine::Object::Destroy(*r);
    if (engine::UiCanvas* c = e.addedCanvas.Get()) engine::Object::Destroy(*c);
  }
  _highlightedEntries.clear();
}
