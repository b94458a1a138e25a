// The effect path of one break: the effect service's budget, a pooled and tinted effect with
// its shard group through the debris scheduler, a decoration impact, and the frames until
// the next break. Argument 0: particles only; 1: with the shard group, whose pooled bodies
// the physics world registers again on every rent, reusing their records. Both allocate
// nothing after the warm-up (feel/effects/tests/FxAllocationTests.cpp asserts it).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/tests/FxBreakLoop.h"

namespace {

void BM_FxBreak(benchmark::State& state) {
  Quorvel::Fx::test::FxBreakLoop loop;
  Quorvel::Fx::FxBudget::MeshDebrisEnabled = state.range(0) != 0;
  for (int i = 0; i < 120; ++i) loop.Break();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) loop.Break();
  state.counters["allocs/break"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  Quorvel::Fx::FxBudget::Reset();
}
BENCHMARK(BM_FxBreak)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
