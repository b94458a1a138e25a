#include "feel/director/GameplayFeelConfig.h"

#include <algorithm>

#include "feel/director/HitStopWeighting.h"

namespace Quorvel::Feel {

namespace {
// NaN reads as 0.
float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

float GameplayFeelConfig::ResolvedHitStopIntensity() const { return Clamp01(hitStopIntensity); }
float GameplayFeelConfig::ResolvedShakeIntensity() const { return Clamp01(shakeIntensity); }
float GameplayFeelConfig::ResolvedFovIntensity() const { return Clamp01(fovIntensity); }

SlowMotionSettings GameplayFeelConfig::SlowMotion() const {
  return SlowMotionSettings(finalBlowEaseIn, finalBlowEaseOut, suppressHitStopDuringSlowMotion,
                            hitStopScalesPhysicsStep);
}

float GameplayFeelConfig::WeightStopScale(float weight) const { return HitStopWeighting::Scale(weight, heavyStopScale); }

float HitStopWeighting::Scale(float weight, float heavyScale) {
  if (!(weight > 0.0f)) return 0.0f;
  if (weight <= 1.0f || heavyScale <= 0.0f) return weight;
  return 1.0f + (heavyScale - 1.0f) * std::clamp(weight - 1.0f, 0.0f, 1.0f);
}

}  // namespace Quorvel::Feel
