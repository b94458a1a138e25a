/*
 * Caches the listeners found on an instance and its descendants, runs their spawn and despawn
 * callbacks, and sends a returned instance back where it belongs. Bind attaches the instance to a
 * pool and rescans at once, while Detach marks it orphaned, which changes what a later
 * ReturnToPool does. The scan goes through one shared buffer and ends in a list of the instance's
 * own, which the callbacks walk.
 */
#include "kits/pooler/PooledObject.h"

#include <exception>

#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/ObjectPoolerSystemLog.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

std::vector<PooledObject::ListenerRef>& PooledObject::ScanBuffer() {
  static std::vector<ListenerRef> buffer = [] {
    std::vector<ListenerRef> b;
    b.reserve(8);
    return b;
  }();
  return buffer;
}

int PooledObject::ListenerCount() {
  if (!scanned_) ScanListeners();
  return static_cast<int>(listeners_.size());
}

void PooledObject::ReturnToPool() {
  if (owner_) {
    owner_->Release(this);
  } else if (returnAction_) {
    returnAction_(Owner());
  } else if (orphaned_) {
    GameObjectPool::DestroyInstance(&Owner());
  } else {
    Owner().SetActive(false);
  }
}

void PooledObject::Bind(GameObjectPool* owner) {
  owner_ = owner;
  returnAction_ = nullptr;
  orphaned_ = false;
  idle_ = false;
  liveIndex_ = -1;
  ScanListeners();
}

void PooledObject::Detach() {
  owner_ = nullptr;
  returnAction_ = nullptr;
  orphaned_ = true;
  liveIndex_ = -1;
}

// Parents come before children in the list, so a root's listeners are called before those of its
// descendants.
void PooledObject::CollectListeners(const engine::Object& object, std::vector<ListenerRef>& out) {
  for (const auto& c : object.Components()) {
    if (c->DestroyRequested()) continue;
    if (auto* listener = dynamic_cast<Interfaces::IPooledListener*>(c.get())) {
      out.push_back({engine::HandleOf(*c), listener});
    }
  }
  for (const engine::Object* child : object.Transform().Children()) CollectListeners(*child, out);
}

void PooledObject::ScanListeners() {
  std::vector<ListenerRef>& buffer = ScanBuffer();
  buffer.clear();
  CollectListeners(Owner(), buffer);
  // Copied rather than swapped, so the shared buffer keeps its capacity for the next scan.
  listeners_.assign(buffer.begin(), buffer.end());
  buffer.clear();
  scanned_ = true;
}

template <class Call>
void PooledObject::RunListeners(Call call) {
  if (!scanned_) ScanListeners();
  // By index: a listener may invalidate the cache, and a rescan refills this same list.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    const ListenerRef ref = listeners_[i];
    const engine::Component* c = ref.component.Get();
    // Checked again here because a component can be destroyed after the scan, even by an earlier
    // listener in this loop.
    if (!c || c->DestroyRequested()) continue;
    try {
      // An exception is logged and the loop goes on, so one failing listener doesn't keep the rest
      // from being called.
      call(*ref.listener);
    } catch (...) {
      ObjectPoolerSystemLog::Exception(std::current_exception(), this);
    }
  }
}

void PooledObject::OnSpawnInternal() {
  RunListeners([](Interfaces::IPooledListener& l) { l.OnSpawn(); });
}

void PooledObject::OnDespawnInternal() {
  RunListeners([](Interfaces::IPooledListener& l) { l.OnDespawn(); });
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
