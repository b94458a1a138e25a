#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PendingRemovals.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::kBodyObject;
using physics_detail::kColliderObject;

namespace {

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// A query shape far enough to stand for "no limit" without hurting float precision.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr float kDefaultBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

BodyRec* BodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyObject ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}
ColliderRec* StandaloneOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderObject ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}

// The collider behind a contact point's or query result's part of a collision object.
ColliderRec* ColliderAt(const btCollisionObject* o, int childIndex) {
  if (BodyRec* b = BodyOf(o)) {
    if (b->compound) {
      if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
      return nullptr;
    }
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
  }
  return StandaloneOf(o);
}

bool NearIdentity(const Vector3& p, const Quaternion& q) {
  return p.sqrMagnitude() < 1e-12f && std::fabs(std::fabs(q.w) - 1.0f) < 1e-7f;
}

float ShapeVolume(const btCollisionShape* s) {
  btVector3 mn, mx;
  s->getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 e = mx - mn;
  float v = e.x() * e.y() * e.z();
  switch (s->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(s)->getRadius();
      v = 4.18879f * r * r * r;
      break;
    }
    default:
      break;
  }
  return std::max(v, 1e-9f);
}

// Pose of an object's origin, without scale.
void ObjectPose(const Object& o, Vector3& p, Quaternion& q) {
  p = o.Transform().position();
  q = o.Transform().rotation();
}

struct PointCollectorResult : btDiscreteCollisionDetectorInterface::Result {
  btVector3 normalOnB{0, 0, 0};
  btVector3 pointOnB{0, 0, 0};
  btScalar distance = BT_LARGE_FLOAT;
  bool hasResult = false;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
    if (depth < distance) {
      hasResult = true;
      normalOnB = normal;
      pointOnB = point;
      distance = depth;
    }
  }
};

// Closest points of two convex shapes; negative distance while they overlap.
bool ConvexDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                    PointCollectorResult& out) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(a, b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  gjk.getClosestPoints(input, out, nullptr);
  return out.hasResult;
}

}  // namespace

// --- the Bullet world with our solve-time clamp ------------------------------------------

