/*
 * Turns screen positions into picking up, dragging and releasing one physics object, in 3D or 2D.
 * TryPickup casts a ray from the cached camera and accepts a hit on the owning object; UpdateDrag
 * then hands world positions to the derived class, and Release returns the state to Idle and
 * reports the end. The FeedTouch methods wrap these three calls for one finger and measure its
 * velocity. This base sets the states PickedUp and Idle itself, so a derived class must call
 * ChangeState with Dragging before UpdateDrag forwards anything.
 */
#include "input/manipulation/physics/BasePhysicsInteractable.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPickupDistance = 50.0f;
// Infinity or NaN in one component is enough to reject the whole vector.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Copies settings, not the running interaction: the copy starts Idle, with no listeners, no held
// finger and empty camera and body handles, which CacheComponents fills when the copy is created.
BasePhysicsInteractable::BasePhysicsInteractable(const BasePhysicsInteractable& other)
    : engine::Component(other),
      iPhysicsInteractable(),
      iTouchFeed(),
      _physicsType(other._physicsType),
      _interactionLayers(other._interactionLayers),
      _interactionRadius(other._interactionRadius),
      _cacheCamera(other._cacheCamera) {}

void BasePhysicsInteractable::OnCreate() {
  // Must come before the validation, which disables the component when no camera has been cached.
  CacheComponents();
  ValidateConfiguration();
}

void BasePhysicsInteractable::OnEnable() { _canInteract = true; }

void BasePhysicsInteractable::OnDisable() {
  // Cleared before the release, so a listener of the end event that calls TryPickup at once is
  // refused.
  _canInteract = false;
  if (_currentState == InteractionState::Dragging) Release(Vector2(), Vector2());
}

void BasePhysicsInteractable::SetCamera(engine::Camera* camera) {
  // Null empties the handle: pick-ups then fail and ScreenToWorldPosition returns the object's own
  // position.
  _cachedCamera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
}

// Looks up the body of the configured kind alone. If the kind changes afterwards, Body3D and
// Body2D return null for the new kind until this runs again.
void BasePhysicsInteractable::CacheComponents() {
  if (_cacheCamera) SetCamera(engine::Camera::Main());
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
    if (auto* b = Owner().GetComponent<engine::RigidBody2D>()) _cachedRigidbody2D = engine::HandleOf(*b);
  } else if (auto* b = Owner().GetComponent<engine::RigidBody>()) {
    _cachedRigidbody = engine::HandleOf(*b);
  }
}

void BasePhysicsInteractable::ValidateConfiguration() {
  if (_cachedCamera.Get()) return;
  InputManagerSystemLog::Error(std::string("[") + ClassName() + "] Camera not found! Component will not work.", this);
  // A later SetCamera stores the camera but does not enable the component again.
  SetEnabled(false);
}

void BasePhysicsInteractable::ApplyInteractionSettings(const PhysicsInteractionConfig& config) {
  _physicsType = config.physicsType;
  _interactionLayers = config.interactionLayers;
  _interactionRadius = config.interactionRadius;
}

void BasePhysicsInteractable::ChangeState(InteractionState newState) {
  // Setting the current state again is silent, so listeners hear of real transitions only.
  if (newState == _currentState) return;
  const InteractionState old = _currentState;
  _previousState = _currentState;
  _currentState = newState;
  _onStateChanged.Invoke(old, newState);
  OnStateChangedInternal(_previousState, _currentState);
}

// Reports true only when the ray's hit is the owner itself; a hit on another object, such as one
// standing in front, refuses the pick-up. The derived step runs before the started event, so
// listeners find its setup done.
bool BasePhysicsInteractable::TryPickup(Vector2 screenPosition) {
  if (!_canInteract || !Enabled()) return false;
  engine::RaycastHit hit3D;
  engine::RaycastHit2D hit2D;
  if (!RaycastFromScreen(screenPosition, hit3D, hit2D)) return false;
  const engine::Object* hitObject = _physicsType == PhysicsInteraction::PhysicsType::Physics2D ? hit2D.object : hit3D.object;
  if (!hitObject || hitObject != &Owner()) return false;
  ChangeState(InteractionState::PickedUp);
  OnPickupStarted(screenPosition);
  _onInteractionStarted.Invoke(*this);
  return true;
}

