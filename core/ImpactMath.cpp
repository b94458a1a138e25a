/*
 * Limits a blow's impulse, scales it for the target's mass and derives its torque; each function
 * depends on its arguments alone.
 */
#include "core/ImpactMath.h"

#include <algorithm>

#include "engine/math/Maths.h"

namespace Quorvel::Impact {

engine::Vector3 ImpactMath::ClampImpulse(const engine::Vector3& impulse, float limit) {
  // A zero impulse leaves here under a positive limit, so normalized() below never gets a zero
  // vector.
  if (limit <= 0.0f || impulse.magnitude() <= limit) return impulse;
  return impulse.normalized() * limit;
}

engine::Vector3 ImpactMath::CompensateForMass(const engine::Vector3& impulse, float targetMass, float referenceMass,
                                              float compensation) {
  if (compensation <= 0.0f) return impulse;
  const float mass = std::max(0.01f, targetMass);
  const float reference = referenceMass > 0.001f ? referenceMass : 1.0f;
  // With mass 3, reference 1 and compensation 0.5 the factor is 1 + 0.5 x 2 = 2. It stays above 0,
  // so the direction never flips.
  return impulse * (1.0f + engine::Clamp01(compensation) * (mass / reference - 1.0f));
}

engine::Vector3 ImpactMath::ResolveTorque(const engine::Vector3& lever, const engine::Vector3& impulse, float spin,
                                          float leverLimit) {
  if (spin <= 0.0f) return engine::Vector3::zero();
  const float limit = leverLimit > 0.0f ? leverLimit : DefaultSpinLeverLimit;
  engine::Vector3 arm = lever;
  if (arm.magnitude() > limit) arm = arm.normalized() * limit;
  return engine::Vector3::Cross(arm, impulse) * spin;
}

}  // namespace Quorvel::Impact
