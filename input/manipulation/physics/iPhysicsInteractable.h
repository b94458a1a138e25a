/*
 * Lets a host drive different kinds of touchable body through one abstract type, with queries that
 * are const and separate from the calls that change the interaction.
 */
#pragma once
// What every touchable body offers: its state, the host's pick-up, drag, release and reset
// calls (screen pixels), and its interaction events.

#include <cstdint>

#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "input/manipulation/physics/InteractionTypes.h"

namespace engine {
// Declarations suffice because the interface only returns references to these types.
class Object;
class Transform;
}  // namespace engine

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class iPhysicsInteractable {
 public:
  // Virtual, so deleting through an interface pointer runs the implementing class's destructor.
  virtual ~iPhysicsInteractable() = default;

  virtual InteractionState CurrentState() const = 0;
  virtual bool IsBeingDragged() const = 0;
  virtual bool CanInteract() const = 0;
  // The return type is qualified because the method's own name hides it inside the class.
  virtual PhysicsInteraction::PhysicsType PhysicsType() const = 0;

  virtual bool TryPickup(engine::Vector2 screenPosition) = 0;
  virtual void UpdateDrag(engine::Vector2 screenPosition) = 0;
  virtual void Release(engine::Vector2 screenPosition, engine::Vector2 velocity) = 0;
  virtual void ResetInteraction() = 0;

  virtual float InteractionRadius() const = 0;
  virtual std::uint32_t InteractionLayers() const = 0;
  virtual engine::Transform& Transform() const = 0;
  virtual engine::Object& GameObject() const = 0;

  // Returned as a mutable reference so that callers can add and remove their handlers.
  virtual engine::Event<iPhysicsInteractable&>& OnInteractionStarted() = 0;
  virtual engine::Event<iPhysicsInteractable&>& OnInteractionEnded() = 0;
  virtual engine::Event<InteractionState, InteractionState>& OnStateChanged() = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
