/*
 * Runs a list of steps one at a time: each registers its region, sets the instruction and sends
 * the highlight box there, and a finger entering the region or a timer schedules the move to the
 * next. Every move after the first goes through ScheduleAdvance, whose delayed callback checks the
 * run number and step index before it acts. Starting and ending both raise the run number, so a
 * wait left over from a skipped or restarted run has no effect. Regions registered here are
 * remembered by name, since the region component may have other users.
 */
#include "samples/input/regions/TutorialSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples {

using Navigation::ScreenRegion;

// A region component assigned beforehand wins over the one on this object.
void TutorialSystem::OnCreate() {
  if (!_screenRegion.Get()) {
    if (auto* r = GetComponent<ScreenRegion>()) _screenRegion = engine::HandleOf(*r);
  }
  if (!_screenRegion.Get()) {
    InputManagerSystemLog::Error("[TutorialSystem] ScreenRegion component not found!", this);
    SetEnabled(false);
  }
}

void TutorialSystem::OnStart() {
  if (engine::UiButton* skip = _skipButton.Get()) _skipSub = skip->OnClick().Listen([this] { SkipTutorial(); });
  ShowUI(false);
}

void TutorialSystem::OnDisable() { _enterSub.Reset(); }

void TutorialSystem::ShowUI(bool show) {
  if (engine::UiImage* dim = _dimOverlay.Get()) {
    dim->Owner().SetActive(show);
    if (show) dim->color = _dimColor;
  }
  if (engine::UiRect* box = _highlightBox.Get()) box->Owner().SetActive(show);
  if (engine::UiText* text = _instructionText.Get()) text->Owner().SetActive(show);
  if (engine::UiButton* skip = _skipButton.Get()) skip->Owner().SetActive(show);
}

// The index starts at -1, so the first Advance finds no step to complete and moves to step 0. With
// an empty step list that same Advance ends the tutorial at once.
void TutorialSystem::StartTutorial() {
  if (_isTutorialActive) return;
  _isTutorialActive = true;
  _currentStepIndex = -1;
  ++_run;
  ShowUI(true);
  if (ScreenRegion* r = _screenRegion.Get()) {
    _enterSub = r->OnFingerEnterRegion().Listen(
        [this](const Navigation::FingerRecord& f, const std::string& n) { OnFingerEnter(f, n); });
  }
  Advance();
}

void TutorialSystem::SkipTutorial() {
  if (_isTutorialActive) EndTutorial();
}

// Also works when no tutorial is running: EndTutorial then has no regions left to remove, and
// StartTutorial needs the active flag cleared or it returns at once.
void TutorialSystem::RestartTutorial() {
  EndTutorial();
  StartTutorial();
}

// Removes the step's region only if its name is in _ownRegions. That also makes a second call for
// the same step harmless, as when EndTutorial follows an Advance past the last step.
void TutorialSystem::CompleteCurrentStep() {
  if (_currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_tutorialSteps.size())) return;
  const std::string& name = _tutorialSteps[static_cast<std::size_t>(_currentStepIndex)].regionName;
  auto it = std::find(_ownRegions.begin(), _ownRegions.end(), name);
  if (it == _ownRegions.end()) return;
  if (ScreenRegion* r = _screenRegion.Get()) r->RemoveRegion(name);
  _ownRegions.erase(it);
}

void TutorialSystem::Advance() {
  CompleteCurrentStep();
  ++_currentStepIndex;
  if (_currentStepIndex < static_cast<int>(_tutorialSteps.size())) StartStep(_currentStepIndex);
  else EndTutorial();
}

void TutorialSystem::StartStep(int index) {
  const TutorialStep& step = _tutorialSteps[static_cast<std::size_t>(index)];
  if (ScreenRegion* r = _screenRegion.Get()) {
    r->DefineRegion(step.regionName, step.regionBounds);
    // Steps may share a region name; it is listed once so that a single erase forgets it.
    if (std::find(_ownRegions.begin(), _ownRegions.end(), step.regionName) == _ownRegions.end()) {
      _ownRegions.push_back(step.regionName);
    }
  }
  if (engine::UiText* text = _instructionText.Get()) text->text = step.instructionText;
  Highlight(step.regionBounds);
  // A step that needs no touch and has no duration schedules nothing, so it stays until the
  // tutorial is skipped or restarted.
  if (!step.requireTouch && step.autoAdvanceDuration > 0) ScheduleAdvance(step.autoAdvanceDuration);
}

