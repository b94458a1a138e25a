/*
 * Reads real time from the steady clock, which wall clock adjustments don't move, and dates from
 * the system clock.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621355968000000000;
}  // namespace

double SystemClock::RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SystemClock::UtcTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 ns, so a second of 1,000,000,000 ns adds 10,000,000.
  return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::int64_t SystemClock::LocalOffsetTicks() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds and includes daylight saving.
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

}  // namespace engine