struct PhysicsWorld::Impl {
  class DynamicsWorld final : public btDiscreteDynamicsWorld {
   public:
    DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                  Impl* impl)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}
    void solveConstraints(btContactSolverInfo& info) override {
      impl_->ClampDepenetration(info);
      btDiscreteDynamicsWorld::solveConstraints(info);
    }

   private:
    Impl* impl_;
  };

  struct Filter final : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ObjectsMayCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  struct StoredPoint {
    Vector3 point;
    Vector3 normal;  // towards the pair's first collider
    float separation;
  };

  struct PairState {
    ColliderRec* a = nullptr;  // the lower serial
    ColliderRec* b = nullptr;
    std::uint64_t seenStep = 0;
    bool touching = false;
    bool dead = false;
    std::vector<StoredPoint> points;
    Vector3 impulseOnA;
  };

  enum class NoticeKind { Enter, Stay, Exit };

  // One side of a notice, by handle: records may be gone by the time it is delivered.
  struct NoticeSide {
    Handle<Collider> collider;
    Handle<RigidBody> body;
    int layer = 0;
  };

  struct Notice {
    NoticeKind kind;
    bool trigger;
    NoticeSide a;
    NoticeSide b;
    std::size_t pointsBegin = 0;
    std::size_t pointsCount = 0;
    Vector3 relativeVelocity;  // a minus b
    Vector3 impulseOnA;
  };

  static NoticeSide SideOf(const ColliderRec* c) {
    NoticeSide s;
    s.collider = c->handle;
    if (c->body) s.body = c->body->handle;
    s.layer = c->layer;
    return s;
  }
  Notice MakeNotice(NoticeKind kind, const PairState& ps) const {
    Notice n;
    n.kind = kind;
    n.trigger = ps.a->trigger || ps.b->trigger;
    n.a = SideOf(ps.a);
    n.b = SideOf(ps.b);
    return n;
  }

  PhysicsWorld* self = nullptr;
  Runtime* runtime = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> world;
  Filter filter;

  Vector3 gravity{0.0f, DefaultGravityY, 0.0f};
  int solverIterations = DefaultSolverIterationCount;
  int solverVelocityIterations = DefaultSolverVelocityIterationCount;
  float sleepThreshold = DefaultSleepThresholdValue;
  float bounceThreshold = DefaultBounceThresholdValue;
  float contactOffset = DefaultContactOffsetValue;
  float maxAngularSpeed = DefaultMaxAngularSpeedValue;
  float maxDepenetrationSpeed = DefaultMaxDepenetrationSpeedValue;
  bool queriesHitTriggers = true;
  std::array<std::uint32_t, 32> layerMasks{};
  engine::SimulationMode mode = engine::SimulationMode::Automatic;

  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::uint32_t nextSerial = 1;

  std::vector<PairState> pairs;
  std::unordered_map<std::uint64_t, std::uint32_t> pairIndex;
  std::vector<Notice> notices;
  std::vector<StoredPoint> noticePoints;
  std::vector<ContactPoint> scratchContacts;
  physics_detail::PendingRemovals<BodyRec, ColliderRec> pending;

  bool stepping = false;
  bool dispatching = false;
  int scripted = 0;
  std::uint64_t stepCount = 0;
  std::uint64_t stepSerial = 0;
  bool aabbsStale = false;

  std::vector<btCollisionShape*> graveyard;  // old shapes a body may still point at
  btNodeStack queryStack;
  std::vector<const btCollisionObject*> candidates;

  int physicsHook = 0;
  int updateHook = 0;

  btScalar savedDeactivationTime = 0;
  ContactAddedCallback savedContactAdded = nullptr;
  btShapePairCallback savedChildPair = nullptr;
  btShapePairCallback savedChildChildPair = nullptr;

  static Impl* active;

  // --- filtering ------------------------------------------------------------------------
  bool LayersMayCollide(const ColliderRec& a, const ColliderRec& b) const {
    return ((layerMasks[a.layer] >> b.layer) & 1u) != 0 && ((a.excludeMask >> b.layer) & 1u) == 0 &&
           ((b.excludeMask >> a.layer) & 1u) == 0;
  }

  bool ObjectsMayCollide(const btCollisionObject* o0, const btCollisionObject* o1) const {
    BodyRec* b0 = BodyOf(o0);
    BodyRec* b1 = BodyOf(o1);
    ColliderRec* c0 = b0 ? nullptr : StandaloneOf(o0);
    ColliderRec* c1 = b1 ? nullptr : StandaloneOf(o1);
    if ((!b0 && !c0) || (!b1 && !c1)) return false;
    BodyRec* owner0 = b0 ? b0 : c0->body;
    BodyRec* owner1 = b1 ? b1 : c1->body;
    if (owner0 && owner0 == owner1) return false;
    if ((owner0 && !owner0->detectCollisions) || (owner1 && !owner1->detectCollisions)) return false;
    const bool trigger = (c0 && c0->trigger) || (c1 && c1->trigger);
    if (trigger) {
      if (!owner0 && !owner1) return false;
    } else {
      const bool dynamic0 = b0 && !b0->kinematic;
      const bool dynamic1 = b1 && !b1->kinematic;
      if (!dynamic0 && !dynamic1) return false;
    }
    if (c0 && c1) return LayersMayCollide(*c0, *c1);
    if (c0) {
      for (const ColliderRec* s : b1->solids)
        if (LayersMayCollide(*c0, *s)) return true;
      return false;
    }
    if (c1) {
      for (const ColliderRec* s : b0->solids)
        if (LayersMayCollide(*s, *c1)) return true;
      return false;
    }
    for (const ColliderRec* s0 : b0->solids)
      for (const ColliderRec* s1 : b1->solids)
        if (LayersMayCollide(*s0, *s1)) return true;
    return false;
  }

  static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
    const auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!active || !r0 || !r1) return true;
    return active->LayersMayCollide(*r0, *r1);
  }

  static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) {
    const auto* r0 = static_cast<const ColliderRec*>(w0->getCollisionShape()->getUserPointer());
    const auto* r1 = static_cast<const ColliderRec*>(w1->getCollisionShape()->getUserPointer());
    static const PhysicsMaterial kDefault;
    const PhysicsMaterial& m0 = r0 && r0->material ? *r0->material : kDefault;
    const PhysicsMaterial& m1 = r1 && r1->material ? *r1->material : kDefault;
    cp.m_combinedFriction =
        CombineMaterialValues(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution =
        CombineMaterialValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
  }

  // Refreshing a proxy drops its broadphase pairs; the next step finds them again under
  // the current filter.
  void RefreshProxy(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle()) world->refreshBroadphaseProxy(o);
  }
  void RefreshBody(BodyRec& b) {
    RefreshProxy(b.body);
    for (ColliderRec* t : b.triggers) RefreshProxy(t->object);
  }
  void RefreshAll() {
    for (auto& b : bodies)
      if (b->body && !b->leaving) RefreshBody(*b);
    for (auto& c : colliders)
      if (c->object && !c->body && !c->leaving) RefreshProxy(c->object);
  }

  // --- solve-time clamp of penetration recovery -------------------------------------------
  float BodyDepenetration(const btCollisionObject* o) const {
    const BodyRec* b = BodyOf(o);
    if (!b || b->kinematic || !b->comp) return BT_LARGE_FLOAT;
    return b->comp->MaxDepenetrationSpeed();
  }

  void ClampDepenetration(btContactSolverInfo& info) {
    const float dt = info.m_timeStep;
    if (dt <= 0) return;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if (!o0->isActive() && !o1->isActive()) continue;
      if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
      const float limit = std::min(BodyDepenetration(o0), BodyDepenetration(o1));
      if (limit >= BT_LARGE_FLOAT) continue;
      for (int j = 0; j < points; ++j) {
        btManifoldPoint& pt = m->getContactPoint(j);
        const float d = pt.getDistance();
        if (d >= 0) continue;
        const float erp =
            (info.m_splitImpulse && d <= info.m_splitImpulsePenetrationThreshold) ? info.m_erp2 : info.m_erp;
        if (erp <= 0) continue;
        const float floor = -limit * dt / erp;
        if (d < floor) pt.setDistance(floor);
      }
    }
  }

  // --- shapes ---------------------------------------------------------------------------
  btCollisionShape* BuildShape(const Collider& c, const Vector3& scale) {
    const Collider::Shape s = c.Describe();
    const Vector3 a(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    btCollisionShape* shape = nullptr;
    switch (s.kind) {
      case Collider::Shape::Kind::Box: {
        const btVector3 half(std::max(std::fabs(s.size.x) * a.x * 0.5f, 1e-4f),
                             std::max(std::fabs(s.size.y) * a.y * 0.5f, 1e-4f),
                             std::max(std::fabs(s.size.z) * a.z * 0.5f, 1e-4f));
        auto* box = new btBoxShape(half);
        box->setMargin(std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]));
        shape = box;
        break;
      }
      case Collider::Shape::Kind::Sphere: {
        const float r = std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), 1e-4f);
        shape = new btSphereShape(r);
        break;
      }
      case Collider::Shape::Kind::Capsule: {
        const int axis = s.axis < 0 || s.axis > 2 ? 1 : s.axis;
        const float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
        const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
        const float r = std::max(std::fabs(s.radius) * across, 1e-4f);
        const float cylinder = std::max(0.0f, std::fabs(s.height) * along - 2.0f * r);
        if (axis == 0)
          shape = new btCapsuleShapeX(r, cylinder);
        else if (axis == 2)
          shape = new btCapsuleShapeZ(r, cylinder);
        else
          shape = new btCapsuleShape(r, cylinder);
        break;
      }
      case Collider::Shape::Kind::ConvexHull: {
        if (s.points.empty()) {
          Log::Warning("[Physics] Convex hull collider '" + c.Owner().Name() + "' has no points; it has no shape.",
                       &c);
          return nullptr;
        }
        auto* hull = new btConvexHullShape();
        for (const Vector3& p : s.points) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        shape = hull;
        break;
      }
    }
    return shape;
  }

  // The collider's frame: its transform's pose moved to the shape's centre.
  static void ColliderFrame(const Collider& c, Vector3& p, Quaternion& q) {
    const Transform& t = c.Owner().Transform();
    p = t.TransformPoint(c.Describe().center);
    q = t.rotation();
  }

  // --- bodies ---------------------------------------------------------------------------
  static void PhysicsObjectPose(const BodyRec& b, Vector3& p, Quaternion& q) {
    if (b.principalIdentity) {
      const btTransform& t = b.body->getWorldTransform();
      p = FromBt(t.getOrigin());
      q = FromBt(t.getRotation());
      return;
    }
    const btTransform t = b.body->getWorldTransform() * ToBt(b.principalPosition, b.principalRotation).inverse();
    p = FromBt(t.getOrigin());
    q = FromBt(t.getRotation());
  }
  static btTransform BodyTransformFor(const BodyRec& b, const Vector3& p, const Quaternion& q) {
    return ToBt(p, q) * ToBt(b.principalPosition, b.principalRotation);
  }

  void ApplySleepThresholds(BodyRec& b) {
    const float lin = std::sqrt(2.0f * std::max(sleepThreshold, 0.0f));
    float ang = lin;
    if (b.inertiaMax > 0 && b.comp) ang = std::sqrt(2.0f * std::max(sleepThreshold, 0.0f) * b.comp->Mass() / b.inertiaMax);
    b.body->setSleepingThresholds(lin, ang);
  }

  void ApplyFactors(BodyRec& b) {
    const BodyConstraints c = b.comp->Constraints();
    auto f = [&](BodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(f(BodyConstraints::FreezePositionX), f(BodyConstraints::FreezePositionY),
                                      f(BodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(f(BodyConstraints::FreezeRotationX), f(BodyConstraints::FreezeRotationY),
                                       f(BodyConstraints::FreezeRotationZ)));
  }

  void ApplyCcd(BodyRec& b) {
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

  void ApplyGravity(BodyRec& b) {
    if (b.comp->UseGravity()) {
      b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      b.body->setGravity(ToBt(gravity));
    } else {
      b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b.body->setGravity(btVector3(0, 0, 0));
    }
  }

  void AddToWorld(BodyRec& b) {
    world->addRigidBody(b.body, 1, -1);
    ApplyGravity(b);
    if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
  }

  // (Re)builds the body's shape and mass properties from its solid colliders, keeping its
  // pose and velocities. The body leaves and rejoins the Bullet world.
  void RebuildBodyShape(BodyRec& b) {
    Vector3 pos;
    Quaternion rot;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    bool hadBody = b.body != nullptr;
    bool wasActive = true;
    if (hadBody) {
      PhysicsObjectPose(b, pos, rot);
      lin = b.body->getLinearVelocity();
      ang = b.body->getAngularVelocity();
      wasActive = b.body->isActive();
      if (b.body->isInWorld()) world->removeRigidBody(b.body);
    } else {
      ObjectPose(b.comp->Owner(), pos, rot);
    }
    delete b.compound;
    b.compound = nullptr;

    const float mass = b.comp->Mass();
    btCollisionShape* shape = nullptr;
    btVector3 inertia(0, 0, 0);
    b.principalPosition = Vector3();
    b.principalRotation = Quaternion();
    b.principalIdentity = true;
    std::vector<ColliderRec*> usable;
    usable.reserve(b.solids.size());
    for (ColliderRec* c : b.solids)
      if (c->shape) usable.push_back(c);
    b.solids = usable;
    for (std::size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->childIndex = static_cast<int>(i);

    if (b.solids.empty()) {
      if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
      shape = b.emptyShape.get();
    } else if (b.solids.size() == 1 && NearIdentity(b.solids[0]->localPosition, b.solids[0]->localRotation)) {
      shape = b.solids[0]->shape;
      shape->calculateLocalInertia(mass, inertia);
    } else {
      btCompoundShape temp(false, static_cast<int>(b.solids.size()));
      std::vector<btScalar> masses;
      masses.reserve(b.solids.size());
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
      const btTransform inv = principal.inverse();
      for (ColliderRec* c : b.solids) b.compound->addChildShape(inv * ToBt(c->localPosition, c->localRotation), c->shape);
      b.principalPosition = FromBt(principal.getOrigin());
      b.principalRotation = FromBt(principal.getRotation()).normalized();
      b.principalIdentity = NearIdentity(b.principalPosition, b.principalRotation);
      inertia = principalInertia * (total > 0 ? mass / total : 1.0f);
      shape = b.compound;
    }
    b.inertiaMax = std::max({inertia.x(), inertia.y(), inertia.z()});

    const btTransform wt = BodyTransformFor(b, pos, rot);
    if (!b.body) {
      btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : mass, nullptr, shape,
                                                    b.kinematic ? btVector3(0, 0, 0) : inertia);
      info.m_startWorldTransform = wt;
      info.m_linearDamping = 0;
      info.m_angularDamping = 0;
      b.body = new btRigidBody(info);
      b.body->setUserPointer(&b);
      b.body->setUserIndex(kBodyObject);
    } else {
      b.body->setCollisionShape(shape);
      b.body->setMassProps(b.kinematic ? 0.0f : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
      b.body->setWorldTransform(wt);
      b.body->setInterpolationWorldTransform(wt);
    }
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
    AddToWorld(b);
    if (hadBody && !b.kinematic) {
      b.body->setLinearVelocity(lin);
      b.body->setAngularVelocity(ang);
      if (wasActive) b.body->activate(true);
    }
    b.currentPosition = b.previousPosition = pos;
    b.currentRotation = b.previousRotation = rot;
    FollowTriggers(b);
  }

  // Trigger colliders of a body are separate objects placed at the body's pose.
  void FollowTriggers(BodyRec& b) {
    if (b.triggers.empty()) return;
    const btTransform bodyPose = b.body->getWorldTransform() * ToBt(b.principalPosition, b.principalRotation).inverse();
    for (ColliderRec* t : b.triggers) {
      if (!t->object) continue;
      t->object->setWorldTransform(bodyPose * ToBt(t->localPosition, t->localRotation));
      if (t->object->getBroadphaseHandle()) world->updateSingleAabb(t->object);
    }
  }

  void Teleport(BodyRec& b, const Vector3& p, const Quaternion& q) {
    const btTransform wt = BodyTransformFor(b, p, q);
    b.body->setWorldTransform(wt);
    b.body->setInterpolationWorldTransform(wt);
    b.body->activate(true);
    if (b.body->getBroadphaseHandle()) world->updateSingleAabb(b.body);
    b.currentPosition = b.previousPosition = p;
    b.currentRotation = b.previousRotation = q;
    FollowTriggers(b);
  }

  void RecordStamps(BodyRec& b) {
    b.stamp = b.comp->Owner().Transform().ChangeStamp();
    for (ColliderRec* c : b.solids)
      if (c->comp && !c->leaving) c->stamp = c->comp->Owner().Transform().ChangeStamp();
    for (ColliderRec* c : b.triggers)
      if (c->comp && !c->leaving) c->stamp = c->comp->Owner().Transform().ChangeStamp();
  }

  // --- colliders ------------------------------------------------------------------------
  BodyRec* FindBodyFor(const Collider& c) const {
    for (const Transform* t = &c.Owner().Transform(); t; t = t->parent()) {
      RigidBody* rb = t->Owner().GetComponent<RigidBody>();
      if (!rb) continue;
      if (!rb->Enabled() || !rb->Owner().ActiveInHierarchy()) continue;
      BodyRec* rec = *rb->rec_;
      return rec && !rec->leaving ? rec : nullptr;
    }
    return nullptr;
  }

  void ComputeLocalPose(ColliderRec& c, const BodyRec& b) {
    Vector3 cp, bp;
    Quaternion cq, bq;
    ColliderFrame(*c.comp, cp, cq);
    ObjectPose(b.comp->Owner(), bp, bq);
    const Quaternion inv = bq.inverse();
    c.localPosition = inv * Vector3(cp - bp);
    c.localRotation = (inv * cq).normalized();
  }

  void CreateStandaloneObject(ColliderRec& c, bool followsBody) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(c.shape);
    o->setUserPointer(&c);
    o->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= followsBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    Vector3 p;
    Quaternion q;
    ColliderFrame(*c.comp, p, q);
    o->setWorldTransform(ToBt(p, q));
    c.object = o;
    world->addCollisionObject(o, 1, -1);
    o->forceActivationState(followsBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }

  void DestroyStandaloneObject(ColliderRec& c) {
    if (!c.object) return;
    world->removeCollisionObject(c.object);
    delete c.object;
    c.object = nullptr;
  }

  void AttachTo(ColliderRec& c, BodyRec* b) {
    c.body = b;
    c.childIndex = -1;
    if (!b) {
      if (c.shape) CreateStandaloneObject(c, false);
      return;
    }
    ComputeLocalPose(c, *b);
    if (c.trigger) {
      b->triggers.push_back(&c);
      if (c.shape) {
        CreateStandaloneObject(c, true);
        FollowTriggers(*b);
      }
    } else {
      b->solids.push_back(&c);
      RebuildBodyShape(*b);
    }
  }

  // Takes the collider out of its body or out of the world, without notices.
  void Detach(ColliderRec& c, bool rebuildBody) {
    if (BodyRec* b = c.body) {
      if (c.trigger) {
        std::erase(b->triggers, &c);
        DestroyStandaloneObject(c);
      } else {
        const bool was = std::find(b->solids.begin(), b->solids.end(), &c) != b->solids.end();
        std::erase(b->solids, &c);
        if (was && rebuildBody && b->body && !b->leaving) RebuildBodyShape(*b);
      }
      c.body = nullptr;
      c.childIndex = -1;
    } else {
      DestroyStandaloneObject(c);
    }
  }

  void RefreshCollider(ColliderRec& c) {
    if (c.body) {
      if (c.trigger)
        RefreshProxy(c.object);
      else
        RefreshProxy(c.body->body);
    } else {
      RefreshProxy(c.object);
    }
  }

  void DeleteColliderRec(ColliderRec* c) {
    delete c->shape;
    c->shape = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(), [c](const auto& p) { return p.get() == c; });
    if (it != colliders.end()) colliders.erase(it);
  }

  void DeleteBodyRec(BodyRec* b) {
    if (b->body) {
      if (b->body->isInWorld()) world->removeRigidBody(b->body);
      delete b->body;
      b->body = nullptr;
    }
    delete b->compound;
    b->compound = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
  }

  // Removes a body now: its pairs end with exit notices (queued), its colliders stay in the
  // world as static colliders when they are still active, else wait for their own removal.
  void RemoveBodyNow(BodyRec* b) {
    for (ColliderRec* c : b->solids) EndPairsOf(*c);
    for (ColliderRec* c : b->triggers) EndPairsOf(*c);
    std::vector<ColliderRec*> attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    b->leaving = true;
    for (ColliderRec* c : attached) {
      Detach(*c, false);
      if (c->comp && !c->leaving && c->comp->IsActiveAndEnabled()) AttachTo(*c, nullptr);
    }
    b->solids.clear();
    b->triggers.clear();
    DeleteBodyRec(b);
  }

  void RemoveColliderNow(ColliderRec* c) {
    EndPairsOf(*c);
    Detach(*c, true);
    DeleteColliderRec(c);
  }

  void ProcessPending() {
    pending.Drain([this](auto* b) { RemoveBodyNow(b); }, [this](auto* c) { RemoveColliderNow(c); });
  }


  // --- transform sync -------------------------------------------------------------------
  // Picks up transform edits, layer changes, rescaling and re-parenting. `structural`
  // allows moving colliders between bodies (not while notices are being delivered).
  void SyncFromTransforms(bool structural) {
    if (structural) {
      // Colliders whose nearest body changed (re-parented) move over first.
      for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRec& c = *colliders[i];
        if (c.leaving || !c.comp) continue;
        if (c.comp->Owner().Transform().ChangeStamp() == c.stamp) continue;
        BodyRec* want = FindBodyFor(*c.comp);
        if (want == c.body) continue;
        EndPairsOf(c);
        Detach(c, true);
        AttachTo(c, want);
      }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      BodyRec& b = *bodies[i];
      if (b.leaving || !b.body || !b.comp) continue;
      const Transform& t = b.comp->Owner().Transform();
      const bool moved = t.ChangeStamp() != b.stamp;
      bool reshape = false;
      bool refilter = false;
      auto check = [&](ColliderRec* c) {
        if (!c->comp || c->leaving) return;
        const Object& o = c->comp->Owner();
        if (o.Layer() != c->layer) {
          c->layer = o.Layer();
          refilter = true;
        }
        if (o.Transform().ChangeStamp() == c->stamp) return;
        const Vector3 scale = o.Transform().lossyScale();
        if (scale != c->scale) {
          c->scale = scale;
          RebuildColliderShape(*c);
          reshape = true;
        }
        if (&o != &b.comp->Owner()) {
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
      for (ColliderRec* c : b.triggers) check(c);
      if (reshape) {
        // Rebuilding places the body at its transform's pose.
        b.body->setWorldTransform(BodyTransformFor(b, t.position(), t.rotation()));
        RebuildBodyShape(b);
        Teleport(b, t.position(), t.rotation());
      } else if (moved) {
        Teleport(b, t.position(), t.rotation());
      }
      if (refilter) RefreshBody(b);
      if (moved || reshape) RecordStamps(b);
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderRec& c = *colliders[i];
      if (c.leaving || c.body || !c.object || !c.comp) continue;
      const Object& o = c.comp->Owner();
      if (o.Layer() != c.layer) {
        c.layer = o.Layer();
        RefreshProxy(c.object);
      }
      if (o.Transform().ChangeStamp() == c.stamp) continue;
      c.stamp = o.Transform().ChangeStamp();
      const Vector3 scale = o.Transform().lossyScale();
      if (scale != c.scale) {
        c.scale = scale;
        RebuildColliderShape(c);
      }
      if (!c.object) continue;
      Vector3 p;
      Quaternion q;
      ColliderFrame(*c.comp, p, q);
      c.object->setWorldTransform(ToBt(p, q));
      world->updateSingleAabb(c.object);
    }
    for (btCollisionShape* old : graveyard) delete old;
    graveyard.clear();
  }

  // A new shape for a collider after a size or scale change.
  void RebuildColliderShape(ColliderRec& c) {
    btCollisionShape* fresh = BuildShape(*c.comp, c.scale);
    if (fresh) fresh->setUserPointer(&c);
    if (c.object) {
      if (fresh) {
        c.object->setCollisionShape(fresh);
        RefreshProxy(c.object);
      } else {
        EndPairsOf(c);
        DestroyStandaloneObject(c);
      }
    }
    graveyard.push_back(c.shape);
    c.shape = fresh;
    if (!c.object && fresh && !c.leaving) {
      if (!c.body) {
        CreateStandaloneObject(c, false);
      } else if (c.trigger) {
        CreateStandaloneObject(c, true);
        FollowTriggers(*c.body);
      }
    }
    if (c.body && !c.trigger) {
      if (std::find(c.body->solids.begin(), c.body->solids.end(), &c) == c.body->solids.end() && fresh)
        c.body->solids.push_back(&c);
    }
  }

  // --- stepping -------------------------------------------------------------------------
  int ChooseIterations() const {
    int best = 0;
    for (const auto& b : bodies) {
      if (b->leaving || !b->body || b->kinematic || !b->body->isActive() || !b->comp) continue;
      best = std::max(best, b->comp->SolverIterations());
    }
    return std::clamp(best > 0 ? best : solverIterations, 1, 255);
  }

  void PreStep(float dt) {
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      if (b.leaving || !b.body || !b.comp) continue;
      RigidBody& rb = *b.comp;
      if (b.kinematic) {
        if (b.hasMovePosition || b.hasMoveRotation) {
          Vector3 p;
          Quaternion q;
          PhysicsObjectPose(b, p, q);
          if (b.hasMovePosition) p = b.movePosition;
          if (b.hasMoveRotation) q = b.moveRotation;
          b.body->setWorldTransform(BodyTransformFor(b, p, q));
          b.hasMovePosition = b.hasMoveRotation = false;
        }
        continue;
      }
      if (b.hasMovePosition || b.hasMoveRotation) {
        Vector3 p;
        Quaternion q;
        PhysicsObjectPose(b, p, q);
        if (b.hasMovePosition) p = b.movePosition;
        if (b.hasMoveRotation) q = b.moveRotation;
        const btTransform wt = BodyTransformFor(b, p, q);
        b.body->setWorldTransform(wt);
        b.body->setInterpolationWorldTransform(wt);
        b.body->activate(true);
        b.hasMovePosition = b.hasMoveRotation = false;
      }
      btVector3 lin = b.body->getLinearVelocity();
      btVector3 ang = b.body->getAngularVelocity();
      b.preCenterOfMass = FromBt(b.body->getWorldTransform().getOrigin());
      if (!b.body->isActive()) {
        b.preVelocity = FromBt(lin);
        b.preAngularVelocity = FromBt(ang);
        continue;
      }
      if (b.angularAcceleration.sqrMagnitude() > 0) {
        ang += ToBt(b.angularAcceleration * dt) * b.body->getAngularFactor();
        b.angularAcceleration = Vector3();
      }
      const float ld = rb.LinearDamping();
      const float ad = rb.AngularDamping();
      if (ld > 0) lin /= (1.0f + ld * dt);
      if (ad > 0) ang /= (1.0f + ad * dt);
      const float maxAng = rb.MaxAngularSpeed();
      const float angLen2 = ang.length2();
      if (maxAng >= 0 && angLen2 > maxAng * maxAng) ang *= maxAng / std::sqrt(angLen2);
      lin *= b.body->getLinearFactor();
      ang *= b.body->getAngularFactor();
      b.body->setLinearVelocity(lin);
      b.body->setAngularVelocity(ang);
      b.preVelocity = FromBt(lin);
      b.preAngularVelocity = FromBt(ang);
    }
  }

  void PostStep() {
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      if (b.leaving || !b.body || !b.comp) continue;
      RigidBody& rb = *b.comp;
      if (!b.kinematic) {
        if (!b.body->isActive()) {
          b.previousPosition = b.currentPosition;
          b.previousRotation = b.currentRotation;
          continue;
        }
        const float maxAng = rb.MaxAngularSpeed();
        const btVector3 ang = b.body->getAngularVelocity();
        if (maxAng >= 0 && ang.length2() > maxAng * maxAng) b.body->setAngularVelocity(ang * (maxAng / ang.length()));
      }
      Vector3 p;
      Quaternion q;
      PhysicsObjectPose(b, p, q);
      b.previousPosition = b.currentPosition;
      b.previousRotation = b.currentRotation;
      b.currentPosition = p;
      b.currentRotation = q;
      FollowTriggers(b);
      if (rb.Interpolation() == BodyInterpolation::None || b.kinematic)
        rb.Owner().Transform().SetPositionAndRotation(p, q);
    }
    // Stamps after every write: a parent's write touches its children's stamps.
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      if (b.leaving || !b.body || !b.comp) continue;
      if (!b.kinematic && !b.body->isActive()) continue;
      RecordStamps(b);
    }
  }

  void Interpolate() {
    if (!runtime) return;
    const Runtime::TimeState& ts = runtime->TimeData();
    const double fixed = ts.fixedDeltaTime;
    const float alpha = fixed > 0 ? static_cast<float>(std::clamp(ts.accumulator / fixed, 0.0, 1.0)) : 1.0f;
    for (auto& bp : bodies) {
      BodyRec& b = *bp;
      if (b.leaving || !b.body || !b.comp || b.kinematic) continue;
      if (b.comp->Interpolation() != BodyInterpolation::Interpolate) continue;
      const Vector3 p = b.previousPosition + (b.currentPosition - b.previousPosition) * alpha;
      const Quaternion q = Quaternion(glm::slerp(static_cast<const glm::quat&>(b.previousRotation),
                                                 static_cast<const glm::quat&>(b.currentRotation), alpha))
                               .normalized();
      Transform& t = b.comp->Owner().Transform();
      if (t.ChangeStamp() != b.stamp) continue;  // edited by game code: the next step teleports
      t.SetPositionAndRotation(p, q);
      RecordStamps(b);
    }
  }

  // --- contacts -------------------------------------------------------------------------
  static std::uint64_t PairKey(const ColliderRec* a, const ColliderRec* b) {
    return (static_cast<std::uint64_t>(a->serial) << 32) | b->serial;
  }

  PairState& FindOrAddPair(ColliderRec* a, ColliderRec* b) {
    const std::uint64_t key = PairKey(a, b);
    auto it = pairIndex.find(key);
    if (it != pairIndex.end()) return pairs[it->second];
    pairIndex.emplace(key, static_cast<std::uint32_t>(pairs.size()));
    PairState& ps = pairs.emplace_back();
    ps.a = a;
    ps.b = b;
    ++a->pairCount;
    ++b->pairCount;
    return ps;
  }

  void RebuildPairIndex() {
    pairIndex.clear();
    for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex.emplace(PairKey(pairs[i].a, pairs[i].b), static_cast<std::uint32_t>(i));
  }

  Vector3 VelocityAt(const ColliderRec* c, const Vector3& point) const {
    const BodyRec* b = c->body;
    if (!b || !b->body) return Vector3();
    if (b->kinematic) {
      const Vector3 com = FromBt(b->body->getWorldTransform().getOrigin());
      return FromBt(b->body->getLinearVelocity()) +
             Vector3::Cross(FromBt(b->body->getAngularVelocity()), point - com);
    }
    return b->preVelocity + Vector3::Cross(b->preAngularVelocity, point - b->preCenterOfMass);
  }

  static const physics_detail::HandlerCache& HandlersOf(const Object& o, physics_detail::HandlerCache& cache) {
    const auto& comps = o.Components();
    const void* last = comps.empty() ? nullptr : comps.back().get();
    if (cache.count == comps.size() && cache.last == last) return cache;
    cache.count = comps.size();
    cache.last = last;
    cache.collision = cache.trigger = false;
    for (const auto& c : comps) {
      cache.collision = cache.collision || dynamic_cast<const ICollisionHandler*>(c.get()) != nullptr;
      cache.trigger = cache.trigger || dynamic_cast<const ITriggerHandler*>(c.get()) != nullptr;
    }
    return cache;
  }

  // Whether any receiver of this side listens for the kind of notice.
  static bool Listens(ColliderRec* c, bool trigger) {
    if (!c->comp || c->leaving) return true;  // decided at delivery
    const auto& own = HandlersOf(c->comp->Owner(), c->handlers);
    if (trigger ? own.trigger : own.collision) return true;
    if (c->body && c->body->comp && !c->body->leaving && &c->body->comp->Owner() != &c->comp->Owner()) {
      const auto& body = HandlersOf(c->body->comp->Owner(), c->body->handlers);
      if (trigger ? body.trigger : body.collision) return true;
    }
    return false;
  }

  static bool Heard(const PairState& ps) {
    const bool trigger = ps.a->trigger || ps.b->trigger;
    return Listens(ps.a, trigger) || Listens(ps.b, trigger);
  }

  static bool Awake(const ColliderRec* c) {
    return c->body && c->body->body && (c->body->kinematic || c->body->body->isActive());
  }

  bool Reportable(const ColliderRec* a, const ColliderRec* b) const {
    if (a->trigger || b->trigger) return a->body || b->body;
    return (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
  }

  void CollectContacts() {
    ++stepSerial;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      // Manifolds of sleeping pairs do not change; their pairs keep their state below.
      if (!o0->isActive() && !o1->isActive()) continue;
      ColliderRec* lastC0 = nullptr;
      ColliderRec* lastC1 = nullptr;
      std::size_t lastPair = 0;
      for (int j = 0; j < count; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        ColliderRec* c0 = ColliderAt(o0, pt.m_index0);
        ColliderRec* c1 = ColliderAt(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1 || c0->leaving || c1->leaving) continue;
        if (pt.getDistance() > std::max(c0->contactOffset, c1->contactOffset)) continue;
        const bool swap = c0->serial > c1->serial;
        if (c0 != lastC0 || c1 != lastC1) {
          if (!Reportable(c0, c1)) continue;
          PairState& found = swap ? FindOrAddPair(c1, c0) : FindOrAddPair(c0, c1);
          lastPair = static_cast<std::size_t>(&found - pairs.data());
          lastC0 = c0;
          lastC1 = c1;
        }
        PairState& ps = pairs[lastPair];
        if (ps.seenStep != stepSerial) {
          ps.seenStep = stepSerial;
          ps.points.clear();
          ps.impulseOnA = Vector3();
        }
        // Bullet's normal points from the manifold's second object towards the first.
        const Vector3 towardsFirst = FromBt(pt.m_normalWorldOnB);
        const Vector3 normal = swap ? Vector3(-towardsFirst) : towardsFirst;
        const Vector3 mid = (FromBt(pt.m_positionWorldOnA) + FromBt(pt.m_positionWorldOnB)) * 0.5f;
        ps.points.push_back({mid, normal, pt.getDistance()});
        ps.impulseOnA += normal * pt.getAppliedImpulse();
      }
    }

    bool removed = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      PairState& ps = pairs[i];
      if (ps.dead) continue;
      const bool touching = ps.seenStep == stepSerial;
      if (touching) {
        NoticeKind kind = NoticeKind::Enter;
        if (ps.touching) {
          if (!Awake(ps.a) && !Awake(ps.b)) continue;
          kind = NoticeKind::Stay;
        }
        ps.touching = true;
        if (!Heard(ps)) continue;
        Notice note = MakeNotice(kind, ps);
        note.pointsBegin = noticePoints.size();
        note.pointsCount = ps.points.size();
        note.impulseOnA = ps.impulseOnA;
        if (!ps.points.empty()) {
          const Vector3& p = ps.points.front().point;
          note.relativeVelocity = VelocityAt(ps.a, p) - VelocityAt(ps.b, p);
        }
        noticePoints.insert(noticePoints.end(), ps.points.begin(), ps.points.end());
        notices.push_back(note);
      } else if (ps.touching) {
        // A pair whose bodies all sleep was not scanned: it still touches.
        if (!Awake(ps.a) && !Awake(ps.b)) continue;
        if (Heard(ps)) notices.push_back(MakeNotice(NoticeKind::Exit, ps));
        ps.touching = false;
        ps.dead = true;
        removed = true;
      } else {
        ps.dead = true;
        removed = true;
      }
    }
    if (removed) CompactPairs();
  }

  void CompactPairs() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < pairs.size(); ++r) {
      if (pairs[r].dead) {
        --pairs[r].a->pairCount;
        --pairs[r].b->pairCount;
        continue;
      }
      if (w != r) pairs[w] = std::move(pairs[r]);
      ++w;
    }
    pairs.resize(w);
    RebuildPairIndex();
  }

  // Ends every pair of a collider that leaves the world; touching ones send exit notices.
  void EndPairsOf(ColliderRec& c) {
    if (c.pairCount == 0) return;
    bool removed = false;
    for (PairState& ps : pairs) {
      if (ps.dead || (ps.a != &c && ps.b != &c)) continue;
      if (ps.touching && Heard(ps)) notices.push_back(MakeNotice(NoticeKind::Exit, ps));
      ps.dead = true;
      removed = true;
    }
    if (removed) CompactPairs();
  }

  // Notices are delivered from the snapshot built by the step; removals asked for by
  // handlers wait until every notice has been delivered, then send their own exit notices.
  void DispatchAll() {
    if (dispatching || stepping) return;
    dispatching = true;
    std::size_t i = 0;
    while (true) {
      for (; i < notices.size(); ++i) {
        const Notice n = notices[i];
        Deliver(n, false);
        Deliver(n, true);
      }
      if (pending.Empty()) break;
      ProcessPending();
    }
    notices.clear();
    noticePoints.clear();
    dispatching = false;
  }

  // Receivers that became inactive, or whose object is being destroyed, are skipped.
  static bool Receives(const Component* comp) {
    return comp && comp->IsActiveAndEnabled() && !comp->Owner().DestroyRequested();
  }

  void Deliver(const Notice& n, bool secondSide) {
    const NoticeSide& selfSide = secondSide ? n.b : n.a;
    const NoticeSide& otherSide = secondSide ? n.a : n.b;
    Collider* self = selfSide.collider.Get();
    Collider* other = otherSide.collider.Get();
    if (!self) return;
    if (!other && (n.trigger || n.kind != NoticeKind::Exit)) return;
    Object& selfObject = self->Owner();
    Object* bodyObject = nullptr;
    if (RigidBody* rb = selfSide.body.Get()) bodyObject = &rb->Owner();
    if (bodyObject == &selfObject) bodyObject = nullptr;

    if (n.trigger) {
      auto send = [&](Object& o) {
        for (ITriggerHandler* h : o.GetComponents<ITriggerHandler>()) {
          auto* comp = dynamic_cast<Component*>(h);
          if (!Receives(comp)) continue;
          Collider* target = otherSide.collider.Get();
          if (!target) return;
          Runtime::Guard(comp, [&] {
            if (n.kind == NoticeKind::Enter)
              h->OnTriggerEnter(*target);
            else if (n.kind == NoticeKind::Stay)
              h->OnTriggerStay(*target);
            else
              h->OnTriggerExit(*target);
          });
        }
      };
      send(selfObject);
      if (bodyObject && selfSide.collider.Get()) send(*bodyObject);
      return;
    }

    Collision collision;
    collision.thisCollider = self;
    collision.collider = other;
    collision.body = otherSide.body.Get();
    collision.object = other ? &other->Owner() : nullptr;
    collision.layer = otherSide.layer;
    collision.tag = collision.object ? collision.object->Tag() : std::string(UntaggedTag);
    const float sign = secondSide ? -1.0f : 1.0f;
    collision.relativeVelocity = n.relativeVelocity * sign;
    collision.impulse = n.impulseOnA * sign;
    scratchContacts.clear();
    for (std::size_t k = 0; k < n.pointsCount; ++k) {
      const StoredPoint& sp = noticePoints[n.pointsBegin + k];
      scratchContacts.push_back({sp.point, sp.normal * sign, sp.separation, self, other});
    }
    collision.contacts = std::span<const ContactPoint>(scratchContacts.data(), scratchContacts.size());
    auto send = [&](Object& o) {
      for (ICollisionHandler* h : o.GetComponents<ICollisionHandler>()) {
        auto* comp = dynamic_cast<Component*>(h);
        if (!Receives(comp)) continue;
        Runtime::Guard(comp, [&] {
          if (n.kind == NoticeKind::Enter)
            h->OnCollisionEnter(collision);
          else if (n.kind == NoticeKind::Stay)
            h->OnCollisionStay(collision);
          else
            h->OnCollisionExit(collision);
        });
      }
    };
    send(selfObject);
    if (bodyObject && selfSide.collider.Get()) send(*bodyObject);
  }

  void Step(float dt) {
    if (!(dt > 0)) return;
    stepping = true;
    ProcessPending();
    SyncFromTransforms(true);
    PreStep(dt);
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_numIterations = ChooseIterations();
    info.m_restitutionVelocityThreshold = bounceThreshold;
    world->stepSimulation(dt, 0, dt);
    ++stepCount;
    PostStep();
    aabbsStale = true;
    CollectContacts();
    stepping = false;
    DispatchAll();
  }

  // --- queries --------------------------------------------------------------------------
  bool HitsTriggers(QueryTriggers q) const {
    return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
  }

  static bool Accepts(const ColliderRec* c, std::uint32_t mask, bool triggers) {
    return c && c->shape && c->comp && !c->leaving && ((mask >> c->layer) & 1u) != 0 && (triggers || !c->trigger);
  }

  static btTransform ColliderWorldTransform(const btCollisionObject* o, const ColliderRec* c) {
    if (const BodyRec* b = BodyOf(o)) {
      if (b->compound) return o->getWorldTransform() * b->compound->getChildTransform(c->childIndex);
    }
    return o->getWorldTransform();
  }

  // Runs fn(object, collider, colliderWorldTransform) for each accepted collider of each
  // collision object the box touches.
  template <class Fn>
  void ForEachInBox(const btVector3& mn, const btVector3& mx, std::uint32_t mask, bool triggers, Fn&& fn) {
    struct Collect final : btDbvt::ICollide {
      using btDbvt::ICollide::Process;
      std::vector<const btCollisionObject*>* out = nullptr;
      void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      }
    } collect;
    candidates.clear();
    collect.out = &candidates;
    const btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
    for (btDbvt& set : broadphase->m_sets) {
      if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, queryStack, collect);
    }
    VisitCandidates(mask, triggers, fn);
  }

  template <class Fn>
  void ForEachOnRay(const btVector3& from, const btVector3& to, const btVector3& expand, std::uint32_t mask,
                    bool triggers, Fn&& fn) {
    struct Collect final : btDbvt::ICollide {
      using btDbvt::ICollide::Process;
      std::vector<const btCollisionObject*>* out = nullptr;
      void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      }
    } collect;
    candidates.clear();
    collect.out = &candidates;
    btVector3 dir = to - from;
    const btScalar len = dir.length();
    if (len > 0) dir /= len;
    btVector3 inv;
    unsigned int signs[3];
    for (int k = 0; k < 3; ++k) {
      inv[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
      signs[k] = inv[k] < 0 ? 1u : 0u;
    }
    const btScalar lambda = dir.dot(to - from);
    for (btDbvt& set : broadphase->m_sets) {
      if (set.m_root)
        set.rayTestInternal(set.m_root, from, to, inv, signs, lambda, -expand, expand, queryStack, collect);
    }
    VisitCandidates(mask, triggers, fn);
  }

  template <class Fn>
  void VisitCandidates(std::uint32_t mask, bool triggers, Fn& fn) {
    for (const btCollisionObject* o : candidates) {
      if (const BodyRec* b = BodyOf(o)) {
        if (b->leaving) continue;
        for (const ColliderRec* c : b->solids)
          if (Accepts(c, mask, triggers)) fn(o, c, ColliderWorldTransform(o, c));
      } else if (const ColliderRec* c = StandaloneOf(o)) {
        if (Accepts(c, mask, triggers)) fn(o, c, o->getWorldTransform());
      }
    }
  }

  static RaycastHit MakeHit(const ColliderRec* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c->comp;
    h.body = c->body ? c->body->comp : nullptr;
    h.object = &c->comp->Owner();
    h.layer = c->layer;
    return h;
  }

  // Keeps the nearest hits in the buffer.
  static void Keep(std::span<RaycastHit> out, int& count, const RaycastHit& hit) {
    if (out.empty()) return;
    if (count < static_cast<int>(out.size())) {
      out[static_cast<std::size_t>(count++)] = hit;
      return;
    }
    std::size_t far = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
      if (out[i].distance > out[far].distance) far = i;
    if (hit.distance < out[far].distance) out[far] = hit;
  }

  static void SortHits(std::span<RaycastHit> hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
      RaycastHit h = hits[i];
      std::size_t j = i;
      while (j > 0 && hits[j - 1].distance > h.distance) {
        hits[j] = hits[j - 1];
        --j;
      }
      hits[j] = h;
    }
  }

  int RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
               bool triggers, std::span<RaycastHit> out) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || out.empty()) return 0;
    const float len = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * len);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    int count = 0;
    struct Single final : btCollisionWorld::RayResultCallback {
      btVector3 normal{0, 0, 0};
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
      }
    };
    ForEachOnRay(from, to, btVector3(0, 0, 0), mask, triggers,
                 [&](const btCollisionObject* o, const ColliderRec* c, const btTransform& t) {
                   Single cb;
                   btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), c->shape, t, cb);
                   if (!cb.hasHit()) return;
                   const float d = cb.m_closestHitFraction * len;
                   Keep(out, count, MakeHit(c, origin + dir * d, FromBt(cb.normal.normalized()), d));
                 });
    SortHits(out.first(static_cast<std::size_t>(count)));
    return count;
  }

  int SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  std::uint32_t mask, bool triggers, std::span<RaycastHit> out) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(radius > 0) || maxDistance < 0 || out.empty()) return 0;
    const float len = std::min(maxDistance, kMaxQueryDistance);
    btSphereShape sphere(radius);
    const btTransform fromT(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform toT(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    int count = 0;
    ForEachOnRay(fromT.getOrigin(), toT.getOrigin(), btVector3(radius, radius, radius), mask, triggers,
                 [&](const btCollisionObject*, const ColliderRec* c, const btTransform& t) {
                   if (!c->shape->isConvex()) return;
                   const auto* convex = static_cast<const btConvexShape*>(c->shape);
                   PointCollectorResult start;
                   if (ConvexDistance(&sphere, fromT, convex, t, start) && start.distance <= 0) {
                     Keep(out, count, MakeHit(c, FromBt(start.pointOnB), -dir, 0.0f));
                     return;
                   }
                   if (len <= 0) return;
                   btVoronoiSimplexSolver simplex;
                   btGjkEpaPenetrationDepthSolver epa;
                   btContinuousConvexCollision caster(&sphere, convex, &simplex, &epa);
                   btConvexCast::CastResult r;
                   if (!caster.calcTimeOfImpact(fromT, toT, t, t, r)) return;
                   if (r.m_fraction > 1 || r.m_fraction < 0) return;
                   Vector3 normal = FromBt(r.m_normal).normalized();
                   if (Vector3::Dot(normal, dir) > 0) normal = -normal;
                   const float d = r.m_fraction * len;
                   Keep(out, count, MakeHit(c, FromBt(r.m_hitPoint), normal, d));
                 });
    SortHits(out.first(static_cast<std::size_t>(count)));
    return count;
  }

  template <class Fn>
  void OverlapQuery(const btConvexShape& shape, const btTransform& pose, std::uint32_t mask, bool triggers, Fn&& fn) {
    btVector3 mn, mx;
    shape.getAabb(pose, mn, mx);
    ForEachInBox(mn, mx, mask, triggers, [&](const btCollisionObject*, const ColliderRec* c, const btTransform& t) {
      if (!c->shape->isConvex()) return;
      btVector3 cmn, cmx;
      c->shape->getAabb(t, cmn, cmx);
      if (!TestAabbAgainstAabb2(mn, mx, cmn, cmx)) return;
      PointCollectorResult r;
      if (ConvexDistance(&shape, pose, static_cast<const btConvexShape*>(c->shape), t, r) && r.distance <= 0) fn(c);
    });
  }

  int Overlap(const btConvexShape& shape, const btTransform& pose, std::span<Collider*> out, std::uint32_t mask,
              bool triggers) {
    int count = 0;
    OverlapQuery(shape, pose, mask, triggers, [&](const ColliderRec* c) {
      if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c->comp;
    });
    return count;
  }
};

