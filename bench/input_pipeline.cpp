// The input manager's per-frame pipeline: one headless frame with 1, 5 or 10 fingers moving
// (each frame raises a move and a drag per finger, plus pinch and rotate with two or more),
// with and without a subscriber on every event; and frames in which nothing touches, which
// raise no event. Each reports heap allocations per frame (0 once the payload pools are warm,
// also while a handler keeps the latest payload); the engine frame without a manager is the
// baseline.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "input/core/InputManager.h"

namespace {

using CoreModules::InputManagerSystem::DragData;
using CoreModules::InputManagerSystem::HoldData;
using CoreModules::InputManagerSystem::InputData;
using CoreModules::InputManagerSystem::InputManager;
using CoreModules::InputManagerSystem::PinchData;
using CoreModules::InputManagerSystem::RotateData;

void Report(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
}

struct Scene {
  engine::Runtime rt;
  InputManager* manager = nullptr;
  int sink = 0;
  std::shared_ptr<DragData> keptDrag;

  explicit Scene(bool withManager, bool subscribed) {
    engine::Screen::SetSize(1080, 1920);
    engine::Object& cam = engine::Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographic = true;
    engine::Input::Script();
    if (!withManager) return;
    manager = &engine::Object::Create("Input").AddComponent<InputManager>();
    if (!subscribed) return;
    manager->OnInputMoved() += [this](const std::shared_ptr<InputData>& d) { sink += d->FingerID; };
    manager->OnInputStationary() += [this](const std::shared_ptr<InputData>& d) { sink += d->FingerID; };
    manager->OnDragging() += [this](const std::shared_ptr<DragData>& d) {
      sink += static_cast<int>(d->DragDistance);
      keptDrag = d;
    };
    manager->OnHolding() += [this](const std::shared_ptr<HoldData>&) { ++sink; };
    manager->OnHoldBegan() += [this](const std::shared_ptr<HoldData>&) { ++sink; };
    manager->OnHoldCanceled() += [this](const std::shared_ptr<HoldData>&) { ++sink; };
    manager->OnPinching() += [this](const std::shared_ptr<PinchData>& p) { sink += static_cast<int>(p->PinchScale); };
    manager->OnRotating() += [this](const std::shared_ptr<RotateData>& r) { sink += static_cast<int>(r->DeltaAngle); };
  }
  ~Scene() { engine::Screen::Reset(); }

  // Each finger circles its own centre, 20 px per frame.
  void MoveFingers(int fingers, int frame) {
    for (int f = 0; f < fingers; ++f) {
      const float a = static_cast<float>(frame) * 0.2f + static_cast<float>(f);
      const engine::Vector2 centre(200.0f + 80.0f * static_cast<float>(f), 900.0f);
      engine::Input::Script().MoveTouch(f, engine::Vector2(centre + engine::Vector2(std::cos(a), std::sin(a)) * 100.0f));
    }
  }
  void PutDown(int fingers) {
    for (int f = 0; f < fingers; ++f) engine::Input::Script().BeginTouch(f, {200.0f + 80.0f * static_cast<float>(f), 1000.0f});
    rt.Step();
  }
};

void MovingFingers(benchmark::State& state, bool subscribed) {
  const int fingers = static_cast<int>(state.range(0));
  Scene scene(true, subscribed);
  scene.PutDown(fingers);
  int frame = 0;
  // Past the hold threshold and the first drags, so every frame is a steady one.
  for (; frame < 60; ++frame) {
    scene.MoveFingers(fingers, frame);
    scene.rt.Step();
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.MoveFingers(fingers, frame++);
    scene.rt.Step();
  }
  Report(state, before);
  state.counters["fingers"] = fingers;
  benchmark::DoNotOptimize(scene.sink);
}

void BM_InputPipelineMoving(benchmark::State& state) { MovingFingers(state, false); }
BENCHMARK(BM_InputPipelineMoving)->Arg(1)->Arg(5)->Arg(10);

void BM_InputPipelineMovingSubscribed(benchmark::State& state) { MovingFingers(state, true); }
BENCHMARK(BM_InputPipelineMovingSubscribed)->Arg(1)->Arg(5)->Arg(10);

// Nothing touches: the pipeline runs and raises nothing.
void BM_InputPipelineIdle(benchmark::State& state) {
  Scene scene(true, true);
  scene.rt.StepFrames(10);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.rt.Step();
  Report(state, before);
}
BENCHMARK(BM_InputPipelineIdle);

// The same frame without an input manager: what the engine itself costs.
void BM_InputPipelineBaseline(benchmark::State& state) {
  Scene scene(false, false);
  scene.rt.StepFrames(10);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.rt.Step();
  Report(state, before);
}
BENCHMARK(BM_InputPipelineBaseline);

}  // namespace

BENCHMARK_MAIN();
