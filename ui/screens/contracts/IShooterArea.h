#pragma once
// Where on the screen a tap may fire the cannon: implemented and registered by the
// in-level display. With none registered every tap counts.

#include "engine/math/Vector.h"

namespace Quorvel::UI {

class IShooterArea {
 public:
  virtual ~IShooterArea() = default;
  // Screen pixels, origin bottom left.
  virtual bool AllowsShot(const engine::Vector2& screenPosition) const = 0;
};

}  // namespace Quorvel::UI
