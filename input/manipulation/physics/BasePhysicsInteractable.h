#pragma once
// The base of the touchable bodies: the interaction state machine and its events, the
// pick-up ray against the object's own collider, screen-to-world conversion, and velocity
// and force access for a 3D or a 2D body. The concrete bodies fill in the pick-up, drag,
// release and reset steps.
//
// Hosts drive a body through TryPickup, UpdateDrag and Release (screen pixels). A
// TouchRouter on the body's object drives it too: the body is one of the router's feeds
// (the first finger that picks it up holds it; its moves drag, its lift releases with the
// finger's last velocity, a cancel releases with none).

#include <cstdint>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "input/gestures/TouchFeed.h"
#include "input/manipulation/physics/iPhysicsInteractable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

struct PhysicsInteractionConfig;

class BasePhysicsInteractable : public engine::Component, public iPhysicsInteractable, public iTouchFeed {
 public:
  // Settings.
  PhysicsInteraction::PhysicsType _physicsType = PhysicsInteraction::PhysicsType::Physics3D;
  std::uint32_t _interactionLayers = kAllLayers;
  float _interactionRadius = 1.0f;
  bool _cacheCamera = true;

  BasePhysicsInteractable() = default;
  BasePhysicsInteractable(const BasePhysicsInteractable& other);

  InteractionState CurrentState() const override { return _currentState; }
  bool IsBeingDragged() const override { return _currentState == InteractionState::Dragging; }
  bool CanInteract() const override { return _canInteract && Enabled(); }
  PhysicsInteraction::PhysicsType PhysicsType() const override { return _physicsType; }
  InteractionState PreviousState() const { return _previousState; }

  bool TryPickup(engine::Vector2 screenPosition) override;
  void UpdateDrag(engine::Vector2 screenPosition) override;
  void Release(engine::Vector2 screenPosition, engine::Vector2 velocity) override;
  void ResetInteraction() override;

  float InteractionRadius() const override { return _interactionRadius; }
  std::uint32_t InteractionLayers() const override { return _interactionLayers; }
  engine::Transform& Transform() const override { return engine::Component::Transform(); }
  engine::Object& GameObject() const override { return Owner(); }

  engine::Event<iPhysicsInteractable&>& OnInteractionStarted() override { return _onInteractionStarted; }
  engine::Event<iPhysicsInteractable&>& OnInteractionEnded() override { return _onInteractionEnded; }
  engine::Event<InteractionState, InteractionState>& OnStateChanged() override { return _onStateChanged; }

  // The camera of every conversion (the main camera at creation); a host may set another.
  engine::Camera* CachedCamera() const { return _cachedCamera.Get(); }
  void SetCamera(engine::Camera* camera);

  // The router's feed.
  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The class name of log messages.
  virtual const char* ClassName() const = 0;
  virtual void CacheComponents();
  virtual void ValidateConfiguration();
  virtual void OnPickupStarted(engine::Vector2 screenPosition) = 0;
  virtual void OnPickupEnded(engine::Vector2 screenPosition, engine::Vector2 velocity) = 0;
  virtual void OnDragUpdate(engine::Vector3 worldPosition) = 0;
  virtual void OnInteractionReset() = 0;
  virtual void OnStateChangedInternal(InteractionState /*oldState*/, InteractionState /*newState*/) {}

  void ChangeState(InteractionState newState);
  // The settings every body copies from a configuration: kind, layers, radius.
  void ApplyInteractionSettings(const PhysicsInteractionConfig& config);
  bool RaycastFromScreen(engine::Vector2 screenPosition, engine::RaycastHit& hit3D, engine::RaycastHit2D& hit2D);
  engine::Vector3 ScreenToWorldPosition(engine::Vector2 screenPosition) const;
  engine::Vector3 GetCurrentVelocity() const;
  // A velocity that is not finite never reaches the body: the body keeps the one it has.
  void SetVelocity(const engine::Vector3& velocity);
  void ApplyForce(const engine::Vector3& force, PhysicsForceMode forceMode);
  static engine::ForceMode ConvertForceMode(PhysicsForceMode mode);
  static engine::ForceMode ConvertForceMode2D(PhysicsForceMode mode);
  bool IsStopped() const;

  // The body of the configured kind, or null.
  engine::RigidBody* Body3D() const { return _physicsType == PhysicsInteraction::PhysicsType::Physics3D ? _cachedRigidbody.Get() : nullptr; }
  engine::RigidBody2D* Body2D() const { return _physicsType == PhysicsInteraction::PhysicsType::Physics2D ? _cachedRigidbody2D.Get() : nullptr; }
  bool HasBody() const { return Body3D() || Body2D(); }
  bool BodyKinematic() const;
  void SetBodyKinematic(bool kinematic);
  engine::Vector3 Position() const;

  engine::Handle<engine::Camera> _cachedCamera;
  engine::Handle<engine::RigidBody> _cachedRigidbody;
  engine::Handle<engine::RigidBody2D> _cachedRigidbody2D;
  InteractionState _currentState = InteractionState::Idle;
  InteractionState _previousState = InteractionState::Idle;
  bool _canInteract = true;

 private:
  engine::Event<iPhysicsInteractable&> _onInteractionStarted;
  engine::Event<iPhysicsInteractable&> _onInteractionEnded;
  engine::Event<InteractionState, InteractionState> _onStateChanged;
  // The router's finger holding the body, and its last move.
  int _touchFinger = 0;
  bool _touchHeld = false;
  engine::Vector2 _touchLast;
  float _touchTime = 0.0f;
  engine::Vector2 _touchVelocity;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
