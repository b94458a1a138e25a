// The work around each Bullet step: the transform sync, the pre-step pass, the kinematic
// velocities, the post-step write-back and interpolation.
#include <cassert>
#include <cstdint>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void PhysicsWorld::Impl::MoveCollidersToNearestBodies() {
  if (nearestChecked == NearestNow()) return;
  // Colliders that did not move are looked at too, only to tell whether all are on their
  // nearest body; as ever, only those that moved go over to it.
  bool allNearest = true;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderRec& c = *colliders[i];
    if (c.leaving || !c.comp) continue;
    BodyRec* want = FindBodyFor(c);
    if (want == c.body) continue;
    if (c.transform->StampIs(SeenStamp(c))) {
      allNearest = false;
      continue;
    }
    EndPairsOf(c);
    Detach(c, true);
    AttachTo(c, want);
  }
  // Moving a collider changes no other collider's nearest body.
  nearestChecked = allNearest ? NearestNow() : NearestAsOf{};
}

void PhysicsWorld::Impl::SyncFromTransforms(bool structural) {
  const std::uint64_t layerEpoch = Object::LayerEpoch();
  // Colliders whose nearest body changed (re-parented) move over first.
  if (structural && nearestChecked != NearestNow()) MoveCollidersToNearestBodies();
  // Quiet bodies were found so at the last sync: they hold while no layer changed since.
  const bool layersAsSynced = layerEpoch == syncedLayerEpoch;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    if (b.leaving || !b.body) {
      Unquiet(b);
      continue;
    }
    const Transform& t = *b.transform;
    const bool moved = !t.StampIs(b.stamp);
    // Every collider's check below would return at once.
    if (!moved && layersAsSynced && b.collidersQuiet) continue;
    // A quiet body that moved while no layer changed: each collider rides on its transform, so
    // each one's stamp moved with it. It stays quiet, its colliders' stamps unwritten, unless
    // one needs work: that unquiets it first, and from there the walk goes on as for any body.
    if (!layersAsSynced) Unquiet(b);
    bool reshape = false;
    bool resized = false;
    bool refilter = false;
    auto check = [&](ColliderRec* c) {
      if (!c->comp || c->leaving) return;
      // Layers are compared again only once some object's layer changed.
      if (c->layerEpoch != layerEpoch) {
        Unquiet(b);
        c->layerEpoch = layerEpoch;
        const int layer = c->comp->Owner().Layer();
        if (layer != c->layer) {
          c->layer = static_cast<std::uint8_t>(layer);
          StampLayers(*c);
          refilter = true;
        }
      }
      const Transform& ct = *c->transform;
      if (!b.collidersQuiet && ct.StampIs(c->stamp)) return;
      const Vector3 scale = ct.lossyScale();
      if (scale != c->scale) {
        Unquiet(b);
        c->scale = scale;
        if (!ResizeColliderShape(*c)) {
          RebuildColliderShape(*c);
          reshape = true;
        } else if (!c->trigger) {
          // A compound's centre of mass and child bounds follow its children: built again.
          (b.compound ? reshape : resized) = true;
        } else {
          resized = true;
        }
      }
      if (&ct != &t) {
        Unquiet(b);
        const Vector3 oldP = c->localPosition;
        const Quaternion oldQ = c->localRotation;
        ComputeLocalPose(*c, b);
        if (Vector3(c->localPosition - oldP).sqrMagnitude() > 1e-10f ||
            std::fabs(std::fabs(glm::dot(static_cast<const glm::quat&>(c->localRotation),
                                         static_cast<const glm::quat&>(oldQ))) -
                      1.0f) > 1e-7f)
          reshape = true;
      }
    };
    for (ColliderRec* c : b.solids) check(c);
    if (b.hasTriggers)
      for (ColliderRec* c : b.triggers) check(c);
    if (reshape) {
      // Rebuilding places the body at its transform's pose.
      b.body->setWorldTransform(BodyTransformFor(b, t.position(), t.rotation()));
      RebuildBodyShape(b);
      Teleport(b, t.position(), t.rotation());
    } else if (resized) {
      RefreshMassProperties(b);
      ForgetContactPoints(b.body);
      for (ColliderRec* c : b.triggers)
        if (c->object) ForgetContactPoints(c->object);
      Teleport(b, t.position(), t.rotation());
    } else if (moved && !MovesToTransform(b)) {
      Teleport(b, t.position(), t.rotation());
    }
    if (refilter) RefreshBody(b);
    if (moved || reshape || resized) RecordStamps(b);
    // Still quiet: every collider holds the body's new stamp, as the check would find.
    if (!b.collidersQuiet) b.collidersQuiet = CollidersQuiet(b, layerEpoch);
  }
  syncedLayerEpoch = layerEpoch;
  if (bodilessStale) {
    bodiless.clear();
    for (const auto& c : colliders)
      if (!c->body) bodiless.push_back(c.get());
    bodilessStale = false;
  }
  for (ColliderRec* cp : bodiless) {
    ColliderRec& c = *cp;
    if (c.body) continue;  // attached since the list was made
    if (c.leaving || !c.object || !c.comp) continue;
    if (c.layerEpoch != layerEpoch) {
      c.layerEpoch = layerEpoch;
      const int layer = c.comp->Owner().Layer();
      if (layer != c.layer) {
        c.layer = static_cast<std::uint8_t>(layer);
        StampLayers(c);
        RefreshProxy(c.object);
      }
    }
    const Transform& ct = *c.transform;
    if (ct.StampIs(c.stamp)) continue;
    c.stamp = ct.ChangeStamp();
    const Vector3 scale = ct.lossyScale();
    if (scale != c.scale) {
      c.scale = scale;
      if (ResizeColliderShape(c))
        ForgetContactPoints(c.object);
      else
        RebuildColliderShape(c);
    }
    if (!c.object) continue;
    Vector3 p;
    Quaternion q;
    ColliderFrame(*c.comp, p, q);
    c.object->getWorldTransform() = ToBt(p, q);
    UpdateBounds(c.object);
  }
  if (!forgetScratch.empty()) ClearForgottenPoints();
  for (btCollisionShape* old : graveyard) delete old;
  graveyard.clear();
}

