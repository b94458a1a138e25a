#pragma once
// Development diagnostics of a shot. Nothing records into them during play: ImpactAudit
// stays disabled and BallShotAudit's operations do nothing.

#include <cstdint>
#include <map>
#include <set>

#include "engine/math/Vector.h"

namespace engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace engine

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Gameplay {

class ImpactAudit {
 public:
  static bool Enabled;
  static std::map<std::int64_t, engine::Vector3>& Pushed();  // object id -> last recorded push
  static std::set<std::int64_t>& Broken();

  static void BeginShot();
  static void RecordPush(const Objects::BaseObject* target, const engine::Vector3& push, bool broke);
  static bool WasUntouched(const Objects::BaseObject* target);
  static engine::Vector3 PushOn(const Objects::BaseObject* target);
};

class BallShotAudit {
 public:
  void BeginShot(const engine::Vector3& /*origin*/) {}
  void CountStep(const engine::Vector3& /*pose*/) {}
  void CountSweep(int /*rawHits*/) {}
  void CountSweepSkippedNotTravel() {}
  void CountOverlapQuery(int /*rawHits*/) {}
  void CountGhosted() {}
  void CountResolvedContact() {}
  void Report(const engine::Transform* /*owner*/, int /*breaks*/, bool /*hasHit*/, float /*sweepRadius*/,
              float /*maxFixedStep*/, const engine::RigidBody* /*body*/, const engine::Collider* /*collider*/) {}
};

}  // namespace Quorvel::Gameplay
