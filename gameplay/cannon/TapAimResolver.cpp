/*
 * Turns a tap into a world point by ray: the nearest physics hit wins, and the bounding plane is
 * asked only when nothing was hit. A missing camera fails the call, while a missing plane matters
 * only for taps that hit nothing.
 */
#include "gameplay/cannon/TapAimResolver.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace Quorvel::Gameplay {

using engine::Vector3;

TapAimResolver::TapAimResolver(engine::Camera* camera, BoundingPlane* plane)
    : _camera(camera ? engine::HandleOf(*camera) : nullptr), _plane(plane ? engine::HandleOf(*plane) : nullptr) {}

bool TapAimResolver::TryResolve(const engine::Vector2& screenPosition, float surfaceClearance, Vector3& worldTarget) {
  worldTarget = Vector3::zero();
  engine::Camera* camera = _camera.Get();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
  const int count = engine::PhysicsWorld::Current().RaycastAll(
      ray.origin, ray.direction, _hits, MaxDistance, static_cast<std::uint32_t>(Core::GameLayers::AimTargetMask),
      engine::QueryTriggers::Ignore);
  if (count <= 0) {
    BoundingPlane* plane = _plane.Get();
    // A point on the plane is returned as the plane gives it, without the surface clearance.
    return plane && plane->TryRaycast(ray, worldTarget);
  }
  // The scan finds the smallest distance itself, so the order of the hits does not matter.
  const engine::RaycastHit* nearest = &_hits[0];
  for (int i = 1; i < count; ++i) {
    if (_hits[static_cast<std::size_t>(i)].distance < nearest->distance) nearest = &_hits[static_cast<std::size_t>(i)];
  }
  // A hit at height 1 on a level table with clearance 0.3 gives height 1.3; a negative clearance
  // counts as 0.
  worldTarget = Vector3(nearest->point + nearest->normal * std::max(0.0f, surfaceClearance));
  return true;
}

}  // namespace Quorvel::Gameplay
