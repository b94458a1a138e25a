/*
 * Pulls a held body toward a world-space target and puts its physical properties back on release.
 * A pick-up records the start position, finds a first target, saves and alters the body, then
 * enters the Dragging state. From there OnDragUpdate moves the target while OnPhysicsStep acts on
 * the body, so input and physics meet in _targetPosition. Both ending a pick-up and a reset during
 * a drag go through RestorePhysicsProperties, which relies on the values saved at pick-up.
 */
#include "input/manipulation/physics/PhysicsDraggable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector2;
using engine::Vector3;

void PhysicsDraggable::SetDragForce(float value) { _dragForce = std::clamp(value, 0.1f, 100.0f); }
void PhysicsDraggable::SetMaxDragDistance(float value) { _maxDragDistance = std::max(0.1f, value); }

// A null config is stored but leaves the current settings untouched.
void PhysicsDraggable::SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config) {
  _config = std::move(config);
  if (_config) ApplyConfiguration(*_config);
}

void PhysicsDraggable::ApplyConfiguration(const PhysicsInteractionConfig& config) {
  ApplyInteractionSettings(config);
  _dragForce = config.dragForce;
  _dragDamping = config.dragDamping;
  _maxDragDistance = config.maxDragDistance;
  _dragMassMultiplier = config.dragMassMultiplier;
  _allowCollisionWhileDragging = config.allowCollisionWhileDragging;
  _dragPlane = config.dragPlane;
  _planeOffset = config.planeOffset;
}

void PhysicsDraggable::OnCreate() {
  // The config goes in before the base class does its own creation work, so that work runs with
  // the configured values.
  if (_config) ApplyConfiguration(*_config);
  BasePhysicsInteractable::OnCreate();
}

void PhysicsDraggable::ValidateConfiguration() {
  BasePhysicsInteractable::ValidateConfiguration();
  if (_dragForce < 0.1f) _dragForce = 0.1f;
}

// Measured to where the body is now, not to the target it is being pulled toward.
float PhysicsDraggable::GetCurrentDragDistance() const { return Vector3::Distance(_dragStartPosition, Position()); }

void PhysicsDraggable::OnPickupStarted(Vector2 screenPosition) {
  // This has to come first: the drag plane used by ScreenToWorldPosition on the next line passes
  // through this point.
  _dragStartPosition = Position();
  _targetPosition = ScreenToWorldPosition(screenPosition);
  SaveAndModifyPhysicsProperties();
  OnDragStarted.Invoke();
  // Listeners of OnDragStarted run before this change. OnPhysicsStep applies no pull until the
  // state is Dragging, by which time target and body are both prepared.
  ChangeState(InteractionState::Dragging);
}

Vector3 PhysicsDraggable::ScreenToWorldPosition(Vector2 screenPosition) const {
  engine::Camera* camera = _cachedCamera.Get();
  if (!camera) return Position();
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D)
    return BasePhysicsInteractable::ScreenToWorldPosition(screenPosition);
  Vector3 normal = Vector3::up();
  if (_dragPlane == PhysicsInteraction::DragPlane::XY) normal = Vector3::forward();
  else if (_dragPlane == PhysicsInteraction::DragPlane::YZ) normal = Vector3::right();
  // The plane passes through the pick-up point, shifted along its normal. With an XZ plane, a
  // start height of 0 and an offset of 2, a ray going straight down from height 10 gives t = (2 -
  // 10) / -1 = 8 and meets the plane at height 2.
  const Vector3 point = Vector3(_dragStartPosition + normal * _planeOffset);
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
  const float denom = Vector3::Dot(ray.direction, normal);
  // A ray almost parallel to the plane would divide by nearly zero, so the body's own position is
  // the fallback and no pull results.
  if (std::fabs(denom) < 1e-6f) return Position();
  const float t = Vector3::Dot(Vector3(point - ray.origin), normal) / denom;
  // Zero or negative t puts the plane at or behind the ray's origin; the negated test turns away
  // NaN as well.
  if (!(t > 0.0f)) return Position();
  return ray.GetPoint(t);
}

