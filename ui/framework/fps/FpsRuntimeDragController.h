#pragma once
// One finger drags the overlay panel; on release it snaps to the nearest of the nine anchors
// with the offset that keeps it where it was let go, and the position is stored when asked.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "ui/framework/fps/FpsOverlaySettings.h"

namespace Ultil::Fps {

class FpsRuntimeDragController {
 public:
  static constexpr int MouseFingerId = -2;

  bool IsDragging() const { return _fingerId != -1; }
  // True when it changed the settings' anchor or offset.
  bool Tick(FpsOverlaySettings* settings, FpsAnchor authoredAnchor, const engine::Rect& area, const engine::Rect& panel,
            engine::Vector2 authoredOffset);

 private:
  int _fingerId = -1;
  engine::Vector2 _grabOffset;
};

}  // namespace Ultil::Fps
