/*
 * Works out and applies the push that spreads from a ball hit to nearby objects. The emitter
 * gathers colliders around the contact point, reduces them to one target per body and asks the
 * solver for each outcome, which it then hands to the object. The solver keeps no state, so one
 * shared instance serves every emitter built without its own. An emitter reuses its two buffers
 * from call to call, so Emit must not be entered again on the same emitter while it runs.
 */
#include "gameplay/ball/Shockwaves.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/ImpactMath.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/ObjectLookup.h"

namespace Quorvel::Gameplay {

using engine::Vector3;
using Impact::ImpactMath;
using Impact::ImpactOutcome;
using Impact::ObjectImpactResponse;

const ShockwaveSolver& ShockwaveSolver::Shared() {
  static const ShockwaveSolver shared;
  return shared;
}

// Returns false, with an empty outcome, when the target gets no push. Worked example: at distance
// 1 of radius 2 the weight is 0.5, a falloff of 1.6 makes it about 0.33, and a push strength of 9
// with strength 0.55 gives an impulse of about 1.63.
bool ShockwaveSolver::TrySolve(const ShockwaveContext& context, const ShockwaveSettings* settings,
                               const ShockwaveTarget& target, const ObjectImpactResponse* response,
                               ImpactOutcome& outcome) const {
  outcome = ImpactOutcome{};
  if (!settings || settings->radius <= 0.0f || settings->strength <= 0.0f) return false;
  const ObjectImpactResponse& r = response ? *response : ObjectImpactResponse::Neutral;
  const float d = Vector3(context.Center - target.NearestPoint).magnitude();
  // Leaving here at the radius keeps the weight above 0, so pow never gets a negative base.
  if (d >= settings->radius) return false;
  float w = 1.0f - d / settings->radius;
  if (!engine::Approximately(settings->falloff, 1.0f)) w = std::pow(w, settings->falloff);
  if (w <= 1e-4f) return false;
  const Vector3 dir = ResolveDirection(context, *settings, target);
  if (dir.sqrMagnitude() < 1e-4f) return false;
  Vector3 impulse = ImpactMath::ClampImpulse(dir * (w * context.PushStrength * settings->strength), context.MaxImpulse);
  // Taken after the clamp but before mass compensation, so it can differ from the length of Push.
  outcome.PushStrength = impulse.magnitude();
  if (r.massCompensation > 0.0f) {
    impulse = ImpactMath::CompensateForMass(impulse, target.Mass, context.ReferenceMass, r.massCompensation);
  }
  outcome.Torque = ImpactMath::ResolveTorque(target.NearestPoint - target.CenterOfMass, impulse,
                                             r.spin * settings->spinScale, r.ResolvedSpinLeverLimit());
  outcome.Push = impulse;
  return true;
}

// A target centred on the contact has no direction away from it and takes the shot's direction. A
// forwardBias of 0 pushes straight away, 1 wholly along the shot. Zero is returned when the parts
// cancel out, and TrySolve then refuses.
Vector3 ShockwaveSolver::ResolveDirection(const ShockwaveContext& context, const ShockwaveSettings& settings,
                                          const ShockwaveTarget& target) {
  const Vector3 away = target.CenterOfMass - context.Center;
  Vector3 dir = away.magnitude() > 1e-4f ? away.normalized() : context.Direction;
  if (settings.forwardBias > 0.0f) dir = dir + (context.Direction - dir) * engine::Clamp01(settings.forwardBias);
  dir.y += settings.verticalBias;
  return dir.magnitude() > 1e-4f ? dir.normalized() : Vector3::zero();
}

PhysicsShockwaveEmitter::PhysicsShockwaveEmitter(const IShockwaveSolver* solver)
    : _buffer(BufferCapacity, nullptr), _solver(solver ? solver : &ShockwaveSolver::Shared()) {
  _touched.reserve(BufferCapacity);
}

int PhysicsShockwaveEmitter::Emit(const ShockwaveContext& context, const ShockwaveSettings* settings,
                                  const Objects::BaseObject* exclude) {
  if (!settings || !settings->Enabled() || context.PushStrength <= 0.0f) return 0;
  const int found = engine::PhysicsWorld::Current().OverlapSphere(
      context.Center, settings->radius, _buffer, Core::GameLayers::ObjectMask, engine::QueryTriggers::Ignore);
  if (found <= 0) return 0;
  _touched.clear();
  int pushed = 0;
  // Only bodies really pushed count towards maxTargets; skipped ones use up none of it.
  for (int i = 0; i < found && pushed < settings->maxTargets; ++i) {
    engine::Collider* collider = _buffer[static_cast<std::size_t>(i)];
    if (!collider) continue;
    Objects::BaseObject* object = Objects::ObjectLookup::From(collider);
    if (!object || object->IsBroken() || object == exclude) continue;
    engine::RigidBody* body = object->Body();
    if (!body) continue;
    const std::int64_t id = body->InstanceId();
    // A body with several colliders turns up several times but may be pushed only once.
    if (std::find(_touched.begin(), _touched.end(), id) != _touched.end()) continue;
    const engine::Collider* bounds = object->BodyCollider() ? object->BodyCollider() : collider;
    ShockwaveTarget target;
    target.NearestPoint = bounds->ClosestPointOnBounds(context.Center);
    target.CenterOfMass = body->WorldCenterOfMass();
    target.Mass = body->Mass();
    ImpactOutcome outcome;
    if (!_solver->TrySolve(context, settings, target, &object->ImpactResponse(), outcome)) continue;
    const Vector3 direction = outcome.Push.sqrMagnitude() > 1e-4f ? outcome.Push.normalized() : context.Direction;
    object->ApplyReaction(outcome, direction);
    _touched.push_back(id);
    ++pushed;
  }
  // No collider pointer is kept between calls, as its object may be gone by the next one.
  std::fill(_buffer.begin(), _buffer.end(), nullptr);
  return pushed;
}

}  // namespace Quorvel::Gameplay
