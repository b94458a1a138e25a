/*
 * Keeps one pool per template in a map keyed by the template's instance id and creates it on first
 * use. Spawn and Prewarm go through PoolFor, which makes the container, a holder below it and the
 * pool, in that order. Despawn doesn't consult the map but follows the component on the instance.
 * Each access to the map goes through State, which first discards anything left from another
 * runtime.
 */
#include "kits/pooler/QuickPool.h"

#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/devices/Application.h"
#include "kits/pooler/ObjectPoolerSystemLog.h"
#include "kits/pooler/OrderedMap.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {

struct QuickPoolState {
  std::uint64_t runtime = 0;
  Managers::OrderedMap<std::int64_t, std::unique_ptr<Pools::GameObjectPool>> prefabPoolMap{16};
  engine::Handle<engine::Object> rootContainer;

  // Destroys the pools but only forgets the container; it doesn't ask for the container object to
  // be destroyed.
  void Reset() {
    prefabPoolMap.clear();
    rootContainer.Reset();
  }
};

// Class-wide state belongs to one run: a new runtime starts from an empty map, as a fresh
// start of the application would.
QuickPoolState& State() {
  // The static outlives a runtime, so its owner's id is compared on every access. With no current
  // runtime the id counts as 0, so a call made between two runs also empties the map.
  static QuickPoolState state;
  const engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  const std::uint64_t id = rt ? rt->Id() : 0;
  if (state.runtime != id) {
    state.Reset();
    state.runtime = id;
  }
  return state;
}

bool Quitting() { return engine::Application::QuitRequested(); }

engine::Transform& Container(QuickPoolState& state) {
  // The container is looked up again each time, because it may have been destroyed since; a new
  // one is then made in its place.
  if (engine::Object* existing = state.rootContainer.Get(); existing && !existing->DestroyRequested()) {
    return existing->Transform();
  }
  engine::Object& container = engine::Object::Create(QuickPool::ContainerName);
  container.KeepAcrossLoads();
  state.rootContainer = container.GetHandle();
  return container.Transform();
}

}  // namespace

Pools::GameObjectPool& QuickPool::PoolFor(engine::Object& prefab) {
  QuickPoolState& state = State();
  if (auto* found = state.prefabPoolMap.Find(prefab.InstanceId())) return **found;
  engine::Transform& container = Container(state);
  engine::Object& holder = engine::Object::Create("QuickPool_" + prefab.Name(), container);
  auto pool = std::make_unique<Pools::GameObjectPool>(
      &prefab, &holder.Transform(), Pools::PoolSettings{5, 0, 100, Pools::PoolOverflowPolicy::Grow});
  // The reference is taken before the pointer moves into the map. It stays valid as the map grows,
  // since the pool itself lives on the heap and only its owning pointer moves.
  Pools::GameObjectPool& ref = *pool;
  state.prefabPoolMap.TryAdd(prefab.InstanceId(), std::move(pool));
  return ref;
}

engine::Object* QuickPool::Spawn(engine::Object* prefab, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, engine::Transform* parent) {
  if (!prefab) {
    ObjectPoolerSystemLog::Error("[QuickPool] Prefab is null! Cannot spawn.");
    return nullptr;
  }
  // Checked before PoolFor, so that no container, holder or pool is created during shutdown or
  // without a runtime to hold them.
  if (Quitting() || !engine::Runtime::CurrentOrNull()) return nullptr;
  return PoolFor(*prefab).Spawn(position, rotation, parent);
}

engine::Object* QuickPool::Spawn(engine::Object* prefab) {
  return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), nullptr);
}

engine::Object* QuickPool::Spawn(engine::Object* prefab, engine::Transform* parent) {
  return Spawn(prefab, engine::Vector3::zero(), engine::Quaternion::identity(), parent);
}

engine::Object* QuickPool::Spawn2D(engine::Object* prefab, const engine::Vector2& position, float rotationZ) {
  return Spawn(prefab, engine::Vector3(position.x, position.y, 0.0f), engine::Quaternion::Euler(0.0f, 0.0f, rotationZ),
               nullptr);
}

void QuickPool::Despawn(engine::Object* instance) {
  if (!instance) return;
  // Works for instances of other pools too, because the component knows its own way back.
  if (auto* stamp = instance->GetComponent<Pools::PooledObject>()) {
    stamp->ReturnToPool();
  } else {
    instance->SetActive(false);
  }
}

void QuickPool::Prewarm(engine::Object* prefab, int count) {
  if (!prefab || Quitting() || !engine::Runtime::CurrentOrNull()) return;
  PoolFor(*prefab).Prewarm(count);
}

void QuickPool::ClearAll() {
  QuickPoolState& state = State();
  // The order matters: each pool is cleared while it and its holder still exist, then the pools
  // are destroyed, and the container goes last.
  for (auto& entry : state.prefabPoolMap) entry.second->Clear();
  state.prefabPoolMap.clear();
  if (engine::Object* container = state.rootContainer.Get(); container && !container->DestroyRequested()) {
    Pools::GameObjectPool::DestroyInstance(container);
  }
  state.rootContainer.Reset();
}

bool QuickPool::HasPool(const engine::Object* prefab) {
  return prefab && State().prefabPoolMap.Contains(prefab->InstanceId());
}

int QuickPool::PoolCount() { return static_cast<int>(State().prefabPoolMap.size()); }

void QuickPool::ResetStaticFields() { State().Reset(); }

// A plain look-up that never creates a pool, unlike PoolFor. The pointer is valid until ClearAll,
// ResetStaticFields or a change of runtime destroys the pool.
Pools::GameObjectPool* QuickPool::FindPool(const engine::Object* prefab) {
  if (!prefab) return nullptr;
  auto* found = State().prefabPoolMap.Find(prefab->InstanceId());
  return found ? found->get() : nullptr;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
