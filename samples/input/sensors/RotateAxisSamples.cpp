/*
 * Connects rotation events to on-screen text and to a combination lock. The basic example writes
 * the events' angles to its labels. The safe turns each angle into a dial position while the dial
 * moves and compares the last position with the next combination entry on release. A wrong entry
 * blocks further comparison until the dial has been turned far enough, and the last correct one
 * starts the unlock animation. Both components start listening in OnStart and stop in OnDestroy.
 */
#include "samples/input/sensors/RotateAxisSamples.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/sensors/SensorCommon.h"

namespace CoreModules::InputManagerSystem::Examples {

using SensorCommon::SetText;

void BasicRotateAxisExample::OnStart() { InitializeInput(); }

void BasicRotateAxisExample::InitializeInput() {
  // An assigned input wins; the search on the same object is a fallback, which lets a scene leave
  // the field empty when both components share an object.
  if (!_rotateAxisInput) {
    if (auto* own = Owner().GetComponent<RotateAxisInput>()) _rotateAxisInput = engine::HandleOf(*own);
  }
  RotateAxisInput* input = _rotateAxisInput.Get();
  if (!input) {
    ::InputManagerSystemLog::Error("[BasicRotateAxisExample] RotateAxisInput component not found!", this);
    return;
  }
  // The axis and speed are set before listening starts, so the first event that reaches the labels
  // already reflects them.
  input->SetAxis(_axis);
  input->SetRotationSpeed(_rotationSpeed);
  _started = input->OnRotationStarted().Listen([this] { SetText(_statusText, "Rotating..."); });
  _rotating = input->OnRotating().Listen([this](float a) { SetText(_angleText, engine::Format("Angle: {0:F1}°", a)); });
  _ended = input->OnRotationEnded().Listen(
      [this](float a) { SetText(_statusText, engine::Format("Rotation ended at {0:F1}°", a)); });
  SetText(_statusText, "Ready - Touch to rotate");
}

// The listeners capture this, so they are dropped before the component goes away.
void BasicRotateAxisExample::OnDestroy() {
  _started.Reset();
  _rotating.Reset();
  _ended.Reset();
}

void BasicRotateAxisExample::ResetRotation() {
  RotateAxisInput* input = _rotateAxisInput.Get();
  if (!input) return;
  input->ResetAngle();
  SetText(_statusText, "Reset to 0°");
  // Written here directly, so the label shows zero without waiting for another rotation event.
  SetText(_angleText, engine::Format("Angle: {0:F1}°", 0.0f));
}

void SafeLockPuzzle::OnStart() { InitializePuzzle(); }

void SafeLockPuzzle::InitializePuzzle() {
  RotateAxisInput* input = _rotateInput.Get();
  if (!input) {
    ::InputManagerSystemLog::Error("[SafeLockPuzzle] RotateAxisInput not assigned!", this);
    return;
  }
  // A dial without positions or a combination with no entries would divide by zero or
  // index past the end: fall back to the defaults.
  if (_numberOfNumbers < 1) {
    ::InputManagerSystemLog::Warning("[SafeLockPuzzle] Number of positions must be at least 1; using 12.", this);
    _numberOfNumbers = 12;
  }
  if (_correctCombination.empty()) {
    ::InputManagerSystemLog::Warning("[SafeLockPuzzle] Empty combination; using 3, 7, 1.", this);
    _correctCombination = {3, 7, 1};
  }
  // Listening starts after the two fallbacks above, so the handlers work with at least one
  // position and one entry.
  _rotating = input->OnRotating().Listen([this](float a) { HandleRotation(a); });
  _ended = input->OnRotationEnded().Listen([this](float a) { HandleRotationEnded(a); });
  if (engine::Object* effect = _unlockEffect.Get()) effect->SetActive(false);
  SetStatus("Rotate to unlock...");
  UpdateCombinationDisplay();
}

void SafeLockPuzzle::OnDestroy() {
  _rotating.Reset();
  _ended.Reset();
}

// Wraps the angle into 0 to 360, then rounds to the nearest position. With 12 positions a step is
// 30 degrees: -30 becomes 330 and gives 11, while 350 rounds up to 12, which the final modulo
// brings back to 0.
int SafeLockPuzzle::NumberForAngle(float angle) const {
  // This method is public and may be called before InitializePuzzle has corrected the count, so it
  // guards against a zero divisor itself.
  const int n = _numberOfNumbers < 1 ? 1 : _numberOfNumbers;
  const float w = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
  const float step = 360.0f / static_cast<float>(n);
  const int p = engine::RoundToInt(w / step);
  return ((p % n) + n) % n;
}

void SafeLockPuzzle::HandleRotation(float angle) {
  // Infinity or NaN would pass through fmod as NaN, which has no valid integer position.
  if (_isUnlocked || !std::isfinite(angle)) return;
  const int p = NumberForAngle(angle);
  _currentNumber = p;
  // Events that stay within one position stop here, so the click sounds once per change of
  // position, not once per event.
  if (p == _lastNumber) return;
  Samples::PlaySound(_audioSource, _clickSound, 0.3f);
  _lastNumber = p;
  TrackRotations(angle);
}

void SafeLockPuzzle::TrackRotations(float angle) {
  // Counts whole turns from the size of the angle, whatever its direction: both 725 and -725 give
  // 2, which meets the default _rotationsToReset.
  _rotationCount = static_cast<int>(std::floor(std::fabs(angle) / 360.0f));
  if (_needsReset && _rotationCount >= _rotationsToReset) ResetCombination();
}

// Ignores the angle passed in and relies on _currentNumber, as left by the last HandleRotation
// call.
void SafeLockPuzzle::HandleRotationEnded(float) {
  if (_isUnlocked) return;
  // After a wrong entry a release is not compared at all; TrackRotations has to clear the flag
  // first.
  if (_needsReset) {
    SetStatus("Wrong! Rotate multiple times to reset...");
    return;
  }
  CheckCombination();
}

void SafeLockPuzzle::CheckCombination() {
  const auto i = static_cast<std::size_t>(_currentCombinationIndex);
  // Keeps the lookup below within the vector when the index has already reached its end.
  if (i >= _correctCombination.size()) return;
  if (_currentNumber != _correctCombination[i]) {
    Samples::PlaySound(_audioSource, _wrongSound, 0.7f);
    // Progress is kept for now; ResetCombination sets the index back to 0 once enough turns are
    // made.
    _needsReset = true;
    SetStatus("Wrong combination! Rotate to reset...");
    UpdateCombinationDisplay();
    return;
  }
  ++_currentCombinationIndex;
  // Sounds for the final entry too, so a full combination of three gives three correct sounds and
  // then the unlock sound.
  Samples::PlaySound(_audioSource, _correctSound, 0.5f);
  if (_currentCombinationIndex >= static_cast<int>(_correctCombination.size())) {
    UnlockSafe();
    return;
  }
  SetStatus(engine::Format("Correct! Next number... ({0}/{1})", _currentCombinationIndex,
                           static_cast<int>(_correctCombination.size())));
  UpdateCombinationDisplay();
}

void SafeLockPuzzle::ResetCombination() {
  _currentCombinationIndex = 0;
  _needsReset = false;
  _rotationCount = 0;
  SetStatus("Reset. Try again...");
  UpdateCombinationDisplay();
}

void SafeLockPuzzle::UnlockSafe() {
  // Set first, because both rotation handlers return early on it and the dial then stops entering
  // numbers.
  _isUnlocked = true;
  SetStatus("UNLOCKED!");
  Samples::PlaySound(_audioSource, _unlockSound, 1.0f);
  if (engine::Object* effect = _unlockEffect.Get()) effect->SetActive(true);
  Samples::Note("SafeUnlocked");
  StartRoutine(UnlockSequence());
}

engine::Routine SafeLockPuzzle::UnlockSequence() {
  const float duration = 1.0f;
  float elapsed = 0.0f;
  engine::Transform* dial = _dialTransform.Get();
  const engine::Quaternion start = dial ? dial->localRotation() : engine::Quaternion::identity();
  const engine::Quaternion end = engine::Quaternion::Euler(0.0f, 0.0f, 360.0f);
  while (elapsed < duration) {
    elapsed += engine::Time::DeltaTime();
    // The handle is read again on each pass because the dial may be destroyed between frames. The
    // clamp keeps the last step at 1: with frames of 0.4 seconds, elapsed runs 0.4, 0.8, 1.2.
    if (engine::Transform* d = _dialTransform.Get()) d->SetLocalRotation(engine::Lerp(start, end, std::min(1.0f, elapsed / duration)));
    co_await engine::NextFrame();
  }
  Samples::Note("UnlockAnimationDone");
  OnSafeUnlocked();
}

void SafeLockPuzzle::ResetPuzzle() {
  _currentNumber = 0;
  _currentCombinationIndex = 0;
  _isUnlocked = false;
  _needsReset = false;
  // Not a valid position, so the next rotation event counts as a change even at position 0.
  _lastNumber = -1;
  _rotationCount = 0;
  if (engine::Object* effect = _unlockEffect.Get()) effect->SetActive(false);
  if (RotateAxisInput* input = _rotateInput.Get()) input->ResetAngle();
  SetStatus("Rotate to unlock...");
  UpdateCombinationDisplay();
}

void SafeLockPuzzle::SetCombination(std::vector<int> combination) {
  if (combination.empty()) {
    ::InputManagerSystemLog::Warning("[SafeLockPuzzle] Empty combination refused.", this);
    return;
  }
  _correctCombination = std::move(combination);
  // Progress made against the old combination means nothing for the new one, so the puzzle starts
  // again and locks. Entries need to lie between 0 and _numberOfNumbers - 1, the range of
  // NumberForAngle, to be reachable.
  ResetPuzzle();
}

// Shows accepted entries, then the dial's number at the time of the call in yellow, then a
// question mark for each entry still hidden. Just after 3 is accepted from 3, 7, 1, the line reads
// 3, a yellow 3 and one question mark.
void SafeLockPuzzle::UpdateCombinationDisplay() {
  engine::UiText* text = _combinationText.Get();
  if (!text) return;
  std::string line;
  for (std::size_t j = 0; j < _correctCombination.size(); ++j) {
    const int index = _currentCombinationIndex;
    if (static_cast<int>(j) < index) {
      line += engine::Format("{0} ", _correctCombination[j]);
    } else if (static_cast<int>(j) == index) {
      line += engine::Format("<color=yellow>{0}</color> ", _currentNumber);
    } else {
      line += "? ";
    }
  }
  text->text = line;
}

void SafeLockPuzzle::SetStatus(const std::string& text) { SetText(_statusText, text); }

}  // namespace CoreModules::InputManagerSystem::Examples