int PhysicsWorld::Impl::ChooseIterations() const {
  int best = 0;
  if (preStepIterationsAt == stepCount && joints.empty()) {
    best = preStepIterations;
  } else {
    for (const auto& b : bodies) {
      if (b->leaving || !b->body || b->kinematic || !b->body->isActive()) continue;
      // The body's own count, else this world's default, as its component would answer.
      best = std::max(best, b->ownSolverIterations ? static_cast<int>(b->ownSolverIterations) : solverIterations);
    }
  }
  return std::clamp(best > 0 ? best : solverIterations, 1, 255);
}

void PhysicsWorld::Impl::PreStep(float dt) {
  // The bodies ChooseIterations counts are the active dynamic ones this walk leaves active.
  int best = 0;
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.leaving || !b.body) continue;
    assert(b.comp);
    if (b.move & (kMovePosition | kMoveRotation)) {
      // A move asked for since the last step: the pose it reaches. The body's own pose only
      // fills what the move leaves out.
      Vector3 p = b.movePosition;
      Quaternion q = b.moveRotation;
      if ((b.move & (kMovePosition | kMoveRotation)) != (kMovePosition | kMoveRotation)) {
        Vector3 ownP;
        Quaternion ownQ;
        PhysicsObjectPose(b, ownP, ownQ);
        if (!(b.move & kMovePosition)) p = ownP;
        if (!(b.move & kMoveRotation)) q = ownQ;
      }
      const btTransform wt = BodyTransformFor(b, p, q);
      // A move to the very pose it holds (a table standing still) leaves its bounds as known.
      const bool samePose = BoundsKnown(b.body) && SameBits(wt, b.body->getWorldTransform());
      b.body->getWorldTransform() = wt;
      if (!samePose) ForgetBounds(b.body);
      b.move &= kMoveToTransform;  // for the work after the step
      if (!b.kinematic) {
        b.body->getInterpolationWorldTransform() = wt;
        b.body->activate(true);
      }
    }
    if (b.kinematic) continue;
    btVector3 lin = b.body->getLinearVelocity();
    btVector3 ang = b.body->getAngularVelocity();
    b.preCenterOfMass = FromBt(b.body->getWorldTransform().getOrigin());
    if (!b.body->isActive()) {
      b.preVelocity = FromBt(lin);
      b.preAngularVelocity = FromBt(ang);
      continue;
    }
    if (b.hasAngularAcceleration && b.angularAcceleration.sqrMagnitude() > 0) {
      ang += ToBt(b.angularAcceleration * dt) * b.body->getAngularFactor();
      b.angularAcceleration = Vector3();
      b.hasAngularAcceleration = false;
    }
    best = std::max(best, b.ownSolverIterations ? static_cast<int>(b.ownSolverIterations) : solverIterations);
    const float ld = b.linearDamping;
    const float ad = b.angularDamping;
    if (ld > 0) lin /= (1.0f + ld * dt);
    if (ad > 0) ang /= (1.0f + ad * dt);
    const float maxAng = MaxAngularSpeedOf(b);
    const float angLen2 = ang.length2();
    if (maxAng >= 0 && angLen2 > maxAng * maxAng) ang *= maxAng / std::sqrt(angLen2);
    assert(!b.unitFactors ||
           (b.body->getLinearFactor() == btVector3(1, 1, 1) && b.body->getAngularFactor() == btVector3(1, 1, 1)));
    if (!b.unitFactors) {
      lin *= b.body->getLinearFactor();
      ang *= b.body->getAngularFactor();
    }
    WriteInPlace(b.body->getLinearVelocity(), lin);
    WriteInPlace(b.body->getAngularVelocity(), ang);
    b.preVelocity = FromBt(lin);
    b.preAngularVelocity = FromBt(ang);
  }
  preStepIterations = best;
  preStepIterationsAt = stepCount;
}

