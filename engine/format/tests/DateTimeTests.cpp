/*
 * Pins the behaviour of DateTime: calendar arithmetic on a count of 100-nanosecond ticks, the
 * offset carried by local times, the pattern formatter and the ISO parser. Several tests share one
 * fixed sample instant and read results back through ToString, whose "o" form shows ticks, kind
 * and offset in a single string. Equality looks at ticks alone, so kind and offset need that text
 * or a check of their own. The tables run in loops of non-fatal expectations, so one bad row does
 * not hide the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

constexpr std::int64_t kPlus7 = 7 * DateTime::TicksPerHour;

// 2024-03-05 07:08:09.0123456, a Tuesday, local at +07:00.
DateTime Sample() {
  // The constructor goes no finer than milliseconds, so the fraction is added to the raw tick
  // count: 123456 ticks are 0.0123456 s. FromLocalTicks takes the local clock reading, not UTC, so
  // the hour stays 7 and the offset is only attached.
  return DateTime::FromLocalTicks(DateTime(2024, 3, 5, 7, 8, 9).Ticks() + 123456, kPlus7);
}

TEST(DateTime, CalendarFields) {
  const DateTime d = Sample();
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 3);
  EXPECT_EQ(d.Day(), 5);
  EXPECT_EQ(d.Hour(), 7);
  EXPECT_EQ(d.Minute(), 8);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 12);
  // Days count from Sunday as 0, so Tuesday is 2 and the Thursday below is 4.
  EXPECT_EQ(d.DayOfWeek(), 2);
  EXPECT_EQ(d.DayOfYear(), 31 + 29 + 5);
  // The same instant the headless clock starts from.
  EXPECT_EQ(DateTime(2026, 1, 1).Ticks(), 639028224000000000);
  EXPECT_EQ(DateTime(2026, 1, 1).DayOfWeek(), 4);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // The constructor reaches the last millisecond; the 9999 ticks left inside it lead to MaxTicks,
  // which is therefore an inclusive limit.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
  const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
  EXPECT_EQ(last.Year(), 9999);
  EXPECT_EQ(last.Month(), 12);
  EXPECT_EQ(last.Day(), 31);
}

TEST(DateTime, LeapYearsAndRangeChecks) {
  EXPECT_NO_THROW(DateTime(2024, 2, 29));
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  // A century year is a leap year only when divisible by 400, so 2000 has a 29 February and 1900
  // does not.
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
  EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks).AddSeconds(1), std::out_of_range);
  EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
  // No 64-bit tick count can hold 1e300 days, and C++ leaves such a double-to-integer conversion
  // undefined, so the range has to be tested before converting.
  EXPECT_THROW(DateTime().AddDays(1e300), std::out_of_range);
}

TEST(DateTime, ArithmeticAndComparison) {
  const DateTime newYearsEve(2023, 12, 31, 23, 59, 59);
  // The fraction must survive: 1.5 s is 15,000,000 ticks, which carries 23:59:59 across the year's
  // end to 00:00:00.5.
  const DateTime next = newYearsEve.AddSeconds(1.5);
  EXPECT_EQ(next.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-01 00:00:00.500");
  EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1).Day(), 29);
  EXPECT_EQ(next - newYearsEve, engine::TickSpan(15'000'000));
  EXPECT_EQ(newYearsEve + engine::TickSpan(15'000'000), next);
  EXPECT_LT(newYearsEve, next);
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 1));  // ticks only
  // Date clears the time of day but keeps kind and offset, hence +07:00 at midnight.
  EXPECT_EQ(Sample().Date().ToString("o"), "2024-03-05T00:00:00.0000000+07:00");
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(36).AddMinutes(30).ToString("s"), "2024-01-02T12:30:00");
}

TEST(DateTime, KindsAndOffsets) {
  const DateTime utc = Sample().ToUniversalTime();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.ToString("o"), "2024-03-05T00:08:09.0123456Z");
  // The offset is a signed tick count, so hours and minutes are negated together. 00:08:09 minus
  // 5:30 falls on the previous day at 18:38:09.
  const DateTime west = utc.ToLocalTime(-(5 * DateTime::TicksPerHour + 30 * DateTime::TicksPerMinute));
  EXPECT_EQ(west.ToString("o"), "2024-03-04T18:38:09.0123456-05:30");
  EXPECT_EQ(west.ToUniversalTime(), utc);
  const DateTime plain(2024, 3, 5);
  EXPECT_EQ(plain.ToString("o"), "2024-03-05T00:00:00.0000000");
  // An unspecified time has no offset to subtract, so the conversion leaves its ticks alone.
  EXPECT_EQ(plain.ToUniversalTime().Ticks(), plain.Ticks());
}

TEST(DateTime, Patterns) {
  const DateTime d = Sample();
  const DateTime evening(2024, 11, 30, 19, 5, 0);
  struct Case {
    const DateTime& value;
    const char* format;
    const char* expected;
  } cases[] = {
      {d, "HH:mm:ss.fff", "07:08:09.012"},
      {d, "HH:mm:ss", "07:08:09"},
      {d, "yyyyMMdd_HHmmss", "20240305_070809"},
      {d, "yyyy-MM-dd_HH-mm-ss", "2024-03-05_07-08-09"},
      {d, "yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
      {d, "u", "2024-03-05 07:08:09Z"},
      {d, "o", "2024-03-05T07:08:09.0123456+07:00"},
      {d, "O", "2024-03-05T07:08:09.0123456+07:00"},
      {d, "s", "2024-03-05T07:08:09"},
      {d, "", "03/05/2024 07:08:09"},
      {d, "G", "03/05/2024 07:08:09"},
      {d, "g", "03/05/2024 07:08"},
      {d, "d", "03/05/2024"},
      {d, "D", "Tuesday, 05 March 2024"},
      {d, "t", "07:08"},
      {d, "T", "07:08:09"},
      {d, "M", "March 05"},
      {d, "y", "2024 March"},
      {d, "R", "Tue, 05 Mar 2024 07:08:09 GMT"},
      {d, "dddd, MMM d", "Tuesday, Mar 5"},
      {d, "zzz|zz|z|K", "+07:00|+07|+7|+07:00"},
      {d, "'T'HH\\h", "T07h"},
      {d, "ss.FFF", "09.012"},
      {d, "fffffff", "0123456"},
      {d, "%d", "5"},
      {d, "yy/M", "24/3"},
      {evening, "h:mm tt", "7:05 PM"},
      {evening, "ss.FFF", "00"},
      {evening, "hh t", "07 P"},
      {evening, "%K", ""},  // no zone for an unspecified time
  };
  // A lone letter picks a standard format and a leading % makes it a custom one: "d" gives the
  // whole date, "%d" just 5. "u" and "R" write Z or GMT without converting, so the +07:00 sample
  // still shows 07:08:09. FFF drops trailing zeros and, when no digit is left, the point as well.
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
}

TEST(DateTime, MalformedPatternsAreReturnedAsWritten) {
  engine::LogCapture capture;
  const char* cases[] = {"'date pattern unterminated", "Q", "ffffffff", "HH\\", "%"};
  for (const char* format : cases) {
    EXPECT_EQ(Sample().ToString(format), format);
    EXPECT_EQ(engine::Format(std::string("at {0:") + format + "}!", Sample()), std::string("at {0:") + format + "}!");
  }
  // A lower bound, because each pattern fails by two routes, alone and inside a composite string,
  // and this test does not fix how many warnings that makes.
  EXPECT_GE(capture.Count(engine::LogLevel::Warning), std::size(cases));
}

TEST(DateTime, ParsesIsoText) {
  struct Case {
    const char* text;
    bool ok;
    const char* roundTrip;  // "o" of the parsed value
    DateTimeKind kind;
  } cases[] = {
      {"2024-03-05T07:08:09.0123456+07:00", true, "2024-03-05T07:08:09.0123456+07:00", DateTimeKind::Local},
      {"2024-03-05T00:08:09.0123456Z", true, "2024-03-05T00:08:09.0123456Z", DateTimeKind::Utc},
      {"2024-03-05 07:08:09Z", true, "2024-03-05T07:08:09.0000000Z", DateTimeKind::Utc},
      {"2024-03-05T07:08:09.5", true, "2024-03-05T07:08:09.5000000", DateTimeKind::Unspecified},
      {"2024-03-05T07:08:09.123456789", true, "2024-03-05T07:08:09.1234567", DateTimeKind::Unspecified},
      {"2024-03-05T07:08", true, "2024-03-05T07:08:00.0000000", DateTimeKind::Unspecified},
      {"2024-03-05", true, "2024-03-05T00:00:00.0000000", DateTimeKind::Unspecified},
      {"2024-03-05T07:08:09-0330", true, "2024-03-05T07:08:09.0000000-03:30", DateTimeKind::Local},
      {"2024-03-05T07:08:09+01", true, "2024-03-05T07:08:09.0000000+01:00", DateTimeKind::Local},
      {"2024-13-01", false, "", {}},
      {"2023-02-29", false, "", {}},
      {"2024-03-05T25:00", false, "", {}},
      {"2024/03/05", false, "", {}},
      {"", false, "", {}},
      {"2024-03-05T07:08:09+07:00x", false, "", {}},
      {"2024-03-05T07:08:09.", false, "", {}},
      {"2024-03-05T07:08:09Zed", false, "", {}},
  };
  // Digits beyond the seventh are cut, not rounded: .123456789 becomes .1234567.
  for (const Case& c : cases) {
    // A date that no row contains, so a failed parse that wrote to its target would show up below.
    DateTime parsed = DateTime(1999, 1, 1);
    EXPECT_EQ(DateTime::TryParse(c.text, parsed), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(parsed.ToString("o"), c.roundTrip) << c.text;
      // Needed beside the text check because DateTime equality ignores the kind.
      EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    } else {
      EXPECT_EQ(parsed, DateTime(1999, 1, 1)) << c.text;
    }
  }
}

}  // namespace