PhysicsWorld::Impl* PhysicsWorld::Impl::active = nullptr;

// --- the world ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.self = this;
  m.runtime = &runtime;
  m.config = std::make_unique<btDefaultCollisionConfiguration>();
  m.dispatcher = std::make_unique<btCollisionDispatcher>(m.config.get());
  m.broadphase = std::make_unique<btDbvtBroadphase>();
  m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m.world = std::make_unique<Impl::DynamicsWorld>(m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                                  m.config.get(), &m);
  m.filter.impl = &m;
  m.world->getPairCache()->setOverlapFilterCallback(&m.filter);
  m.world->setForceUpdateAllAabbs(false);
  m.world->setGravity(ToBt(m.gravity));
  m.layerMasks.fill(0xFFFFFFFFu);
  m.candidates.reserve(1024);
  m.queryStack.reserve(256);
  m.scratchContacts.reserve(16);

  m.savedDeactivationTime = gDeactivationTime;
  m.savedContactAdded = gContactAddedCallback;
  m.savedChildPair = gCompoundChildShapePairCallback;
  m.savedChildChildPair = gCompoundCompoundChildShapePairCallback;
  gDeactivationTime = SleepDelaySeconds;
  gContactAddedCallback = &Impl::ContactAdded;
  gCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &Impl::ChildPairAllowed;
  Impl::active = &m;

  m.physicsHook = runtime.AddPhysicsHook(0, [this](float dt) {
    Impl& w = *impl_;
    if (w.mode == engine::SimulationMode::Automatic || w.scripted > 0) w.Step(dt);
  });
  m.updateHook = runtime.AddHook(FramePhase::Update, -1000, [this] { impl_->Interpolate(); });
}

