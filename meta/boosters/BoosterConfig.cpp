/*
 * Builds the booster configuration from code defaults and the asset, repairs its values and
 * answers price, charge and unlock queries by booster id. Load starts from WithDefaults, lets the
 * FromJson functions write the asset over it, then runs Sanitize. Repair is split in two:
 * SanitizeConfig bounds unlock levels and tuning, while BoosterConfig::Sanitize handles charges
 * and prices. A null section means the booster is left out, and the lookups, which go through
 * DefinitionFor, then give fallback values. A new section has to be added to FromJson,
 * SanitizeConfig, WithDefaults and DefinitionFor alike.
 */
#include "meta/boosters/BoosterConfig.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Boosters {

namespace {

// A count below `low` reads as `low`, one above `high` keeps `fallback`; both with a warning.
void RefuseOutOfRange(int& value, int low, int high, int fallback, const std::string& owner, const char* field) {
  // Both bounds are themselves accepted. With low 1, a value of -5 becomes 1.
  if (value < low) {
    engine::Log::Warning(engine::Format("[Boosters] {0}.{1} = {2} is below {3}; {3} is used.", owner, field, value, low));
    value = low;
  } else if (value > high) {
    engine::Log::Warning(
        engine::Format("[Boosters] {0}.{1} = {2} is beyond belief (above {3}); the default {4} is used.", owner, field,
                       value, high, fallback));
    // Takes the default, not the upper bound: a section's coinCost of 2000000000 goes back to 100,
    // not down to the limit of 100000000.
    value = fallback;
  }
}

// Tells three cases apart: an absent key leaves the section as it was, an explicit null removes
// it, and other values are read into the existing object. That is how an asset can switch off a
// booster or the impact feel while an asset that does not mention them keeps the defaults.
template <class T>
void ReadSection(const nlohmann::json& json, const char* key, std::shared_ptr<T>& section) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_null()) {
    section.reset();
    return;
  }
  // Needed for a config that starts without this section. Under Load the section already exists
  // from WithDefaults, so its defaults stay underneath what is read.
  if (!section) section = std::make_shared<T>();
  engine::ReadConfigField(json, key, *section);
}

}  // namespace

int BoosterLimits::AddCharges(int count, int amount) {
  // Widened before adding, because two large ints could overflow an int sum.
  const long long sum = static_cast<long long>(count) + static_cast<long long>(amount);
  // Clamping comes before the narrowing cast, so the result fits an int. 999999 + 5 gives 1000000,
  // and 2 + -5 gives 0.
  return static_cast<int>(std::clamp<long long>(sum, 0, MaxCharges));
}

// Applies lower bounds only: (-5, 0, 2) becomes cost 0, 1 coin charge and 2 ad charges. The upper
// limits are applied by the Sanitize functions, so a price built here directly may exceed them.
BoosterPrice::BoosterPrice(int coinCost_, int coinCharges_, int adCharges_)
    : coinCost(std::max(0, coinCost_)), coinCharges(std::max(1, coinCharges_)), adCharges(std::max(1, adCharges_)) {}

// Free charges and coin cost may be 0, but a purchase or an ad view must grant at least 1 charge,
// or the player would pay for nothing.
void BoosterDefinition::Sanitize(const std::string& name) {
  // The fallbacks come from a plain BoosterDefinition. This suits every section because none of
  // the derived structs gives these fields other initial values.
  const BoosterDefinition defaults;
  RefuseOutOfRange(freeChargesPerLevel, 0, BoosterLimits::MaxChargesPerGrant, defaults.freeChargesPerLevel, name,
                   "freeChargesPerLevel");
  RefuseOutOfRange(coinCost, 0, BoosterLimits::MaxCoinCost, defaults.coinCost, name, "coinCost");
  RefuseOutOfRange(chargesPerPurchase, 1, BoosterLimits::MaxChargesPerGrant, defaults.chargesPerPurchase, name,
                   "chargesPerPurchase");
  RefuseOutOfRange(adChargesPerView, 1, BoosterLimits::MaxChargesPerGrant, defaults.adChargesPerView, name,
                   "adChargesPerView");
}

// Fields are listed by hand, so a new member of RocketStrikeConfig stays at its default until it
// gets a line here and, if it needs bounds, one in ClampSection. The two prefab handles are not
// read from the asset.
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
  // Goes through ReadSection because it is a pointer: a null in the asset removes the whole impact
  // feel but leaves the rocket itself configured.
  ReadSection(json, "impactFx", v.impactFx);
}

