/*
 * Supplies the coded shake rows and loads authored ones from JSON into a profile.
 */
#include "feel/director/CameraShakeProfile.h"

#include <array>

namespace Quorvel::Feel {

namespace {
ShakeMomentSetting Row(ShakeMoment m, float strength, float sustain, float decay, float roll, bool once, float repeat,
                       bool ignore) {
  return ShakeMomentSetting{m, strength, sustain, decay, roll, once, repeat, ignore};
}

}  // namespace

const std::array<ShakeMomentSetting, 10>& ShakeDefaultRows() {
  using M = ShakeMoment;
  // Rows follow the enum's order, and a new moment also needs the array size raised. A strength of
  // 0 keeps a moment silent, so its other values matter only once a strength is set.
  static const std::array<ShakeMomentSetting, 10> rows{
      Row(M::BallImpact, 0, 0, 1, 1, true, 0, false),
      Row(M::SurfaceImpact, 0, 0, 1, 1, true, 0, false),
      Row(M::ObjectBreak, 0, 0, 1, 1, true, 0, false),
      Row(M::HeavyBreak, 0, 0, 1, 1, true, 0, false),
      Row(M::MultiBreak, 0.3f, 0, 0.9f, 0.5f, true, 1, false),
      Row(M::TableCleared, 1, 0.1f, 1.8f, 1, false, 0, true),
      Row(M::LevelWon, 0, 0, 1, 1, true, 0, true),
      Row(M::LevelLost, 0, 0, 1, 1, true, 0, false),
      Row(M::BoosterActivated, 0.7f, 0.05f, 1.4f, 0.6f, false, 0.4f, true),
      Row(M::BoosterImpact, 0.55f, 0.03f, 1.2f, 0.5f, false, 0.1f, true),
  };
  return rows;
}

void FromJson(const nlohmann::json& json, CameraShakeProfile& profile) {
  // Read first, then rebuild: rows read after the rebuild would not be part of it.
  engine::ReadConfigField(json, "moments", profile.moments);
  profile.Rebuild();
}

}  // namespace Quorvel::Feel
