/*
 * Lets callers read the clock and change the time settings. The setters check their argument and
 * then write the current time state, while the readings go to the current runtime's clock.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

void detail::NoRuntimeForTime() { throw std::logic_error("no engine runtime exists"); }

namespace {
detail::TimeState& T() { return detail::CurrentTime(); }
}  // namespace

float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupPrecise()); }
double Time::RealtimeSinceStartupPrecise() { return Runtime::Current().Clock().RealSeconds(); }

void Time::SetFixedDeltaTime(float seconds) {
  // Written as a negated test so that NaN, which fails every comparison, is refused along with
  // zero and negatives.
  if (!(seconds > 0.0f)) throw std::invalid_argument("fixed step must be positive");
  T().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
  if (scale < 0.0f) throw std::invalid_argument("time scale must not be negative");
  T().timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw std::invalid_argument("maximum step must be positive");
  T().maximumDeltaTime = seconds;
}

std::int64_t Time::TimerTicks() {
  // Seconds become whole nanoseconds, with any fraction cut off: 1.5 gives 1500000000.
  return static_cast<std::int64_t>(Runtime::Current().Clock().RealSeconds() * 1e9);
}

std::int64_t Time::UtcNowTicks() { return Runtime::Current().Clock().UtcTicks(); }
std::int64_t Time::LocalNowTicks() {
  IClock& c = Runtime::Current().Clock();
  return c.UtcTicks() + c.LocalOffsetTicks();
}

}  // namespace engine