// Sections missing from the JSON keep whatever v already holds, so the result depends on what the
// caller prepared.
void FromJson(const nlohmann::json& json, BoosterConfig& v) {
  ReadSection(json, "bigCannon", v.bigCannon);
  ReadSection(json, "infiniteAmmo", v.infiniteAmmo);
  ReadSection(json, "multiShot", v.multiShot);
  ReadSection(json, "rocketStrike", v.rocketStrike);
  ReadSection(json, "bomb", v.bomb);
  // The shared price and its switch are plain values, not pointers, so ReadSection's rule that
  // null removes the section does not apply to them.
  engine::ReadConfigField(json, "useSharedPrice", v.useSharedPrice);
  engine::ReadConfigField(json, "sharedPrice", v.sharedPrice);
}

namespace {

using engine::ClampConfigField;

// The unlock level and each section's tuning; prices and charges are Sanitize's.
void ClampUnlockLevel(BoosterDefinition& d) { ClampConfigField("unlockLevel", d.unlockLevel, 1, 100000); }

// One ClampSection overload exists per section type, and ClampSectionIn picks it by the section's
// static type.
void ClampSection(BigCannonConfig& c) {
  ClampUnlockLevel(c);
  // At least one shot, since ShotCount reports this number for the activated booster.
  ClampConfigField("shots", c.shots, 1, 100);
  // The size factors have a floor above 0, so a configured 0 becomes 0.1 and the cannon and ball
  // keep some size.
  ClampConfigField("sizeScale", c.sizeScale, 0.1f, 10.0f);
  ClampConfigField("ballSizeMultiplier", c.ballSizeMultiplier, 0.1f, 10.0f);
  ClampConfigField("impulseScale", c.impulseScale, 0.0f, 100.0f);
  ClampConfigField("pushCeilingScale", c.pushCeilingScale, 0.0f, 100.0f);
  ClampConfigField("penetration", c.penetration, 0.0f, 1.0f);
  ClampConfigField("growSeconds", c.growSeconds, 0.0f, 10.0f);
  ClampConfigField("growOvershoot", c.growOvershoot, 0.0f, 10.0f);
  ClampConfigField("holdAfterLastShot", c.holdAfterLastShot, 0.0f, 30.0f);
  ClampConfigField("shrinkSeconds", c.shrinkSeconds, 0.0f, 10.0f);
  ClampConfigField("activateHitStop", c.activateHitStop, 0.0f, 1.0f);
  // A time scale of 0 would stop the game clock for the slow-motion spell.
  ClampConfigField("activateSlowMotion", c.activateSlowMotion, 0.05f, 1.0f);
  ClampConfigField("activateSlowMotionSeconds", c.activateSlowMotionSeconds, 0.0f, 5.0f);
  ClampConfigField("activateShake", c.activateShake, 0.0f, 10.0f);
}

// A duration of 0 is allowed; the upper bound of 600 keeps the effect from being practically
// endless.
void ClampSection(InfiniteAmmoConfig& c) {
  ClampUnlockLevel(c);
  ClampConfigField("duration", c.duration, 0.0f, 600.0f);
}

void ClampSection(MultiShotConfig& c) {
  ClampUnlockLevel(c);
  ClampConfigField("shots", c.shots, 1, 100);
  ClampConfigField("ballCount", c.ballCount, 1, 50);
  // Relies on Line and Ring being the lowest and highest enumerators. A formation added outside
  // that span would be clamped away until these bounds are moved.
  ClampConfigField("formation", c.formation, Gameplay::SpreadFormation::Line, Gameplay::SpreadFormation::Ring);
  ClampConfigField("targetSpacing", c.targetSpacing, 0.0f, 10.0f);
  ClampConfigField("impulseScale", c.impulseScale, 0.0f, 100.0f);
  ClampConfigField("pushCeilingScale", c.pushCeilingScale, 0.0f, 100.0f);
  ClampConfigField("powerFalloffPerStep", c.powerFalloffPerStep, 0.0f, 1.0f);
  ClampConfigField("spreadDegrees", c.spreadDegrees, 0.0f, 180.0f);
}

// Sizes and reaches of a blast, shared by the rocket and the bomb.
template <class C>
void ClampBlast(C& c) {
  // Works by field name: RocketStrikeConfig and BombConfig have no common base holding these
  // members, so both must keep the same names. Scales stay above 0, while radii and force may be 0
  // to turn that effect off.
  ClampConfigField("projectileScale", c.projectileScale, 0.01f, 100.0f);
  ClampConfigField("splashRadius", c.splashRadius, 0.0f, 100.0f);
  ClampConfigField("forceRadius", c.forceRadius, 0.0f, 100.0f);
  ClampConfigField("explosionForce", c.explosionForce, 0.0f, 10000.0f);
  ClampConfigField("explosionUpward", c.explosionUpward, 0.0f, 10.0f);
  ClampConfigField("explosionScale", c.explosionScale, 0.01f, 100.0f);
  ClampConfigField("explosionLifetime", c.explosionLifetime, 0.0f, 60.0f);
}

// The rocket's impact feel: sizes, times and shakes a player sees, bounded so a hostile asset
// can neither spawn without end nor hold the frame.
void ClampLod(ParticleLodScale& e) {
  // The three levels are bounded separately; nothing here requires minimal to be below standard or
  // standard below full.
  ClampConfigField("minimal", e.minimal, 0.0f, 1.0f);
  ClampConfigField("standard", e.standard, 0.0f, 1.0f);
  ClampConfigField("full", e.full, 0.0f, 1.0f);
}

void ClampImpactFx(BoosterImpactFxProfile& p) {
  {
    // The enclosing braces end this scope before the layers are handled, so their fields are not
    // placed under "signature".
    engine::ConfigFieldScope scope("signature");
    ImpactSignature& g = p.signature;
    ClampConfigField("scale", g.scale, 0.0f, 100.0f);
    ClampConfigField("bigScale", g.bigScale, 0.0f, 100.0f);
    ClampConfigField("airScale", g.airScale, 0.0f, 100.0f);
    ClampConfigField("bigMinBreaks", g.bigMinBreaks, 0, 1000);
    ClampConfigField("lifetime", g.lifetime, 0.0f, 60.0f);
    // Offsets have a signed range, so an asset can move the effect either way along its axis.
    ClampConfigField("surfaceOffset", g.surfaceOffset, -10.0f, 10.0f);
    ClampConfigField("towardCamera", g.towardCamera, -10.0f, 10.0f);
    ClampConfigField("yawJitter", g.yawJitter, 0.0f, 360.0f);
    ClampConfigField("scaleJitter", g.scaleJitter, 0.0f, 1.0f);
    ClampConfigField("mergeRadius", g.mergeRadius, 0.0f, 100.0f);
    ClampConfigField("mergeWindow", g.mergeWindow, 0.0f, 10.0f);
    ClampConfigField("maxLive", g.maxLive, 0, 64);
    ClampConfigField("tintStrength", g.tintStrength, 0.0f, 1.0f);
    // Opened last because it lasts to the end of the block: a signature field clamped after it
    // would be placed under "emission" as well.
    engine::ConfigFieldScope emission("emission");
    ClampLod(g.emission);
  }
  for (std::size_t i = 0; i < p.layers.size(); ++i) {
    // Both scopes are made anew in each pass, so a clamped field is tied to its own layer index.
    engine::ConfigFieldScope scope("layers");
    engine::ConfigFieldScope index(i);
    ImpactFxLayer& l = p.layers[i];
    ClampConfigField("scale", l.scale, 0.0f, 100.0f);
    ClampConfigField("lifetime", l.lifetime, 0.0f, 60.0f);
    ClampConfigField("surfaceOffset", l.surfaceOffset, -10.0f, 10.0f);
    ClampConfigField("tintStrength", l.tintStrength, 0.0f, 1.0f);
    ClampConfigField("chance", l.chance, 0.0f, 1.0f);
  }
  ClampConfigField("scalePerBreak", p.scalePerBreak, 0.0f, 10.0f);
  ClampConfigField("maxBreakScale", p.maxBreakScale, 0.0f, 100.0f);
  ClampConfigField("textMinBreaks", p.textMinBreaks, 0, 1000);
  ClampConfigField("textScale", p.textScale, 0.0f, 100.0f);
  ClampConfigField("textLifetime", p.textLifetime, 0.0f, 60.0f);
  ClampConfigField("textHeight", p.textHeight, -100.0f, 100.0f);
  ClampConfigField("textCooldown", p.textCooldown, 0.0f, 60.0f);
  // Zero is allowed for this count, as it is for maxLive; 64 caps how many effects one setting can
  // ask for.
  ClampConfigField("maxVictimHits", p.maxVictimHits, 0, 64);
  ClampConfigField("victimScale", p.victimScale, 0.0f, 100.0f);
  ClampConfigField("victimLifetime", p.victimLifetime, 0.0f, 60.0f);
  ClampConfigField("victimSurfaceOffset", p.victimSurfaceOffset, -10.0f, 10.0f);
  ClampConfigField("victimDelayPerUnit", p.victimDelayPerUnit, 0.0f, 1.0f);
  ClampConfigField("impactShake", p.impactShake, 0.0f, 10.0f);
  ClampConfigField("salvoShakeFalloff", p.salvoShakeFalloff, 0.0f, 1.0f);
  ClampConfigField("finaleShakeBonus", p.finaleShakeBonus, 0.0f, 10.0f);
  ClampConfigField("shakePerBreak", p.shakePerBreak, 0.0f, 10.0f);
  ClampConfigField("firstImpactHitStop", p.firstImpactHitStop, 0.0f, 1.0f);
  ClampConfigField("finaleHitStop", p.finaleHitStop, 0.0f, 1.0f);
}

// Covers the rocket's aiming, launch, flight and impact. The fields it shares with the bomb are
// left to ClampBlast, and the optional impact profile to ClampImpactFx.
void ClampSection(RocketStrikeConfig& c) {
  ClampUnlockLevel(c);
  ClampConfigField("count", c.count, 1, 20);
  ClampConfigField("targetClusterRadius", c.targetClusterRadius, 0.0f, 100.0f);
  ClampConfigField("launchStagger", c.launchStagger, 0.0f, 5.0f);
  ClampConfigField("launchElevation", c.launchElevation, 0.0f, 90.0f);
  // Turning and flying must make headway, or a rocket never reaches its target.
  ClampConfigField("aimTurnSpeed", c.aimTurnSpeed, 1.0f, 10000.0f);
  ClampConfigField("aimSettleSeconds", c.aimSettleSeconds, 0.0f, 10.0f);
  ClampConfigField("aimMaxSeconds", c.aimMaxSeconds, 0.0f, 10.0f);
  ClampConfigField("returnDelaySeconds", c.returnDelaySeconds, 0.0f, 10.0f);
  ClampConfigField("returnTurnSpeed", c.returnTurnSpeed, 1.0f, 10000.0f);
  ClampConfigField("launchShake", c.launchShake, 0.0f, 10.0f);
  ClampConfigField("launchHitStop", c.launchHitStop, 0.0f, 1.0f);
  ClampConfigField("armSeconds", c.armSeconds, 0.0f, 5.0f);
  ClampConfigField("bodyRadius", c.bodyRadius, 0.01f, 10.0f);
  ClampConfigField("speed", c.speed, 0.1f, 1000.0f);
  ClampConfigField("turnRate", c.turnRate, 1.0f, 10000.0f);
  ClampConfigField("swirlSeconds", c.swirlSeconds, 0.0f, 10.0f);
  ClampConfigField("spiralRadius", c.spiralRadius, 0.0f, 100.0f);
  ClampConfigField("spiralSpeed", c.spiralSpeed, 0.0f, 10000.0f);
  ClampConfigField("waveAmplitude", c.waveAmplitude, 0.0f, 100.0f);
  ClampConfigField("waveFrequency", c.waveFrequency, 0.0f, 100.0f);
  ClampConfigField("driftGravityScale", c.driftGravityScale, 0.0f, 10.0f);
  ClampConfigField("driftMaxSeconds", c.driftMaxSeconds, 0.0f, 30.0f);
  ClampConfigField("fragileBreakRadius", c.fragileBreakRadius, 0.0f, 100.0f);
  ClampConfigField("hitDistance", c.hitDistance, 0.01f, 100.0f);
  ClampBlast(c);
  // The profile is null when the asset removed it, so it must be checked before being
  // dereferenced.
  if (c.impactFx) {
    engine::ConfigFieldScope scope("impactFx");
    ClampImpactFx(*c.impactFx);
  }
}

void ClampSection(BombConfig& c) {
  ClampUnlockLevel(c);
  ClampConfigField("arcHeight", c.arcHeight, 0.0f, 100.0f);
  // Without a pull down the bomb would drift off and never land.
  ClampConfigField("gravityScale", c.gravityScale, 0.1f, 100.0f);
  // A negative speed is valid and spins the bomb the other way, hence the symmetric range.
  ClampConfigField("spinSpeed", c.spinSpeed, -10000.0f, 10000.0f);
  ClampConfigField("fuseGraceSeconds", c.fuseGraceSeconds, 0.0f, 30.0f);
  ClampBlast(c);
}

// A section that was left out is skipped and stays null. The pointer is const but the section it
// points to is not, so clamping changes the config in place.
template <class T>
void ClampSectionIn(const char* key, const std::shared_ptr<T>& section) {
  if (!section) return;
  engine::ConfigFieldScope scope(key);
  ClampSection(*section);
}

}  // namespace

