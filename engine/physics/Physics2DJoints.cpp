// The 2D world's joints over Box2D: built when both bodies are in the world, reactions read
// after each step against the break limits.

#include <box2d/b2_distance.h>

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

using physics_detail::Joint2DRec;

// Runs 2D joints from component to Box2D joint and back. AddJoint only makes a record;
// PrepareJoints looks up the bodies and has BuildJoint create the Box2D joint, or drops it while a
// body is absent. After a step CheckJoints reads the reactions and breaks overloaded joints, and
// DeliverBreaks later tells the handlers and destroys the components. The remaining methods are
// queries: a 3D ray against the colliders' planes, and a swept circle.
void PhysicsWorld2D::AddJoint(Joint2D& joint) {
  Impl& m = *impl_;
  if (*joint.rec_) return;
  auto rec = std::make_unique<Joint2DRec>();
  rec->world = this;
  rec->comp = &joint;
  rec->handle = HandleOf(joint);
  joint.rec_ = rec.get();
  m.joints.push_back(std::move(rec));
}

void PhysicsWorld2D::RemoveJoint(Joint2D& joint) {
  Impl& m = *impl_;
  Joint2DRec* rec = *joint.rec_;
  if (!rec) return;
  joint.rec_ = nullptr;
  m.DropJoint(*rec);
  EraseRecord(m.joints, rec);
}

// Leaves localA, localB, referenceAngle and length in place, so BuildJoint can restore the same
// connection later.
void PhysicsWorld2D::Impl::DropJoint(Joint2DRec& j) {
  if (j.joint) world->DestroyJoint(j.joint);
  j.joint = nullptr;
  j.a = j.b = nullptr;
}

void PhysicsWorld2D::Impl::DropJointsOf(const Body2DRec* b) {
  for (auto& j : joints)
    if (j->a == b || j->b == b) DropJoint(*j);
}

void PhysicsWorld2D::Impl::DeleteJoints() {
  for (auto& j : joints) {
    DropJoint(*j);
    // Clears the component's link only if it still points at this record, which joints.clear() is
    // about to free.
    if (j->comp && *j->comp->rec_ == j.get()) j->comp->rec_ = nullptr;
  }
  joints.clear();
  // Ground goes after the joints: destroying it first would free joints that the records still
  // point at.
  if (ground) world->DestroyBody(ground);
  ground = nullptr;
}

