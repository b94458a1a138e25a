/*
 * Shows level state above the playfield by turning bus signals into text, fill, badge and motion.
 * OnCreate records rest positions, scales and colours that the later animations start from or
 * return to, so it must run before anything moves them. OnStart registers the three interfaces
 * and, when a bus exists, subscribes the handlers; OnDestroy undoes both. A level load resets the
 * read-outs and calls ShowHud, presentation replays the entrance with an optional intro card, and
 * a win or loss fades the display out. OnUpdate handles the counter's pulse and flash, while
 * slides, fades and punches are tweens that must be killed before another one drives the same
 * elements.
 */
#include "ui/screens/panels/GameplayHud.h"

#include <algorithm>
#include <cmath>

#include "core/FormatUtils.h"
#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "ui/framework/views/UIInvisibilityController.h"
#include "ui/screens/panels/BoosterButtonView.h"
#include "ui/screens/panels/BoosterNoticeView.h"

namespace Quorvel::UI {

using Core::GameServices;
using engine::Vector2;
using engine::Vector3;

namespace {

// Returns null when the owner has no UiRect, so the result needs a check before use.
engine::UiRect* RectOf(const engine::Component& c) { return c.Owner().GetComponent<engine::UiRect>(); }

// A dead handle still contributes a zero entry, which keeps each rest position at the same index
// as its element.
std::vector<Vector2> RestPositions(const std::vector<engine::Handle<engine::UiRect>>& list) {
  std::vector<Vector2> rest;
  rest.reserve(list.size());
  for (const auto& h : list) rest.push_back(h ? h->anchoredPosition() : Vector2{});
  return rest;
}

}  // namespace

// Captures the rest state and finds the optional parts. Each lookup tolerates a missing object, so
// a partly wired display still comes up.
void GameplayHud::OnCreate() {
  if (engine::UiText* counter = ballCountText.Get()) {
    _counterBaseScale = counter->Transform().localScale();
    _counterBaseColor = counter->color;
  }
  // Must happen while the elements stand where they were laid out. Every slide is computed from
  // these values, so capturing them mid-animation would shift the layout for good.
  _topRestPositions = RestPositions(animatedTopElements);
  _bottomRestPositions = RestPositions(animatedBottomElements);
  ResolveBadge();
  engine::Object* noticeParent = &Owner();
  if (engine::Transform* container = Transform().Find("Container")) noticeParent = &container->Owner();
  // A notice already present in the hierarchy wins; EnsureIn is asked only when none is found.
  auto notices = Owner().GetComponentsInChildren<BoosterNoticeView>(true);
  BoosterNoticeView* notice =
      notices.empty() ? BoosterNoticeView::EnsureIn(noticeParent, levelText.Get()) : notices.front();
  if (notice) _notice = engine::HandleOf(*notice);
  if (levelIntro.enabled) {
    if (!levelIntroCard)
      if (LevelIntroCard* card = LevelIntroCard::EnsureIn(Owner())) levelIntroCard = engine::HandleOf(*card);
    if (LevelIntroCard* card = levelIntroCard.Get())
      card->Landed().Add(engine::Action<>(this, &GameplayHud::OnLevelIntroLanded));
    if (engine::UiText* label = levelText.Get()) _levelTextRestScale = label->Transform().localScale();
  }
  // Collected once. A button added later is not found by BoosterButton and gets no entrance from
  // PlayChoreography.
  for (BoosterButtonView* b : Owner().GetComponentsInChildren<BoosterButtonView>(true))
    _boosterButtons.push_back(engine::HandleOf(*b));
  if (engine::UiImage* area = AreaShooter.Get()) {
    area->raycastTarget = false;  // the area never swallows a tap
    // Remembered before SetFloor can move the anchor, because ResetFloor returns to this value.
    if (engine::UiRect* rect = RectOf(*area)) _authoredAreaFloor = rect->anchorMin().y;
  }
}

// Fills only the handles left unset: the badge from the level label's child named by
// DifficultyBadgeName, the caption from the first text under the badge. Without a badge it stops
// early and the rest scale keeps its default of one.
void GameplayHud::ResolveBadge() {
  if (!difficultyBadge && levelText) {
    if (engine::Transform* child = levelText->Transform().Find(DifficultyBadgeName)) {
      if (auto* image = child->Owner().GetComponent<engine::UiImage>()) difficultyBadge = engine::HandleOf(*image);
    }
  }
  engine::UiImage* badge = difficultyBadge.Get();
  if (!badge) return;
  if (!difficultyText) {
    auto texts = badge->Owner().GetComponentsInChildren<engine::UiText>(true);
    if (!texts.empty()) difficultyText = engine::HandleOf(*texts.front());
  }
  _badgeRestScale = badge->Transform().localScale();
  badge->raycastTarget = false;
  if (engine::UiText* caption = difficultyText.Get()) caption->raycastTarget = false;
}

void GameplayHud::OnStart() {
  if (engine::UiButton* b = settingsButton.Get()) b->OnClick().Add(engine::Action<>(this, &GameplayHud::OnSettingsPressed));
  GameServices::Register<IShooterArea>(this);
  GameServices::Register<IShooterAreaLayout>(this);
  GameServices::Register<Tutorial::ITutorialHudAnchors>(this);
  // Registration comes first so that shot checks and tutorial anchors work without a bus. In that
  // case _subscribed stays false and OnDestroy has nothing to unsubscribe.
  if (!GameServices::TryGet(_bus)) return;  // static display; the interfaces still answer
  Subscribe(true);
}

// One list serves both directions, so a handler added here is also removed on destroy. Keep new
// signals in this list rather than subscribing elsewhere.
void GameplayHud::Subscribe(bool on) {
  if (!_bus) return;
  auto both = [&](auto method) {
    if (on)
      _bus->Subscribe(this, method);
    else
      _bus->Unsubscribe(this, method);
  };
  both(&GameplayHud::OnLevelLoaded);
  both(&GameplayHud::OnBallCountChanged);
  both(&GameplayHud::OnFreeShotFired);
  both(&GameplayHud::OnObjectBroken);
  both(&GameplayHud::OnObjectCleared);
  both(&GameplayHud::OnLevelDecided);
  both(&GameplayHud::OnLevelDecidedLost);
  both(&GameplayHud::OnReviveGranted);
  both(&GameplayHud::OnLevelPresented);
  both(&GameplayHud::OnShotFired);
  both(&GameplayHud::OnTutorialStep);
  _subscribed = on;
}

void GameplayHud::OnDestroy() {
  _fadeOut.Kill();
  _choreo.Kill();
  _introLand.Kill();
  if (LevelIntroCard* card = levelIntroCard.Get())
    card->Landed().Remove(engine::Action<>(this, &GameplayHud::OnLevelIntroLanded));
  IShooterArea* area = nullptr;
  // Unregisters only while the service still points at this object; a display that registered
  // later keeps its place. The cast matters because each interface base has its own address inside
  // the object.
  if (GameServices::TryGet(area) && area == static_cast<IShooterArea*>(this)) GameServices::Unregister<IShooterArea>();
  IShooterAreaLayout* layout = nullptr;
  if (GameServices::TryGet(layout) && layout == static_cast<IShooterAreaLayout*>(this))
    GameServices::Unregister<IShooterAreaLayout>();
  Tutorial::ITutorialHudAnchors* anchors = nullptr;
  if (GameServices::TryGet(anchors) && anchors == static_cast<Tutorial::ITutorialHudAnchors*>(this))
    GameServices::Unregister<Tutorial::ITutorialHudAnchors>();
  if (engine::UiButton* b = settingsButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &GameplayHud::OnSettingsPressed));
  if (_subscribed) {
    Core::IEventBus* bus = nullptr;
    // _bus is a raw pointer, so it is used only if the registered bus is still the same one.
    if (GameServices::TryGet(bus) && bus == _bus) Subscribe(false);
  }
  BaseView::OnDestroy();
}

