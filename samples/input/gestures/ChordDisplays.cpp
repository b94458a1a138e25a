/*
 * Three display components turn calls from a chord scene into changes on UI objects. The finger
 * markers are rebuilt from scratch on each call, with live objects tracked only through handles
 * that may have gone stale. The combo counter and the score keep a number and hand the motion to
 * routines that advance once per frame. A new event stops the routine it replaces before starting
 * its own, so two routines do not write the same count or scale. Rest values captured at creation
 * let the combo's animations end where they began.
 */
#include "samples/input/gestures/ChordDisplays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/gestures/ChordSamples.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

// The factor is not clamped here, so callers pass 0 to 1; Punch clamps before calling.
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Visibility is alpha on a canvas group, which is added on first use. The object itself stays
// active.
void SetShown(engine::Object& o, bool on) {
  auto* group = o.GetComponent<engine::CanvasGroup>();
  if (!group) group = &o.AddComponent<engine::CanvasGroup>();
  group->alpha = on ? 1.0f : 0.0f;
}

}  // namespace

// ---- visualizer ----

void ChordVisualizer::OnCreate() {
  // The handle stays empty when the owner has no canvas; CreateIndicator then works with a scale
  // of 1.
  if (auto* canvas = Owner().GetComponent<engine::UiCanvas>()) _canvas = engine::HandleOf(*canvas);
  else InputManagerSystemLog::Error("[ChordVisualizer] Canvas component không tồn tại!");
}

// Each call replaces the previous picture, so an empty span simply clears it. Lines fan out from
// the first finger to every other one, then join the remaining neighbours in order. Three fingers
// give 0-1, 0-2 and 1-2, a closed triangle; four give 0-1, 0-2, 0-3, 1-2 and 2-3, five lines in
// all.
void ChordVisualizer::ShowFingers(std::span<const engine::Vector2> positions) {
  ClearVisualization();
  if (positions.empty()) return;
  for (std::size_t i = 0; i < positions.size(); ++i) CreateIndicator(static_cast<int>(i), positions[i]);
  if (positions.size() < 2 || !_drawLines) return;
  const int n = static_cast<int>(positions.size());
  for (int i = 1; i < n; ++i) CreateLine(i - 1, positions[0], positions[static_cast<std::size_t>(i)]);
  // With two fingers the fan has already drawn the single possible line, so neighbours are joined
  // only from three up.
  if (n >= 3)
    for (int i = 1; i <= n - 2; ++i)
      CreateLine(n - 1 + i, positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(i + 1)]);
}

void ChordVisualizer::CreateIndicator(int index, engine::Vector2 position) {
  engine::Object* marker = nullptr;
  if (const engine::Object* prefab = _fingerIndicatorPrefab.Get()) {
    marker = &engine::Object::Instantiate(*prefab, &Owner().Transform());
  } else {
    // Without a prefab a plain marker is built with the rect and image that the shared code below
    // looks up, so both routes get the same position, size and colour.
    marker = &engine::Object::Create("DefaultFingerIndicator", Owner().Transform());
    marker->AddComponent<engine::UiRect>();
    marker->AddComponent<engine::UiImage>().color = _fingerColor;
  }
  if (auto* rect = marker->GetComponent<engine::UiRect>()) {
    // The finger's screen pixel in the canvas's units.
    const float scale = _canvas ? _canvas->ScaleFactor() : 1.0f;
    // A finger at pixel 600 on a canvas with scale factor 2 lands at 300 canvas units. A scale of
    // zero or less is replaced by 1 to keep the division valid.
    rect->SetAnchoredPosition(position / (scale > 0.0f ? scale : 1.0f));
    rect->SetSizeDelta({_indicatorSize, _indicatorSize});
  }
  if (auto* image = marker->GetComponent<engine::UiImage>()) image->color = _fingerColor;
  marker->SetName(engine::Format("FingerIndicator_{0}", index));
  _activeIndicators.push_back(marker->GetHandle());
}

