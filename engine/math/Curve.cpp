/*
 * Builds curves as key lists sorted by time and evaluates them one cubic Hermite segment at a
 * time. The constructor's sort and AddKey's insertion point keep the order that the binary
 * searches in AddKey and Evaluate depend on.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // The stable sort leaves keys of equal time in the order given; unlike AddKey, it drops none of
  // them.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero, so a single key with the end value stands for
  // both.
  if (t0 == t1) return Curve({CurveKey(t0, v1)});
  const float slope = (v1 - v0) / (t1 - t0);
  return Curve({CurveKey(t0, v0, 0.0f, slope), CurveKey(t1, v1, slope, 0.0f)});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({CurveKey(t0, v1)});
  return Curve({CurveKey(t0, v0), CurveKey(t1, v1)});
}

Curve Curve::Constant(float t0, float t1, float value) {
  return Curve({CurveKey(t0, value), CurveKey(t1, value)});
}

int Curve::AddKey(const CurveKey& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const CurveKey& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
    return static_cast<int>(at - keys_.begin());
  }
  // The index is taken before the insert, which invalidates the iterator.
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly between the first and last key, so right has a
  // neighbour on its left and dt is positive.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& k1 = *right;
  const CurveKey& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  // This must precede the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  // Slopes are per unit of time while t runs 0..1, hence the factor dt. At t = 0.5 the values
  // weigh 0.5 each and the slopes 0.125 and -0.125.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
