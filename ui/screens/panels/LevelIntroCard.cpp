/*
 * Builds the title card once and runs it through an intro, a hold and a flight. Play copies the
 * label's style and text onto the card, makes the label transparent and schedules `_intro`; the
 * end of that sequence calls BeginFlight, whose `_fly` tween ends in Finish. Hurry cuts the intro
 * short or speeds the flight up. Finish is the common way out: it stops the tweens, gives the
 * label its alpha back through RevealTarget and raises the landing event only for a completed
 * flight. The `_playing`, `_flying` and `_introDetached` flags keep callbacks from a stopped run
 * from starting anything new.
 */
#include "ui/screens/panels/LevelIntroCard.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOutline.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/screens/panels/PanelBuilders.h"

namespace Quorvel::UI {

using engine::Vector2;
using engine::Vector3;

// `enabled` overrules the per-cause flags, and a cause without a flag of its own plays no card.
bool LevelIntroSettings::ShouldPlay(Signals::PresentCause cause) const {
  if (!enabled) return false;
  switch (cause) {
    case Signals::PresentCause::Boot: return onBoot;
    case Signals::PresentCause::FromMenu: return onFromMenu;
    case Signals::PresentCause::NextLevel: return onNextLevel;
    case Signals::PresentCause::Replay: return onReplay;
    case Signals::PresentCause::Direct: return onDirect;
    default: return false;
  }
}

// The effects after the impact overlap, so only the longest one counts, not their sum. With the
// defaults a Normal card takes 0.2 + 0.28 + 0.5 + 0.4 = 1.38 s. On a harder level the shake ends
// last, at 0.11 + 0.45 = 0.56 s after the impact, which gives 1.66 s.
float LevelIntroSettings::TotalSeconds(Level::LevelDifficulty difficulty) const {
  float afterImpact = impactPunch > 0.0f ? ImpactPunchSeconds : 0.0f;
  if (difficulty != Level::LevelDifficulty::Normal && showDifficulty) {
    afterImpact = std::max(afterImpact, LinePopDelay + LinePopSeconds);
    if (difficultyShake > 0.0f) afterImpact = std::max(afterImpact, LineShakeDelay + LineShakeSeconds);
  }
  return slamSeconds + afterImpact + holdSeconds + flySeconds;
}

// Scaling happens around the pivot, so the text's own centre moves by its offset times the scale;
// subtracting that puts the visible glyphs on the wanted point. With offsetY 160, bounds centre
// (10, -5) and scale 2.3 the result is (-23, 171.5).
Vector3 LevelIntroLayout::CenteredLocalPosition(Vector2 parentCenter, float offsetY, Vector2 textBoundsCenter,
                                                float scale) {
  return {parentCenter.x - textBoundsCenter.x * scale, parentCenter.y + offsetY - textBoundsCenter.y * scale, 0.0f};
}

// Gives the local scale a child needs under `p` to appear at world scale `t`: 1.2 under a parent
// of 1.5 is 0.8. An axis where the parent is zero yields 1 instead of a division by zero.
Vector3 LevelIntroLayout::RelativeScale(Vector3 t, Vector3 p) {
  return {p.x == 0.0f ? 1.0f : t.x / p.x, p.y == 0.0f ? 1.0f : t.y / p.y, p.z == 0.0f ? 1.0f : t.z / p.z};
}

namespace {

engine::UiText& CardText(const char* name, engine::Object& parent) {
  engine::Object& o = engine::Object::Create(name, parent.Transform());
  o.AddComponent<engine::UiRect>();
  auto& t = o.AddComponent<engine::UiText>();
  t.raycastTarget = false;
  t.wordWrapping = false;
  t.alignment = engine::TextAlignment::Center;
  return t;
}

// The colour is copied with its alpha, so it matters whether the source is already hidden when
// this runs. Wrapping is not copied, which leaves the card's texts on one line.
void CopyStyle(const engine::UiText& from, engine::UiText& to) {
  to.font = from.font;
  to.fontSize = from.fontSize;
  to.enableAutoSizing = from.enableAutoSizing;
  to.fontSizeMin = from.fontSizeMin;
  to.fontSizeMax = from.fontSizeMax;
  to.bold = from.bold;
  to.characterSpacing = from.characterSpacing;
  to.alignment = from.alignment;
  to.color = from.color;
}

}  // namespace

LevelIntroCard* LevelIntroCard::EnsureIn(engine::Object& parent) {
  auto found = parent.GetComponentsInChildren<LevelIntroCard>(true);
  if (!found.empty()) return found.front();
  engine::Object& o = engine::Object::Create("LevelIntroCard", parent.Transform());
  // Kept inactive while it is assembled; Play is what turns it on.
  o.SetActive(false);
  auto& rect = o.AddComponent<engine::UiRect>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& g = o.AddComponent<engine::CanvasGroup>();
  // The card covers its whole parent, so it must not catch taps meant for what lies under it.
  g.blocksRaycasts = false;
  g.interactable = false;
  // Created before the two texts, which makes it the lower sibling, drawn behind them.
  engine::Object& b = engine::Object::Create("Band", o.Transform());
  auto& br = b.AddComponent<engine::UiRect>();
  // Anchored across the full width at mid-height, so a size delta of {0, h} means parent width and
  // height h.
  br.SetAnchors({0, 0.5f}, {1, 0.5f});
  auto& bi = b.AddComponent<engine::UiImage>();
  bi.color = {0.05f, 0.03f, 0.08f, 0.42f};
  bi.raycastTarget = false;
  b.AddComponent<Panels::PlainFill>();
  auto& title = CardText("Title", o);
  auto& line = CardText("Difficulty", o);
  // Coloured letters over the stage: a dark edge keeps them readable on any backdrop.
  auto& edge = line.Owner().AddComponent<engine::UiOutline>();
  edge.effectColor = engine::Color(0.06f, 0.03f, 0.08f, 0.95f);
  edge.effectDistance = engine::Vector2(3.0f, -3.0f);
  auto& card = o.AddComponent<LevelIntroCard>();
  card.group = engine::HandleOf(g);
  card.band = engine::HandleOf(br);
  card.bandImage = engine::HandleOf(bi);
  card.title = engine::HandleOf(title);
  card.difficultyLine = engine::HandleOf(line);
  return &card;
}

// Returns false and changes nothing when the label, the settings or the card's title is missing.
// Otherwise any run in progress is ended first and the card starts over.
bool LevelIntroCard::Play(engine::UiText* target, Level::LevelDifficulty difficulty, const LevelIntroSettings* settings) {
  engine::UiText* t = title.Get();
  if (!target || !settings || !t) return false;
  // Must come before the label is read: it restores a label hidden by an earlier run, so neither
  // the copied style nor the saved alpha picks up a zero. It raises no landing event.
  Finish(false, true);
  // Copied by value, so the caller's settings need not outlive this call.
  _settings = *settings;
  _hasSettings = true;
  _target = engine::HandleOf(*target);
  _playing = true;
  Transform().SetAsLastSibling();
  Owner().SetActive(true);
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 1.0f;
  CopyStyle(*target, *t);
  engine::UiRect* tr = t->Owner().GetComponent<engine::UiRect>();
  engine::UiRect* targetRect = target->Owner().GetComponent<engine::UiRect>();
  if (tr && targetRect) {
    // Sharing the label's pivot and size lets the flight match the two texts by position and scale
    // alone. A label with no laid-out width yet falls back to its size delta.
    tr->SetPivot(targetRect->pivot());
    tr->SetSizeDelta(targetRect->rect().width > 0 ? Vector2{targetRect->rect().width, targetRect->rect().height}
                                                  : targetRect->sizeDelta());
  }
  t->text = target->text;
  // The pivot and size just set reach the rectangle at the next layout pass; the bounds are
  // measured against them, so lay out first.
  engine::UiRect::ForceUpdate();
  t->ForceMeshUpdate();
  // Hidden through alpha rather than deactivated, since the flight still reads the label's
  // transform. The old alpha is saved before it is zeroed, and RevealTarget puts it back.
  if (!_targetHidden) {
    _targetAlpha = target->color.a;
    target->color.a = 0.0f;
    _targetHidden = true;
  }
  const engine::Bounds& bounds = t->TextInfo().bounds;
  const Vector2 boundsCenter{bounds.center.x, bounds.center.y};
  const Vector3 at = LevelIntroLayout::CenteredLocalPosition({0, 0}, _settings.centerOffsetY, boundsCenter, _settings.titleScale);
  t->Transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
  if (tr) tr->SetAnchoredPosition({at.x, at.y});
  // The slam starts oversized and shrinks to titleScale: by default from 2.3 * 1.9 = 4.37 down to
  // 2.3.
  const float from = _settings.titleScale * _settings.slamFromMultiplier;
  t->Transform().SetLocalScale({from, from, from});
  t->color.a = 0.0f;
  // Adds back the centre offset that CenteredLocalPosition took off, so this is the height of the
  // visible text, not of its pivot; it equals centerOffsetY.
  const float titleCenterY = at.y + bounds.center.y * _settings.titleScale;
  const bool withBand = band && _settings.bandAlpha > 0.0f;
  if (engine::UiRect* b = band.Get()) {
    b->Owner().SetActive(withBand);
    b->SetAnchoredPosition({0, titleCenterY});
    b->SetSizeDelta({0, _settings.bandHeight});
    // Flat at first; the sequence opens the band vertically to full height.
    b->Transform().SetLocalScale({1, 0, 1});
    if (engine::UiImage* bi = bandImage.Get()) bi->color.a = _settings.bandAlpha;
  }
  engine::UiText* line = difficultyLine.Get();
  const bool withLine = line && difficulty != Level::LevelDifficulty::Normal && _settings.showDifficulty;
  if (line) {
    line->Owner().SetActive(withLine);
    if (withLine) {
      CopyStyle(*target, *line);
      line->bold = true;
      line->alignment = engine::TextAlignment::Center;
      if (auto* lr = line->Owner().GetComponent<engine::UiRect>()) {
        lr->SetPivot({0.5f, 0.5f});
        lr->SetSizeDelta({900, 120});
        // Places the line below the title's scaled lower edge with a 70 unit allowance. With a
        // half height of 30 and the default scale and offset that is 160 - (69 + 70) = 21.
        lr->SetAnchoredPosition({0, titleCenterY - (bounds.extents.y * _settings.titleScale + 70.0f)});
      }
      const bool super = difficulty == Level::LevelDifficulty::SuperHard;
      // Also replaces the zero alpha that CopyStyle has just taken from the hidden label; without
      // it the line would stay invisible.
      line->color = super ? _settings.superHardColor : _settings.hardColor;
      line->text = super ? "SUPER HARD!" : "HARD LEVEL!";
      line->Transform().SetLocalScale(Vector3{});
      line->Transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
    }
  }
  _intro = engine::Tweens::MakeSequence();
  // Unscaled time keeps the card moving when the game's time scale changes.
  _intro.Unscaled().BindTo(*this);
  if (tr) {
    _intro.At(0.0f, engine::UiTweens::Scale(*tr, _settings.titleScale, _settings.slamSeconds).WithEase(engine::Ease::InQuad));
    // Fully opaque after 40% of the slam, 0.08 s by default, so the title is solid well before it
    // hits.
    _intro.At(0.0f, engine::UiTweens::Fade(*t, 1.0f, _settings.slamSeconds * 0.4f));
  }
  if (withBand)
    _intro.At(0.0f, engine::UiTweens::Scale(*band, Vector3{1, 1, 1}, _settings.slamSeconds + 0.08f)
                        .WithEase(engine::Ease::OutCubic));
  _intro.CallAt(_settings.slamSeconds, engine::Action<>(this, &LevelIntroCard::Impact));
  if (_settings.impactPunch > 0.0f) {
    // The punch is proportional to the resting scale: 2.3 * 0.22 = 0.506 by default.
    const float k = _settings.titleScale * _settings.impactPunch;
    _intro.At(_settings.slamSeconds, engine::Tweens::PunchScale(t->Transform(), {k, k, k}, LevelIntroSettings::ImpactPunchSeconds, 6, 0.6f));
  }
  if (withLine)
    if (auto* lr = line->Owner().GetComponent<engine::UiRect>()) {
      _intro.At(_settings.slamSeconds + LevelIntroSettings::LinePopDelay,
                engine::UiTweens::Scale(*lr, 1.25f, LevelIntroSettings::LinePopSeconds)
                    .WithEase(engine::Ease::OutBack, 2.2f));
      if (_settings.difficultyShake > 0.0f)
        _intro.At(_settings.slamSeconds + LevelIntroSettings::LineShakeDelay,
                  engine::Tweens::PunchRotation(line->Transform(), {0, 0, _settings.difficultyShake},
                                                LevelIntroSettings::LineShakeSeconds, 12, 0.5f));
    }
  // Appended after the scheduled effects, so by default the hold begins at 0.48 s on a Normal
  // level and at 0.76 s on a harder one.
  _intro.Wait(_settings.holdSeconds);
  // Finish set this flag at the top of Play; it has to be cleared or the closing callback would
  // never start the flight.
  _introDetached = false;
  _intro.ThenCall(engine::Action<>([this] {
    if (!_introDetached) BeginFlight(_settings.flySeconds);
  }));
  return true;
}

// Runs at the end of the slam, or from Hurry when the intro is completed early. The counter rises
// even with sounds and haptics turned off.
void LevelIntroCard::Impact() {
  ++_impacts;
  if (_settings.sounds) UiSfx::Play(UiSound::LevelTitleSlam);
  if (_settings.haptics) HapticKit::HapticHelper::GemDrop();
}

// Flies from the title's present position and scale, so it works both after a full hold and after
// a hurried intro. It does nothing if the run has already ended.
void LevelIntroCard::BeginFlight(float seconds) {
  engine::UiText* t = title.Get();
  if (!_playing || !t) return;
  _flying = true;
  engine::UiRect* tr = t->Owner().GetComponent<engine::UiRect>();
  _flyFrom = tr ? tr->anchoredPosition() : Vector2{};
  _flyFromScale = t->Transform().localScale();
  t->color.a = 1.0f;
  engine::Handle<engine::UiText> titleHandle = title;
  auto value = std::make_shared<float>(0.0f);
  // Drives one progress value from 0 to 1 over at least 0.05 s. The label's place is read again at
  // each step, so the title follows a label that moves. If either text disappears the steps do
  // nothing, but completion still reaches Finish.
  _fly = engine::Tweens::To([value] { return *value; },
                            [this, value, titleHandle](float k) {
                              *value = k;
                              engine::UiText* tt = titleHandle.Get();
                              engine::UiText* target = _target.Get();
                              if (!tt || !target) return;
                              const Vector3 cardScale = Transform().lossyScale();
                              // Where the label sits, in the card's own units.
                              const Vector3 targetWorld = target->Transform().position();
                              const Vector3 cardWorld = Transform().position();
                              // Converts the world offset into the card's units: 300 world units
                              // at a card scale of 1.5 is 200. A zero scale gives 0 rather than a
                              // division by zero.
                              const Vector2 to{cardScale.x == 0 ? 0 : (targetWorld.x - cardWorld.x) / cardScale.x,
                                               cardScale.y == 0 ? 0 : (targetWorld.y - cardWorld.y) / cardScale.y};
                              if (auto* r = tt->Owner().GetComponent<engine::UiRect>())
                                r->SetAnchoredPosition(_flyFrom + (to - _flyFrom) * k);
                              const Vector3 end = LevelIntroLayout::RelativeScale(target->Transform().lossyScale(), cardScale);
                              // InBack takes `k` slightly below 0 at first, so the title draws
                              // back and grows a little before it heads for the label.
                              tt->Transform().SetLocalScale(_flyFromScale + (end - _flyFromScale) * k);
                            },
                            1.0f, std::max(0.05f, seconds))
             .WithEase(engine::Ease::InBack, 1.2f)
             .Unscaled()
             .BindTo(*this)
             .WhenCompleted(engine::Action<>([this] { Finish(true, true); }));
  // Band and line close in 0.8 and 0.7 of the flight time, so both are gone before the title
  // lands.
  if (engine::UiRect* b = band.Get(); b && b->Owner().ActiveSelf())
    engine::UiTweens::Scale(*b, Vector3{1, 0, 1}, 0.8f * seconds).WithEase(engine::Ease::InCubic).Unscaled();
  if (engine::UiText* line = difficultyLine.Get(); line && line->Owner().ActiveSelf())
    if (auto* lr = line->Owner().GetComponent<engine::UiRect>())
      engine::UiTweens::Scale(*lr, 0.0f, 0.7f * seconds).WithEase(engine::Ease::InBack).Unscaled();
}

// Before the flight it completes the intro and flies at once with the shorter duration; during the
// flight it doubles the speed. An idle card ignores it.
void LevelIntroCard::Hurry() {
  if (!_playing || !_hasSettings) return;
  if (!_flying) {
    if (_intro.IsActive()) {
      // Set before the kill, because completing the sequence also runs its last callback, which
      // would otherwise start a second flight at normal speed.
      _introDetached = true;
      engine::Sequence intro = _intro;
      _intro.Reset();
      intro.Kill(true);  // a pending impact still fires
    }
    BeginFlight(_settings.hurryFlySeconds);
    return;
  }
  _fly.WithTimeScale(2.0f);
}

// The flag makes repeated calls harmless. Only alpha is restored, so a colour change made to the
// label in the meantime survives.
void LevelIntroCard::RevealTarget() {
  if (!_targetHidden) return;
  _targetHidden = false;
  if (engine::UiText* target = _target.Get()) target->color.a = _targetAlpha;
}

void LevelIntroCard::Finish(bool landed, bool deactivate) {
  const bool wasPlaying = _playing;
  // Cleared before the card is deactivated, because that triggers OnDisable, which would call back
  // into Finish while `_playing` is true.
  _playing = false;
  _flying = false;
  _introDetached = true;
  // The member is emptied before the kill, so code run by the kill no longer finds a live sequence
  // in it; the flight tween is handled the same way.
  engine::Sequence intro = _intro;
  _intro.Reset();
  intro.Kill();
  engine::Tween fly = _fly;
  _fly.Reset();
  fly.Kill();
  // BeginFlight keeps no handle to the tweens that close the band and the line, so they are killed
  // by component and transform instead.
  for (engine::Component* c : {static_cast<engine::Component*>(band.Get()), static_cast<engine::Component*>(difficultyLine.Get()),
                               static_cast<engine::Component*>(title.Get())})
    if (c) {
      engine::Tweens::Kill(c);
      engine::Tweens::Kill(&c->Transform());
    }
  RevealTarget();
  if (deactivate && Owner().ActiveSelf()) Owner().SetActive(false);
  // Comes last, so listeners find the label visible and the card idle, and may start another Play
  // from the event.
  if (wasPlaying && landed) {
    if (_settings.sounds) UiSfx::Play(UiSound::LevelTitleLand);
    landed_.Invoke();
  }
}

// Covers the card being switched off from outside in mid-run, which would otherwise leave the
// label transparent. The object is already being disabled, so Finish is told not to deactivate it.
void LevelIntroCard::OnDisable() {
  if (_playing) Finish(false, false);
}

// The label can outlive the card, so its alpha is restored here too; no landing is announced.
void LevelIntroCard::OnDestroy() {
  _intro.Kill();
  _fly.Kill();
  RevealTarget();
}

}  // namespace Quorvel::UI
