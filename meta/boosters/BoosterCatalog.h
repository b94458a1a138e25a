#pragma once
// The boosters' display catalog (icons, names, descriptions), loaded once per run from the
// asset "BoosterCatalog"; a missing or blank text falls back to BoosterCopy. Icons are
// registered sprite names (empty: none).

#include <memory>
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

  // Loads on the first call and caches the asset, or its absence (one warning).
  static const BoosterCatalog* Default();
  static void ResetCache();
  // Resets the cache before the first scene of every runtime, so each run resolves it afresh.
  static void RegisterLoadHooks();

  const Entry* Find(BoosterId id) const;
  std::string DisplayNameOf(BoosterId id) const;
  std::string DescriptionOf(BoosterId id) const;
  std::string IconOf(BoosterId id) const;

 private:
  static inline std::shared_ptr<BoosterCatalog> _default;
  static inline bool _defaultResolved = false;
};
QV_CONFIG_FIELDS(BoosterCatalog::Entry, id, icon, displayName, description);
QV_CONFIG_FIELDS(BoosterCatalog, entries);

}  // namespace Quorvel::Boosters