// Permissive by default: with no area, an inactive one or one without a rect, every tap may fire.
// Only an active area restricts shots to its rectangle.
bool GameplayHud::AllowsShot(const Vector2& screenPosition) const {
  engine::UiImage* area = AreaShooter.Get();
  if (!area || !area->Owner().ActiveInHierarchy()) return true;
  engine::UiRect* rect = RectOf(*area);
  if (!rect) return true;
  // Stays null for an overlay canvas, whose rects are already in screen space; other render modes
  // need the canvas's world camera for the hit test.
  const engine::Camera* camera = nullptr;
  if (engine::UiCanvas* canvas = engine::UiCanvas::Nearest(area->Owner());
      canvas && canvas->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay)
    camera = canvas->worldCamera.Get();
  return engine::UiRectUtility::RectangleContainsScreenPoint(*rect, screenPosition, camera);
}

void GameplayHud::SetFloor(float viewportY) { ApplyFloor(viewportY); }
void GameplayHud::ResetFloor() { ApplyFloor(_authoredAreaFloor); }

// Moves the lower edge of the shooter area by its anchor, with y as a fraction of the parent's
// height.
void GameplayHud::ApplyFloor(float y) {
  engine::UiImage* area = AreaShooter.Get();
  engine::UiRect* rect = area ? RectOf(*area) : nullptr;
  if (!rect) return;
  if (!std::isfinite(y)) y = 0.0f;  // a NaN floor would poison the layout
  // Leaves at least 0.05 of height below the upper anchor: with anchorMax.y at 1, a request for
  // 0.99 becomes 0.95. The outer max keeps the upper bound from going under 0, since std::clamp
  // requires low <= high.
  const float top = std::max(0.0f, rect->anchorMax().y - 0.05f);
  const float clamped = std::clamp(y, 0.0f, top);
  Vector2 min = rect->anchorMin();
  // Skips changes too small to see, so repeated calls with the same floor don't touch the layout.
  if (std::fabs(min.y - clamped) < 0.0005f) return;
  min.y = clamped;
  rect->SetAnchorMin(min);
  Vector2 offset = rect->offsetMin();
  // A leftover pixel offset would put the edge away from the requested fraction, so it is zeroed;
  // the horizontal offset is kept.
  if (std::fabs(offset.y) > 0.01f) rect->SetOffsetMin({offset.x, 0.0f});
}

