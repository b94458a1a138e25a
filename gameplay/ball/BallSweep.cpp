// The ball's physics step and its queries: tunnelling guard, the sweep for breakable objects,
// predictive braking, unsticking, rest and the advance of the sweep origin. The step's parts
// are inline in it, so the code a step runs is one piece; what runs only on a hit is not.
#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/pooling/PooledBody.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/ObjectLookup.h"

namespace Quorvel::Gameplay {

using Core::GameLayers;
using engine::Vector3;
using Objects::BaseObject;
using Objects::ObjectLookup;

// Tells whether the ball can really have flown from the last sweep origin to stepEnd, or was put
// there. At a launch speed of 50 and a 0.02 s step the bound is 1 unit times
// MaxBelievableStepFactor, and a longer jump is not swept. It also returns false until an origin
// has been recorded.
inline bool Ball::StepIsTravel(const Vector3& stepEnd) const {
  if (!*_hasSweepOrigin) return false;
  const float step = *_maxFixedStep > 0.0f ? *_maxFixedStep : engine::Time::FixedDeltaTime();
  const float launch = *_config ? (*_config)->launchSpeed : 0.0f;
  // Taking the larger speed and the longer step keeps a slow shot or a short scaled step from
  // shrinking the bound.
  const float bound =
      MaxBelievableStepFactor * std::max(launch, *_shotSpeed) * std::max(step, engine::Time::FixedUnscaledDeltaTime());
  return Vector3(stepEnd - *_lastSweepOrigin).sqrMagnitude() <= bound * bound;
}

// Moves the body back to the crossing when the step went through something, and hands the sweep
// what it can reuse: the travel answer (1 or 0, or -1 when it must be asked again) and whether a
// shared cast exists. It reads the configuration without a null check, so the step must have
// tested it first.
inline Ball::GuardResult Ball::GuardAgainstTunnelling(engine::RigidBody& body, const Vector3& position) {
  GuardResult result;
  if (*_sweepOriginIsMuzzle || !*_hasSweepOrigin || !*_tunnelGuard || (*_config)->disableTunnelGuard) return result;
  const bool travel = StepIsTravel(position);
  result.travel = travel ? 1 : 0;
  if (!travel) return result;
  const float minRadii =
      (*_config)->tunnelGuardMinStepRadii > 0.0f ? (*_config)->tunnelGuardMinStepRadii : DefaultTunnelStepRadii;
  // Most steps are too short for the guard: then neither it nor the shared cast is looked at.
  if (!BallTunnelGuard::Watches(Vector3(position - *_lastSweepOrigin).magnitude(), *_sweepRadius, minRadii)) {
    return result;
  }
  Vector3 corrected;
  // The guard's cast also collects the objects: a sweep of the same segment reads them.
  SharedStepCast* shared = _stepCast->get();
  result.shared = shared != nullptr;
  // Both ends and the radius are the ones the sweep uses later, which is what lets one cast serve
  // both.
  if ((*_tunnelGuard)->TryFindCrossing(*_lastSweepOrigin, position, *_sweepRadius, minRadii, corrected, shared)) {
    body.SetPosition(corrected);
    result.moved = true;
    result.travel = -1;  // asked of the position before the move
  }
  return result;
}

// Returns true when hit or overlap handling ran, which tells the step to read the body and its
// position again. False means that nothing was handled and the old position still holds.
inline bool Ball::SweepForBreakables(engine::RigidBody& body, const Vector3& p, int travel, bool shared) {
  if (!(travel < 0 ? StepIsTravel(p) : travel != 0)) {
    // A jump that is not travel gets no sweep, or the ball would hit objects it never passed.
    // While the origin is still the muzzle, the objects touching the ball there are resolved
    // instead.
    if (!*_sweepOriginIsMuzzle) return false;
    ResolveOverlapsAt(*_lastSweepOrigin);
    return true;
  }
  const Vector3 step = p - *_lastSweepOrigin;
  const float length = step.magnitude();
  // A ball that has hardly moved has no usable direction, and dividing by its length could divide
  // by zero, so an overlap test replaces the cast.
  if (length <= 1e-4f) {
    ResolveOverlapsAt(*_lastSweepOrigin);
    return true;
  }
  const Vector3 dir = step / length;
  if (dir.sqrMagnitude() < 0.5f) return false;

  auto& hits = *_hits;
  // Only this step's guard casts the shared segment.
  int count = shared ? (*_stepCast)->Read(*_lastSweepOrigin, *_sweepRadius, dir, length, GameLayers::ObjectMask, hits)
                     : -1;
  // A negative count means there was no shared cast or its Read gave no answer. Zero is a real
  // answer, "nothing hit", and causes no second cast.
  if (count < 0) {
    count = engine::PhysicsWorld::Current().SphereCastAll(*_lastSweepOrigin, *_sweepRadius, dir, hits, length,
                                                          GameLayers::ObjectMask, engine::QueryTriggers::Ignore);
  }
  if (count <= 0) return false;
  ResolveSweepHits(body, p, dir, count);
  return true;
}

// Handles the hits from near to far, because each one can slow, turn or spend the ball and so
// decide whether the next is reached at all.
void Ball::ResolveSweepHits(engine::RigidBody& body, const Vector3& p, const Vector3& dir, int count) {
  auto& hits = *_hits;
  *_sweepInvalidated = false;
  for (int i = 0; i < count; ++i) {
    // The nearest remaining hit comes forward; equal distances keep buffer order.
    int nearest = i;
    // One selection-sort pass per handled hit: the loop often leaves early, and then the farther
    // hits need no ordering.
    for (int j = i + 1; j < count; ++j) {
      if (hits[static_cast<std::size_t>(j)].distance < hits[static_cast<std::size_t>(nearest)].distance) nearest = j;
    }
    if (nearest != i) std::swap(hits[static_cast<std::size_t>(i)], hits[static_cast<std::size_t>(nearest)]);
    const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];

    BaseObject* object = ObjectLookup::From(hit);
    if (!object || object->IsBroken() || AlreadyResolved(object, p)) continue;
    // At distance 0 or nearly so the sweep began in contact, so the hit's point and normal are not
    // relied on. The object's position and the reversed sweep direction replace them.
    const bool reliable = hit.distance > 1e-4f;
    const Vector3 point = reliable ? hit.point : object->Position();
    const Vector3 normal = reliable ? hit.normal : Vector3(-dir);
    // Recorded before the handling, so the list already holds this object while HandleObjectHit
    // runs.
    _resolvedThisShot->push_back(ResolvedContact{engine::HandleOf(*object), point});
    HandleObjectHit(point, normal, *object, reliable);

    *_velocityLastStep = body.Velocity();
    const float speed = _velocityLastStep->magnitude();
    // The speed test must come before the division by speed below it.
    if (speed < 0.001f || *_sweepInvalidated || i == count - 1) break;
    // The dot product is 1 for a ball flying straight on, 0 after a right-angle turn and -1 when
    // thrown back. Below BounceAbortDot the remaining hits lie on a path the ball no longer
    // follows.
    if (Vector3::Dot(*_velocityLastStep / speed, dir) < BounceAbortDot) break;
    if (*_spent) break;
  }
}

