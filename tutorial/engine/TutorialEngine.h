#pragma once
// The game-neutral tutorial walker. Once per level it arms the trigger of the first step of
// the sequence that may play there; when the trigger fires it presents the step (tap
// blocking, highlight, overlay or focus holes, hand, hint), begins the step's completion,
// and when that completes records a Once step as shown and arms the next eligible step.
//
// Context, presenter and flags are not owned: the runner that owns the engine keeps them
// alive as long as the engine. A presenter that is an engine component (or any
// engine::LivenessSource) and is gone reads as missing. Main thread only; triggers and
// completions may call back synchronously from inside Arm and Begin.

#include <memory>
#include <string>

#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "tutorial/engine/StepRuntime.h"
#include "tutorial/engine/TutorialInterfaces.h"
#include "tutorial/engine/TutorialSequence.h"

namespace BaseUI::Tutorial {

class TutorialEngine {
 public:
  using StepPtr = std::shared_ptr<TutorialStep>;

  TutorialEngine();

  bool LogEnabled = false;

  void Initialize(std::shared_ptr<TutorialSequence> sequence, ITutorialContext* context, ITutorialPresenter* presenter,
                  ITutorialFlags* flags);
  // Starts the walk of the level from the first step.
  void OnLevelReady(int levelIndex);
  // Ends whatever is armed or running; a running step ends with StepEnded(step, false).
  void Abort();
  // The screen changed shape: a running step's targets are found again and its holes, hand
  // and hint moved to them. Nothing without a running step.
  void RefreshLayout();

  bool IsRunning() const { return isRunning; }
  bool IsInitialized() const { return initialized; }
  StepPtr ActiveStep() const { return isRunning ? _runtime.Step : nullptr; }
  int Cursor() const { return cursor; }
  const StepRuntime& Runtime() const { return _runtime; }
  const std::shared_ptr<TutorialSequence>& Sequence() const { return _sequence; }

  engine::Event<StepPtr>& StepStarted() { return _stepStarted; }
  engine::Event<StepPtr, bool>& StepEnded() { return _stepEnded; }

 private:
  void AdvanceAndArm(int levelIndex);
  bool ShouldPlay(const TutorialStep& step);
  void ArmStep(const StepPtr& step);
  void OnTriggerFired();
  void ShowOrHideHand(TutorialStep& step);
  bool HandHasTarget(const TutorialStep& step) const;
  void PresentHighlight(TutorialStep& step, ITutorialPresenter& presenter);
  void OnStepCompleted();
  void Log(const std::string& message) const;
  ITutorialPresenter* Presenter() const;
  void WriteRuntimeDependencies();
  void DropArmedTrigger();
  void DropActiveParts();
  static void HidePresentation(ITutorialPresenter* presenter);
  int StepCount() const;

  std::shared_ptr<TutorialSequence> _sequence;
  ITutorialContext* _context = nullptr;
  ITutorialPresenter* _presenter = nullptr;
  engine::LivenessToken _presenterLiveness;
  bool _presenterTracked = false;
  ITutorialFlags* _flags = nullptr;
  StepRuntime _runtime;
  std::shared_ptr<IStepTrigger> _armedTrigger;
  std::shared_ptr<IStepCompletion> _activeCompletion;
  std::shared_ptr<IHighlightTargetProvider> _activeHighlight;
  int cursor = 0;
  bool isRunning = false;
  bool initialized = false;
  engine::Event<StepPtr> _stepStarted;
  engine::Event<StepPtr, bool> _stepEnded;
};

}  // namespace BaseUI::Tutorial