PhysicsWorld::~PhysicsWorld() {
  Impl& m = *impl_;
  if (m.runtime && Runtime::CurrentOrNull() == m.runtime) {
    m.runtime->RemoveHook(m.physicsHook);
    m.runtime->RemoveHook(m.updateHook);
  }
  for (auto& b : m.bodies) {
    if (b->comp && !b->leaving && *b->comp->rec_ == b.get()) b->comp->rec_ = nullptr;
    if (b->body) {
      if (b->body->isInWorld()) m.world->removeRigidBody(b->body);
      delete b->body;
    }
    delete b->compound;
  }
  for (auto& c : m.colliders) {
    if (c->comp && !c->leaving && *c->comp->rec_ == c.get()) c->comp->rec_ = nullptr;
    if (c->object) {
      m.world->removeCollisionObject(c->object);
      delete c->object;
    }
    delete c->shape;
  }
  m.bodies.clear();
  m.colliders.clear();
  for (btCollisionShape* old : m.graveyard) delete old;
  m.graveyard.clear();
  m.world.reset();
  if (Impl::active == &m) Impl::active = nullptr;
  gDeactivationTime = m.savedDeactivationTime;
  gContactAddedCallback = m.savedContactAdded;
  gCompoundChildShapePairCallback = m.savedChildPair;
  gCompoundCompoundChildShapePairCallback = m.savedChildChildPair;
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().Extension<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<PhysicsWorld>() : nullptr;
}

