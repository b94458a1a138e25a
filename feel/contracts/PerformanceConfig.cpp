/*
 * Builds, reads, repairs and answers from the performance settings. One table of defaults fills
 * `tiers` on construction and, on demand, a private fallback list. FromJson lays an asset's fields
 * over an existing config and replaces the tier list only as a whole; SanitizeConfig has to follow
 * it, because the ranges are enforced there. On the reading side, Profile picks an entry from
 * `tiers` or the fallback, and FrameBudgetMs builds on its answer.
 */
#include "feel/contracts/PerformanceConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace Quorvel::Performance {

namespace {

// Builds one default profile from a table row. Settings that are equal in all four rows are fixed
// in the body instead of being parameters. The arguments are positional and many neighbours share
// a type, so two swapped numbers still compile.
PerformanceTierProfile Tier(const char* label, int fps, float scale, float shadow, int iterations, float sleep,
                            float bounciness, int effects, bool meshDebris, int groups, int bodies, int spawns,
                            float slowFloor, float slowDuration, bool interpolation, bool hitStops,
                            float hitStopScale) {
  PerformanceTierProfile p;
  p.label = label;
  p.targetFrameRate = fps;
  p.renderScale = scale;
  p.shadowDistance = shadow;
  p.shadowCascades = 1;
  p.solverIterationCeiling = iterations;
  p.solverVelocityIterationCeiling = 1;
  p.sleepThreshold = sleep;
  p.bodyBouncinessScale = bounciness;
  p.maxConcurrentEffects = effects;
  p.meshDebrisEnabled = meshDebris;
  p.impactFxDetail = Fx::FxDetail::Full;
  p.debrisGroupCeiling = groups;
  p.debrisBodyCeiling = bodies;
  p.debrisSpawnsPerFrame = spawns;
  p.debrisSleepPark = true;
  p.slowMotionFloor = slowFloor;
  p.slowMotionDurationScale = slowDuration;
  p.slowMotionInterpolation = interpolation;
  p.hitStopEnabled = hitStops;
  p.hitStopDurationScale = hitStopScale;
  return p;
}

}  // namespace

std::vector<PerformanceTierProfile> PerformanceConfig::CreateDefaultTiers() {
  // The row order must match the PerformanceTier values, because Profile uses the tier's number as
  // the index.
  return {
      Tier("Low", 30, 0.7f, 0.0f, 6, 0.12f, 0.65f, 5, false, 8, 32, 1, 0.6f, 0.6f, false, false, 0.0f),
      Tier("Medium", 45, 0.85f, 22.0f, 8, 0.08f, 0.8f, 8, true, 12, 56, 2, 0.5f, 0.85f, true, true, 0.6f),
      Tier("High", 60, 1.0f, 30.0f, 12, 0.06f, 1.0f, 12, true, 20, 96, 3, 0.0f, 0.0f, true, true, 0.0f),
      Tier("Ultra", 60, 1.0f, 40.0f, 16, 0.05f, 1.0f, 12, true, 32, 200, 4, 0.0f, 0.0f, true, true, 0.0f),
  };
}

std::vector<std::optional<PerformanceTierProfile>> PerformanceConfig::Wrap(std::vector<PerformanceTierProfile> profiles) {
  std::vector<std::optional<PerformanceTierProfile>> out;
  out.reserve(profiles.size());
  // `profiles` is taken by value, so its elements can be moved out without touching the caller's
  // list.
  for (auto& p : profiles) out.emplace_back(std::move(p));
  return out;
}

PerformanceConfig PerformanceConfig::CreateDefault() {
  PerformanceConfig config;
  // The member initialisers have already filled in everything else, the tiers included; only the
  // name differs.
  config.name = CodeDefaultName;
  return config;
}

// The reference points into `tiers` or `_fallback`, so it must not be kept across a change to the
// tier list or beyond the config's life.
const PerformanceTierProfile& PerformanceConfig::Profile(PerformanceTier tier) const {
  // An out-of-range tier takes the nearest one: -1 reads as Low and 7 as Ultra.
  const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(tier), 0, 3));
  if (index < tiers.size() && tiers[index].has_value()) return *tiers[index];
  // Built on the first miss and then reused, so references to earlier fallback answers stay valid.
  // With three entries in `tiers`, Ultra has index 3 and lands here.
  if (_fallback.empty()) _fallback = CreateDefaultTiers();
  return _fallback[index];
}

float PerformanceConfig::FrameBudgetMs(PerformanceTier tier) const {
  const int fps = Profile(tier).targetFrameRate;
  // 60 fps gives 16.7 ms and 30 fps gives 33.3 ms; a rate of 0 is budgeted as 60, which also
  // avoids dividing by zero.
  return 1000.0f / static_cast<float>(fps < 1 ? 60 : fps);
}

