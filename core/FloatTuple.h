#pragma once
// Two floats as level files store them (keys "x", "y"), such as a blocker's position range.

#include <string>

#include "engine/math/Vector.h"

namespace Quorvel::Util {

struct FloatTuple {
  float x = 0.0f;
  float y = 0.0f;

  constexpr FloatTuple() = default;
  constexpr FloatTuple(float x_, float y_) : x(x_), y(y_) {}
  explicit FloatTuple(const engine::Vector2& v) : x(v.x), y(v.y) {}

  engine::Vector2 ToVector2() const { return {x, y}; }
  operator engine::Vector2() const { return ToVector2(); }

  bool operator==(const FloatTuple&) const = default;

  std::string ToString() const;
};

}  // namespace Quorvel::Util
