/*
 * Solves the launch angle of a parabolic shot in closed form and evaluates the same parabola at
 * any time, holding no state between calls.
 */
#include "ui/framework/effects/Ballistics.h"

#include <cmath>

bool Ballistics::AimThrough(engine::Vector2 from, engine::Vector2 through, float speed, float gravity,
                            engine::Vector2& direction) {
  const engine::Vector2 delta = through - from;
  direction = delta.sqrMagnitude() <= 1e-6f ? engine::Vector2(1, 0) : delta.normalized();
  if (speed <= 0.0001f || gravity <= 0.0001f) return gravity <= 0.0001f;
  if (std::fabs(delta.x) < 0.001f) return false;
  const float v2 = speed * speed, x = std::fabs(delta.x), y = delta.y, g = gravity;
  // At speed 10 and gravity 10 with the point 5 to the right, disc is 7500 and theta is atan(13.4
  // / 50), about 15 degrees; adding the root would give the 75-degree arc.
  const float disc = v2 * v2 - g * (g * x * x + 2 * y * v2);
  if (disc < 0) return false;
  const float theta = std::atan((v2 - std::sqrt(disc)) / (g * x));
  direction = {(delta.x < 0 ? -1.0f : 1.0f) * std::cos(theta), std::sin(theta)};
  return true;
}

engine::Vector2 Ballistics::PositionAt(engine::Vector2 from, engine::Vector2 velocity, float gravity, float t) {
  return from + velocity * t + engine::Vector2(0, -gravity * t * t / 2);
}
