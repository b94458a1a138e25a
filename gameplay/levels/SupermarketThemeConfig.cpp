/*
 * Loads the theme's settings, holds their numbers within range and turns them into a rule set. Two
 * caches sit in the path: the config object keeps the set it built, and the runtime keeps the set
 * LoadRules found. Edits that go through OnValidate drop both, so the next request builds anew.
 */
#include "gameplay/levels/SupermarketThemeConfig.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/SupermarketThemeDefaults.h"

namespace Quorvel::Theming {

namespace {

// The runtime's loaded rules.
class RulesCache final : public engine::RuntimeExtension {
 public:
  explicit RulesCache(engine::Runtime&) {}
  std::shared_ptr<const IObjectThemeRules> loaded;
};

// The variable exists for its initialiser, which signs RulesCache up with the runtimes during
// static initialisation.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<RulesCache>("levels.supermarket-theme");

}  // namespace

void FromJson(const nlohmann::json& json, ThemeRule& rule) {
  engine::ReadConfigField(json, "source", rule.source);
  engine::ReadConfigField(json, "candidates", rule.candidates);
  engine::ReadConfigField(json, "varyPerLevel", rule.varyPerLevel);
}

QV_CONFIG_FIELDS(SupermarketThemeConfig, enabled, startLevel, endLevel, rules, fallbacks, allowQuarterTurn,
                 longPieces, maxSplitPieces, preferOwnSplitPieces);

void SanitizeConfig(SupermarketThemeConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("startLevel", c.startLevel, 1, 100000);
  ClampConfigField("endLevel", c.endLevel, 0, 100000);  // 0: no end
  ClampConfigField("longPieces", c.longPieces, LongPiecePolicy::KeepSource, LongPiecePolicy::Split);
  ClampConfigField("maxSplitPieces", c.maxSplitPieces, 2, 16);
  ClampConfigField("preferOwnSplitPieces", c.preferOwnSplitPieces, 0, 16);
}

// The config is a local, yet the rule set outlives it through shared ownership. Coded defaults are
// cached like loaded rules, so the asset is not looked for again until the cache is reset.
std::shared_ptr<const IObjectThemeRules> SupermarketThemeConfig::LoadRules() {
  RulesCache* cache = engine::CurrentExtensionOrNull<RulesCache>();
  if (cache && cache->loaded) return cache->loaded;
  std::shared_ptr<const IObjectThemeRules> loaded;
  SupermarketThemeConfig config;
  if (engine::Resources::TryLoadConfig(ResourceName, config)) {
    loaded = config.Rules();
  } else {
    loaded = SupermarketThemeDefaults::CreateRuleSet();
  }
  if (cache) cache->loaded = loaded;
  return loaded;
}

void SupermarketThemeConfig::ResetCache() {
  if (RulesCache* cache = engine::CurrentExtensionOrNull<RulesCache>()) cache->loaded.reset();
}

std::shared_ptr<const ObjectThemeRuleSet> SupermarketThemeConfig::Rules() const {
  // Fields changed directly after the first build do not show in the result until OnValidate drops
  // it.
  if (!built_) {
    built_ = std::make_shared<const ObjectThemeRuleSet>(SupermarketThemeDefaults::ThemeId, enabled, startLevel,
                                                        endLevel, rules, fallbacks, allowQuarterTurn, longPieces,
                                                        maxSplitPieces, preferOwnSplitPieces);
  }
  return built_;
}

void SupermarketThemeConfig::ApplyDefaults() {
  enabled = true;
  startLevel = SupermarketThemeDefaults::StartLevel;
  endLevel = 0;
  rules = SupermarketThemeDefaults::Rules();
  fallbacks = SupermarketThemeDefaults::Fallbacks();
  allowQuarterTurn = true;
  longPieces = LongPiecePolicy::Split;
  maxSplitPieces = SupermarketThemeDefaults::MaxSplitPieces;
  preferOwnSplitPieces = 0;
  OnValidate();
}

// Callers that already hold a rule set keep the old one; later requests see the change.
void SupermarketThemeConfig::OnValidate() {
  built_.reset();
  ResetCache();
}

// Row numbers in the texts count from 0. A null list means no checking at all.
void SupermarketThemeConfig::Validate(std::vector<std::string>* problems) const {
  if (!problems) return;
  std::vector<Objects::ObjectType> seen;
  for (std::size_t row = 0; row < rules.size(); ++row) {
    const ThemeRule& rule = rules[row];
    if (std::find(seen.begin(), seen.end(), rule.source) != seen.end()) {
      problems->push_back(engine::Format("Dòng {0}: {1} đã có dòng trước — dòng này bị bỏ qua.", row, rule.source));
    } else {
      seen.push_back(rule.source);
    }
    if (rule.candidates.empty()) {
      problems->push_back(
          engine::Format("Dòng {0}: {1} không có ứng viên — vật này sẽ KHÔNG được thay.", row, rule.source));
    }
  }
  // Needs a pass of its own over the full table, because a candidate in row 0 may be the source of
  // a later row.
  for (std::size_t row = 0; row < rules.size(); ++row) {
    for (const Objects::ObjectType candidate : rules[row].candidates) {
      const bool replaced =
          std::any_of(rules.begin(), rules.end(), [&](const ThemeRule& r) { return r.source == candidate; });
      if (replaced) {
        problems->push_back(
            engine::Format("Dòng {0}: ứng viên {1} cũng là vật bị thay — bị bỏ qua.", row, candidate));
      }
    }
  }
}

// An empty function, or a range that comes out the same, returns false and leaves the caches in
// place.
bool SupermarketThemeConfig::RemapLevels(const std::function<int(int)>& remap) {
  if (!remap) return false;
  const int newStart = std::max(1, remap(startLevel));
  // An open end stays 0 and is not passed to remap. Otherwise the end cannot fall before the
  // start: results of 30 for the start and 20 for the end give 30 to 30.
  const int newEnd = endLevel < 1 ? 0 : std::max(newStart, remap(endLevel));
  if (newStart == startLevel && newEnd == endLevel) return false;
  startLevel = newStart;
  endLevel = newEnd;
  OnValidate();
  return true;
}

}  // namespace Quorvel::Theming
