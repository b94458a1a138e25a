#pragma once
// An axis-aligned box grown point by point, shared by the stage measures (the bounding
// plane and the level content bounds).

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace Quorvel::Level {

class PointBox {
 public:
  void Add(const engine::Vector3& p) {
    if (!has_) {
      min_ = max_ = p;
      has_ = true;
      return;
    }
    min_ = glm::min(static_cast<glm::vec3>(min_), static_cast<glm::vec3>(p));
    max_ = glm::max(static_cast<glm::vec3>(max_), static_cast<glm::vec3>(p));
  }
  void Add(const engine::Bounds& b) {
    Add(b.min());
    Add(b.max());
  }
  void AddSwept(const engine::Bounds& b, const engine::Vector3& minDelta, const engine::Vector3& maxDelta) {
    Add(engine::Vector3(b.min() + minDelta));
    Add(engine::Vector3(b.max() + maxDelta));
  }
  // The eight corners of the local box [lo, hi] carried by m; answers their lowest y.
  float AddCorners(const engine::Matrix4x4& m, const engine::Vector3& lo, const engine::Vector3& hi) {
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 8; ++i) {
      const glm::vec4 w = m * glm::vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f);
      Add(engine::Vector3(w.x, w.y, w.z));
      lowest = std::min(lowest, w.y);
    }
    return lowest;
  }
  // Grows x (and z when asked) to the circle about `origin` that reaches the farthest
  // corner of the current x-z rectangle.
  void SweepAbout(const engine::Vector3& origin, bool growZ) {
    float radiusSqr = 0.0f;
    for (int i = 0; i < 4; ++i) {
      const float x = (i & 1) ? max_.x : min_.x;
      const float z = (i & 2) ? max_.z : min_.z;
      radiusSqr = std::max(radiusSqr, (x - origin.x) * (x - origin.x) + (z - origin.z) * (z - origin.z));
    }
    const float r = std::sqrt(radiusSqr);
    min_.x = std::min(min_.x, origin.x - r);
    max_.x = std::max(max_.x, origin.x + r);
    if (growZ) {
      min_.z = std::min(min_.z, origin.z - r);
      max_.z = std::max(max_.z, origin.z + r);
    }
  }
  bool Has() const { return has_; }
  engine::Vector3& Min() { return min_; }
  engine::Vector3& Max() { return max_; }
  engine::Bounds ToBounds() const {
    engine::Bounds b;
    b.SetMinMax(min_, max_);
    return b;
  }

 private:
  bool has_ = false;
  engine::Vector3 min_;
  engine::Vector3 max_;
};

}  // namespace Quorvel::Level
