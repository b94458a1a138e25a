#pragma once
// A wheel of a car built the raycast-vehicle way: it sits on a child object of the car's
// rigid body (the body on the nearest ancestor), casts a ray down the body's up axis each
// physics step, and where the ray meets the ground pushes the body with its suspension
// spring and damper, drives it with the motor torque, holds it back with the brake torque
// and keeps it from sliding sideways, each within the grip of the tyre (friction times the
// load). The steer angle turns the wheel about the body's up axis. The wheel itself has no
// collider; the body's own colliders never stop its ray.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector.h"

namespace engine {

class RigidBody;

class WheelCollider : public Component {
 public:
  float radius = 0.35f;
  float suspensionDistance = 0.3f;  // the spring's travel below the wheel's mount
  float suspensionSpring = 35000.0f;
  float suspensionDamper = 4500.0f;
  float forwardFriction = 1.0f;    // grip along the wheel, times the load
  float sidewaysFriction = 1.0f;   // grip across it
  float rollInfluence = 0.1f;      // 0: grip forces act at the body's centre-of-mass height
  std::uint32_t groundMask = Layers::Everything;

  float SteerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees);  // any finite value
  float MotorTorque() const { return motorTorque_; }
  void SetMotorTorque(float torque);  // positive drives forward
  float BrakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float torque);  // at least 0

  bool IsGrounded() const { return grounded_; }
  // How far the spring is pressed in, 0..suspensionDistance.
  float Compression() const { return compression_; }
  // Revolutions per minute, from the ground speed along the wheel.
  float Rpm() const { return rpm_; }
  // The load on the wheel from its suspension, in newtons (0 in the air).
  float Load() const { return load_; }
  // Where the wheel's centre is and how it is turned (steer and roll).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  RigidBody* AttachedBody() const;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  int WheelsOnBody(const RigidBody& body) const;

  float steerAngle_ = 0.0f;
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  bool grounded_ = false;
  float compression_ = 0.0f;
  float rpm_ = 0.0f;
  float load_ = 0.0f;
  float spin_ = 0.0f;  // roll angle, degrees
  float hitDistance_ = 0.0f;
  mutable Handle<RigidBody> body_;
};

}  // namespace engine
