/*
 * Turns a drag into a throw by way of a small ring of velocity samples. A pickup records the start
 * position and restarts the ring, updates add samples while the state is Dragging, and drag calls
 * move the body within a limited distance of the start. Release reads the samples and chooses
 * between a throw and a drop at a fixed speed limit. Entering Throwing starts a routine that polls
 * the body until it rests. The ring is allocated in OnCreate, so nothing is recorded before that
 * has run.
 */
#include "input/manipulation/physics/PhysicsThrowable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector2;
using engine::Vector3;

// The ring, its counters and the drag positions are left out, so a copy has an empty ring and
// records nothing until its own OnCreate allocates one.
PhysicsThrowable::PhysicsThrowable(const PhysicsThrowable& other)
    : BasePhysicsInteractable(other),
      _config(other._config),
      _throwStrength(other._throwStrength),
      _spinStrength(other._spinStrength),
      _maxVelocity(other._maxVelocity),
      _maxDragDistance(other._maxDragDistance),
      _dragSmoothness(other._dragSmoothness),
      _velocityHistorySize(other._velocityHistorySize),
      _useVelocitySmoothing(other._useVelocitySmoothing),
      OnPickedUp(other.OnPickedUp),
      OnThrown(other.OnThrown),
      OnDropped(other.OnDropped),
      OnDragging(other.OnDragging) {}

void PhysicsThrowable::SetThrowStrength(float value) { _throwStrength = std::clamp(value, 0.1f, 10.0f); }
void PhysicsThrowable::SetMaxVelocity(float value) { _maxVelocity = std::max(0.0f, value); }
void PhysicsThrowable::SetSpinStrength(float value) { _spinStrength = std::clamp(value, 0.0f, 5.0f); }

void PhysicsThrowable::SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config) {
  _config = std::move(config);
  // Passing null drops the configuration but leaves the values it last set in place.
  if (!_config) return;
  ApplyConfiguration(*_config);
  // Before OnCreate the ring is empty and the size stays as configured, because the allocation
  // reads it. Afterwards a ring of 5 with a configured size of 8 gives 5.
  if (!_velocityHistory.empty()) _velocityHistorySize = std::min(_velocityHistorySize, VelocityRingSize());
}

void PhysicsThrowable::ApplyConfiguration(const PhysicsInteractionConfig& config) {
  ApplyInteractionSettings(config);
  _throwStrength = config.throwStrength;
  _spinStrength = config.spinStrength;
  _maxVelocity = config.maxThrowVelocity;
  _velocityHistorySize = config.velocityHistorySize;
  _useVelocitySmoothing = config.useVelocitySmoothing;
}

void PhysicsThrowable::OnCreate() {
  // Must come before the allocation below, since it can change _velocityHistorySize.
  if (_config) ApplyConfiguration(*_config);
  BasePhysicsInteractable::OnCreate();
  _velocityHistory.assign(static_cast<std::size_t>(std::max(1, _velocityHistorySize)), Vector3());
  _velocityHistoryCount = 0;
  _velocityHistoryIndex = 0;
}

// The inner max keeps the upper bound at 1 or more, because std::clamp needs ordered bounds even
// when the ring is empty. The result can thus be 1 with no storage, so TrackVelocity tests for an
// empty ring first.
int PhysicsThrowable::RingSize() const { return std::clamp(_velocityHistorySize, 1, std::max(1, VelocityRingSize())); }

float PhysicsThrowable::GetCurrentDragDistance() const { return Vector3::Distance(_dragStartPosition, Position()); }

Vector3 PhysicsThrowable::GetAverageVelocity() const {
  // A mean does not depend on the order of the samples, so the write index is not needed here.
  const int n = std::min(_velocityHistoryCount, VelocityRingSize());
  if (n == 0) return Vector3();
  Vector3 sum;
  for (int i = 0; i < n; ++i) sum = Vector3(sum + _velocityHistory[static_cast<std::size_t>(i)]);
  return Vector3(sum / static_cast<float>(n));
}

void PhysicsThrowable::OnPickupStarted(Vector2 /*screenPosition*/) {
  // Setting both makes the first sample measure from this pickup and not from where an earlier
  // drag ended.
  _dragStartPosition = _lastPosition = Position();
  // Old samples stay in memory, but a count of 0 keeps them out of later results.
  _velocityHistoryCount = _velocityHistoryIndex = 0;
  SetBodyKinematic(true);
  OnPickedUp.Invoke();
  ChangeState(InteractionState::Dragging);
}

void PhysicsThrowable::OnUpdate() {
  if (_currentState == InteractionState::Dragging) TrackVelocity();
}