// Leaves charges, purchase amounts and the shared price alone; those belong to
// BoosterConfig::Sanitize.
void SanitizeConfig(BoosterConfig& config) {
  ClampSectionIn("bigCannon", config.bigCannon);
  ClampSectionIn("infiniteAmmo", config.infiniteAmmo);
  ClampSectionIn("multiShot", config.multiShot);
  ClampSectionIn("rocketStrike", config.rocketStrike);
  ClampSectionIn("bomb", config.bomb);
}

std::shared_ptr<BoosterConfig> BoosterConfig::WithDefaults() {
  auto config = std::make_shared<BoosterConfig>();
  config->bigCannon = std::make_shared<BigCannonConfig>();
  config->infiniteAmmo = std::make_shared<InfiniteAmmoConfig>();
  config->multiShot = std::make_shared<MultiShotConfig>();
  config->rocketStrike = std::make_shared<RocketStrikeConfig>();
  // Made separately because a new RocketStrikeConfig has a null impactFx; without this line the
  // default rocket would have no impact feel.
  config->rocketStrike->impactFx = std::make_shared<BoosterImpactFxProfile>();
  config->bomb = std::make_shared<BombConfig>();
  return config;
}

// Callers must check for null. A config only partly filled when reading fails is dropped, not
// returned.
std::shared_ptr<BoosterConfig> BoosterConfig::Load() {
  auto config = WithDefaults();
  // Missing: silent (the caller says what that means); malformed: logged by the reader.
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) return nullptr;
  // Has to follow the read, since it is the asset's values that need checking.
  config->Sanitize();
  return config;
}

