#pragma once
// The screen rectangle of a UI element in pixels, origin at the bottom left, y up. Data
// only for now; the UI toolkit's layout will compute it.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class ScreenRect : public Component {
 public:
  Rect rect;
};

}  // namespace engine
