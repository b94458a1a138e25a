// "CameraProfiler": the profiler over two idle camera controllers, started with the scene.
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "samples/input/controls/CameraPerformanceProfiler.h"
#include "samples/input/controls/ControlsScenes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using CameraControllers::Testing::CameraPerformanceProfiler;


void Build(Samples::SampleContext& ctx) {
  for (const char* name : {"CameraA", "CameraB"}) {
    engine::Object& o = ctx.WorldObject(name);
    o.AddComponent<engine::Camera>().depth = -5.0f;
    o.AddComponent<StillCamera>();
  }
  engine::Object& o = ctx.WorldObject("Profiler");
  o.SetActive(false);
  auto& profiler = o.AddComponent<CameraPerformanceProfiler>();
  profiler._autoStartProfiling = true;
  profiler._logDetailedStats = false;
  profiler._testDurationPerFrameRate = 2.0f;
  o.SetActive(true);
  const engine::Handle<CameraPerformanceProfiler> h = engine::HandleOf(profiler);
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
  e.scripts.push_back({"profile", Samples::SampleScript().Wait(5.5f), [](Samples::SampleChecks& c) {
                         const auto* p = c.Context().Runtime().FindFirst<CameraPerformanceProfiler>();
                         if (!c.That(p != nullptr, "the profiler")) return;
                         c.That(!p->IsProfiling(), "stopped by its frame limit");
                         c.Equal(p->CurrentFrame(), 300, "frames profiled");
                         c.Equal(p->Results().size(), std::size_t{2}, "rates with a full test (30 and 60)");
                         c.That(p->LastPerformanceReport().find("Cameras Profiled: 2") != std::string::npos,
                                "both cameras listed");
                       }});
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples
