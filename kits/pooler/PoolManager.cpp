/*
 * Keeps named pools behind one manager. The registry maps ids and text keys to pools; spawn and
 * despawn calls look the pool up there, let it act, then tell the observers. The registry and
 * resizer exist only after OnCreate, and until then lookups find no pool. Each frame OnUpdate
 * feeds the resizer, whose trim event comes back through OnPoolTrimmed to the same observers.
 * Observers are told names only, so an id and a text key with the same text look alike to them.
 */
#include "kits/pooler/PoolManager.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "kits/pooler/ObjectPoolerSystemLog.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

namespace {
// A handle: it reads as missing once the manager is gone or its runtime ended.
engine::Handle<PoolManager>& InstanceSlot() {
  static engine::Handle<PoolManager> instance;
  return instance;
}

// Lets error messages be built for a null id. The empty string is static because a reference to it
// is returned.
const std::string& NameOf(const PoolID* id) {
  static const std::string empty;
  return id ? id->Name() : empty;
}
}  // namespace

// --- instance ------------------------------------------------------------------------------

bool PoolManager::IsQuitting() { return engine::Application::QuitRequested(); }

PoolManager* PoolManager::Instance() {
  // Checked before anything else, so code that runs while the application shuts down gets null
  // instead of creating a new manager.
  if (IsQuitting()) return nullptr;
  if (PoolManager* current = InstanceSlot().Get()) return current;
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  // A manager already placed in a scene is preferred over a new one, so its configured fields are
  // kept.
  if (PoolManager* found = rt->FindFirst<PoolManager>()) {
    InstanceSlot() = engine::HandleOf(*found);
    return found;
  }
  engine::Object& holder = engine::Object::Create("[PoolManager]");
  PoolManager& created = holder.AddComponent<PoolManager>();
  // OnCreate may already have claimed the slot during AddComponent. Whoever holds the slot is
  // returned, so every caller ends up with the same manager.
  if (!InstanceSlot().Get()) InstanceSlot() = engine::HandleOf(created);
  return InstanceSlot().Get();
}

bool PoolManager::HasInstance() { return InstanceSlot().Get() != nullptr; }

void PoolManager::OnCreate() {
  if (PoolManager* current = InstanceSlot().Get(); current && current != this) {
    // Removes the whole owner object of a second manager. Returning here also leaves its registry
    // and resizer null, so it creates no pools while it waits to be destroyed.
    engine::Object::Destroy(Owner());
    return;
  }
  InstanceSlot() = engine::HandleOf(*this);
  *registry_ = std::make_unique<PoolRegistry>(PoolRegistry::DEFAULT_INITIAL_CAPACITY);
  *resizer_ = std::make_unique<PoolResizer>(
      registry_->get(), SmartResizeConfig{_enableSmartResize, _smartResizeInterval, _trimThreshold, _trimBatchSize, 2.0f});
  *trimmed_ = (*resizer_)->OnPoolTrimmed.Listen(engine::Action<const ResizeEventData&>(this, &PoolManager::OnPoolTrimmed));
  observers_->reserve(4);
  nameBuilder_->reserve(32);
  if (_dontDestroyOnLoad) Owner().KeepAcrossLoads();
}

void PoolManager::OnUpdate() {
  // Unscaled time keeps the resize interval running in real seconds, even when game time is slowed
  // or paused.
  if (PoolResizer* resizer = Resizer()) resizer->Update(engine::Time::UnscaledDeltaTime());
}

void PoolManager::OnDestroy() {
  // A rejected second manager ends here too and must not clear the slot of the one in use.
  if (InstanceSlot().Get() != this) return;
  trimmed_->Reset();
  // Runs while the slot still names this manager, so an observer reacting to OnPoolDestroyed can
  // still reach it through Instance() unless the application is quitting. The trim subscription is
  // dropped first, so clearing cannot cause resize notices.
  ClearAll();
  InstanceSlot().Reset();
}

void PoolManager::OnPoolTrimmed(const ResizeEventData& data) {
  // The sizes passed on are inactive counts, not totals; instances in use are not part of them.
  Notify([&](Interfaces::IPoolLifecycleObserver& o) {
    o.OnPoolResized(data.PoolKey, data.OldInactiveCount, data.NewInactiveCount);
  });
}

// --- observers -----------------------------------------------------------------------------

void PoolManager::RegisterObserver(Interfaces::IPoolLifecycleObserver* observer) {
  if (!observer) return;
  for (const ObserverRef& r : *observers_) {
    // Registering twice is harmless: the observer stays in the list once and hears each event
    // once.
    if (r.observer == observer) return;
  }
  ObserverRef ref{observer, {}, false};
  // An observer that is a component (or any liveness source) is skipped and dropped once it
  // is gone, instead of being called after its end.
  if (const auto* source = dynamic_cast<const engine::LivenessSource*>(observer)) {
    // An observer without a liveness source stays untracked and counts as alive forever, so it has
    // to unregister before it is destroyed.
    ref.liveness = source->Liveness();
    ref.tracked = true;
  }
  observers_->push_back(std::move(ref));
}

