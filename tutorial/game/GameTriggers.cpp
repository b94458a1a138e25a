/*
 * ReadyTrigger turns a delay and a combined condition into one inner DelayTrigger. When that
 * fires, Prepare runs first and the step's callback second, so a booster lesson has taken its slot
 * and received any needed charge before its step starts.
 */
#include "tutorial/game/GameTriggers.h"

#include "meta/contracts/IBoosterService.h"
#include "meta/economy/ResourceAnalytics.h"

namespace Quorvel::Tutorial {

ReadyTrigger::ReadyTrigger(float delaySeconds, Validity stillValid)
    : _delay(delaySeconds), _stillValid(std::move(stillValid)) {}

void ReadyTrigger::Arm(BaseUI::Tutorial::StepRuntime& runtime, engine::Action<> onFire) {
  IQuorvelTutorialContext* ctx = dynamic_cast<IQuorvelTutorialContext*>(runtime.Context);
  // Arming again replaces an earlier wait, so one trigger never has two inner delays running.
  Disarm();
  _inner = std::make_shared<BaseUI::Tutorial::DelayTrigger>(
      _delay, [this, ctx] { return TutorialReadiness::IsReady(ctx) && StillValid(ctx); }, 0.2f);
  // A second reference keeps the inner trigger alive through its own Arm, even if Disarm clears
  // _inner meanwhile.
  const auto inner = _inner;
  inner->Arm(runtime, engine::Action<>::WithLiveness(Liveness(), [this, ctx, fire = std::move(onFire)] {
    Prepare(ctx);
    if (fire) fire();
  }));
}

void ReadyTrigger::Disarm() {
  // Moving _inner out first leaves it null, so a nested Disarm finds nothing to do.
  if (const auto inner = std::move(_inner)) inner->Disarm();
  _inner.reset();
}

bool ReadyTrigger::StillValid(IQuorvelTutorialContext* ctx) { return _stillValid ? _stillValid(ctx) : true; }

bool BoosterLessonTrigger::StillValid(IQuorvelTutorialContext* ctx) {
  if (!ctx) return false;
  Boosters::IBoosterService* boosters = ctx->Boosters();
  if (!boosters) return false;
  return boosters->IsUnlocked(_id) && !boosters->IsActive(_id) && !boosters->AwaitingTargetTap();
}

void BoosterLessonTrigger::Prepare(IQuorvelTutorialContext* ctx) {
  if (!ctx) return;
  ctx->SetBoosterLessonTaken(true);
  Boosters::IBoosterService* boosters = ctx->Boosters();
  if (!_grantIfEmpty || !boosters || boosters->Charges(_id) >= 1) return;
  boosters->GrantCharges(_id, 1);
  Meta::ResourceAnalytics::EarnBooster(_id, 1, "tutorial", boosters->Charges(_id));
}

}  // namespace Quorvel::Tutorial
