/*
 * Stores tuned profiles for object types, with coded family numbers behind them for types that
 * have no entry. Config loading fills the list, Get and TryGet read it through a map from type to
 * profile that is built on first use, and the editing methods work on the list itself. BuildLookup
 * does nothing while its flag is set, so an edit that adds, removes or swaps profiles has to be
 * followed by InvalidateLookup. Profiles are held by shared pointer, so a change to a profile's
 * fields is seen by everyone who fetched it.
 */
#include "gameplay/levels/ObjectProfileDatabase.h"

#include <algorithm>

#include "engine/resources/Resources.h"

namespace Quorvel::Objects {

namespace {

// The rows below are filled by position, so exchanging two float fields here would still compile
// and swap their numbers.
struct FamilyDefaults {
  float massPerCell;
  float linearDamping;
  float breakImpulse;
  float hitImpulse;
  int hitPoints;
  BreakMode breakMode;
  int groundOnlyMaxHits;
  float groundBreakSpeed;
  float ballSpeedRetained;
  float ballDeflection;
};

FamilyDefaults DefaultsOf(ObjectFamily family) {
  switch (family) {
    case ObjectFamily::Can: return {0.8f, 0.05f, 2.5f, 0.5f, 1, BreakMode::Immediate, 0, 2.0f, 0.82f, 0.08f};
    case ObjectFamily::JamJar: return {1.0f, 0.05f, 2.2f, 0.5f, 1, BreakMode::Immediate, 0, 1.2f, 0.78f, 0.1f};
    case ObjectFamily::Stone: return {3.0f, 0.05f, 9.0f, 1.6f, 2, BreakMode::Immediate, 0, 5.0f, 0.45f, 0.55f};
    case ObjectFamily::Wormhole: return {2.0f, 0.05f, 5.0f, 0.8f, 1, BreakMode::Immediate, 0, 3.5f, 0.6f, 0.15f};
    case ObjectFamily::Box: return {1.2f, 0.05f, 4.0f, 0.9f, 1, BreakMode::Immediate, 0, 2.8f, 0.7f, 0.18f};
    case ObjectFamily::Tnt: return {1.0f, 0.05f, 1.5f, 0.3f, 1, BreakMode::Immediate, 0, 1.0f, 0.95f, 0.15f};
    case ObjectFamily::Ice: return {1.0f, 0.0f, 1.8f, 0.4f, 1, BreakMode::GroundOnly, 2, 0.0f, 0.88f, 0.05f};
    case ObjectFamily::Disc: return {0.6f, 0.05f, 3.0f, 0.8f, 1, BreakMode::Immediate, 0, 2.5f, 0.85f, 0.15f};
    case ObjectFamily::Paper: return {0.5f, 0.05f, 2.2f, 0.45f, 1, BreakMode::Immediate, 0, 1.8f, 0.86f, 0.06f};
    case ObjectFamily::Plastic: return {0.3f, 0.05f, 2.0f, 0.4f, 1, BreakMode::Immediate, 0, 2.0f, 0.9f, 0.04f};
  }
  // Catches a family value with no case; Disc has a case, so the call goes one level deep and no
  // further. RecommendedOf ends the same way.
  return DefaultsOf(ObjectFamily::Disc);
}

struct RecommendedTuning {
  float angularDamping;
  Impact::ObjectImpactResponse response;
};

// Leaves breakDeflectDegrees and surfaceFriction at the values the struct starts with. The twelve
// arguments are all floats, so a row with two in the wrong order still compiles.
Impact::ObjectImpactResponse Response(float pushBonus, float massCompensation, float spin, float spinLeverLimit,
                                      float maxAngularSpeed, float deformStrength, float deformSeconds,
                                      float survivedSpeedLoss, float deflectDegrees, float bounciness,
                                      float brakeScale, float feelWeight) {
  Impact::ObjectImpactResponse r;
  r.pushBonus = pushBonus;
  r.massCompensation = massCompensation;
  r.spin = spin;
  r.spinLeverLimit = spinLeverLimit;
  r.maxAngularSpeed = maxAngularSpeed;
  r.deformStrength = deformStrength;
  r.deformSeconds = deformSeconds;
  r.survivedSpeedLoss = survivedSpeedLoss;
  r.deflectDegrees = deflectDegrees;
  r.bounciness = bounciness;
  r.brakeScale = brakeScale;
  r.feelWeight = feelWeight;
  return r;
}

RecommendedTuning RecommendedOf(ObjectFamily family) {
  switch (family) {
    case ObjectFamily::Can: return {0.3f, Response(0.5f, 0.85f, 0.7f, 0, 14, 0.16f, 0, 0.05f, 4, 0, 1.15f, 0.6f)};
    case ObjectFamily::JamJar: return {0.3f, Response(0.2f, 0.7f, 0.5f, 0, 14, 0.1f, 0, 0.08f, 5, 0, 1.05f, 0.9f)};
    case ObjectFamily::Stone: return {0.45f, Response(0.1f, 0.45f, 0.6f, 0.9f, 0, 0.1f, 0.22f, 0.4f, 22, 0, 0.7f, 2)};
    case ObjectFamily::Wormhole: return {0.4f, Response(0.1f, 0.55f, 0.3f, 0, 0, 0.1f, 0, 0.25f, 12, 0, 0.85f, 1.5f)};
    case ObjectFamily::Box: return {0.35f, Response(0.3f, 0.65f, 0.55f, 0, 11, 0.14f, 0, 0.15f, 9, 0, 0.95f, 1.2f)};
    case ObjectFamily::Tnt: return {0.3f, Response(0.25f, 0.7f, 0.35f, 0, 0, 0, 0, 0, 0, 0, 1.25f, 1.4f)};
    case ObjectFamily::Ice: return {0.2f, Response(0.55f, 0.9f, 0.7f, 0, 16, 0.08f, 0, 0, 0, 0, 1.3f, 0.7f)};
    case ObjectFamily::Disc: return {0.25f, Response(0.4f, 0.85f, 0.7f, 0, 18, 0.12f, 0, 0, 0, 0, 1.15f, 0.7f)};
    case ObjectFamily::Paper: return {0.3f, Response(0.45f, 0.85f, 0.6f, 0, 14, 0.2f, 0, 0.05f, 3, 0, 1.2f, 0.5f)};
    // The 0.35 is the impact response's bounciness, which is separate from the profile's own;
    // Plastic is the one family that sets it above 0.
    case ObjectFamily::Plastic:
      return {0.25f, Response(0.6f, 0.9f, 0.7f, 0, 16, 0.22f, 0, 0.03f, 2, 0.35f, 1.3f, 0.45f)};
  }
  return RecommendedOf(ObjectFamily::Disc);
}

// Comes from the enum's name table, so a type listed there gets defaults with no change here;
// sorting fixes the order by enum value.
std::vector<ObjectType> AllTypes() {
  std::vector<ObjectType> types;
  for (const engine::EnumNameEntry& e : QvEnumNames(ObjectType{}).Entries()) {
    types.push_back(static_cast<ObjectType>(e.value));
  }
  std::sort(types.begin(), types.end());
  return types;
}

}  // namespace

ObjectProfileDatabase::ObjectProfileDatabase() : fallback_(std::make_shared<ObjectProfile>()) {}

namespace {

void SanitizeProfile(ObjectProfile& p) {
  using engine::ClampConfigField;
  ClampConfigField("massPerCell", p.massPerCell, 0.01f, 100.0f);
  {
    // The inner braces end the list scope before the next top-level field is clamped. The impact
    // scope further down runs to the end of the function, so new top-level fields belong above it.
    engine::ConfigFieldScope list("footprintMasses");
    for (std::size_t i = 0; i < p.footprintMasses.size(); ++i) {
      engine::ConfigFieldScope entry(i);
      ClampConfigField("mass", p.footprintMasses[i].mass, 0.001f, 1000.0f);
    }
  }
  ClampConfigField("bounciness", p.bounciness, 0.0f, 1.0f);
  ClampConfigField("linearDamping", p.linearDamping, 0.0f, 10.0f);
  ClampConfigField("angularDamping", p.angularDamping, 0.0f, 10.0f);
  ClampConfigField("maxDepenetrationVelocity", p.maxDepenetrationVelocity, 0.01f, 100.0f);
  ClampConfigField("solverIterations", p.solverIterations, 1, 64);
  ClampConfigField("breakImpulse", p.breakImpulse, 0.0f, 10000.0f);
  ClampConfigField("hitImpulse", p.hitImpulse, 0.0f, 10000.0f);
  // An object with no hit points could never be broken.
  ClampConfigField("hitPoints", p.hitPoints, 1, 100);
  // The bounds are the first and last mode, so an out-of-range number ends on one of them; a mode
  // added after GroundOnly needs the upper bound moved.
  ClampConfigField("breakMode", p.breakMode, BreakMode::Immediate, BreakMode::GroundOnly);
  ClampConfigField("groundOnlyMaxHits", p.groundOnlyMaxHits, 0, 100);
  ClampConfigField("chainBreakImpulse", p.chainBreakImpulse, 0.0f, 10000.0f);
  ClampConfigField("groundFinish", p.groundFinish, GroundFinish::Shatter, GroundFinish::Crumple);
  ClampConfigField("groundBreakSpeed", p.groundBreakSpeed, 0.0f, 100.0f);
  ClampConfigField("ballSpeedRetained", p.ballSpeedRetained, 0.0f, 1.0f);
  ClampConfigField("ballDeflection", p.ballDeflection, 0.0f, 1.0f);
  engine::ConfigFieldScope scope("impact");
  Impact::ObjectImpactResponse& r = p.impact;
  ClampConfigField("pushBonus", r.pushBonus, 0.0f, 10.0f);
  ClampConfigField("massCompensation", r.massCompensation, 0.0f, 1.0f);
  ClampConfigField("spin", r.spin, 0.0f, 10.0f);
  ClampConfigField("spinLeverLimit", r.spinLeverLimit, 0.0f, 10.0f);
  ClampConfigField("maxAngularSpeed", r.maxAngularSpeed, 0.0f, 100.0f);
  ClampConfigField("deformStrength", r.deformStrength, 0.0f, 1.0f);
  ClampConfigField("deformSeconds", r.deformSeconds, 0.0f, 2.0f);
  ClampConfigField("survivedSpeedLoss", r.survivedSpeedLoss, 0.0f, 1.0f);
  ClampConfigField("deflectDegrees", r.deflectDegrees, 0.0f, 90.0f);
  ClampConfigField("breakDeflectDegrees", r.breakDeflectDegrees, 0.0f, 90.0f);
  ClampConfigField("bounciness", r.bounciness, 0.0f, 1.0f);
  ClampConfigField("surfaceFriction", r.surfaceFriction, 0.0f, 1.0f);
  ClampConfigField("brakeScale", r.brakeScale, 0.0f, 10.0f);
  ClampConfigField("feelWeight", r.feelWeight, 0.0f, 10.0f);
}

}  // namespace

void SanitizeConfig(ObjectProfileDatabase& database) {
  {
    engine::ConfigFieldScope list("profiles");
    for (std::size_t i = 0; i < database.Profiles().size(); ++i) {
      if (!database.Profiles()[i]) continue;
      engine::ConfigFieldScope entry(i);
      SanitizeProfile(*database.Profiles()[i]);
    }
  }
  if (database.Fallback()) {
    engine::ConfigFieldScope scope("fallback");
    SanitizeProfile(*database.Fallback());
  }
}

// A failed load gives null instead of an empty database, so the caller can tell that no profiles
// were loaded.
std::shared_ptr<ObjectProfileDatabase> ObjectProfileDatabase::Load() {
  auto database = std::make_shared<ObjectProfileDatabase>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *database)) return nullptr;
  database->InvalidateLookup();
  return database;
}