// Stands in for the sweep when there is no segment to cast. An overlap gives neither contact
// point, normal nor distance, so objects are handled in buffer order with their own positions as
// contact points.
void Ball::ResolveOverlapsAt(const Vector3& centre) {
  if (_overlaps->empty() || *_sweepRadius <= 0.0f) return;
  auto& overlaps = *_overlaps;
  const int count = engine::PhysicsWorld::Current().OverlapSphere(centre, *_sweepRadius, overlaps,
                                                                  GameLayers::ObjectMask, engine::QueryTriggers::Ignore);
  if (count <= 0) return;
  Vector3 dir;
  // The direction comes from the last velocity, then the launch velocity, then the ball's facing.
  // The squared limit of 0.5 asks for a speed of about 0.71.
  if (_velocityLastStep->sqrMagnitude() > 0.5f) {
    dir = _velocityLastStep->normalized();
  } else if (_launchVelocity->sqrMagnitude() > 0.5f) {
    dir = _launchVelocity->normalized();
  } else {
    dir = Forward();
  }
  *_sweepInvalidated = false;
  if (*_spent) return;
  engine::RigidBody* body = rb.Get();
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = overlaps[static_cast<std::size_t>(i)];
    BaseObject* object = collider ? ObjectLookup::From(collider) : nullptr;
    if (!object || object->IsBroken() || AlreadyResolved(object, centre)) continue;
    const Vector3 point = object->Position();
    _resolvedThisShot->push_back(ResolvedContact{engine::HandleOf(*object), point});
    HandleObjectHit(point, -dir, *object, false);
    *_velocityLastStep = body ? body->Velocity() : Vector3::zero();
    const float speed = _velocityLastStep->magnitude();
    if (speed < 0.001f || *_sweepInvalidated || i == count - 1) break;
    if (Vector3::Dot(*_velocityLastStep / speed, dir) < BounceAbortDot || *_spent) break;
  }
  std::fill(overlaps.begin(), overlaps.end(), nullptr);
}

