#pragma once
// What a pooled effect or shard group knows of its own pooling: the pooler's component on
// its object (looked up once), and how it goes back (to its pool, else deactivated), off
// the debris scheduler first.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "feel/effects/IFxTickable.h"

namespace Quorvel::Fx {

class PooledSelf {
 public:
  void Resolve(engine::Component& self);
  // Off the scheduler, then back to the pool or deactivated.
  void Release(engine::Component& self, IFxTickable& tickable);
  static void Unregister(IFxTickable& tickable);

 private:
  engine::Handle<engine::Component> _pooled;
  bool _resolved = false;
};

}  // namespace Quorvel::Fx