// --- settings -----------------------------------------------------------------------------

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies)
    if (b->body && !b->leaving && !b->kinematic && b->comp->UseGravity()) {
      b->body->setGravity(ToBt(gravity));
      b->body->activate(true);
    }
}
int PhysicsWorld::DefaultSolverIterations() const { return impl_->solverIterations; }
void PhysicsWorld::SetDefaultSolverIterations(int iterations) { impl_->solverIterations = std::max(1, iterations); }
int PhysicsWorld::DefaultSolverVelocityIterations() const { return impl_->solverVelocityIterations; }
void PhysicsWorld::SetDefaultSolverVelocityIterations(int iterations) {
  impl_->solverVelocityIterations = std::max(1, iterations);
}
float PhysicsWorld::SleepThreshold() const { return impl_->sleepThreshold; }
void PhysicsWorld::SetSleepThreshold(float threshold) {
  impl_->sleepThreshold = std::max(0.0f, threshold);
  for (auto& b : impl_->bodies)
    if (b->body && !b->leaving) impl_->ApplySleepThresholds(*b);
}
float PhysicsWorld::BounceThreshold() const { return impl_->bounceThreshold; }
void PhysicsWorld::SetBounceThreshold(float speed) { impl_->bounceThreshold = std::max(0.0f, speed); }
float PhysicsWorld::DefaultContactOffset() const { return impl_->contactOffset; }
void PhysicsWorld::SetDefaultContactOffset(float offset) {
  impl_->contactOffset = std::max(0.0f, offset);
  for (auto& c : impl_->colliders)
    if (!c->leaving) c->contactOffset = c->comp->ContactOffset();
}
float PhysicsWorld::DefaultMaxAngularSpeed() const { return impl_->maxAngularSpeed; }
void PhysicsWorld::SetDefaultMaxAngularSpeed(float radiansPerSecond) {
  impl_->maxAngularSpeed = std::max(0.0f, radiansPerSecond);
}
float PhysicsWorld::DefaultMaxDepenetrationSpeed() const { return impl_->maxDepenetrationSpeed; }
void PhysicsWorld::SetDefaultMaxDepenetrationSpeed(float speed) {
  impl_->maxDepenetrationSpeed = std::max(0.0f, speed);
}
bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::RestoreDefaults() {
  SetGravity(Vector3(0.0f, DefaultGravityY, 0.0f));
  SetDefaultSolverIterations(DefaultSolverIterationCount);
  SetDefaultSolverVelocityIterations(DefaultSolverVelocityIterationCount);
  SetSleepThreshold(DefaultSleepThresholdValue);
  SetBounceThreshold(DefaultBounceThresholdValue);
  SetDefaultContactOffset(DefaultContactOffsetValue);
  SetDefaultMaxAngularSpeed(DefaultMaxAngularSpeedValue);
  SetDefaultMaxDepenetrationSpeed(DefaultMaxDepenetrationSpeedValue);
  SetQueriesHitTriggers(true);
  impl_->layerMasks.fill(0xFFFFFFFFu);
  impl_->RefreshAll();
}