// Expects a->body, and b->body when b is given, to exist; PrepareJoints checks this. A null b ties
// the joint to the ground body.
void PhysicsWorld2D::Impl::BuildJoint(Joint2DRec& j, Body2DRec* a, Body2DRec* b) {
  Joint2D& joint = *j.comp;
  // Made on first use at the origin with no rotation, so a local point on it equals the world
  // point in meters.
  if (!ground) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world->CreateBody(&def);
  }
  b2Body* ba = a->body;
  b2Body* bb = b ? b->body : ground;
  // The frame is measured only once, or again after anchored_ has been cleared. Measuring on each
  // rebuild would accept whatever drift the bodies had at that moment.
  if (!j.framed || !joint.anchored_.get()) {
    const Vector3 anchor = joint.Owner().Transform().TransformPoint(Vector3(joint.Anchor().x, joint.Anchor().y, 0.0f));
    const b2Vec2 worldA = ToB2(Vector2(anchor.x, anchor.y));
    // With an automatic connected anchor both points coincide, and the matching value is written
    // back to the component: in the other body's space, or in world space without one.
    b2Vec2 worldB = worldA;
    if (joint.AutoConfigureConnectedAnchor()) {
      if (b) {
        const Vector3 local = b->comp->Owner().Transform().InverseTransformPoint(anchor);
        joint.connectedAnchor_ = Vector2(local.x, local.y);
      } else {
        joint.connectedAnchor_ = Vector2(anchor.x, anchor.y);
      }
    } else if (b) {
      const Vector2 c = joint.ConnectedAnchor();
      const Vector3 w = b->comp->Owner().Transform().TransformPoint(Vector3(c.x, c.y, 0.0f));
      worldB = ToB2(Vector2(w.x, w.y));
    } else {
      // Without a connected body the connected anchor is already a world position.
      worldB = ToB2(joint.ConnectedAnchor());
    }
    const b2Vec2 la = ba->GetLocalPoint(worldA);
    const b2Vec2 lb = bb->GetLocalPoint(worldB);
    j.localA = Vector2(la.x, la.y);
    j.localB = Vector2(lb.x, lb.y);
    // The angle between the bodies that counts as rest: a at 0.5 and b at 0.2 radians give -0.3.
    j.referenceAngle = bb->GetAngle() - ba->GetAngle();
    // Coinciding anchors would give length 0, so b2_linearSlop is the least.
    j.length = std::max((worldB - worldA).Length(), b2_linearSlop);
    j.framed = true;
    joint.anchored_ = true;
  }
  const b2Vec2 la(j.localA.x, j.localA.y);
  const b2Vec2 lb(j.localB.x, j.localB.y);
  const bool collide = joint.EnableCollision();
  b2Joint* made = nullptr;
  if (dynamic_cast<FixedJoint2D*>(&joint)) {
    b2WeldJointDef def;
    def.bodyA = ba;
    def.bodyB = bb;
    def.localAnchorA = la;
    def.localAnchorB = lb;
    def.referenceAngle = j.referenceAngle;
    def.collideConnected = collide;
    made = world->CreateJoint(&def);
  } else if (auto* spring = dynamic_cast<SpringJoint2D*>(&joint)) {
    // length is in meters, distance_ in world units: 0.5 m at 100 units per meter becomes 50.
    if (spring->AutoConfigureDistance()) spring->distance_ = j.length * unitsPerMeter;
    b2DistanceJointDef def;
    def.bodyA = ba;
    def.bodyB = bb;
    def.localAnchorA = la;
    def.localAnchorB = lb;
    def.length = std::max(spring->Distance() * ToMeters(), b2_linearSlop);
    def.collideConnected = collide;
    if (spring->Frequency() > 0) {
      // The full length range keeps the limits out of play, so only the spring pulls toward
      // def.length.
      def.minLength = 0.0f;
      def.maxLength = b2_maxFloat;
      // Works out stiffness from the two bodies' masses as they are now, so ApplyMass must have
      // run before.
      b2LinearStiffness(def.stiffness, def.damping, spring->Frequency(), spring->DampingRatio(), ba, bb);
    } else {
      def.minLength = def.maxLength = def.length;  // a rigid rod
    }
    made = world->CreateJoint(&def);
  } else if (auto* hinge = dynamic_cast<HingeJoint2D*>(&joint)) {
    b2RevoluteJointDef def;
    def.bodyA = ba;
    def.bodyB = bb;
    def.localAnchorA = la;
    def.localAnchorB = lb;
    def.referenceAngle = j.referenceAngle;
    // Box2D measures the connected side against the joint's body; our angles are the
    // joint's body against the connected side.
    def.enableLimit = hinge->UseLimits();
    // Negating a range also swaps its ends: limits of -30 to 60 degrees become -60 to 30, in
    // radians.
    def.lowerAngle = -hinge->UpperAngle() / kDegrees;
    def.upperAngle = -hinge->LowerAngle() / kDegrees;
    def.enableMotor = hinge->UseMotor();
    def.motorSpeed = -hinge->MotorSpeed() / kDegrees;
    // Torque contains length squared, hence the scale applied twice.
    def.maxMotorTorque = hinge->MaxMotorTorque() * ToMeters() * ToMeters();
    def.collideConnected = collide;
    made = world->CreateJoint(&def);
  }
  j.joint = made;
  j.a = a;
  j.b = b;
  j.dirty = false;
  // A sleeping body would not respond to the new joint. The ground is static and needs no waking.
  ba->SetAwake(true);
  if (b) bb->SetAwake(true);
}

void PhysicsWorld2D::Impl::PrepareJoints() {
  for (auto& jp : joints) {
    Joint2DRec& j = *jp;
    Joint2D* joint = j.comp;
    if (!joint || joint->IsBroken()) continue;
    RigidBody2D* own = j.own.Get();
    if (!own) {
      // The handle is empty at first and after the body component is gone, so the owner is
      // searched again.
      own = joint->Owner().GetComponent<RigidBody2D>();
      if (own) j.own = HandleOf(*own);
    }
    Body2DRec* a = own ? *own->rec_ : nullptr;
    Body2DRec* b = nullptr;
    bool missing = !a || a->leaving || !a->body;
    if (joint->HasConnectedBody()) {
      RigidBody2D* other = joint->ConnectedBody().Get();
      b = other ? *other->rec_ : nullptr;
      // A joint from a body to itself counts as missing, since Box2D needs two different bodies.
      missing = missing || !b || b->leaving || !b->body || b == a;
    }
    // Only the Box2D joint goes; the record stays, and a later pass rebuilds the joint once both
    // bodies are present.
    if (missing) {
      DropJoint(j);
      continue;
    }
    // Changed settings or different bodies mean a full rebuild, as the joint is not edited in
    // place.
    if (j.joint && (j.dirty || j.a != a || j.b != b)) DropJoint(j);
    if (!j.joint) BuildJoint(j, a, b);
  }
}

