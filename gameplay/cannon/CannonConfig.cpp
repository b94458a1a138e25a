/*
 * Builds the cannon's tuning and keeps it within usable limits. Load starts from the code
 * defaults, lets the resource loader fill in the asset's values, and then orders the elevation
 * limits through OnValidate. SanitizeConfig is the separate range check, covering the numbers and
 * the two behaviour enums.
 */
#include "gameplay/cannon/CannonConfig.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Gameplay {

void CannonTuning::OnValidate() {
  // The upper limit wins: 20 and 10 become 10 and 10.
  if (minElevation > maxElevation) minElevation = maxElevation;
}

void SanitizeConfig(CannonConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("aimSpeed", c.aimSpeed, 1.0f, 100000.0f);
  ClampConfigField("shotCooldown", c.shotCooldown, 0.0f, 1.0f);
  ClampConfigField("maxLiveBalls", c.maxLiveBalls, 1, 64);
  // The barrel must reach level and some way up, or no aim finds the stage.
  ClampConfigField("minElevation", c.minElevation, -89.0f, 0.0f);
  // With the lower limit at most 0 and this one at least 10, the two cannot cross.
  ClampConfigField("maxElevation", c.maxElevation, 10.0f, 89.0f);
  ClampConfigField("maxYaw", c.maxYaw, 10.0f, 180.0f);
  ClampConfigField("muzzleClearance", c.muzzleClearance, 0.0f, 2.0f);
  // The bounds are the first and last enumerators, so a value added after ReturnToRest is rejected
  // until this range is extended.
  ClampConfigField("idleBehaviour", c.idleBehaviour, CannonIdleBehaviour::HoldElevation,
                   CannonIdleBehaviour::ReturnToRest);
  ClampConfigField("restElevation", c.restElevation, -89.0f, 89.0f);
  ClampConfigField("restReturnDelay", c.restReturnDelay, 0.0f, 10.0f);
  ClampConfigField("restReturnSpeed", c.restReturnSpeed, 0.0f, 100000.0f);
  ClampConfigField("restReturnEaseSeconds", c.restReturnEaseSeconds, 0.0f, 10.0f);
  ClampConfigField("recoilBehaviour", c.recoilBehaviour, CannonRecoilBehaviour::HeldKick,
                   CannonRecoilBehaviour::SettleBack);
  ClampConfigField("recoilKickDegrees", c.recoilKickDegrees, 0.0f, 90.0f);
  ClampConfigField("recoilSettleSeconds", c.recoilSettleSeconds, 0.0f, 2.0f);
  ClampConfigField("recoilOvershoot", c.recoilOvershoot, 0.0f, 5.0f);
  ClampConfigField("entranceDelay", c.entranceDelay, 0.0f, 2.0f);
  // Zero is accepted here; ResolvedEntranceSeconds reads it as 0.45.
  ClampConfigField("entranceSeconds", c.entranceSeconds, 0.0f, 2.0f);
  ClampConfigField("entranceFromScale", c.entranceFromScale, 0.0f, 2.0f);
  ClampConfigField("entranceOvershoot", c.entranceOvershoot, 0.0f, 10.0f);
  ClampConfigField("entranceRiseDistance", c.entranceRiseDistance, 0.0f, 10.0f);
}

std::shared_ptr<CannonConfig> CannonConfig::Load() {
  auto config = std::make_shared<CannonConfig>();
  // A failed load is not fatal: the caller still gets a config, never null.
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) {
    engine::Log::Warning("[Cannon] CannonConfig asset missing or unreadable; using the code defaults.");
  }
  config->OnValidate();
  return config;
}

}  // namespace Quorvel::Gameplay
