#pragma once
// A step of a tutorial sequence: an asset that says on which level it may play, how it is
// presented (hand, hint, overlay, tap blocking) and makes, for every arming, a fresh
// trigger, completion and highlight.

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "tutorial/engine/TutorialEnums.h"

namespace BaseUI::Tutorial {

class IStepTrigger;
class IStepCompletion;
class IHighlightTargetProvider;
class ITutorialContext;

class TutorialStep {
 public:
  virtual ~TutorialStep() = default;

  std::string name;  // the asset's name

  std::string stepId;
  int levelIndex = 1;  // 0 or less: every level
  StepPlayMode playMode = StepPlayMode::InheritSequence;
  bool showHand = true;
  HandKind handKind = HandKind::Auto;
  engine::Vector2 handOffset;
  float handRotation = 0.0f;
  bool parentHandToTarget = false;
  std::string handUISortingLayer;
  int handUISortingOrder = 0;
  engine::Vector3 handWorldOffset;
  engine::Vector3 handWorldEuler;
  bool overrideHandWorldLayer = false;
  int handWorldLayer = 0;
  int handWorldSortingOrder = 1000;
  std::string handAnimation;
  bool showHint = true;
  std::string hintText;
  HintAnchor hintAnchor = HintAnchor::BottomCenter;
  engine::Vector2 hintOffset;
  HintStyle hintStyle = HintStyle::Large;
  bool largeHintBackground = true;
  bool smallHintBob = true;
  bool smallHintPulse = false;
  TutorialOverlayMode overlayMode = TutorialOverlayMode::FourPanelHole;
  engine::Vector2 spotlightPadding;  // (0, 0): the presenter's default
  bool blockRaycasts = false;
  bool allowBoosterRaycasters = false;

  virtual std::string ResolvedStepId() const { return stepId; }
  virtual bool CanPlay(ITutorialContext* context) {
    (void)context;
    return true;
  }
  virtual std::shared_ptr<IStepTrigger> CreateTrigger() = 0;
  virtual std::shared_ptr<IStepCompletion> CreateCompletion() = 0;
  virtual std::shared_ptr<IHighlightTargetProvider> CreateHighlight() = 0;

  bool AppliesToAllLevels() const { return levelIndex < 1; }
};

}  // namespace BaseUI::Tutorial
