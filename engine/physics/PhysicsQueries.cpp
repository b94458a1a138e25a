// The 3D world's scene queries: casts, overlaps and penetration, into the caller's buffers.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

bool PhysicsWorld::Impl::HitsTriggers(QueryTriggers q) const {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Impl::Accepts(const ColliderRec* c, std::uint32_t mask, bool triggers) {
  return c && c->shape && c->comp && !c->leaving && ((mask >> c->layer) & 1u) != 0 && (triggers || !c->trigger);
}

btTransform PhysicsWorld::Impl::ColliderWorldTransform(const btCollisionObject* o, const ColliderRec* c) {
  if (const BodyRec* b = BodyOf(o)) {
    if (b->compound) return o->getWorldTransform() * b->compound->getChildTransform(c->childIndex);
  }
  return o->getWorldTransform();
}

RaycastHit PhysicsWorld::Impl::MakeHit(const ColliderRec* c, const Vector3& point, const Vector3& normal, float distance) {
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

void PhysicsWorld::Impl::Keep(std::span<RaycastHit> out, int& count, const RaycastHit& hit) {
  KeepNearest(out, count, hit);
}

void PhysicsWorld::Impl::SortHits(std::span<RaycastHit> hits) {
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

int PhysicsWorld::Impl::RayQuery(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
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

int PhysicsWorld::Impl::SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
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

int PhysicsWorld::Impl::Overlap(const btConvexShape& shape, const btTransform& pose, std::span<Collider*> out, std::uint32_t mask,
            bool triggers) {
  int count = 0;
  OverlapQuery(shape, pose, mask, triggers, [&](const ColliderRec* c) {
    if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c->comp;
  });
  return count;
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
