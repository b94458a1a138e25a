/*
 * Builds text from format strings such as "{0,8:F2}" and holds the number formatting behind them.
 * FormatTo copies the literal text, has the argument named by each item append itself, and then
 * pads it. Numbers are first turned into a Number, a row of decimal digits with a scale, rounded
 * on those digits where the format asks for it, and then laid out by the function for the format
 * letter or by AppendCustom. False means that a format does not apply; FormatTo then discards its
 * partial output and appends the raw string. Malformed strings are remembered in one mutex-guarded
 * set shared by the process.
 */
#include "engine/format/Format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>

#include "engine/log/Log.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

// ---- decimal digits of a number ---------------------------------------------------
// value = 0.d1 d2 d3 ... x 10^scale, digits without leading or trailing zeros; zero has
// no digits. This mirrors how the numbers are laid out, so every format is a layout of
// the same digits after one rounding step.

struct Number {
  static constexpr int kCapacity = 800;  // a double has at most 767 significant digits
  char digits[kCapacity];
  int count = 0;
  // Places the decimal point relative to the first digit: 1250 is "125" with scale 4, and 0.05 is
  // "5" with scale -1.
  int scale = 0;
  bool negative = false;
};

// Leaves the scale alone, so "1200" with scale 4 becomes "12" with scale 4 and is still 1200. Zero
// gets scale 0, which the layouts read as no integer digits.
void TrimTrailingZeros(Number& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.scale = 0;
}

// Binary fraction digits of a finite double: how many decimals write it exactly.
int FractionBits(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const int exponentField = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent;
  // Field 0 marks zero and the subnormals, which lack the implied leading mantissa bit; other
  // finite values get it added as bit 52.
  if (exponentField == 0) {
    exponent = -1074;
  } else {
    mantissa |= std::uint64_t{1} << 52;
    exponent = exponentField - 1075;
  }
  if (mantissa == 0) return 0;
  // Trailing zero bits cancel against the exponent. A fraction of k bits takes exactly k decimals:
  // 0.75 is 3 x 2^-2, so e is -2 and the answer is 2.
  const int e = exponent + std::countr_zero(mantissa);
  return e < 0 ? -e : 0;
}

// Every digit of the binary value, unrounded.
void ExactDigits(double v, Number& n) {
  n.negative = std::signbit(v);
  n.count = 0;
  n.scale = 0;
  v = std::fabs(v);
  if (v == 0.0) return;
  // Large enough for both extremes: the smallest subnormal takes 1074 decimals after "0.", and the
  // largest double has 309 integer digits and no fraction.
  char buffer[1400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, FractionBits(v));
  const char* p = buffer;
  const char* end = result.ptr;
  int integerDigits = 0;
  bool inFraction = false;
  int leadingFractionZeros = 0;
  for (; p < end; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    // Leading zeros are not stored, but those after the point are counted because they set the
    // scale: 0.0625 becomes "625" with scale -1.
    if (n.count == 0 && *p == '0') {
      if (inFraction) ++leadingFractionZeros;
      continue;
    }
    if (!inFraction) ++integerDigits;
    if (n.count < Number::kCapacity) n.digits[n.count++] = *p;
  }
  n.scale = integerDigits > 0 ? integerDigits : -leadingFractionZeros;
  TrimTrailingZeros(n);
}

// The fewest digits that read back as the same value.
template <class F>
void ShortestDigits(F v, Number& n) {
  n.negative = std::signbit(v);
  n.count = 0;
  n.scale = 0;
  v = std::fabs(v);
  if (v == 0) return;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  const char* p = buffer;
  for (; p < result.ptr && *p != 'e'; ++p)
    if (*p != '.') n.digits[n.count++] = *p;
  int exponent = 0;
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over. "1.5e+02" gives
  // the digits "15", exponent 2 and scale 3, one more because a Number has its point before the
  // first digit.
  if (p < result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
  n.scale = exponent + 1;
  TrimTrailingZeros(n);
}

void IntegerDigits(bool negative, std::uint64_t magnitude, Number& n) {
  n.negative = negative;
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  n.count = 0;
  n.scale = 0;
  if (magnitude == 0) return;
  for (const char* p = buffer; p < result.ptr; ++p) n.digits[n.count++] = *p;
  n.scale = n.count;
  TrimTrailingZeros(n);
}

// Keeps `position` digits (counted from the first significant one; may be 0 or negative)
// and rounds half away from zero on the exact digits.
void Round(Number& n, int position) {
  if (position >= n.count) return;
  // A negative position means the value is below a tenth of the last kept unit, so it drops to
  // zero without looking at a digit. Position 0 can still round up: 0.5 to no decimals becomes 1.
  int i = position < 0 ? -1 : position;
  // A carry runs back over nines, which then vanish as trailing zeros. 9.996 to two decimals has
  // the digits "9996" and position 3; the 6 carries past the three nines, leaving "1" with scale
  // 2, which is 10.00.
  if (i >= 0 && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      n.scale += 1;
      n.digits[0] = '1';
      i = 1;
    }
    n.count = i;
  } else {
    n.count = i < 0 ? 0 : i;
  }
  TrimTrailingZeros(n);
}

