#pragma once
// The performance layer's configuration asset, "config/PerformanceConfig.json": here the
// fields the gameplay loop reads (the rest belongs to the performance layer itself).

#include "engine/resources/ConfigFields.h"

namespace Quorvel::Performance {

struct PerformanceConfig {
  static constexpr const char* ResourcePath = "PerformanceConfig";

  // Per-frame time budget of the pool warm-up before a level, milliseconds.
  float prewarmBudgetMsPerFrame = 3.0f;
  // Idle pooled instances kept per template when pools are trimmed between levels.
  int idleRetainPerPrefab = 48;
};

QV_CONFIG_FIELDS(PerformanceConfig, prewarmBudgetMsPerFrame, idleRetainPerPrefab);

}  // namespace Quorvel::Performance
