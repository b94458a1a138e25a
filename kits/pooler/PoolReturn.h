#pragma once
// The pooler components' way home: mark inactive, then hand the instance back through its
// PooledObject, or deactivate the object when it carries none.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

// Looked up when the component is created, and once more at the return when it was missing
// then: a pool adds the PooledObject after the template's components were created.
inline void ReturnToPoolOrDeactivate(engine::Component& self, engine::Handle<Pools::PooledObject>& cached) {
  Pools::PooledObject* stamp = cached.Get();
  if (!stamp) {
    stamp = self.GetComponent<Pools::PooledObject>();
    if (stamp) cached = engine::HandleOf(*stamp);
  }
  if (stamp) {
    stamp->ReturnToPool();
  } else {
    self.Owner().SetActive(false);
  }
}

inline engine::Handle<Pools::PooledObject> FindPooledObject(const engine::Component& self) {
  Pools::PooledObject* stamp = self.GetComponent<Pools::PooledObject>();
  return stamp ? engine::HandleOf(*stamp) : engine::Handle<Pools::PooledObject>();
}

// A transform held like any other engine reference: missing once its object is gone.
inline engine::Handle<engine::Transform> TransformHandle(engine::Transform& t) {
  return engine::Handle<engine::Transform>(&t, t.Owner().GetHandle().Ref());
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