void ObjectProfileDatabase::BuildLookup() const {
  if (lookupBuilt_) return;
  lookup_.clear();
  // A later profile of a type replaces an earlier one in the lookup.
  for (const ProfilePtr& profile : profiles_) {
    if (profile) lookup_[profile->type] = profile;
  }
  lookupBuilt_ = true;
}

// Differs from TryGet in handing out the fallback on a miss. The fallback keeps its own type, so
// the result's type can differ from the one asked for.
ObjectProfileDatabase::ProfilePtr ObjectProfileDatabase::Get(ObjectType type) const {
  ProfilePtr profile;
  if (TryGet(type, profile)) return profile;
  return fallback_;
}

bool ObjectProfileDatabase::TryGet(ObjectType type, ProfilePtr& profile) const {
  BuildLookup();
  const auto it = lookup_.find(type);
  if (it == lookup_.end()) {
    profile = nullptr;
    return false;
  }
  profile = it->second;
  return true;
}

int ObjectProfileDatabase::IndexOf(ObjectType type) const {
  for (std::size_t i = 0; i < profiles_.size(); ++i) {
    if (profiles_[i] && profiles_[i]->type == type) return static_cast<int>(i);
  }
  return -1;
}

// Prefers the first existing profile of the same family, tuned values and footprint rows included,
// so a new type matches its siblings. Coded defaults are used when the family has none.
ObjectProfileDatabase::ProfilePtr ObjectProfileDatabase::CopyOfFamilyOrDefault(ObjectType type) const {
  const ObjectFamily family = ObjectTaxonomy::GetFamily(type);
  for (const ProfilePtr& profile : profiles_) {
    if (profile && profile->Family() == family) {
      auto copy = std::make_shared<ObjectProfile>(*profile);
      copy->type = type;
      return copy;
    }
  }
  return std::make_shared<ObjectProfile>(BuildDefault(type));
}

