/*
 * Solves a throw from its apex height: the height fixes the upward speed and the flight time, and
 * the horizontal speed then covers the distance in that time.
 */
#include "gameplay/cannon/ArcLaunch.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Gameplay {

using engine::Vector3;

bool ArcLaunch::TrySolve(const Vector3& origin, const Vector3& target, float apexAboveHigherEnd, float gravity,
                         Vector3& velocity, float& flightTime) {
  velocity = Vector3::up();
  flightTime = 0.0f;
  if (!(gravity > 1e-4f)) return false;
  const float dy = target.y - origin.y;
  const float apex = std::max(apexAboveHigherEnd, MinApex) + std::max(dy, 0.0f);
  const float upSpeed = std::sqrt(2.0f * gravity * apex);
  // Time up plus time down: with gravity 10, level ends and an apex of 5, that is 1 s + 1 s.
  const float time = upSpeed / gravity + std::sqrt(2.0f * std::max(apex - dy, 0.0f) / gravity);
  if (!(time > 1e-4f)) return false;
  flightTime = time;
  const float dx = target.x - origin.x;
  const float dz = target.z - origin.z;
  const float hd = std::sqrt(dx * dx + dz * dz);
  if (hd < 1e-4f) {
    velocity = Vector3::up() * upSpeed;
  } else {
    velocity = Vector3(Vector3(dx / hd, 0.0f, dz / hd) * (hd / time) + Vector3::up() * upSpeed);
  }
  return true;
}

}  // namespace Quorvel::Gameplay
