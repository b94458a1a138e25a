#pragma once
// Times as 100-nanosecond ticks since 0001-01-01 (UTC, or the device's local wall time),
// the clock the coin gifts and the shop's free coins read, and the development-only clock
// that shifts the calendar.

#include <cstdint>
#include <memory>

namespace Quorvel::Meta {

class Ticks {
 public:
  Ticks() = delete;
  static constexpr std::int64_t PerSecond = 10000000;
  static constexpr std::int64_t PerHour = PerSecond * 3600;
  static constexpr std::int64_t PerDay = PerHour * 24;
  // 1970-01-01 and 2000-01-01 00:00:00 as ticks.
  static constexpr std::int64_t UnixEpoch = 621355968000000000;
  static constexpr std::int64_t Epoch2000 = 630822816000000000;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::int64_t LocalNow() const = 0;
  virtual std::int64_t UtcNow() const = 0;
};

// The device's local time and UTC time.
class SystemClock final : public IClock {
 public:
  std::int64_t LocalNow() const override;
  std::int64_t UtcNow() const override;
};

#ifdef QV_DEVELOPMENT
// Development builds only: another clock (the system's when none) shifted by the stored
// "qv_daily_coins_debug_day_offset" days. Nothing in the game builds one.
class DebugOffsetClock final : public IClock {
 public:
  static constexpr const char* OffsetKey = "qv_daily_coins_debug_day_offset";
  explicit DebugOffsetClock(std::shared_ptr<const IClock> inner = nullptr);
  static int OffsetDays();
  // Stores the offset and saves the preferences.
  static void SetOffsetDays(int days);
  std::int64_t LocalNow() const override;
  std::int64_t UtcNow() const override;

 private:
  std::shared_ptr<const IClock> _inner;
};
#endif

}  // namespace Quorvel::Meta
