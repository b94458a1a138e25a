// The 3D world's scene queries: casts, overlaps and penetration, into the caller's buffers.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace physics_detail {
namespace {

// Below this an answer is too close to call in floats.
constexpr btScalar kQuickSlack = 1e-4f;
// Float error of a projection, relative to the lengths involved, before dividing by the
// length of an axis made from two nearly parallel edges.
constexpr btScalar kAxisError = 1e-6f;
// The count includes NearPoints' first pass, so two boxes get three more. More rounds tighten the
// distance bound; fewer leave more pairs to GJK.
constexpr int kProjectionRounds = 4;
// Axes closer than this (cosine) are one direction.
constexpr btScalar kSameAxis = 0.9999f;

// A shape as GJK sees it: a box core (a point for a sphere) in a frame, rounded by a margin.
struct Core {
  btMatrix3x3 axes;  // columns: the core's axes in world space
  btVector3 centre;
  btVector3 half;
  btScalar margin = 0;
  bool point = false;
};

// Fills out for boxes and spheres. Any other shape returns false with out untouched, and callers
// then either handle a hull separately or give up with no quick answer.
bool CoreOf(const btConvexShape* s, const btTransform& t, Core& out) {
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      out.half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithoutMargin();
      out.point = false;
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      // A sphere has no extent of its own here: Bullet reports its radius as the margin, so the
      // rounding alone makes up the whole shape.
      out.half.setZero();
      out.point = true;
      break;
    default:
      return false;
  }
  out.margin = s->getMargin();
  out.axes = t.getBasis();
  out.centre = t.getOrigin();
  return true;
}

// Half the length of the core's shadow on a unit axis. With half extents (1, 2, 3) and an axis of
// (0.6, 0.8, 0) in the core's frame it is 0.6 + 1.6 = 2.2. The margin is not included.
btScalar Radius(const Core& c, const btVector3& axis) {
  if (c.point) return 0;
  const btVector3 local = axis * c.axes;  // the axis in the core's frame
  return c.half.x() * std::fabs(local.x()) + c.half.y() * std::fabs(local.y()) + c.half.z() * std::fabs(local.z());
}

// Clamps x to the box in the core's own frame and maps the result back to world space. A local
// coordinate of 3 against a half extent of 1 becomes 1, while a point inside the core comes back
// as itself, up to rounding.
btVector3 ClosestOnCore(const Core& c, const btVector3& x) {
  if (c.point) return c.centre;
  btVector3 local = (x - c.centre) * c.axes;
  for (int k = 0; k < 3; ++k) local[k] = std::clamp(local[k], -c.half[k], c.half[k]);
  return c.centre + c.axes * local;
}

// The cores' projections over the separating-axis candidates (face normals of both, cross
// products of their edges): the largest separation, on which axis (unit, from a towards b),
// the runner-up, and whether every axis overlaps by more than its float error.
struct Separation {
  btScalar best = -BT_LARGE_FLOAT;
  btScalar second = -BT_LARGE_FLOAT;
  btVector3 axis{0, 0, 0};
  btScalar slack = kQuickSlack;  // of the best axis
  bool apart = false;            // some axis separates the rounded shapes beyond doubt
  bool clearOverlap = true;      // every axis overlaps beyond doubt
  bool signKnown = true;         // the best axis' direction from a to b is beyond doubt
};

