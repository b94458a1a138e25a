// The 3D world's joints: constraints built from the joints' anchors when both bodies are in
// the world, springs applied before each step, break limits read after it.

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Degrees in a radian: joints hold degrees and Bullet takes radians, so values are divided on the
// way in (90 / 57.2958 = 1.5708) and multiplied on the way out.
constexpr float kDegrees = 57.29577951308232f;

Vector3 Scaled(const Vector3& v, const Vector3& s) { return Vector3(v.x * s.x, v.y * s.y, v.z * s.z); }
// Undoes Scaled, except that an axis with a scale near zero gives 0 instead of an infinite anchor.
// An offset of 3 at scale 2 gives 1.5.
Vector3 Unscaled(const Vector3& v, const Vector3& s) {
  auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return Vector3(div(v.x, s.x), div(v.y, s.y), div(v.z, s.z));
}

// Hinges turn about their frames' z axis, the others twist about x.
btQuaternion FrameRotation(const Joint& j) {
  const bool hinge = dynamic_cast<const HingeJoint*>(&j) != nullptr;
  const btVector3 reference = hinge ? btVector3(0, 0, 1) : btVector3(1, 0, 0);
  btVector3 axis = ToBt(j.Axis());
  // An axis of no length can't be normalized, so the frame stays unrotated.
  if (axis.length2() < 1e-12f) return btQuaternion::getIdentity();
  axis.normalize();
  // Between opposite directions the shortest arc has no single axis. A half turn about a
  // perpendicular one is picked by hand: about x it takes z to -z, about z it takes x to -x.
  if (reference.dot(axis) < -0.9999f) return btQuaternion(hinge ? btVector3(1, 0, 0) : btVector3(0, 0, 1), SIMD_PI);
  return shortestArcQuat(reference, axis);
}

const btTransform& PrincipalOf(const BodyRec& b) { return b.principalFrame; }

}  // namespace

// Only lists a record; the constraint comes with the next PrepareJoints. The list owns the record
// on the heap, so the joint's plain pointer to it survives growth of the list. Adding a joint
// twice does nothing.
void PhysicsWorld::AddJoint(Joint& joint) {
  Impl& m = *impl_;
  if (*joint.rec_) return;
  auto rec = std::make_unique<JointRec>();
  rec->world = this;
  rec->comp = &joint;
  rec->handle = HandleOf(joint);
  joint.rec_ = rec.get();
  m.joints.push_back(std::move(rec));
}

// The record holds its constraint and feedback by plain pointers with no destructor to free them,
// so DropConstraint must run before the record is erased.
void PhysicsWorld::RemoveJoint(Joint& joint) {
  Impl& m = *impl_;
  JointRec* rec = *joint.rec_;
  if (!rec) return;
  joint.rec_ = nullptr;
  m.DropConstraint(*rec);
  EraseRecord(m.joints, rec);
}

// The rebuild waits for the next PrepareJoints. It reuses the kept frames unless the joint's
// anchored_ flag is cleared too.
void PhysicsWorld::JointChanged(Joint& joint) {
  if (JointRec* rec = *joint.rec_) rec->dirty = true;
}

// Both bodies must still exist here, since they are woken through the constraint. The frames stay
// in the record, so a later rebuild holds the same points. Safe to call with nothing built.
void PhysicsWorld::Impl::DropConstraint(JointRec& j) {
  if (j.constraint) {
    // Bodies a joint held still may sleep; they move freely again now.
    j.constraint->getRigidBodyA().activate(true);
    j.constraint->getRigidBodyB().activate(true);
    world->removeConstraint(j.constraint);
    delete j.constraint;
    j.constraint = nullptr;
  }
  delete j.feedback;
  j.feedback = nullptr;
  j.a = j.b = nullptr;
}

// To be called while the body is still alive. The records stay listed, so PrepareJoints can build
// them again once their bodies are back. b must not be null: that would match the joints tied to
// the world.
void PhysicsWorld::Impl::DropJointsOf(const BodyRec* b) {
  for (auto& j : joints)
    if (j->a == b || j->b == b) DropConstraint(*j);
}

