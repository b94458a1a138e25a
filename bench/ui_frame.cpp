// The cost of one headless frame over a UI of 200 static nodes with a resting mouse over
// them: the event system's raycast runs, the layout pass finds nothing to do.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace {

// Returns the new node's rect so that a caller can hang further nodes under it or move it later.
engine::UiRect& Stretched(engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
  engine::Object& o = engine::Object::Create("Node", parent);
  engine::UiRect& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors(min, max);
  r.SetSizeDelta({-4, -4});
  o.AddComponent<engine::Graphic>();
  return r;
}

void BM_UiStaticFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  engine::Object& root = engine::Object::Create("Canvas");
  root.AddComponent<engine::UiCanvas>();
  root.AddComponent<engine::UiCanvasRaycaster>();
  engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
  // Ten panels with 19 children each make 10 + 190 = 200 nodes. Row 3 spans 0.3 to 0.4 of the
  // canvas height, and its child 5 spans 5/19 to 6/19 of the panel's width.
  for (int row = 0; row < 10; ++row) {
    engine::UiRect& panel = Stretched(root.Transform(), {0, row / 10.0f}, {1, (row + 1) / 10.0f});
    for (int i = 0; i < 19; ++i) Stretched(panel.Transform(), {i / 19.0f, 0}, {(i + 1) / 19.0f, 1});
  }
  // The mouse is moved once, before the warm-up frames, so the move itself is handled outside the
  // timed loop and the pointer then rests inside the 1080 by 1920 screen.
  engine::Input::Script().MouseMove({500, 700});
  rt.StepFrames(3);
  engine::UiLayout& layout = engine::UiLayout::Current();
  // Read after the warm-up, which does the first layout. A value above zero in the report
  // therefore means that the measured frames laid out nodes again.
  const std::uint64_t laidOut = layout.NodesLaidOut();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) rt.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["laid out/frame"] = benchmark::Counter(static_cast<double>(layout.NodesLaidOut() - laidOut),
                                                        benchmark::Counter::kAvgIterations);
  engine::Screen::Reset();
}
BENCHMARK(BM_UiStaticFrame);

// One node moved per frame: the pass lays out that node alone.
void BM_UiOneNodeMoves(benchmark::State& state) {
  engine::Runtime rt;
  engine::Object& root = engine::Object::Create("Canvas");
  root.AddComponent<engine::UiCanvas>();
  engine::UiRect* last = nullptr;
  // The nodes all sit directly under the canvas and have no children, unlike the nested panels
  // above, so moving the last one carries no other node along.
  for (int i = 0; i < 200; ++i) last = &Stretched(root.Transform(), {i / 200.0f, 0}, {(i + 1) / 200.0f, 1});
  rt.StepFrames(2);
  float x = 0;
  for (auto _ : state) {
    // x grows by one per frame (1, 2, 3) because setting the same position again would not be a
    // move.
    last->SetAnchoredPosition({x += 1.0f, 0});
    rt.Step();
  }
}
BENCHMARK(BM_UiOneNodeMoves);

}  // namespace

BENCHMARK_MAIN();
