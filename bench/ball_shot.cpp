// One full shot of a ball at a box standing on a table in a physics world: the rent, the
// launch, the flight with its sweep and braking, the impact solving and break, the
// signals, the landing, the fade and the return to the pool. Reports the heap
// allocations of the shot's hot path (flight to landing; expected: none after the first
// shot) and of the whole shot, whose remainder is the physics world's (bodies and
// colliders joining it, new contact pairs).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "gameplay/ball/tests/BallShotRig.h"

namespace {

void BM_BallFullShot(benchmark::State& state) {
  ball_test::BallShotRig rig;
  rig.PlaceShotBox();
  rig.Steps(2);
  rig.FireShot();  // warms every buffer
  std::uint64_t hotPath = 0;
  std::uint64_t whole = 0;
  std::uint64_t shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.PlaceShotBox();
    rig.Steps(2);
    state.ResumeTiming();
    const ball_test::BallShotRig::ShotResult result = rig.FireShot();
    hotPath += result.hotPathAllocations;
    whole += result.allocations;
    ++shots;
    if (result.breaks != 1 || !result.spent) state.SkipWithError("the shot did not break the box and end");
  }
  const double n = shots ? static_cast<double>(shots) : 1.0;
  state.counters["hot_path_allocs/shot"] = static_cast<double>(hotPath) / n;
  state.counters["allocs/shot"] = static_cast<double>(whole) / n;
}
BENCHMARK(BM_BallFullShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