// --- layers -------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    Log::Warning("[Physics] IgnoreLayerCollision: layers must be in the range 0 to 31.");
    return;
  }
  auto& m = impl_->layerMasks;
  const std::uint32_t before = m[layerA] | m[layerB];
  if (ignore) {
    m[layerA] &= ~Layers::Bit(layerB);
    m[layerB] &= ~Layers::Bit(layerA);
  } else {
    m[layerA] |= Layers::Bit(layerB);
    m[layerB] |= Layers::Bit(layerA);
  }
  if ((m[layerA] | m[layerB]) != before) impl_->RefreshAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
  return ((impl_->layerMasks[layerA] >> layerB) & 1u) == 0;
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < Layers::Count ? impl_->layerMasks[layer] : 0u;
}

// --- simulation ---------------------------------------------------------------------------

engine::SimulationMode PhysicsWorld::SimulationMode() const { return impl_->mode; }
void PhysicsWorld::SetSimulationMode(engine::SimulationMode mode) { impl_->mode = mode; }

void PhysicsWorld::Simulate(float dt) {
  Impl& m = *impl_;
  if (m.stepping || m.dispatching || m.scripted > 0) {
    Log::Error("[Physics] Simulate was called during a physics step; the call is ignored.");
    return;
  }
  if (!(dt > 0)) return;
  ++m.scripted;
  struct Done {
    Impl& m;
    ~Done() { --m.scripted; }
  } done{m};
  m.runtime->SimulatePhysics(dt);
}