// Measures one candidate axis and folds it into out. The axis may arrive unnormalised, with its
// length alongside, because the slack below needs that length. Separate calls this for one pair of
// cores with the same out, so best, second and the flags build up over the axes.
void TestAxis(const Core& a, const Core& b, const btVector3& t, btVector3 axis, btScalar length, btScalar margin,
              Separation& out) {
  axis /= length;
  const btScalar along = t.dot(axis);
  const btScalar ra = Radius(a, axis);
  const btScalar rb = Radius(b, axis);
  // Positive is a gap between the cores and negative is an overlap. Margins are left out here and
  // enter only where the rounded shapes are judged.
  const btScalar sep = std::fabs(along) - ra - rb;
  // Dividing by a short length magnifies rounding. With lengths adding up to 10, a face normal
  // (length 1) gets 0.00011, while an edge cross product of length 0.01 gets 0.0011.
  const btScalar slack = kQuickSlack + kAxisError * (t.length() + ra + rb + margin) / length;
  if (sep > margin + slack) out.apart = true;
  if (sep + slack >= 0) out.clearOverlap = false;
  const btVector3 oriented = along < 0 ? -axis : axis;
  // A repeated direction must not become the runner-up, or best and second would nearly tie and
  // QuickPenetration would give up on a clear answer. The first axis tested never lands here,
  // since out.axis is still zero and the dot product is 0.
  if (std::fabs(oriented.dot(out.axis)) > kSameAxis) {
    // The same direction again (the boxes share it, or an edge pair repeats it).
    if (sep <= out.best) return;
    out.best = sep;
    out.axis = oriented;
    out.slack = slack;
    out.signKnown = std::fabs(along) > slack;
  } else if (sep > out.best) {
    out.second = out.best;
    out.best = sep;
    out.axis = oriented;
    out.slack = slack;
    out.signKnown = std::fabs(along) > slack;
  } else if (sep > out.second) {
    out.second = sep;
  }
}

Separation Separate(const Core& a, const Core& b) {
  Separation out;
  const btVector3 t = b.centre - a.centre;
  const btScalar margin = a.margin + b.margin;
  if (a.point && b.point) {
    const btScalar length = t.length();
    // The line between the centres is the one axis two spheres need. Coinciding centres give none,
    // so best and second both keep their starting value; their difference of 0 then counts as a
    // tie in QuickPenetration, which answers Unsure.
    if (length > kQuickSlack) TestAxis(a, b, t, t, length, margin, out);
    else out.clearOverlap = false;
    return out;
  }
  if (!a.point) {
    for (int i = 0; i < 3; ++i) TestAxis(a, b, t, a.axes.getColumn(i), 1, margin, out);
  }
  if (!b.point) {
    for (int j = 0; j < 3; ++j) TestAxis(a, b, t, b.axes.getColumn(j), 1, margin, out);
  }
  // For a sphere against a box the box's face normals settle whether the cores overlap, but they
  // understate the distance past an edge or corner. Callers get that from NearPoints, which is
  // exact for a point core.
  if (a.point || b.point) return out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const btVector3 axis = a.axes.getColumn(i).cross(b.axes.getColumn(j));
      const btScalar length = axis.length();
      // Parallel edges add no axis of their own.
      if (length > 1e-6f) TestAxis(a, b, t, axis, length, margin, out);
    }
  }
  return out;
}

// A pair of core points (on a, on b) no farther apart than needed: their distance bounds the
// cores' distance from above. Exact when either core is a point.
void NearPoints(const Core& a, const Core& b, btVector3& onA, btVector3& onB) {
  // Projects back and forth between the cores. Each projection picks the closest point to the
  // other side's current one, so the distance never grows beyond rounding, and stopping early
  // still leaves a valid upper bound.
  onA = ClosestOnCore(a, b.centre);
  onB = ClosestOnCore(b, onA);
  if (a.point || b.point) return;
  for (int round = 1; round < kProjectionRounds; ++round) {
    onA = ClosestOnCore(a, onB);
    onB = ClosestOnCore(b, onA);
  }
}

