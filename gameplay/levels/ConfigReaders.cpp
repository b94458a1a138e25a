/*
 * Reads one nested JSON object per call into a struct. Both readers leave quietly when the parent
 * is not an object or lacks the key, warn when the value is not an object, and otherwise fill a
 * local copy that replaces the field at the end.
 */
#include "gameplay/levels/ConfigReaders.h"

namespace Quorvel::Objects {

void ConfigReaders::ReadTriplet(const nlohmann::json& object, const char* key, Util::FloatTriplet& field) {
  if (!object.is_object()) return;
  const auto it = object.find(key);
  if (it == object.end()) return;
  engine::config_detail::FieldScope scope(key);
  if (!it->is_object()) {
    engine::config_detail::WrongType("an object");
    return;
  }
  // Starts from the current value so that absent members survive: {"y": 2} read over (1, 1, 1)
  // gives (1, 2, 1).
  Util::FloatTriplet value = field;
  engine::ReadConfigField(*it, "x", value.x);
  engine::ReadConfigField(*it, "y", value.y);
  engine::ReadConfigField(*it, "z", value.z);
  field = value;
}

void ConfigReaders::ReadImpactResponse(const nlohmann::json& object, const char* key,
                                       Impact::ObjectImpactResponse& field) {
  if (!object.is_object()) return;
  const auto it = object.find(key);
  if (it == object.end()) return;
  engine::config_detail::FieldScope scope(key);
  if (!it->is_object()) {
    engine::config_detail::WrongType("an object");
    return;
  }
  const nlohmann::json& j = *it;
  Impact::ObjectImpactResponse r = field;
  // Each member is read by its own line under its own name; a member added to the struct stays at
  // its present value until it gets a line here.
  engine::ReadConfigField(j, "pushBonus", r.pushBonus);
  engine::ReadConfigField(j, "massCompensation", r.massCompensation);
  engine::ReadConfigField(j, "spin", r.spin);
  engine::ReadConfigField(j, "spinLeverLimit", r.spinLeverLimit);
  engine::ReadConfigField(j, "maxAngularSpeed", r.maxAngularSpeed);
  engine::ReadConfigField(j, "deformStrength", r.deformStrength);
  engine::ReadConfigField(j, "deformSeconds", r.deformSeconds);
  engine::ReadConfigField(j, "survivedSpeedLoss", r.survivedSpeedLoss);
  engine::ReadConfigField(j, "deflectDegrees", r.deflectDegrees);
  engine::ReadConfigField(j, "breakDeflectDegrees", r.breakDeflectDegrees);
  engine::ReadConfigField(j, "bounciness", r.bounciness);
  engine::ReadConfigField(j, "surfaceFriction", r.surfaceFriction);
  engine::ReadConfigField(j, "brakeScale", r.brakeScale);
  engine::ReadConfigField(j, "feelWeight", r.feelWeight);
  field = r;
}

}  // namespace Quorvel::Objects
