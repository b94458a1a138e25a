#pragma once
// A touchable body pulled toward the finger's world point by a spring-damper force each
// physics step (or moved there, when kinematic while dragged). While dragged its mass and
// damping are changed; release (or a reset while dragged) gives back the values it had
// before the first pick-up, however often it was picked up meanwhile.

#include <memory>

#include "input/manipulation/physics/BasePhysicsInteractable.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsDraggable : public BasePhysicsInteractable {
 public:
  std::shared_ptr<PhysicsInteractionConfig> _config;
  float _dragForce = 10.0f;
  float _dragDamping = 5.0f;
  float _maxDragDistance = 10.0f;
  bool _allowCollisionWhileDragging = true;
  float _dragMassMultiplier = 0.5f;
  PhysicsInteraction::DragPlane _dragPlane = PhysicsInteraction::DragPlane::XZ;
  float _planeOffset = 0.0f;

  engine::Event<> OnDragStarted;
  engine::Event<> OnDragEnded;
  engine::Event<engine::Vector3> OnDragging;

  PhysicsDraggable() = default;
  PhysicsDraggable(const PhysicsDraggable&) = default;

  float DragForce() const { return _dragForce; }
  void SetDragForce(float value);  // 0.1 to 100
  float MaxDragDistance() const { return _maxDragDistance; }
  void SetMaxDragDistance(float value);  // at least 0.1
  void SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config);
  engine::Vector3 GetTargetPosition() const { return _targetPosition; }
  engine::Vector3 GetDragStartPosition() const { return _dragStartPosition; }
  float GetCurrentDragDistance() const;

 protected:
  const char* ClassName() const override { return "PhysicsDraggable"; }
  void OnCreate() override;
  void OnPhysicsStep() override;
  void ValidateConfiguration() override;
  void OnPickupStarted(engine::Vector2 screenPosition) override;
  void OnPickupEnded(engine::Vector2 screenPosition, engine::Vector2 velocity) override;
  void OnDragUpdate(engine::Vector3 worldPosition) override;
  void OnInteractionReset() override;

 private:
  void ApplyConfiguration(const PhysicsInteractionConfig& config);
  void ApplyDragForceInternal();
  void SaveAndModifyPhysicsProperties();
  void RestorePhysicsProperties();
  // The first target: the screen point on the drag plane.
  engine::Vector3 ScreenToWorldPosition(engine::Vector2 screenPosition) const;

  engine::Vector3 _targetPosition;
  engine::Vector3 _dragStartPosition;
  float _originalMass = 1.0f;
  float _originalDrag = 0.0f;
  bool _wasKinematic = false;
  bool _propertiesSaved = false;  // the originals above are held until restored
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
