#pragma once
// One profile per object type and a fallback for types without one: the configuration
// asset "config/ObjectProfileDatabase.json". The game only reads it (Get, TryGet); the
// editing operations and the coded per-family defaults are for authoring tools.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gameplay/levels/ObjectProfile.h"

namespace Quorvel::Objects {

class ObjectProfileDatabase {
 public:
  static constexpr const char* ResourceName = "ObjectProfileDatabase";
  using ProfilePtr = std::shared_ptr<ObjectProfile>;

  ObjectProfileDatabase();

  // The asset, or null when it is missing (the caller logs its own warning); a malformed
  // asset is logged and read as missing.
  static std::shared_ptr<ObjectProfileDatabase> Load();

  // The type's profile, or the fallback. Never null.
  ProfilePtr Get(ObjectType type) const;
  bool TryGet(ObjectType type, ProfilePtr& profile) const;
  const std::vector<ProfilePtr>& Profiles() const { return profiles_; }
  const ProfilePtr& Fallback() const { return fallback_; }
  void InvalidateLookup() const { lookupBuilt_ = false; lookup_.clear(); }

  // Editing operations; each one that changes the database drops the lookup.
  int IndexOf(ObjectType type) const;
  int AddProfile(ObjectType type);
  bool RemoveProfile(ObjectType type);
  int RemoveWhere(const std::function<bool(const ObjectProfile&)>& predicate);
  void SetProfile(const ProfilePtr& profile);
  void ReplaceAll(const std::vector<ProfilePtr>& incoming, const ProfilePtr& newFallback);
  void SetFallback(const ProfilePtr& profile);
  bool CopyProfile(ObjectType source, ObjectType target);
  bool ResetToFamilyDefault(ObjectType type);
  void PopulateDefaults();
  int AddMissingDefaults();
  void ApplyRecommendedImpactTuning();
  void ApplyGroundOnlyBreaking();
  void ApplyGroundOnlyToFamily(ObjectFamily family, int extraShots);
  void ApplyGroundOnlyToType(ObjectType type, int extraShots);
  void ApplyImmediateToType(ObjectType type);
  void ClearImpactTuning();

  // The coded default of a type: its family's values and recommended impact tuning.
  static ObjectProfile BuildDefault(ObjectType type);

  friend void FromJson(const nlohmann::json& json, ObjectProfileDatabase& database);
// Every number of every profile (the fallback's too) in its sound range, each clamped with a
// warning (run once the asset is read).
void SanitizeConfig(ObjectProfileDatabase& database);

 private:
  static void ApplyRecommended(ObjectProfile* profile);
  static void ApplyGroundOnly(ObjectProfile& profile, int extraShots);
  static void PreserveGroundOnlyInvariants(ObjectProfile& profile);
  ProfilePtr CopyOfFamilyOrDefault(ObjectType type) const;
  void BuildLookup() const;

  std::vector<ProfilePtr> profiles_;
  ProfilePtr fallback_;
  mutable std::map<ObjectType, ProfilePtr> lookup_;
  mutable bool lookupBuilt_ = false;
};

void FromJson(const nlohmann::json& json, ObjectProfileDatabase& database);

}  // namespace Quorvel::Objects
