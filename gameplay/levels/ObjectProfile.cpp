/*
 * Answers what an object of one type weighs, how it bounces and how it finishes on the ground at a
 * given footprint size. The size lookups scan the per-size rows first and fall back to the
 * type-wide value; the footprint setters report whether anything changed. Body materials are made
 * on demand and kept in a small cache that copies don't share. The fields are public and JSON
 * fills them directly, so the lookups apply the row mass floor and the 0 to 1 bounciness range
 * again.
 */
#include "gameplay/levels/ObjectProfile.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/math/Vector.h"
#include "gameplay/levels/ConfigReaders.h"

namespace Quorvel::Objects {

namespace {

// Floor for the masses in footprint rows, applied when a row is built, looked up, scaled or
// loaded, so that a row can't give a body zero or negative mass.
constexpr float MinMass = 0.05f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

FootprintMass::FootprintMass(const Util::FloatTriplet& size_, float mass_) : size(size_), mass(std::max(mass_, MinMass)) {}

GroundFinish FootprintOverride::ResolveFinish(GroundFinish fallback) const {
  switch (groundFinish) {
    case GroundFinishOverride::Crumple: return GroundFinish::Crumple;
    case GroundFinishOverride::Shatter: return GroundFinish::Shatter;
    case GroundFinishOverride::Inherit: break;
  }
  return fallback;
}

// Never yields Inherit, so an override made from a real finish always counts in HasGroundFinish.
GroundFinishOverride FootprintOverride::From(GroundFinish finish) {
  return finish == GroundFinish::Crumple ? GroundFinishOverride::Crumple : GroundFinishOverride::Shatter;
}

ObjectProfile::ObjectProfile(const ObjectProfile& other) { *this = other; }

// Written by hand so the material cache stays behind: a field added to the class must be added
// here too, or copies silently miss it. Declaring the copy members also suppresses the implicit
// moves, so storing a temporary profile runs this code as well.
ObjectProfile& ObjectProfile::operator=(const ObjectProfile& other) {
  if (this == &other) return *this;
  type = other.type;
  massPerCell = other.massPerCell;
  footprintMasses = other.footprintMasses;
  footprintOverrides = other.footprintOverrides;
  bounciness = other.bounciness;
  linearDamping = other.linearDamping;
  angularDamping = other.angularDamping;
  maxDepenetrationVelocity = other.maxDepenetrationVelocity;
  solverIterations = other.solverIterations;
  breakImpulse = other.breakImpulse;
  hitImpulse = other.hitImpulse;
  hitPoints = other.hitPoints;
  breakMode = other.breakMode;
  groundOnlyMaxHits = other.groundOnlyMaxHits;
  chainBreakImpulse = other.chainBreakImpulse;
  breaksOnGround = other.breaksOnGround;
  groundFinish = other.groundFinish;
  groundBreakSpeed = other.groundBreakSpeed;
  ballSpeedRetained = other.ballSpeedRetained;
  ballDeflection = other.ballDeflection;
  impact = other.impact;
  // Cached materials carry the source's type in their name, and callers such as CopyProfile change
  // the type right after copying, so the copy has to build its own.
  _materials = {};
  _materialCursor = 0;
  return *this;
}

// The first row of that size wins over the per-cell formula. Without one, a 2 by 1 by 1 footprint
// at 1.2 per cell gives 2.4, and a volume below one cell counts as one, so 0.5 by 1 by 1 gives
// 1.2.
float ObjectProfile::GetMass(const Util::FloatTriplet& size) const {
  for (const FootprintMass& row : footprintMasses) {
    if (row.size == size) return std::max(row.mass, MinMass);
  }
  return massPerCell * std::max(size.x * size.y * size.z, 1.0f);
}

float ObjectProfile::GetMass(float cellVolume) const { return massPerCell * std::max(cellVolume, 1.0f); }

bool ObjectProfile::SetFootprintMass(const Util::FloatTriplet& size, float mass) {
  const float m = std::max(mass, MinMass);
  if (footprintMasses.capacity() == 0) footprintMasses.reserve(4);
  for (FootprintMass& row : footprintMasses) {
    if (!(row.size == size)) continue;
    if (engine::Approximately(row.mass, m)) return false;
    row.mass = m;
    return true;
  }
  footprintMasses.emplace_back(size, m);
  return true;
}

bool ObjectProfile::TryGetFootprintMass(const Util::FloatTriplet& size, float& mass) const {
  for (const FootprintMass& row : footprintMasses) {
    if (row.size == size) {
      mass = std::max(row.mass, MinMass);
      return true;
    }
  }
  mass = 0.0f;
  return false;
}

bool ObjectProfile::RemoveFootprintMass(const Util::FloatTriplet& size) {
  const auto it = std::find_if(footprintMasses.begin(), footprintMasses.end(),
                               [&](const FootprintMass& row) { return row.size == size; });
  if (it == footprintMasses.end()) return false;
  footprintMasses.erase(it);
  return true;
}

// Returns how many values moved, with the per-cell mass counting as one. The factor is held at
// 0.01 or more, so zero or a negative factor shrinks the masses instead of wiping them, and the
// result is floored again: 2.0 scaled by 0.01 gives 0.02, stored as 0.05.
int ObjectProfile::ScaleFootprintMasses(float factor, bool includePerCell) {
  const float f = std::max(factor, 0.01f);
  int changed = 0;
  if (includePerCell) {
    const float scaled = std::max(f * massPerCell, MinMass);
    if (!engine::Approximately(scaled, massPerCell)) ++changed;
    massPerCell = scaled;
  }
  for (FootprintMass& row : footprintMasses) {
    const float scaled = std::max(f * row.mass, MinMass);
    if (!engine::Approximately(scaled, row.mass)) ++changed;
    row.mass = scaled;
  }
  return changed;
}

bool ObjectProfile::CopyMassesFrom(const ObjectProfile* source) {
  if (!source) return false;
  // The comparison must finish before the rows are overwritten. It goes position by position, so
  // equal rows in another order count as a difference.
  bool differed = !engine::Approximately(massPerCell, source->massPerCell) ||
                  footprintMasses.size() != source->footprintMasses.size();
  for (std::size_t i = 0; !differed && i < footprintMasses.size(); ++i) {
    const FootprintMass& mine = footprintMasses[i];
    const FootprintMass& theirs = source->footprintMasses[i];
    // The source mass is floored first because the FootprintMass constructor floors it in the copy
    // below; the raw value could report a change that the copy doesn't make.
    differed = !(mine.size == theirs.size) || !engine::Approximately(mine.mass, std::max(theirs.mass, MinMass));
  }
  massPerCell = source->massPerCell;
  footprintMasses.clear();
  for (const FootprintMass& row : source->footprintMasses) footprintMasses.emplace_back(row.size, row.mass);
  return differed;
}

float ObjectProfile::GetBounciness(const Util::FloatTriplet& size) const {
  float value = bounciness;
  // A miss writes the type-wide value, so the result can be ignored; that value arrives unclamped,
  // which is why the clamp follows.
  TryGetFootprintBounciness(size, value);
  return Clamp01(value);
}

bool ObjectProfile::TryGetFootprintBounciness(const Util::FloatTriplet& size, float& restitution) const {
  for (const FootprintOverride& row : footprintOverrides) {
    if (row.size == size && row.overrideBounciness) {
      restitution = Clamp01(row.bounciness);
      return true;
    }
  }
  restitution = bounciness;
  return false;
}

GroundFinish ObjectProfile::GetGroundFinish(const Util::FloatTriplet& size) const {
  GroundFinish finish = groundFinish;
  TryGetFootprintGroundFinish(size, finish);
  return finish;
}

bool ObjectProfile::TryGetFootprintGroundFinish(const Util::FloatTriplet& size, GroundFinish& finish) const {
  for (const FootprintOverride& row : footprintOverrides) {
    if (row.size == size && row.HasGroundFinish()) {
      finish = row.ResolveFinish(groundFinish);
      return true;
    }
  }
  finish = groundFinish;
  return false;
}

// One answer for all sizes: a single crumpling row makes the whole type count as Crumple, even
// when the type-wide finish is Shatter.
GroundFinish ObjectProfile::PrewarmGroundFinish() const {
  if (groundFinish == GroundFinish::Crumple) return GroundFinish::Crumple;
  const bool anyCrumple = std::any_of(footprintOverrides.begin(), footprintOverrides.end(), [](const auto& row) {
    return row.groundFinish == GroundFinishOverride::Crumple;
  });
  return anyCrumple ? GroundFinish::Crumple : GroundFinish::Shatter;
}

FootprintOverride* ObjectProfile::FindOverride(const Util::FloatTriplet& size) {
  for (FootprintOverride& row : footprintOverrides) {
    if (row.size == size) return &row;
  }
  return nullptr;
}

// Shared by both setters; setFinish says which half of the row is edited, and an empty optional
// clears that half. Edits go to a local copy, so each early false return leaves the rows as they
// were. A row that would override nothing is erased instead of stored: clearing the finish of a
// row without a bounciness override removes it, while a row with bounciness 0.4 stays with
// Inherit.
bool ObjectProfile::EditOverride(const Util::FloatTriplet& size, bool setFinish, std::optional<GroundFinish> finish,
                                 std::optional<float> restitution) {
  if (footprintOverrides.capacity() == 0) footprintOverrides.reserve(2);
  FootprintOverride* found = FindOverride(size);
  FootprintOverride row;
  if (found) {
    row = *found;
  } else {
    row.size = size;
  }
  const auto removeFound = [&] {
    const auto index = found - footprintOverrides.data();
    footprintOverrides.erase(footprintOverrides.begin() + index);
    return true;
  };
  if (setFinish) {
    const GroundFinishOverride wanted = finish ? FootprintOverride::From(*finish) : GroundFinishOverride::Inherit;
    if (wanted == row.groundFinish) return false;
    if (wanted == GroundFinishOverride::Inherit && !row.overrideBounciness) return found ? removeFound() : false;
    row.groundFinish = wanted;
  } else {
    if (!restitution && !row.overrideBounciness) return false;
    if (restitution) {
      const float value = Clamp01(*restitution);
      // The switch is checked as well as the number, since a new row already holds 0 and an
      // explicit 0 override must still be stored.
      if (row.overrideBounciness && engine::Approximately(value, row.bounciness)) return false;
      row.overrideBounciness = true;
      row.bounciness = value;
    } else {
      if (!row.HasGroundFinish()) return found ? removeFound() : false;
      row.overrideBounciness = false;
    }
  }
  if (found) {
    *found = row;
  } else {
    footprintOverrides.push_back(row);
  }
  return true;
}

bool ObjectProfile::SetFootprintBounciness(const Util::FloatTriplet& size, std::optional<float> restitution) {
  return EditOverride(size, false, std::nullopt, restitution);
}

bool ObjectProfile::SetFootprintGroundFinish(const Util::FloatTriplet& size, std::optional<GroundFinish> finish) {
  return EditOverride(size, true, finish, std::nullopt);
}

// Returns the cached material for a nearly equal restitution, otherwise makes one. Empty slots are
// filled first; once all five are taken, the slot at the cursor is replaced. After slots 0 to 4
// are filled the cursor is back at 0, so the sixth distinct value evicts the oldest. Anyone still
// holding the evicted shared pointer keeps that material alive.
std::shared_ptr<engine::PhysicsMaterial> ObjectProfile::GetBodyMaterial(float restitution) {
  const float r = Clamp01(restitution);
  if (!(r > 0.0f)) return nullptr;
  for (const auto& cached : _materials) {
    if (cached && engine::Approximately(cached->bounciness, r)) return cached;
  }
  auto material = engine::PhysicsMaterial::Make(engine::Format("{0}_Body_{1:0.##}", type, r), 0.6f, 0.6f, r,
                                                engine::CombineMode::Average, engine::CombineMode::Maximum);
  std::size_t slot = _materials.size();
  for (std::size_t i = 0; i < _materials.size(); ++i) {
    if (!_materials[i]) {
      slot = i;
      break;
    }
  }
  if (slot == _materials.size()) slot = static_cast<std::size_t>(_materialCursor);
  _materials[slot] = material;
  _materialCursor = static_cast<int>((slot + 1) % _materials.size());
  return material;
}

bool ObjectProfile::ShowsDamageBeforeLanding(const Util::FloatTriplet& size) const {
  const ObjectMaterial material = ObjectTaxonomy::GetMaterial(type);
  if (material == ObjectMaterial::Ice || material == ObjectMaterial::Paper) return false;
  return !(breakMode == BreakMode::GroundOnly && GetGroundFinish(size) == GroundFinish::Crumple);
}

bool ObjectProfile::AllowsSurvivedImpactDeform(const Util::FloatTriplet& size) const {
  return ShowsDamageBeforeLanding(size) && Family() != ObjectFamily::Can;
}

// Cautious form for when the size isn't known: one crumpling row is enough to make a ground-only
// type answer false.
bool ObjectProfile::ShowsDamageBeforeLandingEverySize() const {
  const ObjectMaterial material = ObjectTaxonomy::GetMaterial(type);
  if (material == ObjectMaterial::Ice || material == ObjectMaterial::Paper) return false;
  if (breakMode != BreakMode::GroundOnly) return true;
  return PrewarmGroundFinish() != GroundFinish::Crumple;
}

// A positive setting wins. Otherwise the allowance is one above the hit points but at least 2, so
// 0 or 1 hit points give 2 and 3 give 4.
int ObjectProfile::ResolvedGroundOnlyAllowance() const {
  if (groundOnlyMaxHits > 0) return groundOnlyMaxHits;
  if (hitPoints < 2) return 2;
  return hitPoints + 1;
}

void FromJson(const nlohmann::json& json, FootprintMass& row) {
  ConfigReaders::ReadTriplet(json, "size", row.size);
  engine::ReadConfigField(json, "mass", row.mass);
  // Reading writes the field directly and skips the constructor's floor, so it is repeated here.
  row.mass = std::max(row.mass, MinMass);
}

void FromJson(const nlohmann::json& json, FootprintOverride& row) {
  ConfigReaders::ReadTriplet(json, "size", row.size);
  engine::ReadConfigField(json, "overrideBounciness", row.overrideBounciness);
  engine::ReadConfigField(json, "bounciness", row.bounciness);
  engine::ReadConfigField(json, "groundFinish", row.groundFinish);
}

void FromJson(const nlohmann::json& json, ObjectProfile& p) {
  engine::ReadConfigField(json, "type", p.type);
  engine::ReadConfigField(json, "massPerCell", p.massPerCell);
  engine::ReadConfigField(json, "footprintMasses", p.footprintMasses);
  engine::ReadConfigField(json, "footprintOverrides", p.footprintOverrides);
  engine::ReadConfigField(json, "bounciness", p.bounciness);
  engine::ReadConfigField(json, "linearDamping", p.linearDamping);
  engine::ReadConfigField(json, "angularDamping", p.angularDamping);
  engine::ReadConfigField(json, "maxDepenetrationVelocity", p.maxDepenetrationVelocity);
  engine::ReadConfigField(json, "solverIterations", p.solverIterations);
  engine::ReadConfigField(json, "breakImpulse", p.breakImpulse);
  engine::ReadConfigField(json, "hitImpulse", p.hitImpulse);
  engine::ReadConfigField(json, "hitPoints", p.hitPoints);
  engine::ReadConfigField(json, "breakMode", p.breakMode);
  engine::ReadConfigField(json, "groundOnlyMaxHits", p.groundOnlyMaxHits);
  engine::ReadConfigField(json, "chainBreakImpulse", p.chainBreakImpulse);
  engine::ReadConfigField(json, "breaksOnGround", p.breaksOnGround);
  engine::ReadConfigField(json, "groundFinish", p.groundFinish);
  engine::ReadConfigField(json, "groundBreakSpeed", p.groundBreakSpeed);
  engine::ReadConfigField(json, "ballSpeedRetained", p.ballSpeedRetained);
  engine::ReadConfigField(json, "ballDeflection", p.ballDeflection);
  ConfigReaders::ReadImpactResponse(json, "impact", p.impact);
}

}  // namespace Quorvel::Objects
