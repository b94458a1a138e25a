#pragma once
// What the tutorial engine is given and what its steps make: triggers, completions,
// highlight providers, the context, the flag store and the presenter with its optional
// faces (focus holes, relayout, overlay taps, presentation hooks; found on the presenter object).

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "tutorial/engine/StepRuntime.h"
#include "tutorial/engine/TutorialFocus.h"

namespace engine {
class UiRect;
}

namespace BaseUI::Tutorial {

class TutorialStep;

// Calls onFire at most once per arming, never after Disarm.
class IStepTrigger {
 public:
  virtual ~IStepTrigger() = default;
  virtual void Arm(StepRuntime& runtime, engine::Action<> onFire) = 0;
  virtual void Disarm() = 0;
};

// Calls onComplete at most once; End releases what Begin took and may run more than once.
class IStepCompletion {
 public:
  virtual ~IStepCompletion() = default;
  virtual void Begin(StepRuntime& runtime, engine::Action<> onComplete) = 0;
  virtual void End() = 0;
};

class IHighlightTargetProvider {
 public:
  virtual ~IHighlightTargetProvider() = default;
  virtual void Apply(StepRuntime& runtime) = 0;
  virtual void Clear() = 0;
  // Finds the targets again after the screen changed shape. A provider whose Apply also acts
  // on the game (a pulse) leaves the act out here.
  virtual void Reapply(StepRuntime& runtime) { Apply(runtime); }
};

class ITutorialContext {
 public:
  virtual ~ITutorialContext() = default;
  virtual int CurrentLevelIndex() = 0;
  virtual bool IsFirstPlay() = 0;
  virtual TransformList GetExtraHighlights(const std::string& stepId) = 0;
};

class ITutorialFlags {
 public:
  virtual ~ITutorialFlags() = default;
  virtual bool WasShown(const std::string& stepId) = 0;
  virtual void MarkShown(const std::string& stepId) = 0;
  virtual void Reset(const std::string& stepId) = 0;
  virtual void ResetAll(const std::vector<std::string>* stepIds) = 0;
};

using UiTarget = engine::Handle<engine::UiRect>;

class ITutorialPresenter {
 public:
  virtual ~ITutorialPresenter() = default;
  virtual void ShowHint(TutorialStep* step, UiTarget target) = 0;
  virtual void HideHint() = 0;
  virtual void ShowHand(TutorialStep* step, bool hasWorldTarget, engine::Vector3 worldCenter, engine::Vector3 worldSize,
                        UiTarget uiTarget) = 0;
  virtual void HideHand() = 0;
  virtual void ShowOverlay(TutorialOverlayMode mode, engine::Vector2 padding, UiTarget uiTarget, bool hasWorldTarget,
                           engine::Vector3 worldCenter, engine::Vector3 worldSize, TransformList extraHighlights) = 0;
  virtual void HideOverlay() = 0;
  virtual void SetRaycastBlocked(bool blocked, bool allowBoosterUI) = 0;
};

class ITutorialFocusPresenter {
 public:
  virtual ~ITutorialFocusPresenter() = default;
  virtual void ShowFocus(TutorialStep* step, const std::vector<TutorialFocus>& focus) = 0;
};

// Optional: moves the hand and the hint of a running step to its targets found again after the
// screen changed shape, without showing them anew (no pop, no sound).
class ITutorialRelayoutPresenter {
 public:
  virtual ~ITutorialRelayoutPresenter() = default;
  // handHasTarget: the step shows a hand and a target for it was found.
  virtual void Relayout(TutorialStep* step, bool handHasTarget, UiTarget uiTarget) = 0;
};

class ITutorialTapSource {
 public:
  virtual ~ITutorialTapSource() = default;
  // Raised when the player taps the blocking overlay, with the screen position.
  virtual engine::Event<engine::Vector2>& OverlayTapped() = 0;
};

class ITutorialStepPresentationHook {
 public:
  virtual ~ITutorialStepPresentationHook() = default;
  virtual void OnStepPresentationBegin(TutorialStep* step) = 0;
  virtual void OnStepPresentationEnd(TutorialStep* step) = 0;
};

}  // namespace BaseUI::Tutorial
