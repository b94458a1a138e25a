#include "engine/core/Time.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Runtime::TimeState& T() { return Runtime::Current().TimeData(); }
bool Stepping() { return T().inPhysicsStep; }
}  // namespace

float Time::DeltaTime() { return static_cast<float>(Stepping() ? T().stepDelta : T().deltaTime); }
float Time::UnscaledDeltaTime() {
  const auto& t = T();
  if (t.inPhysicsStep) return static_cast<float>(t.timeScale > 0 ? t.stepDelta / t.timeScale : t.stepDelta);
  return static_cast<float>(t.unscaledDeltaTime);
}
float Time::Now() { return static_cast<float>(NowPrecise()); }
double Time::NowPrecise() { return Stepping() ? T().fixedTime : T().time; }
float Time::UnscaledNow() { return static_cast<float>(T().unscaledTime); }
double Time::UnscaledNowPrecise() { return T().unscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupPrecise()); }
double Time::RealtimeSinceStartupPrecise() { return Runtime::Current().Clock().RealSeconds(); }
float Time::FixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }

void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw std::invalid_argument("fixed step must be positive");
  T().fixedDeltaTime = seconds;
}

float Time::FixedUnscaledDeltaTime() {
  const auto& t = T();
  return static_cast<float>(t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime);
}

float Time::TimeScale() { return static_cast<float>(T().timeScale); }

void Time::SetTimeScale(float scale) {
  if (scale < 0.0f) throw std::invalid_argument("time scale must not be negative");
  T().timeScale = scale;
}

float Time::MaximumDeltaTime() { return static_cast<float>(T().maximumDeltaTime); }

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw std::invalid_argument("maximum step must be positive");
  T().maximumDeltaTime = seconds;
}

std::uint64_t Time::FrameCount() { return T().frameCount; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
bool Time::InPhysicsStep() { return Stepping(); }

std::int64_t Time::TimerTicks() {
  return static_cast<std::int64_t>(Runtime::Current().Clock().RealSeconds() * 1e9);
}

std::int64_t Time::UtcNowTicks() { return Runtime::Current().Clock().UtcTicks(); }
std::int64_t Time::LocalNowTicks() {
  IClock& c = Runtime::Current().Clock();
  return c.UtcTicks() + c.LocalOffsetTicks();
}

}  // namespace engine
