/*
 * Solves the projectile equation for the launch angle at a fixed speed. The shorter overload adds
 * the current world's gravity and calls the other.
 */
#include "gameplay/cannon/BallisticSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace Quorvel::Gameplay {

using engine::Vector3;

float BallisticSolver::GravityY() {
  const engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  return world ? world->Gravity().y : engine::PhysicsWorld::DefaultGravityY;
}

bool BallisticSolver::TrySolve(const Vector3& origin, const Vector3& target, float speed, Vector3& direction,
                               bool highArc) {
  return TrySolve(origin, target, speed, GravityY(), direction, highArc);
}

bool BallisticSolver::TrySolve(const Vector3& origin, const Vector3& target, float speed, float gravityY,
                               Vector3& direction, bool highArc) {
  direction = Vector3::forward();
  const Vector3 d = target - origin;
  const float h = std::sqrt(d.x * d.x + d.z * d.z);
  if (h < 1e-4f || gravityY >= -1e-4f) {
    if (d.sqrMagnitude() < 1e-6f) return false;
    direction = d.normalized();
    return true;
  }
  const float v2 = speed * speed;
  const float g = -gravityY;
  const float discriminant = v2 * v2 - g * (g * h * h + 2.0f * d.y * v2);
  // The speed is too low to reach the target at any angle; the direction stays at forward.
  if (discriminant < 0.0f) return false;
  const float root = std::sqrt(discriminant);
  // The smaller root gives the flat arc, the larger the high one. With speed 10, gravity 10 and a
  // level target 10 away the root is 0 and both give 45 degrees.
  const float theta = std::atan((highArc ? v2 + root : v2 - root) / (g * h));
  direction = Vector3(Vector3(d.x / h, 0.0f, d.z / h) * std::cos(theta) + Vector3::up() * std::sin(theta));
  return true;
}

}  // namespace Quorvel::Gameplay
