/*
 * Keeps the list of a stage's objects and answers questions about what is left, what is near a
 * point and whether things are at rest. Objects enter through Register and go out through a break
 * or Unregister, while leaving play only marks them in a second list, so they stay registered but
 * stop counting. Queries walk the list linearly and skip entries whose object is gone.
 * MarkStageBuilt belongs after the stage's objects have registered, since it fixes the starting
 * total from the list at that moment.
 */
#include "gameplay/loop/StageTracker.h"

#include <algorithm>
#include <array>

#include "core/GameLayers.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/IMovingPlatform.h"

namespace Quorvel::Flow {

using Objects::BaseObject;

StageTracker::StageTracker() {
  _alive.reserve(256);
  _leftPlay.reserve(32);
  _settleScratch.reserve(256);
  _settleBodies.reserve(256);
}

// The null guard matters because a handle can yield null, and a null argument would otherwise
// match such an entry.
int StageTracker::IndexOf(const BaseObject* instance) const {
  if (!instance) return -1;
  for (std::size_t i = 0; i < _alive.size(); ++i) {
    if (_alive[i].Get() == instance) return static_cast<int>(i);
  }
  return -1;
}

bool StageTracker::LeftPlay(const engine::Handle<BaseObject>& entry) const {
  return std::find(_leftPlay.begin(), _leftPlay.end(), entry) != _leftPlay.end();
}

// Both lists are pruned by the same test, which keeps _leftPlay a subset of _alive.
void StageTracker::DropDead() {
  std::erase_if(_alive, [](const engine::Handle<BaseObject>& h) { return !h.IsAlive(); });
  std::erase_if(_leftPlay, [](const engine::Handle<BaseObject>& h) { return !h.IsAlive(); });
}

int StageTracker::RemainingCount() const {
  int count = 0;
  for (const auto& entry : _alive) {
    if (entry.IsAlive() && !LeftPlay(entry)) ++count;
  }
  return count;
}

bool StageTracker::AnyRemaining() const {
  for (const auto& entry : _alive) {
    if (entry.IsAlive() && !LeftPlay(entry)) return true;
  }
  return false;
}

void StageTracker::Register(BaseObject* instance) {
  if (!instance || IndexOf(instance) >= 0) return;
  DropDead();
  _alive.push_back(engine::HandleOf(*instance));
}

// Returns the count from before this break: the first break of a shot gets 0, the second 1. The
// object is unlisted first, so it no longer counts as remaining when the caller gets its answer.
int StageTracker::NotifyBroken(BaseObject* instance, Objects::BreakCause /*cause*/) {
  Unregister(instance);
  return _brokenThisShot++;
}

void StageTracker::Unregister(BaseObject* instance) {
  const int index = IndexOf(instance);
  if (index < 0) return;
  // Taken by value because the erase below shifts the elements of _alive, and a reference would no
  // longer name this entry when _leftPlay is searched.
  const engine::Handle<BaseObject> entry = _alive[static_cast<std::size_t>(index)];
  _alive.erase(_alive.begin() + index);
  std::erase(_leftPlay, entry);
}

void StageTracker::NotifyLeftPlay(BaseObject* instance) {
  const int index = IndexOf(instance);
  if (index < 0) return;
  const engine::Handle<BaseObject>& entry = _alive[static_cast<std::size_t>(index)];
  if (!LeftPlay(entry)) _leftPlay.push_back(entry);
}

void StageTracker::QueryRadius(const engine::Vector3& center, float radius, std::vector<BaseObject*>& results) {
  results.clear();
  // Compares squared lengths to avoid a root. For radius 2 the limit is 4, so an object exactly 2
  // away is included and one at 2.5 (6.25) is not.
  const float limit = radius * radius;
  for (const auto& entry : _alive) {
    BaseObject* o = entry.Get();
    if (!o || o->IsBroken()) continue;
    const engine::Vector3 d = o->Position() - center;
    if (engine::Dot(d, d) <= limit) results.push_back(o);
  }
}

void StageTracker::CollectBodies(std::vector<engine::RigidBody*>& into, int max) {
  into.clear();
  // The loop tests the limit only after adding a body, so a limit below 1 has to be handled here.
  if (max < 1) return;
  for (const auto& entry : _alive) {
    BaseObject* o = entry.Get();
    if (!o || o->IsBroken()) continue;
    engine::RigidBody* body = o->Body();
    if (!body || body->IsKinematic()) continue;
    into.push_back(body);
    if (static_cast<int>(into.size()) >= max) return;
  }
}

void StageTracker::MarkStageBuilt() {
  DropDead();
  _brokenThisShot = 0;
  // Counted after DropDead, so objects already destroyed do not raise the starting total.
  _totalAtStart = static_cast<int>(_alive.size());
}

void StageTracker::Clear() {
  _alive.clear();
  _leftPlay.clear();
  _brokenThisShot = 0;
  _totalAtStart = 0;
}

// The stage is at rest when no body in play exceeds either limit. Kinematic and sleeping bodies
// are skipped, and an empty stage counts as settled.
bool StageTracker::IsSettled(float speedThreshold, float angularThreshold) const {
  const float linearLimit = speedThreshold * speedThreshold;
  const float angularLimit = angularThreshold * angularThreshold;
  for (const auto& entry : _alive) {
    BaseObject* o = entry.Get();
    if (!o || LeftPlay(entry)) continue;
    engine::RigidBody* body = o->Body();
    if (!body || body->IsKinematic() || body->IsSleeping()) continue;
    engine::Vector3 linear = body->Velocity();
    engine::Vector3 angular = body->AngularVelocity();
    // Riders of a moving table are at rest relative to it.
    if (Contacts::IMovingPlatform* platform = o->TouchingPlatform()) {
      // A box moving at 2 on a table moving at 2 has a relative speed of 0 and does not hold up
      // the stage.
      linear = linear - platform->GetVelocityAt(body->Position());
      angular = angular - platform->GetAngularVelocity();
    }
    if (engine::Dot(linear, linear) > linearLimit || engine::Dot(angular, angular) > angularLimit) return false;
  }
  return true;
}

StageSettleReport StageTracker::PreSettle(IPhysicsStepper* stepper, const StageSettleSettings& settings) {
  _settleBodies.clear();
  for (const auto& entry : _alive) {
    if (BaseObject* o = entry.Get()) _settleBodies.push_back(o);
  }
  // The input and the scratch list must be two separate vectors: Run clears the scratch before it
  // reads the bodies, so sharing one would leave nothing to settle.
  StageSettleReport report = StageSettlePass::Run(_settleBodies, stepper, settings, &_settleScratch);
  _settleBodies.clear();
  return report;
}

void StageTracker::SettleAll() {
  for (const auto& entry : _alive) {
    if (BaseObject* o = entry.Get()) o->SettleImmediately();
  }
}

int StageTracker::AuditQueryVisibility() const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // Without a physics world nothing can be checked, and the answer is 0.
  if (!world) return 0;
  int invisible = 0;
  for (const auto& entry : _alive) {
    BaseObject* o = entry.Get();
    if (!o || o->IsBroken()) continue;
    engine::RigidBody* body = o->Body();
    if (!body) continue;
    const engine::Vector3 at = body->Position();
    if (world->CheckSphere(at, 0.1f, Core::GameLayers::ObjectMask, engine::QueryTriggers::Ignore)) continue;
    ++invisible;
    engine::Log::Error(engine::Format("[StageTracker] '{0}' at {1} is INVISIBLE to physics ", o->Owner().Name(), at) +
                       "queries: its scene-query AABB is stale from before the pool round-trip. The aim raycast "
                       "and the ball's breakable sweep cannot see it — shots will fly through this tower. The settle "
                       "path must let one physics step run before sleeping freshly built bodies.");
  }
  return invisible;
}

}  // namespace Quorvel::Flow
