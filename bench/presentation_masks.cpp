// Generating one transition mask texture (256 × 256 samples on the processor), per kind:
// the first transition of a kind waits for this.

#include <benchmark/benchmark.h>

#include "kits/presentation/transitions/effects/MaskFactory.h"

namespace {

using CoreModules::TransitionSystem::Direction;
using CoreModules::TransitionSystem::Effects::MaskFactory;
using CoreModules::TransitionSystem::Effects::MaskKind;

void BM_MaskBuild(benchmark::State& state) {
  const auto kind = static_cast<MaskKind>(state.range(0));
  for (auto _ : state) {
    auto texture = MaskFactory::Build(kind, Direction::Left, 0.55f, MaskFactory::DefaultResolution);
    benchmark::DoNotOptimize(texture);
  }
  state.SetLabel(CoreModules::TransitionSystem::Effects::ToString(kind));
}
BENCHMARK(BM_MaskBuild)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
