#pragma once
// A combination dial turned with two fingers: twelve numbers, one every 30 degrees. Each
// release near a number records (number, direction) against the next step of the
// combination; a wrong step resets the input a second later, the last right one opens the
// lock and stops the dial.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIRotateHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class RotateSafeLock : public engine::Component {
 public:
  enum class RotationDirection { None = 0, Clockwise = 1, CounterClockwise = -1 };

  struct CombinationStep {
    int Number = 0;     // 0..11
    int Direction = 0;  // a RotationDirection value
    CombinationStep() = default;
    CombinationStep(int number, int direction) : Number(number), Direction(direction) {}
    // "3 Right", "7 Left".
    std::string ToString() const;
    bool operator==(const CombinationStep&) const = default;
  };

  engine::Handle<UI::UIRotateHandler> _rotateHandler;  // none: the one on this object
  std::vector<CombinationStep> _correctCombination{{3, 1}, {9, -1}, {5, 1}};
  engine::Handle<engine::UiText> _currentNumberText, _sequenceText, _hintText;
  engine::Handle<engine::UiButton> _resetButton, _hintButton;
  engine::Handle<engine::Object> _unlockPanel;
  std::vector<engine::Handle<engine::UiImage>> _numberMarkers;  // index = number; 12 expected
  engine::Color _markerInactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _markerActiveColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _markerCorrectColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _markerIncorrectColor{1.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<engine::AudioClip> _tickSound, _correctStepSound, _incorrectSound, _unlockSound;
  float _snapTolerance = 8.0f;
  float _minRotationForDirection = 10.0f;
  bool _allowMidReset = true;
  bool _hintsEnabled = true;

  void ResetCombination();
  void SetCombination(const std::vector<CombinationStep>& steps);
  void ShowHint();
  int GetHintsUsed() const { return _hintsUsed; }
  bool IsUnlocked() const { return _isUnlocked; }
  static std::string GetCombinationString(const std::vector<CombinationStep>& steps);

  // The number under the pointer for a current (unwrapped) angle.
  static int NumberAt(float angle);
  const std::vector<CombinationStep>& InputSequence() const { return _inputSequence; }
  int CurrentNumber() const { return _currentNumber; }
  RotationDirection CurrentDirection() const { return _currentDirection; }
  int CurrentStepIndex() const { return _currentStepIndex; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnRotationStart();
  void OnRotation(float delta);
  void OnRotationEnd();
  void UpdateCurrentNumber();
  void HighlightNumber(int number);
  void ColourMarker(int number, const engine::Color& color);
  void ColourAll(const engine::Color& color);
  void AnimateToAngle(float target);
  void ValidateStep();
  void OnUnlocked();
  void UpdateUI();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

  std::vector<CombinationStep> _inputSequence;
  int _currentStepIndex = 0;
  int _currentNumber = 0;
  RotationDirection _currentDirection = RotationDirection::None;
  float _totalRotation = 0.0f;
  bool _isRotating = false;
  bool _isUnlocked = false;
  int _hintsUsed = 0;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _snapAngleTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