// ---- layouts ------------------------------------------------------------------------

void AppendIntegerPart(std::string& out, const Number& n, bool grouped) {
  if (n.scale <= 0) {
    out.push_back('0');
    return;
  }
  for (int i = 0; i < n.scale; ++i) {
    // A comma goes in when the digits left are a multiple of three: for scale 7, before digits 1
    // and 4, as in 1,234,567. Places past the stored digits are zeros.
    if (grouped && i > 0 && (n.scale - i) % 3 == 0) out.push_back(',');
    out.push_back(i < n.count ? n.digits[i] : '0');
  }
}

void AppendDecimals(std::string& out, const Number& n, int decimals) {
  if (decimals <= 0) return;
  out.push_back('.');
  for (int j = 0; j < decimals; ++j) {
    // The index is negative for zeros between the point and the first digit. 0.05 has scale -1, so
    // its first decimal is '0' and its second is digit 0, '5'.
    const int index = n.scale + j;
    out.push_back(index >= 0 && index < n.count ? n.digits[index] : '0');
  }
}

// "F", "N" and the number part of "P".
void AppendFixed(std::string& out, Number& n, int decimals, bool grouped) {
  // Rounding comes before the sign, so that -0.001 with two decimals, now without digits, is
  // written as "0.00" and not "-0.00".
  Round(n, n.scale + decimals);
  if (n.negative && n.count > 0) out.push_back('-');
  AppendIntegerPart(out, n, grouped);
  AppendDecimals(out, n, decimals);
}

void AppendExponent(std::string& out, int exponent, char letter) {
  out.push_back(letter);
  out.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out.push_back('0');
  char buffer[8];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, result.ptr);
}

// "G" and "R": plain digits unless the exponent is past maxDigits or below -5.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char exponentLetter) {
  if (n.negative) out.push_back('-');
  int position = n.scale;
  bool scientific = false;
  // The scale is the exponent plus one. 0.0001 has scale -3 and stays plain, while 0.00001 has
  // scale -4 and becomes "1E-05".
  if (position > maxDigits || position < -3) {
    position = 1;
    scientific = true;
  }
  int i = 0;
  if (position > 0) {
    do {
      out.push_back(i < n.count ? n.digits[i++] : '0');
    } while (--position > 0);
  } else {
    out.push_back('0');
  }
  // Writes the point only if digits remain or zeros must come before them, so whole numbers end
  // without one.
  if (i < n.count || position < 0) {
    out.push_back('.');
    for (; position < 0; ++position) out.push_back('0');
    while (i < n.count) out.push_back(n.digits[i++]);
  }
  if (scientific) AppendExponent(out, n.scale - 1, exponentLetter);
}

void AppendPercent(std::string& out, Number& n, int decimals) {
  // Moving the scale by two multiplies by 100 without binary rounding error: 0.125 becomes "12.50
  // %" with two decimals. Zero has no digits and must keep scale 0.
  if (n.count > 0) n.scale += 2;
  AppendFixed(out, n, decimals, true);
  out.append(" %");
}

// ---- one item's format -------------------------------------------------------------------

