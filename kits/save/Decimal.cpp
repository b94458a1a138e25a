/*
 * Converts decimals between text and a 96-bit integer with a sign and a scale, where the value is
 * the integer divided by 10 to the scale. Parsing builds the integer digit by digit in a Mag, and
 * printing and comparing take it apart again by dividing by ten. Parse is a throwing shell around
 * TryParse, which assigns its result only after all checks have passed.
 */
#include "kits/save/Decimal.h"

#include <stdexcept>

namespace CoreModules::SaveLoadSystem {

namespace {

// The 96-bit magnitude as three 32-bit limbs, least significant first.
struct Mag {
  std::uint32_t w[3] = {0, 0, 0};

  bool IsZero() const { return (w[0] | w[1] | w[2]) == 0; }
  // this = this * 10 + digit; false (unchanged) on overflow.
  bool MulAdd(std::uint32_t digit) {
    // The product is built in a separate value, so an overflow found at the last limb leaves this
    // one as it was.
    Mag r;
    std::uint64_t carry = digit;
    for (int i = 0; i < 3; ++i) {
      const std::uint64_t v = static_cast<std::uint64_t>(w[i]) * 10u + carry;
      r.w[i] = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) return false;
    *this = r;
    return true;
  }
  // this /= 10; answers the remainder.
  std::uint32_t DivMod10() {
    std::uint64_t rem = 0;
    for (int i = 2; i >= 0; --i) {
      // The remainder carried down from the higher limb is below 10, so the quotient fits 32 bits.
      const std::uint64_t v = (rem << 32) | w[i];
      w[i] = static_cast<std::uint32_t>(v / 10u);
      rem = v % 10u;
    }
    return static_cast<std::uint32_t>(rem);
  }
  bool AddOne() {
    for (int i = 0; i < 3; ++i) {
      // A limb that becomes 0 has wrapped and carries into the next one.
      if (++w[i] != 0) return true;
    }
    return false;  // wrapped: the magnitude was the largest one
  }
  bool operator==(const Mag& o) const { return w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2]; }
};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

enum class ParseFailure { None, Format, Overflow };

}  // namespace

Decimal::Decimal(std::int64_t value) {
  _negative = value < 0;
  // Negated as unsigned, because the smallest Int64 has no positive counterpart: it becomes 2^63
  // here.
  const std::uint64_t m = _negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  _lo = static_cast<std::uint32_t>(m);
  _mid = static_cast<std::uint32_t>(m >> 32);
}

Decimal Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale) {
  if (scale < 0 || scale > MaxScale) throw std::out_of_range("Decimal scale must be 0..28.");
  Decimal d;
  d._lo = lo;
  d._mid = mid;
  d._hi = hi;
  d._negative = negative;
  d._scale = static_cast<std::uint8_t>(scale);
  return d;
}

bool Decimal::TryParse(std::string_view text, Decimal& out, std::string* error) {
  auto fail = [&](ParseFailure why) {
    if (error) {
      *error = why == ParseFailure::Overflow ? "number out of range for a decimal"
                                             : "malformed number";
    }
    return false;
  };
  std::size_t b = 0, e = text.size();
  while (b < e && Blank(text[b])) ++b;
  while (e > b && Blank(text[e - 1])) --e;
  text = text.substr(b, e - b);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  Mag m;
  int scale = 0;
  bool sawDigit = false, sawPoint = false, dropping = false;
  // Stays -1 when no digit is dropped, which keeps the rounding below from running.
  int firstDropped = -1;
  bool nonZeroAfterFirstDropped = false;
  for (const char c : text) {
    if (c == '.') {
      if (sawPoint) return fail(ParseFailure::Format);
      sawPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return fail(ParseFailure::Format);
    sawDigit = true;
    const auto digit = static_cast<std::uint32_t>(c - '0');
    if (!dropping) {
      // A decimal place is dropped once 28 are stored or the magnitude is full. From then on later
      // digits count only for rounding.
      const bool roomForPlace = !sawPoint || scale < MaxScale;
      Mag next = m;
      if (roomForPlace && next.MulAdd(digit)) {
        m = next;
        if (sawPoint) ++scale;
        continue;
      }
      // An integer digit that does not fit is an overflow; decimal places are rounded.
      if (!sawPoint) return fail(ParseFailure::Overflow);
      dropping = true;
      firstDropped = static_cast<int>(digit);
      continue;
    }
    if (!sawPoint) return fail(ParseFailure::Overflow);
    if (digit != 0) nonZeroAfterFirstDropped = true;
  }
  if (!sawDigit) return fail(ParseFailure::Format);
  // Half to even: a dropped 5 with only zeros after it rounds up just when the last kept digit is
  // odd. The largest magnitude, 79228162514264337593543950335, followed by ".5" is odd, so it
  // rounds up, wraps and fails as out of range.
  if (firstDropped > 5 || (firstDropped == 5 && (nonZeroAfterFirstDropped || (m.w[0] & 1u) != 0))) {
    if (!m.AddOne()) return fail(ParseFailure::Overflow);
  }
  Decimal d;
  d._lo = m.w[0];
  d._mid = m.w[1];
  d._hi = m.w[2];
  d._scale = static_cast<std::uint8_t>(scale);
  // "-0.00" loses its sign but keeps its scale of 2.
  d._negative = negative && !m.IsZero();
  out = d;
  return true;
}

Decimal Decimal::Parse(std::string_view text) {
  Decimal d;
  std::string error;
  if (TryParse(text, d, &error)) return d;
  // The exception type is chosen by the wording of TryParse's message, so the two must change
  // together.
  if (error.find("out of range") != std::string::npos) throw std::overflow_error(error);
  throw std::invalid_argument(error);
}

std::string Decimal::ToString() const {
  Mag m;
  m.w[0] = _lo;
  m.w[1] = _mid;
  m.w[2] = _hi;
  std::string digits;
  while (!m.IsZero()) digits.insert(digits.begin(), static_cast<char>('0' + m.DivMod10()));
  // Pads so that a digit stands before the point: magnitude 5 with scale 2 becomes "005", then
  // "0.05". Zero yields no digits in the loop and gets its "0" here.
  if (digits.size() <= _scale) digits.insert(0, _scale + 1 - digits.size(), '0');
  if (_scale > 0) digits.insert(digits.size() - _scale, 1, '.');
  if (_negative && !IsZero()) digits.insert(0, 1, '-');
  return digits;
}

bool Decimal::operator==(const Decimal& o) const {
  auto normal = [](const Decimal& d, Mag& m, int& scale) {
    m.w[0] = d._lo;
    m.w[1] = d._mid;
    m.w[2] = d._hi;
    scale = d._scale;
    // Strips trailing zeros of the decimal places only: 1.00 goes from 100 with scale 2 to 1 with
    // scale 0.
    while (scale > 0) {
      Mag q = m;
      if (q.DivMod10() != 0) break;
      m = q;
      --scale;
    }
  };
  Mag a, b;
  int sa = 0, sb = 0;
  normal(*this, a, sa);
  normal(o, b, sb);
  // Zeros are equal whatever their sign, which FromParts can set, or their remaining scale.
  if (a.IsZero() && b.IsZero()) return true;
  return a == b && sa == sb && _negative == o._negative;
}

}  // namespace CoreModules::SaveLoadSystem
