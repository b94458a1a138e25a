#pragma once
// Parabolic shots in a 2D plane (gravity pulls towards -y).

#include "engine/math/Vector.h"

class Ballistics {
 public:
  // The launch direction of the flatter arc from `from` through `through` at `speed`; false
  // when the point is out of reach or straight above or below. With no gravity the shot is
  // straight.
  static bool AimThrough(engine::Vector2 from, engine::Vector2 through, float speed, float gravity,
                         engine::Vector2& direction);
  static engine::Vector2 PositionAt(engine::Vector2 from, engine::Vector2 velocity, float gravity, float t);
};