struct ParsedFormat {
  // Standard means one letter with at most two digits; whether the letter suits the value is
  // decided by AppendFloating and AppendInteger. Invalid is a letter with a longer precision.
  enum Kind { Default, Standard, Custom, Invalid } kind = Default;
  char letter = 0;     // upper case
  bool lower = false;  // "x", "g"
  int precision = -1;  // -1 when not given
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

ParsedFormat ParseFormat(std::string_view fmt) {
  ParsedFormat s;
  if (fmt.empty()) return s;
  if (!IsAsciiLetter(fmt[0])) {
    s.kind = ParsedFormat::Custom;
    return s;
  }
  std::size_t i = 1;
  while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
  // A letter followed by something other than digits starts a custom pattern, in which it is a
  // literal: "v0.0" writes 1.5 as "v1.5".
  if (i != fmt.size()) {
    s.kind = ParsedFormat::Custom;
    return s;
  }
  s.kind = ParsedFormat::Standard;
  s.lower = fmt[0] >= 'a';
  s.letter = static_cast<char>(s.lower ? fmt[0] - 'a' + 'A' : fmt[0]);
  if (i > 1) {
    // i counts the letter too, so this refuses three or more digits, even "F007", and keeps
    // precision small.
    if (i > 3) {  // precision 0..99
      s.kind = ParsedFormat::Invalid;
      return s;
    }
    s.precision = 0;
    for (std::size_t k = 1; k < i; ++k) s.precision = s.precision * 10 + (fmt[k] - '0');
  }
  return s;
}

// Custom patterns: 0 and # digit places, the first '.', ',' between integer places for
// groups, '%' (times 100), '\' and quotes for literals; anything else is copied.
bool AppendCustom(std::string& out, Number& n, std::string_view fmt) {
  // Works in two passes. This first one counts the places and finds malformed escapes, quotes and
  // sections; the second writes the text and relies on those checks when it looks up closing
  // quotes and escaped characters. Both must agree on which characters are places, markers or
  // literals.
  int integerPlaces = 0, decimalPlaces = 0, firstIntegerZero = -1, lastDecimalZero = -1, percents = 0;
  bool seenPoint = false, grouped = false;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    if (c == '\\') {
      if (++i >= fmt.size()) return false;
    } else if (c == '\'' || c == '"') {
      const std::size_t close = fmt.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '0' || c == '#') {
      if (!seenPoint) {
        if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaces;
        ++integerPlaces;
      } else {
        if (c == '0') lastDecimalZero = decimalPlaces;
        ++decimalPlaces;
      }
    } else if (c == '.') {
      seenPoint = true;
    } else if (c == ',') {
      if (!seenPoint && integerPlaces > 0) grouped = true;
    } else if (c == '%') {
      ++percents;
    } else if (c == ';') {
      return false;  // sections are not supported
    }
  }
  // Places from the first '0' up to the point are compulsory, as are decimals up to the last '0'.
  // "#,##0.00" has four integer places with the zero at index 3, so minInteger is 1 and
  // minDecimals is 2; 1234.5 gives "1,234.50".
  const int minInteger = firstIntegerZero < 0 ? 0 : integerPlaces - firstIntegerZero;
  const int minDecimals = lastDecimalZero + 1;
  // Each percent sign multiplies by 100, and this has to precede Round so that the decimals are
  // rounded on the scaled value.
  if (n.count > 0) n.scale += 2 * percents;
  Round(n, n.scale + decimalPlaces);

  std::string integer;
  // A value below 1 yields no integer digits here; a '0' place adds them back through minInteger,
  // while "#" alone writes nothing for zero.
  for (int i = 0; i < n.scale; ++i) integer.push_back(i < n.count ? n.digits[i] : '0');
  if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
  if (grouped && integer.size() > 3) {
    std::string withGroups;
    for (std::size_t i = 0; i < integer.size(); ++i) {
      if (i > 0 && (integer.size() - i) % 3 == 0) withGroups.push_back(',');
      withGroups.push_back(integer[i]);
    }
    integer.swap(withGroups);
  }
  std::string decimals;
  for (int j = 0; j < decimalPlaces; ++j) {
    const int index = n.scale + j;
    decimals.push_back(index >= 0 && index < n.count ? n.digits[index] : '0');
  }
  while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();