void TutorialSystem::ScheduleAdvance(float seconds) {
  // One advance per step: a second entry while one waits does not skip the next step.
  if (_advancePending) return;
  _advancePending = true;
  const int run = _run;
  const int step = _currentStepIndex;
  Invoke("Advance", seconds, [this, run, step] {
    // A stale wait returns before touching _advancePending, because that flag may by now belong to
    // a newer run's wait.
    if (run != _run || step != _currentStepIndex) return;
    // Cleared before Advance, since the next step may be a timed one that schedules its own wait
    // from inside this call; with the flag still set, that wait would be refused and the tutorial
    // would stop there.
    _advancePending = false;
    if (_isTutorialActive) Advance();
  });
}

// _autoAdvance governs only steps that need a touch; timed steps go on without it. Repeated
// entries during the delay are absorbed by ScheduleAdvance.
void TutorialSystem::OnFingerEnter(const Navigation::FingerRecord&, const std::string& region) {
  if (!_isTutorialActive || _currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_tutorialSteps.size())) return;
  const TutorialStep& step = _tutorialSteps[static_cast<std::size_t>(_currentStepIndex)];
  if (region == step.regionName && step.requireTouch && _autoAdvance) ScheduleAdvance(_advanceDelay);
}

// The step index is not reset, so after a skip it still names the step that was showing.
void TutorialSystem::EndTutorial() {
  _isTutorialActive = false;
  _advancePending = false;
  ++_run;  // waits of this run end without effect
  CompleteCurrentStep();
  ShowUI(false);
  _enterSub.Reset();
  // Only the regions this tutorial registered: the region component may be shared.
  if (ScreenRegion* r = _screenRegion.Get()) {
    for (const auto& name : _ownRegions) r->RemoveRegion(name);
  }
  _ownRegions.clear();
}

void TutorialSystem::Highlight(const engine::Rect& n) {
  engine::UiRect* box = _highlightBox.Get();
  if (!box) return;
  // The region is a fraction of the screen; the box is placed in its canvas's units.
  const engine::UiCanvas* canvas = engine::UiCanvas::Root(box->Owner());
  const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  const float w = static_cast<float>(engine::Screen::Width()) / scale;
  const float h = static_cast<float>(engine::Screen::Height()) / scale;
  // The target is the region's centre. For bounds (0.4, 0.4, 0.2, 0.2) on a 1280 by 720 screen at
  // scale 1, it is (640, 360) with size 256 by 144.
  _animToPos = {n.x * w + n.width * w / 2, n.y * h + n.height * h / 2};
  _animToSize = {n.width * w, n.height * h};
  _animFromPos = box->anchoredPosition();
  _animFromSize = box->sizeDelta();
  _animElapsed = 0;
  _isAnimating = true;
  // Without a duration the box is placed right away, and StepAnimation never divides by it.
  if (_animationDuration <= 0) StepAnimation(0);
}

void TutorialSystem::StepAnimation(float dt) {
  engine::UiRect* box = _highlightBox.Get();
  if (!box) {
    _isAnimating = false;
    return;
  }
  if (_animElapsed < _animationDuration) {
    _animElapsed += dt;
    const float t = std::clamp(_animElapsed / _animationDuration, 0.0f, 1.0f);
    // Smoothstep easing: slow at both ends, with t = 0.25 giving about 0.16 and t = 0.5 giving
    // 0.5. The frame that reaches t = 1 already shows the target; the next call sets it exactly
    // and clears _isAnimating.
    const float e = 3 * t * t - 2 * t * t * t;
    box->SetAnchoredPosition(_animFromPos + (_animToPos - _animFromPos) * e);
    box->SetSizeDelta(_animFromSize + (_animToSize - _animFromSize) * e);
    return;
  }
  box->SetAnchoredPosition(_animToPos);
  box->SetSizeDelta(_animToSize);
  _isAnimating = false;
}

void TutorialSystem::OnUpdate() {
  if (_isAnimating) StepAnimation(engine::Time::DeltaTime());
  if (!_isTutorialActive || !_blockOutsideTouches) return;
  if (_currentStepIndex < 0 || _currentStepIndex >= static_cast<int>(_tutorialSteps.size())) return;
  const engine::Rect& r = _tutorialSteps[static_cast<std::size_t>(_currentStepIndex)].regionBounds;
  // At least 1, so a screen reported as zero wide or high does not cause a division by zero.
  const float w = static_cast<float>(std::max(engine::Screen::Width(), 1));
  const float h = static_cast<float>(std::max(engine::Screen::Height(), 1));
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Vector2 p = engine::Input::GetTouch(i).position;
    const float x = p.x / w, y = p.y / h;
    const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    (void)inside;  // feedback for touches outside the area has no form in this sample
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
