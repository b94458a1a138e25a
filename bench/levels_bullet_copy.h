#pragma once
// A bare Bullet world cloned from the game's own Bullet world: the same objects in the same
// order, their shapes copied shape for shape (a lone box stays a box, a compound keeps its
// children), margins, scaling, masses, inertia, poses, velocities, sleep state and thresholds,
// friction and contact settings, the broadphase groups, the game's pair filter (its answers,
// asked once per pair at the clone) and the game's material combining and compound child
// filtering (the same rules over copied values). The copy is stepped with stock Bullet, so
// the game's work around its steps is all that its frame adds. The game's world is read
// through its internal header, as the physics tests read it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorldImpl.h"

namespace levels_bench {

// What a step worked on, counted alike in the game's world and in a copy.
struct WorldCounts {
  double awake = 0, pairs = 0, manifolds = 0, contacts = 0;
  static WorldCounts Of(btDiscreteDynamicsWorld& w) {
    WorldCounts c;
    const btCollisionObjectArray& objects = w.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (!objects[i]->isStaticOrKinematicObject() && objects[i]->isActive()) ++c.awake;
    c.pairs = w.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
    btDispatcher* d = w.getDispatcher();
    c.manifolds = d->getNumManifolds();
    for (int i = 0; i < d->getNumManifolds(); ++i) c.contacts += d->getManifoldByIndexInternal(i)->getNumContacts();
    return c;
  }
  void Add(const WorldCounts& o) {
    awake += o.awake;
    pairs += o.pairs;
    manifolds += o.manifolds;
    contacts += o.contacts;
  }
  WorldCounts Mean(int n) const {
    const double k = n > 0 ? 1.0 / n : 0.0;
    return {awake * k, pairs * k, manifolds * k, contacts * k};
  }
};

// A shape's collider as the game's callbacks read it: its material and layers.
struct ShapeInfo {
  engine::PhysicsMaterial material;
  std::uint8_t layer = 0;
  std::uint32_t excludeMask = 0;
};

// The broadphase pairs the game's filter allows, by the objects' places in the world's array.
class PairTable final : public btOverlapFilterCallback {
 public:
  explicit PairTable(int n) : n_(n), bits_((static_cast<std::size_t>(n) * n + 63) / 64, 0) {}
  void Allow(int i, int j) {
    Set(i, j);
    Set(j, i);
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int i = static_cast<const btCollisionObject*>(p0->m_clientObject)->getWorldArrayIndex();
    const int j = static_cast<const btCollisionObject*>(p1->m_clientObject)->getWorldArrayIndex();
    const std::size_t k = static_cast<std::size_t>(i) * n_ + j;
    return (bits_[k >> 6] >> (k & 63)) & 1u;
  }

 private:
  void Set(int i, int j) {
    const std::size_t k = static_cast<std::size_t>(i) * n_ + j;
    bits_[k >> 6] |= std::uint64_t{1} << (k & 63);
  }
  int n_;
  std::vector<std::uint64_t> bits_;
};

// What the game wrote to a moving body between two of its steps (a body it holds in place, a
// velocity it damps or sets), replayed on the copy's body before the copy's step.
struct BodyWrite {
  int index = 0;  // in the world's object array
  btTransform pose, interpolationPose;
  btVector3 linear, angular;
  int activation = 0;
  btScalar deactivationTime = 0;

