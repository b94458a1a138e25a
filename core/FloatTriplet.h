#pragma once
// Three floats as level files store them (keys "x", "y", "z"): positions, scales, table
// dimensions and, above all, object sizes. Equality and hash work on components snapped
// to 0.0001 steps, so a size read from a level file matches the size of a template or
// profile row and can key a hash map.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace Quorvel::Util {

struct FloatTriplet {
  static constexpr float HashPrecision = 0.0001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr FloatTriplet() = default;
  constexpr FloatTriplet(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit FloatTriplet(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}

  engine::Vector3 ToVector3() const { return {x, y, z}; }
  operator engine::Vector3() const { return ToVector3(); }

  // x·y·z, signs included.
  float GetVolume() const { return x * y * z; }
  // The size class: the longest absolute side to the nearest whole number (halves to
  // the even one), at least 1.
  int GetLongestAxisSteps() const;

  // The integer nearest to v / HashPrecision (the quotient in single precision, halves to
  // the even one). Quotients beyond the 32-bit range saturate; NaN gives 0.
  static std::int32_t Quantize(float v);

  // Same quantised integers in all three components; consistent with GetHashCode.
  bool Equals(const FloatTriplet& other) const;
  bool operator==(const FloatTriplet& other) const { return Equals(other); }
  std::int32_t GetHashCode() const;

  // "(x, y, z)" with at most three decimals.
  std::string ToString() const;
};

}  // namespace Quorvel::Util

template <>
struct std::hash<Quorvel::Util::FloatTriplet> {
  std::size_t operator()(const Quorvel::Util::FloatTriplet& t) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(t.GetHashCode()));
  }
};