void ChordVisualizer::CreateLine(int index, engine::Vector2 start, engine::Vector2 end) {
  engine::LineRenderer* line = nullptr;
  if (const engine::Object* prefab = _lineRendererPrefab.Get()) {
    line = engine::Object::Instantiate(*prefab, &Owner().Transform()).GetComponent<engine::LineRenderer>();
  }
  // Reached both when no prefab is set and when the prefab's copy has no line renderer on it.
  if (!line) {
    engine::Object& o = engine::Object::Create(engine::Format("ConnectionLine_{0}", index), Owner().Transform());
    line = &o.AddComponent<engine::LineRenderer>();
  }
  line->SetPositionCount(2);
  line->SetPosition(0, {start.x, start.y, 0.0f});
  line->SetPosition(1, {end.x, end.y, 0.0f});
  line->style.startWidth = line->style.endWidth = _lineWidth;
  line->style.startColor = line->style.endColor = _lineColor;
  line->SetSharedMaterial(std::make_shared<engine::Material>(std::make_shared<const engine::Shader>("UI/Default")));
  _activeLines.push_back(engine::HandleOf(*line));
}

// A handle yields null once its object is gone, so markers or lines destroyed elsewhere are
// skipped. The lists are emptied afterwards, which also makes a second call harmless.
void ChordVisualizer::ClearVisualization() {
  for (const auto& h : _activeIndicators)
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  _activeIndicators.clear();
  // The handle points at the component, so its owner is destroyed to take the whole line object
  // away.
  for (const auto& h : _activeLines)
    if (engine::LineRenderer* l = h.Get()) engine::Object::Destroy(l->Owner());
  _activeLines.clear();
}

// The colours are stored for markers and lines made later and also applied to those already on
// screen.
void ChordVisualizer::SetColors(engine::Color finger, engine::Color line) {
  _fingerColor = finger;
  _lineColor = line;
  for (const auto& h : _activeIndicators)
    if (engine::Object* o = h.Get())
      if (auto* image = o->GetComponent<engine::UiImage>()) image->color = finger;
  for (const auto& h : _activeLines)
    if (engine::LineRenderer* l = h.Get()) l->style.startColor = l->style.endColor = line;
}

// Existing lines are only hidden or shown again, and still count in LineCount. If the flag was off
// when ShowFingers ran, no lines were made, so switching it on shows nothing until the next
// ShowFingers.
void ChordVisualizer::SetDrawLines(bool on) {
  _drawLines = on;
  for (const auto& h : _activeLines)
    if (engine::LineRenderer* l = h.Get()) l->Owner().SetActive(on);
}

// ---- combo ----

void ComboDisplay::OnCreate() {
  // Position and scale are captured before any animation can move them; Shake and Punch return to
  // these values.
  if (auto* rect = Owner().GetComponent<engine::UiRect>()) {
    _rectTransform = engine::HandleOf(*rect);
    _restPosition = rect->anchoredPosition();
  }
  _originalScale = Owner().Transform().localScale();
}

void ComboDisplay::OnStart() { Show(false); }

void ComboDisplay::Show(bool on) { SetShown(Owner(), on); }

bool ComboDisplay::IsShown() const {
  const auto* group = Owner().GetComponent<engine::CanvasGroup>();
  return !group || group->alpha > 0.0f;
}

// Steps are 1 for counts 0 and 1, 1.5 for 2 to 5, 2 for 6 to 10, 3 for 11 to 20, and 4 beyond
// that.
float ComboDisplay::MultiplierFor(int count) {
  if (count < 2) return 1.0f;
  if (count <= 5) return 1.5f;
  if (count <= 10) return 2.0f;
  if (count <= 20) return 3.0f;
  return 4.0f;
}

// The colour steps start at 5, 10 and 20, so they do not line up with the multiplier steps: a
// count of 5 already has the second colour while its multiplier is still 1.5. A list shorter than
// four reuses its last colour for the higher steps, and an empty list gives white.
engine::Color ComboDisplay::ColorFor(int count) const {
  if (_comboColors.empty()) return {1, 1, 1, 1};
  const std::size_t index = count <= 4 ? 0 : count <= 9 ? 1 : count <= 19 ? 2 : 3;
  return _comboColors[std::min(index, _comboColors.size() - 1)];
}