// Picks the frame in order of preference: the authored one, the cached result, the animated top
// element that contains the counter, the nearest ancestor with a graphic, and last the text's own
// rect.
engine::Handle<engine::UiRect> GameplayHud::MovesCounter() {
  if (movesCounterFrame) return movesCounterFrame;
  if (_movesBlock) return _movesBlock;
  engine::UiText* text = ballCountText.Get();
  if (!text) return {};
  engine::Transform& textTransform = text->Transform();
  for (const auto& h : animatedTopElements) {
    // The counter text itself is not accepted as its frame here; only an element above it in the
    // hierarchy counts.
    if (!h || &h->Transform() == &textTransform) continue;
    for (engine::Transform* up = textTransform.parent(); up; up = up->parent())
      if (up == &h->Transform()) return _movesBlock = h;
  }
  engine::Transform* stop = &Transform();
  engine::Transform* container = Transform().Find("Container");
  // Stops short of the container and the display's root, whose graphics would highlight far more
  // than the counter.
  for (engine::Transform* up = textTransform.parent(); up && up != stop && up != container; up = up->parent()) {
    auto* rect = up->Owner().GetComponent<engine::UiRect>();
    if (rect && up->Owner().GetComponent<engine::Graphic>()) return _movesBlock = engine::HandleOf(*rect);
  }
  if (auto* own = text->Owner().GetComponent<engine::UiRect>()) _movesBlock = engine::HandleOf(*own);
  return _movesBlock;
}