void PhysicsWorld::Impl::DeleteJoints() {
  for (auto& j : joints) {
    DropConstraint(*j);
    if (j->comp && *j->comp->rec_ == j.get()) j->comp->rec_ = nullptr;
  }
  joints.clear();
}

void PhysicsWorld::Impl::BuildConstraint(JointRec& j, BodyRec* a, BodyRec* b) {
  Joint& joint = *j.comp;
  Vector3 pa, pb;
  Quaternion qa, qb;
  PhysicsObjectPose(*a, pa, qa);
  const btTransform objectA = ToBt(pa, qa);
  // Frames are worked out once, from the poses at that moment. Doing it at each rebuild would take
  // whatever drift the joint had then as its new rest pose.
  if (!j.framed || !joint.anchored_.get()) {
    const Vector3 scaleA = joint.Owner().Transform().lossyScale();
    const btTransform frameA(FrameRotation(joint), ToBt(Scaled(joint.Anchor(), scaleA)));
    const btTransform worldFrame = objectA * frameA;
    btTransform frameB;
    if (b) {
      PhysicsObjectPose(*b, pb, qb);
      const btTransform objectB = ToBt(pb, qb);
      const Vector3 scaleB = b->comp->Owner().Transform().lossyScale();
      // Places B's frame exactly on A's as the bodies stand now, so the present relative rotation
      // becomes the joint's rest rotation. An anchor given by hand replaces only the origin below.
      frameB = objectB.inverse() * worldFrame;
      if (joint.AutoConfigureConnectedAnchor())
        joint.connectedAnchor_ = Unscaled(FromBt(frameB.getOrigin()), scaleB);
      else
        frameB.setOrigin(ToBt(Scaled(joint.ConnectedAnchor(), scaleB)));
    } else {
      frameB = worldFrame;
      if (joint.AutoConfigureConnectedAnchor())
        joint.connectedAnchor_ = FromBt(worldFrame.getOrigin());
      else
        frameB.setOrigin(ToBt(joint.ConnectedAnchor()));
    }
    j.frameAPosition = FromBt(frameA.getOrigin());
    j.frameARotation = FromBt(frameA.getRotation());
    j.frameBPosition = FromBt(frameB.getOrigin());
    j.frameBRotation = FromBt(frameB.getRotation());
    j.framed = true;
    joint.anchored_ = true;
  }
  // Bullet poses a body by its centre of mass, so the object-frame anchors are moved into that
  // frame. With the centre at (0, 1, 0) and no rotation, an anchor at the object's origin becomes
  // (0, -1, 0).
  const btTransform comA = PrincipalOf(*a).inverse() * ToBt(j.frameAPosition, j.frameARotation);
  const btTransform comB =
      b ? PrincipalOf(*b).inverse() * ToBt(j.frameBPosition, j.frameBRotation) : ToBt(j.frameBPosition, j.frameBRotation);
  j.pointA = FromBt(comA.getOrigin());
  j.pointB = FromBt(comB.getOrigin());
  btRigidBody& ra = *a->body;
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
  btTypedConstraint* c = nullptr;
  if (dynamic_cast<FixedJoint*>(&joint)) {
    c = new btFixedConstraint(ra, rb, comA, comB);
  } else if (dynamic_cast<HingeJoint*>(&joint)) {
    c = new btHingeConstraint(ra, rb, comA, comB);
  } else if (auto* cj = dynamic_cast<CharacterJoint*>(&joint)) {
    auto* cone = new btConeTwistConstraint(ra, rb, comA, comB);
    cone->setLimit(cj->Swing1Limit() / kDegrees, cj->Swing2Limit() / kDegrees, cj->TwistLimit() / kDegrees);
    c = cone;
  } else {
    // Springs push by force; this free constraint only links the bodies, so that their
    // collisions can be switched off like any joint's.
    auto* link = new btGeneric6DofConstraint(ra, rb, comA, comB, true);
    // For this constraint a lower limit above the upper one leaves the axis free, so all six axes
    // are free.
    link->setLinearLowerLimit(btVector3(1, 1, 1));
    link->setLinearUpperLimit(btVector3(0, 0, 0));
    link->setAngularLowerLimit(btVector3(1, 1, 1));
    link->setAngularUpperLimit(btVector3(0, 0, 0));
    c = link;
  }
  j.feedback = new btJointFeedback();
  c->setJointFeedback(j.feedback);
  c->enableFeedback(true);
  // The second argument switches off collisions between the two linked bodies.
  world->addConstraint(c, !joint.EnableCollision());
  j.constraint = c;
  j.a = a;
  j.b = b;
  // A body's version grows when its shape, mass frame or kind is rebuilt. PrepareJoints compares
  // these to see that the constraint's centre-of-mass frames are out of date.
  j.versionA = a->version;
  j.versionB = b ? b->version : 0;
  j.dirty = false;
  ra.activate(true);
  if (b) rb.activate(true);
}

