/*
 * Keeps each pool in two structures: a map by template id for lookup, and an owning list in
 * creation order for the walks. Demand is stamped with the epoch it was declared in, so BeginLevel
 * drops all of it by raising the counter, without visiting a pool. A level therefore calls
 * BeginLevel before its reservations, then trims and warms against them, and calls
 * NotifyLevelPlayable last to set the baseline that misses are counted from.
 */
#include "core/pooling/PoolService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quorvel::Core::Pooling {

using CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolOverflowPolicy;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;

// A pool made after the playable notice keeps its baseline of 0, so each instance it creates
// counts as a miss.
int PoolService::Entry::MissesSince() const { return std::max(0, Pool->InstantiatedCount() - PlayBaseline); }

PoolService::PoolService(engine::Transform* root) {
  _pools.reserve(64);
  _order.reserve(64);
  if (root) _root = root->Owner().GetHandle();
  _lowMemory = engine::Runtime::Current().LowMemory().Listen(engine::Action<>(this, &PoolService::OnLowMemory));
}

PoolService::~PoolService() { Dispose(); }

void PoolService::Dispose() {
  // Lets the destructor follow an explicit Dispose without doing the work twice.
  if (_disposed) return;
  _disposed = true;
  _lowMemory.Reset();  // nothing to do once the runtime is gone
}

// --- pools ---------------------------------------------------------------------------------

const PoolService::Entry* PoolService::Find(const engine::Object* prefab) const {
  if (!prefab) return nullptr;
  auto it = _pools.find(prefab->InstanceId());
  return it == _pools.end() ? nullptr : it->second;
}

PoolService::Entry* PoolService::Resolve(engine::Object* prefab, int maxLive) {
  if (!prefab) return nullptr;
  if (auto it = _pools.find(prefab->InstanceId()); it != _pools.end()) return it->second;
  engine::Object& holder = engine::Object::Create("[Pool] " + prefab->Name());
  engine::Object* root = _root.Get();
  holder.Transform().SetParent(root ? &root->Transform() : nullptr, false);
  const PoolSettings settings{0, maxLive, 0, maxLive >= 1 ? PoolOverflowPolicy::RecycleOldest : PoolOverflowPolicy::Grow};
  auto entry = std::make_unique<Entry>();
  entry->Pool = std::make_unique<GameObjectPool>(prefab, &holder.Transform(), settings);
  // The list owns the entry and the map only points to it. The entry sits on the heap, so the
  // pointer stays valid when the list reallocates.
  Entry* raw = entry.get();
  _pools.emplace(prefab->InstanceId(), raw);
  _order.push_back(std::move(entry));
  return raw;
}

void PoolService::MarkDemand(Entry& entry, int count) {
  // An old stamp means the stored number belongs to an earlier level. Reserving 5 and then 3
  // leaves 5; after BeginLevel, reserving 3 gives 3.
  if (entry.DemandEpoch != _epoch) {
    entry.Demand = 0;
    entry.DemandEpoch = _epoch;
  }
  // Demands within one epoch take the largest, never the sum.
  entry.Demand = std::max(entry.Demand, count);
}

GameObjectPool* PoolService::Reserve(engine::Object* prefab, int count, int maxLive) {
  Entry* entry = Resolve(prefab, maxLive);
  if (!entry) return nullptr;
  MarkDemand(*entry, count);
  return entry->Pool.get();
}

GameObjectPool* PoolService::GetOrCreate(engine::Object* prefab, int prewarm, int maxLive) {
  Entry* entry = Resolve(prefab, maxLive);
  if (!entry) return nullptr;
  MarkDemand(*entry, prewarm);
  // Only the shortfall is created: with 4 existing instances, a prewarm of 2 gives -2 and nothing
  // happens.
  const int missing = prewarm - entry->Pool->CountAll();
  if (missing > 0) entry->Pool->Prewarm(missing);
  return entry->Pool.get();
}

engine::Object* PoolService::Spawn(engine::Object* prefab, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent) {
  // When this call is the first to meet the template, the 0 makes its pool uncapped for good, so a
  // wanted cap has to come from an earlier Reserve or GetOrCreate.
  Entry* entry = Resolve(prefab, 0);
  return entry ? entry->Pool->Spawn(position, rotation, parent) : nullptr;
}

void PoolService::Despawn(engine::Object* instance) {
  if (!instance) return;
  PooledObject* stamp = instance->GetComponent<PooledObject>();
  if (stamp && stamp->IsPooled()) {
    stamp->ReturnToPool();
  } else {
    GameObjectPool::DestroyInstance(instance);
  }
}

void PoolService::DespawnAll() {
  for (const auto& e : _order) e->Pool->ReturnAll();
}

void PoolService::Clear() {
  for (const auto& e : _order) {
    e->Pool->ReturnAll();
    e->Pool->Dispose();
  }
  // The map's pointers go before the entries they point to.
  _pools.clear();
  _order.clear();
}

