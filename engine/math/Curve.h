#pragma once
// A curve of Hermite keys: each key has a time, a value and the slopes arriving at it and
// leaving it. Outside its keys the curve holds the first or last value. An infinite
// slope on either side of a segment makes that segment a step (holds the left value).

#include <vector>

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr CurveKey() = default;
  constexpr CurveKey(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  constexpr bool operator==(const CurveKey&) const = default;
};

class Curve {
 public:
  Curve() = default;
  // Keys are kept sorted by time.
  explicit Curve(std::vector<CurveKey> keys);

  static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat slopes at both ends: eases in and out.
  static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static Curve Constant(float timeStart, float timeEnd, float value);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(const CurveKey& key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
