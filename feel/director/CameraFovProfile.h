#pragma once
// Per-moment field-of-view kick settings: authored rows, with coded defaults for every
// moment an asset leaves out (without an authored profile only heavy breaks, multi-breaks
// and the table clear kick, all narrowing the view).

#include <array>
#include <vector>

#include "engine/format/EnumNames.h"
#include "engine/resources/ConfigFields.h"
#include "feel/director/MomentTable.h"

namespace Quorvel::Feel {

enum class FovMoment : int {
  ShotFired = 0,
  BallImpact = 1,
  SurfaceImpact = 2,
  ObjectBreak = 3,
  HeavyBreak = 4,
  MultiBreak = 5,
  TableCleared = 6,
  LevelWon = 7,
  LevelLost = 8,
};
QV_ENUM_NAMES(FovMoment, ShotFired, BallImpact, SurfaceImpact, ObjectBreak, HeavyBreak, MultiBreak, TableCleared,
              LevelWon, LevelLost)

struct FovMomentSetting {
  FovMoment moment = FovMoment::ShotFired;
  // Degrees at strength 1; negative narrows. 0.001 or less in size: silent.
  float amount = 0.0f;
  float attack = 0.03f;
  float hold = 0.0f;
  float release = 0.15f;
  bool oncePerVolley = true;
  float minRepeat = 0.0f;
  bool ignoreBudget = false;
};
QV_CONFIG_FIELDS(FovMomentSetting, moment, amount, attack, hold, release, oncePerVolley, minRepeat, ignoreBudget);

// The coded rows, one per moment.
const std::array<FovMomentSetting, 9>& FovDefaultRows();

class CameraFovProfile final : public detail::MomentProfile<FovMomentSetting, FovMoment, 9, &FovDefaultRows> {};

void FromJson(const nlohmann::json& json, CameraFovProfile& profile);

}  // namespace Quorvel::Feel