engine::Handle<engine::UiRect> GameplayHud::BoosterButton(Boosters::BoosterId id) {
  for (const auto& h : _boosterButtons) {
    BoosterButtonView* b = h.Get();
    if (!b || b->booster != id || !b->Owner().ActiveInHierarchy()) continue;
    if (auto* r = b->Owner().GetComponent<engine::UiRect>()) return engine::HandleOf(*r);
  }
  return {};
}

// True only when shown, practically opaque, and with no intro card, entrance or fade running. The
// landing punch and the counter pulse are not waited for.
bool GameplayHud::IsSettled() {
  if (!IsShow()) return false;
  if (engine::CanvasGroup* g = CanvasGroup.Get(); g && UIInvisibilityController::EffectiveAlpha(g) <= 0.99f) return false;
  if (LevelIntroCard* card = levelIntroCard.Get(); card && card->IsPlaying()) return false;
  return !_choreo.IsActive() && !_fadeOut.IsActive();
}

void GameplayHud::SetBallCount(int count) {
  engine::UiText* counter = ballCountText.Get();
  // An unchanged count neither rewrites the text nor pulses. _lastShownCount starts at -1, so a
  // first count of 0 is still shown.
  if (!counter || count == _lastShownCount) return;
  _lastShownCount = count;
  counter->text = Util::FormatUtils::Count(count);
  if (pulseOnChange) _pulse = 1.0f;
}

void GameplayHud::SetProgress(float normalized) {
  if (engine::UiImage* fill = progressFill.Get()) fill->fillAmount = std::clamp(normalized, 0.0f, 1.0f);
}

void GameplayHud::SetRemaining(int remaining) {
  // With 20 objects and 5 remaining the fill is 15 / 20 = 0.75. The divisor is at least 1 because
  // OnLevelLoaded clamps it; SetProgress clamps the result.
  SetProgress(static_cast<float>(_totalObjects - remaining) / static_cast<float>(_totalObjects));
}

void GameplayHud::OnUpdate() {
  engine::UiText* counter = ballCountText.Get();
  if (!counter) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  if (_pulse > 0.0f) {
    // Falls by 6 per second, so a full pulse of 1 lasts about 0.17 s and swells the counter by at
    // most 22 percent; a free-shot pulse of 0.6 lasts 0.1 s.
    _pulse -= 6.0f * dt;
    counter->Transform().SetLocalScale(_counterBaseScale * (1.0f + 0.22f * std::max(0.0f, _pulse)));
    if (_pulse <= 0.0f) counter->Transform().SetLocalScale(_counterBaseScale);
  }
  if (_freeFlash > 0.0f) {
    _freeFlash -= dt / std::max(0.01f, freeShotFlashSeconds);
    const float f = std::max(0.0f, _freeFlash);
    // Squaring makes the tint drop quickly and then trail off: halfway through the flash only a
    // quarter of it is left.
    const float k = f * f;
    const engine::Color& b = _counterBaseColor;
    const engine::Color& c = freeShotFlashColor;
    counter->color = {b.r + (c.r - b.r) * k, b.g + (c.g - b.g) * k, b.b + (c.b - b.b) * k, b.a + (c.a - b.a) * k};
    if (_freeFlash <= 0.0f) counter->color = _counterBaseColor;
  }
}

void GameplayHud::StopFlash() {
  _freeFlash = 0.0f;
  if (engine::UiText* counter = ballCountText.Get()) counter->color = _counterBaseColor;
}

