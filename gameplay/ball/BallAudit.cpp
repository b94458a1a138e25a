/*
 * Keeps the pushes and breaks recorded for objects in two process-wide containers keyed by
 * instance id, for later queries. BeginShot empties both, so it has to run before the shot whose
 * results are wanted.
 */
#include "gameplay/ball/BallAudit.h"

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Gameplay {

bool ImpactAudit::Enabled = false;

std::map<std::int64_t, engine::Vector3>& ImpactAudit::Pushed() {
  static std::map<std::int64_t, engine::Vector3> pushed;
  return pushed;
}

std::set<std::int64_t>& ImpactAudit::Broken() {
  static std::set<std::int64_t> broken;
  return broken;
}

void ImpactAudit::BeginShot() {
  Pushed().clear();
  Broken().clear();
}

// A break counts even with a zero push, and a second push on one object replaces the first instead
// of adding to it.
void ImpactAudit::RecordPush(const Objects::BaseObject* target, const engine::Vector3& push, bool broke) {
  if (!Enabled || !target) return;
  if (broke) Broken().insert(target->InstanceId());
  if (push.sqrMagnitude() > 0.0f) Pushed()[target->InstanceId()] = push;
}

bool ImpactAudit::WasUntouched(const Objects::BaseObject* target) {
  if (!target) return false;
  return !Pushed().contains(target->InstanceId()) && !Broken().contains(target->InstanceId());
}

engine::Vector3 ImpactAudit::PushOn(const Objects::BaseObject* target) {
  if (!target) return engine::Vector3::zero();
  const auto it = Pushed().find(target->InstanceId());
  return it == Pushed().end() ? engine::Vector3::zero() : it->second;
}

}  // namespace Quorvel::Gameplay
