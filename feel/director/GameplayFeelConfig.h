#pragma once
// The feel layer's tuning asset (a reference on the feel components). The member
// initialisers are the defaults; services read the Resolved… values, which apply the
// fallbacks (counts below 1 and gaps of 0 or less take their defaults, intensities are
// clamped to 0..1).

#include <memory>

#include "engine/resources/ConfigFields.h"
#include "feel/director/CameraFovProfile.h"
#include "feel/director/CameraShakeProfile.h"
#include "feel/director/SlowMotionSettings.h"

namespace Quorvel::Feel {

struct GameplayFeelConfig {
  float firstHitStop = 0.04f;
  float breakStop = 0.025f;
  float heavyBreakStop = 0.055f;
  float multiBreakStop = 0.07f;
  float finalBreakStop = 0.12f;
  int multiBreakThreshold = 4;
  float heavyStopScale = 1.25f;
  float hitStopIntensity = 1.0f;
  int hitStopsPerVolley = 3;
  float hitStopMinGap = 0.09f;
  // 0 or less: unlimited.
  float hitStopSecondsPerVolley = 0.1f;
  float groundBreakStop = 0.0f;
  float groundBreakShake = 0.0f;
  float payoffBeatInterval = 0.0f;
  float hitStopRecovery = 0.06f;
  bool hitStopScalesPhysicsStep = false;
  std::shared_ptr<CameraShakeProfile> shakeProfile;
  float shakeIntensity = 1.0f;
  int shakesPerVolley = 1;
  float shakeMinGap = 0.5f;
  float shakeMaxAmplitude = 0.12f;
  float shakeFrequency = 22.0f;
  float shakeDecay = 0.09f;
  float shakeReferenceImpulse = 8.0f;
  float shakeMaxRoll = 0.4f;
  std::shared_ptr<CameraFovProfile> fovProfile;
  float fovIntensity = 1.0f;
  float fovMaxKick = 4.0f;
  int fovKicksPerVolley = 3;
  float fovMinGap = 0.12f;
  float comboPitchStep = 0.05f;
  float comboPitchCeiling = 1.35f;
  float hapticCooldown = 0.06f;
  float finalBlowTimeScale = 0.35f;
  float finalBlowDuration = 0.4f;
  float finalBlowEaseIn = 0.06f;
  float finalBlowEaseOut = 0.18f;
  bool suppressHitStopDuringSlowMotion = true;
  bool slowMotionInterpolation = true;
  int slowMotionInterpolationMaxBodies = 220;

  float ResolvedHitStopIntensity() const;
  int ResolvedHitStopsPerVolley() const { return hitStopsPerVolley < 1 ? 3 : hitStopsPerVolley; }
  float ResolvedHitStopGap() const { return hitStopMinGap > 0.0f ? hitStopMinGap : 0.09f; }
  float ResolvedShakeIntensity() const;
  // Below 2 means 1.
  int ResolvedShakesPerVolley() const { return shakesPerVolley < 2 ? 1 : shakesPerVolley; }
  float ResolvedShakeGap() const { return shakeMinGap > 0.0f ? shakeMinGap : 0.5f; }
  float ResolvedFovIntensity() const;
  float ResolvedFovMaxKick() const { return fovMaxKick > 0.0f ? fovMaxKick : 4.0f; }
  int ResolvedFovKicksPerVolley() const { return fovKicksPerVolley < 1 ? 3 : fovKicksPerVolley; }
  float ResolvedFovMinGap() const { return fovMinGap > 0.0f ? fovMinGap : 0.12f; }
  float ResolvedPayoffBeatInterval() const { return payoffBeatInterval > 0.0f ? payoffBeatInterval : 0.18f; }
  SlowMotionSettings SlowMotion() const;
  float WeightStopScale(float weight) const;
};

QV_CONFIG_FIELDS(GameplayFeelConfig, firstHitStop, breakStop, heavyBreakStop, multiBreakStop, finalBreakStop,
                 multiBreakThreshold, heavyStopScale, hitStopIntensity, hitStopsPerVolley, hitStopMinGap,
                 hitStopSecondsPerVolley, groundBreakStop, groundBreakShake, payoffBeatInterval, hitStopRecovery,
                 hitStopScalesPhysicsStep, shakeIntensity, shakesPerVolley, shakeMinGap, shakeMaxAmplitude,
                 shakeFrequency, shakeDecay, shakeReferenceImpulse, shakeMaxRoll, fovIntensity, fovMaxKick,
                 fovKicksPerVolley, fovMinGap, comboPitchStep, comboPitchCeiling, hapticCooldown, finalBlowTimeScale,
                 finalBlowDuration, finalBlowEaseIn, finalBlowEaseOut, suppressHitStopDuringSlowMotion,
                 slowMotionInterpolation, slowMotionInterpolationMaxBodies);
// Every number in its sound range, each clamped with a warning (run once the asset is read):
// no stop, shake or slow motion an asset gives can hold the game up for long.
void SanitizeConfig(GameplayFeelConfig& config);

}  // namespace Quorvel::Feel