void PhysicsWorld::Impl::SaveKinematicState(btScalar dt) {
  const btMatrix3x3 unturned = IdentityFrame().getBasis();
  // Every rigid body in the world is a listed body's, kinematic in Bullet exactly when its
  // record says so (RebuildBodyShape); each one's state is its own, so their order is free.
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.kinematic || !b.body) continue;
    btRigidBody* body = b.body;
    if (!body->isInWorld() || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    const btTransform& wt = body->getWorldTransform();
    const btTransform& from = body->getInterpolationWorldTransform();
    if (dt == 0 || body->getMotionState() || !SameBits(wt.getBasis(), unturned) ||
        !SameBits(from.getBasis(), unturned)) {
      body->saveKinematicState(dt);
      continue;
    }
    // Unturned at both ends: Bullet's turn between two identity bases is exactly none, so only
    // the linear velocity needs working out, as Bullet does.
    const btVector3 lin = (wt.getOrigin() - from.getOrigin()) / dt;
    const btVector3 ang(0, 0, 0);
    WriteInPlace(body->getLinearVelocity(), lin);
    WriteInPlace(body->getAngularVelocity(), ang);
    WriteInPlace(body->getInterpolationLinearVelocity(), lin);
    WriteInPlace(body->getInterpolationAngularVelocity(), ang);
    body->getInterpolationWorldTransform() = wt;
  }
}

void PhysicsWorld::Impl::PostStep() {
  std::vector<BodyRec*>& moved = stampScratch;
  moved.clear();
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (b.leaving || !b.body) continue;
    assert(b.comp);
    if (b.kinematic) {
      if (b.move) {
        // Moved to its transform's pose, which nobody wrote since: the transform holds the
        // pose the game gave, and its stamp was recorded at the sync.
        const bool asWritten = MovesToTransform(b);
        b.move = 0;
        if (asWritten) {
          FollowTriggers(b);
          continue;
        }
      }
    } else {
      if (!b.body->isActive()) {
        if (!b.historySettled) {
          b.previousPosition = b.currentPosition;
          b.previousRotation = b.currentRotation;
          b.historySettled = true;
        }
        continue;
      }
      const float maxAng = MaxAngularSpeedOf(b);
      const btVector3 ang = b.body->getAngularVelocity();
      if (maxAng >= 0 && ang.length2() > maxAng * maxAng) b.body->setAngularVelocity(ang * (maxAng / ang.length()));
    }
    Vector3 p;
    Quaternion q;
    PhysicsObjectPose(b, p, q);
    // Only interpolation reads the history, and never a kinematic body's: turning dynamic
    // rebuilds the body, which starts its history afresh. A kinematic body's is not kept.
    if (!b.kinematic) {
      b.previousPosition = b.currentPosition;
      b.previousRotation = b.currentRotation;
      b.currentPosition = p;
      b.currentRotation = q;
    }
    b.historySettled = false;
    FollowTriggers(b);
    if (!b.interpolates || b.kinematic) b.transform->SetPositionAndRotation(p, q);
    moved.push_back(&b);
  }
  // Stamps after every write: a parent's write touches its children's stamps.
  for (BodyRec* b : moved) RecordStamps(*b);
}

void PhysicsWorld::Impl::Interpolate() {
  if (!runtime) return;
  const Runtime::TimeState& ts = runtime->TimeData();
  const double fixed = ts.fixedDeltaTime;
  const float alpha = fixed > 0 ? static_cast<float>(std::clamp(ts.accumulator / fixed, 0.0, 1.0)) : 1.0f;
  if (interpolatingStale) {
    interpolating.clear();
    for (auto& bp : bodies)
      if (bp->interpolates) interpolating.push_back(bp.get());
    interpolatingStale = false;
  }
  for (BodyRec* bp : interpolating) {
    BodyRec& b = *bp;
    if (b.leaving || !b.body || b.kinematic) continue;
    Transform& t = *b.transform;
    if (!t.StampIs(b.stamp)) continue;  // edited by game code: the next step teleports
    const Vector3 p = b.previousPosition + (b.currentPosition - b.previousPosition) * alpha;
    const Quaternion q = Quaternion(glm::slerp(static_cast<const glm::quat&>(b.previousRotation),
                                               static_cast<const glm::quat&>(b.currentRotation), alpha))
                             .normalized();
    t.SetPositionAndRotation(p, q);
    RecordStamps(b);
  }
}

}  // namespace engine
