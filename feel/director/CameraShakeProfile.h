#pragma once
// Per-moment camera-shake settings: authored rows, with coded defaults for every moment an
// asset leaves out (without an authored profile only multi-breaks, the table clear and the
// two booster moments shake).

#include <array>
#include <vector>

#include "engine/format/EnumNames.h"
#include "engine/resources/ConfigFields.h"
#include "feel/director/MomentTable.h"

namespace Quorvel::Feel {

enum class ShakeMoment : int {
  BallImpact = 0,
  SurfaceImpact = 1,
  ObjectBreak = 2,
  HeavyBreak = 3,
  MultiBreak = 4,
  TableCleared = 5,
  LevelWon = 6,
  LevelLost = 7,
  BoosterActivated = 8,
  BoosterImpact = 9,
};
QV_ENUM_NAMES(ShakeMoment, BallImpact, SurfaceImpact, ObjectBreak, HeavyBreak, MultiBreak, TableCleared, LevelWon,
              LevelLost, BoosterActivated, BoosterImpact)

struct ShakeMomentSetting {
  ShakeMoment moment = ShakeMoment::BallImpact;
  // 0 or less: the moment is silent.
  float strength = 0.0f;
  float sustain = 0.0f;
  float decayScale = 1.0f;
  float rollScale = 1.0f;
  bool oncePerVolley = true;
  float minRepeat = 0.0f;
  // Skips the once-per-volley rule, the global gap and the volley budget.
  bool ignoreBudget = false;
};
QV_CONFIG_FIELDS(ShakeMomentSetting, moment, strength, sustain, decayScale, rollScale, oncePerVolley, minRepeat,
                 ignoreBudget);

// The coded rows, one per moment.
const std::array<ShakeMomentSetting, 10>& ShakeDefaultRows();

class CameraShakeProfile final : public detail::MomentProfile<ShakeMomentSetting, ShakeMoment, 10, &ShakeDefaultRows> {};

void FromJson(const nlohmann::json& json, CameraShakeProfile& profile);

}  // namespace Quorvel::Feel
