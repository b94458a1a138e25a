/*
 * Declares components that a scene configures through public handles and settings, and that then
 * run on their own from the frame update. Their private state carries one stroke from press to
 * release, so each follows a single pointer. Tracked speeds are in screen pixels per second, and
 * the multipliers turn them into impulses.
 */
#pragma once
// Six samples that feed the two motion trackers by hand from the primary pointer each
// frame: a live readout with a direction arrow, a pick-up-and-throw of spawned bodies, a
// four-way swipe detector, an inertia glide, a position predictor and a drag-and-throw of
// a body under the pointer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiText.h"
#include "input/gestures/FingerKinematics.h"
#include "input/gestures/VelocityTrackerInput.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::FingerKinematics;
using CoreModules::InputManagerSystem::VelocityTrackerInput;

class BasicKinematicsExample : public engine::Component {
 public:
  engine::Handle<engine::UiText> _debugText;
  // Turned along the motion and shown once the speed passes 10 px/s; hidden on release.
  engine::Handle<engine::Object> _velocityIndicator;

  bool IsDragging() const { return _isDragging; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void RefreshReadout();
  void ResetReadout();
  engine::Handle<FingerKinematics> _kinematics;
  bool _isDragging = false;
  // Stays -1 until the first press, then 0.
  int _activeFingerId = -1;
};

class ThrowingMechanic : public engine::Component {
 public:
  // Impulse for each px/s of finger speed; the vertical share is halved.
  float _forceMultiplier = 0.01f;
  // A fixed upward impulse added to every throw, even one with no finger speed.
  float _upwardModifier = 2.0f;
  engine::Handle<engine::Object> _objectToThrow;  // a template with a rigid body
  engine::Handle<engine::Object> _spawnPoint;

  void SpawnNewObject();
  // Still names the thrown body until the next spawn replaces it.
  engine::Handle<engine::RigidBody> CurrentObject() const { return _currentObject; }
  bool IsHolding() const { return _isHolding; }

 protected:
  void OnCreate() override;
  void OnStart() override { SpawnNewObject(); }
  void OnUpdate() override;

 private:
  void Throw();
  engine::Handle<FingerKinematics> _kinematics;
  engine::Handle<engine::RigidBody> _currentObject;
  bool _isHolding = false;
  int _fingerId = 0;
};

class SwipeDetector : public engine::Component {
 public:
  // Compared with the speed of the last sample before the release, not with the stroke's average.
  float _minSwipeSpeed = 1000.0f;
  float _minSwipeDistance = 50.0f;
  // A release raises at most one of these.
  engine::Event<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void DetectSwipe(engine::Vector2 endPosition);
  engine::Handle<FingerKinematics> _kinematics;
  engine::Vector2 _startPos;
  float _startTime = 0.0f;
  int _fingerId = 0;
};

class InertiaScrollExample : public engine::Component {
 public:
  // The share of the velocity lost per second, applied frame by frame.
  float _friction = 2.0f;
  float _minSpeed = 10.0f;

  // In world units per second; zero while dragging.
  engine::Vector3 Velocity() const { return _velocity; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Handle<VelocityTrackerInput> _tracker;
  bool _isDragging = false;
  engine::Vector3 _velocity;
};

class MovementPredictor : public engine::Component {
 public:
  // May be left empty: OnCreate then uses the owner's tracker or adds one.
  engine::Handle<VelocityTrackerInput> _tracker;
  engine::Handle<engine::Object> _cursor, _predictedCursor;
  engine::Handle<engine::LineRenderer> _trail;

  static engine::Vector3 GetWorldPos(engine::Vector2 screenPos);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

class VelocityThrowExample : public engine::Component {
 public:
  engine::Handle<VelocityTrackerInput> _tracker;
  float _forceMultiplier = 0.05f;
  // Limits the length of the whole impulse, not each axis.
  float _maxForce = 20.0f;

  // The impulse a release at this screen velocity gives.
  engine::Vector3 ThrowImpulse(engine::Vector2 velocity) const;
  bool IsDragging() const { return _isDragging; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool PointerOnOwnCollider() const;
  engine::Handle<engine::RigidBody> _rb;
  bool _isDragging = false;
  engine::Vector3 _screenPoint;
  // From the grabbed point to the body's position, fixed at the press.
  engine::Vector3 _offset;
};

}  // namespace Samples::Interaction
