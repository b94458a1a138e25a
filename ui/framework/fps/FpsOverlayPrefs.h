#pragma once
// The dragged panel position, stored under "ShowFPS.region.v1" with the authored anchor and
// offset it was dragged from; a record made for another authored placement is dropped.

#include "engine/math/Vector.h"
#include "ui/framework/fps/FpsOverlaySettings.h"

namespace Ultil::Fps {

class FpsOverlayPrefs {
 public:
  static constexpr const char* Key = "ShowFPS.region.v1";
  static constexpr float StaleTolerance = 0.0005f;

  static void Save(FpsAnchor authoredAnchor, engine::Vector2 authoredOffset, FpsAnchor anchor, engine::Vector2 offset);
  static bool TryLoad(FpsAnchor authoredAnchor, engine::Vector2 authoredOffset, FpsAnchor& anchor, engine::Vector2& offset);
  static void Clear();
};

}  // namespace Ultil::Fps