// Resets everything from the previous level before showing. The badge has to be switched on or off
// before ShowHud, because the entrance animates it only when it is active.
void GameplayHud::OnLevelLoaded(Signals::LevelLoadedSignal s) {
  CancelIntro();
  if (engine::UiText* label = levelText.Get()) label->text = engine::Format("Level {0}", s.LevelIndex);
  _difficulty = s.Difficulty;
  ApplyBadge(_difficulty);
  _totalObjects = std::max(1, s.ObjectCount);
  SetBallCount(s.BallCount);
  StopFlash();
  SetProgress(0.0f);
  ShowHud();
}

void GameplayHud::ApplyBadge(Level::LevelDifficulty difficulty) {
  engine::UiImage* badge = difficultyBadge.Get();
  if (!badge) return;
  const bool on = difficulty != Level::LevelDifficulty::Normal;
  if (badge->Owner().ActiveSelf() != on) badge->Owner().SetActive(on);
  engine::UiText* caption = difficultyText.Get();
  if (!on || !caption) return;
  // The caption is rewritten only when the difficulty differs from the last one written. Normal
  // returns earlier without touching the cache, so Hard, Normal, Hard writes the text once.
  if (_badgeTextDifficulty == difficulty) return;
  caption->text = difficulty == Level::LevelDifficulty::SuperHard ? "Super Hard" : "Hard";
  _badgeTextDifficulty = difficulty;
}

void GameplayHud::OnBallCountChanged(Signals::BallCountChangedSignal s) { SetBallCount(s.Remaining); }

void GameplayHud::OnFreeShotFired(Signals::FreeShotFiredSignal s) {
  if (!ballCountText) return;
  SetBallCount(s.Remaining);
  // A flash colour with zero alpha turns the flash off.
  if (freeShotFlashColor.a > 0.0f) _freeFlash = 1.0f;
  // Runs after SetBallCount, which may have started a full pulse; max keeps the stronger one. When
  // the count did not change, this is what makes the counter move.
  _pulse = std::max(_pulse, freeShotPulse);
}

void GameplayHud::OnObjectBroken(Signals::ObjectBrokenSignal s) { SetRemaining(s.RemainingObjects); }
void GameplayHud::OnObjectCleared(Signals::ObjectClearedSignal s) { SetRemaining(s.RemainingObjects); }
void GameplayHud::OnLevelDecided(Signals::LevelWonSignal) { HideView({}, false); }
void GameplayHud::OnLevelDecidedLost(Signals::LevelLostSignal) { HideView({}, false); }
void GameplayHud::OnReviveGranted(Signals::ReviveGrantedSignal) { ShowHud(); }

// Restarts the entrance once the level is presented, with the badge held back if the intro card is
// going to play.
void GameplayHud::OnLevelPresented(Signals::LevelPresentedSignal s) {
  if (!IsShow()) return;
  if (engine::CanvasGroup* g = CanvasGroup.Get()) g->alpha = 1.0f;
  const bool defer = levelIntroCard && levelText && levelIntro.ShouldPlay(s.Cause);
  PlayChoreography(defer);
  // The entrance has already scaled the badge to zero at this point. If the card declines to play,
  // no landing will bring it back, so CancelIntro restores it.
  if (defer && !levelIntroCard->Play(levelText.Get(), _difficulty, &levelIntro)) CancelIntro();
}

void GameplayHud::OnShotFired(Signals::ShotFiredSignal) {
  if (LevelIntroCard* card = levelIntroCard.Get()) card->Hurry();
}

void GameplayHud::OnTutorialStep(Signals::TutorialStepSignal s) {
  if (!s.Active) return;
  if (LevelIntroCard* card = levelIntroCard.Get()) card->Hurry();
}

// A killed tween can leave the label or badge at an intermediate scale, so both are put back to
// rest explicitly.
void GameplayHud::CancelIntro() {
  if (LevelIntroCard* card = levelIntroCard.Get(); card && card->IsPlaying()) card->Finish(false, true);
  _introLand.Kill();
  _introLand.Reset();
  if (engine::UiText* label = levelText.Get()) label->Transform().SetLocalScale(_levelTextRestScale);
  if (engine::UiImage* badge = difficultyBadge.Get()) badge->Transform().SetLocalScale(_badgeRestScale);
}

