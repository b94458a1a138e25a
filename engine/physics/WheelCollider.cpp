/*
 * Turns one downward ray per physics step into two forces on the attached body: a suspension push
 * at the contact point, then a motor, brake and side-grip force limited by that push. The step
 * must settle the suspension first, because its result is the load that bounds the grip. It leaves
 * the contact state, hit distance and roll angle in fields, and GetWorldPose reads them to place
 * the visible wheel between steps.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.283185307179586f;
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

// A NaN or infinite value is ignored and the last angle stays, so it can't spread into the forces.
void WheelCollider::SetSteerAngle(float degrees) {
  if (Finite(degrees)) steerAngle_ = degrees;
}
void WheelCollider::SetMotorTorque(float torque) {
  if (Finite(torque)) motorTorque_ = torque;
}
void WheelCollider::SetBrakeTorque(float torque) {
  if (Finite(torque)) brakeTorque_ = std::max(torque, 0.0f);
}

// A found body is kept in body_; while none is found, each call searches the ancestors again.
RigidBody* WheelCollider::AttachedBody() const {
  if (!body_) {
    if (RigidBody* b = Owner().GetComponentInParent<RigidBody>()) body_ = HandleOf(*b);
  }
  return body_.Get();
}

void WheelCollider::OnStart() { AttachedBody(); }

void WheelCollider::OnDisable() {
  grounded_ = false;
  compression_ = 0.0f;
  load_ = 0.0f;
}

// Wheels attached to another body nested below this one are not counted. The floor of 1 keeps the
// result usable as a divisor.
int WheelCollider::WheelsOnBody(const RigidBody& body) const {
  int n = 0;
  for (const WheelCollider* w : body.Owner().GetComponentsInChildren<WheelCollider>()) {
    if (w->IsActiveAndEnabled() && w->AttachedBody() == &body) ++n;
  }
  return std::max(n, 1);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const engine::Transform& t = Owner().Transform();
  const RigidBody* body = AttachedBody();
  const Quaternion base = body ? body->Rotation() : t.rotation();
  const Vector3 up = base * Vector3(0, 1, 0);
  // With radius 0.35 and a hit at 0.5 the centre hangs 0.15 below the mount; in the air it hangs
  // the full travel.
  const float drop = grounded_ ? std::max(hitDistance_ - radius, 0.0f) : suspensionDistance;
  position = t.position() - up * drop;
  rotation = base * Quaternion::Euler(Vector3(0, steerAngle_, 0)) * Quaternion::Euler(Vector3(spin_, 0, 0));
}

void WheelCollider::OnPhysicsStep() {
  RigidBody* body = AttachedBody();
  const float dt = Time::DeltaTime();
  // Written as !(dt > 0) so that NaN is refused too; dt is a divisor below.
  if (!body || !body->InWorld() || body->IsKinematic() || !(dt > 0.0f)) {
    grounded_ = false;
    load_ = 0.0f;
    return;
  }
  const Quaternion rot = body->Rotation();
  const Vector3 up = rot * Vector3(0, 1, 0);
  const Vector3 mount = Owner().Transform().position();
  const float reach = suspensionDistance + radius;

  PhysicsWorld& world = PhysicsWorld::Current();
  std::array<RaycastHit, 8> hits;
  const int n = world.RaycastAll(mount, -up, hits, reach, groundMask, QueryTriggers::Ignore);
  const RaycastHit* ground = nullptr;
  for (int i = 0; i < n; ++i) {
    const RaycastHit& h = hits[static_cast<std::size_t>(i)];
    if (h.body == body) continue;  // the car's own colliders
    if (!ground || h.distance < ground->distance) ground = &h;
  }

  const Vector3 forward =
      (rot * Quaternion::Euler(Vector3(0, steerAngle_, 0))) * Vector3(0, 0, 1);
  if (!ground) {
    grounded_ = false;
    compression_ = 0.0f;
    load_ = 0.0f;
    hitDistance_ = reach;
    // In the air the wheel coasts, losing 2% per step whatever dt is.
    rpm_ *= 0.98f;
    // One rpm is 6 degrees per second, so 60 rpm over 0.02 s adds 7.2 degrees.
    spin_ = std::fmod(spin_ + rpm_ * 6.0f * dt, 360.0f);
    return;
  }
  grounded_ = true;
  hitDistance_ = ground->distance;
  compression_ = std::clamp(reach - ground->distance, 0.0f, suspensionDistance);
  const Vector3 contact = ground->point;
  const Vector3 pointVelocity = body->GetPointVelocity(contact);

  // Suspension: spring on the compression, damper on its rate; it only pushes.
  const float closing = -Vector3::Dot(pointVelocity, up);
  // At compression 0.15 the default spring gives 5250; rising at 1 unit per second takes off 4500,
  // leaving 750, and rising at 2 gives 0.
  const float suspension = std::max(suspensionSpring * compression_ + suspensionDamper * closing, 0.0f);
  load_ = suspension;
  body->AddForceAtPosition(up * suspension, contact, ForceMode::Force);

  // The wheel's axes on the ground.
  const Vector3 normal = ground->normal;
  Vector3 along = forward - normal * Vector3::Dot(forward, normal);
  // Forward lies along the normal, so no rolling direction exists; the suspension force has
  // already been applied.
  if (along.sqrMagnitude() < 1e-8f) return;
  along = along.normalized();
  const Vector3 side = Vector3::Cross(normal, along).normalized();

  const float share = body->Mass() / static_cast<float>(WheelsOnBody(*body));
  const float vAlong = Vector3::Dot(pointVelocity, along);
  const float vSide = Vector3::Dot(pointVelocity, side);
  const float r = std::max(radius, 0.01f);

  float longitudinal = motorTorque_ / r;
  if (brakeTorque_ > 0.0f) {
    // The brake holds back up to its torque, never past standing still.
    const float stop = -vAlong * share / dt;
    const float limit = brakeTorque_ / r;
    longitudinal += std::clamp(stop, -limit, limit);
  }
  // Cancels half of this wheel's share of the sideways speed per step.
  float lateral = -vSide * share / dt * 0.5f;
  const float gripAlong = forwardFriction * suspension;
  const float gripSide = sidewaysFriction * suspension;
  // With no load both limits are 0, so the wheel has no grip.
  longitudinal = std::clamp(longitudinal, -gripAlong, gripAlong);
  lateral = std::clamp(lateral, -gripSide, gripSide);

  // Grip forces act nearer the centre-of-mass height, so the car does not roll over.
  const Vector3 com = body->WorldCenterOfMass();
  // rollInfluence 1 applies the force at the contact itself.
  const Vector3 at = contact + up * (Vector3::Dot(com - contact, up) * (1.0f - rollInfluence));
  body->AddForceAtPosition(along * longitudinal + side * lateral, at, ForceMode::Force);

  rpm_ = vAlong / (kTwoPi * r) * 60.0f;
  spin_ = std::fmod(spin_ + rpm_ * 6.0f * dt, 360.0f);
}

}  // namespace engine
