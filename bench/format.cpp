// The cost of formatting one typical log line, and of the float texts that dominate it.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/format/Format.h"

namespace {

// Times the text formatter on three loads: a mixed log line, padded columns, and a bare
// shortest-form float. Each pass builds a new string and hands it to DoNotOptimize, so the work
// cannot be dropped. The log line also reports its average heap allocations.
enum class Tier { Low, Medium, High, Ultra };
QV_ENUM_NAMES(Tier, Low, Medium, High, Ultra)

void BM_FormatLogLine(benchmark::State& state) {
  const int frame = 18234;
  const float milliseconds = 16.6667f;
  const float share = 0.4213f;
  const Tier tier = Tier::High;
  // Built before the count is read, so its own construction is not charged to the lines.
  const std::string name = "PerformanceDirector";
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    std::string line = engine::Format("[Perf] {0}: frame {1} took {2:F2} ms ({3:P1}), tier {4}, ok={5}", name,
                                      frame, milliseconds, share, tier, true);
    benchmark::DoNotOptimize(line);
  }
  state.counters["allocs/line"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FormatLogLine);

void BM_FormatAlignedColumns(benchmark::State& state) {
  const float values[] = {0.125f, 3.14159f, 1234.5678f, -0.001f};
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask works because there are four values, a power of two: the index runs 0, 1, 2, 3, 0.
    const float v = values[i++ & 3];
    std::string line = engine::Format("{0,-12}|{1,10:F3}|{2,8:0.##}", "sample", v, v);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_FormatAlignedColumns);

void BM_FloatShortest(benchmark::State& state) {
  float v = 0.2f;
  for (auto _ : state) {
    std::string text = engine::FormatFloatShortest(v);
    benchmark::DoNotOptimize(text);
    // Moves on through about 0.2, 0.57 and 0.94, so successive passes format different digits.
    v += 0.37f;
  }
}
BENCHMARK(BM_FloatShortest);

}  // namespace

BENCHMARK_MAIN();