bool PerformanceConfig::Validate() {
  bool changed = false;
  // Only the length counts: an empty entry is accepted, since Profile covers it, but a list of any
  // other length is replaced whole, edited entries included.
  if (tiers.size() != 4) {
    tiers = Wrap(CreateDefaultTiers());
    changed = true;
  }
  // The negated test also catches equal ratios and a NaN upgrade ratio: 1.0 and 1.0 give an
  // upgrade ratio of 0.6.
  if (!(downgradeRatio > upgradeRatio)) {
    upgradeRatio = downgradeRatio * 0.6f;
    changed = true;
  }
  return changed;
}

void FromJson(const nlohmann::json& json, PerformanceConfig& config) {
  engine::ReadConfigField(json, "fixedTimestep", config.fixedTimestep);
  engine::ReadConfigField(json, "maxPhysicsStepsPerFrame", config.maxPhysicsStepsPerFrame);
  engine::ReadConfigField(json, "enforceTimeCoherence", config.enforceTimeCoherence);
  engine::ReadConfigField(json, "bounceThreshold", config.bounceThreshold);
  engine::ReadConfigField(json, "adaptiveEnabled", config.adaptiveEnabled);
  engine::ReadConfigField(json, "startTier", config.startTier);
  engine::ReadConfigField(json, "probeDeviceOnBoot", config.probeDeviceOnBoot);
  engine::ReadConfigField(json, "sampleFrames", config.sampleFrames);
  engine::ReadConfigField(json, "downgradeRatio", config.downgradeRatio);
  engine::ReadConfigField(json, "upgradeRatio", config.upgradeRatio);
  engine::ReadConfigField(json, "secondsStableBeforeUpgrade", config.secondsStableBeforeUpgrade);
  engine::ReadConfigField(json, "warmupSeconds", config.warmupSeconds);
  engine::ReadConfigField(json, "moneyMomentGuardSeconds", config.moneyMomentGuardSeconds);
  engine::ReadConfigField(json, "prewarmBudgetMsPerFrame", config.prewarmBudgetMsPerFrame);
  engine::ReadConfigField(json, "idleRetainPerPrefab", config.idleRetainPerPrefab);
  engine::ReadConfigField(json, "monitorEnabled", config.monitorEnabled);
  engine::ReadConfigField(json, "overlayEnabled", config.overlayEnabled);
  engine::ReadConfigField(json, "logTierChanges", config.logTierChanges);
  // The tier list: null entries stay empty (they read as the default tier); an entry that
  // is neither an object nor null keeps the whole default list, as for any other list.
  const auto it = json.is_object() ? json.find("tiers") : json.end();
  // Reached both when the document is not an object and when it has no "tiers"; the list already
  // in the config stays.
  if (it == json.end()) return;
  if (!it->is_array()) {
    engine::Log::Warning("[Perf] PerformanceConfig: 'tiers' không phải danh sách — giữ các bậc mặc định.");
    return;
  }
  // Collected in a local list, so a bad entry halfway through leaves config.tiers as it was rather
  // than half replaced.
  std::vector<std::optional<PerformanceTierProfile>> read;
  read.reserve(it->size());
  for (const auto& entry : *it) {
    if (entry.is_null()) {
      read.emplace_back();
    } else if (entry.is_object()) {
      // Starts from the member initialisers, not from the default tier at that position: an empty
      // object in the first slot reads as 60 fps labelled "High", not as Low's 30 fps.
      PerformanceTierProfile profile;
      FromJson(entry, profile);
      read.emplace_back(std::move(profile));
    } else {
      engine::Log::Warning("[Perf] PerformanceConfig: một phần tử của 'tiers' không phải đối tượng — giữ các bậc mặc định.");
      return;
    }
  }
  // The length is not checked here. Profile supplies defaults past the end of a short list and
  // does not reach entries after the fourth.
  config.tiers = std::move(read);
}

}  // namespace Quorvel::Performance

