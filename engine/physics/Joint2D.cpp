// The 2D joint components' settings and lifecycle; the world does the rest (Physics2DJoints.cpp).

#include "engine/physics/Joint2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Physics2DInternal.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

namespace {
// Turns NaN and negatives into 0 but keeps infinity, the default break limit.
float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(0.0f, v); }
}  // namespace

// Settings are copied, run-time state is not: broken_, anchored_, the reactions and rec_ start
// afresh, so the copy can connect on its own.
Joint2D::Joint2D(const Joint2D& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      hasConnectedBody_(other.hasConnectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigure_(other.autoConfigure_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      enableCollision_(other.enableCollision_) {}

Joint2D::~Joint2D() {
  if (physics_detail::Joint2DRec* rec = *rec_) rec->world->RemoveJoint(*this);
}

void Joint2D::OnEnable() {
  // Once broken_ is set, enabling no longer adds the joint to the world.
  if (!broken_.get()) PhysicsWorld2D::Current().AddJoint(*this);
}
void Joint2D::OnDisable() {
  if (physics_detail::Joint2DRec* rec = *rec_) rec->world->RemoveJoint(*this);
}
void Joint2D::OnDestroy() { OnDisable(); }
void Joint2D::Changed() {
  // Only marks the record, so several setters in a row cost no more than one flag. A joint without
  // a record has nothing to mark.
  if (physics_detail::Joint2DRec* rec = *rec_) rec->dirty = true;
}

void Joint2D::SetConnectedBody(Handle<RigidBody2D> body) {
  // Read the handle before it is moved from on the next line; a dead or empty handle clears the
  // flag.
  hasConnectedBody_ = body.IsAlive();
  connectedBody_ = std::move(body);
  anchored_ = false;
  Changed();
}
void Joint2D::SetAnchor(const Vector2& anchor) {
  anchor_ = anchor;
  // Makes the connected anchor count as unconfigured, since it was worked out from the previous
  // anchor.
  anchored_ = false;
  Changed();
}
void Joint2D::SetConnectedAnchor(const Vector2& anchor) {
  connectedAnchor_ = anchor;
  Changed();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  anchored_ = false;
  Changed();
}
// Break limits do not mark the joint dirty, unlike the settings that go through Changed().
void Joint2D::SetBreakForce(float force) { breakForce_ = NonNegative(force); }
void Joint2D::SetBreakTorque(float torque) { breakTorque_ = NonNegative(torque); }
void Joint2D::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}
bool Joint2D::IsConnected() const {
  const physics_detail::Joint2DRec* rec = *rec_;
  // The record may outlive or precede the Box2D joint, which needs both bodies in the world.
  return rec && rec->joint != nullptr;
}

void SpringJoint2D::SetFrequency(float hertz) {
  frequency_ = NonNegative(hertz);
  Changed();
}
void SpringJoint2D::SetDampingRatio(float ratio) {
  // NaN is turned into 0 before the clamp, which would otherwise return it unchanged; 1.5 becomes
  // 1.
  dampingRatio_ = std::clamp(NonNegative(ratio), 0.0f, 1.0f);
  Changed();
}
void SpringJoint2D::SetDistance(float distance) {
  // Keeps the length above zero: 0, -2 and NaN are all stored as 0.005. The auto-configure switch
  // is left as it was.
  distance_ = std::max(0.005f, NonNegative(distance));
  Changed();
}
void SpringJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Changed();
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  Changed();
}
void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
  // Reversed bounds are put in order, so (90, 10) is stored as lower 10 and upper 90.
  if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
  lower_ = lowerDegrees;
  upper_ = upperDegrees;
  Changed();
}
void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  Changed();
}
void HingeJoint2D::SetMotor(float speedDegrees, float maxTorque) {
  motorSpeed_ = speedDegrees;
  // The torque is a magnitude and cannot go below 0, while the speed above may be negative to turn
  // the other way.
  maxMotorTorque_ = NonNegative(maxTorque);
  Changed();
}

}  // namespace engine
