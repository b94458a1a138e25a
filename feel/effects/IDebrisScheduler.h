#pragma once
// The debris scheduler: spreads the release of shard groups over frames within the group
// and body budgets, and ticks every playing pooled effect and debris group.

#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "feel/contracts/DebrisSpawn.h"
#include "feel/effects/IFxTickable.h"

namespace Quorvel::Fx {

struct DebrisRequest {
  Core::Pooling::IPoolService* Pools = nullptr;
  engine::Handle<engine::Object> Template;
  engine::Vector3 Position;
  engine::Quaternion Rotation;
  engine::Vector3 InheritedVelocity;
  DebrisSpawn Spawn = DebrisSpawn::Burst();

  bool IsValid() const { return Pools != nullptr && Template.IsAlive(); }
};

class IDebrisScheduler {
 public:
  virtual ~IDebrisScheduler() = default;
  virtual void Submit(const DebrisRequest& request) = 0;
  // `owner` tells whether a component effect still exists; empty for plain objects.
  virtual void Register(IFxTickable* effect, engine::Handle<engine::Component> owner = {}) = 0;
  virtual void Unregister(IFxTickable* effect) = 0;
  virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
  virtual int ShardAllowance() const = 0;
  virtual void CancelAll() = 0;
  virtual void Clear() = 0;
  virtual int LiveGroups() const = 0;
  virtual int LiveBodies() const = 0;
  virtual int Queued() const = 0;
  virtual int Dropped() const = 0;
};

}  // namespace Quorvel::Fx
