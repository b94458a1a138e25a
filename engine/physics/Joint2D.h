#pragma once
// Joints of the 2D world: a component on an object with a RigidBody2D tying that body to a
// connected body (or, without one, to its place in the world). The Box2D joint exists while
// both bodies are in the world. A joint breaks when the reaction force (or torque) of a step
// exceeds its limit: the components of its object that implement IJointBreakHandler2D hear
// OnJointBreak2D, the joint stops at once and is destroyed (its handle reads as missing
// after the frame). Anchors are in the objects' local x-y planes. Main thread only.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class RigidBody2D;
class Joint2D;

namespace physics_detail {
struct Joint2DRec;
}

// The "joint broke" notice of a 2D joint, to the components of its object.
class IJointBreakHandler2D {
 public:
  virtual ~IJointBreakHandler2D() = default;
  virtual void OnJointBreak2D(Joint2D& joint) = 0;
};

class Joint2D : public Component {
 public:
  static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

  Joint2D() = default;
  Joint2D(const Joint2D& other);
  ~Joint2D() override;

  Handle<RigidBody2D> ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(Handle<RigidBody2D> body);
  bool HasConnectedBody() const { return hasConnectedBody_; }
  Vector2 Anchor() const { return anchor_; }
  void SetAnchor(const Vector2& anchor);
  // Set when the joint first connects, to where the anchor then is, while auto-configure is on.
  Vector2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector2& anchor);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float force);  // negative reads 0
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  // The reaction of the last step, in world units.
  Vector2 ReactionForce() const { return *reactionForce_; }
  float ReactionTorque() const { return *reactionTorque_; }
  bool IsConnected() const;
  bool IsBroken() const { return *broken_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Changed();

 private:
  friend class PhysicsWorld2D;
  friend class HingeJoint2D;

  Handle<RigidBody2D> connectedBody_;
  bool hasConnectedBody_ = false;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigure_ = true;
  float breakForce_ = Unbreakable;
  float breakTorque_ = Unbreakable;
  bool enableCollision_ = false;
  Fresh<bool> broken_;
  Fresh<bool> anchored_;
  Fresh<Vector2> reactionForce_;
  Fresh<float> reactionTorque_;
  Fresh<physics_detail::Joint2DRec*> rec_;
};

// Welds the two bodies in their relative pose.
class FixedJoint2D : public Joint2D {
 public:
  FixedJoint2D() = default;
  FixedJoint2D(const FixedJoint2D&) = default;
};

// Keeps the anchors at a distance with a soft spring of the given frequency (Hz) and
// damping ratio. With auto-configure the distance is the one at the first connection.
class SpringJoint2D : public Joint2D {
 public:
  SpringJoint2D() = default;
  SpringJoint2D(const SpringJoint2D&) = default;

  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);  // at least 0; 0 is a rigid rod
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);  // 0 to 1
  float Distance() const { return distance_; }
  void SetDistance(float distance);  // at least 0.005
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);

 private:
  friend class PhysicsWorld2D;
  float frequency_ = 1.0f;
  float dampingRatio_ = 0.0f;
  float distance_ = 1.0f;
  bool autoDistance_ = true;
};

// Turns about the anchor, with optional limits (degrees) and a motor (degrees per second,
// most torque).
class HingeJoint2D : public Joint2D {
 public:
  HingeJoint2D() = default;
  HingeJoint2D(const HingeJoint2D&) = default;

  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  float LowerAngle() const { return lower_; }
  float UpperAngle() const { return upper_; }
  void SetLimits(float lowerDegrees, float upperDegrees);  // swapped when reversed
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float MotorSpeed() const { return motorSpeed_; }
  float MaxMotorTorque() const { return maxMotorTorque_; }
  void SetMotor(float speedDegrees, float maxTorque);
  float JointAngle() const;  // degrees, body B relative to body A since the connection

 private:
  bool useLimits_ = false;
  float lower_ = 0.0f;
  float upper_ = 0.0f;
  bool useMotor_ = false;
  float motorSpeed_ = 0.0f;
  float maxMotorTorque_ = 10000.0f;
};

}  // namespace engine
