// One recognition of a finished 120-point stroke by the template recogniser against all of
// its outlines (smoothing, normalisation, the closing cut, squaring up and every start and
// direction of each closed outline), after warm-up. Reports time and heap allocations per
// recognition.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "input/gestures/ShapeRecognizerInput.h"

namespace {

using namespace CoreModules::InputManagerSystem;

std::vector<engine::Vector2> Stroke120() {
  // A slightly lumpy, slightly rotated rounded square drawn once round, 120 points.
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 120; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / 119.0f;
    const float c = std::cos(t), s = std::sin(t);
    const float r = 1.0f / std::pow(std::pow(std::fabs(c), 6.0f) + std::pow(std::fabs(s), 6.0f), 1.0f / 6.0f);
    points.emplace_back(540.0f + 200.0f * r * c + 2.0f * std::sin(7.0f * t), 960.0f + 200.0f * r * s + 2.0f * std::cos(5.0f * t));
  }
  return points;
}

void BM_RecogniseStroke120(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  engine::Object& o = engine::Object::Create("Shapes");
  ShapeRecognizerInput& shapes = o.AddComponent<ShapeRecognizerInput>();
  rt.StepFrames(1);
  const std::vector<engine::Vector2> stroke = Stroke120();
  for (int i = 0; i < 10; ++i) shapes.Recognize(stroke);  // warm-up: the lists grow once
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t matched = 0;
  for (auto _ : state) {
    matched += shapes.Recognize(stroke) ? 1 : 0;
    benchmark::DoNotOptimize(matched);
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_recognition"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["matched"] = benchmark::Counter(static_cast<double>(matched) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RecogniseStroke120);

}  // namespace
BENCHMARK_MAIN();
