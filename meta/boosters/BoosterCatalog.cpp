/*
 * Loads the booster display catalog at most once per runtime and answers lookups from it. Default
 * keeps the outcome, success or failure, in the runtime's CatalogCache. The text lookups go
 * through Find and turn to BoosterCopy when the entry is missing or its text is blank.
 */
#include "meta/boosters/BoosterCatalog.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "meta/boosters/BoosterCopy.h"

namespace Quorvel::Boosters {

namespace {

// True for an empty string too, since all_of holds on an empty range. Taking unsigned char keeps
// bytes above 127 valid for isspace.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A runtime's resolved catalog asset (or its absence).
class CatalogCache final : public engine::RuntimeExtension {
 public:
  explicit CatalogCache(engine::Runtime&) {}
  std::unique_ptr<BoosterCatalog> catalog;
  bool resolved = false;
};

[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<CatalogCache>("boosters.catalog");

}  // namespace

void SanitizeConfig(BoosterCatalog& catalog) {
  for (std::size_t i = 0; i < catalog.entries.size(); ++i) {
    engine::ConfigFieldScope list("entries");
    engine::ConfigFieldScope entry(i);
    engine::ClampConfigField("id", catalog.entries[i].id, BoosterId::BigCannon, BoosterId::Bomb);
  }
}

const BoosterCatalog* BoosterCatalog::Default() {
  CatalogCache* cache = engine::CurrentExtensionOrNull<CatalogCache>();
  if (!cache) return nullptr;
  if (cache->resolved) return cache->catalog.get();
  // Set before the load, so a failure is remembered as well: later calls return null without
  // reading or warning again.
  cache->resolved = true;
  auto loaded = std::make_unique<BoosterCatalog>();
  if (engine::Resources::TryLoadConfig(ResourceName, *loaded)) {
    cache->catalog = std::move(loaded);
  } else {
    engine::Log::Warning(
        "[Quorvel] Resources/BoosterCatalog không tồn tại — booster sẽ hiện bằng chữ mặc định, không có icon. Chạy "
        "Quorvel ▸ Setup ▸ Create Booster Catalog.");
  }
  return cache->catalog.get();
}

// The first entry wins when ids repeat. The pointer is into entries, so it holds only while that
// vector is unchanged.
const BoosterCatalog::Entry* BoosterCatalog::Find(BoosterId id) const {
  for (const Entry& e : entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

std::string BoosterCatalog::DisplayNameOf(BoosterId id) const {
  const Entry* e = Find(id);
  return e && !IsBlank(e->displayName) ? e->displayName : BoosterCopy::DisplayName(id);
}

std::string BoosterCatalog::DescriptionOf(BoosterId id) const {
  const Entry* e = Find(id);
  return e && !IsBlank(e->description) ? e->description : BoosterCopy::Description(id);
}

// Has no BoosterCopy fallback: an unlisted booster gives an empty name, the same as no icon.
std::string BoosterCatalog::IconOf(BoosterId id) const {
  const Entry* e = Find(id);
  return e ? e->icon : std::string();
}

}  // namespace Quorvel::Boosters
