// The cost of one headless frame with the feel and performance services running: the time
// authority and quality director with their sinks and monitor, the time service, the
// hit-stop, shake and field-of-view directors on a shaken camera, sounds and vibrations,
// with a burst of hits every twelfth frame and a finale every two hundred. After the
// warm-up a frame allocates nothing (feel/director/tests/FeelFrameAllocationTests.cpp
// asserts the same count).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "feel/director/tests/FeelFrameScene.h"

namespace {

void BM_FeelFrame(benchmark::State& state) {
  engine::Runtime rt;
  Quorvel::Feel::test::FeelFrameScene scene(rt);
  for (int i = 0; i < 600; ++i) scene.Frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.Frame();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FeelFrame);

}  // namespace

BENCHMARK_MAIN();
