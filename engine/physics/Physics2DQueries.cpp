// The 2D world's queries: points, rays and overlaps, into the caller's buffers.

#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

// Answers point, ray and shape queries by letting Box2D gather candidate fixtures and testing them
// more closely. HitsTriggers settles the trigger choice once per query, and Accepts then filters
// each fixture's collider. OverlapShape and RayQuery do the shared work behind the public circle,
// box and ray methods, which reject empty input and convert units. Results go into the caller's
// span, whose size caps the count returned.
bool PhysicsWorld2D::Impl::HitsTriggers(QueryTriggers q) const {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
}

// Leaving colliders are already invisible to queries, even while their fixtures exist. Layer 3
// passes a mask of 8, since 8 >> 3 is 1.
bool PhysicsWorld2D::Impl::Accepts(const Collider2DRec* c, std::uint32_t mask, bool triggers) {
  return c && c->comp && !c->leaving && ((mask >> c->layer) & 1u) != 0 && (triggers || !c->trigger);
}

int PhysicsWorld2D::Impl::OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> out, std::uint32_t mask,
                 bool triggers) {
  // The box only narrows the candidates; b2TestOverlap decides below.
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  int count = 0;
  QueryBox(box, [&](b2Fixture* f) {
    Collider2DRec* c = RecOf(f);
    if (!Accepts(c, mask, triggers)) return true;
    for (int i = 0; i < count; ++i)
      if (out[static_cast<std::size_t>(i)] == c->comp) return true;  // an edge chain's other segment
    bool hit = false;
    // Chain shapes have one child per segment, and a single overlapping child is enough.
    for (int32 child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
      hit = b2TestOverlap(&shape, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
    if (!hit) return true;
    if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c->comp;
    // False stops the query once the buffer is full, so which colliders are kept depends on
    // Box2D's visiting order.
    return count < static_cast<int>(out.size());
  });
  return count;
}

int PhysicsWorld2D::Impl::RayQuery(const Vector2& origin, const Vector2& direction, float distance, std::uint32_t mask, bool triggers,
             std::span<RaycastHit2D> out, bool nearestOnly) {
  const Vector2 dir = direction.normalized();
  // The negated comparison also rejects a NaN distance.
  if (dir.sqrMagnitude() == 0 || !(distance > 0) || out.empty()) return 0;
  // Caps an infinite distance, which would otherwise make the end point unusable.
  const float len = std::min(distance, kMaxQueryDistance);
  const b2Vec2 p1 = ToB2(origin);
  const b2Vec2 p2 = ToB2(Vector2(origin + dir * len));
  int count = 0;
  auto keep = [&](const RaycastHit2D& h) { KeepNearest(out, count, h); };
  // A local class cannot capture variables, so what ReportFixture needs is copied into fields or
  // reached by pointer.
  struct Callback final : b2RayCastCallback {
    Impl* impl = nullptr;
    std::uint32_t mask = 0;
    bool triggers = false;
    bool nearestOnly = false;
    float len = 0;
    decltype(keep)* keepFn = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2DRec* c = RecOf(f);
      // To Box2D, -1 means ignore this fixture and carry on with the ray unchanged.
      if (!Accepts(c, mask, triggers)) return -1.0f;
      RaycastHit2D h;
      h.point = impl->FromB2(point);
      h.normal = Vector2(normal.x, normal.y);
      h.fraction = fraction;
      // fraction runs from 0 to 1 along the ray, so 0.25 of a length of 40 gives 10 world units.
      h.distance = fraction * len;
      h.collider = c->comp;
      h.body = c->body ? c->body->comp : nullptr;
      h.object = &c->comp->Owner();
      h.layer = c->layer;
      (*keepFn)(h);
      // Returning fraction shortens the ray to this hit, so later reports can only be nearer; 1
      // keeps the full length so that farther hits are found too.
      return nearestOnly ? fraction : 1.0f;
    }
  } cb;
  cb.impl = this;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.nearestOnly = nearestOnly;
  cb.len = len;
  cb.keepFn = &keep;
  world->RayCast(&cb, p1, p2);
  std::span<RaycastHit2D> hits = out.first(static_cast<std::size_t>(count));
  // Box2D reports fixtures in no particular order, so hits are sorted by distance once the cast is
  // over.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return count;
}

// --- queries ------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, std::uint32_t layerMask, QueryTriggers triggers) {
  // With one slot the query stops at the first match, which need not be the topmost or nearest
  // collider.
  Collider2D* one = nullptr;
  return OverlapPointAll(point, std::span<Collider2D*>(&one, 1), layerMask, triggers) > 0 ? one : nullptr;
}

int PhysicsWorld2D::OverlapPointAll(const Vector2& point, std::span<Collider2D*> results, std::uint32_t layerMask,
                                    QueryTriggers triggers) {
  Impl& m = *impl_;
  if (results.empty()) return 0;
  const bool hitTriggers = m.HitsTriggers(triggers);
  const b2Vec2 p = m.ToB2(point);
  b2AABB box;
  // A tiny box just to collect candidates; TestPoint makes the exact decision.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  int count = 0;
  m.QueryBox(box, [&](b2Fixture* f) {
    Collider2DRec* c = RecOf(f);
    if (!Impl::Accepts(c, layerMask, hitTriggers) || !f->TestPoint(p)) return true;
    results[static_cast<std::size_t>(count++)] = c->comp;
    return count < static_cast<int>(results.size());
  });
  return count;
}

bool PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                             std::uint32_t layerMask, QueryTriggers triggers) {
  // A local result keeps the caller's hit unchanged on a miss.
  RaycastHit2D one;
  if (impl_->RayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers),
                      std::span<RaycastHit2D>(&one, 1), true) == 0)
    return false;
  hit = one;
  return true;
}

int PhysicsWorld2D::RaycastAll(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance, std::uint32_t layerMask, QueryTriggers triggers) {
  return impl_->RayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers), results, false);
}

int PhysicsWorld2D::OverlapCircle(const Vector2& center, float radius, std::span<Collider2D*> results,
                                  std::uint32_t layerMask, QueryTriggers triggers) {
  if (!(radius > 0) || results.empty()) return 0;
  b2CircleShape circle;
  circle.m_radius = radius * impl_->ToMeters();
  b2Transform xf;
  xf.Set(impl_->ToB2(center), 0);
  return impl_->OverlapShape(circle, xf, results, layerMask, impl_->HitsTriggers(triggers));
}

int PhysicsWorld2D::OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                               std::span<Collider2D*> results, std::uint32_t layerMask, QueryTriggers triggers) {
  if (results.empty()) return 0;
  const float s = impl_->ToMeters();
  b2PolygonShape box;
  // SetAsBox takes half extents. A mirrored or flat size still gives a valid polygon: size (-4, 0)
  // with a scale of 0.5 becomes 1 m by b2_linearSlop.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f * s, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f * s, b2_linearSlop));
  b2Transform xf;
  // Box2D expects radians.
  xf.Set(impl_->ToB2(center), angleDegrees / kDegrees);
  return impl_->OverlapShape(box, xf, results, layerMask, impl_->HitsTriggers(triggers));
}

}  // namespace engine