bool BasePhysicsInteractable::RaycastFromScreen(Vector2 screenPosition, engine::RaycastHit& hit3D,
                                                engine::RaycastHit2D& hit2D) {
  // Both results are cleared first, so a failed cast leaves no stale object for the caller to
  // read.
  hit3D = engine::RaycastHit();
  hit2D = engine::RaycastHit2D();
  engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D)
    return engine::PhysicsWorld2D::Current().GetRayIntersection(ray.origin, ray.direction, hit2D, kPickupDistance,
                                                                _interactionLayers);
  return engine::PhysicsWorld::Current().Raycast(ray.origin, ray.direction, hit3D, kPickupDistance, _interactionLayers);
}

void BasePhysicsInteractable::UpdateDrag(Vector2 screenPosition) {
  if (_currentState != InteractionState::Dragging) return;
  OnDragUpdate(ScreenToWorldPosition(screenPosition));
}

// Projects a screen point to where the dragged object should go. With no camera or no usable
// intersection it returns the current position, so the drag target stays put instead of jumping.
Vector3 BasePhysicsInteractable::ScreenToWorldPosition(Vector2 screenPosition) const {
  const Vector3 position = Position();
  engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return position;
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
    // For a camera looking along +z, this is the distance to the plane z = 0: a camera at z = -10
    // gives 10. The object's own z is put back afterwards, so a 2D drag never changes depth.
    const float depth = -camera->Transform().position().z;
    const Vector3 w = camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, depth));
    return Vector3(w.x, w.y, position.z);
  }
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
  // The 3D drag moves on the horizontal plane through the object. With the ray starting at (0, 10,
  // 0) along (0, -0.8, 0.6) and the object at height 2, denom is -0.8 and t is -8 / -0.8 = 10,
  // giving (0, 2, 6).
  const float denom = Vector3::Dot(ray.direction, Vector3::up());
  // A ray nearly parallel to the plane would divide by almost zero and throw the target far away.
  if (std::fabs(denom) < 1e-6f) return position;
  const float t = Vector3::Dot(Vector3(position - ray.origin), Vector3::up()) / denom;
  // Rejects a plane behind the ray's origin; written as a negation, it rejects a NaN t as well.
  if (!(t > 0.0f)) return position;
  return ray.GetPoint(t);
}

void BasePhysicsInteractable::Release(Vector2 screenPosition, Vector2 velocity) {
  if (_currentState != InteractionState::PickedUp && _currentState != InteractionState::Dragging) return;
  // Idle is set before the callbacks, so a nested Release returns at the check above, and a state
  // that OnPickupEnded sets is not overwritten here.
  ChangeState(InteractionState::Idle);
  OnPickupEnded(screenPosition, velocity);
  _onInteractionEnded.Invoke(*this);
}

void BasePhysicsInteractable::ResetInteraction() {
  // Runs before the state change, so the derived class can still read which state it is leaving.
  // The ended event is not raised on this path.
  OnInteractionReset();
  ChangeState(InteractionState::Idle);
  _canInteract = true;
}

Vector3 BasePhysicsInteractable::Position() const { return Owner().Transform().position(); }

// Without a body the result is zero, which IsStopped reads as stopped.
Vector3 BasePhysicsInteractable::GetCurrentVelocity() const {
  if (engine::RigidBody* b = Body3D()) return b->Velocity();
  if (engine::RigidBody2D* b = Body2D()) {
    const Vector2 v = b->Velocity();
    return Vector3(v.x, v.y, 0.0f);
  }
  return Vector3();
}

void BasePhysicsInteractable::SetVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) return;
  if (engine::RigidBody* b = Body3D()) b->SetVelocity(velocity);
  else if (engine::RigidBody2D* b2 = Body2D()) b2->SetVelocity(Vector2(velocity.x, velocity.y));
}

