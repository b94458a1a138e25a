/*
 * Serves a break or impact palette for an object type, from the JSON config or from coded
 * defaults. LoadSource fills a config by TryLoad or ApplyDefaults and keeps it in the current
 * runtime. The entry list is the editable data; queries read a table that EnsureLookup builds from
 * it and the global strength. A change to the entries must therefore be followed by Invalidate, or
 * queries go on answering from the old table.
 */
#include "feel/effects/FxPaletteConfig.h"

#include <algorithm>

#include "core/ObjectTaxonomy.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Fx {

using engine::Color;
using Objects::ObjectType;

namespace {

// The runtime's loaded palette source.
class PaletteCache final : public engine::RuntimeExtension {
 public:
  explicit PaletteCache(engine::Runtime&) {}
  std::shared_ptr<const IFxPaletteSource> loaded;
};

// Exists for the call in its initialiser; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<PaletteCache>("fx.palette");

// NaN fails the first comparison and becomes 0.
float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

// One more than the largest type value.
constexpr int TableLength = static_cast<int>(ObjectType::IS1) + 1;

// An absent key falls back silently; a present one that is not a readable colour also logs a
// warning. The string test must come first, because get<std::string> throws on another JSON type.
Color ReadColor(const nlohmann::json& j, const char* key, const Color& fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  Color c;
  if (it->is_string() && engine::TryParseHtml(it->get<std::string>(), c)) return c;
  engine::Log::Warning(std::string("[Fx] FxPalette: '") + key + "' is not a colour text; kept the default.");
  return fallback;
}

template <class T>
T Read(const nlohmann::json& j, const char* key, T fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  // A bool field takes only a JSON boolean, so 1 is refused with a warning. Other field types take
  // any JSON number, read as a double.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return it->get<bool>();
  } else {
    if (it->is_number()) return static_cast<T>(it->get<double>());
  }
  engine::Log::Warning(std::string("[Fx] FxPalette: '") + key + "' has the wrong type; kept the default.");
  return fallback;
}

// A number held to lo..hi with a warning, read as a double first so that no value the JSON
// allows overflows the field's type.
template <class T>
T ReadInRange(const nlohmann::json& j, const char* key, T fallback, double lo, double hi) {
  double value = Read(j, key, static_cast<double>(fallback));
  engine::ClampConfigField(key, value, lo, hi);
  return static_cast<T>(value);
}

}  // namespace

const std::pair<ObjectType, std::string_view> FxPaletteDefaults::BaseColors[13] = {
    {ObjectType::GC1_01, "#F33B4F"}, {ObjectType::GC1_02, "#4E8A2E"}, {ObjectType::GC1_03, "#209CCD"},
    {ObjectType::GC1_04, "#FC7A18"}, {ObjectType::GC1_05, "#894CAB"}, {ObjectType::PC1_01, "#E36E16"},
    {ObjectType::PC1_02, "#F0DFB8"}, {ObjectType::PS1_01, "#1C9EE5"}, {ObjectType::PS1_02, "#FD5668"},
    {ObjectType::MS1_01, "#426A30"}, {ObjectType::MS1_02, "#F74744"}, {ObjectType::LT1_01, "#E36E16"},
    {ObjectType::IS1, "#00A7FF"},
};

std::vector<std::pair<ObjectType, Color>> FxPaletteDefaults::Entries() {
  std::vector<std::pair<ObjectType, Color>> out;
  out.reserve(std::size(BaseColors));
  for (const auto& [type, text] : BaseColors) {
    Color c(0, 0, 0, 0);
    // Set again on failure, so the result does not depend on what the parser left in c.
    if (!engine::TryParseHtml(text, c)) c = Color(0, 0, 0, 0);
    out.emplace_back(type, c);
  }
  return out;
}

void FxPaletteConfig::SetEnabled(bool value) {
  _enabled = value;
  Invalidate();
}

void FxPaletteConfig::SetGlobalStrength(float value) {
  _globalStrength = Clamp01(value);
  Invalidate();
}

// Needs no Invalidate: this factor is applied at each impact query and is not part of the table.
void FxPaletteConfig::SetImpactStrength(float value) { _impactStrength = Clamp01(value); }

void FxPaletteConfig::EnsureLookup() const {
  if (_built) return;
  // Refills every slot, so a type whose entry was removed or disabled loses its old palette.
  _lookup.assign(TableLength, FxPalette::None);
  _has.assign(TableLength, false);
  for (const Entry& entry : _entries) {
    const int index = static_cast<int>(entry.type);
    // A disabled entry does not claim its slot, so a later enabled entry of the same type can
    // still fill it.
    if (!entry.enabled || index < 0 || index >= TableLength || _has[index]) continue;  // the first entry wins
    FxPalette p = entry.palette;
    // Only the copy is scaled. The entry keeps its own strength, so repeated changes of the global
    // strength do not compound: 0.8 under a global 0.5 gives 0.4, and 0.8 again under 1.
    p.strength = Clamp01(_globalStrength * entry.palette.strength);
    _lookup[index] = p;
    _has[index] = true;
  }
  _built = true;
}

bool FxPaletteConfig::TryGetBreakPalette(ObjectType type, FxPalette& palette) const {
  palette = FxPalette::None;
  if (!_enabled) return false;
  EnsureLookup();
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(_lookup.size()) || !_has[index]) return false;
  palette = _lookup[index];
  // On false the palette may still hold the type's colours, but with a strength too low for Tint
  // to use.
  return palette.IsActive();
}