int PoolService::TrimIdle(int retainPerPrefab) {
  int destroyed = 0;
  for (const auto& e : _order) destroyed += e->Pool->TrimIdle(retainPerPrefab);
  return destroyed;
}

// --- statistics ----------------------------------------------------------------------------

int PoolService::TotalLive() const {
  int n = 0;
  for (const auto& e : _order) n += e->Pool->CountActive();
  return n;
}

int PoolService::TotalIdle() const {
  int n = 0;
  for (const auto& e : _order) n += e->Pool->CountInactive();
  return n;
}

int PoolService::TotalInstantiated() const {
  int n = 0;
  for (const auto& e : _order) n += e->Pool->InstantiatedCount();
  return n;
}

int PoolService::InstantiatedDuringPlay() const {
  if (!_playing) return 0;
  int n = 0;
  for (const auto& e : _order) n += e->MissesSince();
  return n;
}

int PoolService::TotalRecycled() const {
  int n = 0;
  for (const auto& e : _order) n += e->Pool->RecycledCount();
  return n;
}

// --- level cycle ---------------------------------------------------------------------------

void PoolService::BeginLevel() {
  _playing = false;
  ++_epoch;
}

int PoolService::TrimForLevel(int retainUnused) {
  const int retain = std::max(0, retainUnused);
  int destroyed = 0;
  for (const auto& e : _order) {
    // A demand left from an earlier epoch counts as none. With 48 to retain, a demand of 50 keeps
    // 50 idle instances and a demand of 10 keeps 48.
    const int demand = e->DemandEpoch == _epoch ? e->Demand : 0;
    destroyed += e->Pool->TrimIdle(std::max(retain, demand));
  }
  return destroyed;
}

int PoolService::PendingWarmCount() const {
  int pending = 0;
  for (const auto& e : _order) {
    if (e->DemandEpoch != _epoch) continue;
    pending += std::max(0, e->Demand - e->Pool->CountAll());
  }
  return pending;
}

void PoolService::NotifyLevelPlayable() {
  for (const auto& e : _order) e->PlayBaseline = e->Pool->InstantiatedCount();
  _playing = true;
}

engine::Routine PoolService::WarmReserved(float frameBudgetMs) { return WarmRoutine(this, Liveness(), frameBudgetMs); }

// Static, with the service passed as a pointer beside a liveness token, because the service can be
// destroyed while the routine is suspended.
engine::Routine PoolService::WarmRoutine(PoolService* self, engine::LivenessToken alive, float frameBudgetMs) {
  // Milliseconds become timer ticks. Zero or less becomes the largest tick count, in effect no
  // limit, so the whole demand is created in one run.
  const std::int64_t budget =
      frameBudgetMs > 0.0f
          ? static_cast<std::int64_t>(static_cast<double>(frameBudgetMs) / 1000.0 *
                                      static_cast<double>(engine::Time::TimerFrequency()))
          : std::numeric_limits<std::int64_t>::max();
  const int epoch = self->_epoch;
  std::int64_t frameStart = engine::Time::TimerTicks();
  // By index, re-read after every step: pools created meanwhile join the walk, and a pool
  // list emptied by Clear ends it.
  for (std::size_t i = 0; i < self->_order.size(); ++i) {
    if (self->_order[i]->DemandEpoch != epoch) continue;
    while (i < self->_order.size() && self->_order[i]->Pool->CountAll() < self->_order[i]->Demand) {
      if (self->_disposed) co_return;
      GameObjectPool& pool = *self->_order[i]->Pool;
      const int before = pool.CountAll();
      pool.Prewarm(1);
      // Without the count test, a pool that adds nothing would stay below its demand and keep this
      // loop running.
      if (i >= self->_order.size() || self->_order[i]->Pool->CountAll() <= before) break;  // capped: next pool
      // Tested after a creation, so even the smallest budget yields one instance per resumption
      // and the warm-up moves on.
      if (engine::Time::TimerTicks() - frameStart >= budget) {
        co_await engine::NextFrame();
        // The token comes first: if it has expired, the short circuit keeps self from being read.
        // A changed epoch ends this run too, leaving the new level's demand to a routine of its
        // own.
        if (alive.expired() || self->_epoch != epoch) co_return;
        frameStart = engine::Time::TimerTicks();
      }
    }
  }
}

// --- low memory ----------------------------------------------------------------------------

void PoolService::OnLowMemory() {
  if (_disposed) return;
  for (const auto& e : _order) {
    // A demand of 0 declared this epoch is enough to spare a pool. One known only through Spawn
    // still has the stamp -1, which matches no epoch, so it is trimmed.
    if (e->DemandEpoch != _epoch) e->Pool->TrimIdle(0);
  }
}

}  // namespace Quorvel::Core::Pooling
