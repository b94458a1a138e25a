/*
 * Turns a screen point into a physics query and returns the hits, or the interactables found on
 * the hit objects. The single-hit methods clear the caller's result, build the camera ray and ask
 * the current 3D or 2D world. The all-hits methods run through one helper that enlarges a shared
 * buffer until the results fit, and the interactable lookups are layered on top of both kinds. The
 * buffers are plain statics without locking, so calls that use them must not overlap across
 * threads.
 */
#include "input/manipulation/physics/PhysicsRaycastUtility.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/manipulation/physics/iPhysicsInteractable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

namespace {

// As 0 is widened to all layers, a caller cannot use it to ask for no layers at all.
std::uint32_t MaskOf(std::uint32_t mask) { return mask == 0 ? kAllLayers : mask; }

engine::Ray RayOf(const engine::Camera& camera, engine::Vector2 p) {
  return camera.ScreenPointToRay(engine::Vector3(p.x, p.y, 0.0f));
}

// The vector is built with 32 real elements rather than reserved capacity, because queries write
// through a span that covers its size. The 3D and 2D buffers are separate, so one result of each
// kind can be held at the same time.
std::vector<engine::RaycastHit>& Hits3D() {
  static std::vector<engine::RaycastHit> hits(PhysicsRaycastUtility::InitialHitCapacity);
  return hits;
}
std::vector<engine::RaycastHit2D>& Hits2D() {
  static std::vector<engine::RaycastHit2D> hits(PhysicsRaycastUtility::InitialHitCapacity);
  return hits;
}
// Only reserved, unlike the hit buffers: this list is filled with push_back and its size must
// equal the number of hits.
std::vector<iPhysicsInteractable*>& Interactables() {
  static std::vector<iPhysicsInteractable*> list = [] {
    std::vector<iPhysicsInteractable*> v;
    v.reserve(PhysicsRaycastUtility::InitialHitCapacity);
    return v;
  }();
  return list;
}

// Runs `query` into the buffer until it no longer fills it: every hit is kept.
template <class Hit, class Query>
std::span<const Hit> AllHits(std::vector<Hit>& buffer, Query query) {
  int n = query(std::span<Hit>(buffer));
  // A count equal to the buffer size may mean that hits were cut off, so it also triggers another
  // run: 32 hits in 32 slots grow the buffer to 64 and are queried again. The buffer must never
  // start empty, since doubling 0 would not end the loop. The larger size is kept for later calls.
  while (n >= static_cast<int>(buffer.size())) {
    buffer.resize(buffer.size() * 2);
    n = query(std::span<Hit>(buffer));
  }
  // Clamping keeps a negative count from turning into a huge length in the unsigned cast.
  return std::span<const Hit>(buffer.data(), static_cast<std::size_t>(std::max(0, n)));
}

}  // namespace

bool PhysicsRaycastUtility::RaycastFromScreen3D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                float maxDistance, std::uint32_t layerMask, engine::RaycastHit& hit) {
  // Cleared before the camera check, so a missing camera does not leave the caller with the
  // previous hit.
  hit = engine::RaycastHit();
  if (!camera) return false;
  const engine::Ray ray = RayOf(*camera, screenPosition);
  return engine::PhysicsWorld::Current().Raycast(ray.origin, ray.direction, hit, maxDistance, MaskOf(layerMask));
}

// Compares only the one hit the cast reports: a target that lies on the ray but is not that hit
// gives false. A null target gives false as well.
bool PhysicsRaycastUtility::RaycastHitsObject3D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                float maxDistance, std::uint32_t layerMask,
                                                const engine::Object* target) {
  engine::RaycastHit hit;
  return RaycastFromScreen3D(camera, screenPosition, maxDistance, layerMask, hit) && target && hit.object == target;
}

std::span<const engine::RaycastHit> PhysicsRaycastUtility::RaycastAllFromScreen3D(const engine::Camera* camera,
                                                                                  engine::Vector2 screenPosition,
                                                                                  float maxDistance,
                                                                                  std::uint32_t layerMask) {
  // A null camera gives an empty span and leaves the shared buffer, and any earlier span into it,
  // as it was.
  if (!camera) return {};
  const engine::Ray ray = RayOf(*camera, screenPosition);
  return AllHits(Hits3D(), [&](std::span<engine::RaycastHit> hits) {
    return engine::PhysicsWorld::Current().RaycastAll(ray.origin, ray.direction, hits, maxDistance, MaskOf(layerMask));
  });
}

// Follows the same ray as the plain raycast but sweeps a sphere of the given radius along it, so a
// near miss of the thin ray can still hit.
bool PhysicsRaycastUtility::SphereCastFromScreen3D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                   float maxDistance, std::uint32_t layerMask, float radius,
                                                   engine::RaycastHit& hit) {
  hit = engine::RaycastHit();
  if (!camera) return false;
  const engine::Ray ray = RayOf(*camera, screenPosition);
  return engine::PhysicsWorld::Current().SphereCast(ray.origin, radius, ray.direction, hit, maxDistance,
                                                    MaskOf(layerMask));
}