  // The minus goes before the whole pattern, including a literal prefix: "'x'0" writes -5 as
  // "-x5". It is left out when rounding left no digits.
  if (n.negative && n.count > 0) out.push_back('-');
  bool integerWritten = false, pointSeen = false, anyIntegerPlace = false;
  std::size_t decimalIndex = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    if (c == '\\') {
      out.push_back(fmt[++i]);
    } else if (c == '\'' || c == '"') {
      const std::size_t close = fmt.find(c, i + 1);
      out.append(fmt.substr(i + 1, close - i - 1));
      i = close;
    } else if ((c == '0' || c == '#') && !pointSeen) {
      anyIntegerPlace = true;
      // The integer text goes out whole at the first integer place, or at the point if there was
      // none before it, so numbers longer than the pattern lose no digits.
      if (!integerWritten) out.append(integer);
      integerWritten = true;
    } else if (c == '0' || c == '#') {
      if (decimalIndex < decimals.size()) out.push_back(decimals[decimalIndex]);
      ++decimalIndex;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      if (!integerWritten) out.append(integer);
      integerWritten = true;
      // No point is written when the optional decimals were all dropped: "0.##" writes 5 as "5".
      if (!decimals.empty()) out.push_back('.');
    } else if (c == '.') {
      // only the first point counts
    } else if (c == ',' && !pointSeen && anyIntegerPlace) {
      // a group marker, not a literal
    } else {
      out.push_back(c);
    }
  }
  return true;
}

// ---- number entry points ----------------------------------------------------------------

template <class F>
bool AppendFloating(std::string& out, F value, std::string_view formatText) {
  constexpr int kShortestDigits = std::is_same_v<F, float> ? 9 : 15;
  const ParsedFormat fmt = ParseFormat(formatText);
  if (fmt.kind == ParsedFormat::Invalid) return false;
  // Letters for integers only, such as D and X, are refused here, before the NaN and infinity
  // exits, so the answer depends on the format and not on the value.
  if (fmt.kind == ParsedFormat::Standard &&
      !(fmt.letter == 'R' || fmt.letter == 'G' || fmt.letter == 'F' || fmt.letter == 'N' || fmt.letter == 'P'))
    return false;
  if (fmt.kind == ParsedFormat::Custom) {
    // Validate the pattern before any early exit below.
    Number probe;
    std::string scratch;
    if (!AppendCustom(scratch, probe, formatText)) return false;
  }
  if (std::isnan(value)) {
    out.append("NaN");
    return true;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-Infinity" : "Infinity");
    return true;
  }
  Number n;
  if (fmt.kind == ParsedFormat::Default || fmt.letter == 'R' || (fmt.letter == 'G' && fmt.precision <= 0)) {
    ShortestDigits(value, n);
    // The larger of the two limits keeps a value plain while its shortest digits fill the integer
    // part. As a double, 1e14 has scale 15 and stays plain, and 1e15 becomes "1E+15".
    AppendGeneral(out, n, std::max(n.count, kShortestDigits), fmt.lower ? 'e' : 'E');
    return true;
  }
  // Fixed precision rounds from the exact binary value, not from the shortest digits, so there is
  // a single rounding. Widening a float to double changes nothing in its value.
  ExactDigits(static_cast<double>(value), n);
  if (fmt.kind == ParsedFormat::Custom) return AppendCustom(out, n, formatText);
  switch (fmt.letter) {
    case 'G':
      Round(n, fmt.precision);
      AppendGeneral(out, n, fmt.precision, fmt.lower ? 'e' : 'E');
      return true;
    case 'F': AppendFixed(out, n, fmt.precision < 0 ? 2 : fmt.precision, false); return true;
    case 'N': AppendFixed(out, n, fmt.precision < 0 ? 2 : fmt.precision, true); return true;
    default: AppendPercent(out, n, fmt.precision < 0 ? 2 : fmt.precision); return true;
  }
}

