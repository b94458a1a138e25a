// The joint components' settings and lifecycle; the world does the rest (PhysicsJoints.cpp).

#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
// NaN and negative values become 0, while infinity passes through, so Unbreakable remains a valid
// limit.
float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(0.0f, v); }
}  // namespace

// Leaves out the Fresh members: a copy of a broken or connected joint starts unbroken, unanchored,
// with no forces and no record of its own.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      hasConnectedBody_(other.hasConnectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      axis_(other.axis_),
      autoConfigure_(other.autoConfigure_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_) {}

Joint::~Joint() {
  if (physics_detail::JointRec* rec = *rec_) rec->world->RemoveJoint(*this);
}

void Joint::OnEnable() {
  // A broken joint stays out of the world even when it is enabled again.
  if (!broken_.get()) PhysicsWorld::Current().AddJoint(*this);
}
void Joint::OnDisable() {
  if (physics_detail::JointRec* rec = *rec_) rec->world->RemoveJoint(*this);
}
void Joint::OnDestroy() { OnDisable(); }

void Joint::Changed() {
  // Without a record there is nothing to update; the new setting simply stays in the component.
  if (physics_detail::JointRec* rec = *rec_) rec->world->JointChanged(*this);
}

void Joint::SetConnectedBody(Handle<RigidBody> body) {
  // Must be asked before the move below empties the handle. The flag remembers that a live body
  // was given, so its later loss is not mistaken for a joint tied to the world.
  hasConnectedBody_ = body.IsAlive();
  connectedBody_ = std::move(body);
  anchored_ = false;
  Changed();
}
void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  // The connected anchor was derived from the old anchor, so it counts as not configured again.
  anchored_ = false;
  Changed();
}
void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  // Leaves anchored_ alone: an anchor given by hand does not ask for a new automatic one.
  Changed();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  anchored_ = false;
  Changed();
}
void Joint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  Changed();
}
// Break limits are stored without Changed(), so altering them does not mark the joint as changed.
void Joint::SetBreakForce(float force) { breakForce_ = NonNegative(force); }
void Joint::SetBreakTorque(float torque) { breakTorque_ = NonNegative(torque); }
void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}
bool Joint::IsConnected() const {
  const physics_detail::JointRec* rec = *rec_;
  // A record alone is not enough: it can exist without a constraint, as when the connected body is
  // out of the world.
  return rec && rec->constraint != nullptr;
}

// The spring's setters skip Changed() as well, so the world gets no notice of a new value.
void SpringJoint::SetSpring(float spring) { spring_ = NonNegative(spring); }
void SpringJoint::SetDamper(float damper) { damper_ = NonNegative(damper); }
void SpringJoint::SetMinDistance(float distance) { minDistance_ = NonNegative(distance); }
void SpringJoint::SetMaxDistance(float distance) { maxDistance_ = NonNegative(distance); }

void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  Changed();
}
void HingeJoint::SetLimits(Limits limits) {
  // Keeps min at or below max: (30, -45) is stored as (-45, 30).
  if (limits.min > limits.max) std::swap(limits.min, limits.max);
  limits_ = limits;
  Changed();
}
void HingeJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  Changed();
}
void HingeJoint::SetMotor(Motor motor) {
  // Only the force is bounded; the target velocity keeps its sign, which gives the direction of
  // turning.
  motor.force = NonNegative(motor.force);
  motor_ = motor;
  Changed();
}

void CharacterJoint::SetTwistLimit(float degrees) {
  // NonNegative goes first because std::clamp would let NaN through. So 200 gives 180, and both -5
  // and NaN give 0.
  twistLimit_ = std::clamp(NonNegative(degrees), 0.0f, 180.0f);
  Changed();
}
void CharacterJoint::SetSwing1Limit(float degrees) {
  swing1Limit_ = std::clamp(NonNegative(degrees), 0.0f, 180.0f);
  Changed();
}
void CharacterJoint::SetSwing2Limit(float degrees) {
  swing2Limit_ = std::clamp(NonNegative(degrees), 0.0f, 180.0f);
  Changed();
}

}  // namespace engine
