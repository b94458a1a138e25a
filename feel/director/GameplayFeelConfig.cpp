/*
 * Turns raw tuning numbers into values the feel services can use. SanitizeConfig rewrites the
 * fields in place once the asset is read, while the Resolved accessors apply their fallbacks at
 * every read and leave the fields alone. A 0 that passes the clamp can therefore still become a
 * default later. The weight curve for stops lives here too, fed by the configuration's heavy
 * scale.
 */
#include "feel/director/GameplayFeelConfig.h"

#include <utility>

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

// Up to weight 1 the factor is the weight itself; between 1 and 2 it moves linearly to heavyScale
// and stays there. With heavyScale 1.25, weight 1.5 gives 1 + 0.25 * 0.5 = 1.125 and weight 3
// gives 1.25. A heavyScale of 0 or less turns the curve off and returns the plain weight; a zero,
// negative or NaN weight gives 0.
float HitStopWeighting::Scale(float weight, float heavyScale) {
  if (!(weight > 0.0f)) return 0.0f;
  if (weight <= 1.0f || heavyScale <= 0.0f) return weight;
  return 1.0f + (heavyScale - 1.0f) * std::clamp(weight - 1.0f, 0.0f, 1.0f);
}

void SanitizeConfig(GameplayFeelConfig& c) {
  using engine::ClampConfigField;
  // The pairs hold pointers because the clamp has to write back into c; copies of the floats would
  // lose it.
  for (auto [key, stop] : {std::pair{"firstHitStop", &c.firstHitStop}, std::pair{"breakStop", &c.breakStop},
                           std::pair{"heavyBreakStop", &c.heavyBreakStop}, std::pair{"multiBreakStop", &c.multiBreakStop},
                           std::pair{"finalBreakStop", &c.finalBreakStop},
                           std::pair{"groundBreakStop", &c.groundBreakStop}}) {
    ClampConfigField(key, *stop, 0.0f, 0.5f);
  }
  ClampConfigField("multiBreakThreshold", c.multiBreakThreshold, 1, 100);
  ClampConfigField("heavyStopScale", c.heavyStopScale, 0.0f, 5.0f);
  // Values up to 5 survive here, but ResolvedHitStopIntensity caps them at 1, so 3 acts like 1.
  ClampConfigField("hitStopIntensity", c.hitStopIntensity, 0.0f, 5.0f);
  // Below 1 the counts per volley take their defaults (the Resolved... accessors).
  ClampConfigField("hitStopsPerVolley", c.hitStopsPerVolley, 0, 32);
  // A gap of 0 stays 0 here and is then read as 0.09 by ResolvedHitStopGap; a very short gap needs
  // a small positive number.
  ClampConfigField("hitStopMinGap", c.hitStopMinGap, 0.0f, 5.0f);
  // Unlike the gap, 0 has a meaning of its own here: HitStopDirector then keeps no limit on
  // seconds.
  ClampConfigField("hitStopSecondsPerVolley", c.hitStopSecondsPerVolley, 0.0f, 2.0f);
  ClampConfigField("groundBreakShake", c.groundBreakShake, 0.0f, 5.0f);
  ClampConfigField("payoffBeatInterval", c.payoffBeatInterval, 0.0f, 5.0f);
  ClampConfigField("hitStopRecovery", c.hitStopRecovery, 0.0f, 1.0f);
  ClampConfigField("shakeIntensity", c.shakeIntensity, 0.0f, 5.0f);
  ClampConfigField("shakesPerVolley", c.shakesPerVolley, 0, 32);
  ClampConfigField("shakeMinGap", c.shakeMinGap, 0.0f, 5.0f);
  ClampConfigField("shakeMaxAmplitude", c.shakeMaxAmplitude, 0.0f, 2.0f);
  ClampConfigField("shakeFrequency", c.shakeFrequency, 0.0f, 200.0f);
  ClampConfigField("shakeDecay", c.shakeDecay, 0.0f, 5.0f);
  ClampConfigField("shakeReferenceImpulse", c.shakeReferenceImpulse, 0.01f, 1000.0f);
  ClampConfigField("shakeMaxRoll", c.shakeMaxRoll, 0.0f, 45.0f);
  ClampConfigField("fovIntensity", c.fovIntensity, 0.0f, 5.0f);
  ClampConfigField("fovMaxKick", c.fovMaxKick, 0.0f, 30.0f);
  ClampConfigField("fovKicksPerVolley", c.fovKicksPerVolley, 0, 32);
  ClampConfigField("fovMinGap", c.fovMinGap, 0.0f, 5.0f);
  ClampConfigField("comboPitchStep", c.comboPitchStep, 0.0f, 1.0f);
  ClampConfigField("comboPitchCeiling", c.comboPitchCeiling, 0.5f, 3.0f);
  ClampConfigField("hapticCooldown", c.hapticCooldown, 0.0f, 5.0f);
  // A final blow at time scale 0 would stop the game.
  ClampConfigField("finalBlowTimeScale", c.finalBlowTimeScale, 0.05f, 1.0f);
  ClampConfigField("finalBlowDuration", c.finalBlowDuration, 0.0f, 5.0f);
  ClampConfigField("finalBlowEaseIn", c.finalBlowEaseIn, 0.0f, 2.0f);
  ClampConfigField("finalBlowEaseOut", c.finalBlowEaseOut, 0.0f, 2.0f);
  ClampConfigField("slowMotionInterpolationMaxBodies", c.slowMotionInterpolationMaxBodies, 0, 10000);
}

}  // namespace Quorvel::Feel