void PhysicsDraggable::SaveAndModifyPhysicsProperties() {
  if (!HasBody()) return;
  // A pick-up while already held keeps the originals saved by the first one.
  if (!_propertiesSaved) {
    if (engine::RigidBody* b = Body3D()) {
      _originalMass = b->Mass();
      _originalDrag = b->LinearDamping();
    } else if (engine::RigidBody2D* b2 = Body2D()) {
      _originalMass = b2->Mass();
      _originalDrag = b2->LinearDamping();
    }
    _wasKinematic = BodyKinematic();
    _propertiesSaved = true;
  }
  if (!_allowCollisionWhileDragging) {
    // With collisions off, the body is moved as a kinematic one, so mass and damping need no
    // change.
    SetBodyKinematic(true);
    return;
  }
  if (engine::RigidBody* b = Body3D()) {
    // Scaled from the saved mass, not the present one, so repeated pick-ups don't compound: a mass
    // of 2 with multiplier 0.5 is 1 after the first and still 1 after the second.
    b->SetMass(_originalMass * _dragMassMultiplier);
    b->SetLinearDamping(_dragDamping);
  } else if (engine::RigidBody2D* b2 = Body2D()) {
    b2->SetMass(_originalMass * _dragMassMultiplier);
    b2->SetLinearDamping(_dragDamping);
  }
}

// Does nothing unless values are saved, so a second call can't overwrite mass or damping set after
// the first.
void PhysicsDraggable::RestorePhysicsProperties() {
  if (!_propertiesSaved) return;
  _propertiesSaved = false;
  if (engine::RigidBody* b = Body3D()) {
    b->SetMass(_originalMass);
    b->SetLinearDamping(_originalDrag);
  } else if (engine::RigidBody2D* b2 = Body2D()) {
    b2->SetMass(_originalMass);
    b2->SetLinearDamping(_originalDrag);
  }
  if (BodyKinematic() != _wasKinematic) SetBodyKinematic(_wasKinematic);
}

void PhysicsDraggable::OnPhysicsStep() {
  if (_currentState == InteractionState::Dragging) ApplyDragForceInternal();
}

void PhysicsDraggable::ApplyDragForceInternal() {
  if (!HasBody()) return;
  if (BodyKinematic()) {
    // A kinematic body doesn't respond to forces, so it is moved straight to the target.
    if (engine::RigidBody* b = Body3D()) b->MovePosition(_targetPosition);
    else if (engine::RigidBody2D* b2 = Body2D()) b2->MovePosition(Vector2(_targetPosition.x, _targetPosition.y));
    return;
  }
  ApplyForce(PhysicsForceCalculator::CalculateDragForce(Position(), _targetPosition, GetCurrentVelocity(), _dragForce,
                                                        _dragDamping),
             PhysicsForceMode::Force);
}

void PhysicsDraggable::OnDragUpdate(Vector3 worldPosition) {
  Vector3 w = worldPosition;
  // A target beyond the limit is drawn back along the same direction: 20 units from the start with
  // a limit of 10 becomes 10 units. Listeners receive this limited point, not the raw one.
  if (Vector3::Distance(w, _dragStartPosition) > _maxDragDistance)
    w = Vector3(_dragStartPosition + PhysicsForceCalculator::Unit(Vector3(w - _dragStartPosition)) * _maxDragDistance);
  _targetPosition = w;
  OnDragging.Invoke(w);
}

void PhysicsDraggable::OnPickupEnded(Vector2 /*screenPosition*/, Vector2 /*velocity*/) {
  RestorePhysicsProperties();
  OnDragEnded.Invoke();
}

void PhysicsDraggable::OnInteractionReset() {
  if (_currentState == InteractionState::Dragging) RestorePhysicsProperties();
  _targetPosition = Position();
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
