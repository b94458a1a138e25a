// The cost of one headless frame with many live components, each with a per-frame and a
// physics-step call.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void OnUpdate() override { angle_ += 1.0f; }
  void OnPhysicsStep() override { angle_ *= 0.999f; }

 private:
  float angle_ = 0;
};

void BM_FrameLoop(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < state.range(0); ++i) engine::Object::Create("spinner").AddComponent<Spinner>();
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
