#pragma once
// The game's own pooled-instance callbacks (breakable objects, balls, effect parts implement
// the first two). The kit's listener calls are forwarded to them. Not the kit's IPoolable,
// which is an instance that returns itself.

#include "kits/pooler/PoolInterfaces.h"

namespace Quorvel::Core::Pooling {

class IPoolable : public CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
 public:
  virtual void OnRented() = 0;
  virtual void OnReturned() = 0;

  void OnSpawn() override { OnRented(); }
  void OnDespawn() override { OnReturned(); }
};

}  // namespace Quorvel::Core::Pooling
