// Loading every shipped level in the game scene: read and parse, theme transform, build,
// pre-settle and the frames until the level is ready. One pass over all levels per
// iteration; the counters give the median and the worst three levels in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "bench/levels_scene.h"

namespace {

void BM_LoadEveryShippedLevel(benchmark::State& state) {
  levels_bench::GameRig rig(1);
  const int count = rig.controller->Repository()->LevelCount();
  std::vector<std::pair<double, int>> times;
  for (auto _ : state) {
    times.clear();
    for (int n = 1; n <= count; ++n) {
      const auto begin = std::chrono::steady_clock::now();
      const bool ready = rig.Load(n);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      if (!ready) {
        state.SkipWithError("a shipped level failed to load");
        return;
      }
      times.emplace_back(ms, n);
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["levels"] = static_cast<double>(times.size());
  state.counters["median_ms"] = times[times.size() / 2].first;
  for (int k = 1; k <= 3 && k <= static_cast<int>(times.size()); ++k) {
    const auto& worst = times[times.size() - static_cast<std::size_t>(k)];
    state.counters["worst" + std::to_string(k) + "_ms"] = worst.first;
    state.counters["worst" + std::to_string(k) + "_level"] = worst.second;
  }
}
BENCHMARK(BM_LoadEveryShippedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
