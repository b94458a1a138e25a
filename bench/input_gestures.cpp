// A frame of the input library with every gesture component listening: an input manager, a
// router feeding the fed components on one object, the self-polling components and the
// sensor components, each event subscribed; 10 fingers circle, 20 px per frame. Reports the
// time and heap allocations per frame after warm-up.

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
#include "input/gestures/DragInput.h"
#include "input/gestures/DragMomentumHandler.h"
#include "input/gestures/FingerKinematics.h"
#include "input/gestures/FlickInput.h"
#include "input/gestures/GyroInput.h"
#include "input/gestures/HoldInput.h"
#include "input/gestures/LongTapInput.h"
#include "input/gestures/MultiHoldInput.h"
#include "input/gestures/MultiTapInput.h"
#include "input/gestures/MultiTouchInput.h"
#include "input/gestures/ShakeInput.h"
#include "input/gestures/SimpleDoubleTapInput.h"
#include "input/gestures/SimpleDragInput.h"
#include "input/gestures/SimpleFlickInput.h"
#include "input/gestures/SimpleHoldInput.h"
#include "input/gestures/SimpleMultiTouchInput.h"
#include "input/gestures/SimpleSwipeInput.h"
#include "input/gestures/SimpleTapInput.h"
#include "input/gestures/SwipeInput.h"
#include "input/gestures/TapInput.h"
#include "input/gestures/TiltInput.h"
#include "input/gestures/TouchRouter.h"
#include "input/gestures/VelocityTrackerInput.h"

namespace {

using namespace CoreModules::InputManagerSystem;

// Drives ten circling fingers and a swaying accelerometer through a scene full of gesture
// components and times the whole engine frame. The constructor builds the camera, the manager, the
// fed object and the polling object, and hooks handlers that mostly just bump a shared counter.
// MoveFingers scripts the next input, and rt.Step() then lets the components see it, so the two
// calls go in that order each frame. The handlers capture the scene's address, so it must stay
// where it was built.
struct Scene {
  engine::Runtime rt;
  int sink = 0;
  // Holds the manager's latest drag payload, so one is still referenced when the next drag is
  // raised.
  std::shared_ptr<DragData> keptDrag;

  template <class T>
  void Count(PayloadEvent<T>& e) {
    // The payload is ignored; counting the call is enough to make the event have a subscriber.
    e += [this](const std::shared_ptr<T>&) { ++sink; };
  }

