#pragma once
// Frame and physics-step time of the current runtime. Inside a physics step the delta and
// the time are those of the step. The getters are inline: game code reads them many times a
// frame.

#include <cstdint>

#include "engine/core/TimeState.h"

namespace engine {

class Time {
 public:
  static float DeltaTime() {
    const auto& t = detail::CurrentTime();
    return static_cast<float>(t.inPhysicsStep ? t.stepDelta : t.deltaTime);
  }
  static float UnscaledDeltaTime() {
    const auto& t = detail::CurrentTime();
    if (t.inPhysicsStep) return static_cast<float>(t.timeScale > 0 ? t.stepDelta / t.timeScale : t.stepDelta);
    return static_cast<float>(t.unscaledDeltaTime);
  }
  static float Now() { return static_cast<float>(NowPrecise()); }  // scaled seconds since start
  static float UnscaledNow() { return static_cast<float>(detail::CurrentTime().unscaledTime); }
  static double NowPrecise() {
    const auto& t = detail::CurrentTime();
    return t.inPhysicsStep ? t.fixedTime : t.time;
  }
  static double UnscaledNowPrecise() { return detail::CurrentTime().unscaledTime; }
  static float RealtimeSinceStartup();  // read from the clock at call time
  static double RealtimeSinceStartupPrecise();
  static float FixedDeltaTime() { return static_cast<float>(detail::CurrentTime().fixedDeltaTime); }
  static void SetFixedDeltaTime(float seconds);
  static float FixedUnscaledDeltaTime() {  // the step's length in real seconds
    const auto& t = detail::CurrentTime();
    return static_cast<float>(t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime);
  }
  static float TimeScale() { return static_cast<float>(detail::CurrentTime().timeScale); }
  static void SetTimeScale(float scale);  // negative is refused
  static float MaximumDeltaTime() { return static_cast<float>(detail::CurrentTime().maximumDeltaTime); }
  static void SetMaximumDeltaTime(float seconds);
  static std::uint64_t FrameCount() { return detail::CurrentTime().frameCount; }
  static int TargetFrameRate() { return detail::CurrentTime().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { detail::CurrentTime().targetFrameRate = fps; }
  static bool InPhysicsStep() { return detail::CurrentTime().inPhysicsStep; }

  // High-resolution timer.
  static std::int64_t TimerTicks();
  static std::int64_t TimerFrequency() { return 1'000'000'000; }

  // Wall clocks: 100 ns ticks since 0001-01-01.
  static std::int64_t UtcNowTicks();
  static std::int64_t LocalNowTicks();
};

}  // namespace engine