// A box or sphere against a convex hull: apart along one of the core's axes, or overlapping
// for certain when one of the hull's points lies within the margins of the core.
QuickAnswer CoreAgainstHull(const Core& core, const btConvexHullShape& hull, const btTransform& th) {
  // Both margins count here, since the hull's points describe its core and the rounded surface
  // lies further out.
  const btScalar margin = core.margin + hull.getMargin();
  const int n = hull.getNumPoints();
  if (n == 0) return QuickAnswer::Unsure;
  // The hull's points go straight into the core's frame; the answers keep well clear of the
  // few ulps this moves them.
  const btMatrix3x3 toCore = core.axes.transposeTimes(th.getBasis());
  const btVector3 offset = (th.getOrigin() - core.centre) * core.axes;
  const btVector3& scaling = hull.getLocalScalingNV();
  const btVector3* points = hull.getUnscaledPoints();
  const btScalar within = margin - kQuickSlack;
  // When the margins do not exceed the slack, -1 makes the overlap test below fail for every
  // point, because a squared length is never negative. Squaring a negative within would let points
  // pass.
  const btScalar withinSqr = within > 0 ? within * within : btScalar(-1);
  const btVector3 zero(0, 0, 0);
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  btVector3 high(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  btScalar reachSqr = 0;
  for (int i = 0; i < n; ++i) {
    const btVector3 local = toCore * (points[i] * scaling) + offset;
    low.setMin(local);
    high.setMax(local);
    reachSqr = std::max(reachSqr, local.length2());
    // Beyond the core's faces; a point core has none.
    btVector3 beyond = local.absolute() - core.half;
    beyond.setMax(zero);
    // One near point is proof enough, so the loop stops early. With margins adding up to 0.5,
    // within is 0.4999; a point 0.3 beyond two faces has a squared distance of 0.18, below 0.2499,
    // and overlaps.
    if (beyond.length2() < withinSqr) return QuickAnswer::Overlap;
  }
  const btScalar slack = kQuickSlack + kAxisError * (std::sqrt(reachSqr) + margin);
  for (int k = 0; k < 3; ++k) {
    // The gap on whichever side the hull lies. For a half extent of 1 and a hull spanning 1.5 to 2
    // it is max(0.5, -3) = 0.5; a negative value means the spans overlap on this axis. Only the
    // core's axes are tried, so a pair separated along some other direction ends as Unsure.
    const btScalar gap = std::max(low[k] - core.half[k], -core.half[k] - high[k]);
    if (gap > margin + slack) return QuickAnswer::Apart;
  }
  return QuickAnswer::Unsure;
}

// How near the cast's conservative advancement must come before it reports a time of impact.
constexpr btScalar kCastReach = 0.001f;

}  // namespace

// Looks for one plane that keeps the whole swept sphere away from the shape. True means the cast
// cannot report a hit and may be skipped; false proves nothing, so the caller must go on to the
// full test.
bool SweepClearOf(btScalar radius, const btVector3& from, const btVector3& to, const btConvexShape* s,
                  const btTransform& t) {
  const btConvexHullShape* hull = nullptr;
  Core core;
  if (s->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    hull = static_cast<const btConvexHullShape*>(s);
    if (hull->getNumPoints() == 0) return false;
    // A hull sets only the centre. Its axes and half extents in core stay unset, so the code below
    // must read those in the branch for boxes and spheres alone.
    core.centre = t.getOrigin();
  } else if (!CoreOf(s, t, core)) {
    return false;
  }
  const btVector3 segment = to - from;
  const btScalar lengthSqr = segment.length2();
  // The nearest point of the segment to the shape's centre, as a fraction clamped to 0..1. A cast
  // of zero length would divide by zero, so it uses its start point.
  const btScalar along =
      lengthSqr > 0 ? std::clamp<btScalar>((core.centre - from).dot(segment) / lengthSqr, 0, 1) : btScalar(0);
  btVector3 axis = core.centre - (from + segment * along);
  const btScalar gapLength = axis.length();
  // With the centre on the path there is no direction to normalise. The negated comparison also
  // sends a NaN length to the full test.
  if (!(gapLength > kQuickSlack)) return false;
  axis /= gapLength;
  // A projection changes linearly along the segment, so its largest value is at one of the two
  // ends and no point between them needs checking.
  const btScalar segmentReach = std::max(from.dot(axis), to.dot(axis));
  btScalar nearest = BT_LARGE_FLOAT;
  btScalar extent = 0;
  if (hull) {
    // Projected in the hull's own frame; its origin is the centre.
    const btVector3 localAxis = axis * t.getBasis();
    const btVector3& scaling = hull->getLocalScalingNV();
    const btVector3* points = hull->getUnscaledPoints();
    btScalar extentSqr = 0;
    for (int i = 0; i < hull->getNumPoints(); ++i) {
      const btVector3 p = points[i] * scaling;
      nearest = std::min(nearest, p.dot(localAxis));
      extentSqr = std::max(extentSqr, p.length2());
    }
    // The points were projected relative to the hull's origin; adding the centre's projection puts
    // nearest on the same world scale as segmentReach.
    nearest += core.centre.dot(axis);
    extent = std::sqrt(extentSqr);
  } else {
    extent = core.half.length();
    nearest = core.centre.dot(axis) - Radius(core, axis);
  }
  const btScalar margin = radius + (hull ? hull->getMargin() : core.margin);
  const btScalar scale = from.length() + to.length() + core.centre.length() + extent + margin;
  // The cast may report an impact while still kCastReach away, so a smaller gap must not be
  // skipped or such hits would vanish. The last term grows with the coordinates: at a scale of 100
  // the gap must exceed the margins by 0.001 + 0.0001 + 0.001 = 0.0021.
  return nearest - segmentReach > margin + kCastReach + kQuickSlack + 10 * kAxisError * scale;
}

