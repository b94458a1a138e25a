#pragma once
// Frame and physics-step time of the current runtime. Inside a physics step the delta and
// the time are those of the step.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float Now();            // scaled seconds since start
  static float UnscaledNow();    // unscaled seconds since start
  static double NowPrecise();
  static double UnscaledNowPrecise();
  static float RealtimeSinceStartup();  // read from the clock at call time
  static double RealtimeSinceStartupPrecise();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float FixedUnscaledDeltaTime();  // the step's length in real seconds
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative is refused
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static std::uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InPhysicsStep();

  // High-resolution timer.
  static std::int64_t TimerTicks();
  static std::int64_t TimerFrequency() { return 1'000'000'000; }

  // Wall clocks: 100 ns ticks since 0001-01-01.
  static std::int64_t UtcNowTicks();
  static std::int64_t LocalNowTicks();
};

}  // namespace engine
