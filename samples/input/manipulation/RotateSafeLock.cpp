/*
 * Turns the rotations of a UIRotateHandler into entries of a combination. The start of a rotation
 * clears the direction, the turns that follow add up until they fix one, and the end snaps the
 * dial to the nearest number and compares number and direction with the step at _currentStepIndex.
 * That index, _inputSequence and _currentDirection are the shared state: a wrong step clears them
 * through a delayed ResetCombination, and the last right step sets _isUnlocked, after which
 * ValidateStep takes no more entries. Listeners and the snap tween capture this, so OnDestroy
 * drops both.
 */
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/RotateSafeLock.h"

#include <cmath>

#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/manipulation/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
constexpr int kNumbers = 12;
constexpr float kStepDegrees = 30.0f;

engine::Routine VibrateThrice() {
  for (int i = 0; i < 3; ++i) {
    UI::DeviceVibration::Vibrate();
    co_await engine::WaitSeconds(0.2f);
  }
}
}  // namespace

std::string RotateSafeLock::CombinationStep::ToString() const {
  return engine::Format("{0} {1}", Number, Direction == 1 ? "Right" : "Left");
}

std::string RotateSafeLock::GetCombinationString(const std::vector<CombinationStep>& steps) {
  std::string out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) out += " → ";
    out += steps[i].ToString();
  }
  return out;
}

int RotateSafeLock::NumberAt(float angle) {
  // The remainder brings the end of the circle back to 0: 350 / 30 rounds to 12, which is number
  // 0. Negative angles are wrapped first, so -90 becomes 270 and gives 9.
  return UI::RoundHalfEvenToInt(UI::WrapAngle360(angle) / kStepDegrees) % kNumbers;
}

void RotateSafeLock::OnCreate() {
  if (!_rotateHandler) _rotateHandler = HandleOrNone(GetComponent<UI::UIRotateHandler>());
  if (!_rotateHandler) ReportMissing(*this, "RotateSafeLock", "_rotateHandler");
  if (_tickSound || _unlockSound) _audio = UI::FindOrAddAudioSource(*this);
}

void RotateSafeLock::OnStart() {
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) {
    _bindings->push_back(rotate->Events.OnRotateBegin.Listen([this] { OnRotationStart(); }));
    _bindings->push_back(rotate->Events.OnRotate.Listen([this](float d) { OnRotation(d); }));
    _bindings->push_back(rotate->Events.OnRotateEnd.Listen([this] { OnRotationEnd(); }));
  }
  if (engine::UiButton* b = _resetButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { ResetCombination(); }));
  if (engine::UiButton* b = _hintButton.Get()) {
    _bindings->push_back(b->OnClick().Listen([this] { ShowHint(); }));
    b->Owner().SetActive(_hintsEnabled);
  }
  SetActive(_unlockPanel, false);
  UpdateUI();
  // Number 0 isn't highlighted at the start: a marker gets the active colour only when the number
  // changes.
  ColourAll(_markerInactiveColor);
}

void RotateSafeLock::OnDestroy() {
  _bindings->clear();
  _snapAngleTween->Kill();
}

void RotateSafeLock::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

void RotateSafeLock::OnRotationStart() {
  _isRotating = true;
  _totalRotation = 0.0f;
  _currentDirection = RotationDirection::None;
}

void RotateSafeLock::OnRotation(float delta) {
  _totalRotation += delta;
  // The direction is fixed once per rotation, at the first total beyond the threshold. Turns of 6
  // and 6 give 12 and Clockwise; turning back by 50 afterwards leaves it Clockwise.
  if (_currentDirection == RotationDirection::None && std::abs(_totalRotation) > _minRotationForDirection)
    _currentDirection = _totalRotation > 0.0f ? RotationDirection::Clockwise : RotationDirection::CounterClockwise;
  UpdateCurrentNumber();
}

void RotateSafeLock::OnRotationEnd() {
  _isRotating = false;
  UI::UIRotateHandler* rotate = _rotateHandler.Get();
  if (!rotate) return;
  const float shown = UI::WrapAngle360(rotate->GetCurrentAngle());
  const float target = UI::RoundHalfEven(shown / kStepDegrees) * kStepDegrees;
  // The rotate component raises a turn before applying it: the number under the pointer is
  // read again from the angle the dial was let go at.
  UpdateCurrentNumber();
  // Shown 355 gives the target 360, 5 degrees away, so it counts as number 0. Shown 100 gives 90,
  // 10 degrees away: beyond the tolerance of 8 the dial neither snaps nor records a step.
  if (std::abs(ShortestDelta(shown, target)) <= _snapTolerance) {
    AnimateToAngle(target);
    ValidateStep();
  }
}

void RotateSafeLock::UpdateCurrentNumber() {
  UI::UIRotateHandler* rotate = _rotateHandler.Get();
  if (!rotate) return;
  const int number = NumberAt(rotate->GetCurrentAngle());
  // An unchanged number leaves early, so the tick sounds once per change and the correct or
  // incorrect colour that ValidateStep gave the marker isn't painted over.
  if (number == _currentNumber) return;
  _currentNumber = number;
  UpdateUI();
  HighlightNumber(number);
  PlayClip(_tickSound);
}