// Tries the cheapest proofs first: hull points, then separating axes, then a pair of near points.
// A result other than Unsure is clear of the slack, and Unsure means the caller needs GJK. Overlap
// is symmetric, so a hull may come as either argument.
QuickAnswer QuickOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
  Core ca, cb;
  const bool coreA = CoreOf(a, ta, ca);
  const bool coreB = CoreOf(b, tb, cb);
  if (coreA && !coreB && b->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    return CoreAgainstHull(ca, *static_cast<const btConvexHullShape*>(b), tb);
  }
  if (coreB && !coreA && a->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    return CoreAgainstHull(cb, *static_cast<const btConvexHullShape*>(a), ta);
  }
  if (!coreA || !coreB) return QuickAnswer::Unsure;
  const Separation sep = Separate(ca, cb);
  if (sep.apart) return QuickAnswer::Apart;
  if (sep.clearOverlap) return QuickAnswer::Overlap;
  btVector3 onA, onB;
  NearPoints(ca, cb, onA, onB);
  const btScalar margin = ca.margin + cb.margin;
  const btScalar upper = (onA - onB).length();
  // The true distance is at most upper, so an upper below the margins proves overlap for any pair.
  // The reverse holds only when upper is exact, which is why the next test asks for a point core.
  if (upper < margin - kQuickSlack) return QuickAnswer::Overlap;
  if ((ca.point || cb.point) && upper > margin + kQuickSlack) return QuickAnswer::Apart;
  return QuickAnswer::Unsure;
}

