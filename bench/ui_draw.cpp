// The UI's drawing, headless: a frame over 200 static images and texts (no mesh rebuilt,
// nothing allocated: the draw list is recorded into warm buffers), and a frame in which
// one text changes (only its mesh is rebuilt).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"

namespace {

// 100 filled images and 100 texts in rows.
engine::UiText* BuildPanel() {
  engine::Object& root = engine::Object::Create("Canvas");
  root.AddComponent<engine::UiCanvas>();
  engine::UiText* last = nullptr;
  for (int i = 0; i < 200; ++i) {
    engine::Object& o = engine::Object::Create("Node", root.Transform());
    engine::UiRect& r = o.AddComponent<engine::UiRect>();
    // Ten columns by twenty rows. The column and row come from integer division and remainder, and
    // only then is the float fraction taken: i = 57 is column 7, row 5, so its anchors run from
    // (0.7, 0.25) to (0.8, 0.3).
    r.SetAnchors({(i % 10) / 10.0f, (i / 10) / 20.0f}, {(i % 10 + 1) / 10.0f, (i / 10 + 1) / 20.0f});
    r.SetSizeDelta({-4, -4});
    // Even indices become images and odd ones texts, 100 of each, so the pointer returned at the
    // end is the text of node 199.
    if (i % 2 == 0) {
      auto& img = o.AddComponent<engine::UiImage>();
      img.type = engine::ImageType::Filled;
      img.fillAmount = 0.75f;
    } else {
      last = &o.AddComponent<engine::UiText>();
      last->text = "Item " + std::to_string(i);
      last->fontSize = 24;
    }
  }
  return last;
}

void BM_UiDrawStaticFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  BuildPanel();
  // The first frames build the meshes and fill the buffers. They must run before both baselines
  // are read, or that one-time work would be spread over the measured frames.
  rt.StepFrames(3);
  engine::UiRenderer& renderer = engine::UiRenderer::Current();
  // MeshesRebuilt is a running total, so only its growth over the loop is reported.
  const std::uint64_t rebuilt = renderer.MeshesRebuilt();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["meshes rebuilt/frame"] = benchmark::Counter(static_cast<double>(renderer.MeshesRebuilt() - rebuilt),
                                                              benchmark::Counter::kAvgIterations);
  // The screen size is set through static calls and not through this runtime, so it is put back
  // for the benchmark that runs next.
  engine::Screen::Reset();
}
BENCHMARK(BM_UiDrawStaticFrame);

void BM_UiDrawOneTextChanges(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  engine::UiText* text = BuildPanel();
  rt.StepFrames(3);
  engine::UiRenderer& renderer = engine::UiRenderer::Current();
  const std::uint64_t rebuilt = renderer.MeshesRebuilt();
  int n = 0;
  for (auto _ : state) {
    // The text must differ from the previous frame's, or there would be no change to measure. n =
    // 0 gives "Item two", replacing "Item 199", then n = 1 gives "Item one", and so on in turn.
    text->text = (n++ % 2) ? "Item one" : "Item two";
    rt.Step();
  }
  state.counters["meshes rebuilt/frame"] = benchmark::Counter(static_cast<double>(renderer.MeshesRebuilt() - rebuilt),
                                                              benchmark::Counter::kAvgIterations);
  engine::Screen::Reset();
}
BENCHMARK(BM_UiDrawOneTextChanges);

}  // namespace

BENCHMARK_MAIN();