void RotateSafeLock::HighlightNumber(int number) {
  if (_numberMarkers.size() != kNumbers) return;
  ColourAll(_markerInactiveColor);
  ColourMarker(number, _markerActiveColor);
}

void RotateSafeLock::ColourMarker(int number, const engine::Color& color) {
  if (_numberMarkers.size() != kNumbers || number < 0 || number >= kNumbers) return;
  if (engine::UiImage* m = _numberMarkers[static_cast<std::size_t>(number)].Get()) m->color = color;
}

void RotateSafeLock::ColourAll(const engine::Color& color) {
  for (const auto& marker : _numberMarkers) {
    if (engine::UiImage* m = marker.Get()) m->color = color;
  }
}

void RotateSafeLock::AnimateToAngle(float target) {
  _snapAngleTween->Kill();
  engine::Handle<UI::UIRotateHandler> handle = _rotateHandler;
  // The end of the animation sets the exact target and reads the number again. The handler is
  // looked up anew, since it may be gone by then.
  _snapAngleTween = AnimateAngleShortWay(*this, handle, target, 0.2f, nullptr, [this, handle, target] {
    if (UI::UIRotateHandler* r = handle.Get()) r->SetAngle(target);
    UpdateCurrentNumber();
    _snapAngleTween->Reset();
  });
}

void RotateSafeLock::ValidateStep() {
  // A rotation that never passed _minRotationForDirection has no direction and isn't recorded.
  if (_isUnlocked || _currentDirection == RotationDirection::None) return;
  // The entry is stored before it is checked, so the sequence text shows a wrong step too until
  // the reset. The enum's values 1 and -1 are the ones CombinationStep stores.
  _inputSequence.emplace_back(_currentNumber, static_cast<int>(_currentDirection));
  if (_currentStepIndex < static_cast<int>(_correctCombination.size())) {
    const CombinationStep& expected = _correctCombination[static_cast<std::size_t>(_currentStepIndex)];
    if (expected.Number == _currentNumber && expected.Direction == static_cast<int>(_currentDirection)) {
      ColourMarker(_currentNumber, _markerCorrectColor);
      PlayClip(_correctStepSound);
      UI::DeviceVibration::Vibrate();
      ++_currentStepIndex;
      if (_currentStepIndex >= static_cast<int>(_correctCombination.size())) OnUnlocked();
    } else {
      ColourMarker(_currentNumber, _markerIncorrectColor);
      PlayClip(_incorrectSound);
      UI::DeviceVibration::Vibrate();
      StartRoutine(DelayedCall(1.0f, [this] { ResetCombination(); }));
    }
  }
  UpdateUI();
}

void RotateSafeLock::OnUnlocked() {
  _isUnlocked = true;
  SetActive(_unlockPanel, true);
  ColourAll(_markerCorrectColor);
  PlayClip(_unlockSound);
  StartRoutine(VibrateThrice());
  if (UI::UIRotateHandler* rotate = _rotateHandler.Get()) rotate->DisableGesture();
}

void RotateSafeLock::ResetCombination() {
  if (_isUnlocked && !_allowMidReset) return;
  // _currentNumber and _hintsUsed stay as they are: the dial hasn't moved, and hints are counted
  // across resets.
  _inputSequence.clear();
  _currentStepIndex = 0;
  _currentDirection = RotationDirection::None;
  _totalRotation = 0.0f;
  ColourAll(_markerInactiveColor);
  UpdateUI();
  if (engine::UiText* hint = _hintText.Get()) hint->text.clear();
}

void RotateSafeLock::SetCombination(const std::vector<CombinationStep>& steps) {
  _correctCombination = steps;
  // Progress is an index into the old steps, so the input starts over, unless the lock is open and
  // _allowMidReset is off.
  ResetCombination();
}

void RotateSafeLock::ShowHint() {
  if (!_hintsEnabled || _isUnlocked) return;
  ++_hintsUsed;
  if (_currentStepIndex >= static_cast<int>(_correctCombination.size())) return;
  const CombinationStep& next = _correctCombination[static_cast<std::size_t>(_currentStepIndex)];
  if (engine::UiText* hint = _hintText.Get()) {
    hint->text = engine::Format("Hint: Rotate to {0} {1}", next.Number,
                                next.Direction == 1 ? "Right (Clockwise)" : "Left (Counter-clockwise)");
  }
  // The delayed call holds a copy of the handle rather than this, and does nothing if the text has
  // gone by then.
  engine::Handle<engine::UiText> label = _hintText;
  StartRoutine(DelayedCall(3.0f, [label] {
    if (engine::UiText* hint = label.Get()) hint->text.clear();
  }));
}

void RotateSafeLock::UpdateUI() {
  if (engine::UiText* t = _currentNumberText.Get()) t->text = engine::Format("{0}", _currentNumber);
  if (engine::UiText* t = _sequenceText.Get())
    t->text = _inputSequence.empty() ? std::string("Start rotating...")
                                     : "Sequence: " + GetCombinationString(_inputSequence);
}

}  // namespace CoreModules::InputManagerSystem::Examples