// Like QuickOverlap, but also finds how to separate the shapes: moving a by direction * depth
// takes it out of b. Both outputs are written on Overlap; on Unsure they may hold values that did
// not pass the last check, so read them only after Overlap.
QuickAnswer QuickPenetration(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                             const btTransform& tb, btVector3& direction, btScalar& depth) {
  Core ca, cb;
  const bool coreA = CoreOf(a, ta, ca);
  const bool coreB = CoreOf(b, tb, cb);
  if (!coreA || !coreB) {
    // Against a hull only the shapes being apart is told without GJK.
    if (coreA && b->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE &&
        CoreAgainstHull(ca, *static_cast<const btConvexHullShape*>(b), tb) == QuickAnswer::Apart) {
      return QuickAnswer::Apart;
    }
    if (coreB && a->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE &&
        CoreAgainstHull(cb, *static_cast<const btConvexHullShape*>(a), ta) == QuickAnswer::Apart) {
      return QuickAnswer::Apart;
    }
    return QuickAnswer::Unsure;
  }
  const Separation sep = Separate(ca, cb);
  if (sep.apart) return QuickAnswer::Apart;
  const btScalar margin = ca.margin + cb.margin;
  btVector3 onA, onB;
  NearPoints(ca, cb, onA, onB);
  const btVector3 gap = onA - onB;
  const btScalar upper = gap.length();
  const bool exact = ca.point || cb.point;
  if (exact && upper > kQuickSlack) {
    // The cores are apart; the rounded shapes overlap by what the margins cover.
    if (upper > margin + kQuickSlack) return QuickAnswer::Apart;
    if (upper > margin - kQuickSlack) return QuickAnswer::Unsure;
    // Two spheres of radius 1 with centres 1.5 apart have upper 1.5 and margin 2, so the depth is
    // 0.5 along the line from b to a. The check above keeps upper well away from zero for the
    // division.
    direction = gap / upper;
    depth = margin - upper;
    return QuickAnswer::Overlap;
  }
  // The cores overlap or touch: the least overlap over the candidate axes is the depth.
  const bool touching = sep.best <= sep.slack && upper <= std::max<btScalar>(sep.best, 0) + kQuickSlack;
  // Two nearly equal axes, or centres level along the best axis, would let rounding choose the
  // direction and make it flip between steps. Such pairs go to the full solver.
  if (!(sep.clearOverlap || touching) || !sep.signKnown || sep.best - sep.second < 2 * sep.slack) {
    return QuickAnswer::Unsure;
  }
  // The stored axis points from a to b, and a has to move the other way.
  direction = -sep.axis;
  // When the cores overlap, best is negative and adds to the margins: a margin of 0.08 with best
  // at -0.3 gives a depth of 0.38.
  depth = margin - sep.best;
  return depth > kQuickSlack ? QuickAnswer::Overlap : QuickAnswer::Unsure;
}

}  // namespace physics_detail

bool PhysicsWorld::Impl::HitsTriggers(QueryTriggers q) const {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Impl::Accepts(const ColliderRec* c, std::uint32_t mask, bool triggers) {
  // Skips records with no shape or component and those marked as leaving, so MakeHit may use comp
  // without checking it. The layer must lie in 0..31, since shifting the 32-bit mask further is
  // undefined.
  return c && c->shape && c->comp && !c->leaving && ((mask >> c->layer) & 1u) != 0 && (triggers || !c->trigger);
}

// In a compound body the object's transform belongs to the whole body, so the child's own offset
// is applied on top. This relies on childIndex matching the collider's place in the compound.
btTransform PhysicsWorld::Impl::ColliderWorldTransform(const btCollisionObject* o, const ColliderRec* c) {
  if (const BodyRec* b = BodyOf(o)) {
    if (b->compound) return o->getWorldTransform() * b->compound->getChildTransform(c->childIndex);
  }
  return o->getWorldTransform();
}

// The collider must have a component, as its owner is read here. A collider without a body gives a
// hit whose body is null.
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

// An insertion sort in place: it allocates nothing, suits short lists, and leaves hits at equal
// distances in the order they had.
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
  // A zero direction, an empty buffer or a distance that is not positive, NaN included, finds
  // nothing.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || out.empty()) return 0;
  // Capping the length keeps the end point finite even for an infinite maxDistance. The hit
  // fractions below refer to this capped length and not to the distance asked for.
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
                 // A new callback for each collider starts again at fraction 1. Reusing one would
                 // let a near collider hide those behind it, and RaycastAll would lose hits.
                 Single cb;
                 btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), c->shape, t, cb);
                 if (!cb.hasHit()) return;
                 // The fraction runs from start to end of the ray, so 0.25 on a ray of length 40
                 // is a distance of 10.
                 const float d = cb.m_closestHitFraction * len;
                 Keep(out, count, MakeHit(c, origin + dir * d, FromBt(cb.normal.normalized()), d));
               });
  SortHits(out.first(static_cast<std::size_t>(count)));
  return count;
}

