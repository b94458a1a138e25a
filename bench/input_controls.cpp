// The on-screen controls under a moving finger: one headless frame with a joystick, a
// direction pad, a lever and a dial each followed by its own dragging finger, through the
// event system's raycast and pointer events. Reports allocations per frame.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UIVirtualJoystick.h"
#include "input/controls/VirtualDPad.h"
#include "input/controls/VirtualDial.h"
#include "input/controls/VirtualLever.h"

namespace {

using namespace CoreModules::InputManagerSystem::UI;

// Builds a canvas with four controls and drags one scripted finger on each while whole engine
// frames are timed. Box makes a control's rectangle and graphic, and the benchmark then adds the
// control component to the same object. Fingers go down and settle before the count starts, so the
// figures cover dragging alone.
engine::UiRect& Box(engine::Transform& parent, engine::Vector2 centre, engine::Vector2 size) {
  engine::Object& o = engine::Object::Create("Control", parent);
  engine::UiRect& r = o.AddComponent<engine::UiRect>();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetAnchoredPosition(centre);
  r.SetSizeDelta(size);
  o.AddComponent<engine::Graphic>();
  return r;
}

void BM_ControlsFourFingersDragging(benchmark::State& state) {
  engine::Runtime rt;
  engine::Screen::SetSize(1080, 1920);
  engine::Object& root = engine::Object::Create("Canvas");
  root.AddComponent<engine::UiCanvas>();
  root.AddComponent<engine::UiCanvasRaycaster>();
  engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
  // The quarter points of the 1080 by 1920 screen. They serve both as box centres and as the
  // points where the fingers go down, so finger f starts on control f.
  const engine::Vector2 centres[4] = {{270, 480}, {810, 480}, {270, 1440}, {810, 1440}};
  engine::UiRect& stick = Box(root.Transform(), centres[0], {300, 300});
  // A child of the stick, placed at half of its 300 by 300 size.
  engine::UiRect& knob = Box(stick.Transform(), {150, 150}, {60, 60});
  stick.Owner().AddComponent<UIVirtualJoystick>()._knob = engine::HandleOf(knob);
  Box(root.Transform(), centres[1], {300, 300}).Owner().AddComponent<VirtualDPad>();
  Box(root.Transform(), centres[2], {300, 300}).Owner().AddComponent<VirtualLever>();
  Box(root.Transform(), centres[3], {300, 300}).Owner().AddComponent<VirtualDial>();
  engine::InputScript& script = engine::Input::Script();
  script.SetMousePresent(false);
  for (int f = 0; f < 4; ++f) script.BeginTouch(f, centres[f]);
  // Lets the touches begin and the controls react before the allocation count is read.
  rt.StepFrames(3);
  int frame = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // One turn takes 64 frames: frame 16 gives a quarter turn, 60 px from the centre along y, and
    // frame 64 wraps to angle 0. The finger moves about 5.9 px a frame and stays inside the box,
    // whose half-size is 150.
    const float t = static_cast<float>(++frame % 64) / 64.0f * 6.2831853f;
    for (int f = 0; f < 4; ++f)
      script.MoveTouch(f, {centres[f].x + 60.0f * std::cos(t), centres[f].y + 60.0f * std::sin(t)});
    rt.Step();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  // The size was set through a static call, not through rt, so it is put back by hand.
  engine::Screen::Reset();
}
BENCHMARK(BM_ControlsFourFingersDragging);

}  // namespace

BENCHMARK_MAIN();
