/*
 * Builds tick times from the system clock, local time being the UTC reading plus the zone's offset
 * at that moment; the development clock adds the stored number of days to both.
 */
#include "meta/economy/Clock.h"

#include <chrono>
#include <ctime>

#ifdef QV_DEVELOPMENT
#include "engine/storage/StoredPreferences.h"
#endif

namespace Quorvel::Meta {

std::int64_t SystemClock::UtcNow() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // A microsecond is 10 ticks; anything finer is cut off.
  return Ticks::UnixEpoch + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

std::int64_t SystemClock::LocalNow() const {
  const std::int64_t utc = UtcNow();
  const std::time_t seconds = static_cast<std::time_t>((utc - Ticks::UnixEpoch) / Ticks::PerSecond);
  std::tm local{};
  // Without a usable zone conversion, local time falls back to UTC.
  if (!localtime_r(&seconds, &local)) return utc;
  // tm_gmtoff is in seconds east of UTC, daylight saving included: 7200 adds 72000000000 ticks,
  // two hours.
  return utc + static_cast<std::int64_t>(local.tm_gmtoff) * Ticks::PerSecond;
}

#ifdef QV_DEVELOPMENT
DebugOffsetClock::DebugOffsetClock(std::shared_ptr<const IClock> inner)
    : _inner(inner ? std::move(inner) : std::make_shared<SystemClock>()) {}

int DebugOffsetClock::OffsetDays() { return engine::StoredPreferences::GetInt(OffsetKey, 0); }

void DebugOffsetClock::SetOffsetDays(int days) {
  engine::StoredPreferences::SetInt(OffsetKey, days);
  engine::StoredPreferences::Save();
}

std::int64_t DebugOffsetClock::LocalNow() const { return _inner->LocalNow() + OffsetDays() * Ticks::PerDay; }
std::int64_t DebugOffsetClock::UtcNow() const { return _inner->UtcNow() + OffsetDays() * Ticks::PerDay; }
#endif

}  // namespace Quorvel::Meta
