#include "meta/boosters/BoosterConfig.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Boosters {

namespace {

// A count below `low` reads as `low`, one above `high` keeps `fallback`; both with a warning.
void RefuseOutOfRange(int& value, int low, int high, int fallback, const std::string& owner, const char* field) {
  if (value < low) {
    engine::Log::Warning(engine::Format("[Boosters] {0}.{1} = {2} is below {3}; {3} is used.", owner, field, value, low));
    value = low;
  } else if (value > high) {
    engine::Log::Warning(
        engine::Format("[Boosters] {0}.{1} = {2} is beyond belief (above {3}); the default {4} is used.", owner, field,
                       value, high, fallback));
    value = fallback;
  }
}

template <class T>
void ReadSection(const nlohmann::json& json, const char* key, std::shared_ptr<T>& section) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_null()) {
    section.reset();
    return;
  }
  if (!section) section = std::make_shared<T>();
  engine::ReadConfigField(json, key, *section);
}

}  // namespace

int BoosterLimits::AddCharges(int count, int amount) {
  const long long sum = static_cast<long long>(count) + static_cast<long long>(amount);
  return static_cast<int>(std::clamp<long long>(sum, 0, MaxCharges));
}

BoosterPrice::BoosterPrice(int coinCost_, int coinCharges_, int adCharges_)
    : coinCost(std::max(0, coinCost_)), coinCharges(std::max(1, coinCharges_)), adCharges(std::max(1, adCharges_)) {}

void BoosterDefinition::Sanitize(const std::string& name) {
  const BoosterDefinition defaults;
  RefuseOutOfRange(freeChargesPerLevel, 0, BoosterLimits::MaxChargesPerGrant, defaults.freeChargesPerLevel, name,
                   "freeChargesPerLevel");
  RefuseOutOfRange(coinCost, 0, BoosterLimits::MaxCoinCost, defaults.coinCost, name, "coinCost");
  RefuseOutOfRange(chargesPerPurchase, 1, BoosterLimits::MaxChargesPerGrant, defaults.chargesPerPurchase, name,
                   "chargesPerPurchase");
  RefuseOutOfRange(adChargesPerView, 1, BoosterLimits::MaxChargesPerGrant, defaults.adChargesPerView, name,
                   "adChargesPerView");
}

void FromJson(const nlohmann::json& json, RocketStrikeConfig& v) {
  using engine::ReadConfigField;
  ReadConfigField(json, "unlockLevel", v.unlockLevel);
  ReadConfigField(json, "freeChargesPerLevel", v.freeChargesPerLevel);
  ReadConfigField(json, "coinCost", v.coinCost);
  ReadConfigField(json, "chargesPerPurchase", v.chargesPerPurchase);
  ReadConfigField(json, "adChargesPerView", v.adChargesPerView);
  ReadConfigField(json, "count", v.count);
  ReadConfigField(json, "targetClusterRadius", v.targetClusterRadius);
  ReadConfigField(json, "launchStagger", v.launchStagger);
  ReadConfigField(json, "launchElevation", v.launchElevation);
  ReadConfigField(json, "aimTurnSpeed", v.aimTurnSpeed);
  ReadConfigField(json, "aimSettleSeconds", v.aimSettleSeconds);
  ReadConfigField(json, "aimMaxSeconds", v.aimMaxSeconds);
  ReadConfigField(json, "returnDelaySeconds", v.returnDelaySeconds);
  ReadConfigField(json, "returnTurnSpeed", v.returnTurnSpeed);
  ReadConfigField(json, "launchShake", v.launchShake);
  ReadConfigField(json, "launchHitStop", v.launchHitStop);
  ReadConfigField(json, "armSeconds", v.armSeconds);
  ReadConfigField(json, "bodyRadius", v.bodyRadius);
  ReadConfigField(json, "speed", v.speed);
  ReadConfigField(json, "turnRate", v.turnRate);
  ReadConfigField(json, "swirlSeconds", v.swirlSeconds);
  ReadConfigField(json, "spiralRadius", v.spiralRadius);
  ReadConfigField(json, "spiralSpeed", v.spiralSpeed);
  ReadConfigField(json, "waveAmplitude", v.waveAmplitude);
  ReadConfigField(json, "waveFrequency", v.waveFrequency);
  ReadConfigField(json, "projectileScale", v.projectileScale);
  ReadConfigField(json, "driftGravityScale", v.driftGravityScale);
  ReadConfigField(json, "driftMaxSeconds", v.driftMaxSeconds);
  ReadConfigField(json, "splashRadius", v.splashRadius);
  ReadConfigField(json, "alwaysBreakStruck", v.alwaysBreakStruck);
  ReadConfigField(json, "fragileBreakRadius", v.fragileBreakRadius);
  ReadConfigField(json, "forceRadius", v.forceRadius);
  ReadConfigField(json, "explosionForce", v.explosionForce);
  ReadConfigField(json, "explosionUpward", v.explosionUpward);
  ReadConfigField(json, "hitDistance", v.hitDistance);
  ReadConfigField(json, "explosionScale", v.explosionScale);
  ReadConfigField(json, "explosionLifetime", v.explosionLifetime);
  ReadSection(json, "impactFx", v.impactFx);
}

