/*
 * Connects a scene object's body component to its Bullet rigid body through the record in rec_,
 * which is null while the component has no place in a world. Setters clamp and store a value in
 * the component first and then pass it to the record or its world, so settings survive time spent
 * out of the world. Motion methods work on the Bullet body directly and need both a record and a
 * body in it; without them they do nothing, return a neutral value or use the object's transform.
 * Moves are only noted in the record for the next step, while teleports write the transform first
 * and then tell the world.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Vectors pass between the engine and Bullet unchanged, with no scaling or axis swap.
btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// Bullet keeps w last, but the engine's constructor takes it first, so the order here matters.
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Velocity components on frozen axes are dropped, as the solver would never produce them.
btVector3 Frozen(const btVector3& v, const btVector3& factor) { return v * factor; }

}  // namespace

// Copies the settings only. rec_ is left out of the list, so the copy does not take over the other
// component's Bullet body; it gets its own place in a world through OnEnable.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      detectCollisions_(other.detectCollisions_),
      interpolation_(other.interpolation_),
      detection_(other.detection_),
      constraints_(other.constraints_),
      maxAngularSpeed_(other.maxAngularSpeed_),
      maxDepenetrationSpeed_(other.maxDepenetrationSpeed_),
      solverIterations_(other.solverIterations_),
      solverVelocityIterations_(other.solverVelocityIterations_) {}

RigidBody::~RigidBody() {
  // Only reached with a record when the object went away without a disable call; the
  // exit notices this causes wait for the next dispatch.
  if (physics_detail::BodyRec* rec = *rec_) rec->world->RemoveBody(*this, false);
}

void RigidBody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

// Goes through the record's world and not Current(), so the body leaves the world that holds it
// even if another one is current by then.
void RigidBody::OnDisable() {
  if (physics_detail::BodyRec* rec = *rec_) rec->world->RemoveBody(*this);
}

void RigidBody::OnDestroy() {
  if (physics_detail::BodyRec* rec = *rec_) rec->world->RemoveBody(*this);
}

// A record can exist without a Bullet body, so both are tested; the motion methods make the same
// two checks.
bool RigidBody::InWorld() const { return *rec_ != nullptr && (*rec_)->body != nullptr; }

// --- settings -------------------------------------------------------------------------------

void RigidBody::SetMass(float mass) {
  // The finite test comes first because std::max would hand a NaN through. NaN and infinity become
  // 1, while 0 or -5 becomes 1e-7, which keeps the inverse mass finite.
  const float m = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
  // Compares the clamped value, so a second SetMass(0) finds 1e-7 already stored and causes no
  // rebuild.
  if (m == mass_) return;
  mass_ = m;
  if (auto* rec = *rec_) rec->world->BodyRebuild(*rec);
}

void RigidBody::SetLinearDamping(float damping) {
  linearDamping_ = std::isfinite(damping) ? std::max(0.0f, damping) : 0.0f;
  ShareStepSettings();
}
void RigidBody::SetAngularDamping(float damping) {
  angularDamping_ = std::isfinite(damping) ? std::max(0.0f, damping) : 0.0f;
  ShareStepSettings();
}

// Every setter of a value copied here must call this after storing it, or the record keeps the old
// value. Without a record there is nothing to update and the component's own fields hold the
// setting.
void RigidBody::ShareStepSettings() {
  physics_detail::BodyRec* rec = *rec_;
  if (!rec) return;
  rec->linearDamping = linearDamping_;
  rec->angularDamping = angularDamping_;
  // A limit of 0 is a legal setting, so "not set" needs a flag of its own. The iteration count
  // needs none: set counts are clamped to at least 1, which leaves 0 free to mean unset.
  rec->hasOwnMaxAngularSpeed = maxAngularSpeed_.has_value();
  rec->ownMaxAngularSpeed = maxAngularSpeed_.value_or(0.0f);
  // A step takes at most 255 iterations: any count above chooses that many.
  rec->ownSolverIterations = solverIterations_ ? static_cast<std::uint8_t>(std::clamp(*solverIterations_, 1, 255)) : 0;
  // This can only lower the value pointed to: with 10 there, a limit of 3 makes it 3 and a limit
  // of 20 leaves it at 10.
  if (maxDepenetrationSpeed_ && rec->leastDepenetration)
    *rec->leastDepenetration = std::min(*rec->leastDepenetration, *maxDepenetrationSpeed_);
}

void RigidBody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (auto* rec = *rec_) {
    rec->world->BodySettingsChanged(*rec);
    // Bullet applies no gravity to a sleeping body, so one at rest would stay hanging after
    // gravity is turned on unless it is woken.
    if (rec->body) rec->body->activate(true);
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (auto* rec = *rec_) rec->world->BodyKinematicChanged(*rec);
}

void RigidBody::SetInterpolation(BodyInterpolation interpolation) {
  if (interpolation == interpolation_) return;
  interpolation_ = interpolation;
  if (auto* rec = *rec_) rec->world->BodyInterpolationChanged(*rec);
  // Start the history afresh so the first interpolated frame does not jump.
  if (auto* rec = *rec_; rec && rec->body) {
    // With both poses equal, a blend gives the current pose at any fraction.
    rec->previousPosition = rec->currentPosition;
    rec->previousRotation = rec->currentRotation;
  }
}

void RigidBody::SetCollisionDetectionMode(CollisionDetection mode) {
  if (mode == detection_) return;
  detection_ = mode;
  if (auto* rec = *rec_) rec->world->BodySettingsChanged(*rec);
}

void RigidBody::SetConstraints(BodyConstraints constraints) {
  // Drops bits outside FreezeAll, so the stored mask holds known flags only.
  constraints_ = constraints & BodyConstraints::FreezeAll;
  if (auto* rec = *rec_; rec && rec->body) {
    // The lines below read the body's linear and angular factors, so the world has to take in the
    // new constraints first.
    rec->world->BodySettingsChanged(*rec);
    // Removes speed the body already had along an axis that is now frozen: velocity (3, 2, 0) with
    // factor (1, 0, 1) becomes (3, 0, 0).
    rec->body->setLinearVelocity(Frozen(rec->body->getLinearVelocity(), rec->body->getLinearFactor()));
    rec->body->setAngularVelocity(Frozen(rec->body->getAngularVelocity(), rec->body->getAngularFactor()));
    rec->body->activate(true);
  }
}

// Looks for the value in a fixed order: the body's own, its world's default, the current world's
// default, then the built-in constant. The last two let a body outside a world still answer. The
// other getters with optional values follow the same order.
float RigidBody::MaxAngularSpeed() const {
  if (maxAngularSpeed_) return *maxAngularSpeed_;
  if (auto* rec = *rec_) return rec->world->DefaultMaxAngularSpeed();
  if (auto* w = PhysicsWorld::CurrentOrNull()) return w->DefaultMaxAngularSpeed();
  return PhysicsWorld::DefaultMaxAngularSpeedValue;
}
void RigidBody::SetMaxAngularSpeed(float radiansPerSecond) {
  // With 0 as the first argument, std::max returns 0 for a NaN as well as for negatives. Once set,
  // the value no longer follows the world's default.
  maxAngularSpeed_ = std::max(0.0f, radiansPerSecond);
  ShareStepSettings();
}

float RigidBody::MaxDepenetrationSpeed() const {
  if (maxDepenetrationSpeed_) return *maxDepenetrationSpeed_;
  if (auto* rec = *rec_) return rec->world->DefaultMaxDepenetrationSpeed();
  if (auto* w = PhysicsWorld::CurrentOrNull()) return w->DefaultMaxDepenetrationSpeed();
  return PhysicsWorld::DefaultMaxDepenetrationSpeedValue;
}
void RigidBody::SetMaxDepenetrationSpeed(float speed) {
  maxDepenetrationSpeed_ = std::max(0.0f, speed);
  ShareStepSettings();
}

int RigidBody::SolverIterations() const {
  if (solverIterations_) return *solverIterations_;
  if (auto* rec = *rec_) return rec->world->DefaultSolverIterations();
  if (auto* w = PhysicsWorld::CurrentOrNull()) return w->DefaultSolverIterations();
  return PhysicsWorld::DefaultSolverIterationCount;
}
void RigidBody::SetSolverIterations(int iterations) {
  solverIterations_ = std::max(1, iterations);
  ShareStepSettings();
}

int RigidBody::SolverVelocityIterations() const {
  if (solverVelocityIterations_) return *solverVelocityIterations_;
  if (auto* rec = *rec_) return rec->world->DefaultSolverVelocityIterations();
  if (auto* w = PhysicsWorld::CurrentOrNull()) return w->DefaultSolverVelocityIterations();
  return PhysicsWorld::DefaultSolverVelocityIterationCount;
}
void RigidBody::SetSolverVelocityIterations(int iterations) { solverVelocityIterations_ = std::max(1, iterations); }

void RigidBody::SetDetectCollisions(bool detect) {
  if (detect == detectCollisions_) return;
  detectCollisions_ = detect;
  if (auto* rec = *rec_) rec->world->BodyFilterChanged(*rec);
}

// --- motion ---------------------------------------------------------------------------------

Vector3 RigidBody::Velocity() const {
  auto* rec = *rec_;
  return rec && rec->body ? FromBt(rec->body->getLinearVelocity()) : Vector3();
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  rec->body->setLinearVelocity(Frozen(ToBt(velocity), rec->body->getLinearFactor()));
  // Only a non-zero velocity wakes the body, so code that writes zero every frame does not keep a
  // resting body awake.
  if (velocity.sqrMagnitude() > 0) rec->body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  auto* rec = *rec_;
  return rec && rec->body ? FromBt(rec->body->getAngularVelocity()) : Vector3();
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  // Frozen axes are cleared before the limit is applied, so spin about them does not use up part
  // of the allowed speed.
  btVector3 w = Frozen(ToBt(angularVelocity), rec->body->getAngularFactor());
  const float maxAng = MaxAngularSpeed();
  // Scales the whole vector, which keeps the spin axis: with a limit of 7, (0, 14, 0) is
  // multiplied by 0.5 and becomes (0, 7, 0). Comparing squares avoids a square root when the speed
  // is within the limit.
  if (w.length2() > maxAng * maxAng && maxAng > 0) w *= maxAng / w.length();
  rec->body->setAngularVelocity(w);
  if (angularVelocity.sqrMagnitude() > 0) rec->body->activate(true);
}

Vector3 RigidBody::Position() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) return Owner().Transform().position();
  // Bullet's body frame sits at the centre of mass, not at the object's origin, and
  // principalInverse leads back. If the centre of mass lies 1 above the origin of an unrotated
  // object, a body frame at y = 6 gives a position of y = 5.
  const btTransform t = rec->body->getWorldTransform() * rec->principalInverse;
  return FromBt(t.getOrigin());
}

Quaternion RigidBody::Rotation() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) return Owner().Transform().rotation();
  const btTransform t = rec->body->getWorldTransform() * rec->principalInverse;
  // Normalizing removes the small length error left by turning the matrix into a quaternion.
  return FromBt(t.getRotation()).normalized();
}

void RigidBody::SetPosition(const Vector3& position) {
  engine::Transform& t = Owner().Transform();
  auto* rec = *rec_;
  // Takes the rotation from the physics pose because the transform may show an interpolated one,
  // which would otherwise be written into the body. SetRotation keeps the position in the same
  // way.
  const Quaternion q = rec && rec->body ? Rotation() : t.rotation();
  t.SetPositionAndRotation(position, q);
  // The world receives only the record and not the new pose, so the transform must already hold
  // it.
  if (rec && rec->body) rec->world->BodyTeleported(*rec);
}

void RigidBody::SetRotation(const Quaternion& rotation) {
  engine::Transform& t = Owner().Transform();
  auto* rec = *rec_;
  const Vector3 p = rec && rec->body ? Position() : t.position();
  t.SetPositionAndRotation(p, rotation.normalized());
  if (rec && rec->body) rec->world->BodyTeleported(*rec);
}

void RigidBody::MovePosition(const Vector3& position) {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    // No step would carry out a stored move for a body outside the world, so the pose is set at
    // once.
    Owner().Transform().SetPosition(position);
    return;
  }
  // Clears the mark left by MoveToTransform, since the target is no longer the pose that the
  // transform held. A pending rotation move stays, so MovePosition and MoveRotation can be
  // combined; of two position moves before a step, the later one counts.
  rec->move = static_cast<std::uint8_t>((rec->move & ~physics_detail::kMoveToTransform) | physics_detail::kMovePosition);
  rec->movePosition = position;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
  auto* rec = *rec_;
  if (!rec || !rec->body) {
    Owner().Transform().SetRotation(rotation);
    return;
  }
  rec->move = static_cast<std::uint8_t>((rec->move & ~physics_detail::kMoveToTransform) | physics_detail::kMoveRotation);
  rec->moveRotation = rotation.normalized();
}

void RigidBody::MoveToTransform() {
  auto* rec = *rec_;
  if (!rec || !rec->body) return;  // out of the world the transform is the pose
  const engine::Transform& t = *rec->transform;
  rec->movePosition = t.position();
  rec->moveRotation = t.rotation();
  // A body that is not kinematic gets an ordinary move of both parts, without the transform mark
  // or the stamp.
  if (!rec->kinematic) {
    rec->move = physics_detail::kMovePosition | physics_detail::kMoveRotation;
    return;
  }
  rec->move = physics_detail::kMovePosition | physics_detail::kMoveRotation | physics_detail::kMoveToTransform;
  // Remembers which state of the transform the move was taken from, so a later edit can be told
  // apart from the pose read here.
  rec->moveStamp = t.ChangeStamp();
}

Vector3 RigidBody::WorldCenterOfMass() const {
  auto* rec = *rec_;
  if (!rec || !rec->body) return Owner().Transform().position();
  // Unlike Position, this uses the body frame's origin as it is, because that is the centre of
  // mass.
  return FromBt(rec->body->getWorldTransform().getOrigin());
}

Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
  auto* rec = *rec_;
  if (!rec || !rec->body) return Vector3();
  // Bullet expects the offset from the centre of mass in world axes and returns linear velocity
  // plus spin cross offset. For a body spinning at (0, 0, 2) without other motion, an offset of
  // (3, 0, 0) gives (0, 6, 0).
  const btVector3 rel = ToBt(worldPoint) - rec->body->getWorldTransform().getOrigin();
  return FromBt(rec->body->getVelocityInLocalPoint(rel));
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  btRigidBody& b = *rec->body;
  const btVector3 f = ToBt(force);
  // Bullet collects the first two modes until the next step; the other two change velocity now.
  // With mass 2, an Acceleration of 3 is sent as force 6, and an Impulse of 10 adds a speed of 5.
  // The direct velocity writes apply the linear factor themselves so that frozen axes stay still.
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      b.applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor() * b.getInvMass());
      break;
    case ForceMode::VelocityChange:
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
      break;
  }
  // Applying a force does not wake a sleeping Bullet body, so this must follow.
  b.activate(true);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  btRigidBody& b = *rec->body;
  // Bullet derives the torque from this offset, as offset cross force: (0, 10, 0) applied at (2,
  // 0, 0) gives (0, 0, 20).
  const btVector3 rel = ToBt(worldPoint) - b.getWorldTransform().getOrigin();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      // The mass factor makes the linear part independent of mass; the turning part still depends
      // on the body's inertia.
      b.applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(f * mass_, rel);
      break;
  }
  b.activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  btRigidBody& b = *rec->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Summed in the record instead of being given to Bullet as a torque, so several calls before
      // a step add up.
      rec->angularAcceleration = Vector3(rec->angularAcceleration + torque);
      rec->hasAngularAcceleration = true;
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  const Vector3 com = WorldCenterOfMass();
  const float distance = Vector3::Distance(com, center);
  float falloff = 1.0f;
  if (radius > 0) {
    // Beyond the radius the falloff would turn negative and pull the body inwards.
    if (distance > radius) return;
    falloff = 1.0f - distance / radius;
  }
  // The lowered centre affects the direction only; the falloff uses the real one. With force 100,
  // radius 10, centre (0, 0, 0), modifier 3 and a body at (4, 0, 0), the falloff is 0.6 and the
  // direction (0.8, 0.6, 0), so AddForce gets (48, 36, 0).
  Vector3 dir = Vector3(com - Vector3(center - Vector3::up() * upwardsModifier)).normalized();
  // A body exactly at the lowered centre has no direction away from it and is pushed up.
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

void RigidBody::Sleep() {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return;
  // Velocities are cleared before the state changes, so the body does not resume its old motion
  // when woken.
  rec->body->setLinearVelocity(btVector3(0, 0, 0));
  rec->body->setAngularVelocity(btVector3(0, 0, 0));
  rec->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  auto* rec = *rec_;
  if (rec && rec->body) rec->body->activate(true);
}

bool RigidBody::IsSleeping() const {
  auto* rec = *rec_;
  if (!rec || !rec->body || rec->kinematic) return false;
  return !rec->body->isActive();
}

// An overlap's box keeps its half extents within its shape margin ((h - m) + m): its bounds lie
// within centre +- half extents up to a few float roundings, far inside the slack. Only a miss
// past the slack answers false, whatever the margin.
bool RigidBody::BroadphaseMeetsBox(const Vector3& center, const Vector3& halfExtents) const {
  const physics_detail::BodyRec* rec = *rec_;
  // False is a promise that the overlap finds nothing, so each case that cannot be judged answers
  // true.
  if (!rec || !rec->body) return true;
  const auto* proxy = static_cast<const btDbvtProxy*>(rec->body->getBroadphaseHandle());
  if (!proxy || !proxy->leaf) return true;
  btVector3 mn, mx;
  for (int k = 0; k < 3; ++k) {
    const float c = center[k];
    const float h = std::max(std::fabs(halfExtents[k]), 1e-4f);
    // The slack grows with the coordinates because float rounding does: for centre 100 and half
    // extent 1 it is about 0.00102.
    const float reach = h + 1e-5f * (std::fabs(c) + h + 1.0f);
    if (!std::isfinite(c) || !std::isfinite(reach)) return true;
    mn[k] = c - reach;
    mx[k] = c + reach;
  }
  // One test against the stored bounds of the whole body settles most distant boxes before any
  // shape is visited.
  if (!TestAabbAgainstAabb2(mn, mx, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs())) return false;
  // The overlap then tests each convex solid's bounds at its pose, as these do.
  const btTransform& pose = rec->body->getWorldTransform();
  for (const physics_detail::ColliderRec* c : rec->solids) {
    if (!c || !c->shape || !c->shape->isConvex()) continue;
    btVector3 cmn, cmx;
    // In a compound each shape has its own offset from the body frame; a single shape without one
    // sits at the body's pose.
    if (rec->compound) {
      c->shape->getAabb(pose * rec->compound->getChildTransform(c->childIndex), cmn, cmx);
    } else {
      c->shape->getAabb(pose, cmn, cmx);
    }
    if (TestAabbAgainstAabb2(mn, mx, cmn, cmx)) return true;
  }
  return false;
}

}  // namespace engine
