/*
 * Answers the questions the self-polling gestures have in common: which camera to use, whether a
 * screen point lies on an object, and whether and where to read the mouse. The functions keep no
 * state and read the engine's camera, physics world and input at each call.
 */
#include "input/gestures/LightweightSupport.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace CoreModules::InputManagerSystem::Lightweight::detail {

// The result is an empty handle when neither camera exists.
engine::Handle<engine::Camera> PickCamera(const engine::Handle<engine::Camera>& set) {
  if (set) return set;
  if (engine::Camera* main = engine::Camera::Main()) return engine::HandleOf(*main);
  return {};
}

bool IsOnObject(engine::Camera* camera, engine::Vector2 p, std::uint32_t layers, const engine::Object& self) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(p.x, p.y, 0.0f));
  engine::RaycastHit hit;
  // Only the reported hit is compared, by owner address, so another object's collider taking the
  // hit makes the test fail.
  return world->Raycast(ray.origin, ray.direction, hit, engine::Infinity, layers) && hit.collider &&
         &hit.collider->Owner() == &self;
}

bool MousePathRuns(bool mouseEnabled) {
  return mouseEnabled && !(engine::Input::SimulateMouseWithTouches() && engine::Input::TouchCount() > 0);
}

engine::Vector2 MousePoint() {
  const engine::Vector3 m = engine::Input::MousePosition();
  return {m.x, m.y};
}

engine::Vector3 NearWorldPoint(engine::Camera* camera, engine::Vector2 p) {
  return camera ? camera->ScreenToWorldPoint(engine::Vector3(p.x, p.y, camera->nearClipPlane)) : engine::Vector3::zero();
}

}  // namespace CoreModules::InputManagerSystem::Lightweight::detail
