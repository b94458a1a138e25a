/*
 * Declares the lesson steps as tunable data plus factories: public fields hold the settings,
 * ApplyDefaults overwrites many of them, and the Create methods read them when the engine arms or
 * starts a step. Changing a field therefore affects the next objects made, not those already
 * handed out.
 */
#pragma once
// The game's four lessons: fire the cannon, read the balls left, tap a booster button and
// watch what the booster does. Each arming makes fresh trigger, completion and highlight.

#include <memory>

#include "core/BoosterId.h"
#include "tutorial/game/QuorvelTutorialStep.h"

namespace Quorvel::Tutorial {

class FireCannonStep final : public QuorvelTutorialStep {
 public:
  // The lesson ends on a shot, so the player must be able to fire while it runs.
  bool LocksGameplayInput() const override { return false; }
  void ApplyDefaults() override;
  std::shared_ptr<BaseUI::Tutorial::IStepTrigger> CreateTrigger() override;
  std::shared_ptr<BaseUI::Tutorial::IStepCompletion> CreateCompletion() override;
  std::shared_ptr<BaseUI::Tutorial::IHighlightTargetProvider> CreateHighlight() override;
};

class BallsLeftStep final : public QuorvelTutorialStep {
 public:
  // The window includes both levels. If minLevel is above maxLevel, no level fits and the step
  // cannot play.
  int minLevel = 2;
  int maxLevel = 3;
  // Passed to the overlay tap completion; the timeout uses autoCloseSeconds instead.
  float minReadSeconds = 0.6f;
  float autoCloseSeconds = 8.0f;

  static bool IsInLevelWindow(int level, int minLevel, int maxLevel) { return minLevel <= level && level <= maxLevel; }
  // No ball in flight, objects remaining and shots left.
  static bool IsGoodMoment(IQuorvelTutorialContext* ctx);

  bool CanPlay(BaseUI::Tutorial::ITutorialContext* context) override;
  void ApplyDefaults() override;
  std::shared_ptr<BaseUI::Tutorial::IStepTrigger> CreateTrigger() override;
  std::shared_ptr<BaseUI::Tutorial::IStepCompletion> CreateCompletion() override;
  std::shared_ptr<BaseUI::Tutorial::IHighlightTargetProvider> CreateHighlight() override;
};

// Also exposes its booster and gift through IBoosterLessonStep, so code holding that interface can
// read them without knowing this class.
class BoosterTapStep final : public QuorvelTutorialStep, public IBoosterLessonStep {
 public:
  Boosters::BoosterId booster = Boosters::BoosterId::Bomb;
  // Handed to the lesson trigger when it is created.
  bool grantChargeIfEmpty = true;
  // Not passed to the trigger; it is read through GiftCharges.
  int giftCharges = 3;

  Boosters::BoosterId Booster() const override { return booster; }
  int GiftCharges() const override { return giftCharges; }

  std::string ResolvedStepId() const override;
  std::string ResolveHintText() const override;
  std::string ResolveHintKeyword() const override;
  bool CanPlay(BaseUI::Tutorial::ITutorialContext* context) override;
  void ApplyDefaults() override;
  std::shared_ptr<BaseUI::Tutorial::IStepTrigger> CreateTrigger() override;
  std::shared_ptr<BaseUI::Tutorial::IStepCompletion> CreateCompletion() override;
  std::shared_ptr<BaseUI::Tutorial::IHighlightTargetProvider> CreateHighlight() override;
};

// Plays only while the booster is in use, and has no gift or lesson interface of its own.
class BoosterExplainStep final : public QuorvelTutorialStep {
 public:
  Boosters::BoosterId booster = Boosters::BoosterId::Bomb;
  // Upper limit on how long the explanation stays if no shot or booster change comes.
  float autoCloseSeconds = 7.0f;
  // When false, only the booster button is highlighted, and the two other cannon fields have no
  // effect.
  bool focusCannon = true;
  bool cannonSilhouette = true;
  // Applies to the cannon's hole alone; the button's hole uses the step's focusScale.
  float cannonFocusScale = 0.8f;

  std::string ResolvedStepId() const override;
  std::string ResolveHintText() const override;
  std::string ResolveHintKeyword() const override;
  // The booster is active or awaiting its target tap.
  bool CanPlay(BaseUI::Tutorial::ITutorialContext* context) override;
  void ApplyDefaults() override;
  std::shared_ptr<BaseUI::Tutorial::IStepTrigger> CreateTrigger() override;
  std::shared_ptr<BaseUI::Tutorial::IStepCompletion> CreateCompletion() override;
  std::shared_ptr<BaseUI::Tutorial::IHighlightTargetProvider> CreateHighlight() override;
};

}  // namespace Quorvel::Tutorial
