/*
 * Shows a tutorial step's guidance: a spotlight with holes, a hint as pill or caption, a pointing
 * hand and a reward label. ShowFocus and ShowOverlay store the holes and their padding, which hint
 * and hand placement read, so the focus comes first, or Relayout has to follow. Positions go from
 * screen space to the root rect's local space and then to each view's parent. A view's pop-in and
 * hide share one tween handle, stopped before either starts, and the tweens run on unscaled time,
 * so a paused game does not freeze them.
 */
#include "tutorial/game/QuorvelTutorialPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "tutorial/game/QuorvelTutorialStep.h"
#include "ui/framework/contracts/UiSfx.h"

namespace Quorvel::Tutorial {

using namespace BaseUI::Tutorial;

namespace {

// Clears the handle as well, so later code does not act on a tween that has been killed.
void Stop(engine::Tween& tween) {
  tween.Kill();
  tween.Reset();
}

engine::Vector3 Scaled(engine::Vector3 v, float k) { return engine::Vector3(v.x * k, v.y * k, v.z * k); }

}  // namespace

void QuorvelTutorialPresenter::OnCreate() {
  // Matches the limit of four holes in ShowFocus, so filling the list does not reallocate.
  _focus.reserve(4);
  _scratch.reserve(2);
  if (auto* root = GetComponent<engine::UiRect>()) _root = engine::HandleOf(*root);
  if (engine::CanvasGroup* g = EnsureGroup(pill.Get())) _pillGroup = engine::HandleOf(*g);
  if (engine::CanvasGroup* g = EnsureGroup(caption.Get())) _captionGroup = engine::HandleOf(*g);
  if (engine::CanvasGroup* g = EnsureGroup(pointer.Get())) _pointerGroup = engine::HandleOf(*g);
  // The rest scales are read before any tween has touched the views. Pop-ins and nudges work from
  // these values, because the live scale may be anywhere in the middle of an animation.
  if (engine::UiRect* p = pill.Get()) _pillRestScale = p->localScale();
  if (engine::UiRect* p = pointer.Get()) _pointerRestScale = p->localScale();
  if (auto* spot = spotlight.Get()) {
    spot->Pressed().Add(engine::Action<engine::Vector2>(this, &QuorvelTutorialPresenter::OnSpotlightPressed));
  }
  // Comes last because it needs the canvas groups found above to set their alpha to 0.
  HideAllInstant();
}

engine::CanvasGroup* QuorvelTutorialPresenter::EnsureGroup(engine::UiRect* view) {
  if (!view) return nullptr;
  auto* group = view->GetComponent<engine::CanvasGroup>();
  if (!group) group = &view->Owner().AddComponent<engine::CanvasGroup>();
  // The hint and the hand lie over the spotlight, so their groups let taps through to it.
  group->blocksRaycasts = false;
  group->interactable = false;
  return group;
}

void QuorvelTutorialPresenter::OnDestroy() {
  if (auto* spot = spotlight.Get()) {
    // The action is built from the same object and method as in OnCreate, which is how the
    // listener is matched for removal.
    spot->Pressed().Remove(engine::Action<engine::Vector2>(this, &QuorvelTutorialPresenter::OnSpotlightPressed));
  }
  KillTweens();
  Stop(_rewardTween);
}

// Leaves the reward tween alone; callers that want it gone stop it themselves, as HideAllInstant
// and OnDestroy do.
void QuorvelTutorialPresenter::KillTweens() {
  Stop(_pillTween);
  Stop(_captionTween);
  Stop(_pointerTween);
  Stop(_pointerBobTween);
  Stop(_graceTimer);
  if (engine::UiText* label = captionLabel.Get()) engine::Tweens::Kill(label);
}

void QuorvelTutorialPresenter::HideAllInstant() {
  // Running tweens go first, otherwise a fade in progress could write its alpha over the values
  // set below, and the grace timer could still act on the spotlight later.
  KillTweens();
  if (auto* spot = spotlight.Get()) spot->HideInstant();
  const std::pair<engine::UiRect*, engine::CanvasGroup*> views[] = {
      {pill.Get(), _pillGroup.Get()}, {caption.Get(), _captionGroup.Get()}, {pointer.Get(), _pointerGroup.Get()}};
  for (const auto& [view, group] : views) {
    if (group) group->alpha = 0.0f;
    if (view) view->Owner().SetActive(false);
  }
  Stop(_rewardTween);
  if (engine::UiText* reward = rewardPop.Get()) reward->Owner().SetActive(false);
  _focus.clear();
  _nudgeOnTap = false;
  _blockRequested = false;
}

// ---- spotlight ------------------------------------------------------------------------------

void QuorvelTutorialPresenter::ShowFocus(TutorialStep* step, const std::vector<TutorialFocus>& focus) {
  // A spotlight that is waiting out its grace time is taken over as it stands, so the dim does not
  // blink between two steps.
  Stop(_graceTimer);
  _focus.clear();
  bool anyPassThrough = false;
  for (const TutorialFocus& f : focus) {
    // Focuses past the fourth are dropped, and their PassThrough does not count for the nudge
    // either.
    if (_focus.size() >= 4) break;
    _focus.push_back(f);
    anyPassThrough = anyPassThrough || f.PassThrough;
  }
  const engine::Vector2 pad = step ? step->spotlightPadding : engine::Vector2();
  // A padding of practically zero length means the step did not set one, so the default applies.
  // The comparison uses the squared length and needs no root.
  _padding = (!step || pad.x * pad.x + pad.y * pad.y < 1e-10f) ? defaultSpotPadding : pad;
  // Taps on the dim shake the hint only where the step blocks input and has a hole to tap through,
  // which means the player missed the place to tap. A blocking step without such a hole gets no
  // shake.
  _nudgeOnTap = step && step->blockRaycasts && anyPassThrough;
  auto* spot = spotlight.Get();
  // The holes and padding are already stored at this point, so hint and hand can be placed even
  // without a spotlight.
  if (!spot) return;
  const auto* game = dynamic_cast<const QuorvelTutorialStep*>(step);
  spot->Show(_focus, _padding, game && game->showRing);
  spot->SetBlocking(step && step->blockRaycasts);
}

void QuorvelTutorialPresenter::ShowOverlay(TutorialOverlayMode mode, engine::Vector2 padding, UiTarget uiTarget,
                                           bool hasWorldTarget, engine::Vector3 worldCenter, engine::Vector3 worldSize,
                                           TransformList) {
  if (mode == TutorialOverlayMode::None) {
    HideOverlay();
    return;
  }
  Stop(_graceTimer);
  _scratch.clear();
  engine::Rect rect;
  // The UI target wins; the world box, seen through the main camera, is tried only when the UI
  // target gives no screen rect. With neither, the list stays empty and the spotlight is shown
  // without a hole.
  bool found = TutorialFocus::TryGetScreenRect(uiTarget, rect);
  if (!found && hasWorldTarget) {
    found = TutorialFocus::TryGetScreenRect(engine::Camera::Main(), engine::Bounds(worldCenter, worldSize), rect);
  }
  if (found) _scratch.push_back(TutorialFocus::Circle(rect, true, 1.0f));
  _focus = _scratch;
  _padding = padding.x * padding.x + padding.y * padding.y < 1e-10f ? defaultSpotPadding : padding;
  if (auto* spot = spotlight.Get()) {
    spot->Show(_focus, _padding, false);
    // The engine asked for blocking before the layer showed; a step that blocks must block
    // also when its highlight found nothing to light.
    spot->SetBlocking(_blockRequested);
  }
}

void QuorvelTutorialPresenter::HideOverlay() {
  auto* spot = spotlight.Get();
  if (!spot || !spot->IsShowing()) return;
  // Input is released at once, while the dim stays up for overlayGraceSeconds. If the next step
  // shows its focus within that time it stops the timer, and the dim passes over without fading
  // out.
  spot->SetBlocking(false);
  _nudgeOnTap = false;
  _blockRequested = false;
  Stop(_graceTimer);
  _graceTimer = engine::Tweens::After(overlayGraceSeconds, engine::Action<>::WithLiveness(Liveness(), [this] {
                  _graceTimer.Reset();
                  if (auto* s = spotlight.Get()) s->Hide();
                })).Unscaled().BindTo(*this);
}

void QuorvelTutorialPresenter::SetRaycastBlocked(bool blocked, bool) {
  _blockRequested = blocked;
  // Without a visible spotlight the request is only remembered; ShowOverlay applies it once the
  // layer is up.
  if (auto* spot = spotlight.Get()) spot->SetBlocking(blocked && spot->IsShowing());
}

// ---- hint -----------------------------------------------------------------------------------

std::string QuorvelTutorialPresenter::Emphasize(const std::string& text, const std::string& keyword,
                                                const engine::Color& color) {
  // Colours the first occurrence of the keyword and leaves later ones plain. In "Tap the bomb"
  // with the keyword "bomb" the match is at 8, so the first 8 characters stay in front of the
  // colour tag and the rest follows it. The match is case-sensitive, and a missing or empty
  // keyword returns the text unchanged.
  if (keyword.empty()) return text;
  const std::size_t at = text.find(keyword);
  if (at == std::string::npos) return text;
  const engine::Color32 c(color);
  // Six hex digits and the terminating zero need 7 of the 8 bytes; alpha is not written.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
  return text.substr(0, at) + "<color=#" + hex + ">" + keyword + "</color>" + text.substr(at + keyword.size());
}

void QuorvelTutorialPresenter::ShowHint(TutorialStep* step, UiTarget target) {
  std::string text, keyword;
  // A step that supplies its own hint text is asked first, and its plain hintText is then not
  // used, even when the supplied text is empty.
  if (const auto* source = dynamic_cast<const ITutorialHintSource*>(step)) {
    text = source->ResolveHintText();
    keyword = source->ResolveHintKeyword();
  } else if (step) {
    text = step->hintText;
  }
  if (!step || !step->showHint || text.empty() || step->hintAnchor == HintAnchor::None) {
    HideHint();
    return;
  }
  text = Emphasize(text, keyword, keywordColor);
  if (step->hintStyle == HintStyle::Small) {
    // The other style is faded out first, so a change from pill to caption does not leave both
    // standing.
    HideView(pill.Get(), _pillGroup.Get(), _pillTween);
    ShowCaption(step, text, target);
  } else {
    HideView(caption.Get(), _captionGroup.Get(), _captionTween);
    ShowPill(step, text, target);
  }
  if (popSound) UI::UiSfx::Play(UI::UiSound::Pop);
  if (haptics) HapticKit::HapticHelper::Pop();
}

void QuorvelTutorialPresenter::HideHint() {
  HideView(pill.Get(), _pillGroup.Get(), _pillTween);
  HideView(caption.Get(), _captionGroup.Get(), _captionTween);
}

void QuorvelTutorialPresenter::ShowPill(TutorialStep* step, const std::string& text, const UiTarget& target) {
  engine::UiRect* view = pill.Get();
  engine::UiText* label = pillLabel.Get();
  if (!view || !label) return;
  const auto* game = dynamic_cast<const QuorvelTutorialStep*>(step);
  const bool wide = game && game->pillArt == TutorialPillArt::Wide;
  std::string chosen = wide ? pillWide : pillCompact;
  // If the wanted art is unnamed or not in an atlas, the other art is tried. If that is missing
  // too, the pill keeps its current sprite and pillFallbackSize.
  if (chosen.empty() || !engine::UiAtlases::FindSprite(chosen)) chosen = wide ? pillCompact : pillWide;
  engine::Vector2 size = pillFallbackSize;
  engine::UiImage* image = pillImage.Get();
  const auto sprite = chosen.empty() ? nullptr : engine::UiAtlases::FindSprite(chosen);
  if (image && sprite) {
    if (image->sprite != chosen) image->sprite = chosen;
    size = sprite->rect.size();
  }
  label->wordWrapping = true;
  label->text = text;
  // Measured after the text is set, and before Place, which needs the final size to keep the pill
  // on the canvas.
  size = FitPill(*label, size);
  view->SetSizeDelta(size);
  Place(*view, size, step, target);
  PopIn(*view, _pillGroup.Get(), _pillRestScale, _pillTween);
}

engine::Vector2 QuorvelTutorialPresenter::FitPill(engine::UiText& label, engine::Vector2 size) {
  // The pill grows from its sprite's size to hold the hint on one line, up to the widest pill
  // that fits the canvas; longer hints wrap and the pill grows in height instead.
  const engine::UiRect* inner = label.Owner().GetComponent<engine::UiRect>();
  // A label that fills the pill has a negative size delta, so negating it gives the padding: -96
  // by -36 becomes 96 by 36. Text 500 wide then asks for a pill 596 wide.
  const engine::Vector2 pad = inner ? engine::Vector2(-inner->sizeDelta().x, -inner->sizeDelta().y) : engine::Vector2();
  const float line = label.GetPreferredValues().x + pad.x;
  // The upper bound is raised to size.x when the sprite is wider than PillMaxWidth, because
  // std::clamp requires its bounds in order. The height is then measured at the clamped width,
  // less the padding, so wrapped lines are counted.
  const float width = std::clamp(line, size.x, std::max(size.x, PillMaxWidth));
  const float height = label.GetPreferredValues(width - pad.x).y + pad.y;
  return engine::Vector2(width, std::max(size.y, height));
}

void QuorvelTutorialPresenter::ShowCaption(TutorialStep* step, const std::string& text, const UiTarget& target) {
  engine::UiRect* view = caption.Get();
  engine::UiText* label = captionLabel.Get();
  if (!view || !label) return;
  label->wordWrapping = true;
  label->text = text;
  const engine::Vector2 preferred = label->GetPreferredValues(captionMaxWidth);
  const engine::Vector2 size(std::min(captionMaxWidth, preferred.x + 8.0f), preferred.y + 8.0f);
  view->SetSizeDelta(size);
  Place(*view, size, step, target);
  PopIn(*view, _captionGroup.Get(), engine::Vector3(1.0f, 1.0f, 1.0f), _captionTween);
  // A reveal still running from the previous caption would go on changing the visible characters
  // of the new text.
  engine::Tweens::Kill(label);
  // The mesh has to be rebuilt before the character count is read, so that it belongs to the new
  // text.
  label->ForceMeshUpdate();
  const int characters = label->TextInfo().characterCount;
  label->maxVisibleCharacters = 0;
  // The typing time follows the text length within limits. At 40 characters per second, 20
  // characters take 0.5 s, 2 are held up to 0.15 s and 60 are cut to 0.9 s. The inner maximum
  // keeps a rate of zero from dividing.
  const float seconds =
      std::clamp(static_cast<float>(characters) / std::max(captionCharsPerSecond, 1.0f), 0.15f, 0.9f);
  engine::UiTweens::VisibleCharacters(*label, characters, seconds).Unscaled().BindTo(label->Owner());
}

// ---- placement ------------------------------------------------------------------------------

const engine::Camera* QuorvelTutorialPresenter::CanvasCamera() const {
  const engine::UiCanvas* canvas = engine::UiCanvas::Root(Owner());
  // Null is the camera to pass for an overlay canvas, whose rects are already in screen space.
  if (!canvas || canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera.Get();
}

engine::Rect QuorvelTutorialPresenter::ScreenRectToLocal(const engine::Rect& screenRect) const {
  const engine::UiRect* root = _root.Get();
  if (!root) return screenRect;
  engine::Vector2 a, b;
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*root, screenRect.min(), CanvasCamera(), a);
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*root, screenRect.max(), CanvasCamera(), b);
  // The two corners are sorted again after the conversion, so the rect keeps a positive size even
  // if an axis turned round.
  return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

engine::Rect QuorvelTutorialPresenter::FocusLocalRect(const TutorialFocus& focus) const {
  const engine::Rect local = ScreenRectToLocal(focus.ScreenRect);
  // A scale of zero or less counts as 1, so a focus cannot collapse to nothing.
  const float scale = focus.Scale > 0.0f ? focus.Scale : 1.0f;
  const engine::Vector2 c = local.center();
  float hx, hy;
  if (focus.Shape == TutorialFocusShape::Circle) {
    // A circle takes the longer side and the larger padding for both axes. A local rect of 200 by
    // 100 with padding 20 by 10 at scale 1 gives a half size of 120, so 240 by 240; any other
    // shape gives 240 by 120.
    hx = hy = scale * (0.5f * std::max(local.width, local.height) + std::max(_padding.x, _padding.y));
  } else {
    hx = scale * (0.5f * local.width + _padding.x);
    hy = scale * (0.5f * local.height + _padding.y);
  }
  return engine::Rect::MinMaxRect(c.x - hx, c.y - hy, c.x + hx, c.y + hy);
}

bool QuorvelTutorialPresenter::TryPrimaryLocal(const UiTarget& target, engine::Rect& out) const {
  // For hints the first hole goes before the target passed in, so the text clears the padded hole
  // and not just the bare target. PlaceHand asks in the opposite order.
  if (!_focus.empty()) {
    out = FocusLocalRect(_focus[0]);
    return true;
  }
  engine::Rect screen;
  if (!TutorialFocus::TryGetScreenRect(target, screen)) return false;
  out = ScreenRectToLocal(screen);
  return true;
}

engine::Vector2 QuorvelTutorialPresenter::PlaceHint(engine::Vector2 size, const TutorialStep* step,
                                                    const UiTarget& target) const {
  const engine::UiRect* root = _root.Get();
  const engine::Rect rect = root ? root->rect() : engine::Rect();
  engine::Rect t;
  const bool hasTarget = TryPrimaryLocal(target, t);
  const HintAnchor anchor = step ? step->hintAnchor : HintAnchor::BottomCenter;
  // The canvas centre is the starting point and remains the answer for a target anchor whose
  // target cannot be found.
  float x = rect.center().x;
  float y = rect.center().y;
  if (anchor == HintAnchor::BottomCenter) {
    y = rect.yMin() + bottomCenterY;
  } else if ((anchor == HintAnchor::AboveTarget || anchor == HintAnchor::AboveWorldTarget) && hasTarget) {
    // Half the hint's height is added because y is its centre. With a hole top at 300, a gap of 30
    // and a hint 120 high, the centre lies at 300 + 30 + 60 = 390.
    y = t.yMax() + hintGap + 0.5f * size.y;
    x = t.center().x;
  } else if ((anchor == HintAnchor::BelowTarget || anchor == HintAnchor::BelowWorldTarget) && hasTarget) {
    y = t.yMin() - hintGap - 0.5f * size.y;
    x = t.center().x;
  }
  // The step's offset is added before the margins are applied, so it cannot push a fitting hint
  // off the canvas.
  if (step) {
    x += step->hintOffset.x;
    y += step->hintOffset.y;
  }
  // Lower bounds first, so a view wider than the canvas leans on its left and bottom edges.
  x = std::max(x, rect.xMin() + screenMargin.x + 0.5f * size.x);
  x = std::min(x, rect.xMax() - screenMargin.x - 0.5f * size.x);
  y = std::max(y, rect.yMin() + screenMargin.y + 0.5f * size.y);
  y = std::min(y, rect.yMax() - screenMargin.y - 0.5f * size.y);
  return engine::Vector2(x, y);
}

void QuorvelTutorialPresenter::Place(engine::UiRect& view, engine::Vector2 size, const TutorialStep* step,
                                     const UiTarget& target) {
  const engine::Vector2 p = PlaceHint(size, step, target);
  SetAnchored(view, p.x, p.y);
}

// Takes a point in the root rect's local space. A view under another parent gets it converted to
// that parent's space first, so callers need not know where the view hangs.
void QuorvelTutorialPresenter::SetAnchored(engine::UiRect& view, float x, float y) {
  engine::UiRect* root = _root.Get();
  engine::Vector2 point(x, y);
  const engine::Transform* parentTransform = view.Transform().parent();
  engine::UiRect* parent = parentTransform ? parentTransform->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (parent && root && parent != root) {
    const engine::Vector3 p = engine::UiRectUtility::TransformPoint(*root, *parent, engine::Vector3(x, y, 0.0f));
    point = engine::Vector2(p.x, p.y);
  }
  view.SetAnchorMin(engine::Vector2(0.5f, 0.5f));
  view.SetAnchorMax(engine::Vector2(0.5f, 0.5f));
  const engine::UiRect* frame = parent ? parent : root;
  const engine::Vector2 centre = frame ? frame->rect().center() : engine::Vector2();
  // The anchors are now at the middle of the frame, so the position counts from its centre and not
  // from its local origin. With a frame centre of (50, 0), the point (120, 40) becomes (70, 40).
  view.SetAnchoredPosition(point - centre);
}

// ---- views ----------------------------------------------------------------------------------

void QuorvelTutorialPresenter::PopIn(engine::UiRect& view, engine::CanvasGroup* group, engine::Vector3 restScale,
                                     engine::Tween& tween) {
  // This also cancels a hide in progress, whose last step would otherwise switch the view off
  // after it was shown again.
  Stop(tween);
  engine::Tweens::Kill(&view);
  view.Owner().SetActive(true);
  // Starts from the rest scale and not the current one, so a view caught halfway through a hide
  // does not come back smaller each time.
  view.SetLocalScale(Scaled(restScale, popFromScale));
  if (group) group->alpha = 0.0f;
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Then(engine::UiTweens::Scale(view, restScale, showSeconds).WithEase(engine::Ease::OutBack, 1.6f));
  if (group) seq.With(engine::UiTweens::Fade(*group, 1.0f, 0.6f * showSeconds));
  seq.Unscaled().BindTo(view.Owner());
  tween = seq;
}

void QuorvelTutorialPresenter::HideView(engine::UiRect* view, engine::CanvasGroup* group, engine::Tween& tween) {
  // A view that is already inactive is left as it is, so hiding twice does no harm.
  if (!view || !view->Owner().ActiveInHierarchy()) return;
  Stop(tween);
  // Without a group there is nothing to fade, so the view disappears at once.
  if (!group) {
    view->Owner().SetActive(false);
    return;
  }
  engine::Object& object = view->Owner();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Then(engine::UiTweens::Fade(*group, 0.0f, hideSeconds));
  seq.With(engine::UiTweens::Scale(*view, Scaled(view->localScale(), 0.9f), hideSeconds));
  // The object stays active until the fade ends. Until then Relayout still moves it, and PopIn can
  // take it back by stopping this sequence.
  seq.ThenCall(engine::Action<>::WithLiveness(Liveness(), [&object] { object.SetActive(false); }));
  seq.Unscaled().BindTo(object);
  tween = seq;
}

// ---- hand -----------------------------------------------------------------------------------

void QuorvelTutorialPresenter::ShowHand(TutorialStep* step, bool, engine::Vector3, engine::Vector3, UiTarget uiTarget) {
  engine::UiRect* view = pointer.Get();
  if (!view || !_root.Get()) return;
  if (!PlaceHand(*view, step, uiTarget)) {
    HideHand();
    return;
  }
  view->SetZRotation(step ? step->handRotation : 0.0f);
  PopIn(*view, _pointerGroup.Get(), _pointerRestScale, _pointerTween);
  // Has to follow PlaceHand, because the bob takes the position it finds as its resting height.
  StartBob(*view);
}

// Stands the pointer above its target (the UI target, else the first hole); false without one.
bool QuorvelTutorialPresenter::PlaceHand(engine::UiRect& view, const TutorialStep* step, const UiTarget& uiTarget) {
  engine::Rect t;
  engine::Rect screen;
  // The UI target is preferred here, and the first hole is used only when that target has no
  // screen rect.
  if (TutorialFocus::TryGetScreenRect(uiTarget, screen)) {
    t = ScreenRectToLocal(screen);
  } else if (!_focus.empty()) {
    t = FocusLocalRect(_focus[0]);
  } else {
    return false;
  }
  const engine::Vector2 offset = step ? step->handOffset : engine::Vector2();
  // The hand's height is taken at rest scale, since a pop-in may be changing the live scale at
  // this moment. A hand 140 high at scale 1, above a top edge at 500 with a gap of 20, has its
  // centre at 500 + 20 + 70 = 590.
  const float y = t.yMax() + pointerGap + 0.5f * view.rect().height * std::abs(_pointerRestScale.y) + offset.y;
  const float x = t.center().x + offset.x;
  // The bob writes y as it runs and would pull the hand back towards its old height.
  Stop(_pointerBobTween);
  SetAnchored(view, x, y);
  return true;
}

void QuorvelTutorialPresenter::StartBob(engine::UiRect& view) {
  // An old bob is stopped before the height is read; two at once would fight over y.
  Stop(_pointerBobTween);
  const float restY = view.anchoredPosition().y;
  engine::UiRect& bob = view;
  // Swings between the resting height and pointerBob below it, and repeats until it is stopped.
  // Only y is written, so x stays where placement put it.
  _pointerBobTween = engine::Tweens::To([&bob] { return bob.anchoredPosition().y; },
                                        [&bob](float v) {
                                          engine::Vector2 p = bob.anchoredPosition();
                                          p.y = v;
                                          bob.SetAnchoredPosition(p);
                                        },
                                        restY - pointerBob, pointerBobSeconds)
                         .WithEase(engine::Ease::InOutSine)
                         .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                         .Unscaled()
                         .BindTo(view.Owner());
}

void QuorvelTutorialPresenter::Relayout(TutorialStep* step, bool handHasTarget, UiTarget uiTarget) {
  for (engine::UiRect* view : {pill.Get(), caption.Get()}) {
    // The size set when the hint was shown is used again, so following a moving target does not
    // measure the text anew.
    if (view && view->Owner().ActiveInHierarchy()) Place(*view, view->sizeDelta(), step, uiTarget);
  }
  engine::UiRect* hand = pointer.Get();
  if (!hand || !hand->Owner().ActiveInHierarchy()) return;
  if (!handHasTarget || !PlaceHand(*hand, step, uiTarget)) {
    HideHand();
    return;
  }
  // PlaceHand stopped the bob, so it starts again from the new height.
  StartBob(*hand);
}

void QuorvelTutorialPresenter::HideHand() {
  Stop(_pointerBobTween);
  HideView(pointer.Get(), _pointerGroup.Get(), _pointerTween);
}

// ---- taps and rewards -----------------------------------------------------------------------

void QuorvelTutorialPresenter::OnSpotlightPressed(engine::Vector2 screenPosition) {
  if (_nudgeOnTap) Nudge();
  // Listeners hear of the tap whether or not it caused a nudge, and an exception from one of them
  // is logged instead of leaving this handler.
  _overlayTapped.InvokeCatching([](std::exception_ptr e) { engine::Log::Exception(e); }, screenPosition);
}

void QuorvelTutorialPresenter::Nudge() {
  const float now = engine::Time::UnscaledNow();
  // An ignored tap does not move _lastNudge, so steady tapping cannot hold nudges off. With a
  // cooldown of 0.5 s after a nudge at 10.0, a tap at 10.3 is dropped and one at 10.6 counts.
  if (now - _lastNudge < nudgeCooldown) return;
  _lastNudge = now;
  ++_nudges;
  auto punch = [](engine::UiRect& view, engine::Vector3 strength, float seconds, int vibrato, float elasticity) {
    engine::UiRect* v = &view;
    engine::Tweens::Punch([v] { return v->localScale(); }, [v](engine::Vector3 s) { v->SetLocalScale(s); }, strength,
                          seconds, vibrato, elasticity)
        .Unscaled()
        .BindTo(view.Owner());
  };
  if (engine::UiRect* v = pill.Get(); v && v->Owner().ActiveInHierarchy()) {
    // The strength is a share of the rest scale, so a pill drawn at half scale shakes half as far.
    punch(*v, Scaled(_pillRestScale, 0.12f), 0.3f, 6, 0.5f);
  }
  if (engine::UiRect* v = caption.Get(); v && v->Owner().ActiveInHierarchy()) {
    punch(*v, engine::Vector3(0.1f, 0.1f, 0.1f), 0.3f, 6, 0.5f);
  }
  if (engine::UiRect* v = pointer.Get(); v && v->Owner().ActiveInHierarchy()) {
    punch(*v, Scaled(_pointerRestScale, 0.25f), 0.35f, 5, 0.6f);
  }
  if (haptics) HapticKit::HapticHelper::Peek();
}

void QuorvelTutorialPresenter::PlayRewardPop(UiTarget target, const std::string& text) {
  // Haptics and sound come before the checks, so the reward is felt and heard even when its label
  // has no place to appear.
  if (haptics) HapticKit::HapticHelper::GemCorrect();
  if (popSound) UI::UiSfx::Play(UI::UiSound::Pop);
  engine::UiText* label = rewardPop.Get();
  engine::Rect screen;
  if (!label || !_root.Get() || !TutorialFocus::TryGetScreenRect(target, screen)) return;
  const engine::Rect t = ScreenRectToLocal(screen);
  auto* node = label->GetComponent<engine::UiRect>();
  if (!node) return;
  SetAnchored(*node, t.center().x, t.yMax() + 10.0f);
  label->text = text;
  engine::Color c = label->color;
  // The previous pop ended by fading this colour out, so the alpha has to be restored.
  c.a = 1.0f;
  label->color = c;
  node->SetLocalScale(engine::Vector3(0.4f, 0.4f, 0.4f));
  label->Owner().SetActive(true);
  Stop(_rewardTween);
  // Read after SetAnchored, so the rise of 110 starts at the new target.
  const engine::Vector2 start = node->anchoredPosition();
  engine::Object& object = label->Owner();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Then(engine::UiTweens::Scale(*node, 1.15f, 0.22f).WithEase(engine::Ease::OutBack, 2.0f));
  seq.Then(engine::UiTweens::Scale(*node, 1.0f, 0.1f));
  seq.With(engine::UiTweens::AnchorPos(*node, start + engine::Vector2(0.0f, 110.0f), 0.9f).WithEase(engine::Ease::OutCubic));
  // The fade begins at 0.75 s and ends at 1.10 s. The two scale steps take 0.22 + 0.1 = 0.32 s,
  // which leaves the text readable at full size in between.
  seq.At(0.75f, engine::UiTweens::Fade(*label, 0.0f, 0.35f));
  seq.ThenCall(engine::Action<>::WithLiveness(Liveness(), [&object] { object.SetActive(false); }));
  seq.Unscaled().BindTo(object);
  _rewardTween = seq;
}

}  // namespace Quorvel::Tutorial
