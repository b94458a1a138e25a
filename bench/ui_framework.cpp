// The UI framework's per-frame work: a frame with the loading cover up and a task creeping
// (the session routine, the bar, the handle and the status line), the frame-rate sampler's
// tick, and a scattered shatter mesh rebuilt.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"
#include "ui/framework/fps/FpsSampler.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"

namespace {

void BM_LoadingCoverFrame(benchmark::State& state) {
  engine::Runtime rt;
  LoadingOverlayParts parts = LoadingOverlay::Build();
  // The task is kept open through the whole loop and completed only after the counter is taken, so
  // the frames measured are those with loading still in progress.
  auto task = parts.loading->BeginTask("boot", 1.0f);
  rt.StepFrames(3);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  task->Complete();
}
BENCHMARK(BM_LoadingCoverFrame);

void BM_FpsSamplerTick(benchmark::State& state) {
  Ultil::Fps::FpsSampler sampler;
  sampler.Configure(120, 0.5f, true);
  float dt = 0.016f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sampler.Tick(dt));
    // The frame time climbs from 0.016 in steps of 0.0001 until it passes 0.02, about 40 ticks,
    // then starts over. The sampler thus sees varied input, from about 62 down to 50 frames per
    // second.
    dt = dt > 0.02f ? 0.016f : dt + 0.0001f;
  }
}
BENCHMARK(BM_FpsSamplerTick);

void BM_ShatterScatteredMesh(benchmark::State& state) {
  engine::Runtime rt;
  engine::Object& o = engine::Object::Create("Logo");
  o.AddComponent<engine::UiRect>().SetSizeDelta({600, 300});
  engine::UiImage& image = o.AddComponent<engine::UiImage>();
  auto& shatter = o.AddComponent<UIShatterMeshEffect>();
  shatter.columns = static_cast<int>(state.range(0));
  // Half as many rows as columns, like the 600 by 300 size: 6 gives 6 by 3, and 16 gives 16 by 8.
  shatter.rows = static_cast<int>(state.range(0)) / 2;
  shatter.SetAssembly(0.4f);
  // No frame is stepped in this benchmark, so the rects are updated by hand before the first mesh
  // is built from them.
  engine::UiRect::ForceUpdate();
  // One build before timing keeps first-time work out of the loop.
  image.UpdateMesh(true);
  for (auto _ : state) image.UpdateMesh(true);
  state.counters["triangles"] = static_cast<double>(image.Mesh().indices.size() / 3);
}
BENCHMARK(BM_ShatterScatteredMesh)->Arg(6)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
