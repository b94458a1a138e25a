#pragma once
// The performance layer's configuration asset, "config/PerformanceConfig.json": time
// settings, the adaptive thresholds, the two pool settings the gameplay loop reads,
// diagnostics switches and one profile per quality tier. Missing fields keep the member
// initialisers; a tier entry that is missing or null answers with the default tier. Every
// number read is held to its sound range (SanitizeConfig), with a warning when clamped.

#include <optional>
#include <string>
#include <vector>

#include "feel/contracts/PerformanceTierProfile.h"

namespace Quorvel::Performance {

struct PerformanceConfig {
  static constexpr const char* ResourcePath = "PerformanceConfig";
  static constexpr const char* CodeDefaultName = "PerformanceConfig (mặc định trong code)";

  // Not read from the asset: where the values came from.
  std::string name = ResourcePath;

  float fixedTimestep = 0.02f;
  int maxPhysicsStepsPerFrame = 3;
  bool enforceTimeCoherence = true;
  float bounceThreshold = 2.0f;
  bool adaptiveEnabled = true;
  PerformanceTier startTier = PerformanceTier::High;
  bool probeDeviceOnBoot = true;
  int sampleFrames = 60;
  float downgradeRatio = 1.25f;
  float upgradeRatio = 0.7f;
  float secondsStableBeforeUpgrade = 8.0f;
  float warmupSeconds = 2.5f;
  float moneyMomentGuardSeconds = 1.5f;
  // Indexed by PerformanceTier; an empty entry reads as the default tier.
  std::vector<std::optional<PerformanceTierProfile>> tiers = Wrap(CreateDefaultTiers());
  // Per-frame time budget of the pool warm-up before a level, milliseconds.
  float prewarmBudgetMsPerFrame = 3.0f;
  // Idle pooled instances kept per template when pools are trimmed between levels.
  int idleRetainPerPrefab = 48;
  bool monitorEnabled = true;
  bool overlayEnabled = false;
  bool logTierChanges = true;

  // All defaults, named as built in code.
  static PerformanceConfig CreateDefault();
  // The four default tiers, Low to Ultra; new objects on every call.
  static std::vector<PerformanceTierProfile> CreateDefaultTiers();

  // The tier's profile (tier clamped to Low..Ultra), or the default one when `tiers` has no
  // usable entry for it.
  const PerformanceTierProfile& Profile(PerformanceTier tier) const;
  // 1000 / the profile's target frame rate (60 when that is below 1).
  float FrameBudgetMs(PerformanceTier tier) const;
  // The asset editor's rules: exactly four tiers, and a downgrade ratio above the upgrade
  // ratio. Answers whether anything was changed.
  bool Validate();

 private:
  static std::vector<std::optional<PerformanceTierProfile>> Wrap(std::vector<PerformanceTierProfile> profiles);
  mutable std::vector<PerformanceTierProfile> _fallback;
};

void FromJson(const nlohmann::json& json, PerformanceConfig& config);
// Holds every number the asset gave to its sound range, each one clamped with a warning
// (run after the asset is read).
void SanitizeConfig(PerformanceConfig& config);

}  // namespace Quorvel::Performance