// The pointer is borrowed from the config, which keeps ownership. Null means either a section that
// was left out or an unknown id, and callers cannot tell which.
const BoosterDefinition* BoosterConfig::DefinitionFor(BoosterId id) const {
  switch (id) {
    case BoosterId::BigCannon: return bigCannon.get();
    case BoosterId::InfiniteAmmo: return infiniteAmmo.get();
    // The TripleShot id is served by the section named multiShot.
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

// With the shared price on, the id is not looked at, so even a booster without a section gets that
// price. By default this is 900 coins for 3 charges; with sharing off, a default section costs 100
// coins for 1.
BoosterPrice BoosterConfig::PriceFor(BoosterId id) const {
  // The price fields are public and may have changed since loading, so the lower bounds are
  // applied again on each query.
  if (useSharedPrice) return sharedPrice.Sanitized();
  const BoosterDefinition* d = DefinitionFor(id);
  return d ? d->OwnPrice() : BoosterPrice(0, 1, 1);
}

int BoosterConfig::UnlockLevelFor(BoosterId id) const {
  const BoosterDefinition* d = DefinitionFor(id);
  // NeverUnlocks is the largest int, so no player level can exceed it, and
  // BoosterCopy::LockedNotice words it as "coming soon".
  return d ? d->unlockLevel : BoosterLimits::NeverUnlocks;
}

void BoosterConfig::Sanitize() {
  for (BoosterId id : BoosterIds::All) {
    // Casting const away is valid here: this method is not const and the sections are held as
    // pointers to mutable objects. The id is formatted into the name used in warnings.
    if (auto* d = const_cast<BoosterDefinition*>(DefinitionFor(id))) d->Sanitize(engine::Format("{0}", id));
  }
  // The shared price falls back to its own defaults of 900, 3 and 1, not to the 100, 1 and 1 of a
  // single section.
  const BoosterPrice defaults = BoosterPrice::Default();
  RefuseOutOfRange(sharedPrice.coinCost, 0, BoosterLimits::MaxCoinCost, defaults.coinCost, "sharedPrice", "coinCost");
  RefuseOutOfRange(sharedPrice.coinCharges, 1, BoosterLimits::MaxChargesPerGrant, defaults.coinCharges, "sharedPrice",
                   "coinCharges");
  RefuseOutOfRange(sharedPrice.adCharges, 1, BoosterLimits::MaxChargesPerGrant, defaults.adCharges, "sharedPrice",
                   "adCharges");
}

}  // namespace Quorvel::Boosters