  static BodyWrite Of(int index, const btRigidBody& b) {
    return {index,
            b.getWorldTransform(),
            b.getInterpolationWorldTransform(),
            b.getLinearVelocity(),
            b.getAngularVelocity(),
            b.getActivationState(),
            b.getDeactivationTime()};
  }
  bool SameState(const BodyWrite& o) const {
    return std::memcmp(&pose, &o.pose, sizeof pose) == 0 &&
           std::memcmp(&interpolationPose, &o.interpolationPose, sizeof pose) == 0 &&
           std::memcmp(&linear, &o.linear, sizeof linear) == 0 && std::memcmp(&angular, &o.angular, sizeof angular) == 0 &&
           activation == o.activation && deactivationTime == o.deactivationTime;
  }
  void ApplyTo(btRigidBody& b) const {
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(interpolationPose);
    b.setLinearVelocity(linear);
    b.setAngularVelocity(angular);
    b.forceActivationState(activation);
    b.setDeactivationTime(deactivationTime);
  }
};

// A contact manifold of the game's world: its objects by their places in the array, its points.
struct ManifoldCopy {
  int index0 = 0, index1 = 0;
  std::vector<btManifoldPoint> points;

  static std::vector<ManifoldCopy> AllOf(btDiscreteDynamicsWorld& w) {
    std::vector<ManifoldCopy> all;
    btDispatcher* d = w.getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
      const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      ManifoldCopy c{m->getBody0()->getWorldArrayIndex(), m->getBody1()->getWorldArrayIndex(), {}};
      for (int p = 0; p < m->getNumContacts(); ++p) c.points.push_back(m->getContactPoint(p));
      all.push_back(std::move(c));
    }
    return all;
  }
};

class BulletCopy {
 public:
  // The game's world at the start of a step (its pre-tick), or another copy before it stepped.
  struct Source {
    btDiscreteDynamicsWorld* world = nullptr;
    std::shared_ptr<PairTable> pairs;  // null: asked of the game's filter here
    std::array<std::uint32_t, 32> layerMasks{};
    bool gravityApplied = false;  // the game's world at its pre-tick has added gravity already
    // Kinematic objects' poses at the game's previous step, so their first step here moves
    // them as the game's moved them.
    const std::unordered_map<const btCollisionObject*, btTransform>* previousPoses = nullptr;
    bool fromGame = false;
  };

