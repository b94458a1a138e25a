/*
 * Declares two components driven by RotateAxisInput events. In the safe, HandleRotation keeps the
 * current dial position and HandleRotationEnded submits it, so a number has to be reached by
 * turning before a release can enter it. Progress, the wrong-entry flag and the unlocked flag are
 * private state shared by those handlers; ResetPuzzle and SetCombination start them afresh.
 */
#pragma once
// Samples on the one-axis rotation component: a basic readout of the rotation, and a
// combination safe whose dial positions are entered by releasing the dial.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/RotateAxisInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::RotateAxisInput;

class BasicRotateAxisExample : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateAxisInput;
  RotateAxisInput::RotationAxis _axis = RotateAxisInput::RotationAxis::Y;
  float _rotationSpeed = 1.0f;
  RotateAxisInput::InputMode _inputMode = RotateAxisInput::InputMode::ScreenDelta;
  engine::Handle<engine::Transform> _targetObject;
  engine::Handle<engine::UiText> _statusText, _angleText;

  void ResetRotation();
  void ToggleSmoothing(bool) {}
  void ToggleInertia(bool) {}

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void InitializeInput();
  engine::Subscription _started, _rotating, _ended;
};

// Is either taking entries, waiting for extra turns after a wrong one, or unlocked. Being unlocked
// outranks the rest, since both handlers then return at once.
class SafeLockPuzzle : public engine::Component {
 public:
  engine::Handle<RotateAxisInput> _rotateInput;
  engine::Handle<engine::Transform> _dialTransform, _indicatorTransform;
  // Sets the width of a position: 12 gives 30 degrees each. Anything drawn round the dial has to
  // use the same count.
  int _numberOfNumbers = 12;
  std::vector<int> _correctCombination{3, 7, 1};
  int _rotationsToReset = 2;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _clickSound, _correctSound, _wrongSound, _unlockSound;
  engine::Handle<engine::UiText> _statusText, _combinationText;
  engine::Handle<engine::Object> _unlockEffect;

  bool IsUnlocked() const { return _isUnlocked; }
  int CurrentNumber() const { return _currentNumber; }
  // The number of entries accepted so far, from 0 up to the combination's length, which it reaches
  // on unlocking.
  int CurrentProgress() const { return _currentCombinationIndex; }
  bool NeedsReset() const { return _needsReset; }

  void ResetPuzzle();
  void SetCombination(std::vector<int> combination);
  // The dial position under the mark for an accumulated angle.
  int NumberForAngle(float angle) const;
  // Both handlers are public, so the puzzle can be driven with plain angles and no input
  // component.
  void HandleRotation(float angle);
  void HandleRotationEnded(float angle);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  // Runs when the unlock animation has finished.
  virtual void OnSafeUnlocked() {}

 private:
  void InitializePuzzle();
  void TrackRotations(float angle);
  void CheckCombination();
  void ResetCombination();
  void UnlockSafe();
  void UpdateCombinationDisplay();
  void SetStatus(const std::string& text);
  engine::Routine UnlockSequence();

  int _currentNumber = 0;
  int _currentCombinationIndex = 0;
  bool _isUnlocked = false;
  // Differs from _currentNumber in starting at -1, so the first position reached counts as a
  // change.
  int _lastNumber = -1;
  int _rotationCount = 0;
  bool _needsReset = false;
  engine::Subscription _rotating, _ended;
};

}  // namespace CoreModules::InputManagerSystem::Examples
