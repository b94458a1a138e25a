#pragma once
// A 128-bit decimal number of our own, as far as saving needs it: a 96-bit magnitude, a
// sign and a scale of 0..28 decimal places. It is written and read as invariant text
// ("-12.50": digits, an optional point, trailing zeros of the scale kept). No arithmetic
// beyond construction and comparison.

#include <cstdint>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

class Decimal {
 public:
  static constexpr int MaxScale = 28;

  constexpr Decimal() = default;
  Decimal(std::int64_t value);  // implicit, as a number literal converts
  // magnitude = hi·2^64 + mid·2^32 + lo.
  static Decimal FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

  // Optional blanks around, an optional sign, digits with at most one '.'. More decimal
  // places than fit are rounded half to even; an integer part beyond 96 bits fails.
  // No group separators and no exponent. False with the reason in `error`.
  static bool TryParse(std::string_view text, Decimal& out, std::string* error = nullptr);
  // Throws std::invalid_argument for malformed text, std::overflow_error for a number
  // too large.
  static Decimal Parse(std::string_view text);

  std::string ToString() const;

  int Scale() const { return _scale; }
  bool IsNegative() const { return _negative; }
  std::uint32_t Lo() const { return _lo; }
  std::uint32_t Mid() const { return _mid; }
  std::uint32_t Hi() const { return _hi; }
  bool IsZero() const { return (_lo | _mid | _hi) == 0; }

  // By value: 1.0 equals 1.00.
  bool operator==(const Decimal& o) const;
  // Same digits and scale (1.0 and 1.00 differ).
  bool SameRepresentation(const Decimal& o) const {
    return _lo == o._lo && _mid == o._mid && _hi == o._hi && _scale == o._scale && _negative == o._negative;
  }

 private:
  std::uint32_t _lo = 0, _mid = 0, _hi = 0;
  std::uint8_t _scale = 0;
  bool _negative = false;
};

}  // namespace CoreModules::SaveLoadSystem