void PoolManager::UnregisterObserver(Interfaces::IPoolLifecycleObserver* observer) {
  auto& list = *observers_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->observer == observer) {
      list.erase(it);
      return;
    }
  }
}

template <class Call>
void PoolManager::Notify(Call call) {
  auto& list = *observers_;
  // Last registered first, so an observer may unregister itself while notified.
  for (std::size_t i = list.size(); i-- > 0;) {
    // A callback may remove several observers. If the one at index 2 of three removes two entries,
    // the size drops to 1 and index 1 is skipped instead of being read past the end.
    if (i >= list.size()) continue;
    if (!list[i].Alive()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The pointer is copied out because the callback may register or unregister observers, which
    // can move or erase the list entry.
    Interfaces::IPoolLifecycleObserver* observer = list[i].observer;
    try {
      call(*observer);
    } catch (...) {
      ObjectPoolerSystemLog::Exception(std::current_exception());
    }
  }
}

void PoolManager::NotifySpawn(const std::string& key, engine::Object* obj) {
  if (observers_->empty()) return;
  Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnSpawn(key, obj); });
}

// --- creation ------------------------------------------------------------------------------

engine::Transform& PoolManager::CreateContainer(const std::string& name) {
  std::string& builder = *nameBuilder_;
  // The buffer is reused between calls and has to be emptied first; a pool named Bullet gets the
  // container Pool_Bullet.
  builder.clear();
  builder.append("Pool_").append(name);
  engine::Object& container = engine::Object::Create(builder);
  container.Transform().SetParent(&Transform(), true);
  return container.Transform();
}

// Shared by both CreatePool overloads, which differ only in how registerPool enters the pool into
// the registry. They check for an existing pool first, since this always makes a new container.
void PoolManager::MakePool(const std::string& name, engine::Object* prefab, int prewarm, int max,
                           const std::function<void(Interfaces::PoolRef)>& registerPool) {
  engine::Transform& container = CreateContainer(name);
  auto pool = std::make_shared<Pools::GameObjectPool>(
      prefab, &container, Pools::PoolSettings{prewarm, 0, max, Pools::PoolOverflowPolicy::Grow});
  registerPool(std::move(pool));
  // Sent after registration, so an observer can already look the pool up by name. The requested
  // prewarm count is reported as the initial size.
  Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnPoolCreated(name, prewarm); });
}

void PoolManager::CreatePool(const PoolID* id, engine::Object* prefab, int prewarm, int max) {
  if (!id) {
    ObjectPoolerSystemLog::Error("[PoolManager] PoolID cannot be null!");
    return;
  }
  PoolRegistry* registry = Registry();
  // An existing pool is left as it is, and the template and sizes passed here are ignored without
  // a message.
  if (!registry || registry->HasPool(id)) return;
  MakePool(id->Name(), prefab, prewarm, max, [&](Interfaces::PoolRef p) { registry->Register(id, std::move(p)); });
}

void PoolManager::CreatePool(const std::string& key, engine::Object* prefab, int prewarm, int max) {
  if (key.empty()) {
    ObjectPoolerSystemLog::Error("[PoolManager] Pool key cannot be null or empty!");
    return;
  }
  PoolRegistry* registry = Registry();
  if (!registry || registry->HasPool(key)) return;
  MakePool(key, prefab, prewarm, max, [&](Interfaces::PoolRef p) { registry->Register(key, std::move(p)); });
}

// --- spawning ------------------------------------------------------------------------------

engine::Object* PoolManager::Spawn(const PoolID* id, const engine::Vector3& position,
                                   const engine::Quaternion& rotation) {
  // Has to come before the lookup failure below, which reads the id's name for its message.
  if (!id) {
    ObjectPoolerSystemLog::Error("[PoolManager] PoolID cannot be null!");
    return nullptr;
  }
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(id) : nullptr;
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolManager] Pool '" + id->Name() + "' not found! Call CreatePool first.");
    return nullptr;
  }
  engine::Object* obj = pool->Spawn(position, rotation);
  NotifySpawn(id->Name(), obj);
  return obj;
}

engine::Object* PoolManager::Spawn2D(const PoolID* id, const engine::Vector2& position, float rotationZ) {
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(id) : nullptr;
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolManager] Pool '" + NameOf(id) + "' not found!");
    return nullptr;
  }
  engine::Object* obj = pool->Spawn2D(position, rotationZ);
  NotifySpawn(id->Name(), obj);
  return obj;
}

engine::Object* PoolManager::Spawn(const std::string& key, const engine::Vector3& position,
                                   const engine::Quaternion& rotation) {
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(key) : nullptr;
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolManager] Pool '" + key + "' not found!");
    return nullptr;
  }
  engine::Object* obj = pool->Spawn(position, rotation);
  NotifySpawn(key, obj);
  return obj;
}

engine::Object* PoolManager::Spawn2D(const std::string& key, const engine::Vector2& position, float rotationZ) {
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(key) : nullptr;
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolManager] Pool '" + key + "' not found!");
    return nullptr;
  }
  engine::Object* obj = pool->Spawn2D(position, rotationZ);
  NotifySpawn(key, obj);
  return obj;
}

