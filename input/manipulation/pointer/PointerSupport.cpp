/*
 * Answers questions about the primary pointer from the engine's input state, a camera and the
 * current physics worlds, and keeps no state of its own. Components read the phase and position
 * first, then pass that position to one of the hit tests or screen-to-world conversions. The hit
 * tests treat a missing camera or physics world as a miss, and the gravity getters fall back to
 * the engine's defaults.
 */
#include "input/manipulation/pointer/PointerSupport.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RaycastHit.h"

namespace CoreModules::InputManagerSystem::Pointer {

// Press and release are tested before held, so the frame of a change reports the change. If both
// are reported in one frame, Pressed wins.
PointerPhase PrimaryPointerPhase() {
  if (engine::Input::MouseDown(0)) return PointerPhase::Pressed;
  if (engine::Input::MouseUp(0)) return PointerPhase::Released;
  if (engine::Input::MouseHeld(0)) return PointerPhase::Held;
  return PointerPhase::None;
}

engine::Vector2 PrimaryPointerPosition() {
  const engine::Vector3 p = engine::Input::MousePosition();
  return engine::Vector2(p.x, p.y);
}

bool IsPointerOver3D(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self, float maxDistance) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
  engine::RaycastHit hit;
  // Comparing the nearest hit with self means that another collider in front of it blocks the
  // pointer.
  return world->Raycast(ray.origin, ray.direction, hit, maxDistance) && hit.object == &self;
}

bool IsPointerOver2DAtPoint(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self) {
  engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Vector3 p = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
  const engine::Collider2D* c = world->OverlapPoint(engine::Vector2(p.x, p.y), engine::Layers::DefaultRayMask);
  return c && &c->Owner() == &self;
}

bool IsPointerOver2DAlongRay(const engine::Camera* camera, engine::Vector2 screen, const engine::Object& self) {
  engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
  // Dropping z projects the camera ray onto the 2D physics plane, where the colliders live.
  const engine::Vector2 origin(ray.origin.x, ray.origin.y);
  engine::Vector2 direction(ray.direction.x, ray.direction.y);
  engine::RaycastHit2D hit;
  // A camera looking straight at the plane gives no direction in it: test the point itself.
  if (direction.sqrMagnitude() < 1e-12f) {
    const engine::Collider2D* c = world->OverlapPoint(origin, engine::Layers::DefaultRayMask);
    return c && &c->Owner() == &self;
  }
  return world->Raycast(origin, direction, hit) && hit.object == &self;
}

engine::Vector3 ScreenToWorldAtDepthOf(const engine::Camera& camera, engine::Vector2 screen, const engine::Vector3& worldPoint) {
  // Projecting the world point gives its depth, which is then reused for the pointer, so a dragged
  // object keeps its distance from the camera.
  const float depth = camera.WorldToScreenPoint(worldPoint).z;
  return camera.ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
}

engine::Vector3 ScreenToWorldOnZPlane(const engine::Camera& camera, engine::Vector2 screen, const engine::Vector3& onPlane) {
  const engine::Ray ray = camera.ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
  // Guards the division below against a ray almost parallel to the plane.
  if (std::fabs(ray.direction.z) < 0.00001f) return onPlane;
  // A ray from z = -10 whose direction has z = 0.5 reaches the plane z = 0 at distance 20.
  const float distance = (onPlane.z - ray.origin.z) / ray.direction.z;
  if (distance <= 0.0f) return onPlane;
  return ray.origin + ray.direction * distance;
}

engine::Vector3 SafeNormalize(const engine::Vector3& v) {
  const float m = v.magnitude();
  // Very short vectors give zero instead of a direction made of rounding noise, so callers can
  // test the result for zero.
  return m > 0.00001f ? v / m : engine::Vector3();
}

engine::Vector3 Gravity3D() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // Without a physics world the default still lets callers compute a falling path.
  return world ? world->Gravity() : engine::Vector3(0.0f, engine::PhysicsWorld::DefaultGravityY, 0.0f);
}

engine::Vector2 Gravity2D() {
  engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::CurrentOrNull();
  return world ? world->Gravity() : engine::Vector2(0.0f, engine::PhysicsWorld2D::DefaultGravityY);
}

}  // namespace CoreModules::InputManagerSystem::Pointer
