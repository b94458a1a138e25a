#pragma once
// Internal to the 3D world's sources: conversions to and from Bullet's types and the shape
// helpers the queries and shape builds share. Game code never includes this.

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
#include <bit>
#include <cstdint>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PendingRemovals.h"
#include "engine/physics/WorldShared.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace physics_detail {
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// A query shape far enough to stand for "no limit" without hurting float precision.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr float kDefaultBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

inline BodyRec* BodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyObject ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}
inline ColliderRec* StandaloneOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderObject ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}

// The one collider behind every part of a collision object without a compound shape (`b` its
// body record, or null); null for a compound.
inline ColliderRec* SoleColliderOf(const btCollisionObject* o, const BodyRec* b) {
  if (!b) return StandaloneOf(o);
  return !b->compoundShape && b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// The collider behind a contact point's or query result's part of a collision object.
inline ColliderRec* ColliderAt(const btCollisionObject* o, int childIndex) {
  BodyRec* b = BodyOf(o);
  assert(!b || b->compoundShape == (b->compound != nullptr));
  if (b && b->compoundShape) {
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    return nullptr;
  }
  return SoleColliderOf(o, b);
}

// Bullet's activate(true) inline: the state becomes active unless it is active already or
// pinned (never deactivating, or out of the simulation), and the sleep timer starts over.
inline void Activate(btCollisionObject& o) {
  const int state = o.getActivationState();
  if (state != ACTIVE_TAG && state != DISABLE_DEACTIVATION && state != DISABLE_SIMULATION)
    o.forceActivationState(ACTIVE_TAG);
  o.setDeactivationTime(0);
}

inline bool NearIdentity(const Vector3& p, const Quaternion& q) {
  return p.sqrMagnitude() < 1e-12f && std::fabs(std::fabs(q.w) - 1.0f) < 1e-7f;
}

inline float ShapeVolume(const btCollisionShape* s) {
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
inline void ObjectPose(const Object& o, Vector3& p, Quaternion& q) {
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
inline bool ConvexDistance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                           const btTransform& tb, PointCollectorResult& out) {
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

// Boxes and spheres, which most queries meet, are answered in closed form: Bullet's GJK sees
// each as a core (a box, or a sphere's centre point) rounded by its margin, and so does this.
// Near touching, where float error could tip the answer, `Unsure` leaves it to GJK.
enum class QuickAnswer { Apart, Overlap, Unsure };

// Whether the shapes overlap (touching counts), as ConvexDistance's distance <= 0 would say.
QuickAnswer QuickOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb);

// On Overlap also the way to move a out of b (unit) and how far, as ConvexDistance's normal
// on b and its negated distance would say.
QuickAnswer QuickPenetration(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                             const btTransform& tb, btVector3& direction, btScalar& depth);

// Whether a sphere cast from `from` to `to` stays clear of the shape (box, sphere or hull) by
// more than the cast's reach, seen on a plane between the segment and the shape: then the
// start does not overlap and the cast's time of impact cannot be found. False when unsure.
bool SweepClearOf(btScalar radius, const btVector3& from, const btVector3& to, const btConvexShape* s,
                  const btTransform& t);

// A box collider's half extents at a scale, kept off zero.
inline btVector3 BoxHalfExtents(const Vector3& size, const Vector3& scale) {
  return btVector3(std::max(std::fabs(size.x) * std::fabs(scale.x) * 0.5f, 1e-4f),
                   std::max(std::fabs(size.y) * std::fabs(scale.y) * 0.5f, 1e-4f),
                   std::max(std::fabs(size.z) * std::fabs(scale.z) * 0.5f, 1e-4f));
}
// The margin a box collider's shape gets: the default, or half its thinnest half extent.
inline btScalar BoxMargin(const btVector3& half) { return std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]); }
// Gives a box built by BuildShape (unit local scaling) the very state a box built afresh for
// these half extents and given BoxMargin would have, without destroying and constructing it.
void ResizeBoxInPlace(btBoxShape& box, const btVector3& half);

// The identity as a constant the compiler sees through: a product by it keeps only the
// operations whose result the values decide (adding a product by zero can turn -0 into +0).
inline btTransform IdentityFrame() { return btTransform(btMatrix3x3(1, 0, 0, 0, 1, 0, 0, 0, 1), btVector3(0, 0, 0)); }

inline bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::bit_cast<std::uint32_t>(a[r][c]) != std::bit_cast<std::uint32_t>(b[r][c])) return false;
  return true;
}

inline bool SameBits(const btTransform& a, const btTransform& b) {
  if (!SameBits(a.getBasis(), b.getBasis())) return false;
  for (int k = 0; k < 3; ++k)
    if (std::bit_cast<std::uint32_t>(a.getOrigin()[k]) != std::bit_cast<std::uint32_t>(b.getOrigin()[k])) return false;
  return true;
}

// The step's own writes of a pose or velocity, in place. Bullet's setters also bump a
// revision count that nothing reads, on a cache line the step would not touch otherwise.
template <class T>
inline void WriteInPlace(const T& field, const T& value) {
  const_cast<T&>(field) = value;
}

}  // namespace physics_detail
}  // namespace engine
