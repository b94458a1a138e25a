#pragma once
// A step-by-step tutorial over the screen: each step darkens the screen, moves a highlight box
// over one area registered as a screen region, shows an instruction, and ends on a touch of the
// area or after a set time.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/navigation/ScreenRegion.h"

namespace CoreModules::InputManagerSystem::Examples {

struct TutorialStep {
  std::string regionName;
  engine::Rect regionBounds;
  std::string instructionText;
  bool requireTouch = false;
  float autoAdvanceDuration = 0.0f;
};

class TutorialSystem : public engine::Component {
 public:
  engine::Handle<Navigation::ScreenRegion> _screenRegion;
  std::vector<TutorialStep> _tutorialSteps;
  engine::Handle<engine::UiImage> _dimOverlay;
  engine::Handle<engine::UiRect> _highlightBox;
  engine::Handle<engine::UiText> _instructionText;
  engine::Handle<engine::UiButton> _skipButton;
  engine::Color _dimColor{0, 0, 0, 0.7f};
  float _animationDuration = 0.3f;
  bool _blockOutsideTouches = true;
  bool _autoAdvance = true;
  float _advanceDelay = 0.5f;

  void StartTutorial();
  void SkipTutorial();
  void RestartTutorial();
  bool IsTutorialActive() const { return _isTutorialActive; }
  int CurrentStepIndex() const { return _currentStepIndex; }
  bool IsAnimating() const { return _isAnimating; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ShowUI(bool show);
  void Advance();
  void CompleteCurrentStep();
  void StartStep(int index);
  void EndTutorial();
  void Highlight(const engine::Rect& normalized);
  void StepAnimation(float dt);
  // An advance after a wait, only if the same run is still at the same step.
  void ScheduleAdvance(float seconds);
  void OnFingerEnter(const Navigation::FingerRecord& finger, const std::string& region);

  int _currentStepIndex = -1;
  bool _isTutorialActive = false;
  bool _isAnimating = false;
  int _run = 0;
  bool _advancePending = false;
  std::vector<std::string> _ownRegions;  // names this tutorial registered and still holds
  engine::Vector2 _animFromPos, _animFromSize, _animToPos, _animToSize;
  float _animElapsed = 0;
  engine::Subscription _enterSub, _skipSub;
};

}  // namespace CoreModules::InputManagerSystem::Examples