int ObjectProfileDatabase::AddProfile(ObjectType type) {
  if (IndexOf(type) >= 0) return -1;
  profiles_.push_back(CopyOfFamilyOrDefault(type));
  InvalidateLookup();
  return static_cast<int>(profiles_.size()) - 1;
}

bool ObjectProfileDatabase::RemoveProfile(ObjectType type) {
  const auto removed =
      std::erase_if(profiles_, [&](const ProfilePtr& profile) { return profile && profile->type == type; });
  if (removed == 0) return false;
  InvalidateLookup();
  return true;
}

// An empty predicate removes nothing; null entries are never passed to it and stay in the list.
int ObjectProfileDatabase::RemoveWhere(const std::function<bool(const ObjectProfile&)>& predicate) {
  if (!predicate) return 0;
  const auto removed =
      std::erase_if(profiles_, [&](const ProfilePtr& profile) { return profile && predicate(*profile); });
  if (removed > 0) InvalidateLookup();
  return static_cast<int>(removed);
}

// Stores the pointer without copying the profile, so the caller's later edits to that object also
// change the database. A type not yet listed is appended.
void ObjectProfileDatabase::SetProfile(const ProfilePtr& profile) {
  if (!profile) return;
  const int index = IndexOf(profile->type);
  if (index >= 0) {
    profiles_[static_cast<std::size_t>(index)] = profile;
  } else {
    profiles_.push_back(profile);
  }
  InvalidateLookup();
}

