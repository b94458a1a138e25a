// The touch physics: 100 bodies held by fingers, pulled by the drag spring and tied to their
// homes by spring joints, one 0.02 s frame (one physics step) per iteration, with the
// allocations per step once warmed up.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "input/manipulation/tests/DragRig.h"

namespace {

void BM_DraggedBodiesOnSprings(benchmark::State& state) {
  CoreModules::InputManagerSystem::PhysicsInteraction::rig::DragRig scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) scene.Frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.Frame();
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["dragged"] = static_cast<double>(scene.Dragged());
}
BENCHMARK(BM_DraggedBodiesOnSprings)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
