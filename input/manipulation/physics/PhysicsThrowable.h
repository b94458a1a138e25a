#pragma once
// A touchable body that is held kinematic and follows the finger, records its velocity
// each frame in a ring, and on release is thrown with the ring's mean (or latest) velocity,
// optionally with spin. A thrown body is watched until it stops, then it is Idle again.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "input/manipulation/physics/BasePhysicsInteractable.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsThrowable : public BasePhysicsInteractable {
 public:
  std::shared_ptr<PhysicsInteractionConfig> _config;
  float _throwStrength = 1.0f;
  float _spinStrength = 0.5f;
  float _maxVelocity = 20.0f;
  float _maxDragDistance = 3.0f;
  float _dragSmoothness = 0.8f;
  int _velocityHistorySize = 5;
  bool _useVelocitySmoothing = true;

  engine::Event<> OnPickedUp;
  engine::Event<> OnThrown;
  engine::Event<> OnDropped;
  engine::Event<engine::Vector3> OnDragging;

  PhysicsThrowable() = default;
  PhysicsThrowable(const PhysicsThrowable& other);

  float ThrowStrength() const { return _throwStrength; }
  void SetThrowStrength(float value);  // 0.1 to 10
  float MaxVelocity() const { return _maxVelocity; }
  void SetMaxVelocity(float value);  // at least 0
  float SpinStrength() const { return _spinStrength; }
  void SetSpinStrength(float value);  // 0 to 5
  // A configuration handed over after creation cannot grow the ring beyond the size it was
  // made with; its history size is cut to that size.
  void SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config);
  engine::Vector3 GetTargetDragPosition() const { return _targetDragPosition; }
  engine::Vector3 GetDragStartPosition() const { return _dragStartPosition; }
  float GetCurrentDragDistance() const;
  engine::Vector3 GetAverageVelocity() const;
  int VelocitySampleCount() const { return _velocityHistoryCount; }
  int VelocityRingSize() const { return static_cast<int>(_velocityHistory.size()); }

 protected:
  const char* ClassName() const override { return "PhysicsThrowable"; }
  void OnCreate() override;
  void OnUpdate() override;
  void OnPickupStarted(engine::Vector2 screenPosition) override;
  void OnPickupEnded(engine::Vector2 screenPosition, engine::Vector2 velocity) override;
  void OnDragUpdate(engine::Vector3 worldPosition) override;
  void OnInteractionReset() override;
  void OnStateChangedInternal(InteractionState oldState, InteractionState newState) override;

 private:
  void ApplyConfiguration(const PhysicsInteractionConfig& config);
  void TrackVelocity();
  engine::Vector3 CalculateThrowVelocity() const;
  void ApplySpin(const engine::Vector3& velocity);
  engine::Routine CheckThrowComplete();
  // Entries of the ring in use: the configured size, never beyond what was allocated.
  int RingSize() const;

  engine::Vector3 _dragStartPosition;
  engine::Vector3 _targetDragPosition;
  engine::Vector3 _lastPosition;
  std::vector<engine::Vector3> _velocityHistory;
  int _velocityHistoryCount = 0;
  int _velocityHistoryIndex = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