  Scene() {
    engine::Screen::SetSize(1080, 1920);
    engine::Object& cam = engine::Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographic = true;
    // Both sensors are scripted as present before the gyro, tilt and shake components are added
    // below.
    engine::Input::Script().SetGyroscopePresent(true);
    engine::Input::Script().SetAccelerometerPresent(true);
    InputManager& manager = engine::Object::Create("Input").AddComponent<InputManager>();
    // Stores the payload instead of counting it, which replaces and releases the one kept from the
    // previous drag.
    manager.OnDragging() += [this](const std::shared_ptr<DragData>& d) { keptDrag = d; };
    Count(manager.OnInputMoved());
    Count(manager.OnPinching());
    Count(manager.OnRotating());

    engine::Object& fed = engine::Object::Create("Fed");
    DragInput& drag = fed.AddComponent<DragInput>();
    Count(drag.OnDragging());
    Count(drag.OnDraggingWithWorldPosition());
    Count(drag.OnMultiFingerDrag());
    Count(fed.AddComponent<TapInput>().OnTap());
    Count(fed.AddComponent<LongTapInput>().OnLongTap());
    HoldInput& hold = fed.AddComponent<HoldInput>();
    Count(hold.OnHolding());
    Count(hold.OnHoldCanceled());
    Count(fed.AddComponent<SwipeInput>().OnSwipe());
    Count(fed.AddComponent<FlickInput>().OnFlick());
    MultiTouchInput& multi = fed.AddComponent<MultiTouchInput>();
    (void)multi;
    fed.AddComponent<FingerKinematics>();
    // This event passes plain values, not a shared payload, so Count does not fit and the handler
    // is written out.
    fed.AddComponent<VelocityTrackerInput>().OnVelocityChanged() += [this](engine::Vector2, float) { ++sink; };
    fed.AddComponent<Gestures::DragMomentumHandler>();
    // Added last, when the components it feeds are already on the object.
    fed.AddComponent<TouchRouter>();

    // These components sit on an object without a router. Their events pass plain values or
    // nothing, hence the separate lambdas.
    engine::Object& polling = engine::Object::Create("Polling");
    polling.AddComponent<Lightweight::SimpleTapInput>().Events.OnTap += [this] { ++sink; };
    polling.AddComponent<Lightweight::SimpleDoubleTapInput>().Events.OnDoubleTap += [this] { ++sink; };
    polling.AddComponent<Lightweight::SimpleHoldInput>().Events.OnHoldProgress += [this](float) { ++sink; };
    polling.AddComponent<Lightweight::SimpleSwipeInput>().Events.OnSwipeWithVector += [this](engine::Vector2) { ++sink; };
    polling.AddComponent<Lightweight::SimpleFlickInput>().Events.OnFlick += [this](engine::Vector2, float) { ++sink; };
    polling.AddComponent<Lightweight::SimpleDragInput>().Events.OnDragging += [this](engine::Vector2) { ++sink; };
    polling.AddComponent<Lightweight::SimpleMultiTouchInput>().Events.OnMultiTouchBegan += [this] { ++sink; };
    polling.AddComponent<MultiHoldInput>().OnMultiHolding() += [this](int, float) { ++sink; };
    polling.AddComponent<MultiTapInput>().OnFingerCountChanged() += [this](int) { ++sink; };
    polling.AddComponent<GyroInput>().OnRotationChanged() += [this](const engine::Quaternion&) { ++sink; };
    polling.AddComponent<TiltInput>().OnTilt() += [this](const engine::Vector3&) { ++sink; };
    polling.AddComponent<ShakeInput>().OnShake() += [this] { ++sink; };
  }
  // The body runs before the members are destroyed, so the screen is reset while the runtime still
  // exists.
  ~Scene() { engine::Screen::Reset(); }

  void MoveFingers(int frame) {
    for (int f = 0; f < 10; ++f) {
      // A step of 0.2 radians on a 100 px radius gives the 20 px per frame. Adding f puts
      // neighbouring fingers one radian apart: finger 3 at frame 5 has angle 4 and lands near
      // (375, 824).
      const float a = static_cast<float>(frame) * 0.2f + static_cast<float>(f);
      // Centres run from x = 200 to 920, so with the radius the fingers stay between 100 and 1020
      // on a screen 1080 wide.
      const engine::Vector2 centre(200.0f + 80.0f * static_cast<float>(f), 900.0f);
      engine::Input::Script().MoveTouch(f, engine::Vector2(centre + engine::Vector2(std::cos(a), std::sin(a)) * 100.0f));
    }
    // Sways x between -0.1 and 0.1 with y held at -1, so the sensor reading changes from frame to
    // frame.
    engine::Input::Script().SetAcceleration({std::sin(static_cast<float>(frame)) * 0.1f, -1.0f, 0.0f});
  }
};

void BM_InputGesturesEveryComponentTenFingers(benchmark::State& state) {
  Scene scene;
  for (int f = 0; f < 10; ++f) engine::Input::Script().BeginTouch(f, {200.0f + 80.0f * static_cast<float>(f), 1000.0f});
  // Gives the touches a frame of their own to begin before they are moved.
  scene.rt.Step();
  int frame = 0;
  // Warm-up. It also absorbs the first jump from the touch-down points: finger 0 goes from (200,
  // 1000) to (300, 900), far more than a steady step.
  for (; frame < 60; ++frame) {
    scene.MoveFingers(frame);
    scene.rt.Step();
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // Carries on from frame 60, so the circles continue without a jump into the measured part.
    scene.MoveFingers(frame++);
    scene.rt.Step();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(scene.sink);
}
BENCHMARK(BM_InputGesturesEveryComponentTenFingers);

}  // namespace

BENCHMARK_MAIN();
