/*
 * Keeps a date and clock time as one tick count, converts it back to calendar fields on request,
 * and writes and reads it as text. DaysFromCivil turns a date into a day number and CivilFromDays
 * undoes it; the getters and the formatter go through the second. Text output runs from ToString
 * to AppendDateTime, which swaps a one-letter form for its pattern, and then to AppendCustomDate.
 * Public ways in check their fields or ticks before storing them, so later arithmetic relies on
 * ticks being within 0..MaxTicks. The Add functions throw at the ends of that range, while shifts
 * between UTC and local time stop at them.
 */
#include "engine/format/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/format/Format.h"

namespace engine {
namespace {

// Both tables are indexed directly, days by DayOfWeek (0 is Sunday) and months by month - 1.
// AppendCustomDate cuts "Sun" or "Jan" as the first three bytes, which works because these names
// are ASCII and at least three letters long.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Days from 0001-01-01 for a proleptic Gregorian date (a shifted civil-days algorithm:
// years start in March so the leap day comes last).
std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // An era is 400 years, after which the calendar repeats. The y - 399 makes the division round
  // down for a negative year as well, which keeps yearOfEra within 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May. For 0001-01-01 the shifted month is 10 and dayOfYear is 306, so the
  // result is day 0.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

struct Civil {
  int year, month, day;
};

// Inverse of DaysFromCivil, using the same March-based years. Day 0 gives z = 306, year 0 of its
// era, shifted month 10 and day 1; the last steps turn that into January of year 1.
Civil CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  // Leap days are taken out first so that the rest divides evenly by 365. The last term counts
  // only on the final day of an era, a 29 February: day 146096 would otherwise give year 400
  // instead of 399.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

void CheckTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
}

// Stops at the ends of the calendar where CheckTicks would throw. It serves the zone shifts:
// 0001-01-01 00:00 at an offset of +1 hour lies before tick 0 in UTC, and becomes tick 0.
std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

std::int64_t ScaledTicks(double value, double ticksPerUnit) {
  const double ticks = std::round(value * ticksPerUnit);
  // The test is negated so that NaN, which fails each comparison, also throws. It must come before
  // the cast, because converting a double that does not fit an int64 is undefined. MaxTicks as a
  // double rounds up by one tick, so the exact limit is left to AddTicks.
  if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks)))
    throw std::out_of_range("DateTime: added value out of range");
  return static_cast<std::int64_t>(ticks);
}

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const int length = static_cast<int>(result.ptr - buffer);
  if (width > length) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(buffer, result.ptr);
}

// Forms 1, 2 and 3 are the pattern runs z, zz and zzz. An offset of minus five and a half hours
// gives "-5", "-05" and "-05:30". The sign is written from the tick value, since the division
// works on the magnitude; a part below a minute is dropped.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int form) {
  out.push_back(offsetTicks < 0 ? '-' : '+');
  const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / DateTime::TicksPerMinute;
  if (form == 1) {
    AppendPadded(out, minutes / 60, 1);
  } else {
    AppendPadded(out, minutes / 60, 2);
    if (form == 3) {
      out.push_back(':');
      AppendPadded(out, minutes % 60, 2);
    }
  }
}

// An empty result means an unknown letter, which AppendDateTime treats as malformed. The patterns
// only choose a layout and do not shift the time: 'r' and 'u' put GMT or Z after the value's own
// fields, so a local time needs ToUniversalTime first.
std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

