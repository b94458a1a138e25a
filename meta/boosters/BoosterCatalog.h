#pragma once
// The boosters' display catalog (icons, names, descriptions), loaded once per runtime from
// the asset "BoosterCatalog" (each runtime keeps its own cache, made with it); a missing or
// blank text falls back to BoosterCopy. Icons are registered sprite names (empty: none).

#include <string>
#include <vector>

#include "core/BoosterId.h"
#include "engine/resources/ConfigFields.h"

namespace Quorvel::Boosters {

struct BoosterCatalog {
  static constexpr const char* ResourceName = "BoosterCatalog";

  struct Entry {
    BoosterId id = BoosterId::BigCannon;
    std::string icon;
    std::string displayName;
    std::string description;
  };

  std::vector<Entry> entries;

  // The current runtime's catalog: loaded on its first call there and cached in that runtime,
  // or its absence (one warning). None without a runtime.
  static const BoosterCatalog* Default();

  const Entry* Find(BoosterId id) const;
  std::string DisplayNameOf(BoosterId id) const;
  std::string DescriptionOf(BoosterId id) const;
  std::string IconOf(BoosterId id) const;
};
QV_CONFIG_FIELDS(BoosterCatalog::Entry, id, icon, displayName, description);
QV_CONFIG_FIELDS(BoosterCatalog, entries);
// Holds each entry's id to the known boosters (warning when clamped).
void SanitizeConfig(BoosterCatalog& catalog);

}  // namespace Quorvel::Boosters
