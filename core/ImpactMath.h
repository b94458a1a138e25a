#pragma once
// Pure functions of a blow, shared by the ball's impact solver and the shockwave.

#include "engine/math/Vector.h"

namespace Quorvel::Impact {

class ImpactMath {
 public:
  static constexpr float DefaultSpinLeverLimit = 0.75f;

  // Unchanged when limit <= 0 or the impulse is no longer than it; else the impulse's
  // direction at that length.
  static engine::Vector3 ClampImpulse(const engine::Vector3& impulse, float limit);
  // Unchanged when compensation <= 0; else scaled towards targetMass / referenceMass by
  // the share clamp01(compensation). Masses below 0.01 count as 0.01, a reference of
  // 0.001 or less as 1.
  static engine::Vector3 CompensateForMass(const engine::Vector3& impulse, float targetMass, float referenceMass,
                                           float compensation);
  // (lever x impulse) x spin, the lever shortened to leverLimit (0.75 when <= 0); zero
  // when spin <= 0.
  static engine::Vector3 ResolveTorque(const engine::Vector3& lever, const engine::Vector3& impulse, float spin,
                                       float leverLimit);
};

}  // namespace Quorvel::Impact
