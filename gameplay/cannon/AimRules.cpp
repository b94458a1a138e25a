/*
 * Decides how low an aimed target may lie and where the shooter area ends; a height that is not
 * finite never blocks an aim.
 */
#include "gameplay/cannon/AimRules.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Gameplay {

const AimFloorRule AimFloorRule::Off{};

AimFloorRule::AimFloorRule(bool enabled, float tolerance)
    : Enabled(enabled), Tolerance(tolerance > 0.0f ? tolerance : 0.0f) {}

bool AimFloorRule::Allows(float targetY, float tabletopY) const {
  if (!Enabled || !std::isfinite(tabletopY)) return true;
  return targetY >= tabletopY - Tolerance;
}

float ShooterAreaFloor::Resolve(float tableEdgeViewportY, float fingerMargin) {
  if (!std::isfinite(tableEdgeViewportY)) return 0.0f;
  // An edge at 0.9 with margin 0.1 gives 0.8, held to 0.6.
  return std::clamp(tableEdgeViewportY - std::max(0.0f, fingerMargin), 0.0f, 0.6f);
}

}  // namespace Quorvel::Gameplay