bool PhysicsRaycastUtility::RaycastFromScreen2D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                float maxDistance, std::uint32_t layerMask,
                                                engine::RaycastHit2D& hit) {
  hit = engine::RaycastHit2D();
  if (!camera) return false;
  const engine::Ray ray = RayOf(*camera, screenPosition);
  // The ray stays three-dimensional and is tested against the 2D world's colliders; the screen
  // point is not flattened to a world position first.
  return engine::PhysicsWorld2D::Current().GetRayIntersection(ray.origin, ray.direction, hit, maxDistance,
                                                              MaskOf(layerMask));
}

bool PhysicsRaycastUtility::RaycastHitsObject2D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                float maxDistance, std::uint32_t layerMask,
                                                const engine::Object* target) {
  engine::RaycastHit2D hit;
  return RaycastFromScreen2D(camera, screenPosition, maxDistance, layerMask, hit) && target && hit.object == target;
}

std::span<const engine::RaycastHit2D> PhysicsRaycastUtility::RaycastAllFromScreen2D(const engine::Camera* camera,
                                                                                    engine::Vector2 screenPosition,
                                                                                    float maxDistance,
                                                                                    std::uint32_t layerMask) {
  if (!camera) return {};
  const engine::Ray ray = RayOf(*camera, screenPosition);
  return AllHits(Hits2D(), [&](std::span<engine::RaycastHit2D> hits) {
    return engine::PhysicsWorld2D::Current().GetRayIntersectionAll(ray.origin, ray.direction, hits, maxDistance,
                                                                    MaskOf(layerMask));
  });
}

// Works from a point instead of a ray: the screen position becomes a world position, its z is
// dropped, and the circle is cast from there with a zero direction. It therefore tests around that
// spot rather than along the camera's view.
bool PhysicsRaycastUtility::CircleCastFromScreen2D(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                   float maxDistance, std::uint32_t layerMask, float radius,
                                                   engine::RaycastHit2D& hit) {
  hit = engine::RaycastHit2D();
  if (!camera) return false;
  const engine::Vector3 w = camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
  return engine::PhysicsWorld2D::Current().CircleCast(engine::Vector2(w.x, w.y), radius, engine::Vector2(), hit,
                                                      maxDistance, MaskOf(layerMask));
}

iPhysicsInteractable* PhysicsRaycastUtility::InteractableOn(const engine::Object* object) {
  return object ? object->GetComponent<iPhysicsInteractable>() : nullptr;
}

// Looks at one hit only. If that object carries no interactable the answer is null, and nothing
// else along the ray is tried. Null thus covers both a miss and a plain object. Any type other
// than Physics2D takes the 3D path.
iPhysicsInteractable* PhysicsRaycastUtility::GetInteractableFromScreen(const engine::Camera* camera,
                                                                       engine::Vector2 screenPosition, PhysicsType type,
                                                                       float maxDistance, std::uint32_t layerMask) {
  if (type == PhysicsType::Physics2D) {
    engine::RaycastHit2D hit;
    return RaycastFromScreen2D(camera, screenPosition, maxDistance, layerMask, hit) ? InteractableOn(hit.object)
                                                                                    : nullptr;
  }
  engine::RaycastHit hit;
  return RaycastFromScreen3D(camera, screenPosition, maxDistance, layerMask, hit) ? InteractableOn(hit.object)
                                                                                  : nullptr;
}

const std::vector<iPhysicsInteractable*>& PhysicsRaycastUtility::GetAllInteractablesFromScreen(
    const engine::Camera* camera, engine::Vector2 screenPosition, PhysicsType type, float maxDistance,
    std::uint32_t layerMask) {
  std::vector<iPhysicsInteractable*>& out = Interactables();
  // Drops the previous call's entries, so a null camera or a miss yields an empty list.
  out.clear();
  if (type == PhysicsType::Physics2D) {
    // This goes through the shared 2D hit buffer, so it also overwrites a span still held from
    // RaycastAllFromScreen2D; the 3D branch does the same to the 3D buffer. Entry i belongs to hit
    // i, and an object hit through two colliders appears twice, so callers must expect duplicates
    // as well as nulls.
    for (const engine::RaycastHit2D& h : RaycastAllFromScreen2D(camera, screenPosition, maxDistance, layerMask))
      out.push_back(InteractableOn(h.object));
  } else {
    for (const engine::RaycastHit& h : RaycastAllFromScreen3D(camera, screenPosition, maxDistance, layerMask))
      out.push_back(InteractableOn(h.object));
  }
  return out;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