// Runs before the step: finds each joint's bodies, drops constraints that no longer fit, builds
// those that are lacking, then sets hinge limits and motors and applies spring forces. Broken
// joints are passed over, so they are never rebuilt.
void PhysicsWorld::Impl::PrepareJoints(float dt) {
  for (auto& jp : joints) {
    JointRec& j = *jp;
    Joint* joint = j.comp;
    if (!joint || joint->IsBroken()) continue;
    RigidBody* own = j.own.Get();
    if (!own) {
      own = joint->Owner().GetComponent<RigidBody>();
      if (own) j.own = HandleOf(*own);
    }
    BodyRec* a = own ? *own->rec_ : nullptr;
    BodyRec* b = nullptr;
    bool missing = !a || a->leaving || !a->body;
    if (joint->HasConnectedBody()) {
      RigidBody* other = joint->ConnectedBody().Get();
      b = other ? *other->rec_ : nullptr;
      missing = missing || !b || b->leaving || !b->body || b == a;
    }
    // The record stays, so the joint takes hold again once both bodies are in the world. A joint
    // connected to its own body counts as missing too.
    if (missing) {
      DropConstraint(j);
      continue;
    }
    if (j.constraint && (j.dirty || j.a != a || j.b != b || j.versionA != a->version || (b && j.versionB != b->version)))
      DropConstraint(j);
    if (!j.constraint) BuildConstraint(j, a, b);
    // The solver writes feedback only for constraints it solves. Without this, a joint whose
    // bodies sleep would show CheckJoints the forces of an older step.
    j.feedback->m_appliedForceBodyA.setZero();
    j.feedback->m_appliedTorqueBodyA.setZero();
    j.feedback->m_appliedForceBodyB.setZero();
    j.feedback->m_appliedTorqueBodyB.setZero();

    if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
      auto* h = static_cast<btHingeConstraint*>(j.constraint);
      // Limits and motor are set anew before each step, so changing them needs no rebuild.
      if (hinge->UseLimits())
        h->setLimit(hinge->GetLimits().min / kDegrees, hinge->GetLimits().max / kDegrees);
      else
        h->setLimit(1.0f, -1.0f);  // no limit
      // Bullet takes the motor's strength as the largest impulse per step, hence force times dt:
      // 100 over 0.02 s gives 2.
      h->enableAngularMotor(hinge->UseMotor(), hinge->GetMotor().targetVelocity / kDegrees,
                            hinge->GetMotor().force * dt);
      if (hinge->UseMotor()) a->body->activate(true);
    } else if (auto* spring = dynamic_cast<SpringJoint*>(joint)) {
      btRigidBody& ra = *a->body;
      const btVector3 worldA = ra.getWorldTransform() * ToBt(j.pointA);
      const btVector3 worldB = b ? b->body->getWorldTransform() * ToBt(j.pointB) : ToBt(j.pointB);
      const btVector3 offset = worldB - worldA;
      const float distance = offset.length();
      float excess = 0.0f;
      // Positive when stretched, negative when squeezed, zero between the limits. With limits 1
      // and 3, a distance of 3.5 gives 0.5, and 0.4 gives -0.6.
      if (distance > spring->MaxDistance()) excess = distance - spring->MaxDistance();
      else if (distance < spring->MinDistance()) excess = distance - spring->MinDistance();
      btVector3 force(0, 0, 0);
      // With the anchors practically on one point there is no direction to push along.
      if (excess != 0.0f && distance > 1e-6f) {
        const btVector3 dir = offset / distance;
        const btVector3 relA = worldA - ra.getCenterOfMassPosition();
        // Becomes B's anchor velocity relative to A's; along dir it is positive while the anchors
        // part.
        btVector3 velocity = -ra.getVelocityInLocalPoint(relA);
        btVector3 relB(0, 0, 0);
        if (b) {
          relB = worldB - b->body->getCenterOfMassPosition();
          velocity += b->body->getVelocityInLocalPoint(relB);
        }
        // The force on A, towards B when positive; B gets the opposite. Spring 100, excess 0.5,
        // damper 5 and parting at 2 give 100 * 0.5 + 5 * 2 = 60.
        force = dir * (spring->Spring() * excess + spring->Damper() * velocity.dot(dir));
        if (!a->kinematic) {
          ra.applyForce(force, relA);
          ra.activate(true);
        }
        if (b && !b->kinematic) {
          b->body->applyForce(-force, relB);
          b->body->activate(true);
        }
      }
      // Kept for CheckJoints, because the free link constraint carries none of the spring's force.
      joint->currentForce_ = FromBt(force);
      joint->currentTorque_ = Vector3();
    }
  }
}