void ObjectProfileDatabase::ReplaceAll(const std::vector<ProfilePtr>& incoming, const ProfilePtr& newFallback) {
  profiles_.clear();
  for (const ProfilePtr& profile : incoming) {
    if (profile) profiles_.push_back(profile);
  }
  // A null newFallback keeps the present one, so Get still has something to return.
  if (newFallback) fallback_ = newFallback;
  InvalidateLookup();
}

void ObjectProfileDatabase::SetFallback(const ProfilePtr& profile) {
  if (!profile) return;
  fallback_ = profile;
  InvalidateLookup();
}

bool ObjectProfileDatabase::CopyProfile(ObjectType source, ObjectType target) {
  if (source == target) return false;
  const int from = IndexOf(source);
  if (from < 0) return false;
  // The target gets its own object, so tuning it later doesn't touch the source. The type is set
  // before SetProfile, which uses it to pick the entry to replace.
  auto copy = std::make_shared<ObjectProfile>(*profiles_[static_cast<std::size_t>(from)]);
  copy->type = target;
  SetProfile(copy);
  return true;
}

bool ObjectProfileDatabase::ResetToFamilyDefault(ObjectType type) {
  SetProfile(std::make_shared<ObjectProfile>(BuildDefault(type)));
  return true;
}

void ObjectProfileDatabase::PopulateDefaults() {
  profiles_.clear();
  for (const ObjectType type : AllTypes()) profiles_.push_back(std::make_shared<ObjectProfile>(BuildDefault(type)));
  InvalidateLookup();
}

