#pragma once
// A rigid body on a scene object. Its colliders are the enabled colliders on its object and
// on descendants that have no nearer body. The body reads and writes the physics pose; the
// object's transform follows it after each step (or shows the pose interpolated between the
// last two steps when interpolation is on). Writing the transform teleports the body at the
// next step or SyncTransforms.

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct BodyRec;
}

class RigidBody : public Component {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  // --- settings (kept while the body is out of the world) ------------------------------
  float Mass() const { return mass_; }
  void SetMass(float mass);  // values at or below 1e-7 become 1e-7
  // Any value >= 0; velocity shrinks by 1 / (1 + damping * dt) each step.
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  BodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(BodyInterpolation interpolation);
  CollisionDetection CollisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetection mode);
  BodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(BodyConstraints constraints);
  // Unset values follow the world's defaults.
  float MaxAngularSpeed() const;
  void SetMaxAngularSpeed(float radiansPerSecond);
  float MaxDepenetrationSpeed() const;
  void SetMaxDepenetrationSpeed(float speed);
  int SolverIterations() const;
  void SetSolverIterations(int iterations);  // at least 1
  int SolverVelocityIterations() const;
  void SetSolverVelocityIterations(int iterations);  // at least 1
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);

  // --- motion -------------------------------------------------------------------------
  // Zero while the body is out of the world. A kinematic body reports the velocity of its
  // last move and ignores writes.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& angularVelocity);
  // The physics pose of the object's origin (the transform's pose while out of the world).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Teleports now (body and transform), keeping the velocity.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  // Reaches the pose at the next step; a kinematic body moves there with the matching
  // velocity, so contacts see the motion.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  // A move of both to the pose the transform holds now. A kinematic body whose transform was
  // just set there travels by the move (its velocity shows) instead of being teleported, and
  // the step leaves that transform as written; an edit after the call teleports as ever.
  void MoveToTransform();
  Vector3 WorldCenterOfMass() const;
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces do nothing to a kinematic body or one out of the world. Impulse and
  // VelocityChange act at once; Force and Acceleration over the next step. Each wakes the
  // body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from center (moved down by upwardsModifier for the direction), scaled by
  // 1 - distance / radius from the centre of mass (full force for radius 0); bodies beyond
  // the radius are untouched.
  void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();  // also stops the body
  void WakeUp();
  bool IsSleeping() const;
  bool InWorld() const;

  // False only when an identity-rotation PhysicsWorld::OverlapBox with this axis-aligned box
  // (centre, half extents) reports none of the body's solid colliders (its triggers have bounds
  // of their own): the bounds the broadphase holds for the body, then each convex solid's bounds
  // at its pose, miss the box, as the overlap tests them, even while the broadphase lags the
  // pose. Ask after PrepareQueries, which moves it. True out of the world. Allocation-free.
  bool BroadphaseMeetsBox(const Vector3& center, const Vector3& halfExtents) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool detectCollisions_ = true;
  BodyInterpolation interpolation_ = BodyInterpolation::None;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  BodyConstraints constraints_ = BodyConstraints::None;
  std::optional<float> maxAngularSpeed_;
  std::optional<float> maxDepenetrationSpeed_;
  std::optional<int> solverIterations_;
  std::optional<int> solverVelocityIterations_;
  Fresh<physics_detail::BodyRec*> rec_;

  // Copies the damping and limits each step reads into the record, which keeps them beside
  // the body's other per-step fields.
  void ShareStepSettings();
};

}  // namespace engine