// The sign comes separately from the magnitude, so one function covers signed and unsigned values.
// bitsForHex is the two's complement pattern used only by X.
bool AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t bitsForHex,
                   std::string_view formatText) {
  const ParsedFormat fmt = ParseFormat(formatText);
  if (fmt.kind == ParsedFormat::Invalid) return false;
  Number n;
  IntegerDigits(negative, magnitude, n);
  if (fmt.kind == ParsedFormat::Custom) return AppendCustom(out, n, formatText);
  char buffer[24];
  // minDigits leaves out the sign: -42 with D5 is "-00042". A precision of -1, meaning none was
  // given, adds no zeros.
  const auto plain = [&](int minDigits) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    if (negative && magnitude != 0) out.push_back('-');
    const int length = static_cast<int>(result.ptr - buffer);
    if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(buffer, result.ptr);
  };
  if (fmt.kind == ParsedFormat::Default) {
    plain(0);
    return true;
  }
  switch (fmt.letter) {
    case 'D': plain(fmt.precision); return true;
    case 'R': plain(0); return true;
    case 'G':
      if (fmt.precision <= 0) {
        plain(0);
      } else {
        // Once rounded, a number longer than the precision turns scientific: 12345 with G2 keeps
        // "12" at scale 5 and gives "1.2E+04".
        Round(n, fmt.precision);
        AppendGeneral(out, n, fmt.precision, fmt.lower ? 'e' : 'E');
      }
      return true;
    case 'X': {
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, bitsForHex, 16);
      const int length = static_cast<int>(result.ptr - buffer);
      if (fmt.precision > length) out.append(static_cast<std::size_t>(fmt.precision - length), '0');
      // to_chars writes hex letters in lower case, so they are raised here unless the format
      // letter was a lower-case x.
      for (const char* p = buffer; p < result.ptr; ++p)
        out.push_back(fmt.lower || *p <= '9' ? *p : static_cast<char>(*p - 'a' + 'A'));
      return true;
    }
    case 'F': AppendFixed(out, n, fmt.precision < 0 ? 2 : fmt.precision, false); return true;
    case 'N': AppendFixed(out, n, fmt.precision < 0 ? 2 : fmt.precision, true); return true;
    case 'P': AppendPercent(out, n, fmt.precision < 0 ? 2 : fmt.precision); return true;
    default: return false;
  }
}

// ---- malformed strings --------------------------------------------------------------------

struct MalformedLog {
  std::mutex mutex;
  // std::less<> lets find compare a string_view directly, without building a string for each
  // lookup.
  std::set<std::string, std::less<>> seen;
};

MalformedLog& Malformed() {
  static MalformedLog log;
  return log;
}

// A long run of distinct bad strings (built from data, say) must not grow memory without
// end; past this many, each is still logged but no longer remembered.
constexpr std::size_t kRememberedMalformed = 1024;

bool ParseNumber(std::string_view s, std::size_t& i, int limit, int& value) {
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (s[i] - '0');
    // Tested after each digit, so value cannot overflow an int on a long run: with the limit of
    // 1,000,000 used here the next step stays below about ten million.
    if (value > limit) return false;
    ++i;
  }
  return true;
}

// std::string_view::find_first_of calls memchr once per character; a plain scan is
// several times faster on the short strings formatted here.
std::size_t FindBrace(std::string_view s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] == '{' || s[i] == '}') return i;
  return std::string_view::npos;
}

void SkipSpaces(std::string_view s, std::size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

}  // namespace

namespace format_detail {

void ReportMalformed(std::string_view format, std::string_view reason) {
  MalformedLog& log = Malformed();
  {
    // Lookup and insertion share one lock, so two threads reporting the same string log it once
    // while the set has room. The lock ends before Log::Warning, so logging does not hold up other
    // reports or re-enter this mutex.
    std::lock_guard lock(log.mutex);
    if (log.seen.find(format) != log.seen.end()) return;
    if (log.seen.size() < kRememberedMalformed) log.seen.emplace(format);
  }
  std::string message = "[Format] Malformed format string \"";
  message.append(format);
  message.append("\": ");
  message.append(reason);
  Log::Warning(message);
}

bool AppendBool(std::string& out, bool value, std::string_view) {
  out.append(value ? "True" : "False");
  return true;
}

bool AppendChar(std::string& out, char value, std::string_view) {
  out.push_back(value);
  return true;
}

bool AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view fmt) {
  const bool negative = value < 0;
  // Negating as unsigned also handles the smallest int64, whose magnitude does not fit in a signed
  // one.
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t hex = static_cast<std::uint64_t>(value);
  // Trims the sign extension to the argument's own width, so -1 with 8 bits prints as FF. The test
  // for 64 is needed because a shift by 64 is undefined.
  if (bits < 64) hex &= (std::uint64_t{1} << bits) - 1;
  return AppendInteger(out, negative, magnitude, hex, fmt);
}

bool AppendUnsigned(std::string& out, std::uint64_t value, std::string_view fmt) {
  return AppendInteger(out, false, value, value, fmt);
}

bool AppendFloat(std::string& out, float value, std::string_view fmt) { return AppendFloating(out, value, fmt); }
bool AppendDouble(std::string& out, double value, std::string_view fmt) { return AppendFloating(out, value, fmt); }