// Reads the pattern as runs of one repeated character, where the run length picks the form of the
// field. On false, out may already hold part of the text, and AppendDateTime cuts that off.
bool AppendCustomDate(std::string& out, const DateTime& dt, std::string_view pattern) {
  // Marks where this value's text starts, so that the 'F' case cannot remove a '.' that was in out
  // before the call.
  const std::size_t begin = out.size();
  const Civil date = CivilFromDays(dt.Ticks() / DateTime::TicksPerDay);
  const std::int64_t timeTicks = dt.Ticks() % DateTime::TicksPerDay;
  const int hour = static_cast<int>(timeTicks / DateTime::TicksPerHour);
  const std::int64_t fraction = timeTicks % DateTime::TicksPerSecond;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'd':
        if (run <= 2)
          AppendPadded(out, date.day, static_cast<int>(run));
        else
          out.append(std::string_view(kDayNames[dt.DayOfWeek()]).substr(0, run == 3 ? 3 : std::string_view::npos));
        break;
      case 'M':
        if (run <= 2)
          AppendPadded(out, date.month, static_cast<int>(run));
        else
          out.append(std::string_view(kMonthNames[date.month - 1]).substr(0, run == 3 ? 3 : std::string_view::npos));
        break;
      case 'y':
        // One or two letters give the year within its century, so 2005 is "5" for y and "05" for
        // yy. Longer runs pad the full year: year 33 is "0033" for yyyy.
        if (run <= 2)
          AppendPadded(out, date.year % 100, static_cast<int>(run));
        else
          AppendPadded(out, date.year, static_cast<int>(run));
        break;
      case 'H': AppendPadded(out, hour, std::min<int>(static_cast<int>(run), 2)); break;
      // Midnight and noon both show as 12, and 13 shows as 1.
      case 'h': AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min<int>(static_cast<int>(run), 2)); break;
      case 'm': AppendPadded(out, dt.Minute(), std::min<int>(static_cast<int>(run), 2)); break;
      case 's': AppendPadded(out, dt.Second(), std::min<int>(static_cast<int>(run), 2)); break;
      case 't':
        out.append(std::string_view(hour < 12 ? "AM" : "PM").substr(0, run == 1 ? 1 : 2));
        break;
      case 'f':
      case 'F': {
        // A tick is the seventh decimal of a second, so a longer run has no digits to show and
        // makes the pattern malformed.
        if (run > 7) return false;
        std::int64_t digits = fraction;
        // Cuts the fraction to the first run digits without rounding. With 50,000 ticks (5 ms),
        // fff divides by 10 four times to get 5, and the padding makes it "005".
        for (std::size_t k = run; k < 7; ++k) digits /= 10;
        std::string text;
        AppendPadded(text, digits, static_cast<int>(run));
        // F drops trailing zeros, and when nothing is left also the point before it: "ss.FFF" on a
        // whole second writes just the seconds.
        if (c == 'F') {
          while (!text.empty() && text.back() == '0') text.pop_back();
          if (text.empty() && out.size() > begin && out.back() == '.') out.pop_back();
        }
        out.append(text);
        break;
      }
      case 'g': out.append("A.D."); break;
      case 'K':
        // An unspecified kind writes nothing here, so its text carries no zone.
        if (dt.Kind() == DateTimeKind::Utc)
          out.push_back('Z');
        else if (dt.Kind() == DateTimeKind::Local)
          AppendOffset(out, dt.UtcOffsetTicks(), 3);
        break;
      case 'z': AppendOffset(out, dt.UtcOffsetTicks(), std::min<int>(static_cast<int>(run), 3)); break;
      case '\'':
      case '"': {
        // Each quote opens or closes; runs of the same quote are handled one at a time.
        const std::size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) return false;
        out.append(pattern.substr(i + 1, close - i - 1));
        // Quote, backslash and percent cases move i themselves and continue, skipping the i += run
        // at the bottom, which would step over characters twice.
        i = close + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= pattern.size()) return false;
        out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      case '%':
        // "%d": one field on its own.
        if (i + 1 >= pattern.size() || pattern[i + 1] == '%') return false;
        ++i;
        continue;
      default:
        out.append(pattern.substr(i, run));
        break;
    }
    i += run;
  }
  return true;
}

// Reads exactly count digits. On failure i stays where it was, but value may hold a partial
// number.
bool ParseDigits(std::string_view s, std::size_t& i, std::size_t count, int& value) {
  if (i + count > s.size()) return false;
  value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const char c = s[i + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  i += count;
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The month is tested before DaysInMonth is called for the day. A value built here with the
  // Local kind has an offset of 0; FromLocalTicks is the way to give it another.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::out_of_range("DateTime: field out of range");
  ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
           second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  CheckTicks(ticks);
  return DateTime(ticks, kind, 0);
}

DateTime DateTime::FromLocalTicks(std::int64_t localTicks, std::int64_t offsetTicks) {
  CheckTicks(localTicks);
  return DateTime(localTicks, DateTimeKind::Local, offsetTicks);
}

// An unspecified time is taken as already being UTC: its ticks stay and only the kind changes.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Local) return DateTime(ClampTicks(ticks_ - offset_), DateTimeKind::Utc, 0);
  return DateTime(ticks_, DateTimeKind::Utc, 0);
}