// Answers whether this shot has already hit the target, and drops the contacts that may be hit
// again on the way. The loop does not stop at a match, so the whole list is pruned on each call.
bool Ball::AlreadyResolved(const BaseObject* target, const Vector3& ballPosition) {
  const float reArm = ReArmRadii * *_sweepRadius;
  const float reArmSqr = reArm * reArm;
  bool resolved = false;
  auto& contacts = *_resolvedThisShot;
  // Running backwards keeps the indices still to be visited valid after an erase.
  for (std::size_t i = contacts.size(); i-- > 0;) {
    if (CanReArm(contacts[i], reArmSqr, ballPosition)) {
      contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (contacts[i].Target.Get() == target) {
      resolved = true;
    }
  }
  return resolved;
}

// The ball must first leave the recorded contact point by more than the re-arm distance. After
// that a missing, broken, kinematic or slow target re-arms at once, while a fast one must also
// have its bounds that far from the ball.
bool Ball::CanReArm(const ResolvedContact& contact, float reArmSqr, const Vector3& ballPosition) {
  if (Vector3(ballPosition - contact.Point).sqrMagnitude() <= reArmSqr) return false;
  const BaseObject* object = contact.Target.Get();
  if (!object || object->IsBroken()) return true;
  const engine::RigidBody* body = object->Body();
  if (!body || body->IsKinematic() || body->Velocity().sqrMagnitude() <= ReArmTargetSpeed * ReArmTargetSpeed) return true;
  const engine::Collider* collider = object->BodyCollider();
  if (!collider) return true;
  // A fast object travelling with the ball is not hit again while the ball is close to it.
  return collider->WorldBounds().SqrDistance(ballPosition) > reArmSqr;
}

// Casts ahead along the velocity and brakes the ball before it arrives, so that the impact happens
// near the speed chosen for the thing in its way.
inline void Ball::TryPredictiveSlowdown(engine::RigidBody* body, const Vector3& position, float dt) {
  if (*_slowApplied || !body) return;
  if (*_sweepOriginIsMuzzle && !StepIsTravel(position)) return;
  const BallConfig& cfg = **_config;
  const Vector3 v = body->Velocity();
  const float s = v.magnitude();
  const float minScale = cfg.minBrakeScale > 0.0f ? cfg.minBrakeScale : 1.0f;
  // With an impactSpeed of 26 and a minBrakeScale of 0.5, a ball at 13 or less skips the cast.
  if (s <= cfg.impactSpeed * minScale) return;
  const float step = *_maxFixedStep > 0.0f ? *_maxFixedStep : dt;
  // The cast covers the coming step with a margin, but at least lookaheadSteps steps at impact
  // speed: 26 x 0.02 x 3 gives 1.56 units.
  const float castLength = std::max(s * step * StepLeadGuard, cfg.impactSpeed * step * cfg.lookaheadSteps);
  auto& hits = *_hits;
  // This overwrites the buffer the sweep used, so it must run after the sweep's hits are handled.
  const int count = engine::PhysicsWorld::Current().SphereCastAll(position, *_sweepRadius, v / s, hits, castLength,
                                                                  GameLayers::BallSweepMask, engine::QueryTriggers::Ignore);
  if (count <= 0) return;
  int nearest = 0;
  for (int i = 1; i < count; ++i) {
    if (hits[static_cast<std::size_t>(i)].distance < hits[static_cast<std::size_t>(nearest)].distance) nearest = i;
  }
  const float brake = ResolveBrakeSpeed(hits[static_cast<std::size_t>(nearest)]);
  if (s <= brake) return;
  // With a brakeAcceleration of 600 and a 0.02 s step, a ball at 50 loses 12 and goes on at 38.
  // _slowApplied stays false until the target is reached, so later steps keep braking.
  const float speed = cfg.brakeAcceleration > 0.0f ? std::max(brake, s - cfg.brakeAcceleration * dt) : brake;
  body->SetVelocity(v / s * speed);
  *_slowApplied = speed <= brake + 0.001f;
}

// Scales of 0 or less mean "not set" and give the plain impactSpeed, as does an object that cannot
// be found.
float Ball::ResolveBrakeSpeed(const engine::RaycastHit& hit) const {
  const BallConfig& cfg = **_config;
  if (!hit.collider) return cfg.impactSpeed;
  if (hit.layer != GameLayers::ObjectCollider) {
    return cfg.impactSpeed * (cfg.surfaceBrakeScale > 0.0f ? cfg.surfaceBrakeScale : 1.0f);
  }
  const BaseObject* object = ObjectLookup::From(hit);
  const float scale = object ? object->ImpactResponse().brakeScale : 0.0f;
  return scale > 0.0f ? cfg.impactSpeed * scale : cfg.impactSpeed;
}

inline bool Ball::TryUnstick(engine::RigidBody* body, const Vector3& position, float dt) {
  const BallConfig& cfg = **_config;
  // The configuration first: with unsticking off (the default) the helper stays unread.
  if (cfg.unstickSpeed <= 0.0f || !*_hasHit || !body || !*_unstick || !(*_unstick)->Enabled()) return false;
  if (body->Velocity().magnitude() > UnstickSpeedFactor * cfg.restSpeed) return false;
  const Vector3 exit = (*_unstick)->ExitVector(position, body->Rotation(), *_sweepRadius);
  const float length = exit.magnitude();
  if (length < 0.0005f) return false;
  // Capping the move spreads a deep exit over several steps, 0.04 units each at an unstickSpeed of
  // 2, and never goes past the exit point.
  body->SetPosition(position + exit / length * std::min(length, cfg.unstickSpeed * dt));
  return true;
}

// Sets where the next step's sweep begins, so it has to follow everything that measures from the
// old origin.
inline void Ball::AdvanceSweepOrigin(engine::RigidBody* body, const Vector3& position) {
  if (!body) return;
  if (*_sweepOriginIsMuzzle) {
    // Until the ball is clear of the muzzle the origin stays pinned to the launch point, so each
    // early sweep covers the whole way from there.
    if (Vector3(position - *_launchOrigin).sqrMagnitude() > MuzzleClearedSqr && StepIsTravel(position)) {
      *_sweepOriginIsMuzzle = false;
      *_lastSweepOrigin = position;
      Core::Pooling::PooledBody::RestoreInterpolation(body, *_authoredInterpolation);
    } else {
      *_lastSweepOrigin = *_launchOrigin;
    }
  } else {
    *_lastSweepOrigin = position;
  }
  *_hasSweepOrigin = true;
}

// Lifetime comes first, then the ground timer, then rest. The rest timer starts again once the
// ball speeds up, whereas the ground timer only grows here.
inline void Ball::CheckForRest(engine::RigidBody* body, float dt) {
  const BallConfig& cfg = **_config;
  if (*_lifeTimer >= cfg.maxLifetime) {
    BeginFade();
  } else if (*_state == BallState::HitGround) {
    *_groundTimer += dt;
    if (*_groundTimer >= cfg.groundLinger) BeginFade();
  } else if (*_hasHit && body && body->Velocity().magnitude() < cfg.restSpeed) {
    *_restTimer += dt;
    if (*_restTimer >= cfg.restLinger) BeginFade();
  } else {
    *_restTimer = 0.0f;
  }
}

// ---- physics step -------------------------------------------------------------------------

void Ball::OnPhysicsStep() {
  engine::RigidBody* body = rb.Get();
  if (*_spent || *_fading || !body || !*_config) return;
  const float dt = engine::Time::FixedDeltaTime();
  *_lifeTimer += dt;
  *_maxFixedStep = std::max(*_maxFixedStep, dt);
  if (*_awaitingFirstIntegration) {
    // A pooled body's pose may have been overwritten since the shot.
    CommitLaunchPose();
    *_awaitingFirstIntegration = false;
    *_velocityLastStep = *_launchVelocity;
  } else {
    *_velocityLastStep = body->Velocity();
  }
  Vector3 position = body->Position();
  // The guard goes first because it may move the body, and the sweep must end at the corrected
  // position.
  const GuardResult guard = GuardAgainstTunnelling(*body, position);
  if (guard.moved) position = body->Position();
  const bool ranOther = SweepForBreakables(*body, position, guard.travel, guard.shared);
  // A hit may have spent the ball, and then braking, rest and the origin are left alone.
  if (*_spent) return;
  if (ranOther) {
    body = rb.Get();
    if (body) position = body->Position();
  }
  TryPredictiveSlowdown(body, position, dt);
  if (TryUnstick(body, position, dt)) position = body->Position();
  const bool fading = *_fading;
  CheckForRest(body, dt);
  // A fade that began may have frozen the body.
  if (*_fading != fading && body) position = body->Position();
  AdvanceSweepOrigin(body, position);
}

}  // namespace Quorvel::Gameplay
