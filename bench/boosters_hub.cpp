// The booster hub on the frame path: an idle tick and a shaped shot, ShotSpec (both expected to allocate
// nothing), and a whole rocket salvo in a physics world, from activation to the last blast,
// with the heap allocations each makes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "core/EventBus.h"
#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/loop/StageTracker.h"
#include "meta/boosters/BoosterService.h"
#include "meta/boosters/RocketStrikeBooster.h"
#include "meta/boosters/tests/BoosterFakes.h"

namespace {

using namespace Quorvel::Boosters;
using Quorvel::Core::GameServices;

// A runtime with a ground, a bus, the tracker, the pools and the flow registered, and a hub.
struct Stage {
  // Builds the stage in dependency order: pools and profiles exist before the registrations, and
  // the hub comes last, handed the addresses of the bus and gate members. Log echo and the service
  // registry are shared by the whole process, so both are set here and put back in the destructor.
  Stage() {
    engine::Log::SetEchoToStderr(false);
    GameServices::Clear();
    engine::Object& ground = engine::Object::Create("Ground");
    ground.SetLayer(Quorvel::Core::GameLayers::Ground);
    // The slab is 1 high and centred at -1.5, so its top lies at y = -1.0, the height the boxes of
    // PlaceRow stand on.
    ground.Transform().SetPosition(engine::Vector3(0.0f, -1.5f, 0.0f));
    ground.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(80.0f, 1.0f, 80.0f));
    pools = std::make_unique<Quorvel::Core::Pooling::PoolService>(&engine::Object::Create("Pools").Transform());
    profiles->PopulateDefaults();
    // The registry is given plain pointers to members of this stage, so they must not outlive it.
    GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    GameServices::Register<Quorvel::Objects::IObjectRegistry>(&tracker);
    GameServices::Register<Quorvel::Core::Pooling::IPoolService>(pools.get());
    GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
    hub = std::make_unique<BoosterService>(BoosterConfig::WithDefaults(), std::make_unique<MemoryBoosterInventory>(),
                                           &bus, &gate);
    hub->ResetForLevel();
  }
  // The hub goes first, while the bus and gate it points to still exist. The registry is emptied
  // before the pools are freed, so it never holds a dangling pool pointer.
  ~Stage() {
    hub.reset();
    GameServices::Clear();
    pools.reset();
    engine::Log::SetEchoToStderr(true);
  }

  // Boxes 0.6 wide stand 0.7 apart, leaving gaps of 0.1; twelve of them have centres from x = 3.0
  // to 10.7. A centre at y = -0.7 less half the height puts their undersides at -1.0, flush with
  // the ground.
  void PlaceRow(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Object& o = engine::Object::Create("Object");
      o.SetLayer(Quorvel::Core::GameLayers::ObjectCollider);
      o.Transform().SetPosition(engine::Vector3(3.0f + 0.7f * static_cast<float>(i), -0.7f, 0.0f));
      o.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.6f, 0.6f, 0.6f));
      auto& object = o.AddComponent<Quorvel::Objects::BaseObject>();
      object.objectType = Quorvel::Objects::ObjectType::BoxSquare;
      object.rb = engine::HandleOf(o.AddComponent<engine::RigidBody>());
      // The type must be set by now, since it picks the profile.
      object.Configure(profiles->Get(object.objectType), &tracker, &bus, Quorvel::Objects::StageBounds::Unbounded());
      tracker.Register(&object);
    }
  }

  // Declared first, so it is built before and destroyed after every other member.
  engine::Runtime runtime;
  Quorvel::Core::EventBus bus;
  Quorvel::Flow::StageTracker tracker;
  boosters_test::FakeFlow flow;
  boosters_test::TestGate gate;
  std::unique_ptr<Quorvel::Core::Pooling::PoolService> pools;
  std::shared_ptr<Quorvel::Objects::ObjectProfileDatabase> profiles =
      std::make_shared<Quorvel::Objects::ObjectProfileDatabase>();
  std::unique_ptr<BoosterService> hub;
};

// Averages the allocations since the snapshot `before` over the iterations: 600 allocations in 200
// iterations report 3.
void Report(benchmark::State& state, std::uint64_t before, const char* name) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_BoosterHubIdleFrame(benchmark::State& state) {
  Stage stage;
  // One tick ahead of the snapshot keeps first-tick allocations out of the average.
  stage.hub->Tick(1.0f / 60.0f);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    stage.hub->Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(stage.hub->VerdictOnHold());
    benchmark::DoNotOptimize(stage.hub->ShotsAreFree());
    benchmark::DoNotOptimize(stage.hub->BuildShotSpec());
  }
  Report(state, before, "allocs/frame");
}
BENCHMARK(BM_BoosterHubIdleFrame);

void BM_BoosterHubShotSpecBothShotBoosters(benchmark::State& state) {
  Stage stage;
  stage.hub->GrantCharges(BoosterId::BigCannon, 1);
  stage.hub->GrantCharges(BoosterId::TripleShot, 1);
  stage.hub->TryActivate(BoosterId::BigCannon);
  stage.hub->TryActivate(BoosterId::TripleShot);
  // Granting and activating come before the snapshot, so only building the spec is counted, its
  // first call included.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(stage.hub->BuildShotSpec());
  Report(state, before, "allocs/shot");
}
BENCHMARK(BM_BoosterHubShotSpecBothShotBoosters);

// One salvo of three rockets over a row of objects, frame by frame until the hub lets the
// verdict go; the objects are rebuilt outside the timing.
void BM_RocketSalvo(benchmark::State& state) {
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a new stage, as a salvo spends the charge and disturbs the row. Holding
    // it by pointer lets it be torn down while timing is paused.
    auto stage = std::make_unique<Stage>();
    stage->PlaceRow(static_cast<int>(state.range(0)));
    stage->hub->GrantCharges(BoosterId::RocketStrike, 1);
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    stage->hub->TryActivate(BoosterId::RocketStrike);
    // The cap of 600 frames, ten simulated seconds, ends the loop even if the hub never releases
    // the verdict.
    for (int i = 0; i < 600 && stage->hub->VerdictOnHold(); ++i) {
      stage->runtime.Step(1.0 / 60.0);
      stage->hub->Tick(1.0f / 60.0f);
      ++frames;
    }
    // Added up before the teardown, so only activation and flight count.
    allocations += bench::AllocationCount() - before;
    state.PauseTiming();
    stage.reset();
    state.ResumeTiming();
  }
  state.counters["allocs/salvo"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["frames/salvo"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
// Runs once with a single object and once with twelve, showing how the cost grows with the row.
BENCHMARK(BM_RocketSalvo)->ArgName("objects")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
