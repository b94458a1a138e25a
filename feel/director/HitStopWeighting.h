#pragma once
// How an object's feel weight stretches its hit-stop: linear up to weight 1, then rising to
// the heavy scale at weight 2.

namespace Quorvel::Feel {

class HitStopWeighting {
 public:
  static constexpr float HeavyWeight = 2.0f;

  // 0 for weight ≤ 0; the weight itself up to 1 (or when heavyScale ≤ 0); else
  // 1 + (heavyScale − 1) × clamp(weight − 1, 0, 1).
  static float Scale(float weight, float heavyScale);
};

}  // namespace Quorvel::Feel
