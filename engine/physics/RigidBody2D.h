#pragma once
// A 2D rigid body moving in its object's x-y plane; rotation is about z, in degrees. Its
// colliders are the enabled 2D colliders on its object and on descendants without a
// nearer body. The transform follows the body after each step; writing the transform
// teleports the body at the next step or SyncTransforms.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld2D;

namespace physics_detail {
struct Body2DRec;
}

class RigidBody2D : public Component {
 public:
  RigidBody2D() = default;
  RigidBody2D(const RigidBody2D& other);
  ~RigidBody2D() override;

  BodyType2D BodyType() const { return type_; }
  void SetBodyType(BodyType2D type);
  float Mass() const { return mass_; }
  void SetMass(float mass);  // values at or below 1e-4 become 1e-4
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Velocity shrinks by 1 / (1 + damping * dt) each step.
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // World units per second; zero while out of the world.
  Vector2 Velocity() const;
  void SetVelocity(const Vector2& velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 Position() const;
  float Rotation() const;  // degrees
  void SetPosition(const Vector2& position);  // teleports now
  void SetRotation(float degrees);
  // Reach the pose at the next step; a kinematic body gets the velocity that takes it there.
  void MovePosition(const Vector2& position);
  void MoveRotation(float degrees);

  // Impulse and VelocityChange act at once; Force and Acceleration over the next step.
  // Torque is in world units squared; Acceleration and VelocityChange torques in degrees.
  void AddForce(const Vector2& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool InWorld() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;

  BodyType2D type_ = BodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool freezeRotation_ = false;
  Fresh<physics_detail::Body2DRec*> rec_;
};

}  // namespace engine