void PhysicsWorld::SyncTransforms() {
  Impl& m = *impl_;
  if (m.stepping) return;
  m.SyncFromTransforms(!m.dispatching);
  m.DispatchAll();
}

std::uint64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }
bool PhysicsWorld::InScriptedStep() const { return impl_->scripted > 0; }

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
  Impl& m = *impl_;
  if (*body.rec_) return;
  auto rec = std::make_unique<BodyRec>();
  BodyRec& b = *rec;
  b.world = this;
  b.comp = &body;
  b.handle = HandleOf(body);
  b.serial = m.nextSerial++;
  b.kinematic = body.IsKinematic();
  b.detectCollisions = body.DetectCollisions();
  m.bodies.push_back(std::move(rec));
  body.rec_ = &b;

  // Claim the colliders that now have this body as their nearest one.
  for (Collider* c : body.Owner().GetComponentsInChildren<Collider>(false)) {
    ColliderRec* cr = *c->rec_;
    if (!cr || cr->leaving || cr->body == &b) continue;
    if (m.FindBodyFor(*c) != &b) continue;
    m.EndPairsOf(*cr);
    m.Detach(*cr, true);
    cr->body = &b;
    m.ComputeLocalPose(*cr, b);
    if (cr->trigger)
      b.triggers.push_back(cr);
    else
      b.solids.push_back(cr);
  }
  m.RebuildBodyShape(b);
  for (ColliderRec* t : b.triggers)
    if (t->shape && !t->object) m.CreateStandaloneObject(*t, true);
  m.FollowTriggers(b);
  m.RecordStamps(b);
  m.DispatchAll();
}

