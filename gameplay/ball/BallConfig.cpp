/*
 * Fills the ball's tuning from its JSON asset, bounds it and derives a few values from it. Load
 * starts from the code defaults, FromJson writes the asset's fields over them, and SanitizeConfig
 * then clamps the result. The Resolve methods compute from the current fields on each call, so a
 * changed field takes effect at once; only the body material is cached.
 */
#include "gameplay/ball/BallConfig.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Gameplay {

// A default-constructed instance, so its values are the member initialisers of ShockwaveSettings.
// It lives until the program ends, which lets Shockwave() return a plain reference to it.
const ShockwaveSettings& ShockwaveSettings::Off() {
  static const ShockwaveSettings off;
  return off;
}

// A changed bounciness produces a new material rather than an edit of the cached one, so whoever
// still holds the old pointer keeps the old bounce.
std::shared_ptr<engine::PhysicsMaterial> BallConfig::BodyMaterial() {
  if (bounciness <= 0.0f) return nullptr;
  if (_bodyMaterial && engine::Approximately(_bodyMaterial->bounciness, bounciness)) return _bodyMaterial;
  auto material = std::make_shared<engine::PhysicsMaterial>();
  material->name = "Ball_Body";
  material->bounciness = bounciness;
  // Asks for the larger of the two touching bounce values: a ball at 0.6 on a floor at 0.2 bounces
  // with 0.6.
  material->bounceCombine = engine::CombineMode::Maximum;
  material->frictionCombine = engine::CombineMode::Average;
  _bodyMaterial = material;
  return _bodyMaterial;
}

// The 0.01 floor matters because a result of 0 means no ceiling. With maxPushImpulse 9, a
// pushPower of 0 gives a ceiling of 0.09 instead of lifting the limit altogether.
float BallConfig::ResolvedMaxPushImpulse() const {
  return maxPushImpulse > 0.0f ? maxPushImpulse * std::max(0.01f, pushPower) : 0.0f;
}

// The bonus closes that share of the gap between the authored value and 1. An authored 0.6 with a
// bonus of 0.5 becomes 0.6 + 0.4 x 0.5 = 0.8, and a bonus of 1 or more keeps the full speed.
float BallConfig::ResolveSpeedRetained(float authored) const {
  if (penetrationBonus <= 0.0f) return authored;
  return authored + (1.0f - authored) * engine::Clamp01(penetrationBonus);
}

void FromJson(const nlohmann::json& json, ShockwaveSettings& settings) {
  engine::ReadConfigField(json, "radius", settings.radius);
  engine::ReadConfigField(json, "maxTargets", settings.maxTargets);
  engine::ReadConfigField(json, "burstsPerShot", settings.burstsPerShot);
  engine::ReadConfigField(json, "strength", settings.strength);
  engine::ReadConfigField(json, "falloff", settings.falloff);
  engine::ReadConfigField(json, "minSpeedScale", settings.minSpeedScale);
  engine::ReadConfigField(json, "requireBreak", settings.requireBreak);
  engine::ReadConfigField(json, "forwardBias", settings.forwardBias);
  engine::ReadConfigField(json, "verticalBias", settings.verticalBias);
  engine::ReadConfigField(json, "spinScale", settings.spinScale);
}

void FromJson(const nlohmann::json& json, BallConfig& config) {
// The macro turns the member's name into the JSON key, so renaming a member also renames its key
// in the asset.
#define QV_BALL_FIELD(name) engine::ReadConfigField(json, #name, config.name)
  QV_BALL_FIELD(launchSpeed);
  QV_BALL_FIELD(impactSpeed);
  QV_BALL_FIELD(density);
  QV_BALL_FIELD(radius);
  QV_BALL_FIELD(bounciness);
  QV_BALL_FIELD(lookaheadSteps);
  QV_BALL_FIELD(brakeAcceleration);
  QV_BALL_FIELD(minBrakeScale);
  QV_BALL_FIELD(surfaceBrakeScale);
  QV_BALL_FIELD(firstHitBoom);
  QV_BALL_FIELD(impactImpulseScale);
  QV_BALL_FIELD(impactDownBias);
  QV_BALL_FIELD(maxPushImpulse);
  QV_BALL_FIELD(pushReferenceMass);
  QV_BALL_FIELD(unstickSpeed);
  QV_BALL_FIELD(pushPower);
  QV_BALL_FIELD(penetrationBonus);
  // An absent key keeps whatever shockwave the config already has; only an explicit null removes
  // it.
  if (auto it = json.find("shockwave"); it != json.end()) {
    if (it->is_null()) {
      config.shockwave.reset();
    } else {
      // Starting from a copy of the current settings lets the asset name just the fields it
      // changes. The result goes into a new object, so another config that shares the old pointer
      // is not altered.
      ShockwaveSettings settings = config.shockwave ? *config.shockwave : ShockwaveSettings{};
      engine::ReadConfigField(json, "shockwave", settings);
      config.shockwave = std::make_shared<ShockwaveSettings>(settings);
    }
  }
  QV_BALL_FIELD(maxStretch);
  QV_BALL_FIELD(launchStretchSeconds);
  QV_BALL_FIELD(stretchSlewPerSecond);
  QV_BALL_FIELD(disableTunnelGuard);
  QV_BALL_FIELD(tunnelGuardMinStepRadii);
  QV_BALL_FIELD(maxLifetime);
  QV_BALL_FIELD(restSpeed);
  QV_BALL_FIELD(restLinger);
  QV_BALL_FIELD(groundLinger);
  QV_BALL_FIELD(fadeDuration);
  QV_BALL_FIELD(fadeEndScale);
  QV_BALL_FIELD(freezeWhileFading);
  QV_BALL_FIELD(airDamping);
  QV_BALL_FIELD(postImpactDamping);
  QV_BALL_FIELD(groundRollDamping);
#undef QV_BALL_FIELD
}