bool AppendString(std::string& out, std::string_view value, std::string_view) {
  out.append(value);
  return true;
}

bool AppendVector2(std::string& out, const Vector2& v, std::string_view fmt) {
  // A format applies to each component alike, and two decimals are the default, unlike the
  // shortest form used for a lone float.
  if (fmt.empty()) fmt = "F2";
  out.push_back('(');
  if (!AppendFloat(out, v.x, fmt)) return false;
  out.append(", ");
  if (!AppendFloat(out, v.y, fmt)) return false;
  out.push_back(')');
  return true;
}

bool AppendVector3(std::string& out, const Vector3& v, std::string_view fmt) {
  if (fmt.empty()) fmt = "F2";
  out.push_back('(');
  if (!AppendFloat(out, v.x, fmt)) return false;
  out.append(", ");
  if (!AppendFloat(out, v.y, fmt)) return false;
  out.append(", ");
  if (!AppendFloat(out, v.z, fmt)) return false;
  out.push_back(')');
  return true;
}

bool AppendEnum(std::string& out, std::int64_t value, std::string_view name, std::string_view fmt) {
  // An empty name means that the value matches no member, and its number is printed instead.
  // Formats other than G and D are refused, which makes FormatTo reject the whole string.
  if (fmt.empty() || fmt == "G" || fmt == "g") {
    if (!name.empty()) {
      out.append(name);
      return true;
    }
    return AppendSigned(out, value, 64, {});
  }
  if (fmt == "D" || fmt == "d") return AppendSigned(out, value, 64, {});
  return false;
}

}  // namespace format_detail

// On false, out holds its earlier text plus the raw format string, so a mistake stays visible in
// the result. The format must not be a view into out, because appending can move that buffer.
bool FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  const std::size_t start = out.size();
  const auto fail = [&](std::string_view reason) {
    out.resize(start);
    out.append(format);
    format_detail::ReportMalformed(format, reason);
    return false;
  };
  std::size_t i = 0;
  const std::size_t n = format.size();
  while (i < n) {
    const std::size_t brace = FindBrace(format, i);
    if (brace == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, brace - i));
    i = brace;
    if (format[i] == '}') {
      // Doubled braces stand for one literal brace; a single '}' outside an item is an error.
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return fail("unexpected '}'");
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    ++i;
    int index = 0;
    if (!ParseNumber(format, i, 1'000'000, index)) return fail("expected an argument index after '{'");
    SkipSpaces(format, i);
    int width = 0;
    bool leftAlign = false;
    if (i < n && format[i] == ',') {
      ++i;
      SkipSpaces(format, i);
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (!ParseNumber(format, i, 1'000'000, width)) return fail("expected an alignment after ','");
      SkipSpaces(format, i);
    }
    std::string_view fmt;
    if (i < n && format[i] == ':') {
      // The item's format runs to the next brace of either sort, so it cannot contain one, even in
      // quotes.
      const std::size_t close = FindBrace(format, i + 1);
      if (close == std::string_view::npos || format[close] == '{') return fail("unterminated format item");
      fmt = format.substr(i + 1, close - i - 1);
      i = close;
    }
    if (i >= n || format[i] != '}') return fail("unterminated format item");
    ++i;
    if (static_cast<std::size_t>(index) >= args.size()) return fail("argument index out of range");
    const std::size_t itemStart = out.size();
    if (!args[static_cast<std::size_t>(index)].Append(out, fmt))
      return fail("the format does not apply to its argument");
    if (width > 0) {
      // Padding is measured by Utf16Length over this item's text alone, not by its byte count.
      // Text already as long as the width is left whole and never cut.
      const std::size_t length = Utf16Length(std::string_view(out).substr(itemStart));
      if (length < static_cast<std::size_t>(width)) {
        const std::size_t pad = static_cast<std::size_t>(width) - length;
        if (leftAlign)
          out.append(pad, ' ');
        else
          out.insert(itemStart, pad, ' ');
      }
    }
  }
  return true;
}

std::string FormatFloatShortest(float value) {
  std::string out;
  // The result can be ignored, because an empty format is not refused for a floating value.
  format_detail::AppendFloat(out, value, {});
  return out;
}

std::string FormatFloatShortest(double value) {
  std::string out;
  format_detail::AppendDouble(out, value, {});
  return out;
}

}  // namespace engine
