/*
 * Classifies shots and derives changed copies, leaving the source shot untouched so that calls can
 * be chained from Normal. Scales multiply, spread and penetration merge by keeping one extreme,
 * and a ball template replaces the earlier one.
 */
#include "core/ShotSpec.h"

#include <algorithm>
#include <utility>

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

// constinit requires compile-time initialization, so other static initializers can read Normal
// whatever their order.
constinit const ShotSpec ShotSpec::Normal(1.0f, 1.0f, 1, 0.0f, 0.0f, SpreadFormation::Line, 1.0f, Template(), 1.0f,
                                          0.0f);

ShotKind ShotSpec::Kind() const {
  // Tested before the ball count: three balls with penetration 0.2 are Heavy, not Volley.
  if (HasTemplate() || penetration_ > 0.0f || sizeScale_ > 1.05f) return ShotKind::Heavy;
  if (spreadCount_ >= 2) return ShotKind::Volley;
  return ShotKind::Normal;
}

// Stricter than Kind() being Normal: an impulse scale of 2 alone keeps that kind but fails here.
bool ShotSpec::IsNormal() const {
  return engine::Approximately(sizeScale_, 1.0f) && engine::Approximately(impulseScale_, 1.0f) &&
         engine::Approximately(pushCeilingScale_, 1.0f) && spreadCount_ <= 1 && !HasTemplate() &&
         penetration_ <= 0.0f;
}

// Repeated calls compound: size 1 scaled by 1.5, then 2, gives 3.
ShotSpec ShotSpec::Scaled(float sizeScale, float impulseScale, float pushCeilingScale) const {
  return ShotSpec(sizeScale_ * sizeScale, impulseScale_ * impulseScale, spreadCount_, spreadDegrees_,
                  spreadTargetSpacing_, formation_, spreadPowerFalloff_, ballPrefab_,
                  pushCeilingScale_ * pushCeilingScale, penetration_);
}

ShotSpec ShotSpec::WithSpread(int count, float degrees, float targetSpacing, SpreadFormation formation,
                              float powerFalloff) const {
  // An equal count takes the new formation: Ring with 3 balls given Line with 3 becomes Line, but
  // Ring with 5 stays Ring.
  const SpreadFormation keptFormation = count < spreadCount_ ? formation_ : formation;
  return ShotSpec(sizeScale_, impulseScale_, std::max(spreadCount_, count), std::max(spreadDegrees_, degrees),
                  std::max(spreadTargetSpacing_, targetSpacing), keptFormation,
                  std::min(spreadPowerFalloff_, powerFalloff), ballPrefab_, pushCeilingScale_, penetration_);
}

ShotSpec ShotSpec::WithBallPrefab(Template ballPrefab) const {
  if (ballPrefab.RawUnchecked() == nullptr) return *this;
  return ShotSpec(sizeScale_, impulseScale_, spreadCount_, spreadDegrees_, spreadTargetSpacing_, formation_,
                  spreadPowerFalloff_, std::move(ballPrefab), pushCeilingScale_, penetration_);
}

ShotSpec ShotSpec::WithPenetration(float penetration) const {
  return ShotSpec(sizeScale_, impulseScale_, spreadCount_, spreadDegrees_, spreadTargetSpacing_, formation_,
                  spreadPowerFalloff_, ballPrefab_, pushCeilingScale_, std::max(penetration_, penetration));
}

}  // namespace Quorvel::Gameplay