void FromJson(const nlohmann::json& json, BoosterConfig& v) {
  ReadSection(json, "bigCannon", v.bigCannon);
  ReadSection(json, "infiniteAmmo", v.infiniteAmmo);
  ReadSection(json, "multiShot", v.multiShot);
  ReadSection(json, "rocketStrike", v.rocketStrike);
  ReadSection(json, "bomb", v.bomb);
  engine::ReadConfigField(json, "useSharedPrice", v.useSharedPrice);
  engine::ReadConfigField(json, "sharedPrice", v.sharedPrice);
}

std::shared_ptr<BoosterConfig> BoosterConfig::WithDefaults() {
  auto config = std::make_shared<BoosterConfig>();
  config->bigCannon = std::make_shared<BigCannonConfig>();
  config->infiniteAmmo = std::make_shared<InfiniteAmmoConfig>();
  config->multiShot = std::make_shared<MultiShotConfig>();
  config->rocketStrike = std::make_shared<RocketStrikeConfig>();
  config->rocketStrike->impactFx = std::make_shared<BoosterImpactFxProfile>();
  config->bomb = std::make_shared<BombConfig>();
  return config;
}

std::shared_ptr<BoosterConfig> BoosterConfig::Load() {
  auto config = WithDefaults();
  // Missing: silent (the caller says what that means); malformed: logged by the reader.
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) return nullptr;
  config->Sanitize();
  return config;
}

const BoosterDefinition* BoosterConfig::DefinitionFor(BoosterId id) const {
  switch (id) {
    case BoosterId::BigCannon: return bigCannon.get();
    case BoosterId::InfiniteAmmo: return infiniteAmmo.get();
    case BoosterId::TripleShot: return multiShot.get();
    case BoosterId::RocketStrike: return rocketStrike.get();
    case BoosterId::Bomb: return bomb.get();
  }
  return nullptr;
}

int BoosterConfig::ChargesFor(BoosterId id) const {
  const BoosterDefinition* d = DefinitionFor(id);
  return d ? d->freeChargesPerLevel : 0;
}

BoosterPrice BoosterConfig::PriceFor(BoosterId id) const {
  if (useSharedPrice) return sharedPrice.Sanitized();
  const BoosterDefinition* d = DefinitionFor(id);
  return d ? d->OwnPrice() : BoosterPrice(0, 1, 1);
}

int BoosterConfig::UnlockLevelFor(BoosterId id) const {
  const BoosterDefinition* d = DefinitionFor(id);
  return d ? d->unlockLevel : BoosterLimits::NeverUnlocks;
}

void BoosterConfig::Sanitize() {
  for (BoosterId id : BoosterIds::All) {
    if (auto* d = const_cast<BoosterDefinition*>(DefinitionFor(id))) d->Sanitize(engine::Format("{0}", id));
  }
  const BoosterPrice defaults = BoosterPrice::Default();
  RefuseOutOfRange(sharedPrice.coinCost, 0, BoosterLimits::MaxCoinCost, defaults.coinCost, "sharedPrice", "coinCost");
  RefuseOutOfRange(sharedPrice.coinCharges, 1, BoosterLimits::MaxChargesPerGrant, defaults.coinCharges, "sharedPrice",
                   "coinCharges");
  RefuseOutOfRange(sharedPrice.adCharges, 1, BoosterLimits::MaxChargesPerGrant, defaults.adCharges, "sharedPrice",
                   "adCharges");
}

}  // namespace Quorvel::Boosters