// Profiles added earlier in the loop can serve as models for later ones: in a family with no
// profiles, the first type gets coded defaults and the next copies that.
int ObjectProfileDatabase::AddMissingDefaults() {
  int added = 0;
  for (const ObjectType type : AllTypes()) {
    if (IndexOf(type) >= 0) continue;
    profiles_.push_back(CopyOfFamilyOrDefault(type));
    ++added;
  }
  if (added > 0) InvalidateLookup();
  return added;
}

void ObjectProfileDatabase::ApplyRecommendedImpactTuning() {
  for (const ProfilePtr& profile : profiles_) {
    if (!profile) continue;
    ApplyRecommended(profile.get());
    // Must follow ApplyRecommended, which replaces the whole impact response and with it any
    // raised survivedSpeedLoss. A ground-only Ice profile with ballSpeedRetained 0.88 is set to 0
    // there and lifted to 0.12 here.
    PreserveGroundOnlyInvariants(*profile);
  }
  ApplyRecommended(fallback_.get());
  InvalidateLookup();
}

// With the coded hit points, Stone gets 2 + 1 and Box 1 + 2, so both end with 3 allowed hits.
void ObjectProfileDatabase::ApplyGroundOnlyBreaking() {
  ApplyGroundOnlyToFamily(ObjectFamily::Stone, 1);
  ApplyGroundOnlyToFamily(ObjectFamily::Box, 2);
}

void ObjectProfileDatabase::ApplyGroundOnlyToFamily(ObjectFamily family, int extraShots) {
  for (const ProfilePtr& profile : profiles_) {
    if (profile && profile->Family() == family) ApplyGroundOnly(*profile, extraShots);
  }
  InvalidateLookup();
}

void ObjectProfileDatabase::ApplyGroundOnlyToType(ObjectType type, int extraShots) {
  for (const ProfilePtr& profile : profiles_) {
    if (profile && profile->type == type) ApplyGroundOnly(*profile, extraShots);
  }
  InvalidateLookup();
}

void ObjectProfileDatabase::ApplyImmediateToType(ObjectType type) {
  for (const ProfilePtr& profile : profiles_) {
    if (!profile || profile->type != type) continue;
    profile->breakMode = BreakMode::Immediate;
    profile->groundOnlyMaxHits = 0;
  }
  InvalidateLookup();
}

// Resets the break mode too, for Ice as well as the rest, and includes the fallback;
// angularDamping stays as it was.
void ObjectProfileDatabase::ClearImpactTuning() {
  auto clear = [](ObjectProfile* profile) {
    if (!profile) return;
    profile->impact = Impact::ObjectImpactResponse();
    profile->breakMode = BreakMode::Immediate;
    profile->groundOnlyMaxHits = 0;
  };
  for (const ProfilePtr& profile : profiles_) clear(profile.get());
  clear(fallback_.get());
  InvalidateLookup();
}