// Handles each candidate in stages: a cheap rejection, a check for overlap at the start, and then
// the time of impact. Unlike RayQuery it accepts a maxDistance of 0, which leaves only the check
// at the start.
int PhysicsWorld::Impl::SphereQuery(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                std::uint32_t mask, bool triggers, std::span<RaycastHit> out) {
  const Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(radius > 0) || maxDistance < 0 || out.empty()) return 0;
  const float len = std::min(maxDistance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * len);
  // Most casts meet no collider of their layers: the sphere and its poses are set up at the first.
  btSphereShape& sphere = castSphere;
  btTransform fromT;
  btTransform toT;
  bool ready = false;
  int count = 0;
  ForEachOnRay(from, to, btVector3(radius, radius, radius), mask, triggers,
               [&](const btCollisionObject*, const ColliderRec* c, const btTransform& t) {
                 // The cast below works on convex shapes, and this check is also what makes the
                 // downcast valid.
                 if (!c->shape->isConvex()) return;
                 const auto* convex = static_cast<const btConvexShape*>(c->shape);
                 if (SweepClearOf(radius, from, to, convex, t)) return;
                 if (!ready) {
                   sphere.setUnscaledRadius(radius);
                   fromT = btTransform(btQuaternion::getIdentity(), from);
                   toT = btTransform(btQuaternion::getIdentity(), to);
                   ready = true;
                 }
                 // Clear of the collider at the start: only the cast can meet it.
                 PointCollectorResult start;
                 // The sphere must have its radius by now, because QuickOverlap reads it as the
                 // margin. GJK runs unless the quick test proved the two apart, since it also
                 // supplies the contact point.
                 if (QuickOverlap(&sphere, fromT, convex, t) != QuickAnswer::Apart &&
                     ConvexDistance(&sphere, fromT, convex, t, start) && start.distance <= 0) {
                   // A sphere that starts in contact has no impact normal, so the hit faces back
                   // along the cast at distance 0 and sorts ahead of later impacts.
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
                 // Turns the normal to face the incoming sphere, whichever way the solver reported
                 // it.
                 if (Vector3::Dot(normal, dir) > 0) normal = -normal;
                 const float d = r.m_fraction * len;
                 Keep(out, count, MakeHit(c, FromBt(r.m_hitPoint), normal, d));
               });
  SortHits(out.first(static_cast<std::size_t>(count)));
  return count;
}

int PhysicsWorld::Impl::Overlap(const btConvexShape& shape, const btTransform& pose, std::span<Collider*> out, std::uint32_t mask,
            bool triggers, const BodyFilter* keep) {
  int count = 0;
  OverlapQuery(
      shape, pose, mask, triggers,
      [&](const ColliderRec* c) {
        // Once the buffer is full, further colliders are dropped, so the result is the number
        // stored and may be less than the number overlapping.
        if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c->comp;
      },
      keep);
  return count;
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  PrepareQueries();
  // The one-slot span limits the query to a single hit. The caller's hit is assigned only on
  // success, so a miss leaves it as it was.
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
  // Start and end at the same point give no direction, and dividing by the length would produce
  // NaN.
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
  return impl_->OverlapBox(center, halfExtents, results, rotation, layerMask, triggers, nullptr);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                             const Quaternion& rotation, std::uint32_t layerMask, QueryTriggers triggers,
                             const BodyFilter& keep) {
  return impl_->OverlapBox(center, halfExtents, results, rotation, layerMask, triggers, &keep);
}

int PhysicsWorld::Impl::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                   const Quaternion& rotation, std::uint32_t layerMask, QueryTriggers triggers,
                                   const BodyFilter* keep) {
  // Negative extents count as their absolute values, and flat ones get a small thickness so the
  // box never degenerates.
  const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                       std::max(std::fabs(halfExtents.z), 1e-4f));
  self->PrepareQueries();
  btBoxShape box(half);
  // Keeps the margin to at most half the thinnest half extent, so the core keeps some size on each
  // axis. A half extent of 0.01 allows a margin of no more than 0.005.
  box.setMargin(std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]));
  return Overlap(box, ToBt(center, rotation.normalized()), results, layerMask, HitsTriggers(triggers), keep);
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

