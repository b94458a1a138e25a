// The ball's side of a blow: context, solve, damage once per shot or reaction, shockwave,
// hit signal and the ball's own velocity afterwards.
#include <algorithm>

#include "core/BreakCause.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Gameplay {

using engine::Vector3;
using Objects::BaseObject;

bool Ball::DamagedThisShot(const BaseObject& target) const {
  for (const auto& damaged : *_damagedThisShot) {
    if (damaged.Get() == &target) return true;
  }
  return false;
}

void Ball::HandleObjectHit(const Vector3& point, const Vector3& normal, BaseObject& target, bool contactIsReliable) {
  // Read once up front, so the context and the signal agree on whether this is the first hit even
  // if a listener or the damage changes the flag.
  const bool hadHit = *_hasHit;
  // The stored velocity of the last step, since the body's current one may already include the
  // collision's own response.
  const Vector3 v = *_velocityLastStep;
  const float speed = v.magnitude();
  // A nearly still ball has no reliable direction, and dividing by its speed could divide by zero.
  const Vector3 direction = speed > 0.001f ? v / speed : Forward();

  engine::RigidBody* targetBody = target.Body();
  // A target without a body counts as mass 1, centred on its position.
  const Impact::ImpactContext context(point, normal, direction, speed, targetBody ? targetBody->Mass() : 1.0f,
                                      targetBody ? targetBody->WorldCenterOfMass() : target.Position(), !hadHit,
                                      *_impulseScale, *_pushCeilingScale, *_penetration);
  const Impact::ObjectImpactResponse& response = target.ImpactResponse();
  const Impact::ImpactOutcome outcome =
      *_impact ? (*_impact)->Solve(context, response, target.BallSpeedRetained()) : Impact::ImpactOutcome{};
  const Objects::ObjectType type = target.Type();
  const float feelWeight = target.FeelWeight();

  // The hit is heard before what it causes, so listeners get the hit and then the break.
  if (*_bus) {
    (*_bus)->Publish(Signals::ObjectHitSignal(point, outcome.Damage.magnitude(), type, !hadHit, feelWeight));
  }

  bool broken = false;
  // A target already damaged this shot only reacts again; it takes no further damage and cannot be
  // counted as a break here.
  if (DamagedThisShot(target)) {
    target.ApplyReaction(outcome, direction);
  } else {
    // Listed before the damage is dealt, so a hit on the same target arriving while ApplyImpact
    // runs already finds it there.
    _damagedThisShot->push_back(engine::HandleOf(target));
    broken = target.ApplyImpact(point, outcome.Damage, Objects::BreakCause::Ball);
    if (!broken) target.ApplyReaction(outcome, direction);
  }

  // Has to follow the damage, because requireBreak needs to know whether the target broke.
  TryEmitShockwave(point, direction, speed, outcome.PushStrength, target, broken);

  engine::RigidBody* body = rb.Get();
  if (broken) {
    ++*_breaksThisShot;
    if (body) body->SetVelocity(outcome.BallVelocityOnBreak);
  } else if (outcome.AffectsBallOnSurvive) {
    // When the object survives and the outcome does not affect the ball, neither branch runs and
    // the body keeps its velocity.
    if (body) {
      body->SetVelocity(outcome.BallVelocityOnSurvive);
      // The move needs a trustworthy contact point and a known radius; otherwise only the velocity
      // changes.
      if (contactIsReliable && *_sweepRadius > 0.0f) {
        // Just outside the surface; the rest of this step's sweep no longer holds.
        body->SetPosition(point + normal * *_sweepRadius);
        *_sweepInvalidated = true;
      }
    }
  }
  *_slowApplied = false;
  MarkHit();
}

void Ball::TryEmitShockwave(const Vector3& point, const Vector3& direction, float speed, float pushStrength,
                            const BaseObject& target, bool broke) {
  if (!*_shockwave || !*_config || pushStrength <= 0.0f) return;
  const BallConfig& cfg = **_config;
  const ShockwaveSettings& settings = cfg.Shockwave();
  if (settings.radius <= 0.0f || settings.strength <= 0.0f) return;
  if (*_shockBursts >= settings.burstsPerShot) return;
  if (settings.requireBreak && !broke) return;
  // With impactSpeed 20 and minSpeedScale 0.5, a ball slower than 10 sets off nothing.
  if (speed < cfg.impactSpeed * settings.minSpeedScale) return;
  ShockwaveContext context;
  context.Center = point;
  context.Direction = direction;
  context.PushStrength = pushStrength;
  context.MaxImpulse = cfg.ResolvedMaxPushImpulse();
  context.ReferenceMass = cfg.pushReferenceMass;
  // Only an Emit that returns more than 0 uses up one of the shot's bursts, so a blow with no
  // effect leaves the allowance intact.
  if ((*_shockwave)->Emit(context, &settings, &target) > 0) ++*_shockBursts;
}

}  // namespace Quorvel::Gameplay
