/*
 * Returns a finished object to its pool or deactivates it; Resolve must have run first for the
 * pool route to be taken.
 */
#include "feel/effects/PooledSelf.h"

#include "engine/core/Object.h"
#include "feel/effects/DebrisRuntime.h"
#include "kits/pooler/PooledObject.h"

namespace Quorvel::Fx {

using PooledObject = CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;

void PooledSelf::Resolve(engine::Component& self) {
  if (_resolved) return;
  // Set before the lookup, so an object without the component is not searched again.
  _resolved = true;
  if (auto* pooled = self.GetComponent<PooledObject>()) _pooled = engine::HandleOf(static_cast<engine::Component&>(*pooled));
}

void PooledSelf::Unregister(IFxTickable& tickable) {
  // With no scheduler there is no list to leave.
  if (IDebrisScheduler* scheduler = DebrisRuntime::Existing()) scheduler->Unregister(&tickable);
}

void PooledSelf::Release(engine::Component& self, IFxTickable& tickable) {
  Unregister(tickable);
  if (auto* pooled = static_cast<PooledObject*>(_pooled.Get()); pooled && pooled->IsPooled()) {
    pooled->ReturnToPool();
  } else {
    self.Owner().SetActive(false);
  }
}

}  // namespace Quorvel::Fx