  explicit BulletCopy(const Source& s) {
    btDiscreteDynamicsWorld& src = *s.world;
    layerMasks_ = s.layerMasks;
    world_.setGravity(src.getGravity());
    world_.setForceUpdateAllAabbs(src.getForceUpdateAllAabbs());
    world_.getDispatchInfo() = src.getDispatchInfo();
    world_.getSolverInfo() = src.getSolverInfo();
    dispatcher_.setDispatcherFlags(static_cast<btCollisionDispatcher*>(src.getDispatcher())->getDispatcherFlags());
    const btCollisionObjectArray& objects = src.getCollisionObjectArray();
    const int n = objects.size();
    if (s.pairs) {
      pairs_ = s.pairs;
    } else {
      // The game's filter decides every pair the broadphase offers: its answers for this set.
      auto table = std::make_shared<PairTable>(n);
      btOverlapFilterCallback* filter = src.getPairCache()->getOverlapFilterCallback();
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
          if (filter->needBroadphaseCollision(objects[i]->getBroadphaseHandle(), objects[j]->getBroadphaseHandle()))
            table->Allow(i, j);
      pairs_ = std::move(table);
    }
    world_.getPairCache()->setOverlapFilterCallback(pairs_.get());
    for (int i = 0; i < n; ++i) CopyObject(*objects[i], s);
  }
  ~BulletCopy() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* o = world_.getCollisionObjectArray()[i];
      if (btRigidBody* rb = btRigidBody::upcast(o))
        world_.removeRigidBody(rb);
      else
        world_.removeCollisionObject(o);
    }
  }
  BulletCopy(const BulletCopy&) = delete;
  BulletCopy& operator=(const BulletCopy&) = delete;

  Source AsSource() {
    Source s;
    s.world = &world_;
    s.pairs = pairs_;
    s.layerMasks = layerMasks_;
    return s;
  }
  // The game's contact points (and the impulses that warm its solver) in the copy's manifolds of
  // the same pairs: a copy built afresh finds its manifolds in its first step, but their points
  // would gather over the steps after, as the game's did before.
  void TakeContacts(const std::vector<ManifoldCopy>& game) {
    std::unordered_map<std::uint64_t, const ManifoldCopy*> byPair;
    const auto key = [](int a, int b) { return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b); };
    for (const ManifoldCopy& m : game) byPair[key(m.index0, m.index1)] = &m;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      const int a = m->getBody0()->getWorldArrayIndex(), b = m->getBody1()->getWorldArrayIndex();
      bool swapped = false;
      auto it = byPair.find(key(a, b));
      if (it == byPair.end()) {
        it = byPair.find(key(b, a));
        swapped = true;
      }
      if (it == byPair.end()) continue;
      m->clearManifold();
      for (btManifoldPoint p : it->second->points) {
        if (swapped) {
          std::swap(p.m_localPointA, p.m_localPointB);
          std::swap(p.m_positionWorldOnA, p.m_positionWorldOnB);
          std::swap(p.m_partId0, p.m_partId1);
          std::swap(p.m_index0, p.m_index1);
          p.m_normalWorldOnB = -p.m_normalWorldOnB;
          p.m_lateralFrictionDir1 = -p.m_lateralFrictionDir1;
          p.m_lateralFrictionDir2 = -p.m_lateralFrictionDir2;
        }
        p.m_userPersistentData = nullptr;
        m->addManifoldPoint(p);
      }
    }
  }
  const std::vector<int>& KinematicIndices() const { return kinematic_; }
  int Uncopied() const { return uncopied_; }
  btDiscreteDynamicsWorld& World() { return world_; }

  // One of the game's steps: its length, its solver settings, the poses the game gave its
  // kinematic objects (in KinematicIndices order) and what it wrote to moving bodies.
  void Step(float dt, const btContactSolverInfo& info, const btTransform* kinematicPoses,
            const std::vector<BodyWrite>& writes) {
    for (std::size_t k = 0; k < kinematic_.size(); ++k)
      world_.getCollisionObjectArray()[kinematic_[k]]->setWorldTransform(kinematicPoses[k]);
    for (const BodyWrite& w : writes) {
      btRigidBody& body = *btRigidBody::upcast(world_.getCollisionObjectArray()[w.index]);
      w.ApplyTo(body);
      if (!body.isActive()) world_.updateSingleAabb(&body);
    }
    world_.getSolverInfo() = info;
    // The game's material and compound callbacks are Bullet's globals: ours over our copies
    // while this world steps.
    const ContactAddedCallback added = gContactAddedCallback;
    const btShapePairCallback child = gCompoundChildShapePairCallback;
    const btShapePairCallback childChild = gCompoundCompoundChildShapePairCallback;
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    stepping_ = this;
    world_.stepSimulation(dt, 0, dt);
    stepping_ = nullptr;
    gContactAddedCallback = added;
    gCompoundChildShapePairCallback = child;
    gCompoundCompoundChildShapePairCallback = childChild;
  }

 private:
  static ShapeInfo InfoOf(const btCollisionShape& shape, bool fromGame) {
    if (!fromGame) {
      const auto* info = static_cast<const ShapeInfo*>(shape.getUserPointer());
      return info ? *info : ShapeInfo{};
    }
    ShapeInfo info;
    if (const auto* rec = static_cast<const engine::physics_detail::ColliderRec*>(shape.getUserPointer())) {
      if (rec->material) info.material = *rec->material;
      info.layer = rec->layer;
      info.excludeMask = rec->excludeMask;
    }
    return info;
  }

  // As the game combines materials, over the copied values.
  static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) {
    static const ShapeInfo kDefault;
    const auto* i0 = static_cast<const ShapeInfo*>(w0->getCollisionShape()->getUserPointer());
    const auto* i1 = static_cast<const ShapeInfo*>(w1->getCollisionShape()->getUserPointer());
    const engine::PhysicsMaterial& m0 = (i0 ? *i0 : kDefault).material;
    const engine::PhysicsMaterial& m1 = (i1 ? *i1 : kDefault).material;
    cp.m_combinedFriction =
        engine::CombineMaterialValues(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        engine::CombineMaterialValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
  }

  // As the game filters the children of compounds by their layers.
  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const ShapeInfo*>(s0->getUserPointer());
    const auto* b = static_cast<const ShapeInfo*>(s1->getUserPointer());
    if (!stepping_ || !a || !b) return true;
    return ((stepping_->layerMasks_[a->layer] >> b->layer) & 1u) != 0 && ((a->excludeMask >> b->layer) & 1u) == 0 &&
           ((b->excludeMask >> a->layer) & 1u) == 0;
  }

  btCollisionShape* CopyShape(const btCollisionShape& s, bool fromGame) {
    std::unique_ptr<btCollisionShape> copy;
    const int type = s.getShapeType();
    switch (type) {
      case BOX_SHAPE_PROXYTYPE:
        copy = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        copy = std::make_unique<btSphereShape>(1.0f);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const int axis = static_cast<const btCapsuleShape&>(s).getUpAxis();
        if (axis == 0)
          copy = std::make_unique<btCapsuleShapeX>(1.0f, 1.0f);
        else if (axis == 2)
          copy = std::make_unique<btCapsuleShapeZ>(1.0f, 1.0f);
        else
          copy = std::make_unique<btCapsuleShape>(1.0f, 1.0f);
        break;
      }
      case CONVEX_HULL_SHAPE_PROXYTYPE: {
        const auto& hull = static_cast<const btConvexHullShape&>(s);
        auto h = std::make_unique<btConvexHullShape>(&hull.getUnscaledPoints()->getX(), hull.getNumPoints(),
                                                     static_cast<int>(sizeof(btVector3)));
        h->setLocalScaling(hull.getLocalScaling());
        h->setMargin(hull.getMargin());
        h->recalcLocalAabb();
        if (hull.getConvexPolyhedron()) h->initializePolyhedralFeatures();
        copy = std::move(h);
        break;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(s);
        auto c = std::make_unique<btCompoundShape>(compound.getDynamicAabbTree() != nullptr,
                                                   compound.getNumChildShapes());
        c->setMargin(compound.getMargin());
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
          btCollisionShape* child = CopyShape(*compound.getChildShape(i), fromGame);
          if (!child) return nullptr;
          c->addChildShape(compound.getChildTransform(i), child);
        }
        copy = std::move(c);
        break;
      }
      case EMPTY_SHAPE_PROXYTYPE:  // a body with triggers alone
        copy = std::make_unique<btEmptyShape>();
        break;
      default:
        return nullptr;
    }
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
      // The shape's own numbers, not its constructor's arithmetic over them.
      const auto& from = static_cast<const btConvexInternalShape&>(s);
      auto& to = static_cast<btConvexInternalShape&>(*copy);
      to.setLocalScaling(from.getLocalScaling());
      to.setImplicitShapeDimensions(from.getImplicitShapeDimensions());
      to.btConvexInternalShape::setMargin(from.btConvexInternalShape::getMargin());
    }
    infos_.push_back(InfoOf(s, fromGame));
    copy->setUserPointer(&infos_.back());
    shapes_.push_back(std::move(copy));
    return shapes_.back().get();
  }

  void CopyCommon(const btCollisionObject& from, btCollisionObject& to) {
    to.setCollisionFlags(from.getCollisionFlags());
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
    to.setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
    to.setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
    to.setFriction(from.getFriction());
    to.setRestitution(from.getRestitution());
    to.setRollingFriction(from.getRollingFriction());
    to.setSpinningFriction(from.getSpinningFriction());
    if (from.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_FRICTION))
      to.setAnisotropicFriction(from.getAnisotropicFriction(), btCollisionObject::CF_ANISOTROPIC_FRICTION);
    if (from.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION))
      to.setAnisotropicFriction(from.getAnisotropicFriction(), btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION);
    if (from.getCollisionFlags() & btCollisionObject::CF_HAS_CONTACT_STIFFNESS_DAMPING)
      to.setContactStiffnessAndDamping(from.getContactStiffness(), from.getContactDamping());
    to.setContactProcessingThreshold(from.getContactProcessingThreshold());
    to.setCcdMotionThreshold(from.getCcdMotionThreshold());
    to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    to.setHitFraction(from.getHitFraction());
  }

  void CopyObject(const btCollisionObject& from, const Source& s) {
    btCollisionShape* shape = CopyShape(*from.getCollisionShape(), s.fromGame);
    const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
    if (!shape || !proxy) {
      // Kept in place with an empty shape, so every object keeps its place in the array.
      ++uncopied_;
      shapes_.push_back(std::make_unique<btEmptyShape>());
      shape = shapes_.back().get();
    }
    const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
    const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
    const btRigidBody* rb = btRigidBody::upcast(&from);
    if (!rb) {
      objects_.push_back(std::make_unique<btCollisionObject>());
      btCollisionObject& o = *objects_.back();
      o.setCollisionShape(shape);
      CopyCommon(from, o);
      world_.addCollisionObject(&o, group, mask);
      o.forceActivationState(from.getActivationState());
      o.setDeactivationTime(from.getDeactivationTime());
      return;
    }
    const btScalar mass = rb->getInvMass() > 0 ? 1.0f / rb->getInvMass() : 0.0f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, rb->getLocalInertia());
    info.m_startWorldTransform = rb->getWorldTransform();
    objects_.push_back(std::make_unique<btRigidBody>(info));
    auto& body = static_cast<btRigidBody&>(*objects_.back());
    CopyCommon(from, body);
    body.setInvInertiaDiagLocal(rb->getInvInertiaDiagLocal());
    body.setDamping(rb->getLinearDamping(), rb->getAngularDamping());
    body.setSleepingThresholds(rb->getLinearSleepingThreshold(), rb->getAngularSleepingThreshold());
    body.setLinearFactor(rb->getLinearFactor());
    body.setAngularFactor(rb->getAngularFactor());
    body.setFlags(rb->getFlags());
    body.setLinearVelocity(rb->getLinearVelocity());
    body.setAngularVelocity(rb->getAngularVelocity());
    const bool kinematic = rb->isKinematicObject();
    if (kinematic && s.previousPoses) {
      // Where the game's table stood a step ago: the first step here moves it as the game's.
      const auto it = s.previousPoses->find(&from);
      const btTransform& was = it != s.previousPoses->end() ? it->second : rb->getWorldTransform();
      body.setWorldTransform(was);
      body.setInterpolationWorldTransform(was);
    }
    world_.addRigidBody(&body, group, mask);
    if (kinematic) kinematic_.push_back(body.getWorldArrayIndex());
    if (!rb->isStaticOrKinematicObject()) {
      body.setGravity(rb->getGravity() * rb->getInvMass());
      body.updateInertiaTensor();
      // The forces the game's step carries beside the gravity it has added.
      btVector3 force = rb->getTotalForce();
      if (s.gravityApplied && rb->isActive()) force -= rb->getGravity();
      body.applyCentralForce(force);
      body.applyTorque(rb->getTotalTorque());
    }
    body.forceActivationState(rb->getActivationState());
    body.setDeactivationTime(rb->getDeactivationTime());
  }

  static inline BulletCopy* stepping_ = nullptr;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::shared_ptr<PairTable> pairs_;
  std::array<std::uint32_t, 32> layerMasks_{};
  std::deque<ShapeInfo> infos_;  // the shapes' user pointers point here
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<int> kinematic_;
  int uncopied_ = 0;
};

}  // namespace levels_bench
