#pragma once
// Readers for configuration fields of types the engine's config reader does not know
// (the value types of the core and the impact response), with the same rules: a missing
// field keeps its value, a wrong one keeps it and logs a warning naming the field.

#include "core/FloatTriplet.h"
#include "core/ImpactRecords.h"
#include "engine/resources/ConfigFields.h"

namespace Quorvel::Objects {

class ConfigReaders {
 public:
  static void ReadTriplet(const nlohmann::json& object, const char* key, Util::FloatTriplet& field);
  static void ReadImpactResponse(const nlohmann::json& object, const char* key, Impact::ObjectImpactResponse& field);
};

}  // namespace Quorvel::Objects
