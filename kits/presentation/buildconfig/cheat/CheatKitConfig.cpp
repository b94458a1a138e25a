/*
 * Builds the cheat panel's reveal settings and turns a reveal zone into a rectangle in normalised
 * screen units, 0 to 1 with y growing upward. GetOrDefault lays the asset over the code defaults,
 * clamps the numbers, then migrates an unset zone by matching its rectangle against the presets.
 * ResolveRevealRect runs the same migration before picking a preset or the custom region, so
 * configurations built in code work too. FitToSafeArea is a separate step that takes an already
 * normalised rectangle.
 */
#include "kits/presentation/buildconfig/cheat/CheatKitConfig.h"

#ifdef QV_DEVELOPMENT

#include <algorithm>
#include <cmath>

#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"

namespace CoreModules::CheatKit {

namespace {

// A plain mirror of the rectangle with named fields for the config reader; ReadAsset copies values
// in and out of it.
struct RegionFields {
  float x = 0.3f, y = 0.82f, width = 0.4f, height = 0.18f;
};
QV_CONFIG_FIELDS(RegionFields, x, y, width, height);

// The asset's fields over the code defaults; the region is an object of x, y, width, height.
void ReadAsset(const nlohmann::json& j, CheatKitConfig& c) {
  // The zone travels as an int, so an asset without the field keeps -1 and still gets migrated.
  int zone = static_cast<int>(c.revealZone);
  // Seeded from the current region, so the reader starts from the configuration's values, not from
  // zeros.
  RegionFields region{c.revealRegion.x, c.revealRegion.y, c.revealRegion.width, c.revealRegion.height};
  engine::ReadConfigField(j, "revealTaps", c.revealTaps);
  engine::ReadConfigField(j, "revealWindow", c.revealWindow);
  engine::ReadConfigField(j, "revealZone", zone);
  engine::ReadConfigField(j, "revealRegion", region);
  engine::ReadConfigField(j, "fitToSafeArea", c.fitToSafeArea);
  engine::ReadConfigField(j, "revealFeedback", c.revealFeedback);
  engine::ReadConfigField(j, "feedbackFromTap", c.feedbackFromTap);
  engine::ReadConfigField(j, "startVisible", c.startVisible);
  engine::ReadConfigField(j, "includeLevelSelect", c.includeLevelSelect);
  engine::ReadConfigField(j, "includeGameControl", c.includeGameControl);
  engine::ReadConfigField(j, "includePerformance", c.includePerformance);
  c.revealZone = static_cast<CheatRevealZone>(zone);
  c.revealRegion = {region.x, region.y, region.width, region.height};
}

// Sets known to false for Custom, the unset value and unlisted numbers, and returns the default
// rectangle for them. Top presets start at y 0.82 and are 0.18 high, so they end at the screen's
// upper edge.
engine::Rect PresetRect(CheatRevealZone zone, bool& known) {
  known = true;
  switch (zone) {
    case CheatRevealZone::TopCenter: return {0.3f, 0.82f, 0.4f, 0.18f};
    case CheatRevealZone::TopLeft: return {0, 0.82f, 0.3f, 0.18f};
    case CheatRevealZone::TopRight: return {0.7f, 0.82f, 0.3f, 0.18f};
    case CheatRevealZone::TopStrip: return {0, 0.82f, 1, 0.18f};
    case CheatRevealZone::BottomLeft: return {0, 0, 0.3f, 0.15f};
    case CheatRevealZone::BottomCenter: return {0.3f, 0, 0.4f, 0.15f};
    case CheatRevealZone::BottomRight: return {0.7f, 0, 0.3f, 0.15f};
    case CheatRevealZone::LeftEdge: return {0, 0.3f, 0.12f, 0.4f};
    case CheatRevealZone::RightEdge: return {0.88f, 0.3f, 0.12f, 0.4f};
    case CheatRevealZone::Center: return {0.3f, 0.4f, 0.4f, 0.2f};
    case CheatRevealZone::FullScreen: return {0, 0, 1, 1};
    default: known = false; return CheatRevealZones::DefaultRect;
  }
}

}  // namespace

const engine::Rect CheatRevealZones::DefaultRect{0.3f, 0.82f, 0.4f, 0.18f};
// TryMatchPreset walks this in order and takes the first match. Custom is left out because it has
// no rectangle of its own.
const std::array<CheatRevealZone, 11> CheatRevealZones::AllPresets = {
    CheatRevealZone::TopCenter,  CheatRevealZone::TopLeft,      CheatRevealZone::TopRight,    CheatRevealZone::TopStrip,
    CheatRevealZone::BottomLeft, CheatRevealZone::BottomCenter, CheatRevealZone::BottomRight, CheatRevealZone::LeftEdge,
    CheatRevealZone::RightEdge,  CheatRevealZone::Center,       CheatRevealZone::FullScreen};

engine::Rect CheatRevealZones::Sanitize(const engine::Rect& r) {
  float x0 = std::clamp(std::min(r.x, r.x + r.width), 0.0f, 1.0f);
  float x1 = std::clamp(std::max(r.x, r.x + r.width), 0.0f, 1.0f);
  float y0 = std::clamp(std::min(r.y, r.y + r.height), 0.0f, 1.0f);
  float y1 = std::clamp(std::max(r.y, r.y + r.height), 0.0f, 1.0f);
  // Written as a negated >= so that a NaN extent also fails and gets the default. Regions under
  // 0.01 on either axis are replaced whole, not widened.
  if (!(x1 - x0 >= 0.01f) || !(y1 - y0 >= 0.01f)) return DefaultRect;
  return {x0, y0, x1 - x0, y1 - y0};
}

// The custom rectangle matters only for Custom. An unlisted zone number gets the default
// rectangle, so known can be ignored here.
engine::Rect CheatRevealZones::ToNormalizedRect(CheatRevealZone zone, const engine::Rect& custom) {
  if (zone == CheatRevealZone::Custom) return Sanitize(custom);
  bool known;
  return PresetRect(zone, known);
}

// All four values must lie within the tolerance. On failure zone is left unwritten, so callers
// must check the result before reading it.
bool CheatRevealZones::TryMatchPreset(const engine::Rect& rect, CheatRevealZone& zone, float tolerance) {
  for (CheatRevealZone z : AllPresets) {
    bool known;
    const engine::Rect p = PresetRect(z, known);
    if (std::fabs(p.x - rect.x) <= tolerance && std::fabs(p.y - rect.y) <= tolerance && std::fabs(p.width - rect.width) <= tolerance &&
        std::fabs(p.height - rect.height) <= tolerance) {
      zone = z;
      return true;
    }
  }
  return false;
}

engine::Rect CheatRevealZones::FitToSafeArea(const engine::Rect& n, const engine::Rect& safe) {
  if (safe.width <= 0 || safe.height <= 0) return n;
  const float left = n.x <= 0 ? 0 : safe.x + n.x * safe.width;
  const float right = n.x + n.width >= 1 ? 1 : safe.x + (n.x + n.width) * safe.width;
  const float bottom = n.y <= 0 ? 0 : safe.y + n.y * safe.height;
  const float top = n.y + n.height >= 1 ? 1 : safe.y + (n.y + n.height) * safe.height;
  return {left, bottom, right - left, top - bottom};
}

std::string CheatRevealZones::DisplayName(CheatRevealZone zone) {
  switch (zone) {
    case CheatRevealZone::TopCenter: return "Trên – giữa";
    case CheatRevealZone::TopLeft: return "Trên – trái";
    case CheatRevealZone::TopRight: return "Trên – phải";
    case CheatRevealZone::TopStrip: return "Cả dải trên";
    case CheatRevealZone::BottomLeft: return "Dưới – trái";
    case CheatRevealZone::BottomCenter: return "Dưới – giữa";
    case CheatRevealZone::BottomRight: return "Dưới – phải";
    case CheatRevealZone::LeftEdge: return "Mép trái";
    case CheatRevealZone::RightEdge: return "Mép phải";
    case CheatRevealZone::Center: return "Giữa màn hình";
    case CheatRevealZone::FullScreen: return "Toàn màn hình";
    case CheatRevealZone::Custom: return "Tuỳ chỉnh (Rect)";
    default: return std::to_string(static_cast<int>(zone));
  }
}

// Never returns null, and each call builds a new object, so changing one result does not affect
// the next. When the asset is missing the zone stays unset until ResolveRevealRect or
// EnsureMigrated runs.
std::shared_ptr<CheatKitConfig> CheatKitConfig::GetOrDefault() {
  auto config = std::make_shared<CheatKitConfig>();
  if (auto json = engine::Resources::LoadConfigJson(ResourcePath); json && json->is_object()) {
    engine::config_detail::AssetScope asset(ResourcePath);
    ReadAsset(*json, *config);
    // The ranges the editor's validation keeps, told when an asset strays from them.
    engine::ClampConfigField("revealTaps", config->revealTaps, 2, 10);
    engine::ClampConfigField("revealWindow", config->revealWindow, 0.1f, 10.0f);
    // Must follow the clamp of revealTaps, which is its upper bound; otherwise feedback could be
    // set to start at a tap beyond the final count.
    engine::ClampConfigField("feedbackFromTap", config->feedbackFromTap, 1, config->revealTaps);
    config->EnsureMigrated();
  }
  return config;
}

// Acts only on the unset value -1, so repeated calls are harmless and a chosen zone is never
// overwritten. The default region matches TopCenter; a region near no preset turns into Custom and
// keeps its numbers.
void CheatKitConfig::EnsureMigrated() {
  if (static_cast<int>(revealZone) != UnsetZone) return;
  CheatRevealZone zone;
  revealZone = CheatRevealZones::TryMatchPreset(revealRegion, zone, 0.005f) ? zone : CheatRevealZone::Custom;
}

// Not const, because the first call may store the migrated zone.
engine::Rect CheatKitConfig::ResolveRevealRect() {
  EnsureMigrated();
  return CheatRevealZones::ToNormalizedRect(revealZone, revealRegion);
}

void CheatKitConfig::OnValidate() {
  EnsureMigrated();
  // The tap count is settled first because it bounds the next line: 50 taps with feedback from 40
  // become 10 and 10.
  revealTaps = std::clamp(revealTaps, 2, 10);
  feedbackFromTap = std::clamp(feedbackFromTap, 1, revealTaps);
}

}  // namespace CoreModules::CheatKit

#endif  // QV_DEVELOPMENT