// Goes through UTC, so a local time can move between offsets: 12:00 at +2 hours becomes 10:00 UTC
// and then 05:00 at -5 hours. If the shift was clamped at an end of the calendar, converting back
// does not restore the original.
DateTime DateTime::ToLocalTime(std::int64_t offsetTicks) const {
  const std::int64_t utc = ToUniversalTime().ticks_;
  return DateTime(ClampTicks(utc + offsetTicks), DateTimeKind::Local, offsetTicks);
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % TicksPerSecond / TicksPerMillisecond); }
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }  // 0001-01-01 was a Monday
int DateTime::DayOfYear() const {
  const std::int64_t days = ticks_ / TicksPerDay;
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_, offset_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares the step with the room left on that side instead of adding first, so the sum cannot
  // overflow. Negating ticks_ is fine because it is not negative.
  if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_))
    throw std::out_of_range("DateTime: result out of range");
  return DateTime(ticks_ + ticks, kind_, offset_);
}
// These five scale through a double, which holds whole numbers exactly only up to 2^53, about 28
// years of ticks. Use AddTicks where a longer step must be exact to the tick.
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(ScaledTicks(ms, TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(ScaledTicks(s, TicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(ScaledTicks(m, TicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(ScaledTicks(h, TicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return AddTicks(ScaledTicks(d, TicksPerDay)); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month makes a test of day > DaysInMonth fail for day 1 and up.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToString(std::string_view format) const {
  std::string out;
  if (!AppendDateTime(out, *this, format)) {
    format_detail::ReportMalformed(format, "not a date and time pattern");
    return std::string(format);
  }
  return out;
}

// Reads from left to right with i as the cursor, and assigns out only on success, so a failed
// parse leaves the caller's value alone.
bool DateTime::TryParse(std::string_view s, DateTime& out) {
  std::size_t i = 0;
  int year, month, day, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  if (!ParseDigits(s, i, 4, year) || i >= s.size() || s[i++] != '-' || !ParseDigits(s, i, 2, month) ||
      i >= s.size() || s[i++] != '-' || !ParseDigits(s, i, 2, day))
    return false;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  DateTimeKind kind = DateTimeKind::Unspecified;
  std::int64_t offset = 0;
  if (i < s.size()) {
    if (s[i] != 'T' && s[i] != ' ') return false;
    ++i;
    if (!ParseDigits(s, i, 2, hour) || i >= s.size() || s[i++] != ':' || !ParseDigits(s, i, 2, minute)) return false;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!ParseDigits(s, i, 2, second)) return false;
      if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        int digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
          if (digits < 7) fraction = fraction * 10 + (s[i] - '0');  // finer digits are dropped
          ++digits;
          ++i;
        }
        if (digits == 0) return false;
        // Scales a short fraction up to ticks: ".5" reads as 5 and is multiplied by 10 six times
        // to give 5,000,000.
        for (int k = std::min(digits, 7); k < 7; ++k) fraction *= 10;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    if (i < s.size()) {
      if (s[i] == 'Z' && i + 1 == s.size()) {
        kind = DateTimeKind::Utc;
        ++i;
      } else if (s[i] == '+' || s[i] == '-') {
        const bool negative = s[i++] == '-';
        int offsetHours = 0, offsetMinutes = 0;
        if (!ParseDigits(s, i, 2, offsetHours)) return false;
        if (i < s.size() && s[i] == ':') ++i;
        if (i < s.size() && !ParseDigits(s, i, 2, offsetMinutes)) return false;
        if (offsetHours > 14 || offsetMinutes > 59) return false;
        // The sign covers hours and minutes together: "-05:30" is minus 330 minutes. The clock
        // fields are not shifted, as a local time stores its wall time beside the offset.
        offset = (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute) * (negative ? -1 : 1);
        kind = DateTimeKind::Local;
      }
      if (i != s.size()) return false;
    }
  }
  // The checks above keep this within range, since 9999-12-31 23:59:59.9999999 is exactly
  // MaxTicks; that is why the unchecked private constructor can be used.
  const std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                             minute * TicksPerMinute + second * TicksPerSecond + fraction;
  out = DateTime(ticks, kind, offset);
  return true;
}

bool AppendDateTime(std::string& out, const DateTime& value, std::string_view format) {
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    const std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) return false;
    return AppendCustomDate(out, value, pattern);
  }
  const std::size_t start = out.size();
  if (!AppendCustomDate(out, value, format)) {
    // Removes what was written before the bad part of the pattern, so a failed call leaves out as
    // it was.
    out.resize(start);
    return false;
  }
  return true;
}

}  // namespace engine
