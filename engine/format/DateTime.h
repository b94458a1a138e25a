#pragma once
// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00 (proleptic
// Gregorian) up to the end of year 9999, with a kind. A local time also remembers its
// offset from UTC, so it can be written with that offset ("o", "K", "zzz") and turned
// back into UTC without a time-zone database. Comparisons look at the ticks only.

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

using TickSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Throws std::out_of_range for a field outside its calendar range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Throw std::out_of_range outside 0..MaxTicks.
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUtcTicks(std::int64_t utcTicks) { return FromTicks(utcTicks, DateTimeKind::Utc); }
  // A local wall time whose offset from UTC (local minus UTC) is offsetTicks.
  static DateTime FromLocalTicks(std::int64_t localTicks, std::int64_t offsetTicks);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  // Local minus UTC for a local time; 0 for the other kinds.
  std::int64_t UtcOffsetTicks() const { return offset_; }

  // A local time moves by its offset; the other kinds keep their ticks.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime(std::int64_t offsetTicks) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int DayOfYear() const;  // 1-based
  DateTime Date() const;  // midnight of the same day, same kind
  TickSpan TimeOfDay() const { return TickSpan(ticks_ % TicksPerDay); }

  // The Add operations round to the nearest tick and throw std::out_of_range when the
  // result leaves the calendar.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  DateTime operator+(TickSpan d) const { return AddTicks(d.count()); }
  DateTime operator-(TickSpan d) const { return AddTicks(-d.count()); }
  TickSpan operator-(const DateTime& o) const { return TickSpan(ticks_ - o.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // Invariant-culture date and time text: the standard one-letter forms (d D f F g G M
  // o O r R s t T u y Y; "" means "G") or a custom pattern ("yyyyMMdd_HHmmss",
  // "HH:mm:ss.fff", ...). A malformed pattern is logged once and returned as written.
  std::string ToString(std::string_view format = {}) const;

  // ISO 8601: "yyyy-MM-dd", optionally followed by 'T' or ' ', "HH:mm", optional ":ss" and
  // a fraction, then an optional "Z" (a UTC time) or "+hh:mm"/"-hh:mm"/"+hhmm"/"+hh" (a
  // local time keeping that offset); without a zone the kind is unspecified.
  static bool TryParse(std::string_view text, DateTime& out);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind, std::int64_t offset)
      : ticks_(ticks), kind_(kind), offset_(offset) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  std::int64_t offset_ = 0;
};

// Appends the value formatted with the pattern; false when the pattern is malformed.
bool AppendDateTime(std::string& out, const DateTime& value, std::string_view format);

}  // namespace engine
