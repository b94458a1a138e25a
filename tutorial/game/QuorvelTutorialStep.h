#pragma once
// The base of the game's steps: a start delay, the hole scale, the hint keyword and pill
// art, the ring, and whether the step locks gameplay input while it runs.

#include <string>

#include "tutorial/engine/TutorialStep.h"
#include "tutorial/game/IQuorvelTutorialContext.h"

namespace Quorvel::Tutorial {

enum class TutorialPillArt : int { Compact = 0, Wide = 1 };

// A step that supplies its own hint text and keyword.
class ITutorialHintSource {
 public:
  virtual ~ITutorialHintSource() = default;
  virtual std::string ResolveHintText() const = 0;
  virtual std::string ResolveHintKeyword() const = 0;
};

// A step that teaches a booster and earns its one-time gift.
class IBoosterLessonStep {
 public:
  virtual ~IBoosterLessonStep() = default;
  virtual Boosters::BoosterId Booster() const = 0;
  virtual int GiftCharges() const = 0;
};

class QuorvelTutorialStep : public BaseUI::Tutorial::TutorialStep, public ITutorialHintSource {
 public:
  float startDelay = 0.35f;
  float focusScale = 1.0f;
  std::string hintKeyword;
  TutorialPillArt pillArt = TutorialPillArt::Compact;
  bool showRing = false;

  virtual bool LocksGameplayInput() const { return blockRaycasts; }
  std::string ResolveHintText() const override { return hintText; }
  std::string ResolveHintKeyword() const override { return hintKeyword; }
  // Writes the authored defaults (the default sequence, an editor reset).
  virtual void ApplyDefaults() = 0;

  static IQuorvelTutorialContext* Ctx(BaseUI::Tutorial::ITutorialContext* context) {
    return dynamic_cast<IQuorvelTutorialContext*>(context);
  }
};

}  // namespace Quorvel::Tutorial