// Fields that FamilyDefaults doesn't carry, such as solverIterations or chainBreakImpulse, keep
// their in-class values. The type is set first because ApplyRecommended derives the family from
// it.
ObjectProfile ObjectProfileDatabase::BuildDefault(ObjectType type) {
  ObjectProfile p;
  p.type = type;
  const FamilyDefaults d = DefaultsOf(ObjectTaxonomy::GetFamily(type));
  p.massPerCell = d.massPerCell;
  p.linearDamping = d.linearDamping;
  p.breakImpulse = d.breakImpulse;
  p.hitImpulse = d.hitImpulse;
  p.hitPoints = d.hitPoints;
  p.breakMode = d.breakMode;
  p.groundOnlyMaxHits = d.groundOnlyMaxHits;
  p.groundBreakSpeed = d.groundBreakSpeed;
  p.ballSpeedRetained = d.ballSpeedRetained;
  p.ballDeflection = d.ballDeflection;
  ApplyRecommended(&p);
  return p;
}

void ObjectProfileDatabase::ApplyRecommended(ObjectProfile* profile) {
  if (!profile) return;
  const RecommendedTuning t = RecommendedOf(profile->Family());
  profile->angularDamping = t.angularDamping;
  profile->impact = t.response;
}

void ObjectProfileDatabase::ApplyGroundOnly(ObjectProfile& profile, int extraShots) {
  // Read before breakMode is overwritten. It also stops a second call from halving the angle
  // again: a default Box goes from 9 to 4.5 degrees once, while Stone with 2 hit points keeps 22.
  const bool wasSingleImmediate = profile.breakMode == BreakMode::Immediate && profile.hitPoints <= 1;
  profile.breakMode = BreakMode::GroundOnly;
  // Both parts are at least 1, so the allowance is at least 2 and stays above the hit points.
  profile.groundOnlyMaxHits = std::max(profile.hitPoints, 1) + std::max(extraShots, 1);
  PreserveGroundOnlyInvariants(profile);
  if (wasSingleImmediate) profile.impact.deflectDegrees *= 0.5f;
}

// Hitting a ground-only object without finishing it must cost the ball at least the share of speed
// that breaking it would: a ballSpeedRetained of 0.7 sets a floor of 0.3, which lifts Box's
// recommended 0.15 to 0.3. A higher loss is kept, and other break modes are left alone.
void ObjectProfileDatabase::PreserveGroundOnlyInvariants(ObjectProfile& profile) {
  if (profile.breakMode != BreakMode::GroundOnly) return;
  const float floor = profile.ballSpeedRetained < 0.0f ? 1.0f : std::clamp(1.0f - profile.ballSpeedRetained, 0.0f, 1.0f);
  profile.impact.survivedSpeedLoss = std::max(profile.impact.survivedSpeedLoss, floor);
}

void FromJson(const nlohmann::json& json, ObjectProfileDatabase& database) {
  std::vector<ObjectProfile> profiles;
  bool haveProfiles = false;
  if (json.is_object() && json.contains("profiles")) {
    engine::ReadConfigField(json, "profiles", profiles);
    haveProfiles = true;
  }
  // A list that is present but empty clears the profiles, while a missing key keeps them; the flag
  // tells the two apart.
  if (haveProfiles) {
    database.profiles_.clear();
    for (const ObjectProfile& p : profiles) database.profiles_.push_back(std::make_shared<ObjectProfile>(p));
  }
  if (json.is_object() && json.contains("fallback")) {
    // Reads over a copy of the current fallback and then swaps the pointer, so holders of the old
    // one see no change.
    ObjectProfile fallback = database.fallback_ ? *database.fallback_ : ObjectProfile();
    engine::ReadConfigField(json, "fallback", fallback);
    database.fallback_ = std::make_shared<ObjectProfile>(fallback);
  }
  database.InvalidateLookup();
}

}  // namespace Quorvel::Objects
