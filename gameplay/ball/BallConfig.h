#pragma once
// The ball tuning asset, "config/BallConfig.json": one per cannon, which hands it to every
// ball it fires. The member initialisers are the code defaults; the asset overrides them
// field by field.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/PhysicsMaterial.h"
#include "gameplay/ball/ShockwaveSettings.h"

namespace Quorvel::Gameplay {

struct BallConfig {
  static constexpr const char* ResourceName = "BallConfig";

  float launchSpeed = 50.0f;         // muzzle speed; also the floor of the travel bound
  float impactSpeed = 26.0f;         // braking target and shockwave speed gate
  float density = 7.5f;              // body mass = density x sphere volume
  float radius = 0.26f;              // sweep radius when no sphere collider can be measured
  float bounciness = 0.0f;           // above 0 the collider gets a generated bouncy material
  float lookaheadSteps = 2.5f;       // predictive cast length, in steps at impactSpeed
  float brakeAcceleration = 0.0f;    // above 0 braking is gradual (units/s^2); 0 brakes at once
  float minBrakeScale = 1.0f;        // braking only above impactSpeed x this (1 when <= 0)
  float surfaceBrakeScale = 1.0f;    // brake target factor ahead of a non-object surface
  float firstHitBoom = 3.0f;
  float impactImpulseScale = 0.2077f;
  float impactDownBias = 0.15f;
  float maxPushImpulse = 9.0f;
  float pushReferenceMass = 1.0f;
  float unstickSpeed = 0.0f;         // largest unstick speed (units/s); 0 switches it off
  float pushPower = 1.0f;
  float penetrationBonus = 0.0f;
  // Empty reads as ShockwaveSettings::Off().
  std::shared_ptr<ShockwaveSettings> shockwave = std::make_shared<ShockwaveSettings>();
  float maxStretch = 1.15f;
  float launchStretchSeconds = 0.12f;
  float stretchSlewPerSecond = 8.0f;
  bool disableTunnelGuard = false;
  float tunnelGuardMinStepRadii = 0.0f;  // shortest guarded step in radii (2 when <= 0)
  float maxLifetime = 6.0f;          // physics-step seconds before the fade starts regardless
  float restSpeed = 1.5f;            // below this a hit ball counts as resting
  float restLinger = 0.35f;          // seconds a hit ball rests before it fades
  float groundLinger = 0.9f;         // seconds after landing before it fades
  float fadeDuration = 0.45f;        // at least 0.01
  float fadeEndScale = 0.55f;        // scale the fade shrinks the mesh to
  bool freezeWhileFading = false;    // a landed ball is frozen for the fade instead of rolling
  float airDamping = 0.0f;
  float postImpactDamping = 1.2f;
  float groundRollDamping = 0.0f;    // postImpactDamping when <= 0

  // Generated, not authored.
  std::shared_ptr<engine::PhysicsMaterial> _bodyMaterial;

  // None when bounciness <= 0; else the cached "Ball_Body" material, remade when its
  // bounciness no longer matches.
  std::shared_ptr<engine::PhysicsMaterial> BodyMaterial();
  const ShockwaveSettings& Shockwave() const { return shockwave ? *shockwave : ShockwaveSettings::Off(); }
  // maxPushImpulse x max(0.01, pushPower); 0 (no ceiling) when maxPushImpulse <= 0.
  float ResolvedMaxPushImpulse() const;
  // The share of speed kept through a breaking object, raised by penetrationBonus.
  float ResolveSpeedRetained(float authored) const;

  // The asset over the code defaults; the defaults alone (with a warning) when the asset
  // is missing or malformed, and field by field where a field is wrong.
  static std::shared_ptr<BallConfig> Load();
};

void FromJson(const nlohmann::json& json, ShockwaveSettings& settings);
// "shockwave": null empties the settings (shockwaves off).
void FromJson(const nlohmann::json& json, BallConfig& config);
// Every number in its sound range, the shockwave's included, each clamped with a warning
// (run once the asset is read).
void SanitizeConfig(BallConfig& config);

}  // namespace Quorvel::Gameplay
