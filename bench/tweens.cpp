// The cost of advancing many live tweens by one headless frame: float tweens through a
// getter and setter, transform moves, and sequences of tweens and callbacks. Every tween
// loops forever so the set stays the same size.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tweens/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Tween;
using engine::Tweens;

// The caller reads `before` after its warm-up step, so the difference covers the timed loop alone.
// kAvgIterations divides it by the iterations: 500 allocations over 1000 frames show as 0.5.
void Report(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["tweens"] = static_cast<double>(state.range(0));
}

void BM_FloatTweens(benchmark::State& state) {
  engine::Runtime rt;
  // Sized once and never grown: each getter and setter keeps a reference to its element, and a
  // reallocation would leave them dangling.
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values) {
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.75f)
        .WithEase(Ease::InOutSine)
        .Repeat(Tween::Forever, LoopMode::Yoyo);
  }
  // One untimed frame comes before the baseline, so what the first step allocates stays out of the
  // per-frame figure.
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  benchmark::DoNotOptimize(values.data());
  Report(state, before);
}
BENCHMARK(BM_FloatTweens)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TransformMoves(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Object& o = engine::Object::Create("mover");
    Tweens::Move(o.Transform(), {1, 2, 3}, 0.5f).Repeat(Tween::Forever, LoopMode::Restart).BindTo(o);
  }
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  Report(state, before);
}
BENCHMARK(BM_TransformMoves)->Arg(100)->Arg(1000)->Arg(10000);

void BM_Sequences(benchmark::State& state) {
  engine::Runtime rt;
  // Two floats per sequence: an argument of 100 gives 200 floats, and stepping by two below makes
  // 100 sequences.
  std::vector<float> values(static_cast<std::size_t>(state.range(0)) * 2);
  int calls = 0;
  for (std::size_t i = 0; i < values.size(); i += 2) {
    float& a = values[i];
    float& b = values[i + 1];
    // The first tween takes a to 1 and the last takes it back to 0, so a ends a pass at the value
    // it began with and the restart does not make it jump.
    Tweens::MakeSequence()
        .Then(Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 0.2f))
        .With(Tweens::To([&b] { return b; }, [&b](float x) { b = x; }, 2.0f, 0.3f).WithEase(Ease::OutBack))
        .CallAt(0.1f, [&calls] { ++calls; })
        .Then(Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 0.0f, 0.2f))
        .Repeat(Tween::Forever, LoopMode::Restart);
  }
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  benchmark::DoNotOptimize(calls);
  Report(state, before);
}
// The argument counts sequences, each holding three tweens and one callback, so 1000 here means
// 3000 tweens, not 1000.
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
