// The 3D world's bodies and colliders: compounds and mass, attaching and removing.

#include <cassert>
#include <cstdint>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// Bullet places a body at its center of mass, turned along its principal axes. That transform is
// the object's pose times principalFrame, so multiplying by the inverse gives the object's pose
// back. A frame near the identity skips the product.
void PhysicsWorld::Impl::PhysicsObjectPose(const BodyRec& b, Vector3& p, Quaternion& q) {
  if (b.principalIdentity) {
    const btTransform& t = b.body->getWorldTransform();
    p = FromBt(t.getOrigin());
    q = FromBt(t.getRotation());
    return;
  }
  const btTransform t = b.body->getWorldTransform() * b.principalInverse;
  p = FromBt(t.getOrigin());
  q = FromBt(t.getRotation());
}


// The way back from PhysicsObjectPose: from the object's pose to the transform Bullet wants. The
// short branch asks for an exact identity, not the near one, because a frame that is merely close
// would give a slightly different product.
btTransform PhysicsWorld::Impl::BodyTransformFor(const BodyRec& b, const Vector3& p, const Quaternion& q) {
  // Most bodies' frame is the identity: the same product with it as a constant, without
  // reading the frame.
  if (b.principalExactIdentity) return ToBt(p, q) * IdentityFrame();
  return ToBt(p, q) * b.principalFrame;
}

// Sets the frame together with what is derived from it; setting one field alone would make
// PhysicsObjectPose and BodyTransformFor disagree, and the object would shift on each round trip.
void PhysicsWorld::Impl::SetPrincipal(BodyRec& b, const Vector3& p, const Quaternion& q) {
  b.principalPosition = p;
  b.principalRotation = q;
  b.principalIdentity = NearIdentity(p, q);
  b.principalFrame = ToBt(p, q);
  b.principalExactIdentity = SameBits(b.principalFrame, IdentityFrame());
  b.principalInverse = b.principalFrame.inverse();
  b.principalPlain = false;
}

// The threshold is a kinetic energy per mass: v * v / 2 = 0.005 gives v = 0.1. For rotation the
// energy is inertia * w * w / 2, so mass 2 and inertia 0.5 give w = sqrt(2 * 0.005 * 2 / 0.5) =
// 0.2. The largest inertia gives the lowest, most cautious limit; without an inertia the linear
// value serves for both. inertiaMax has to be current before the call.
void PhysicsWorld::Impl::ApplySleepThresholds(BodyRec& b) {
  const float lin = std::sqrt(2.0f * std::max(sleepThreshold, 0.0f));
  float ang = lin;
  if (b.inertiaMax > 0 && b.comp) ang = std::sqrt(2.0f * std::max(sleepThreshold, 0.0f) * b.comp->Mass() / b.inertiaMax);
  b.body->setSleepingThresholds(lin, ang);
}

