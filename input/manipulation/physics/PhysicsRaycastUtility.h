#pragma once
// Screen-ray queries for the touch physics: the camera's ray through a screen point (pixels)
// against 3D or 2D colliders. A layer mask of 0 means every layer. The all-hits queries and
// the interactable lists fill buffers this class owns and refills on the next call; read them
// before asking again. They return every hit: a full buffer grows and the query runs again,
// so only a ray through more colliders than ever before allocates.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit.h"
#include "input/manipulation/physics/InteractionTypes.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class iPhysicsInteractable;

class PhysicsRaycastUtility {
 public:
  // Hits the all-hits buffers hold before they first grow.
  static constexpr int InitialHitCapacity = 32;

  static bool RaycastFromScreen3D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                  std::uint32_t layerMask, engine::RaycastHit& hit);
  static bool RaycastHitsObject3D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                  std::uint32_t layerMask, const engine::Object* target);
  static std::span<const engine::RaycastHit> RaycastAllFromScreen3D(const engine::Camera* camera,
                                                                    engine::Vector2 screenPosition, float maxDistance,
                                                                    std::uint32_t layerMask);
  static bool SphereCastFromScreen3D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                     std::uint32_t layerMask, float radius, engine::RaycastHit& hit);
  static bool RaycastFromScreen2D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                  std::uint32_t layerMask, engine::RaycastHit2D& hit);
  static bool RaycastHitsObject2D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                  std::uint32_t layerMask, const engine::Object* target);
  static std::span<const engine::RaycastHit2D> RaycastAllFromScreen2D(const engine::Camera* camera,
                                                                      engine::Vector2 screenPosition,
                                                                      float maxDistance, std::uint32_t layerMask);
  static bool CircleCastFromScreen2D(const engine::Camera* camera, engine::Vector2 screenPosition, float maxDistance,
                                     std::uint32_t layerMask, float radius, engine::RaycastHit2D& hit);
  static iPhysicsInteractable* GetInteractableFromScreen(const engine::Camera* camera, engine::Vector2 screenPosition,
                                                         PhysicsType type, float maxDistance, std::uint32_t layerMask);
  // One entry per hit, null where the hit object has no interactable.
  static const std::vector<iPhysicsInteractable*>& GetAllInteractablesFromScreen(const engine::Camera* camera,
                                                                                 engine::Vector2 screenPosition,
                                                                                 PhysicsType type, float maxDistance,
                                                                                 std::uint32_t layerMask);
  // The interactable on an object, or null.
  static iPhysicsInteractable* InteractableOn(const engine::Object* object);
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
