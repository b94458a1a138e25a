#pragma once
// Joints of the 3D world: a component on an object with a RigidBody, tying that body to a
// connected body (or, without one, to its place in the world). The library constraint
// exists while both bodies are in the world; it is rebuilt from the stored anchors when a
// body's shape or kind changes. A joint breaks when the force (or torque) it applied in a
// step exceeds its break limit: the components of its object that implement
// IJointBreakHandler hear OnJointBreak, the joint stops acting at once and is destroyed
// (its handle reads as missing after the frame). Main thread only.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class RigidBody;

namespace physics_detail {
struct JointRec;
}

class Joint;

// The "joint broke" notice, to the components of the joint's object.
class IJointBreakHandler {
 public:
  virtual ~IJointBreakHandler() = default;
  virtual void OnJointBreak(float breakForce) = 0;
};

class Joint : public Component {
 public:
  static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

  Joint() = default;
  Joint(const Joint& other);
  ~Joint() override;

  // The other body; empty ties the joint to the world.
  Handle<RigidBody> ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(Handle<RigidBody> body);
  // Set once a body was given: the joint then waits while that body is gone or out of the
  // world instead of holding on to the world.
  bool HasConnectedBody() const { return hasConnectedBody_; }
  // In the object's local space (scaled like its children).
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // In the connected body's local space (world space without one). With auto-configure on
  // (the default) it is set when the joint first connects, to where the anchor then is.
  Vector3 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // The joint's axis in local space (hinge axis, twist axis); normalised when used.
  Vector3 Axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  // Force and torque limits; infinity (the default) never breaks. Negative values read 0.
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque);
  // Whether the two bodies still collide with each other (off by default).
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  // What the joint applied on its body in the last step (zero before the first).
  Vector3 CurrentForce() const { return *currentForce_; }
  Vector3 CurrentTorque() const { return *currentTorque_; }
  // Whether the constraint is in the world now.
  bool IsConnected() const;
  bool IsBroken() const { return *broken_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Settings changed: the world applies them before the next step.
  void Changed();

 private:
  friend class PhysicsWorld;
  friend class HingeJoint;

  Handle<RigidBody> connectedBody_;
  bool hasConnectedBody_ = false;
  Vector3 anchor_;
  Vector3 connectedAnchor_;
  Vector3 axis_{1.0f, 0.0f, 0.0f};
  bool autoConfigure_ = true;
  float breakForce_ = Unbreakable;
  float breakTorque_ = Unbreakable;
  bool enableCollision_ = false;
  Fresh<bool> broken_;
  Fresh<bool> anchored_;  // the connected anchor has been configured
  Fresh<Vector3> currentForce_;
  Fresh<Vector3> currentTorque_;
  Fresh<physics_detail::JointRec*> rec_;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 public:
  FixedJoint() = default;
  FixedJoint(const FixedJoint&) = default;
};

// Pulls the anchors together once their distance leaves [MinDistance, MaxDistance]: a force
// Spring x excess plus Damper x the closing speed, along the line between the anchors.
class SpringJoint : public Joint {
 public:
  SpringJoint() = default;
  SpringJoint(const SpringJoint&) = default;

  float Spring() const { return spring_; }
  void SetSpring(float spring);  // at least 0
  float Damper() const { return damper_; }
  void SetDamper(float damper);  // at least 0
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float distance);  // at least 0
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);  // at least 0

 private:
  float spring_ = 10.0f;
  float damper_ = 0.2f;
  float minDistance_ = 0.0f;
  float maxDistance_ = 0.0f;
};

// Turns about the axis through the anchor, with optional limits and a motor.
class HingeJoint : public Joint {
 public:
  struct Limits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
  };
  struct Motor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // most torque the motor applies
  };

  HingeJoint() = default;
  HingeJoint(const HingeJoint&) = default;

  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  Limits GetLimits() const { return limits_; }
  void SetLimits(Limits limits);  // min above max is swapped
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  Motor GetMotor() const { return motor_; }
  void SetMotor(Motor motor);
  // The hinge angle in degrees, and its speed, as of the last step.
  float Angle() const;

 private:
  bool useLimits_ = false;
  Limits limits_;
  bool useMotor_ = false;
  Motor motor_;
};

// A ball joint whose twist about the axis and swing away from it are limited, for limbs and
// chains.
class CharacterJoint : public Joint {
 public:
  CharacterJoint() = default;
  CharacterJoint(const CharacterJoint&) = default;

  float TwistLimit() const { return twistLimit_; }  // degrees either way
  void SetTwistLimit(float degrees);
  float Swing1Limit() const { return swing1Limit_; }
  void SetSwing1Limit(float degrees);
  float Swing2Limit() const { return swing2Limit_; }
  void SetSwing2Limit(float degrees);

 private:
  float twistLimit_ = 20.0f;
  float swing1Limit_ = 40.0f;
  float swing2Limit_ = 40.0f;
};

}  // namespace engine