// A factor of 0 cancels what forces and impulses would add along that axis. unitFactors notes that
// all six are 1, so it has to be set wherever the factors are.
void PhysicsWorld::Impl::ApplyFactors(BodyRec& b) {
  const BodyConstraints c = b.comp->Constraints();
  auto f = [&](BodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
  b.body->setLinearFactor(btVector3(f(BodyConstraints::FreezePositionX), f(BodyConstraints::FreezePositionY),
                                    f(BodyConstraints::FreezePositionZ)));
  b.body->setAngularFactor(btVector3(f(BodyConstraints::FreezeRotationX), f(BodyConstraints::FreezeRotationY),
                                     f(BodyConstraints::FreezeRotationZ)));
  b.unitFactors = !HasAny(c, BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionY |
                                  BodyConstraints::FreezePositionZ | BodyConstraints::FreezeRotationX |
                                  BodyConstraints::FreezeRotationY | BodyConstraints::FreezeRotationZ);
}

// Bullet sweeps a sphere along the motion once a step moves the body farther than the threshold; a
// threshold of 0 turns this off. Half extents of (1, 0.2, 3) give a threshold of 0.2 and a radius
// of 0.18, so the sphere stays within the thinnest side. A flat shape is held at 0.001 to keep the
// threshold from becoming 0. The current shape is measured, so this runs after a shape is set.
void PhysicsWorld::Impl::ApplyCcd(BodyRec& b) {
  if (b.comp->CollisionDetectionMode() == CollisionDetection::Discrete || b.kinematic) {
    b.body->setCcdMotionThreshold(0);
    b.body->setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 mn, mx;
  b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 e = (mx - mn) * 0.5f;
  const float inner = std::max(std::min({e.x(), e.y(), e.z()}), 1e-3f);
  b.body->setCcdMotionThreshold(inner);
  b.body->setCcdSweptSphereRadius(0.9f * inner);
}

void PhysicsWorld::Impl::ApplyGravity(BodyRec& b) {
  if (b.comp->UseGravity()) {
    b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(ToBt(gravity));
  } else {
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
}

// The order counts: addRigidBody gives a dynamic body the world's gravity unless its flag forbids
// it, so ApplyGravity comes afterwards to have the last word.
void PhysicsWorld::Impl::AddToWorld(BodyRec& b) {
  StampLayers(b);  // the proxy's first pairs are filtered as it is made
  world->addRigidBody(b.body, 1, -1);
  ForgetBounds(b.body);  // a new proxy's bounds lack the contact margin
  ApplyGravity(b);
  if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
}

// While builds are deferred, several collider changes on one body cost a single build. During a
// step the build is done at once.
void PhysicsWorld::Impl::RebuildBodyShape(BodyRec& b) {
  if (deferredBuilds > 0 && !stepping) {
    DeferBuild(b);
    return;
  }
  BuildBody(b, true);
}

// Takes the body out of the world and queues it, yet leaves b.body set, so callers can go on using
// it. buildPending keeps a record from being queued twice.
void PhysicsWorld::Impl::DeferBuild(BodyRec& b) {
  if (!b.body) {
    BuildBody(b, false);  // made where it stands; it joins when built
  } else {
    ++b.version;
    Unquiet(b);
    if (b.body->isInWorld()) world->removeRigidBody(b.body);
  }
  // Its colliders may leave before it is built: meanwhile it holds none of their shapes.
  b.body->setCollisionShape(&waitingShape);
  // Freed only now that the body points at waitingShape. Deleting a compound leaves its child
  // shapes alone; those belong to the collider records.
  delete b.compound;
  b.compound = nullptr;
  b.compoundShape = false;
  if (!b.buildPending) {
    b.buildPending = true;
    pendingBuilds.push_back(&b);
  }
}

void PhysicsWorld::Impl::BuildPendingNow() {
  // A build never defers or deletes a record, so the list holds still while it is walked.
  for (BodyRec* b : pendingBuilds) {
    // Cleared for skipped records too, so that the flag and the list agree once the list is
    // emptied.
    b->buildPending = false;
    if (b->body && !b->leaving) BuildBody(*b, true);
  }
  pendingBuilds.clear();
}

// Makes the Bullet body, or refits the one there is, so pointers to it stay good across a rebuild.
// The steps are: save pose and motion, leave the world, pick a shape and inertia, place the body
// at its new center of mass, join, and give the motion back. With join false the body is complete
// but stays outside the world.
void PhysicsWorld::Impl::BuildBody(BodyRec& b, bool join) {
  ++b.version;
  Unquiet(b);
  Vector3 pos;
  Quaternion rot;
  btVector3 lin(0, 0, 0), ang(0, 0, 0);
  bool hadBody = b.body != nullptr;
  bool wasActive = true;
  if (hadBody) {
    // Has to be read before SetPlainPrincipal below: with the old frame gone, the same Bullet
    // transform would stand for another object pose.
    PhysicsObjectPose(b, pos, rot);
    lin = b.body->getLinearVelocity();
    ang = b.body->getAngularVelocity();
    wasActive = b.body->isActive();
    // Leaving the world drops the proxy and the contacts that were made for the old shape.
    if (b.body->isInWorld()) world->removeRigidBody(b.body);
  } else {
    ObjectPose(b.comp->Owner(), pos, rot);
  }
  delete b.compound;
  b.compound = nullptr;
  b.compoundShape = false;

  const float mass = b.comp->Mass();
  btCollisionShape* shape = nullptr;
  btVector3 inertia(0, 0, 0);
  SetPlainPrincipal(b);
  // A collider without a shape cannot be a child. The survivors are then renumbered, so that
  // childIndex equals the place in solids, which is also the order in which children are added to
  // the compound below.
  std::erase_if(b.solids, [](const ColliderRec* c) { return !c->shape; });
  for (std::size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->childIndex = static_cast<int>(i);

  if (b.solids.empty()) {
    if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
    shape = b.emptyShape.get();
  } else if (b.solids.size() == 1 && NearIdentity(b.solids[0]->localPosition, b.solids[0]->localRotation)) {
    // One solid standing on the body's own origin needs no compound: the body borrows the
    // collider's shape. That shape must therefore not be freed while the body still holds it.
    shape = b.solids[0]->shape;
    shape->calculateLocalInertia(mass, inertia);
  } else {
    // A throwaway compound in the object's space, used to find the center of mass and the
    // principal axes. Volumes stand in for masses, as if all solids had one density. Two unit
    // cubes at x = 0 and x = 2 have their center at x = 1, so in the real compound they sit at -1
    // and 1.
    btCompoundShape temp(false, static_cast<int>(b.solids.size()));
    std::vector<btScalar>& masses = massScratch;
    masses.clear();
    float total = 0;
    for (ColliderRec* c : b.solids) {
      temp.addChildShape(ToBt(c->localPosition, c->localRotation), c->shape);
      masses.push_back(ShapeVolume(c->shape));
      total += masses.back();
    }
    btTransform principal;
    btVector3 principalInertia;
    temp.calculatePrincipalAxisTransform(masses.data(), principal, principalInertia);
    b.compound = new btCompoundShape(false, static_cast<int>(b.solids.size()));
    b.compoundShape = true;
    // Bullet keeps a body's inertia as three numbers about its own origin and axes, so the
    // children are moved until those are the center of mass and the principal axes. SetPrincipal
    // records the same frame, and BodyTransformFor adds it back, so the shapes stay where the
    // colliders stand.
    const btTransform inv = principal.inverse();
    for (ColliderRec* c : b.solids) b.compound->addChildShape(inv * ToBt(c->localPosition, c->localRotation), c->shape);
    SetPrincipal(b, FromBt(principal.getOrigin()), FromBt(principal.getRotation()).normalized());
    // The inertia was worked out for a mass equal to the total volume. Volume 4 and mass 2 scale
    // it by one half.
    inertia = principalInertia * (total > 0 ? mass / total : 1.0f);
    shape = b.compound;
  }
  b.inertiaMax = std::max({inertia.x(), inertia.y(), inertia.z()});

  const btTransform wt = BodyTransformFor(b, pos, rot);
  if (!b.body) {
    // A mass of 0 gives Bullet an inverse mass of 0, so contacts cannot push a kinematic body.
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : mass, nullptr, shape,
                                                  b.kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = wt;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b.body = new btRigidBody(info);
    b.body->setUserPointer(&b);
    // Tells which kind of record the user pointer holds: kBodyObject here, kColliderObject for a
    // standalone collider object.
    b.body->setUserIndex(kBodyObject);
    b.boundsKnown = false;
    b.poseBoundsMark = 0;
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(b.kinematic ? 0.0f : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
    b.body->setWorldTransform(wt);
    // Bullet derives a kinematic body's velocity from the way between these two transforms, so
    // both move, or the rebuild would look like motion.
    b.body->setInterpolationWorldTransform(wt);
  }
  // Comes after the mass, because setMassProps changes the static flag itself. The material flag
  // makes Bullet run its contact-added callback for this body's points.
  int flags = b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  b.body->setCollisionFlags(flags);
  b.body->updateInertiaTensor();
  ApplyFactors(b);
  ApplyCcd(b);
  ApplySleepThresholds(b);
  if (join) AddToWorld(b);
  // A new body has no motion to give back, and a kinematic one gets its velocity from its moves. A
  // body that slept before is not woken.
  if (hadBody && !b.kinematic) {
    b.body->setLinearVelocity(lin);
    b.body->setAngularVelocity(ang);
    if (wasActive) b.body->activate(true);
  }
  b.currentPosition = b.previousPosition = pos;
  b.currentRotation = b.previousRotation = rot;
  // AddToWorld has stamped a body that joins; this covers one that does not.
  StampLayers(b);
  FollowTriggers(b);
}

// For a new mass on unchanged shapes: the body keeps its place in the world and its current shape.
void PhysicsWorld::Impl::RefreshMassProperties(BodyRec& b) {
  const float mass = b.comp->Mass();
  btVector3 inertia(0, 0, 0);
  btCollisionShape* shape = b.body->getCollisionShape();
  // Bullet asserts when an empty shape is asked for its inertia, so the inertia stays zero.
  if (shape != b.emptyShape.get()) shape->calculateLocalInertia(mass, inertia);
  b.inertiaMax = std::max({inertia.x(), inertia.y(), inertia.z()});
  b.body->setMassProps(b.kinematic ? 0.0f : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
  b.body->updateInertiaTensor();
  ApplyCcd(b);
  ApplySleepThresholds(b);
}

// Only notes the object. ClearForgottenPoints then clears the manifolds of the noted objects in
// one walk over the dispatcher, not one walk per object.
void PhysicsWorld::Impl::ForgetContactPoints(const btCollisionObject* o) { forgetScratch.push_back(o); }

void PhysicsWorld::Impl::ClearForgottenPoints() {
  if (forgetScratch.empty()) return;
  const auto begin = forgetScratch.begin();
  const auto end = forgetScratch.end();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (std::find(begin, end, m->getBody0()) != end || std::find(begin, end, m->getBody1()) != end) m->clearManifold();
  }
  forgetScratch.clear();
}

void PhysicsWorld::Impl::PlaceTriggers(BodyRec& b) {
  // The triggers' local poses are relative to the body's object, not to its center of mass, so the
  // principal frame is taken out first.
  const btTransform bodyPose = b.body->getWorldTransform() * b.principalInverse;
  for (ColliderRec* t : b.triggers) {
    if (!t->object) continue;
    t->object->getWorldTransform() = bodyPose * ToBt(t->localPosition, t->localRotation);
    if (t->object->getBroadphaseHandle())
      UpdateBounds(t->object);
    else
      ForgetBoundsOf(t->object);
  }
}

// Moves the body at once and keeps its velocity. p and q are the object's pose, not the center of
// mass.
void PhysicsWorld::Impl::Teleport(BodyRec& b, const Vector3& p, const Quaternion& q) {
  const btTransform wt = BodyTransformFor(b, p, q);
  // Set where it stands (a kinematic body whose transform game code writes each frame): the
  // bounds it has are the ones it would get.
  const bool samePose = SameBits(wt, b.body->getWorldTransform());
  b.body->getWorldTransform() = wt;
  b.body->getInterpolationWorldTransform() = wt;
  Activate(*b.body);
  // Without a proxy there are no bounds to update, so the remembered ones are dropped.
  if (!b.body->getBroadphaseHandle())
    ForgetBoundsOf(b.body);
  else if (samePose)
    SetKnownBounds(b.body);
  else
    UpdateBounds(b.body);
  if (!b.kinematic) {  // a kinematic body's history is never read (see PostStep)
    b.currentPosition = b.previousPosition = p;
    b.currentRotation = b.previousRotation = q;
  }
  FollowTriggers(b);
}

void PhysicsWorld::Impl::RecordColliderStamps(BodyRec& b) {
  for (ColliderRec* c : b.solids)
    if (c->comp && !c->leaving) c->stamp = c->transform->ChangeStamp();
  if (!b.hasTriggers) return;
  for (ColliderRec* c : b.triggers)
    if (c->comp && !c->leaving) c->stamp = c->transform->ChangeStamp();
}

// While collidersQuiet is set, the body's stamp speaks for its colliders. Leaving that state
// writes b.stamp into each live collider, so separate checks go on from the right value. It is
// called before the lists change, or a collider could miss its stamp.
void PhysicsWorld::Impl::Unquiet(BodyRec& b) {
  if (!b.collidersQuiet) return;
  b.collidersQuiet = false;
  for (ColliderRec* c : b.solids)
    if (c->comp && !c->leaving) c->stamp = b.stamp;
  for (ColliderRec* c : b.triggers)
    if (c->comp && !c->leaving) c->stamp = b.stamp;
}

// True when one stamp can speak for the whole body: its live colliders sit on the body's own
// transform, carry its stamp and have seen this layer epoch. One collider on a child object is
// enough for false; a body without colliders gives true.
bool PhysicsWorld::Impl::CollidersQuiet(const BodyRec& b, std::uint64_t layerEpoch) {
  auto quiet = [&](const ColliderRec* c) {
    return !c->comp || c->leaving ||
           (c->transform == b.transform && c->stamp == b.stamp && c->layerEpoch == layerEpoch);
  };
  return std::all_of(b.solids.begin(), b.solids.end(), quiet) &&
         (!b.hasTriggers || std::all_of(b.triggers.begin(), b.triggers.end(), quiet));
}

BodyRec* PhysicsWorld::Impl::FindBodyFor(const Collider& c) const {
  if (const ColliderRec* cr = *c.rec_) return FindBodyFor(*cr);
  return NearestBodyRecord<RigidBody, BodyRec>(c, [](RigidBody& rb) { return *rb.rec_; });
}

// The shortcut holds only while the body is registered, enabled, not being destroyed and active in
// the hierarchy; if one of these fails, the general search runs.
BodyRec* PhysicsWorld::Impl::FindBodyFor(const ColliderRec& cr) const {
  assert(cr.comp && *cr.comp->rec_ == &cr);
  // A collider on its body's own object keeps that body while the body stays on: the body was
  // found as the first body on the object, and components only join after it or leave.
  if (cr.body && cr.body->transform == cr.transform) {
    BodyRec* b = cr.body;
    const RigidBody& rb = *b->comp;
    if (!b->leaving && *rb.rec_ == b && !rb.DestroyRequested() && rb.Enabled() && rb.Owner().ActiveInHierarchy())
      return b;
  }
  return NearestBodyRecord<RigidBody, BodyRec>(*cr.comp, [](RigidBody& rb) { return *rb.rec_; });
}

// Relative to the body's object pose, with the body's rotation undone. The product of two
// rotations is normalized to take out rounding error before it goes into a compound.
void PhysicsWorld::Impl::ComputeLocalPose(ColliderRec& c, const BodyRec& b) {
  Vector3 cp, bp;
  Quaternion cq, bq;
  ColliderFrame(*c.comp, cp, cq);
  ObjectPose(b.comp->Owner(), bp, bq);
  const Quaternion inv = bq.inverse();
  c.localPosition = inv * Vector3(cp - bp);
  c.localRotation = (inv * cq).normalized();
}

// Gives a collider a Bullet object of its own: static without a body, kinematic for a trigger that
// follows one. Needs a shape, which both calls in AttachTo check, and no object yet, since
// c.object is overwritten.
void PhysicsWorld::Impl::CreateStandaloneObject(ColliderRec& c, bool followsBody) {
  auto* o = new btCollisionObject();
  o->setCollisionShape(c.shape);
  o->setUserPointer(&c);
  o->setUserIndex(kColliderObject);
  c.boundsKnown = false;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= followsBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Overlaps are still found, but the solver does not push on them.
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  Vector3 p;
  Quaternion q;
  ColliderFrame(*c.comp, p, q);
  o->setWorldTransform(ToBt(p, q));
  c.object = o;
  // Stamped before the object joins the world, because joining makes its first pairs and
  // ObjectsMayCollide reads this index.
  o->setUserIndex2(LayerSummaryOf(c));
  world->addCollisionObject(o, 1, -1);
  ForgetBounds(o);
  o->forceActivationState(followsBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::DestroyStandaloneObject(ColliderRec& c) {
  if (!c.object) return;
  world->removeCollisionObject(c.object);
  delete c.object;
  c.object = nullptr;
}

// A collider ends up in one of three ways: without a body as a static object, as a trigger with
// its own object that follows the body, or as a solid inside the body's shape. A collider without
// a shape is only listed. The collider has to be detached beforehand.
void PhysicsWorld::Impl::AttachTo(ColliderRec& c, BodyRec* b) {
  RecordsChanged();
  c.body = b;
  c.childIndex = -1;
  if (!b) {
    BodilessChanged();
    if (c.shape) CreateStandaloneObject(c, false);
    return;
  }
  ComputeLocalPose(c, *b);
  Unquiet(*b);
  if (c.trigger) {
    b->triggers.push_back(&c);
    b->hasTriggers = true;
    if (c.shape) {
      CreateStandaloneObject(c, true);
      FollowTriggers(*b);
    }
  } else {
    b->solids.push_back(&c);
    // A deferred rebuild of an existing body does not stamp, so the summary is brought in line
    // with the new list here.
    StampLayers(*b);
    RebuildBodyShape(*b);
  }
}

// Undoes AttachTo but keeps the record and its shape. It does not end contact pairs;
// RemoveColliderNow and RemoveBodyNow do that first, while c.body is still known.
void PhysicsWorld::Impl::Detach(ColliderRec& c, bool rebuildBody) {
  RecordsChanged();
  if (BodyRec* b = c.body) {
    Unquiet(*b);
    if (c.trigger) {
      std::erase(b->triggers, &c);
      b->hasTriggers = !b->triggers.empty();
      DestroyStandaloneObject(c);
    } else {
      // BuildBody drops colliders without a shape from solids. If this one is no longer listed,
      // the body's shape does not contain it and needs no rebuild.
      const bool was = std::find(b->solids.begin(), b->solids.end(), &c) != b->solids.end();
      std::erase(b->solids, &c);
      StampLayers(*b);
      if (was && rebuildBody && b->body && !b->leaving) {
        // A body whose object is being deactivated leaves in the same pass: it only leaves
        // Bullet's world now and waits, as in a DeferredBuilds scope, instead of joining again
        // with what remains (built when it still stands at the next step or query).
        if (!stepping && !b->transform->Owner().ActiveInHierarchy())
          DeferBuild(*b);
        else
          RebuildBodyShape(*b);
      }
    }
    c.body = nullptr;
    c.childIndex = -1;
  } else {
    DestroyStandaloneObject(c);
  }
}

// A solid has no proxy of its own, so its body's proxy is refreshed, which covers the body's other
// solids as well.
void PhysicsWorld::Impl::RefreshCollider(ColliderRec& c) {
  if (c.body) {
    if (c.trigger)
      RefreshProxy(c.object);
    else
      RefreshProxy(c.body->body);
  } else {
    RefreshProxy(c.object);
  }
}

// Frees the shape, so Detach has to come first: a body or standalone object may still be using it.
void PhysicsWorld::Impl::DeleteColliderRec(ColliderRec* c) {
  RecordsChanged();
  delete c->shape;
  c->shape = nullptr;
  RetireRecord(colliders, c, spareColliders);
  BodilessChanged();
}

// Takes things apart from the outside in: the joints first, then the Bullet body, then the
// compound the body pointed at. The record also leaves pendingBuilds, which holds a plain pointer
// to it.
void PhysicsWorld::Impl::DeleteBodyRec(BodyRec* b) {
  RecordsChanged();
  DropJointsOf(b);
  if (b->body) {
    if (b->body->isInWorld()) world->removeRigidBody(b->body);
    delete b->body;
    b->body = nullptr;
  }
  delete b->compound;
  b->compound = nullptr;
  b->compoundShape = false;
  if (b->buildPending) {
    std::erase(pendingBuilds, b);
    b->buildPending = false;
  }
  RetireRecord(bodies, b, spareBodies);
  BodiesChanged();
}

// Pairs end first, while the colliders still name this body, so that their exit notices carry its
// handle. Colliders that are still active live on as static ones.
void PhysicsWorld::Impl::RemoveBodyNow(BodyRec* b) {
  for (ColliderRec* c : b->solids) EndPairsOf(*c);
  for (ColliderRec* c : b->triggers) EndPairsOf(*c);
  // Detach erases from solids and triggers, so the loop needs its own copy. The scratch vector is
  // moved out and back to reuse its memory.
  std::vector<ColliderRec*> attached = std::move(attachedScratch);
  attached.assign(b->solids.begin(), b->solids.end());
  attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
  b->leaving = true;
  RecordsChanged();
  Unquiet(*b);
  for (ColliderRec* c : attached) {
    Detach(*c, false);
    if (c->comp && !c->leaving && c->comp->IsActiveAndEnabled())
      AttachTo(*c, nullptr);
    else
      BodilessChanged();  // every other taker of a detached collider attaches it or retires it
  }
  attached.clear();
  attachedScratch = std::move(attached);
  b->solids.clear();
  StampLayers(*b);
  b->triggers.clear();
  b->hasTriggers = false;
  DeleteBodyRec(b);
}

// Order matters: the pairs need the record and its body, Detach takes the shape out of use, and
// only then can it be freed.
void PhysicsWorld::Impl::RemoveColliderNow(ColliderRec* c) {
  EndPairsOf(*c);
  Detach(*c, true);
  DeleteColliderRec(c);
}

}  // namespace engine
