#pragma once
// Everything that makes one object type behave as it does: body mass and solver settings,
// the blow strengths that hit and damage it, its hit points and break mode, chain and
// ground breaking, its break look, what a break through it costs the ball, and its
// answer to a ball. One profile serves every size of a type; per-size rows override the
// mass, the bounciness and the ground finish.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FloatTriplet.h"
#include "core/GroundFinish.h"
#include "core/ImpactRecords.h"
#include "core/ObjectTaxonomy.h"
#include "core/ObjectType.h"
#include "engine/format/EnumNames.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/resources/ConfigFields.h"

namespace Quorvel::Objects {

enum class BreakMode : int {
  Immediate = 0,   // a blow that drains the hit points breaks the object where it stands
  GroundOnly = 1,  // draining the hit points only weakens it; the ground finishes it
};
QV_ENUM_NAMES(BreakMode, Immediate, GroundOnly)

enum class GroundFinishOverride : int { Inherit = 0, Shatter = 1, Crumple = 2 };
QV_ENUM_NAMES(GroundFinishOverride, Inherit, Shatter, Crumple)

// Names a field's tuning group for authoring tools; the game never reads it.
struct TuningGroupAttribute {
  const char* Field;
  const char* Group;
};

struct FootprintMass {
  Util::FloatTriplet size;
  float mass = 0.05f;

  FootprintMass() = default;
  // Raises the mass to at least 0.05.
  FootprintMass(const Util::FloatTriplet& size_, float mass_);
};

struct FootprintOverride {
  Util::FloatTriplet size;
  bool overrideBounciness = false;  // separate switch: 0 is a valid bounciness
  float bounciness = 0.0f;
  GroundFinishOverride groundFinish = GroundFinishOverride::Inherit;

  bool HasGroundFinish() const { return groundFinish != GroundFinishOverride::Inherit; }
  bool IsEmpty() const { return !overrideBounciness && !HasGroundFinish(); }
  GroundFinish ResolveFinish(GroundFinish fallback) const;
  static GroundFinishOverride From(GroundFinish finish);
};

class ObjectProfile {
 public:
  static constexpr int MaterialCacheSize = 5;
  static constexpr TuningGroupAttribute TuningGroups[] = {{"massPerCell", "Mass"}, {"footprintMasses", "Mass"}};

  ObjectType type = ObjectType::CanCylinder;
  float massPerCell = 1.0f;
  std::vector<FootprintMass> footprintMasses;
  std::vector<FootprintOverride> footprintOverrides;
  float bounciness = 0.0f;  // 0: the body gets no material
  float linearDamping = 0.05f;
  float angularDamping = 0.15f;
  float maxDepenetrationVelocity = 0.5f;
  int solverIterations = 16;
  float breakImpulse = 4.0f;  // on the impact solver's damage scale
  float hitImpulse = 0.8f;
  int hitPoints = 1;
  BreakMode breakMode = BreakMode::Immediate;
  int groundOnlyMaxHits = 0;
  float chainBreakImpulse = 0.0f;  // physical impulse; 0 switches chain breaking off
  bool breaksOnGround = true;
  GroundFinish groundFinish = GroundFinish::Shatter;
  float groundBreakSpeed = 2.5f;
  float ballSpeedRetained = 0.72f;
  float ballDeflection = 0.15f;
  ::Quorvel::Impact::ObjectImpactResponse impact;

  ObjectProfile() = default;
  // A deep copy of the serialised fields; the copy's material cache starts empty.
  ObjectProfile(const ObjectProfile& other);
  ObjectProfile& operator=(const ObjectProfile& other);

  const ::Quorvel::Impact::ObjectImpactResponse& Impact() const { return impact; }
  ObjectFamily Family() const { return ObjectTaxonomy::GetFamily(type); }

  float GetMass(const Util::FloatTriplet& size) const;
  float GetMass(float cellVolume) const;
  bool SetFootprintMass(const Util::FloatTriplet& size, float mass);
  bool TryGetFootprintMass(const Util::FloatTriplet& size, float& mass) const;
  bool RemoveFootprintMass(const Util::FloatTriplet& size);
  int ScaleFootprintMasses(float factor, bool includePerCell);
  bool CopyMassesFrom(const ObjectProfile* source);

  float GetBounciness(const Util::FloatTriplet& size) const;
  bool TryGetFootprintBounciness(const Util::FloatTriplet& size, float& restitution) const;
  GroundFinish GetGroundFinish(const Util::FloatTriplet& size) const;
  bool TryGetFootprintGroundFinish(const Util::FloatTriplet& size, GroundFinish& finish) const;
  GroundFinish PrewarmGroundFinish() const;
  bool SetFootprintBounciness(const Util::FloatTriplet& size, std::optional<float> restitution);
  bool SetFootprintGroundFinish(const Util::FloatTriplet& size, std::optional<GroundFinish> finish);

  std::shared_ptr<engine::PhysicsMaterial> BodyMaterial() { return GetBodyMaterial(bounciness); }
  // Null for a restitution of 0 (or less). Materials are cached in five slots per profile.
  std::shared_ptr<engine::PhysicsMaterial> GetBodyMaterial(float restitution);

  bool ShowsDamageBeforeLanding(const Util::FloatTriplet& size) const;
  bool AllowsSurvivedImpactDeform(const Util::FloatTriplet& size) const;
  bool ShowsDamageBeforeLandingEverySize() const;
  int ResolvedGroundOnlyAllowance() const;

 private:
  FootprintOverride* FindOverride(const Util::FloatTriplet& size);
  bool EditOverride(const Util::FloatTriplet& size, bool setFinish, std::optional<GroundFinish> finish,
                    std::optional<float> restitution);

  std::array<std::shared_ptr<engine::PhysicsMaterial>, MaterialCacheSize> _materials{};
  int _materialCursor = 0;
};

void FromJson(const nlohmann::json& json, FootprintMass& row);
void FromJson(const nlohmann::json& json, FootprintOverride& row);
void FromJson(const nlohmann::json& json, ObjectProfile& profile);

}  // namespace Quorvel::Objects