void PhysicsWorld::RemoveBody(RigidBody& body, bool notify) {
  Impl& m = *impl_;
  BodyRec* b = *body.rec_;
  if (!b) return;
  body.rec_ = nullptr;
  if (m.pending.Defer(m.dispatching || m.stepping, b)) return;
  m.RemoveBodyNow(b);
  if (notify) m.DispatchAll();
}

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& m = *impl_;
  if (*collider.rec_) return;
  auto rec = std::make_unique<ColliderRec>();
  ColliderRec& c = *rec;
  c.world = this;
  c.comp = &collider;
  c.handle = HandleOf(collider);
  c.serial = m.nextSerial++;
  c.layer = collider.Owner().Layer();
  c.excludeMask = collider.ExcludeLayers();
  c.trigger = collider.IsTrigger();
  c.contactOffset = collider.ContactOffset();
  c.material = collider.Material();
  c.scale = collider.Owner().Transform().lossyScale();
  c.shape = m.BuildShape(collider, c.scale);
  if (c.shape) c.shape->setUserPointer(&c);
  m.colliders.push_back(std::move(rec));
  collider.rec_ = &c;
  BodyRec* b = m.FindBodyFor(collider);
  m.AttachTo(c, b);
  c.stamp = collider.Owner().Transform().ChangeStamp();
  if (b) m.RecordStamps(*b);
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
  Impl& m = *impl_;
  ColliderRec* c = *collider.rec_;
  if (!c) return;
  collider.rec_ = nullptr;
  if (m.pending.Defer(m.dispatching || m.stepping, c)) return;
  m.RemoveColliderNow(c);
  if (notify) m.DispatchAll();
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool shapeChanged) {
  Impl& m = *impl_;
  ColliderRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  c->contactOffset = collider.ContactOffset();
  c->material = collider.Material();
  if (!shapeChanged && c->trigger == collider.IsTrigger()) return;
  // Trigger changes and new shapes move the collider between a body's compound and a
  // stand-alone object: take it out and put it back.
  BodyRec* b = c->body;
  m.EndPairsOf(*c);
  m.Detach(*c, true);
  c->trigger = collider.IsTrigger();
  delete c->shape;
  c->shape = m.BuildShape(collider, c->scale);
  if (c->shape) c->shape->setUserPointer(c);
  m.AttachTo(*c, b && !b->leaving ? b : nullptr);
  m.DispatchAll();
}

void PhysicsWorld::ColliderFilterChanged(Collider& collider) {
  ColliderRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  c->excludeMask = collider.ExcludeLayers();
  impl_->RefreshCollider(*c);
}

void PhysicsWorld::BodyRebuild(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  impl_->RebuildBodyShape(rec);
}

void PhysicsWorld::BodyFilterChanged(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  rec.detectCollisions = rec.comp->DetectCollisions();
  impl_->RefreshBody(rec);
}

void PhysicsWorld::BodyKinematicChanged(BodyRec& rec) {
  if (rec.leaving || !rec.body) return;
  rec.kinematic = rec.comp->IsKinematic();
  if (rec.kinematic) {
    rec.body->setLinearVelocity(btVector3(0, 0, 0));
    rec.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  rec.hasMovePosition = rec.hasMoveRotation = false;
  impl_->RebuildBodyShape(rec);
  if (!rec.kinematic) rec.body->forceActivationState(ACTIVE_TAG);
  rec.body->activate(true);
}

void PhysicsWorld::BodySleepThresholdChanged(BodyRec& rec) {
  if (rec.body) impl_->ApplySleepThresholds(rec);
}

void PhysicsWorld::BodySettingsChanged(BodyRec& rec) {
  if (!rec.body) return;
  impl_->ApplyCcd(rec);
  impl_->ApplyFactors(rec);
  impl_->ApplyGravity(rec);
}

void PhysicsWorld::BodyTeleported(BodyRec& rec) {
  if (!rec.body || !rec.comp) return;
  Transform& t = rec.comp->Owner().Transform();
  impl_->Teleport(rec, t.position(), t.rotation());
  impl_->RecordStamps(rec);
}

void PhysicsWorld::PrepareQueries() {
  if (impl_->aabbsStale) {
    impl_->world->updateAabbs();
    impl_->aabbsStale = false;
  }
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  PrepareQueries();
  RaycastHit one;
  if (impl_->RayQuery(origin, direction, maxDistance, layerMask, impl_->HitsTriggers(triggers),
                      std::span<RaycastHit>(&one, 1)) == 0)
    return false;
  hit = one;
  return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
  PrepareQueries();
  return impl_->RayQuery(origin, direction, maxDistance, layerMask, impl_->HitsTriggers(triggers), results);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggers triggers) {
  const Vector3 d = end - start;
  const float len = d.magnitude();
  if (len <= 0) return false;
  return Raycast(start, d / len, hit, len, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
  PrepareQueries();
  RaycastHit one;
  if (impl_->SphereQuery(origin, radius, direction, maxDistance, layerMask, impl_->HitsTriggers(triggers),
                         std::span<RaycastHit>(&one, 1)) == 0)
    return false;
  hit = one;
  return true;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, std::uint32_t layerMask,
                                QueryTriggers triggers) {
  PrepareQueries();
  return impl_->SphereQuery(origin, radius, direction, maxDistance, layerMask, impl_->HitsTriggers(triggers),
                            results);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggers triggers) {
  if (!(radius > 0)) return 0;
  PrepareQueries();
  btSphereShape sphere(radius);
  return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), results, layerMask,
                        impl_->HitsTriggers(triggers));
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                             const Quaternion& rotation, std::uint32_t layerMask, QueryTriggers triggers) {
  const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                       std::max(std::fabs(halfExtents.z), 1e-4f));
  PrepareQueries();
  btBoxShape box(half);
  box.setMargin(std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]));
  return impl_->Overlap(box, ToBt(center, rotation.normalized()), results, layerMask, impl_->HitsTriggers(triggers));
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
  if (!(radius > 0)) return false;
  PrepareQueries();
  btSphereShape sphere(radius);
  bool any = false;
  impl_->OverlapQuery(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                      impl_->HitsTriggers(triggers), [&](const ColliderRec*) { any = true; });
  return any;
}

bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3& direction, float& distance) {
  const ColliderRec* ra = *a.rec_;
  const ColliderRec* rb = *b.rec_;
  direction = Vector3();
  distance = 0;
  if (!ra || !rb || !ra->shape || !rb->shape || !ra->shape->isConvex() || !rb->shape->isConvex()) return false;
  auto frame = [](const Collider& c, const ColliderRec& r, const Vector3& p, const Quaternion& q) {
    const Vector3 center = Vector3::Scale(c.Describe().center, r.scale);
    const Quaternion n = q.normalized();
    return ToBt(p + n * center, n);
  };
  PointCollectorResult out;
  if (!ConvexDistance(static_cast<const btConvexShape*>(ra->shape), frame(a, *ra, positionA, rotationA),
                      static_cast<const btConvexShape*>(rb->shape), frame(b, *rb, positionB, rotationB), out))
    return false;
  if (!(out.distance < 0)) return false;
  direction = FromBt(out.normalOnB).normalized();
  distance = -out.distance;
  return true;
}

}  // namespace engine
