/*
 * Defines the game's tutorial steps: when each may play, what starts it, what ends it and what it
 * highlights. The engine asks CanPlay while walking the sequence, then uses the Create methods to
 * get the working objects, which are built from the step's fields at that moment. Completions
 * listen for game signals, overlay taps or a timeout, while highlights look up the display through
 * the context when applied. ApplyDefaults fills the fields with each lesson's standard values, and
 * for the booster steps it clears the id and text so that both are derived from the booster.
 */
#include "tutorial/game/GameSteps.h"

#include "core/Signals.h"
#include "engine/format/EnumNames.h"
#include "meta/boosters/BoosterCopy.h"
#include "meta/contracts/IBoosterService.h"
#include "tutorial/engine/Completions.h"
#include "tutorial/engine/CompositeHighlight.h"
#include "tutorial/game/GameHighlights.h"
#include "tutorial/game/GameTriggers.h"

namespace Quorvel::Tutorial {

using namespace BaseUI::Tutorial;
using Boosters::BoosterCopy;
using Boosters::BoosterId;

namespace {

// The name goes into the booster steps' ids, so renaming an enum value changes the id under which
// such a step is known.
std::string BoosterName(BoosterId id) { return std::string(engine::EnumName(id).value_or("")); }

engine::Handle<engine::UiRect> ButtonOf(ITutorialHudAnchors& hud, BoosterId id) { return hud.BoosterButton(id); }

}  // namespace

// ---- FireCannonStep -------------------------------------------------------------------------

void FireCannonStep::ApplyDefaults() {
  stepId = "fire_cannon";
  hintText = "Tap on items to fire the cannon";
  // Ties the lesson to level 1; the other lessons use 0 and leave the choice to CanPlay.
  levelIndex = 1;
  playMode = StepPlayMode::Once;
  showHand = false;
  hintAnchor = HintAnchor::BelowTarget;
  hintStyle = HintStyle::Large;
  overlayMode = TutorialOverlayMode::FourPanelHole;
  spotlightPadding = engine::Vector2(24.0f, 24.0f);
  // Input is blocked around the stage, but StageFocusHighlight makes a pass-through hole, so the
  // tap that fires the cannon still gets in.
  blockRaycasts = true;
  startDelay = 0.55f;
  focusScale = 0.95f;
  pillArt = TutorialPillArt::Compact;
  showRing = true;
}

std::shared_ptr<IStepTrigger> FireCannonStep::CreateTrigger() { return std::make_shared<ReadyTrigger>(startDelay); }

std::shared_ptr<IStepCompletion> FireCannonStep::CreateCompletion() {
  // No filter is given: any shot ends the lesson, whatever it hits.
  return std::make_shared<BusCompletion<Signals::ShotFiredSignal>>();
}

std::shared_ptr<IHighlightTargetProvider> FireCannonStep::CreateHighlight() {
  return std::make_shared<StageFocusHighlight>(focusScale);
}

// ---- BallsLeftStep --------------------------------------------------------------------------

bool BallsLeftStep::IsGoodMoment(IQuorvelTutorialContext* ctx) {
  // The null check comes first, since the other tests read the context. Waiting for balls to land
  // keeps the counter lesson from opening in mid-shot.
  return ctx && !ctx->HasBallsInFlight() && ctx->RemainingObjects() > 0 && ctx->HasShotsLeft();
}

bool BallsLeftStep::CanPlay(ITutorialContext* context) {
  // Both ends are included: with the values 2 and 3, levels 2 and 3 pass while 1 and 4 are
  // refused.
  return context && IsInLevelWindow(context->CurrentLevelIndex(), minLevel, maxLevel);
}

// Sets minLevel but not maxLevel or the two timing fields, so those keep the values they had
// before the call.
void BallsLeftStep::ApplyDefaults() {
  stepId = "balls_left";
  hintText = "This is how many balls you have left";
  levelIndex = 0;
  playMode = StepPlayMode::Once;
  showHand = false;
  hintAnchor = HintAnchor::BelowTarget;
  hintOffset = engine::Vector2(0.0f, -90.0f);
  hintStyle = HintStyle::Large;
  spotlightPadding = engine::Vector2(18.0f, 18.0f);
  blockRaycasts = true;
  startDelay = 0.9f;
  focusScale = 1.05f;
  pillArt = TutorialPillArt::Wide;
  showRing = true;
  minLevel = 2;
}

std::shared_ptr<IStepTrigger> BallsLeftStep::CreateTrigger() {
  // Uses the static check, so the trigger needs no pointer back to this step.
  return std::make_shared<ReadyTrigger>(startDelay, &BallsLeftStep::IsGoodMoment);
}

std::shared_ptr<IStepCompletion> BallsLeftStep::CreateCompletion() {
  // Offers two ways out, a tap on the overlay or the timeout, so the lesson does not hang if the
  // player never taps. The minimum reading time applies to the tap.
  return std::make_shared<AnyCompletion>(std::vector<std::shared_ptr<IStepCompletion>>{
      std::make_shared<OverlayTapCompletion>(minReadSeconds), std::make_shared<TimeoutCompletion>(autoCloseSeconds)});
}

std::shared_ptr<IHighlightTargetProvider> BallsLeftStep::CreateHighlight() {
  return std::make_shared<CompositeHighlight>(std::vector<std::shared_ptr<IHighlightTargetProvider>>{
      std::make_shared<HudFocusHighlight>([](ITutorialHudAnchors& hud) { return hud.MovesCounter(); }, false,
                                          focusScale),
      std::make_shared<ActionHighlight>([](IQuorvelTutorialContext* ctx) {
        // The display can be missing, and ActionHighlight passes the context unchecked, so both
        // are tested here. ActionHighlight ignores a reapply, so a new screen layout does not
        // punch the counter again.
        if (ITutorialHudAnchors* hud = ctx ? ctx->Hud() : nullptr) hud->PunchMovesCounter();
      })});
}

// ---- BoosterTapStep -------------------------------------------------------------------------

std::string BoosterTapStep::ResolvedStepId() const {
  // An id set by hand wins. Otherwise each booster gets its own, so steps for two boosters do not
  // share a shown mark.
  return stepId.empty() ? "booster_tap_" + BoosterName(booster) : stepId;
}

std::string BoosterTapStep::ResolveHintText() const {
  return hintText.empty() ? BoosterCopy::TutorialTapPrompt(booster) : hintText;
}

std::string BoosterTapStep::ResolveHintKeyword() const {
  // The stock keyword is used only when both fields are empty. With custom text and no keyword,
  // the empty keyword is returned, so a stock word is not paired with text that may not contain
  // it.
  return hintKeyword.empty() && hintText.empty() ? BoosterCopy::TutorialTapKeyword(booster) : hintKeyword;
}

bool BoosterTapStep::CanPlay(ITutorialContext* context) {
  IQuorvelTutorialContext* ctx = Ctx(context);
  Boosters::IBoosterService* boosters = ctx ? ctx->Boosters() : nullptr;
  if (!boosters) return false;
  // The lesson teaches switching the booster on, so it is refused once a lesson was taken, while
  // the booster is locked, or when it is already active.
  if (ctx->BoosterLessonTaken() || !boosters->IsUnlocked(booster) || boosters->IsActive(booster)) return false;
  ITutorialHudAnchors* hud = ctx->Hud();
  // A missing display does not refuse the step, but a display without this booster's button does.
  if (!hud) return true;
  return static_cast<bool>(hud->BoosterButton(booster));
}

// Leaves booster and grantChargeIfEmpty alone, so a step already set up for one booster keeps it
// when the defaults are applied.
void BoosterTapStep::ApplyDefaults() {
  stepId.clear();
  hintText.clear();
  levelIndex = 0;
  playMode = StepPlayMode::Once;
  showHand = true;
  handOffset = engine::Vector2(0.0f, 26.0f);
  hintAnchor = HintAnchor::Center;
  hintOffset = engine::Vector2(0.0f, 20.0f);
  hintStyle = HintStyle::Small;
  spotlightPadding = engine::Vector2(10.0f, 10.0f);
  blockRaycasts = true;
  allowBoosterRaycasters = true;
  startDelay = 0.6f;
  pillArt = TutorialPillArt::Compact;
  showRing = false;
  giftCharges = 3;
}

std::shared_ptr<IStepTrigger> BoosterTapStep::CreateTrigger() {
  return std::make_shared<BoosterLessonTrigger>(booster, startDelay, grantChargeIfEmpty);
}

std::shared_ptr<IStepCompletion> BoosterTapStep::CreateCompletion() {
  const int id = static_cast<int>(booster);
  // The signal carries the booster as an int, hence the cast. Both tests matter: another booster
  // switching on, or this one switching off, does not end the lesson. The id is captured by value,
  // so the filter does not depend on the step.
  return std::make_shared<BusCompletion<Signals::BoosterStateChangedSignal>>(
      [id](const Signals::BoosterStateChangedSignal& s) { return s.BoosterId == id && s.IsActive; });
}

std::shared_ptr<IHighlightTargetProvider> BoosterTapStep::CreateHighlight() {
  const BoosterId id = booster;
  // The hole passes taps through, because the lesson can end only if the button itself receives
  // the tap while the rest is blocked.
  return std::make_shared<HudFocusHighlight>([id](ITutorialHudAnchors& hud) { return ButtonOf(hud, id); }, true,
                                             focusScale);
}

// ---- BoosterExplainStep ---------------------------------------------------------------------

std::string BoosterExplainStep::ResolvedStepId() const {
  return stepId.empty() ? "booster_explain_" + BoosterName(booster) : stepId;
}

std::string BoosterExplainStep::ResolveHintText() const {
  return hintText.empty() ? BoosterCopy::Description(booster) : hintText;
}

std::string BoosterExplainStep::ResolveHintKeyword() const {
  return hintKeyword.empty() && hintText.empty() ? BoosterCopy::TutorialKeyword(booster) : hintKeyword;
}

bool BoosterExplainStep::CanPlay(ITutorialContext* context) {
  IQuorvelTutorialContext* ctx = Ctx(context);
  Boosters::IBoosterService* boosters = ctx ? ctx->Boosters() : nullptr;
  // A booster that still waits for its target counts too, so the explanation can appear before the
  // player has chosen one. The engine skips a step that cannot play for the rest of the level, so
  // this step belongs after the one that switches the booster on.
  return boosters && (boosters->IsActive(booster) || boosters->IsAwaitingTarget(booster));
}

void BoosterExplainStep::ApplyDefaults() {
  stepId.clear();
  hintText.clear();
  levelIndex = 0;
  playMode = StepPlayMode::Once;
  showHand = false;
  hintAnchor = HintAnchor::Center;
  hintOffset = engine::Vector2(0.0f, 20.0f);
  hintStyle = HintStyle::Small;
  spotlightPadding = engine::Vector2(10.0f, 10.0f);
  // Nothing is blocked, since the player is expected to use the booster while reading.
  blockRaycasts = false;
  startDelay = 0.3f;
  showRing = false;
  focusCannon = true;
  cannonSilhouette = true;
}

std::shared_ptr<IStepTrigger> BoosterExplainStep::CreateTrigger() {
  // The trigger only lives while the step is armed, and the step asset outlives it.
  return std::make_shared<ReadyTrigger>(startDelay, [this](IQuorvelTutorialContext* ctx) { return CanPlay(ctx); });
}

std::shared_ptr<IStepCompletion> BoosterExplainStep::CreateCompletion() {
  const int id = static_cast<int>(booster);
  // Unlike the tap lesson, the signal filter ignores IsActive: this booster switching off also
  // ends the explanation. A shot or the timeout does so as well.
  return std::make_shared<AnyCompletion>(std::vector<std::shared_ptr<IStepCompletion>>{
      std::make_shared<BusCompletion<Signals::ShotFiredSignal>>(),
      std::make_shared<BusCompletion<Signals::BoosterStateChangedSignal>>(
          [id](const Signals::BoosterStateChangedSignal& s) { return s.BoosterId == id; }),
      std::make_shared<TimeoutCompletion>(autoCloseSeconds)});
}

std::shared_ptr<IHighlightTargetProvider> BoosterExplainStep::CreateHighlight() {
  const BoosterId id = booster;
  // The button comes first, so it takes the UI target and the first free hole; the cannon's hole
  // is added after it and sets no target.
  std::vector<std::shared_ptr<IHighlightTargetProvider>> parts{std::make_shared<HudFocusHighlight>(
      [id](ITutorialHudAnchors& hud) { return ButtonOf(hud, id); }, true, focusScale)};
  if (focusCannon) parts.push_back(std::make_shared<CannonFocusHighlight>(true, cannonFocusScale, cannonSilhouette));
  return std::make_shared<CompositeHighlight>(std::move(parts));
}

}  // namespace Quorvel::Tutorial
