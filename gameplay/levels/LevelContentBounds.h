#pragma once
// Estimates, from the level rows alone, the box a stage's content will occupy: the table
// tops with their rims, the objects on them, the tables' travel and the sweep of turning
// tables. A tool-side measure; the game measures the built stage instead.

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "gameplay/levels/LevelData.h"

namespace Quorvel::Level {

class LevelContentBounds {
 public:
  static constexpr float SurfaceThickness = 0.675f;
  static constexpr float RimOverhang = 0.5f;
  static constexpr float FootRadius = 1.0f;
  static constexpr float FootGroundY = 0.15f;

  static bool TryEstimate(const LevelStageData* stage, engine::Bounds& bounds);
  static bool TryEstimate(const LevelStageData* stage, engine::Bounds& bounds, float& lowestTargetY);
  static bool TryEstimate(const LevelStageData* stage, const engine::Matrix4x4& stageRoot, engine::Bounds& bounds,
                          float& lowestTargetY);
  static bool TryEstimateFeet(const LevelStageData* stage, const engine::Matrix4x4& stageRoot, engine::Bounds& feet);
};

}  // namespace Quorvel::Level
