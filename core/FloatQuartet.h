#pragma once
// Four floats as level files store a rotation (keys "x", "y", "z", "w"). All zeros, what
// a row without a rotation reads as, converts to the identity.

#include <string>

#include "engine/math/Vector.h"

namespace Quorvel::Util {

struct FloatQuartet {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr FloatQuartet() = default;
  constexpr FloatQuartet(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit FloatQuartet(const engine::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

  // The identity for all-zero components, else the components as stored (not normalised).
  engine::Quaternion ToQuaternion() const;
  operator engine::Quaternion() const { return ToQuaternion(); }

  bool operator==(const FloatQuartet&) const = default;

  std::string ToString() const;
};

}  // namespace Quorvel::Util