void PhysicsThrowable::TrackVelocity() {
  if (_velocityHistory.empty()) return;
  const float dt = engine::Time::DeltaTime();
  const Vector3 position = Position();
  // A frame with the clock standing still gives no sample: the ring keeps what it has.
  if (!(dt > 0.0f)) return;
  // Moving 0.1 units in 0.02 seconds gives a sample of 5 units per second.
  const Vector3 sample = Vector3((position - _lastPosition) / dt);
  // Stored before the finite check, so a rejected step is not measured a second time in the next
  // frame.
  _lastPosition = position;
  // A single NaN or infinity would spoil the mean for as long as it stayed in the ring.
  if (!std::isfinite(sample.x) || !std::isfinite(sample.y) || !std::isfinite(sample.z)) return;
  const int size = RingSize();
  // The size can shrink during a drag and leave the index past the part still in use.
  if (_velocityHistoryIndex >= size) _velocityHistoryIndex = 0;
  _velocityHistory[static_cast<std::size_t>(_velocityHistoryIndex)] = sample;
  _velocityHistoryIndex = (_velocityHistoryIndex + 1) % size;
  _velocityHistoryCount = std::min(_velocityHistoryCount + 1, size);
}

void PhysicsThrowable::OnDragUpdate(Vector3 worldPosition) {
  Vector3 w = worldPosition;
  // With a limit of 3, a pointer 5 units from the start gives a target 3 units away in the same
  // direction.
  if (Vector3::Distance(w, _dragStartPosition) > _maxDragDistance)
    w = Vector3(_dragStartPosition + PhysicsForceCalculator::Unit(Vector3(w - _dragStartPosition)) * _maxDragDistance);
  _targetDragPosition = w;
  engine::Transform& t = Transform();
  if (_dragSmoothness > 0.0f) {
    // A smoothness of 0.8 covers 20 percent of the remaining distance per call; at 1 or more the
    // body stays where it is.
    const float f = std::clamp(1.0f - _dragSmoothness, 0.0f, 1.0f);
    t.SetPosition(Vector3(t.position() + (w - t.position()) * f));
  } else {
    t.SetPosition(w);
  }
  OnDragging.Invoke(w);
}

Vector3 PhysicsThrowable::CalculateThrowVelocity() const {
  const int size = RingSize();
  const int count = std::min(_velocityHistoryCount, size);
  // Without samples the throw is derived from the pull between the drag start and the current
  // position.
  if (count == 0)
    return PhysicsForceCalculator::CalculateThrowVelocity(_dragStartPosition, Position(), _throwStrength, _maxVelocity);
  if (_useVelocitySmoothing)
    return PhysicsForceCalculator::CalculateSmoothedThrowVelocity(_velocityHistory, count, _throwStrength, _maxVelocity);
  // The index names the next slot to write, so the newest sample is one behind it. With size 5 and
  // index 0, -1 % 5 is -1 in C++, and adding 5 gives slot 4.
  const int latest = ((_velocityHistoryIndex - 1) % size + size) % size;
  return PhysicsForceCalculator::ClampLength(
      Vector3(_velocityHistory[static_cast<std::size_t>(latest)] * _throwStrength), _maxVelocity);
}

void PhysicsThrowable::ApplySpin(const Vector3& velocity) {
  const Vector3 torque = PhysicsForceCalculator::CalculateSpinTorque(velocity, _spinStrength);
  // A 2D body turns only about the z axis, so it receives just that component.
  if (engine::RigidBody* b = Body3D()) b->AddTorque(torque, engine::ForceMode::Impulse);
  else if (engine::RigidBody2D* b2 = Body2D()) b2->AddTorque(torque.z, engine::ForceMode::Impulse);
}

void PhysicsThrowable::OnPickupEnded(Vector2 /*screenPosition*/, Vector2 /*velocity*/) {
  // The release velocity passed in is ignored; the throw comes from the motion tracked in world
  // space.
  const Vector3 v = CalculateThrowVelocity();
  SetBodyKinematic(false);
  // Exactly 1 unit per second still counts as a drop.
  if (v.magnitude() > 1.0f) {
    SetVelocity(v);
    if (_spinStrength > 0.0f) ApplySpin(v);
    OnThrown.Invoke();
    ChangeState(InteractionState::Throwing);
  } else {
    SetVelocity(Vector3());
    OnDropped.Invoke();
    ChangeState(InteractionState::Idle);
  }
}

void PhysicsThrowable::OnInteractionReset() {
  SetVelocity(Vector3());
  _velocityHistoryCount = _velocityHistoryIndex = 0;
  // Only a held body was made kinematic by the pickup, so other states leave that setting alone.
  if (_currentState == InteractionState::PickedUp || _currentState == InteractionState::Dragging)
    SetBodyKinematic(false);
}

void PhysicsThrowable::OnStateChangedInternal(InteractionState /*oldState*/, InteractionState newState) {
  if (newState == InteractionState::Throwing) StartRoutine(CheckThrowComplete());
}

engine::Routine PhysicsThrowable::CheckThrowComplete() {
  // The first wait keeps a body that has barely begun to move from being taken for one at rest.
  co_await engine::WaitSeconds(0.5f);
  for (;;) {
    // Checked after each wait, since a new pickup or a reset may have ended the throw meanwhile.
    if (_currentState != InteractionState::Throwing) co_return;
    if (IsStopped()) {
      ChangeState(InteractionState::Idle);
      co_return;
    }
    co_await engine::WaitSeconds(0.1f);
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
