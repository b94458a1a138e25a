#pragma once
// Tuning of the reactive tile floor: the asset "config/TileFloorConfig.json" over the code
// defaults below.

#include <algorithm>
#include <memory>

#include "engine/resources/ConfigFields.h"

namespace Quorvel::Feel::Background {

struct TileFloorConfig {
  static constexpr const char* ResourceName = "TileFloorConfig";

  bool reactive = true;
  float flashPerHit = 0.14f;
  float flashPerBreak = 0.3f;
  float flashCeiling = 0.8f;
  float flashFadeSeconds = 0.45f;
  float flashGain = 2.2f;
  bool ripples = true;
  float rippleSpeed = 34.0f;
  float rippleLifeSeconds = 0.85f;
  float rippleWidth = 2.6f;
  float rippleGain = 1.8f;
  float rippleGlow = 0.18f;
  float rippleMinGap = 0.12f;
  float rippleMinStrength = 0.25f;
  bool rippleOnFirstHit = true;
  bool rippleOnBreak = true;
  int minBreakSizeSteps = 3;
  bool rippleOnBallLanded = true;
  bool rippleOnWin = true;
  float winRippleStrength = 1.6f;
  float referenceImpulse = 12.0f;
  int detailCeiling = 2;

  static std::shared_ptr<TileFloorConfig> CreateDefault() { return std::make_shared<TileFloorConfig>(); }
  // The asset over the code defaults, checked; null when it is missing.
  static std::shared_ptr<TileFloorConfig> Load();
  float NormalizeImpulse(float impulse) const { return std::clamp(impulse / std::max(referenceImpulse, 0.01f), 0.0f, 1.0f); }
  // What the editor enforces after an edit: the fade, life, width and reference kept usable.
  void Validate();
};

QV_CONFIG_FIELDS(TileFloorConfig, reactive, flashPerHit, flashPerBreak, flashCeiling, flashFadeSeconds, flashGain, ripples,
                 rippleSpeed, rippleLifeSeconds, rippleWidth, rippleGain, rippleGlow, rippleMinGap, rippleMinStrength,
                 rippleOnFirstHit, rippleOnBreak, minBreakSizeSteps, rippleOnBallLanded, rippleOnWin, winRippleStrength,
                 referenceImpulse, detailCeiling);
// Every number in its sound range, each clamped with a warning (run once the asset is read).
void SanitizeConfig(TileFloorConfig& config);

}  // namespace Quorvel::Feel::Background