// Counts one hit, redraws the texts, restarts the animations and gives the player a full reset
// period again. The count rises even while it is below the display threshold, so with a minimum of
// 2 the first hit is counted but stays hidden.
void ComboDisplay::IncrementCombo() {
  ++_currentCombo;
  Refresh();
  if (_rectTransform) {
    // This ends a running punch and shake, and the countdown with them. The stored countdown
    // handle is dropped at once because it no longer refers to a live routine.
    StopAllRoutines();
    _resetRoutine.reset();
    StartRoutine(Punch());
    if (_enableShake) StartRoutine(Shake());
  }
  // The handle is still set here only when there is no rect and the block above was skipped; the
  // old countdown must end or it would clear the combo early.
  if (_resetRoutine) StopRoutine(*_resetRoutine);
  _resetRoutine = StartRoutine(ResetCountdown());
  if (_currentCombo >= _minComboToShow) Show(true);
}

void ComboDisplay::Refresh() {
  const engine::Color colour = ColorFor(_currentCombo);
  if (engine::UiText* t = _comboCountText.Get()) {
    t->text = engine::Format("{0} Combo!", _currentCombo);
    t->color = colour;
  }
  if (engine::UiText* t = _multiplierText.Get()) {
    t->text = engine::Format("x{0:F1}", GetComboMultiplier());
    t->color = colour;
  }
  if (engine::UiImage* bg = _backgroundImage.Get()) bg->color = engine::Color(colour.r, colour.g, colour.b, 0.5f);
}

// Grows to the punch scale in the first half of the duration and shrinks back in the second. With
// 0.2 s and a scale of 1.2 that is 0.1 s up to 1.2 times and 0.1 s down. Starting from the stored
// scale, not the current one, keeps rapid hits from adding up when a punch is cut short.
engine::Routine ComboDisplay::Punch() {
  engine::Transform& t = Owner().Transform();
  const engine::Vector3 rest = _originalScale;
  const engine::Vector3 target = rest * _punchScale;
  const float half = _animationDuration * 0.5f;
  for (int phase = 0; phase < 2; ++phase) {
    float elapsed = 0.0f;
    while (elapsed < half) {
      elapsed += engine::Time::DeltaTime();
      const float k = half > 0.0f ? std::clamp(elapsed / half, 0.0f, 1.0f) : 1.0f;
      t.SetLocalScale(phase == 0 ? Lerp(rest, target, k) : Lerp(target, rest, k));
      co_await engine::NextFrame();
    }
  }
  t.SetLocalScale(rest);
}

engine::Routine ComboDisplay::Shake() {
  // Always about the rest position: an interrupted shake must not leave its offset behind.
  engine::Random& random = engine::Random::Default();
  float elapsed = 0.0f;
  while (elapsed < _animationDuration) {
    elapsed += engine::Time::DeltaTime();
    if (engine::UiRect* r = _rectTransform.Get())
      r->SetAnchoredPosition(_restPosition + engine::Vector2(random.Range(-_shakeIntensity, _shakeIntensity),
                                                             random.Range(-_shakeIntensity, _shakeIntensity)));
    co_await engine::NextFrame();
  }
  // The last random offset is undone here, since the loop always leaves one behind.
  if (engine::UiRect* r = _rectTransform.Get()) r->SetAnchoredPosition(_restPosition);
}

engine::Routine ComboDisplay::ResetCountdown() {
  co_await engine::WaitSeconds(_comboResetTime);
  // The handle is cleared first so that ResetCombo does not try to stop the very routine that is
  // calling it.
  _resetRoutine.reset();
  ResetCombo();
}

void ComboDisplay::ResetCombo() {
  _currentCombo = 0;
  Show(false);
  if (_resetRoutine) StopRoutine(*_resetRoutine);
  _resetRoutine.reset();
}

// ---- score ----

void ScoreUI::OnStart() {
  RefreshText();
  if (engine::UiText* t = _scorePopupText.Get()) t->Owner().SetActive(false);
  if (engine::UiText* t = _milestoneText.Get()) t->Owner().SetActive(false);
}

