#pragma once
// The cannon's tuning asset, "config/CannonConfig.json". When a cannon has one, its values
// replace the component's own tuning fields; the entrance and the live-ball cap policy are
// set only here. The member initialisers are the code defaults. Angles in degrees, times in
// seconds, distances in world units.

#include <memory>
#include <string>

#include "engine/resources/ConfigFields.h"
#include "gameplay/cannon/CannonBehaviours.h"

namespace Quorvel::Gameplay {

// The tuning a cannon component and its asset share, by the same names.
struct CannonTuning {
  float aimSpeed = 900.0f;  // degrees per second toward the desired aim
  float shotCooldown = 0.18f;  // scaled seconds after a shot
  int maxLiveBalls = 6;
  float minElevation = -25.0f;
  float maxElevation = 60.0f;
  float maxYaw = 80.0f;  // either side of the rest heading
  float muzzleClearance = 0.26f;  // ahead of the muzzle, along the barrel, where balls appear
  CannonIdleBehaviour idleBehaviour = CannonIdleBehaviour::HoldElevation;
  float restElevation = 16.0f;
  float restReturnDelay = 1.1f;  // quiet time before the idle pose moves the barrel
  float restReturnSpeed = 70.0f;
  float restReturnEaseSeconds = 0.25f;
  CannonRecoilBehaviour recoilBehaviour = CannonRecoilBehaviour::HeldKick;
  float recoilKickDegrees = 9.0f;
  float recoilSettleSeconds = 0.3f;
  float recoilOvershoot = 0.35f;  // held kick only

  // After an edit: a lowest elevation above the highest is lowered to it.
  void OnValidate();
};

struct CannonConfig : CannonTuning {
  static constexpr const char* ResourceName = "CannonConfig";
  // The lowest barrel elevation is never above this, so a shot can always reach down.
  static constexpr float SafeMinElevation = -16.0f;

  bool liveBallCapBlocksShots = false;  // true: a full cap refuses shots; false: the oldest ball goes
  bool entranceEnabled = true;
  float entranceDelay = 0.12f;
  float entranceSeconds = 0.45f;
  float entranceFromScale = 0.72f;
  float entranceOvershoot = 1.5f;
  float entranceRiseDistance = 1.8f;
  bool entranceBlocksShots = true;

  float ResolvedMinElevation() const { return minElevation < SafeMinElevation ? minElevation : SafeMinElevation; }
  float ResolvedEntranceSeconds() const { return entranceSeconds > 0.0f ? entranceSeconds : 0.45f; }

  // The asset over the code defaults (checked as after an edit); the defaults alone (with a
  // warning) when the asset is missing or malformed, and field by field where a field is wrong.
  static std::shared_ptr<CannonConfig> Load();
};

QV_CONFIG_FIELDS(CannonConfig, aimSpeed, shotCooldown, maxLiveBalls, liveBallCapBlocksShots, minElevation, maxElevation,
                 maxYaw, muzzleClearance, idleBehaviour, restElevation, restReturnDelay, restReturnSpeed,
                 restReturnEaseSeconds, recoilBehaviour, recoilKickDegrees, recoilSettleSeconds, recoilOvershoot,
                 entranceEnabled, entranceDelay, entranceSeconds, entranceFromScale, entranceOvershoot,
                 entranceRiseDistance, entranceBlocksShots);

// Every number in its sound range, each clamped with a warning (run once the asset is read).
void SanitizeConfig(CannonConfig& config);

}  // namespace Quorvel::Gameplay