namespace Quorvel::Performance {

namespace {

constexpr float MinCoveredFrameSeconds = 1.0f / 30.0f;

// Holds one tier's numbers to their ranges in place; the label and the switches are left as read.
void SanitizeTier(PerformanceTierProfile& p) {
  using engine::ClampConfigField;
  // A frame rate below 1 budgets at 60 (FrameBudgetMs), so 0 stays a choice.
  ClampConfigField("targetFrameRate", p.targetFrameRate, 0, 480);
  ClampConfigField("renderScale", p.renderScale, 0.25f, 2.0f);
  ClampConfigField("shadowDistance", p.shadowDistance, 0.0f, 1000.0f);
  ClampConfigField("shadowCascades", p.shadowCascades, 1, 4);
  ClampConfigField("solverIterationCeiling", p.solverIterationCeiling, 1, 64);
  ClampConfigField("solverVelocityIterationCeiling", p.solverVelocityIterationCeiling, 1, 64);
  ClampConfigField("sleepThreshold", p.sleepThreshold, 0.0f, 10.0f);
  ClampConfigField("bodyBouncinessScale", p.bodyBouncinessScale, 0.0f, 1.0f);
  ClampConfigField("maxConcurrentEffects", p.maxConcurrentEffects, 0, 256);
  ClampConfigField("impactFxDetail", p.impactFxDetail, Fx::FxDetail::Minimal, Fx::FxDetail::Full);
  ClampConfigField("debrisGroupCeiling", p.debrisGroupCeiling, 0, 256);
  ClampConfigField("debrisBodyCeiling", p.debrisBodyCeiling, 0, 4096);
  // Queued debris must drain: at least one spawn a frame.
  ClampConfigField("debrisSpawnsPerFrame", p.debrisSpawnsPerFrame, 1, 64);
  // 0 is "no limit" for the floor and both duration scales.
  ClampConfigField("slowMotionFloor", p.slowMotionFloor, 0.0f, 1.0f);
  ClampConfigField("slowMotionDurationScale", p.slowMotionDurationScale, 0.0f, 4.0f);
  ClampConfigField("hitStopDurationScale", p.hitStopDurationScale, 0.0f, 4.0f);
}

}  // namespace

void SanitizeConfig(PerformanceConfig& c) {
  using engine::ClampConfigField;
  // Must come before the step count below, which divides by this value; the lower bound keeps it
  // away from zero.
  ClampConfigField("fixedTimestep", c.fixedTimestep, 0.005f, 0.05f);
  ClampConfigField("maxPhysicsStepsPerFrame", c.maxPhysicsStepsPerFrame, 1, 8);
  // The steps of one frame must cover a frame at 30 fps, or game time falls behind the clock
  // and the whole game crawls in slow motion (0.005 s in one step plays at a third of speed).
  const int needed = static_cast<int>(std::ceil(MinCoveredFrameSeconds / c.fixedTimestep - 1e-4f));
  // At 0.02 s the quotient is 1.67, so 2 steps are needed and the default 3 stands; at 0.005 s it
  // is 6.67, so 7. The small subtraction keeps rounding noise on an exact fit, such as 1/30 s,
  // from asking for an extra step.
  if (c.maxPhysicsStepsPerFrame < needed) {
    // With the timestep at 0.005 s or more, at most 7 steps are needed, so the clamp's upper limit
    // of 8 still covers a whole frame.
    const int used = std::min(needed, 8);
    engine::Log::Warning(engine::Format("[Perf] PerformanceConfig: {0} steps of {1} s cover less than a frame at 30 fps; "
                                        "using {2} steps.",
                                        c.maxPhysicsStepsPerFrame, c.fixedTimestep, used));
    c.maxPhysicsStepsPerFrame = used;
  }
  // 0 leaves the physics engine's own threshold.
  ClampConfigField("bounceThreshold", c.bounceThreshold, 0.0f, 100.0f);
  ClampConfigField("startTier", c.startTier, PerformanceTier::Low, PerformanceTier::Ultra);
  ClampConfigField("sampleFrames", c.sampleFrames, 1, 600);
  ClampConfigField("downgradeRatio", c.downgradeRatio, 1.0f, 10.0f);
  // This range and the one for downgradeRatio meet only at 1.0, so the upgrade ratio cannot end up
  // above the downgrade ratio, though the two can be equal.
  ClampConfigField("upgradeRatio", c.upgradeRatio, 0.05f, 1.0f);
  ClampConfigField("secondsStableBeforeUpgrade", c.secondsStableBeforeUpgrade, 0.0f, 600.0f);
  ClampConfigField("warmupSeconds", c.warmupSeconds, 0.0f, 60.0f);
  ClampConfigField("moneyMomentGuardSeconds", c.moneyMomentGuardSeconds, 0.0f, 60.0f);
  // 0: the warm-up runs unbudgeted; 0 retained: no trim between levels.
  ClampConfigField("prewarmBudgetMsPerFrame", c.prewarmBudgetMsPerFrame, 0.0f, 100.0f);
  ClampConfigField("idleRetainPerPrefab", c.idleRetainPerPrefab, 0, 10000);
  engine::ConfigFieldScope list("tiers");
  for (std::size_t i = 0; i < c.tiers.size(); ++i) {
    // An empty entry has no numbers to hold; it stays empty so that Profile still answers with the
    // default tier.
    if (!c.tiers[i]) continue;
    // Named locals keep both scopes open while SanitizeTier runs: `entry` ends with each pass,
    // `list` with the function.
    engine::ConfigFieldScope entry(i);
    SanitizeTier(*c.tiers[i]);
  }
}

}  // namespace Quorvel::Performance
