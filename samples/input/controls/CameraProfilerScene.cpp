// "CameraProfiler": the profiler over two idle camera controllers, started with the scene.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/controls/CameraPerformanceProfiler.h"
#include "samples/input/controls/ControlsScenes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using CameraControllers::Testing::CameraPerformanceProfiler;


// Builds the cameras before the profiler, then adds a status label and two buttons' worth of
// operations that reach the profiler through a handle.
void Build(Samples::SampleContext& ctx) {
  // The two profiled cameras stand in view of the main one, each drawn as a body and a lens.
  Samples::Ground(ctx, 30.0f, -1.0f);
  // The two cameras end up at x = -2 and x = 2.
  float x = -2.0f;
  for (const char* name : {"CameraA", "CameraB"}) {
    engine::Object& o = ctx.WorldObject(name, {x, 0.0f, 0.0f});
    x += 4.0f;
    o.AddComponent<engine::Camera>().depth = -5.0f;
    o.AddComponent<StillCamera>();
    // Behind the camera and within its near plane, so it never films its own body.
    Samples::Block(std::string(name) + "Body", {0.0f, 0.0f, -0.8f}, {1.2f, 0.8f, 1.0f}, Samples::Role::Accent, &o.Transform());
    engine::Object& lens = Samples::Block(std::string(name) + "Lens", {0.0f, 0.0f, -0.15f}, {0.5f, 0.15f, 0.5f},
                                          Samples::Role::Wall, &o.Transform());
    Samples::Paint(lens, Samples::Role::Wall, engine::Mesh::Find("cylinder"));
    // A quarter turn about x brings the lens's local y axis, the thin 0.15 one, onto z, the axis
    // along which the lens is set off from its camera.
    lens.Transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }
  engine::Object& o = ctx.WorldObject("Profiler");
  // The object stays inactive while the fields are set, so OnStart sees these values and not the
  // defaults, under which profiling would not start by itself.
  o.SetActive(false);
  // No camera is listed by hand, so StartProfiling searches for the controllers itself; the script
  // below expects it to find two.
  auto& profiler = o.AddComponent<CameraPerformanceProfiler>();
  profiler._autoStartProfiling = true;
  profiler._logDetailedStats = false;
  profiler._testDurationPerFrameRate = 2.0f;
  o.SetActive(true);
  const engine::Handle<CameraPerformanceProfiler> h = engine::HandleOf(profiler);
  // Under the live figures (drawn only while profiling), what the profiler is doing.
  engine::UiText& state = ctx.Label("ProfilerState", 240, 40, 800, 40);
  state.alignment = engine::TextAlignment::Center;
  state.wordWrapping = false;
  // The label's callback may run after the profiler is gone, so it looks the handle up each time
  // and shows nothing when that fails.
  Samples::SampleContext::Follow(state, [h]() -> std::string {
    const auto* p = h.Get();
    if (!p) return {};
    if (p->IsProfiling()) return "Profiling: frame " + std::to_string(p->CurrentFrame());
    std::string rates;
    // The separator is added only once there is text before it, giving "30, 60".
    for (const auto& [rate, result] : p->Results()) rates += (rates.empty() ? "" : ", ") + std::to_string(rate);
    return "Stopped after " + std::to_string(p->CurrentFrame()) + " frames" +
           (rates.empty() ? std::string() : "; rates tested: " + rates + " fps");
  });
  ctx.AddOperation("Start", [h] {
    if (auto* p = h.Get()) p->StartProfiling();
  });
  ctx.AddOperation("Stop", [h] {
    if (auto* p = h.Get()) p->StopProfiling();
  });
}

}  // namespace

Samples::SampleEntry CameraProfilerEntry() {
  Samples::SampleEntry e;
  e.name = "CameraProfiler";
  e.family = "controls";
  e.description = "frame timing, frame rate and memory sampled across target frame rates";
  e.build = Build;
  // At 2 seconds per rate, 30 FPS takes about 60 frames and 60 FPS about 120, leaving 120 of the
  // 300 for the 120 FPS test. That last part needs about 1 second, so the run ends near 5 seconds,
  // inside the wait, with the third rate unfinished and not stored.
  e.scripts.push_back({"profile", Samples::SampleScript().Wait(5.5f), [](Samples::SampleChecks& c) {
                         const auto* p = c.Context().Runtime().FindFirst<CameraPerformanceProfiler>();
                         if (!c.That(p != nullptr, "the profiler")) return;
                         c.That(!p->IsProfiling(), "stopped by its frame limit");
                         c.Equal(p->CurrentFrame(), 300, "frames profiled");
                         c.Equal(p->Results().size(), std::size_t{2}, "rates with a full test (30 and 60)");
                         c.That(p->LastPerformanceReport().find("Cameras Profiled: 2") != std::string::npos,
                                "both cameras listed");
                       }});
  e.seen = {"CameraABody", "CameraBBody"};
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
