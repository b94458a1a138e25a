/*
 * Builds per-pool statistics purely from observer callbacks, keyed by pool name. Creation, spawn,
 * despawn and resize notices update a record at once, while spawns and despawns are also tallied
 * in two interval counters. OnUpdate turns those tallies into per-second rates whenever the
 * interval has passed and then zeroes them. A static handle names the one active instance, which
 * OnCreate claims and OnDestroy releases.
 */
#include "kits/pooler/PoolDiagnostics.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

namespace {
engine::Handle<PoolDiagnostics>& InstanceSlot() {
  static engine::Handle<PoolDiagnostics> instance;
  return instance;
}
}  // namespace

PoolDiagnostics* PoolDiagnostics::Instance() { return InstanceSlot().Get(); }

void PoolDiagnostics::OnCreate() {
  if (PoolDiagnostics* current = InstanceSlot().Get(); current && current != this) {
    // Destroys only this extra component, not its owner object, which may carry other components.
    engine::Object::Destroy(static_cast<engine::Component&>(*this));
    return;
  }
  InstanceSlot() = engine::HandleOf(*this);
  _keysCacheList->reserve(16);
  _summaryCacheSb->reserve(512);
}

void PoolDiagnostics::OnDestroy() {
  // An extra instance destroyed by OnCreate also ends here; the check keeps it from clearing the
  // slot of the one that stays.
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

PoolStatisticsData PoolDiagnostics::GetStatistics(const std::string& key) const {
  const PoolStatisticsData* found = _statistics->Find(key);
  return found ? *found : PoolStatisticsData{};
}

void PoolDiagnostics::OnPoolCreated(const std::string& key, int initialSize) {
  // A repeated creation notice keeps the existing record with its counts and creation time.
  if (_statistics->Contains(key)) return;
  PoolStatisticsData record;
  record.PoolKey = key;
  record.CurrentInactiveCount = initialSize;
  record.CreationTime = engine::Time::Now();
  _statistics->TryAdd(key, std::move(record));
  if (int* n = _spawnCountLastInterval->Find(key)) {
    *n = 0;
  } else {
    _spawnCountLastInterval->TryAdd(key, 0);
  }
  if (int* n = _despawnCountLastInterval->Find(key)) {
    *n = 0;
  } else {
    _despawnCountLastInterval->TryAdd(key, 0);
  }
}

void PoolDiagnostics::OnPoolDestroyed(const std::string& key) {
  _statistics->Remove(key);
  _spawnCountLastInterval->Remove(key);
  _despawnCountLastInterval->Remove(key);
}

void PoolDiagnostics::OnSpawn(const std::string& key, engine::Object* /*obj*/) {
  PoolStatisticsData* record = _statistics->Find(key);
  // Spawns can arrive for a key whose creation was never heard, for example when this observer was
  // registered after the pool was made. The record then starts with zero inactive instances.
  if (!record) {
    PoolStatisticsData fresh;
    fresh.PoolKey = key;
    fresh.CreationTime = engine::Time::Now();
    _statistics->TryAdd(key, std::move(fresh));
    record = _statistics->Find(key);
  }
  ++record->TotalSpawnCalls;
  ++record->CurrentActiveCount;
  // Clamped because a pool that grows hands out instances that were never counted as inactive.
  // Created with 2 and spawned from three times, a pool reads 3 active, 0 inactive, peak 3.
  record->CurrentInactiveCount = std::max(0, record->CurrentInactiveCount - 1);
  record->PeakActiveCount = std::max(record->PeakActiveCount, record->CurrentActiveCount);
  if (int* n = _spawnCountLastInterval->Find(key)) {
    ++*n;
  } else {
    _spawnCountLastInterval->TryAdd(key, 1);
  }
}

void PoolDiagnostics::OnDespawn(const std::string& key, engine::Object* /*obj*/) {
  PoolStatisticsData* record = _statistics->Find(key);
  if (!record) return;
  ++record->TotalDespawnCalls;
  record->CurrentActiveCount = std::max(0, record->CurrentActiveCount - 1);
  ++record->CurrentInactiveCount;
  if (int* n = _despawnCountLastInterval->Find(key)) {
    ++*n;
  } else {
    _despawnCountLastInterval->TryAdd(key, 1);
  }
}

void PoolDiagnostics::OnPoolResized(const std::string& key, int oldSize, int newSize) {
  PoolStatisticsData* record = _statistics->Find(key);
  if (!record) return;
  record->CurrentInactiveCount = newSize;
  if (newSize > oldSize) {
    ++record->ExpandCount;
  } else {
    ++record->ShrinkCount;
  }
}

void PoolDiagnostics::OnUpdate() {
  *_rateTimer += engine::Time::DeltaTime();
  // Until the interval has passed, the rates keep the values of the previous interval.
  if (*_rateTimer < _rateCalculationInterval) return;
  std::vector<std::string>& keys = *_keysCacheList;
  keys.clear();
  for (const auto& entry : *_statistics) keys.push_back(entry.first);
  for (const std::string& key : keys) {
    PoolStatisticsData* record = _statistics->Find(key);
    if (!record) continue;
    if (int* n = _spawnCountLastInterval->Find(key)) {
      // With an interval of 2 seconds, 30 counted spawns give 15 per second.
      record->SpawnPerSecond = static_cast<float>(*n) / _rateCalculationInterval;
      *n = 0;
    }
    if (int* n = _despawnCountLastInterval->Find(key)) {
      record->DespawnPerSecond = static_cast<float>(*n) / _rateCalculationInterval;
      *n = 0;
    }
  }
  *_rateTimer = 0.0f;
}

void PoolDiagnostics::ResetAllStatistics() {
  for (auto& entry : *_statistics) {
    PoolStatisticsData& r = entry.second;
    // Active and inactive counts survive a reset because the instances still exist, so the peak
    // restarts from the present load: with 5 active it becomes 5, not 0.
    r.PeakActiveCount = r.CurrentActiveCount;
    r.TotalSpawnCalls = 0;
    r.TotalDespawnCalls = 0;
    r.ExpandCount = 0;
    r.ShrinkCount = 0;
    r.SpawnPerSecond = 0.0f;
    r.DespawnPerSecond = 0.0f;
  }
}

std::string PoolDiagnostics::GetSummary() {
  std::string& sb = *_summaryCacheSb;
  sb.clear();
  sb.append("=== Pool Diagnostics Summary ===\n");
  for (const auto& entry : *_statistics) {
    const PoolStatisticsData& r = entry.second;
    sb.append(engine::Format("[{0}] Active: {1}, Inactive: {2}, Peak: {3}, Spawn/s: {4:F1}\n", r.PoolKey,
                             r.CurrentActiveCount, r.CurrentInactiveCount, r.PeakActiveCount, r.SpawnPerSecond));
  }
  // Returns a copy, so the caller's text is unaffected when the next call clears the shared
  // buffer.
  return sb;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