// dt must be the length of the step just taken and not zero, as Box2D turns impulses into forces
// with its inverse.
void PhysicsWorld2D::Impl::CheckJoints(float dt) {
  const float inv = 1.0f / dt;
  for (auto& jp : joints) {
    Joint2DRec& j = *jp;
    Joint2D* joint = j.comp;
    if (!joint || !j.joint || joint->IsBroken()) continue;
    // Box2D reports what acts on the connected side; the joint's body feels the opposite.
    const b2Vec2 f = j.joint->GetReactionForce(inv);
    // Meters become world units: a force of 3 along x at 100 units per meter is stored as -300.
    joint->reactionForce_ = Vector2(-f.x * unitsPerMeter, -f.y * unitsPerMeter);
    joint->reactionTorque_ = -j.joint->GetReactionTorque(inv) * unitsPerMeter * unitsPerMeter;
    // A load exactly at the limit holds; exceeding either limit is enough to break.
    if (joint->reactionForce_->magnitude() <= joint->BreakForce() &&
        std::fabs(joint->reactionTorque_.get()) <= joint->BreakTorque())
      continue;
    // The constraint ends at once, while the notice waits in brokenJoints as a handle for
    // DeliverBreaks.
    DropJoint(j);
    joint->broken_ = true;
    brokenJoints.push_back(j.handle);
  }
}

void PhysicsWorld2D::Impl::DeliverBreaks() {
  for (std::size_t i = 0; i < brokenJoints.size(); ++i) {
    Joint2D* joint = brokenJoints[i].Get();
    if (!joint) continue;
    Object& owner = joint->Owner();
    // Indexed, with the size read again each turn, because a handler may add components and move
    // the list's storage.
    for (std::size_t k = 0; k < owner.Components().size(); ++k) {
      Component* c = owner.Components()[k].get();
      auto* handler = dynamic_cast<IJointBreakHandler2D*>(c);
      if (!handler || c->DestroyRequested()) continue;
      Runtime::Guard(c, [handler, joint] { handler->OnJointBreak2D(*joint); });
    }
    // Resolved again, since a handler may already have destroyed the joint.
    if (Joint2D* still = brokenJoints[i].Get()) Object::Destroy(*still);
  }
  brokenJoints.clear();
}

float HingeJoint2D::JointAngle() const {
  const physics_detail::Joint2DRec* rec = *rec_;
  if (!rec || !rec->joint) return 0.0f;
  // Negated like the limits in BuildJoint, so the reading and the limits share one direction.
  return -static_cast<const b2RevoluteJoint*>(rec->joint)->GetJointAngle() * physics2d_detail::kDegrees;
}

// --- queries the touch layer needs --------------------------------------------------------

int PhysicsWorld2D::Impl::PlaneRayQuery(const Vector3& origin, const Vector3& direction, float distance,
                                        std::uint32_t mask, bool triggers, std::span<RaycastHit2D> out) {
  const Vector3 dir = direction.normalized();
  // A ray nearly parallel to the planes of constant z has no usable crossing, and the division by
  // dir.z below would blow up.
  if (dir.sqrMagnitude() == 0 || !(distance > 0) || out.empty() || std::fabs(dir.z) < 1e-6f) return 0;
  const float len = std::min(distance, kMaxQueryDistance);
  int count = 0;
  for (auto& cp : colliders) {
    Collider2DRec* c = cp.get();
    if (!Accepts(c, mask, triggers) || !c->fixture) continue;
    // Distance along the ray to the collider's own z: from z -8 with dir.z 0.8, a collider at z 0
    // is reached at 10. Negative values lie behind the origin.
    const float t = (c->comp->Owner().Transform().position().z - origin.z) / dir.z;
    if (t < 0 || t > len) continue;
    const Vector3 p = origin + dir * t;
    const b2Vec2 point = ToB2(Vector2(p.x, p.y));
    bool inside = false;
    // The host body may carry other colliders' fixtures, so only those of c are tested.
    for (b2Fixture* f = HostBody(*c)->GetFixtureList(); f && !inside; f = f->GetNext())
      inside = RecOf(f) == c && f->TestPoint(point);
    if (!inside) continue;
    RaycastHit2D h;
    h.point = Vector2(p.x, p.y);
    h.distance = t;
    h.fraction = t / len;
    h.collider = c->comp;
    h.body = c->body ? c->body->comp : nullptr;
    h.object = &c->comp->Owner();
    h.layer = c->layer;
    KeepNearest(out, count, h);
  }
  std::span<RaycastHit2D> hits = out.first(static_cast<std::size_t>(count));
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return count;
}