// Runs when the card lands: the label punches at once and the badge, hidden until now, pops in
// 0.06 s later from 30 percent of its size.
void GameplayHud::OnLevelIntroLanded() {
  _introLand.Kill();
  _introLand = engine::Tweens::MakeSequence();
  _introLand.Unscaled().BindTo(*this);
  if (engine::UiText* label = levelText.Get(); label && levelIntro.landPunch > 0.0f) {
    label->Transform().SetLocalScale(_levelTextRestScale);
    _introLand.At(0.0f, engine::Tweens::PunchScale(label->Transform(), _levelTextRestScale * levelIntro.landPunch, 0.32f, 7, 0.6f));
  }
  engine::UiImage* badge = difficultyBadge.Get();
  if (badge && badge->Owner().ActiveInHierarchy() && badgePunchSeconds > 0.0f) {
    badge->Transform().SetLocalScale(_badgeRestScale * 0.3f);
    if (engine::UiRect* br = RectOf(*badge))
      _introLand.At(0.06f, engine::UiTweens::Scale(*br, _badgeRestScale, badgePunchSeconds).WithEase(engine::Ease::OutBack));
  }
}

void GameplayHud::OnSettingsPressed() {
  if (_bus) _bus->Publish(Signals::SettingsRequestedSignal{});
}

// Also rescues a display that is still fading out, for example when a revive arrives mid-fade:
// input comes back, alpha returns to 1 and the entrance replays.
void GameplayHud::ShowHud() {
  _fadeOut.Kill();
  _fadeOut.Reset();
  if (engine::CanvasGroup* g = CanvasGroup.Get()) {
    g->interactable = true;
    g->blocksRaycasts = true;
  }
  if (!IsShow()) {
    // ShowView plays the entrance itself, hence the return.
    ShowView({}, true);
    return;
  }
  if (engine::CanvasGroup* g = CanvasGroup.Get()) g->alpha = 1.0f;
  PlayChoreography(false);
}

void GameplayHud::ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  BaseView::ShowView(std::move(onCompleted), ignoreTimeScale);
  PlayChoreography(false);
}

// The min bounds guard against element lists that changed size after OnCreate recorded the
// positions.
void GameplayHud::PlaceAtRest() {
  for (std::size_t i = 0; i < std::min(animatedTopElements.size(), _topRestPositions.size()); ++i)
    if (engine::UiRect* r = animatedTopElements[i].Get()) r->SetAnchoredPosition(_topRestPositions[i]);
  for (std::size_t i = 0; i < std::min(animatedBottomElements.size(), _bottomRestPositions.size()); ++i)
    if (engine::UiRect* r = animatedBottomElements[i].Get()) r->SetAnchoredPosition(_bottomRestPositions[i]);
}

