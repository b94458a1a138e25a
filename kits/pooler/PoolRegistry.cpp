/*
 * Stores shared pool references in two ordered maps, one by text key and one by the id's name.
 * Registration rejects empty keys, null ids and null pools with a logged error, while lookups and
 * removals answer the same bad input quietly with false or null. TryGetPool hands out a share of
 * the pool; Find only lends a pointer, and the statistics are built on it.
 */
#include "kits/pooler/PoolRegistry.h"

#include <algorithm>

#include "kits/pooler/ObjectPoolerSystemLog.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

namespace {
// Clamped before the cast, since a negative int such as -1 would turn into a huge unsigned size.
std::size_t Capacity(int requested) { return static_cast<std::size_t>(std::max(0, requested)); }

std::pair<int, int> CountsOf(const Pools::GameObjectPool* pool) {
  return pool ? std::pair<int, int>(pool->CountActive(), pool->CountInactive()) : std::pair<int, int>(0, 0);
}
}  // namespace

PoolRegistry::PoolRegistry(int initialCapacity)
    : _stringPools(Capacity(initialCapacity)), _idPools(Capacity(initialCapacity)) {}

bool PoolRegistry::Register(const std::string& key, Interfaces::PoolRef pool) {
  if (key.empty()) {
    ObjectPoolerSystemLog::Error("[PoolRegistry] Key không được null hoặc empty!");
    return false;
  }
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolRegistry] Pool không được null cho key '" + key + "'!");
    return false;
  }
  // False without a log entry means that the key is already taken.
  return _stringPools.TryAdd(key, std::move(pool));
}

bool PoolRegistry::Register(const PoolID* id, Interfaces::PoolRef pool) {
  if (!id) {
    ObjectPoolerSystemLog::Error("[PoolRegistry] PoolID không được null!");
    return false;
  }
  if (!pool) {
    ObjectPoolerSystemLog::Error("[PoolRegistry] Pool không được null cho PoolID '" + id->Name() + "'!");
    return false;
  }
  // Entries are matched by name alone, so two ids with the same name compete for one entry. The id
  // is copied in, so the caller's object need not outlive the call.
  return _idPools.TryAdd(id->Name(), Interfaces::IdPool{*id, std::move(pool)});
}

bool PoolRegistry::Unregister(const std::string& key) { return !key.empty() && _stringPools.Remove(key); }

bool PoolRegistry::Unregister(const PoolID* id) { return id && _idPools.Remove(id->Name()); }

bool PoolRegistry::HasPool(const std::string& key) const { return !key.empty() && _stringPools.Contains(key); }

bool PoolRegistry::HasPool(const PoolID* id) const { return id && _idPools.Contains(id->Name()); }

bool PoolRegistry::TryGetPool(const std::string& key, Interfaces::PoolRef& pool) const {
  // Cleared first, so a failed lookup never leaves the caller holding a pool from an earlier one.
  pool.reset();
  if (key.empty()) return false;
  const Interfaces::PoolRef* found = _stringPools.Find(key);
  if (!found) return false;
  pool = *found;
  return true;
}

bool PoolRegistry::TryGetPool(const PoolID* id, Interfaces::PoolRef& pool) const {
  pool.reset();
  if (!id) return false;
  const Interfaces::IdPool* found = _idPools.Find(id->Name());
  if (!found) return false;
  pool = found->pool;
  return true;
}

// The pointer carries no ownership: it is good only while the registry or another holder keeps the
// pool.
Pools::GameObjectPool* PoolRegistry::Find(const std::string& key) const {
  if (key.empty()) return nullptr;
  const Interfaces::PoolRef* found = _stringPools.Find(key);
  return found ? found->get() : nullptr;
}

Pools::GameObjectPool* PoolRegistry::Find(const PoolID* id) const {
  if (!id) return nullptr;
  const Interfaces::IdPool* found = _idPools.Find(id->Name());
  return found ? found->pool.get() : nullptr;
}

// Drops the registry's references only; a pool held elsewhere, such as by a running warm-up, lives
// on.
void PoolRegistry::ClearRegistry() {
  _stringPools.clear();
  _idPools.clear();
}

std::pair<int, int> PoolRegistry::GetStatistics(const std::string& key) const { return CountsOf(Find(key)); }

std::pair<int, int> PoolRegistry::GetStatistics(const PoolID* id) const { return CountsOf(Find(id)); }

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