// Edits the config in place. A launchSpeed of 500 becomes 200, and a density of 0 becomes 0.1,
// which keeps a mass computed from density and volume above zero.
void SanitizeConfig(BallConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("launchSpeed", c.launchSpeed, 5.0f, 200.0f);
  ClampConfigField("impactSpeed", c.impactSpeed, 1.0f, 200.0f);
  ClampConfigField("density", c.density, 0.1f, 100.0f);
  ClampConfigField("radius", c.radius, 0.05f, 1.0f);
  ClampConfigField("bounciness", c.bounciness, 0.0f, 1.0f);
  ClampConfigField("lookaheadSteps", c.lookaheadSteps, 0.0f, 10.0f);
  ClampConfigField("brakeAcceleration", c.brakeAcceleration, 0.0f, 100000.0f);
  // Zero stays in range because it selects the fallback scale of 1. The same goes for
  // tunnelGuardMinStepRadii and groundRollDamping below, so raising their lower bounds would take
  // the fallback away.
  ClampConfigField("minBrakeScale", c.minBrakeScale, 0.0f, 10.0f);
  ClampConfigField("surfaceBrakeScale", c.surfaceBrakeScale, 0.0f, 10.0f);
  ClampConfigField("firstHitBoom", c.firstHitBoom, 0.0f, 100.0f);
  ClampConfigField("impactImpulseScale", c.impactImpulseScale, 0.0f, 100.0f);
  ClampConfigField("impactDownBias", c.impactDownBias, 0.0f, 1.0f);
  ClampConfigField("maxPushImpulse", c.maxPushImpulse, 0.0f, 10000.0f);
  ClampConfigField("pushReferenceMass", c.pushReferenceMass, 0.001f, 1000.0f);
  ClampConfigField("unstickSpeed", c.unstickSpeed, 0.0f, 100.0f);
  ClampConfigField("pushPower", c.pushPower, 0.0f, 100.0f);
  ClampConfigField("penetrationBonus", c.penetrationBonus, 0.0f, 1.0f);
  // Works on the pointer itself, not through Shockwave(), so an emptied shockwave stays empty and
  // the shared Off() instance is not written to.
  if (c.shockwave) {
    engine::ConfigFieldScope scope("shockwave");
    ShockwaveSettings& w = *c.shockwave;
    ClampConfigField("radius", w.radius, 0.0f, 50.0f);
    ClampConfigField("maxTargets", w.maxTargets, 0, 256);
    ClampConfigField("burstsPerShot", w.burstsPerShot, 0, 64);
    ClampConfigField("strength", w.strength, 0.0f, 10.0f);
    ClampConfigField("falloff", w.falloff, 0.0f, 10.0f);
    ClampConfigField("minSpeedScale", w.minSpeedScale, 0.0f, 10.0f);
    ClampConfigField("forwardBias", w.forwardBias, 0.0f, 1.0f);
    ClampConfigField("verticalBias", w.verticalBias, 0.0f, 1.0f);
    ClampConfigField("spinScale", w.spinScale, 0.0f, 10.0f);
  }
  ClampConfigField("maxStretch", c.maxStretch, 1.0f, 2.0f);
  ClampConfigField("launchStretchSeconds", c.launchStretchSeconds, 0.0f, 1.0f);
  ClampConfigField("stretchSlewPerSecond", c.stretchSlewPerSecond, 0.0f, 1000.0f);
  ClampConfigField("tunnelGuardMinStepRadii", c.tunnelGuardMinStepRadii, 0.0f, 100.0f);
  // A ball must fade at last, or the level waits on it for ever.
  ClampConfigField("maxLifetime", c.maxLifetime, 0.5f, 10.0f);
  ClampConfigField("restSpeed", c.restSpeed, 0.0f, 20.0f);
  ClampConfigField("restLinger", c.restLinger, 0.0f, 2.0f);
  ClampConfigField("groundLinger", c.groundLinger, 0.0f, 2.0f);
  ClampConfigField("fadeDuration", c.fadeDuration, 0.01f, 1.0f);
  ClampConfigField("fadeEndScale", c.fadeEndScale, 0.0f, 1.0f);
  // Damping in flight above this stops a ball short of any stage.
  ClampConfigField("airDamping", c.airDamping, 0.0f, 1.0f);
  ClampConfigField("postImpactDamping", c.postImpactDamping, 0.0f, 20.0f);
  ClampConfigField("groundRollDamping", c.groundRollDamping, 0.0f, 20.0f);
}

// The result is never null, even when loading fails. Each call builds its own object, so two
// callers do not share one mutable config.
std::shared_ptr<BallConfig> BallConfig::Load() {
  auto config = std::make_shared<BallConfig>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) {
    engine::Log::Warning("[Ball] BallConfig asset missing or unreadable; using the code defaults.");
  }
  return config;
}

}  // namespace Quorvel::Gameplay
