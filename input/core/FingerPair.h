#pragma once
// What two fingers measure together, written once for every two-finger reader (the manager's
// pinch and rotate, the fed and self-polling two-finger components, the UI handlers, dials and
// map navigation): the point between them, how far apart they are, the direction from the
// first to the second and the signed turn from one such direction to the next.

#include <cmath>

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::fingers {

inline constexpr float kRadToDeg = 57.29578f;

inline engine::Vector2 Centre(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2((a + b) * 0.5f); }

inline float Span(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }

// Degrees, anticlockwise from +x (y up), of the direction from a to b.
inline float Angle(engine::Vector2 a, engine::Vector2 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg; }

// The shorter signed turn from one direction to another, degrees in (-180, 180]: 170 to -170
// is +20. Directions read from atan2 differ by under a full turn and take one step; anything
// further apart is wrapped.
inline float Turn(float fromDegrees, float toDegrees) {
  float d = toDegrees - fromDegrees;
  if (d > 180.0f) {
    d -= 360.0f;
  } else if (d <= -180.0f) {
    d += 360.0f;
  }
  if (d > 180.0f || d <= -180.0f) {
    d -= std::floor(d / 360.0f) * 360.0f;
    if (d > 180.0f) d -= 360.0f;
  }
  return d;
}

// How far the pair turned from (a0, b0) to (a1, b1).
inline float PairTurn(engine::Vector2 a0, engine::Vector2 b0, engine::Vector2 a1, engine::Vector2 b1) {
  return fingers::Turn(fingers::Angle(a0, b0), fingers::Angle(a1, b1));
}

}  // namespace CoreModules::InputManagerSystem::fingers
