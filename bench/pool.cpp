// Renting and returning reused pool instances, with the heap allocations each rent/return
// pair makes (expected: none): a bare pool, a pool whose instances carry listeners, the
// pool manager by key, and the game's level-scoped pool service.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PoolManager.h"
#include "core/pooling/PoolService.h"

namespace {

using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;

// Measures one spawn and despawn pair at three levels: a pool used directly, the manager that
// finds a pool by string key, and the service that is given the template. Each benchmark builds
// its own runtime and template, runs one pair as warm-up, and only then reads the allocation
// count, so the creation of instances stays out of the result. The loops hold one instance at a
// time, and Report turns the growth of the count into a figure per pair.
class Counter : public engine::Component, public CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
 public:
  // The listeners only increment integers, so they add no allocations of their own to the count.
  void OnSpawn() override { ++spawns; }
  void OnDespawn() override { ++despawns; }
  std::int64_t spawns = 0;
  std::int64_t despawns = 0;
};

// Call it after the loop with the count read just before it. The growth is divided by the
// iterations: 2000 allocations over 1000 passes show as 2.
void Report(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/rent+return"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_PoolRentReturn(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the pool that points at the template and
  // the holder.
  engine::Runtime rt;
  engine::Object& tpl = engine::Object::CreateTemplate("Crate");
  // Argument 1 puts a listener on the root and another on a child, so the template carries two at
  // different depths; argument 0 leaves it bare.
  if (state.range(0) != 0) {
    tpl.AddComponent<Counter>();
    engine::Object& child = engine::Object::Create("Child", tpl.Transform());
    child.AddComponent<Counter>();
  }
  engine::Object& holder = engine::Object::Create("Holder");
  GameObjectPool pool(&tpl, &holder.Transform(), PoolSettings{1, 0, 0, {}});
  pool.Despawn(pool.Spawn());  // warm every list once
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Object* o = pool.Spawn(engine::Vector3(1, 2, 3), engine::Quaternion::identity());
    pool.Despawn(o);
    // Only the pointer value is used here, as the instance has already gone back.
    benchmark::DoNotOptimize(o);
  }
  Report(state, before);
}
BENCHMARK(BM_PoolRentReturn)->ArgName("listeners")->Arg(0)->Arg(1);

void BM_PoolManagerSpawnDespawnByKey(benchmark::State& state) {
  engine::Runtime rt;
  engine::Object& tpl = engine::Object::CreateTemplate("Spark");
  PoolManager& manager = *PoolManager::Instance();
  // Built once outside the loop. At 23 characters it needs the heap, so a copy of the key made
  // during a spawn or despawn would show in the count.
  const std::string key = "sparks-of-the-benchmark";  // longer than the short-string buffer
  manager.CreatePool(key, &tpl, 1, 0);
  manager.Despawn(key, manager.Spawn(key, engine::Vector3::zero(), engine::Quaternion::identity()));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Object* o = manager.Spawn(key, engine::Vector3::zero(), engine::Quaternion::identity());
    manager.Despawn(key, o);
    benchmark::DoNotOptimize(o);
  }
  Report(state, before);
}
BENCHMARK(BM_PoolManagerSpawnDespawnByKey);

void BM_PoolServiceSpawnDespawn(benchmark::State& state) {
  engine::Runtime rt;
  engine::Object& tpl = engine::Object::CreateTemplate("Ball");
  Quorvel::Core::Pooling::PoolService service(nullptr);
  service.GetOrCreate(&tpl, 1);
  service.Despawn(service.Spawn(&tpl, engine::Vector3::zero(), engine::Quaternion::identity()));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Object* o = service.Spawn(&tpl, engine::Vector3::zero(), engine::Quaternion::identity());
    // Despawn gets no template, so the service has to find the owning pool from the instance, and
    // that lookup is part of the measured pair.
    service.Despawn(o);
    benchmark::DoNotOptimize(o);
  }
  Report(state, before);
}
BENCHMARK(BM_PoolServiceSpawnDespawn);

}  // namespace

BENCHMARK_MAIN();