// Runs after the step, when the solver has filled the feedback. It only takes broken joints out of
// the simulation and queues them; handlers run later, in DeliverBreaks.
void PhysicsWorld::Impl::CheckJoints(float /*dt*/) {
  for (auto& jp : joints) {
    JointRec& j = *jp;
    Joint* joint = j.comp;
    if (!joint || !j.constraint || joint->IsBroken()) continue;
    if (!dynamic_cast<SpringJoint*>(joint)) {
      joint->currentForce_ = FromBt(j.feedback->m_appliedForceBodyA);
      joint->currentTorque_ = FromBt(j.feedback->m_appliedTorqueBodyA);
    }
    const float force = joint->currentForce_->magnitude();
    const float torque = joint->currentTorque_->magnitude();
    // A load equal to its limit still holds; going over either one breaks the joint.
    if (force <= joint->BreakForce() && torque <= joint->BreakTorque()) continue;
    DropConstraint(j);
    joint->broken_ = true;
    brokenJoints.push_back(j.handle);
    // Stays index for index with brokenJoints. The limit is copied now, so handlers get the one
    // that was exceeded even if the joint's changes meanwhile.
    brokenForces.push_back(joint->BreakForce());
  }
}

// Handlers may destroy joints or add components, so joints are resolved through handles and the
// component list is walked by index with its size read again each time.
void PhysicsWorld::Impl::DeliverBreaks() {
  for (std::size_t i = 0; i < brokenJoints.size(); ++i) {
    Joint* joint = brokenJoints[i].Get();
    if (!joint) continue;
    const float limit = brokenForces[i];
    Object& owner = joint->Owner();
    for (std::size_t k = 0; k < owner.Components().size(); ++k) {
      Component* c = owner.Components()[k].get();
      auto* handler = dynamic_cast<IJointBreakHandler*>(c);
      if (!handler || c->DestroyRequested()) continue;
      Runtime::Guard(c, [handler, limit] { handler->OnJointBreak(limit); });
    }
    // Resolved again because a handler may already have destroyed the joint. It goes last, so that
    // every handler runs while it is still there.
    if (Joint* still = brokenJoints[i].Get()) Object::Destroy(*still);
  }
  brokenJoints.clear();
  brokenForces.clear();
}

float HingeJoint::Angle() const {
  // Reads 0 while no constraint exists, as before the first step or after a break. The cast below
  // holds because BuildConstraint gives a HingeJoint nothing but a btHingeConstraint.
  const physics_detail::JointRec* rec = *rec_;
  if (!rec || !rec->constraint) return 0.0f;
  return static_cast<btHingeConstraint*>(rec->constraint)->getHingeAngle() * kDegrees;
}

}  // namespace engine