// Rebuilds the entrance from the rest state, so it can be called again while a previous one is
// still running.
void GameplayHud::PlayChoreography(bool deferBadge) {
  _choreo.Kill();
  PlaceAtRest();
  engine::UiImage* badge = difficultyBadge.Get();
  if (badge) badge->Transform().SetLocalScale(_badgeRestScale);
  _choreo = engine::Tweens::MakeSequence();
  _choreo.Unscaled().BindTo(*this);
  // Shared by both lists, so the bottom elements continue the stagger of the top ones: after three
  // live top elements the first bottom one starts at 3 * 0.05 = 0.15 s. Dead handles take no slot.
  int slot = 0;
  auto slideIn = [&](const std::vector<engine::Handle<engine::UiRect>>& list, const std::vector<Vector2>& rest,
                     float offset) {
    for (std::size_t i = 0; i < std::min(list.size(), rest.size()); ++i) {
      engine::UiRect* r = list[i].Get();
      if (!r) continue;
      r->SetAnchoredPosition(rest[i] + Vector2{0.0f, offset});
      engine::Tween move = engine::UiTweens::AnchorPos(*r, rest[i], showSlideSeconds);
      if (showOvershoot > 0.0f)
        move.WithEase(engine::Ease::OutBack, showOvershoot);
      else
        move.WithEase(engine::Ease::OutCubic);
      _choreo.At(showStagger * static_cast<float>(slot), move);
      ++slot;
    }
  };
  slideIn(animatedTopElements, _topRestPositions, slideDistance);
  slideIn(animatedBottomElements, _bottomRestPositions, -slideDistance);
  if (badge && badge->Owner().ActiveInHierarchy()) {
    if (deferBadge) {
      // Zero scale rather than deactivation: OnLevelIntroLanded pops the badge only if its object
      // is active.
      badge->Transform().SetLocalScale(Vector3{});
    } else if (badgePunchSeconds > 0.0f) {
      badge->Transform().SetLocalScale(_badgeRestScale * 0.3f);
      if (engine::UiRect* br = RectOf(*badge))
        _choreo.At(showSlideSeconds * 0.6f,
                   engine::UiTweens::Scale(*br, _badgeRestScale, badgePunchSeconds).WithEase(engine::Ease::OutBack));
    }
  }
  if (boosterStagger > 0.0f) {
    // With the defaults the first button enters at 0.4 * 0.55 = 0.22 s and the third at 0.22 + 2 *
    // 0.045 = 0.31 s.
    const float at = showSlideSeconds * 0.55f;
    for (std::size_t i = 0; i < _boosterButtons.size(); ++i)  // missing ones keep their slot
      if (BoosterButtonView* b = _boosterButtons[i].Get()) b->PlayEnter(boosterStagger * static_cast<float>(i) + at);
  }
}

// Fades and slides out, then lets the base view hide. The time-scale argument is ignored because
// this motion is unscaled in every case. If already hidden, the callback fires at once.
void GameplayHud::HideView(engine::Action<> onCompleted, bool) {
  if (!IsShow()) {
    if (onCompleted) onCompleted();
    return;
  }
  CancelIntro();
  engine::CanvasGroup* g = CanvasGroup.Get();
  if (!g) {
    BaseView::HideView(std::move(onCompleted), true);
    return;
  }
  _fadeOut.Kill();
  // The entrance moves the same rects as the slide below, so the two must not run together.
  _choreo.Kill();
  // Input is cut when the fade begins, not when it ends; ShowHud turns it back on.
  g->interactable = false;
  g->blocksRaycasts = false;
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Unscaled().BindTo(*this);
  seq.At(0.0f, engine::UiTweens::Fade(*g, 0.0f, fadeOutSeconds));
  auto slideOut = [&](const std::vector<engine::Handle<engine::UiRect>>& list, const std::vector<Vector2>& rest,
                      float offset) {
    for (std::size_t i = 0; i < std::min(list.size(), rest.size()); ++i)
      if (engine::UiRect* r = list[i].Get())
        seq.At(0.0f, engine::UiTweens::AnchorPos(*r, rest[i] + Vector2{0.0f, offset}, fadeOutSeconds)
                         .WithEase(engine::Ease::InCubic));
  };
  // Half the entrance distance, 85 units by default, with the top going up and the bottom going
  // down.
  slideOut(animatedTopElements, _topRestPositions, slideDistance * 0.5f);
  slideOut(animatedBottomElements, _bottomRestPositions, -slideDistance * 0.5f);
  // The elements end off their rest positions, so they are put back before the base view hides and
  // the caller's callback is handed on. _fadeOut is cleared first, so the finished fade no longer
  // counts as hiding.
  seq.ThenCall(engine::Action<>([this, done = std::move(onCompleted)]() mutable {
    _fadeOut.Reset();
    PlaceAtRest();
    BaseView::HideView(std::move(done), true);
  }));
  _fadeOut = seq;
}

}  // namespace Quorvel::UI