// A comma goes in wherever the number of digits left is a multiple of three, except at the front:
// 1234567 becomes 1,234,567. The value is widened before negation because the lowest int has no
// positive counterpart in int.
std::string ScoreUI::GroupDigits(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string ScoreUI::FormatNumber(int value) const { return _useNumberFormatting ? GroupDigits(value) : std::to_string(value); }

void ScoreUI::RefreshText() {
  if (engine::UiText* t = _scoreText.Get()) t->text = _scorePrefix + FormatNumber(_displayedScore);
}

// Zero and negative points are ignored. The true score changes at once, while the visible number
// may follow later through CountUp.
void ScoreUI::AddScore(int points) {
  if (points <= 0) return;
  const int old = _currentScore;
  _currentScore += points;
  if (engine::UiText* m = _milestoneText.Get()) {
    for (int milestone : _milestones) {
      // A milestone counts when this step moves onto or past it. Going from 900 to 1000 announces
      // 1000, and the next step from 1000 does not repeat it. If one step passes several, the
      // first in list order is announced.
      if (old < milestone && milestone <= _currentScore) {
        m->text = "\xF0\x9F\x8E\x89 " + FormatNumber(milestone) + " Points! \xF0\x9F\x8E\x89";
        m->Owner().SetActive(true);
        StartRoutine(HideMilestone());
        break;
      }
    }
  }
  if (engine::UiText* p = _scorePopupText.Get()) {
    p->text = engine::Format("+{0}", points);
    p->color = _popupColor;
    p->Owner().SetActive(true);
    StartRoutine(FadePopup());
  }
  if (_animateScoreIncrease) {
    // The old count-up must stop first, or both would write the displayed score. The new one
    // starts from the number now on screen, so the display does not jump.
    StopCountUp();
    _countRoutine = StartRoutine(CountUp(_displayedScore, _currentScore));
  } else {
    _displayedScore = _currentScore;
    RefreshText();
  }
}

engine::Routine ScoreUI::HideMilestone() {
  co_await engine::WaitSeconds(_milestoneDisplayTime);
  if (engine::UiText* m = _milestoneText.Get()) m->Owner().SetActive(false);
}

// Holds full colour for 70% of the popup time and fades over the remaining 30%: 0.7 s and 0.3 s at
// the default of 1 s. The text is looked up again after each wait because it may have been
// destroyed meanwhile.
engine::Routine ScoreUI::FadePopup() {
  co_await engine::WaitSeconds(_popupDisplayTime * 0.7f);
  engine::UiText* p = _scorePopupText.Get();
  if (!p) co_return;
  const engine::Color remembered = p->color;
  const float fade = _popupDisplayTime * 0.3f;
  float elapsed = 0.0f;
  while (elapsed < fade) {
    elapsed += engine::Time::DeltaTime();
    if (engine::UiText* q = _scorePopupText.Get()) q->color = engine::Color(remembered.r, remembered.g, remembered.b, 1.0f - elapsed / fade);
    co_await engine::NextFrame();
  }
  if (engine::UiText* q = _scorePopupText.Get()) {
    q->Owner().SetActive(false);
    // The colour from before the fade is put back once the text is hidden, so its alpha does not
    // stay at the faded value.
    q->color = remembered;
  }
}

engine::Routine ScoreUI::CountUp(int from, int to) {
  float elapsed = 0.0f;
  while (elapsed < _countingDuration) {
    elapsed += engine::Time::DeltaTime();
    const float t = std::clamp(elapsed / _countingDuration, 0.0f, 1.0f);
    // Cubic ease-out: quick at first, slow at the end. Halfway through the time e is 0.875, so a
    // count from 0 to 1000 already shows 875.
    const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    _displayedScore = RoundHalfEven(static_cast<double>(from) + (static_cast<double>(to) - from) * e);
    RefreshText();
    co_await engine::NextFrame();
  }
  // The exact target is written at the end, which also covers a duration of zero, where the loop
  // never runs.
  _displayedScore = to;
  RefreshText();
  _countRoutine.reset();
}

void ScoreUI::StopCountUp() {
  if (_countRoutine) StopRoutine(*_countRoutine);
  _countRoutine.reset();
}

void ScoreUI::ResetScore() {
  _currentScore = 0;
  _displayedScore = 0;
  RefreshText();
  StopCountUp();
}

// Negative values become 0. Neither the popup nor the milestones are triggered, unlike in
// AddScore.
void ScoreUI::SetScore(int score) {
  StopCountUp();
  _currentScore = _displayedScore = std::max(0, score);
  RefreshText();
}

}  // namespace CoreModules::InputManagerSystem::Examples
