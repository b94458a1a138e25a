#pragma once
// Coin sums that saturate at the int range instead of overflowing, and the check that
// refuses amounts no configuration or record may carry.

#include <cstdint>
#include <limits>
#include <string_view>

namespace Quorvel::Meta {

class CoinMath {
 public:
  CoinMath() = delete;
  static constexpr int Max = std::numeric_limits<int>::max();

  static constexpr int Add(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > Max) return Max;
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
  }
  static constexpr int Clamp64(std::int64_t value) {
    if (value > Max) return Max;
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
  }
  // Amounts above this are refused as absurd (a configuration or record gone wrong).
  static constexpr int AbsurdAmount = 100000000;
  // A configured or recorded amount: kept within minimum..AbsurdAmount; one below `minimum`
  // is refused as `minimum`, an absurd one as `absurdFallback`, each with the warning
  // "[<tag>] <what> <value> is negative or absurd; using <fallback>." (a value from 0 up to
  // the minimum: "... is below <minimum>; using <minimum>."), so the warning names what is used.
  static int Sanitize(int value, int absurdFallback, std::string_view tag, std::string_view what, int minimum = 0);
};

}  // namespace Quorvel::Meta
