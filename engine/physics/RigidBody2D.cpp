/*
 * Connects a scene object's 2D body component to its Box2D body through the record in rec_.
 * Setters store the value and ask the record's world to apply it, so settings also hold while
 * there is no record. Motion methods talk to the Box2D body directly and convert on the way:
 * lengths by the world's units per metre, angles between degrees and radians. Teleports write the
 * transform and then notify the world, while moves wait in the record for the next step.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2DInternal.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {
// Degrees in one radian: multiply for values coming out of Box2D, divide for values going in.
constexpr float kDegrees = 57.29577951308232f;

// Lengths are multiplied by this on the way out of Box2D and divided by it on the way in. At 100
// units per metre, a velocity of 500 units per second is 5 in Box2D.
float Scale(const physics_detail::Body2DRec& r) { return r.world->UnitsPerMeter(); }
}  // namespace

// rec_ is not copied, so two components never share one Box2D body through a copy.
RigidBody2D::RigidBody2D(const RigidBody2D& other)
    : Component(other),
      type_(other.type_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      freezeRotation_(other.freezeRotation_) {}

RigidBody2D::~RigidBody2D() {
  // Only reached with a record when the object went away without a disable call.
  if (physics_detail::Body2DRec* rec = *rec_) rec->world->RemoveBody(*this, false);
}

void RigidBody2D::OnEnable() { PhysicsWorld2D::Current().AddBody(*this); }

void RigidBody2D::OnDisable() {
  if (physics_detail::Body2DRec* rec = *rec_) rec->world->RemoveBody(*this);
}

void RigidBody2D::OnDestroy() {
  if (physics_detail::Body2DRec* rec = *rec_) rec->world->RemoveBody(*this);
}

bool RigidBody2D::InWorld() const { return *rec_ && (*rec_)->body; }

void RigidBody2D::SetBodyType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

void RigidBody2D::SetMass(float mass) {
  // NaN and infinity become 1; zero and negative masses become 1e-4.
  mass_ = std::isfinite(mass) ? std::max(mass, 1e-4f) : 1.0f;
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

void RigidBody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

void RigidBody2D::SetLinearDamping(float damping) {
  // With 0 as the first argument, std::max turns a NaN into 0 as it does negatives.
  linearDamping_ = std::max(0.0f, damping);
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

void RigidBody2D::SetAngularDamping(float damping) {
  angularDamping_ = std::max(0.0f, damping);
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (auto* rec = *rec_) rec->world->BodyChanged(*rec);
}

Vector2 RigidBody2D::Velocity() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) return Vector2();
  const b2Vec2 v = rec->body->GetLinearVelocity();
  return Vector2(v.x * Scale(*rec), v.y * Scale(*rec));
}

void RigidBody2D::SetVelocity(const Vector2& velocity) {
  auto* rec = *rec_;
  // Static bodies do not move, so the write is dropped; kinematic bodies accept it, unlike in the
  // 3D component.
  if (!rec || !rec->body || rec->body->GetType() == b2_staticBody) return;
  const float s = 1.0f / Scale(*rec);
  rec->body->SetLinearVelocity(b2Vec2(velocity.x * s, velocity.y * s));
  if (velocity.sqrMagnitude() > 0) rec->body->SetAwake(true);
}

float RigidBody2D::AngularVelocity() const {
  auto* rec = *rec_;
  // Angles contain no length, so only the degree factor applies and not the world scale.
  return rec && rec->body ? rec->body->GetAngularVelocity() * kDegrees : 0.0f;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->body->GetType() == b2_staticBody) return;
  rec->body->SetAngularVelocity(degreesPerSecond / kDegrees);
  if (degreesPerSecond != 0) rec->body->SetAwake(true);
}

Vector2 RigidBody2D::Position() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    const Vector3 p = Owner().Transform().position();
    return Vector2(p.x, p.y);
  }
  // Box2D reports the body's origin here and not its centre of mass, so no offset has to be
  // undone.
  const b2Vec2 p = rec->body->GetPosition();
  return Vector2(p.x * Scale(*rec), p.y * Scale(*rec));
}

float RigidBody2D::Rotation() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    // Reads the angle from where the object's right axis points in the x-y plane: (0, 1) gives 90.
    // This result lies within -180 to 180, while the Box2D angle below can go past a full turn.
    const Vector3 r = Owner().Transform().right();
    return std::atan2(r.y, r.x) * kDegrees;
  }
  return rec->body->GetAngle() * kDegrees;
}

void RigidBody2D::SetPosition(const Vector2& position) {
  engine::Transform& t = Owner().Transform();
  // Keeps the object's z, which the 2D simulation knows nothing about.
  t.SetPosition(Vector3(position.x, position.y, t.position().z));
  if (auto* rec = *rec_) rec->world->BodyTeleported(*rec);
}

void RigidBody2D::SetRotation(float degrees) {
  // Replaces the whole rotation, so any tilt about the x or y axis is lost.
  Owner().Transform().SetRotation(Quaternion::AngleAxis(degrees, Vector3::forward()));
  if (auto* rec = *rec_) rec->world->BodyTeleported(*rec);
}

void RigidBody2D::MovePosition(const Vector2& position) {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    SetPosition(position);
    return;
  }
  // Overwrites an earlier target that no step has used yet. The position is stored in engine
  // units, whereas MoveRotation stores its angle already in radians.
  rec->hasMovePosition = true;
  rec->movePosition = position;
}

void RigidBody2D::MoveRotation(float degrees) {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    SetRotation(degrees);
    return;
  }
  rec->hasMoveRotation = true;
  rec->moveRotation = degrees / kDegrees;
}

void RigidBody2D::AddForce(const Vector2& force, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->body->GetType() != b2_dynamicBody) return;
  b2Body& b = *rec->body;
  const float s = 1.0f / Scale(*rec);
  // Force contains length once, so it is divided by the scale once. At 100 units per metre, force
  // 200 becomes 2; on mass 2 that is 1 metre, or 100 units, per second squared, the same as 200 /
  // 2.
  const b2Vec2 f(force.x * s, force.y * s);
  switch (mode) {
    case ForceMode::Force:
      b.ApplyForceToCenter(f, true);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass Box2D itself holds cancels its own division, so the acceleration
      // comes out as given. The final true in these calls wakes the body.
      b.ApplyForceToCenter(b.GetMass() * f, true);
      break;
    case ForceMode::Impulse:
      b.ApplyLinearImpulseToCenter(f, true);
      break;
    case ForceMode::VelocityChange:
      b.ApplyLinearImpulseToCenter(b.GetMass() * f, true);
      break;
  }
}

void RigidBody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->body->GetType() != b2_dynamicBody) return;
  b2Body& b = *rec->body;
  const float s = 1.0f / Scale(*rec);
  const b2Vec2 f(force.x * s, force.y * s);
  // Box2D takes the world point itself and works out the offset from the centre of mass, so only
  // the scale is applied.
  const b2Vec2 p(worldPoint.x * s, worldPoint.y * s);
  switch (mode) {
    case ForceMode::Force:
      b.ApplyForce(f, p, true);
      break;
    case ForceMode::Acceleration:
      b.ApplyForce(b.GetMass() * f, p, true);
      break;
    case ForceMode::Impulse:
      b.ApplyLinearImpulse(f, p, true);
      break;
    case ForceMode::VelocityChange:
      b.ApplyLinearImpulse(b.GetMass() * f, p, true);
      break;
  }
}

void RigidBody2D::AddTorque(float torque, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->body->GetType() != b2_dynamicBody) return;
  b2Body& b = *rec->body;
  const float s = 1.0f / Scale(*rec);
  // Torque is force times length, so the scale is divided out twice: at 100 units per metre, 20000
  // becomes 2.
  const float t = torque * s * s;
  switch (mode) {
    case ForceMode::Force:
      b.ApplyTorque(t, true);
      break;
    case ForceMode::Acceleration:  // degrees per second squared
      // Uses the raw argument and not t, since an angular rate has no length to scale: 90 degrees
      // is about 1.571 radians. Multiplying by the inertia offsets Box2D's division by it.
      b.ApplyTorque(b.GetInertia() * torque / kDegrees, true);
      break;
    case ForceMode::Impulse:
      b.ApplyAngularImpulse(t, true);
      break;
    case ForceMode::VelocityChange:  // degrees per second
      b.ApplyAngularImpulse(b.GetInertia() * torque / kDegrees, true);
      break;
  }
}

void RigidBody2D::Sleep() {
  auto* rec = *rec_;
  // Putting a Box2D body to sleep also clears its velocities and pending forces, so nothing has to
  // be zeroed first.
  if (rec && rec->body) rec->body->SetAwake(false);
}

void RigidBody2D::WakeUp() {
  auto* rec = *rec_;
  if (rec && rec->body) rec->body->SetAwake(true);
}

bool RigidBody2D::IsSleeping() const {
  auto* rec = *rec_;
  // Static bodies are excluded, so they never count as sleeping; neither does a body out of the
  // world.
  return rec && rec->body && rec->body->GetType() != b2_staticBody && !rec->body->IsAwake();
}

}  // namespace engine