namespace {

// The shapes of two convex colliders and their frames at the given poses of their transforms.
bool PenetrationFrames(const Collider& a, const physics_detail::ColliderRec* ra, const Vector3& positionA,
                       const Quaternion& rotationA, const Collider& b, const physics_detail::ColliderRec* rb,
                       const Vector3& positionB, const Quaternion& rotationB, const btConvexShape*& sa, btTransform& ta,
                       const btConvexShape*& sb, btTransform& tb) {
  // Both shapes must be convex before the downcasts below. On failure the outputs are not written.
  if (!ra || !rb || !ra->shape || !rb->shape || !ra->shape->isConvex() || !rb->shape->isConvex()) return false;
  auto frame = [](const Collider& c, const physics_detail::ColliderRec& r, const Vector3& p, const Quaternion& q) {
    // The centre is scaled first and then rotated with the pose: a centre of (1, 0, 0) at scale 2
    // lies 2 units along the rotated x axis. The scale comes from the record, since the given pose
    // has none.
    const Vector3 center = Vector3::Scale(c.Describe().center, r.scale);
    const Quaternion n = q.normalized();
    return ToBt(p + n * center, n);
  };
  sa = static_cast<const btConvexShape*>(ra->shape);
  sb = static_cast<const btConvexShape*>(rb->shape);
  ta = frame(a, *ra, positionA, rotationA);
  tb = frame(b, *rb, positionB, rotationB);
  return true;
}

}  // namespace

// Tests the colliders at the given poses instead of where they stand. On true, moving a by
// direction * distance separates the pair; on false both outputs are zero.
bool PhysicsWorld::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3& direction, float& distance) {
  direction = Vector3();
  distance = 0;
  const btConvexShape* sa = nullptr;
  const btConvexShape* sb = nullptr;
  btTransform ta, tb;
  if (!PenetrationFrames(a, *a.rec_, positionA, rotationA, b, *b.rec_, positionB, rotationB, sa, ta, sb, tb)) return false;
  btVector3 normal;
  btScalar depth = 0;
  switch (QuickPenetration(sa, ta, sb, tb, normal, depth)) {
    case QuickAnswer::Apart:
      return false;
    case QuickAnswer::Overlap:
      direction = FromBt(normal);
      distance = depth;
      return true;
    case QuickAnswer::Unsure:
      break;
  }
  PointCollectorResult out;
  if (!ConvexDistance(sa, ta, sb, tb, out)) return false;
  // Shapes that only touch, at distance exactly 0, do not count as penetrating. The signed
  // distance is negative inside, so it is negated for the caller.
  if (!(out.distance < 0)) return false;
  direction = FromBt(out.normalOnB).normalized();
  distance = -out.distance;
  return true;
}

// Gives the yes or no of ComputePenetration without direction or depth, which lets QuickOverlap
// settle pairs whose best axis would be ambiguous. GJK runs only when both quick tests answer
// Unsure.
bool PhysicsWorld::CheckPenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                    const Collider& b, const Vector3& positionB, const Quaternion& rotationB) {
  const btConvexShape* sa = nullptr;
  const btConvexShape* sb = nullptr;
  btTransform ta, tb;
  if (!PenetrationFrames(a, *a.rec_, positionA, rotationA, b, *b.rec_, positionB, rotationB, sa, ta, sb, tb)) return false;
  // Overlap beyond doubt also tells hulls apart from boxes and spheres without GJK; what it
  // leaves open gets ComputePenetration's own answer.
  if (const QuickAnswer told = QuickOverlap(sa, ta, sb, tb); told != QuickAnswer::Unsure)
    return told == QuickAnswer::Overlap;
  btVector3 normal;
  btScalar depth = 0;
  if (const QuickAnswer told = QuickPenetration(sa, ta, sb, tb, normal, depth); told != QuickAnswer::Unsure)
    return told == QuickAnswer::Overlap;
  PointCollectorResult out;
  return ConvexDistance(sa, ta, sb, tb, out) && out.distance < 0;
}

}  // namespace engine