bool FxPaletteConfig::TryGetImpactPalette(ObjectType type, FxPalette& palette) const {
  if (_tintImpacts && TryGetBreakPalette(type, palette)) {
    // Multiplies on top of the global and entry strengths: with 0.5, 1.0 and an impact strength of
    // 0.55 the result is 0.275.
    palette.strength = Clamp01(_impactStrength * palette.strength);
    return palette.IsActive();
  }
  palette = FxPalette::None;
  return false;
}

// Returns the first entry of the type, or null. The pointer goes into the vector, so adding or
// clearing entries can leave it dangling, and a caller that edits through it must call Invalidate.
FxPaletteConfig::Entry* FxPaletteConfig::Find(ObjectType type) {
  for (Entry& entry : _entries) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

// A new entry has strength 0 and so yields no active palette until it is given one. The reference
// is good only until the next entry is added.
FxPaletteConfig::Entry& FxPaletteConfig::GetOrAdd(ObjectType type) {
  if (Entry* found = Find(type)) return *found;
  Entry entry;
  entry.type = type;
  _entries.push_back(entry);
  Invalidate();
  return _entries.back();
}

bool FxPaletteConfig::SetFromBase(ObjectType type, const Color& baseColor, bool respectLock) {
  Entry& entry = GetOrAdd(type);
  entry.baseColor = baseColor;
  // A locked entry still records the new base colour but keeps its palette.
  if (respectLock && entry.locked) return false;
  // A new entry's strength of 0 would make the derived palette inactive, so it becomes 1; a
  // strength already set, such as 0.4, is kept.
  const float strength = entry.palette.strength > 0.0f ? entry.palette.strength : 1.0f;
  entry.palette = FxPalette::Derive(baseColor, Objects::ObjectTaxonomy::GetMaterial(type), strength,
                                    FxPaletteDefaults::Variation);
  Invalidate();
  return true;
}

void FxPaletteConfig::ApplyDefaults() {
  _enabled = true;
  _tintImpacts = true;
  _globalStrength = 1.0f;
  _impactStrength = FxPaletteDefaults::ImpactStrength;
  _entries.clear();
  for (const auto& [type, color] : FxPaletteDefaults::Entries()) SetFromBase(type, color, false);
  Invalidate();
}

bool FxPaletteConfig::TryLoad(FxPaletteConfig& config) {
  const std::optional<nlohmann::json> json = engine::Resources::LoadConfigJson(ResourceName);
  if (!json || !json->is_object()) return false;
  const nlohmann::json& j = *json;
  engine::config_detail::AssetScope asset(ResourceName);
  // Each field's current value is the fallback, so a key that is absent leaves the config as it
  // was.
  config._enabled = Read(j, "enabled", config._enabled);
  config._globalStrength = ReadInRange(j, "globalStrength", config._globalStrength, 0.0, 1.0);
  config._tintImpacts = Read(j, "tintImpacts", config._tintImpacts);
  config._impactStrength = ReadInRange(j, "impactStrength", config._impactStrength, 0.0, 1.0);
  if (const auto it = j.find("entries"); it != j.end() && it->is_array()) {
    engine::ConfigFieldScope entries("entries");
    // The list is replaced only when the JSON holds an array. Without one a fresh config stays
    // empty, and as loading still succeeds, LoadSource does not add the defaults.
    config._entries.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& e = (*it)[i];
      if (!e.is_object()) continue;
      engine::ConfigFieldScope index(i);
      Entry entry;
      // The range matches the lookup table, so the value always has a slot there. A missing or
      // non-numeric type gives 0.
      entry.type = static_cast<ObjectType>(ReadInRange(e, "type", 0, 0, TableLength - 1));
      entry.enabled = Read(e, "enabled", entry.enabled);
      entry.locked = Read(e, "locked", entry.locked);
      entry.baseColor = ReadColor(e, "baseColor", entry.baseColor);
      if (const auto p = e.find("palette"); p != e.end() && p->is_object()) {
        engine::ConfigFieldScope palette("palette");
        entry.palette = FxPalette(ReadColor(*p, "splash", entry.palette.splash), ReadColor(*p, "shard", entry.palette.shard),
                                  ReadColor(*p, "dust", entry.palette.dust),
                                  ReadInRange(*p, "strength", entry.palette.strength, 0.0, 1.0),
                                  ReadInRange(*p, "variation", entry.palette.variation, 0.0, 0.5));
      }
      config._entries.push_back(entry);
    }
  }
  config.Invalidate();
  return true;
}

std::shared_ptr<const IFxPaletteSource> FxPaletteConfig::LoadSource() {
  PaletteCache* cache = engine::CurrentExtensionOrNull<PaletteCache>();
  if (cache && cache->loaded) return cache->loaded;
  auto config = std::make_shared<FxPaletteConfig>();
  if (!TryLoad(*config)) config->ApplyDefaults();
  if (!cache) return config;
  cache->loaded = std::move(config);
  // config was moved from above and is now empty, so the cached pointer is returned.
  return cache->loaded;
}

void FxPaletteConfig::ResetCache() {
  // Drops only the runtime's reference; a service that already holds the source keeps using it.
  if (PaletteCache* cache = engine::CurrentExtensionOrNull<PaletteCache>()) cache->loaded.reset();
}

}  // namespace Quorvel::Fx
