/*
 * Works out everything a blow causes from a context, the object's response and the share of speed
 * the ball keeps. Solve derives one strength from speed and the impulse scales, feeds it to damage
 * and push, takes torque from the finished push, then computes a ball velocity for a break and,
 * where it applies, one for survival. The caller picks between the two once it knows whether the
 * object broke.
 */
#include "gameplay/ball/BallImpactSolver.h"

#include <algorithm>
#include <stdexcept>

#include "core/ImpactMath.h"
#include "engine/math/Maths.h"

namespace Quorvel::Gameplay {

using engine::Vector3;
using Impact::ImpactContext;
using Impact::ImpactMath;
using Impact::ImpactOutcome;
using Impact::ObjectImpactResponse;

namespace {

// d turned towards the mirror direction about the normal, length kept, then normalised.
Vector3 TurnTowardsMirror(const Vector3& d, const Vector3& n, float degrees) {
  // Reflection about the unit normal: d (0.6, -0.8, 0) on n (0, 1, 0) gives (0.6, 0.8, 0).
  const Vector3 mirror = d - n * (2.0f * Vector3::Dot(n, d));
  return engine::RotateTowards(d, mirror, degrees * engine::Deg2Rad, 0.0f).normalized();
}

}  // namespace

BallImpactSolver::BallImpactSolver(std::shared_ptr<const BallConfig> config) : _config(std::move(config)) {
  // Tests the member because the parameter has been moved from. Every later method dereferences it
  // unchecked.
  if (!_config) throw std::invalid_argument("config");
}

ImpactOutcome BallImpactSolver::Solve(const ImpactContext& context, const ObjectImpactResponse& response,
                                      float ballSpeedRetained) {
  const BallConfig& config = *_config;
  ImpactOutcome outcome;
  const float strength = context.Speed * config.impactImpulseScale * context.BallImpulseScale;
  outcome.Damage = ResolveDamage(context, strength);
  // ResolvePush also fills PushStrength, and the torque below needs the finished push, so this
  // call comes first.
  outcome.Push = ResolvePush(context, response, strength, outcome.PushStrength);
  if (response.spin > 0.0f) {
    outcome.Torque = ImpactMath::ResolveTorque(context.Point - context.TargetCenterOfMass, outcome.Push, response.spin,
                                               response.ResolvedSpinLeverLimit());
  }
  const float pen = std::max(config.penetrationBonus, context.BallPenetration);
  // Penetration closes part of the gap to full speed: 0.6 kept with pen 0.5 becomes 0.6 + 0.4 *
  // 0.5 = 0.8.
  const float retained =
      pen > 0.0f ? ballSpeedRetained + (1.0f - ballSpeedRetained) * engine::Clamp01(pen) : ballSpeedRetained;
  outcome.BallVelocityOnBreak = ResolveBrokenBallVelocity(context, response, retained, pen);
  // At pen 1 or more the outcome leaves the ball's velocity alone even if the object survives.
  if (response.AffectsBallOnSurvive() && pen < 1.0f) {
    outcome.AffectsBallOnSurvive = true;
    outcome.BallVelocityOnSurvive = ResolveSurvivedBallVelocity(context, response, pen);
  }
  return outcome;
}

Vector3 BallImpactSolver::ResolveDamage(const ImpactContext& context, float strength) const {
  return context.Direction * (strength * (context.IsFirstHit ? _config->firstHitBoom : 1.0f));
}

Vector3 BallImpactSolver::ResolvePush(const ImpactContext& context, const ObjectImpactResponse& response,
                                      float strength, float& pushStrength) const {
  const BallConfig& config = *_config;
  Vector3 push = context.Direction * strength;
  // The bias adds to the push rather than turning it: (0, 0, 10) with bias 0.2 becomes (0, -2,
  // 10).
  push += Vector3::down() * (push.magnitude() * config.impactDownBias);
  if (response.pushBonus > 0.0f) push *= 1.0f + response.pushBonus;
  if (config.pushPower > 0.0f && !engine::Approximately(config.pushPower, 1.0f)) push *= config.pushPower;
  // The ceiling comes after the bonuses, so pushBonus and pushPower cannot lift the push above it.
  push = ImpactMath::ClampImpulse(push, config.ResolvedMaxPushImpulse() * context.BallPushCeilingScale);
  // Measured before mass compensation, so the reported strength does not depend on the target's
  // mass.
  pushStrength = push.magnitude();
  if (response.massCompensation > 0.0f) {
    push = ImpactMath::CompensateForMass(push, context.TargetMass, config.pushReferenceMass, response.massCompensation);
  }
  return push;
}

Vector3 BallImpactSolver::ResolveBrokenBallVelocity(const ImpactContext& context, const ObjectImpactResponse& response,
                                                    float retained, float pen) {
  Vector3 d = context.Direction;
  const float angle = (1.0f - engine::Clamp01(pen)) * response.breakDeflectDegrees;
  if (angle > 0.0f) {
    // Without a usable normal the hit counts as head-on, which makes grazing 0 and leaves the
    // direction unturned.
    const Vector3 n = context.Normal.sqrMagnitude() > 0.001f ? context.Normal : Vector3(-d);
    // 0 for a head-on hit and 1 for one along the surface: a dot product of -0.6 gives 0.4, so an
    // angle of 30 degrees turns by at most 12.
    const float grazing = 1.0f - engine::Clamp01(-Vector3::Dot(n, d));
    d = TurnTowardsMirror(d, n, angle * grazing);
  }
  return d * (context.Speed * retained);
}

Vector3 BallImpactSolver::ResolveSurvivedBallVelocity(const ImpactContext& context,
                                                      const ObjectImpactResponse& response, float pen) {
  const Vector3 n = context.Normal.sqrMagnitude() > 0.001f ? context.Normal : Vector3(-context.Direction);
  const float resist = 1.0f - engine::Clamp01(pen);
  // A rebound replaces the deflection and speed loss below; the two are not combined.
  if (resist * response.bounciness > 0.0f) {
    return ResolveReboundedBallVelocity(context, response, n, resist * response.bounciness, resist);
  }
  Vector3 d = context.Direction;
  if (resist * response.deflectDegrees > 0.0f) d = TurnTowardsMirror(d, n, resist * response.deflectDegrees);
  return d * (context.Speed * (1.0f - engine::Clamp01(resist * response.survivedSpeedLoss)));
}

Vector3 BallImpactSolver::ResolveReboundedBallVelocity(const ImpactContext& context,
                                                       const ObjectImpactResponse& response, const Vector3& n,
                                                       float bounciness, float resist) {
  const Vector3 v = context.Direction * context.Speed;
  const float vn = Vector3::Dot(n, v);
  // The part of the velocity going into the surface; zero when the ball already moves away, so
  // such a ball is slowed by friction but not bounced.
  const Vector3 c = vn < 0.0f ? n * vn : Vector3::zero();
  const float keep = 1.0f - engine::Clamp01(response.surfaceFriction * resist);
  // Friction acts along the surface and bounciness reverses the inward part: v (3, -4, 0) on n (0,
  // 1, 0) with keep 0.9 and bounciness 0.5 gives (2.7, 2, 0).
  return (v - c) * keep - c * bounciness;
}

}  // namespace Quorvel::Gameplay
