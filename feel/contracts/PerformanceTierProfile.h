#pragma once
// The quality tiers and the settings of one tier. A new entry's values are the member
// initialisers; the four default tiers are PerformanceConfig::CreateDefaultTiers.

#include <string>

#include "engine/format/EnumNames.h"
#include "engine/resources/ConfigFields.h"
#include "feel/contracts/FxTypes.h"

namespace Quorvel::Performance {

enum class PerformanceTier : int { Low = 0, Medium = 1, High = 2, Ultra = 3 };
QV_ENUM_NAMES(PerformanceTier, Low, Medium, High, Ultra)

struct PerformanceTierProfile {
  std::string label = "High";
  int targetFrameRate = 60;
  float renderScale = 1.0f;
  float shadowDistance = 35.0f;
  int shadowCascades = 1;
  int solverIterationCeiling = 16;
  int solverVelocityIterationCeiling = 2;
  float sleepThreshold = 0.05f;
  float bodyBouncinessScale = 1.0f;
  int maxConcurrentEffects = 12;
  bool meshDebrisEnabled = true;
  Fx::FxDetail impactFxDetail = Fx::FxDetail::Full;
  int debrisGroupCeiling = 32;
  int debrisBodyCeiling = 200;
  int debrisSpawnsPerFrame = 4;
  bool debrisSleepPark = true;
  // 0 means no limit for the floor and both duration scales.
  float slowMotionFloor = 0.0f;
  float slowMotionDurationScale = 0.0f;
  bool slowMotionInterpolation = true;
  bool hitStopEnabled = true;
  float hitStopDurationScale = 0.0f;
};

QV_CONFIG_FIELDS(PerformanceTierProfile, label, targetFrameRate, renderScale, shadowDistance, shadowCascades,
                 solverIterationCeiling, solverVelocityIterationCeiling, sleepThreshold, bodyBouncinessScale,
                 maxConcurrentEffects, meshDebrisEnabled, impactFxDetail, debrisGroupCeiling, debrisBodyCeiling,
                 debrisSpawnsPerFrame, debrisSleepPark, slowMotionFloor, slowMotionDurationScale,
                 slowMotionInterpolation, hitStopEnabled, hitStopDurationScale);

}  // namespace Quorvel::Performance
