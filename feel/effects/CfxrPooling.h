#pragma once
// Makes a pooled effect instance cheap to keep, once per instance: marks it prepared and
// switches its lights off unless they are kept. Our effects are plain particle systems,
// so there is no per-effect component to quiet beyond that.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Quorvel::Fx {

class CfxrPreparedMarker final : public engine::Component {};

class CfxrPooling {
 public:
  static constexpr const char* WorldPosKeyword = "_CFXR_LIGHTING_WPOS_OFFSET";
  static void Prepare(engine::Object* instance, bool keepLights);
};

}  // namespace Quorvel::Fx
