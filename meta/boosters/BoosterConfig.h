#pragma once
// What is configured about the boosters: one definition per booster (unlock level, free
// charges, price), the price record, and each booster's own tuning. Plain structs whose
// member initialisers are the code defaults; the asset "BoosterConfig" overrides them
// field by field, and Sanitize refuses (with a warning) negative or absurd counts and prices.

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "core/BoosterId.h"
#include "core/ShotSpec.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resources/ConfigFields.h"
#include "meta/boosters/BoosterImpactFxProfile.h"

namespace Quorvel::Boosters {

struct BoosterIds {
  static constexpr std::array<BoosterId, 5> All{BoosterId::BigCannon, BoosterId::InfiniteAmmo, BoosterId::TripleShot,
                                               BoosterId::RocketStrike, BoosterId::Bomb};
  // An id of the enumeration (0 to 4).
  static bool IsKnown(BoosterId id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) <= 4; }
};

// Bounds beyond which a count or a price is not believed, from an asset or a stored record.
struct BoosterLimits {
  static constexpr int MaxCharges = 1000000;
  static constexpr int MaxChargesPerGrant = 1000;
  static constexpr int MaxCoinCost = 100000000;
  static constexpr int NeverUnlocks = std::numeric_limits<int>::max();
  // a + b without overflow, held within 0..MaxCharges.
  static int AddCharges(int count, int amount);
};

struct BoosterPrice {
  int coinCost = 0;
  int coinCharges = 1;
  int adCharges = 1;

  BoosterPrice() = default;
  BoosterPrice(int coinCost, int coinCharges, int adCharges);
  BoosterPrice Sanitized() const { return BoosterPrice(coinCost, coinCharges, adCharges); }
  static BoosterPrice Default() { return BoosterPrice(900, 3, 1); }
  bool operator==(const BoosterPrice&) const = default;
};
QV_CONFIG_FIELDS(BoosterPrice, coinCost, coinCharges, adCharges);

struct BoosterDefinition {
  int unlockLevel = 1;
  int freeChargesPerLevel = 1;
  int coinCost = 100;
  int chargesPerPurchase = 1;
  int adChargesPerView = 1;

  virtual ~BoosterDefinition() = default;
  BoosterPrice OwnPrice() const { return BoosterPrice(coinCost, chargesPerPurchase, adChargesPerView); }
  // Refuses negative or absurd values (warning naming the booster and the field): the
  // field keeps its code default.
  void Sanitize(const std::string& name);
};

struct ShotBoosterDefinition : BoosterDefinition {
  bool shotsCostNoBall = true;
  virtual int ShotCount() const = 0;
};

struct BigCannonConfig : ShotBoosterDefinition {
  int shots = 3;
  float sizeScale = 1.7f;
  float ballSizeMultiplier = 1.3f;
  float impulseScale = 4.0f;
  float pushCeilingScale = 4.0f;
  float penetration = 0.85f;
  float growSeconds = 0.38f;
  float growOvershoot = 1.6f;
  float holdAfterLastShot = 0.9f;
  float shrinkSeconds = 0.55f;
  float activateHitStop = 0.09f;
  float activateSlowMotion = 0.45f;
  float activateSlowMotionSeconds = 0.35f;
  float activateShake = 0.85f;
  engine::Handle<engine::Object> heavyBallPrefab;  // set by the scene; none in the asset

  int ShotCount() const override { return shots; }
};
QV_CONFIG_FIELDS(BigCannonConfig, unlockLevel, freeChargesPerLevel, coinCost, chargesPerPurchase, adChargesPerView,
                 shotsCostNoBall, shots, sizeScale, ballSizeMultiplier, impulseScale, pushCeilingScale, penetration,
                 growSeconds, growOvershoot, holdAfterLastShot, shrinkSeconds, activateHitStop, activateSlowMotion,
                 activateSlowMotionSeconds, activateShake);

struct MultiShotConfig : ShotBoosterDefinition {
  int shots = 2;
  int ballCount = 5;
  Gameplay::SpreadFormation formation = Gameplay::SpreadFormation::Ring;
  float targetSpacing = 0.8f;
  float impulseScale = 1.5f;
  float pushCeilingScale = 1.5f;
  float powerFalloffPerStep = 0.85f;
  float spreadDegrees = 10.0f;

  int ShotCount() const override { return shots; }
};
QV_CONFIG_FIELDS(MultiShotConfig, unlockLevel, freeChargesPerLevel, coinCost, chargesPerPurchase, adChargesPerView,
                 shotsCostNoBall, shots, ballCount, formation, targetSpacing, impulseScale, pushCeilingScale,
                 powerFalloffPerStep, spreadDegrees);

