/*
 * Supplies the coded field-of-view rows and loads authored ones from JSON into a profile.
 */
#include "feel/director/CameraFovProfile.h"

#include <array>

namespace Quorvel::Feel {

namespace {
FovMomentSetting Row(FovMoment m, float amount, float attack, float hold, float release, bool once, float repeat,
                     bool ignore) {
  return FovMomentSetting{m, amount, attack, hold, release, once, repeat, ignore};
}

}  // namespace

const std::array<FovMomentSetting, 9>& FovDefaultRows() {
  using M = FovMoment;
  // Rows follow the enum's order, and a new moment also needs the array size raised. An amount of
  // 0 keeps a moment silent, whatever its timings say.
  static const std::array<FovMomentSetting, 9> rows{
      Row(M::ShotFired, 0, 0.03f, 0, 0.15f, false, 0.12f, true),
      Row(M::BallImpact, 0, 0.03f, 0, 0.15f, false, 0.12f, false),
      Row(M::SurfaceImpact, 0, 0.03f, 0, 0.15f, true, 0, false),
      Row(M::ObjectBreak, 0, 0.03f, 0, 0.15f, true, 0, false),
      Row(M::HeavyBreak, -1.2f, 0.03f, 0.04f, 0.22f, true, 0.5f, false),
      Row(M::MultiBreak, -2.0f, 0.05f, 0.06f, 0.3f, true, 0.8f, false),
      Row(M::TableCleared, -3.2f, 0.07f, 0.32f, 0.55f, false, 0, true),
      Row(M::LevelWon, 0, 0.03f, 0, 0.15f, true, 0, false),
      Row(M::LevelLost, 0, 0.03f, 0, 0.15f, true, 0, false),
  };
  return rows;
}

void FromJson(const nlohmann::json& json, CameraFovProfile& profile) {
  engine::ReadConfigField(json, "moments", profile.moments);
  // Has to come after the read, since it can only work from the rows present when it runs.
  profile.Rebuild();
}

}  // namespace Quorvel::Feel
