/*
 * Clamps and stores process-wide limits, and raises a version only when a stored value moves, so
 * that a reader holding the last version can skip work. The clamp methods then fit an authored
 * value to the stored limits.
 */
#include "feel/contracts/PhysicsQuality.h"

#include <algorithm>

#include "engine/math/Vector.h"

namespace Quorvel::Performance {

void PhysicsQuality::SetCeilings(int iterations, int velocityIterations) {
  const int i = std::clamp(iterations, 1, UncappedIterations);
  const int v = std::clamp(velocityIterations, 1, UncappedIterations);
  // Compared after clamping, so asking for 0 when 1 is stored is no change; both ceilings moving
  // together cost one version step.
  if (i == iterationCeiling_ && v == velocityIterationCeiling_) return;
  iterationCeiling_ = i;
  velocityIterationCeiling_ = v;
  ++version_;
}

void PhysicsQuality::SetBouncinessScale(float scale) {
  const float s = std::clamp(scale, 0.0f, 1.0f);
  if (engine::Approximately(s, bouncinessScale_)) return;
  bouncinessScale_ = s;
  ++version_;
}

void PhysicsQuality::Reset() {
  SetCeilings(UncappedIterations, UncappedIterations);
  SetBouncinessScale(UnscaledBounciness);
}

int PhysicsQuality::ClampIterations(int authored) {
  return authored < 1 ? iterationCeiling_ : std::min(authored, iterationCeiling_);
}

int PhysicsQuality::ClampVelocityIterations(int authored) {
  return authored < 1 ? velocityIterationCeiling_ : std::min(authored, velocityIterationCeiling_);
}

float PhysicsQuality::ScaleBounciness(float authored) {
  // The negated test sends NaN to 0 as well.
  if (!(authored > 0.0f)) return 0.0f;
  return std::clamp(bouncinessScale_ * authored, 0.0f, 1.0f);
}

}  // namespace Quorvel::Performance