bool PhysicsWorld2D::GetRayIntersection(const Vector3& origin, const Vector3& direction, RaycastHit2D& hit,
                                        float distance, std::uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit2D one;
  if (impl_->PlaneRayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers),
                           std::span<RaycastHit2D>(&one, 1)) == 0)
    return false;
  // Written only on success; after a miss the caller's hit is unchanged.
  hit = one;
  return true;
}

int PhysicsWorld2D::GetRayIntersectionAll(const Vector3& origin, const Vector3& direction,
                                          std::span<RaycastHit2D> results, float distance, std::uint32_t layerMask,
                                          QueryTriggers triggers) {
  return impl_->PlaneRayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers), results);
}

bool PhysicsWorld2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction, RaycastHit2D& hit,
                                float distance, std::uint32_t layerMask, QueryTriggers triggers) {
  Impl& m = *impl_;
  if (!(radius > 0)) return false;
  const bool hitTriggers = m.HitsTriggers(triggers);
  const Vector2 dir = direction.normalized();
  // A zero direction or distance leaves len at 0, and the cast becomes a plain overlap test at the
  // origin.
  const float len = dir.sqrMagnitude() > 0 && distance > 0 ? std::min(distance, kMaxQueryDistance) : 0.0f;
  b2CircleShape circle;
  circle.m_radius = radius * m.ToMeters();
  b2Transform start;
  start.Set(m.ToB2(origin), 0);
  const b2Vec2 translation = m.ToB2(Vector2(dir * len));
  b2AABB box;
  circle.ComputeAABB(&box, start, 0);
  b2AABB endBox = box;
  endBox.lowerBound += translation;
  endBox.upperBound += translation;
  // The box around start and end covers the whole sweep, so QueryBox offers each fixture that the
  // circle could meet.
  box.Combine(endBox);
  bool found = false;
  RaycastHit2D best;
  m.QueryBox(box, [&](b2Fixture* f) {
    Collider2DRec* c = RecOf(f);
    if (!Impl::Accepts(c, layerMask, hitTriggers)) return true;
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      float at = -1.0f;
      b2Vec2 point = start.p;
      // Used when the circle overlaps at the start, where no cast supplies a normal: it faces back
      // along the travel.
      b2Vec2 normal(-dir.x, -dir.y);
      if (b2TestOverlap(&circle, 0, shape, child, start, f->GetBody()->GetTransform())) {
        at = 0.0f;
      } else if (len > 0) {
        b2ShapeCastInput in;
        in.proxyA.Set(&circle, 0);
        in.proxyB.Set(shape, child);
        in.transformA = start;
        in.transformB = f->GetBody()->GetTransform();
        in.translationB = -translation;  // the circle moves: the other shape moves back
        b2ShapeCastOutput cast;
        if (b2ShapeCast(&cast, &in)) {
          // lambda is the fraction of the sweep covered: 0.25 of a length of 8 gives 2.
          at = cast.lambda * len;
          point = cast.point;
          normal = -cast.normal;
        }
      }
      // A negative value means this child was missed. On equal distances the first one found
      // stays.
      if (at < 0 || (found && at >= best.distance)) continue;
      found = true;
      best.point = m.FromB2(point);
      best.normal = Vector2(normal.x, normal.y);
      best.distance = at;
      best.fraction = len > 0 ? at / len : 0.0f;
      best.collider = c->comp;
      best.body = c->body ? c->body->comp : nullptr;
      best.object = &c->comp->Owner();
      best.layer = c->layer;
    }
    return true;
  });
  if (found) hit = best;
  return found;
}

}  // namespace engine