struct InfiniteAmmoConfig : BoosterDefinition {
  float duration = 8.0f;
};
QV_CONFIG_FIELDS(InfiniteAmmoConfig, unlockLevel, freeChargesPerLevel, coinCost, chargesPerPurchase, adChargesPerView,
                 duration);

struct RocketStrikeConfig : BoosterDefinition {
  int count = 3;
  float targetClusterRadius = 2.5f;
  float launchStagger = 0.12f;
  float launchElevation = 55.0f;
  float aimTurnSpeed = 140.0f;
  float aimSettleSeconds = 0.25f;
  float aimMaxSeconds = 1.2f;
  float returnDelaySeconds = 0.45f;
  float returnTurnSpeed = 110.0f;
  float launchShake = 0.7f;
  float launchHitStop = 0.05f;
  float armSeconds = 0.06f;
  float bodyRadius = 0.22f;
  float speed = 16.0f;
  float turnRate = 360.0f;
  float swirlSeconds = 0.9f;
  float spiralRadius = 1.3f;
  float spiralSpeed = 380.0f;
  float waveAmplitude = 0.45f;
  float waveFrequency = 1.4f;
  engine::Handle<engine::Object> projectilePrefab;
  float projectileScale = 1.0f;
  float driftGravityScale = 1.0f;
  float driftMaxSeconds = 2.0f;
  float splashRadius = 1.3f;
  bool alwaysBreakStruck = true;
  float fragileBreakRadius = 1.1f;
  float forceRadius = 2.8f;
  float explosionForce = 15.0f;
  float explosionUpward = 0.7f;
  float hitDistance = 0.45f;
  engine::Handle<engine::Object> explosionPrefab;
  float explosionScale = 0.8f;
  float explosionLifetime = 3.5f;
  std::shared_ptr<BoosterImpactFxProfile> impactFx;  // none: core explosion only, no impact feel
};
void FromJson(const nlohmann::json& json, RocketStrikeConfig& value);

struct BombConfig : BoosterDefinition {
  float arcHeight = 2.2f;
  float gravityScale = 3.0f;
  float spinSpeed = 300.0f;
  float fuseGraceSeconds = 1.5f;
  engine::Handle<engine::Object> projectilePrefab;
  float projectileScale = 1.0f;
  float splashRadius = 1.6f;
  float forceRadius = 3.6f;
  float explosionForce = 20.0f;
  float explosionUpward = 0.8f;
  engine::Handle<engine::Object> explosionPrefab;
  float explosionScale = 1.5f;
  float explosionLifetime = 3.5f;
};
QV_CONFIG_FIELDS(BombConfig, unlockLevel, freeChargesPerLevel, coinCost, chargesPerPurchase, adChargesPerView,
                 arcHeight, gravityScale, spinSpeed, fuseGraceSeconds, projectileScale, splashRadius, forceRadius,
                 explosionForce, explosionUpward, explosionScale, explosionLifetime);

struct BoosterConfig {
  static constexpr const char* ResourceName = "BoosterConfig";

  std::shared_ptr<BigCannonConfig> bigCannon;
  std::shared_ptr<InfiniteAmmoConfig> infiniteAmmo;
  std::shared_ptr<MultiShotConfig> multiShot;
  std::shared_ptr<RocketStrikeConfig> rocketStrike;
  std::shared_ptr<BombConfig> bomb;
  bool useSharedPrice = true;
  BoosterPrice sharedPrice = BoosterPrice::Default();

  // Every section present with its code defaults.
  static std::shared_ptr<BoosterConfig> WithDefaults();
  // The asset "BoosterConfig" over WithDefaults (a section the asset sets to null is left
  // out), sanitized; null when the asset is missing or unreadable.
  static std::shared_ptr<BoosterConfig> Load();

  const BoosterDefinition* DefinitionFor(BoosterId id) const;
  int ChargesFor(BoosterId id) const;
  BoosterPrice PriceFor(BoosterId id) const;
  int CoinCostFor(BoosterId id) const { return PriceFor(id).coinCost; }
  int ChargesPerPurchaseFor(BoosterId id) const { return PriceFor(id).coinCharges; }
  int AdChargesFor(BoosterId id) const { return PriceFor(id).adCharges; }
  int UnlockLevelFor(BoosterId id) const;
  // Refuses negative or absurd counts and prices in every section and the shared price.
  void Sanitize();
};
void FromJson(const nlohmann::json& json, BoosterConfig& value);
// Holds each section's unlock level and tuning to sound ranges (warning when clamped).
void SanitizeConfig(BoosterConfig& config);

}  // namespace Quorvel::Boosters