engine::ForceMode BasePhysicsInteractable::ConvertForceMode(PhysicsForceMode mode) {
  switch (mode) {
    case PhysicsForceMode::Impulse:
      return engine::ForceMode::Impulse;
    case PhysicsForceMode::VelocityChange:
      return engine::ForceMode::VelocityChange;
    case PhysicsForceMode::Acceleration:
      return engine::ForceMode::Acceleration;
    default:
      return engine::ForceMode::Force;
  }
}

engine::ForceMode BasePhysicsInteractable::ConvertForceMode2D(PhysicsForceMode mode) {
  // Modes other than Impulse all map to Force here.
  return mode == PhysicsForceMode::Impulse ? engine::ForceMode::Impulse : engine::ForceMode::Force;
}

void BasePhysicsInteractable::ApplyForce(const Vector3& force, PhysicsForceMode forceMode) {
  // The squared limit 0.0001 drops forces shorter than 0.01. NaN passes that comparison, so the
  // finite test is needed too.
  if (force.sqrMagnitude() < 0.0001f || !Finite(force)) return;
  if (engine::RigidBody* b = Body3D()) b->AddForce(force, ConvertForceMode(forceMode));
  else if (engine::RigidBody2D* b2 = Body2D()) b2->AddForce(Vector2(force.x, force.y), ConvertForceMode2D(forceMode));
}

// Compares squares: 0.25 means a speed below 0.5.
bool BasePhysicsInteractable::IsStopped() const { return GetCurrentVelocity().sqrMagnitude() < 0.25f; }

bool BasePhysicsInteractable::BodyKinematic() const {
  if (engine::RigidBody* b = Body3D()) return b->IsKinematic();
  if (engine::RigidBody2D* b = Body2D()) return b->BodyType() == engine::BodyType2D::Kinematic;
  return false;
}

void BasePhysicsInteractable::SetBodyKinematic(bool kinematic) {
  if (engine::RigidBody* b = Body3D()) b->SetKinematic(kinematic);
  else if (engine::RigidBody2D* b2 = Body2D())
    b2->SetBodyType(kinematic ? engine::BodyType2D::Kinematic : engine::BodyType2D::Dynamic);
}

// --- the router's feed ----------------------------------------------------------------------

void BasePhysicsInteractable::FeedTouchBegan(int fingerID, Vector2 position) {
  // The first finger to pick the body up keeps it. A finger that misses claims nothing, so another
  // can still try.
  if (_touchHeld) return;
  if (!TryPickup(position)) return;
  _touchHeld = true;
  _touchFinger = fingerID;
  _touchLast = position;
  _touchTime = engine::Time::Now();
  // A touch that lifts without moving therefore releases with zero velocity.
  _touchVelocity = Vector2();
}

void BasePhysicsInteractable::FeedTouchMoved(int fingerID, Vector2 position) {
  if (!_touchHeld || fingerID != _touchFinger) return;
  const float now = engine::Time::Now();
  const float dt = now - _touchTime;
  // Velocity covers the latest step alone, not an average: 30 pixels in 0.02 seconds gives 1500
  // pixels per second.
  if (dt > 0.0f) _touchVelocity = Vector2((position - _touchLast) / dt);  // a stopped clock keeps the last
  _touchLast = position;
  _touchTime = now;
  UpdateDrag(position);
}

void BasePhysicsInteractable::FeedTouchEnded(int fingerID, Vector2 position) {
  if (!_touchHeld || fingerID != _touchFinger) return;
  // Let go before Release, so a listener of the ended event can already start a new touch.
  _touchHeld = false;
  Release(position, _touchVelocity);
}

void BasePhysicsInteractable::FeedTouchCanceled(int fingerID, Vector2 position) {
  if (!_touchHeld || fingerID != _touchFinger) return;
  _touchHeld = false;
  Release(position, Vector2());
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
