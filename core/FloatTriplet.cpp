/*
 * Snaps components to whole steps so that equality and hashing agree, and derives a size class
 * from the longest side. Equals and GetHashCode both go through Quantize; changing the rounding in
 * one alone would break hash map lookups.
 */
#include "core/FloatTriplet.h"

#include <cmath>
#include <limits>

#include "engine/format/Format.h"
#include "engine/math/Maths.h"

namespace Quorvel::Util {

namespace {

// Nearest whole number, exact halves to the even neighbour (independent of the FPU's
// rounding mode).
double RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  // An exact half: 2.5 has floor 2, even, and gives 2; 3.5 has floor 3 and gives 4.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

}  // namespace

int FloatTriplet::GetLongestAxisSteps() const {
  const float longest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
  // Sides of 0.4, 0.2 and 0.1 round to 0 and are raised to 1.
  const int steps = engine::RoundToInt(longest);
  return steps < 1 ? 1 : steps;
}

std::int32_t FloatTriplet::Quantize(float v) {
  const float quotient = v / HashPrecision;
  // NaN fails both range checks below and would reach the integer cast, which is undefined for it.
  if (std::isnan(quotient)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  const double rounded = RoundHalfEven(static_cast<double>(quotient));
  if (rounded <= lo) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

bool FloatTriplet::Equals(const FloatTriplet& o) const {
  return Quantize(x) == Quantize(o.x) && Quantize(y) == Quantize(o.y) && Quantize(z) == Quantize(o.z);
}

std::int32_t FloatTriplet::GetHashCode() const {
  // 32-bit wrapping arithmetic, done unsigned so that overflow is defined.
  const auto qx = static_cast<std::uint32_t>(Quantize(x));
  const auto qy = static_cast<std::uint32_t>(Quantize(y));
  const auto qz = static_cast<std::uint32_t>(Quantize(z));
  // Quantised 1, 2, 3 give 397 ^ 2 = 399, then 399 * 397 = 158403, then ^ 3 = 158400.
  const std::uint32_t h = (((qx * 397u) ^ qy) * 397u) ^ qz;
  return static_cast<std::int32_t>(h);
}

std::string FloatTriplet::ToString() const { return engine::Format("({0:0.###}, {1:0.###}, {2:0.###})", x, y, z); }

}  // namespace Quorvel::Util