void PoolManager::Despawn(const PoolID* id, engine::Object* obj) {
  if (!obj) return;
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(id) : nullptr;
  if (!pool) {
    // Without a pool to take it back, for example after ClearAll, the object is destroyed rather
    // than left in the scene. The check avoids asking for destruction twice.
    if (!obj->DestroyRequested()) engine::Object::Destroy(*obj);
    return;
  }
  pool->Despawn(obj);
  // Observers hear of it after the pool has taken the object back, so they should not treat it as
  // still in use.
  if (!observers_->empty()) {
    Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnDespawn(id->Name(), obj); });
  }
}

void PoolManager::Despawn(const std::string& key, engine::Object* obj) {
  if (!obj) return;
  Pools::GameObjectPool* pool = Registry() ? Registry()->Find(key) : nullptr;
  if (!pool) {
    if (!obj->DestroyRequested()) engine::Object::Destroy(*obj);
    return;
  }
  pool->Despawn(obj);
  if (!observers_->empty()) {
    Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnDespawn(key, obj); });
  }
}

// --- queries -------------------------------------------------------------------------------

bool PoolManager::HasPool(const std::string& key) const { return Registry() && Registry()->HasPool(key); }
bool PoolManager::HasPool(const PoolID* id) const { return Registry() && Registry()->HasPool(id); }

bool PoolManager::TryGetPool(const std::string& key, Interfaces::PoolRef& pool) const {
  // Cleared up front, so the caller does not keep an earlier pool in the output when there is no
  // registry.
  pool.reset();
  return Registry() && Registry()->TryGetPool(key, pool);
}

bool PoolManager::TryGetPool(const PoolID* id, Interfaces::PoolRef& pool) const {
  pool.reset();
  return Registry() && Registry()->TryGetPool(id, pool);
}

std::pair<int, int> PoolManager::GetPoolStatistics(const std::string& key) const {
  return Registry() ? Registry()->GetStatistics(key) : std::pair<int, int>(0, 0);
}

std::pair<int, int> PoolManager::GetPoolStatistics(const PoolID* id) const {
  return Registry() ? Registry()->GetStatistics(id) : std::pair<int, int>(0, 0);
}

// --- sizing --------------------------------------------------------------------------------

void PoolManager::TrimPool(const std::string& key, int instanceCountToRemove) {
  // An unknown key does nothing. No notice is sent from here; OnPoolResized is driven by the
  // resizer's trim event.
  if (Pools::GameObjectPool* pool = Registry() ? Registry()->Find(key) : nullptr) pool->Trim(instanceCountToRemove);
}

void PoolManager::TrimPool(const PoolID* id, int instanceCountToRemove) {
  if (Pools::GameObjectPool* pool = Registry() ? Registry()->Find(id) : nullptr) pool->Trim(instanceCountToRemove);
}

void PoolManager::PrewarmAll(int count) {
  PoolRegistry* registry = Registry();
  if (!registry) return;
  // Pools under text keys and pools under ids sit in separate tables, so both are walked, and
  // count applies to each pool rather than being shared among them.
  for (const auto& [key, pool] : registry->GetAllStringPools()) pool->Prewarm(count);
  for (const auto& [name, entry] : registry->GetAllIdPools()) entry.pool->Prewarm(count);
}

void PoolManager::ClearAll() {
  PoolRegistry* registry = Registry();
  if (!registry) return;
  // Copied first: an observer may create or remove pools while it hears of the clearing.
  std::vector<std::pair<std::string, Interfaces::PoolRef>> keyed(registry->GetAllStringPools().begin(),
                                                                 registry->GetAllStringPools().end());
  std::vector<std::pair<std::string, Interfaces::PoolRef>> byId;
  for (const auto& [name, entry] : registry->GetAllIdPools()) byId.emplace_back(name, entry.pool);
  for (const auto& entry : keyed) {
    // Observers are told before the pool is cleared, so they can still look at it and its
    // instances.
    Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnPoolDestroyed(entry.first); });
    entry.second->Clear();
  }
  for (const auto& entry : byId) {
    Notify([&](Interfaces::IPoolLifecycleObserver& o) { o.OnPoolDestroyed(entry.first); });
    entry.second->Clear();
  }
  // Emptied last, so the pools stay findable by name while observers are being told.
  registry->ClearRegistry();
}

// --- resizing ------------------------------------------------------------------------------

void PoolManager::ForceSmartResize() {
  if (PoolResizer* resizer = Resizer()) resizer->ForceResize();
}

void PoolManager::SetSmartResizeConfig(const SmartResizeConfig& config) {
  // OnCreate reads the public resize fields once to build the resizer, so later changes to its
  // settings go through here rather than through those fields.
  if (PoolResizer* resizer = Resizer()) resizer->SetConfig(config);
}

void PoolManager::SetSmartResizeEnabled(bool enabled) {
  if (PoolResizer* resizer = Resizer()) resizer->SetEnabled(enabled);
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
