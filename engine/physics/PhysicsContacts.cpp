// The 3D world's contacts: pair filtering, material combining, the solve-time clamp, contact pairs and notice delivery.

#include <cassert>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// Copies handles and the layer, not record pointers, so a notice can outlast the records it came
// from. Deliver looks the handles up and copes with one that gives null.
PhysicsWorld::Impl::NoticeSide PhysicsWorld::Impl::SideOf(const ColliderRec* c) {
  NoticeSide s;
  s.collider = c->handle;
  if (c->body) s.body = c->body->handle;
  s.layer = c->layer;
  return s;
}

PhysicsWorld::Impl::Notice PhysicsWorld::Impl::MakeNotice(NoticeKind kind, const PairState& ps) const {
  Notice n;
  n.kind = kind;
  n.trigger = ps.a->trigger || ps.b->trigger;
  n.a = SideOf(ps.a);
  n.b = SideOf(ps.b);
  return n;
}

// The layer table must allow the pair and neither collider may exclude the other's layer. For
// layers 2 and 5 that means bit 5 of layerMasks[2] set, bit 5 of a.excludeMask clear and bit 2 of
// b.excludeMask clear. Only a's row of the table is read, so both rows have to agree for the order
// not to matter.
bool PhysicsWorld::Impl::LayersMayCollide(const ColliderRec& a, const ColliderRec& b) const {
  return ((layerMasks[a.layer] >> b.layer) & 1u) != 0 && ((a.excludeMask >> b.layer) & 1u) == 0 &&
         ((b.excludeMask >> a.layer) & 1u) == 0;
}

namespace {
// LayerSummaryOf: bits 0-4 the layer, 8-31 the exclusions of layers 0-23.
constexpr int kLayersOne = 0x20;
// A body without solids, which collides with nothing.
constexpr int kLayersNone = 0x40;
// Several solids, or values that do not fit the packing: the colliders have to be asked one by
// one.
constexpr int kLayersMany = 0x80;
}  // namespace

// Layer 3 with an exclusion of layer 1 (mask 0x2) gives 0x20 | 3 | 0x200 = 0x223. A layer of 32 or
// more, or an exclusion of layer 24 or higher, has no room here and gives kLayersMany.
int PhysicsWorld::Impl::LayerSummaryOf(const ColliderRec& c) {
  if (c.layer >= 32 || (c.excludeMask >> 24) != 0) return kLayersMany;
  return kLayersOne | c.layer | static_cast<int>(c.excludeMask << 8);
}

int PhysicsWorld::Impl::LayerSummaryOf(const BodyRec& b) {
  if (b.solids.empty()) return kLayersNone;
  return b.solids.size() == 1 ? LayerSummaryOf(*b.solids[0]) : kLayersMany;
}

// The summary is a copy kept on the Bullet object. A change to the solids, a layer or an exclusion
// has to be followed by a stamp, or the filter works with old values and the asserts in
// ObjectsMayCollide fail.
void PhysicsWorld::Impl::StampLayers(BodyRec& b) {
  if (b.body) b.body->setUserIndex2(LayerSummaryOf(b));
}

// The body is stamped as well, because with a single solid its summary is that solid's.
void PhysicsWorld::Impl::StampLayers(ColliderRec& c) {
  if (c.object) c.object->setUserIndex2(LayerSummaryOf(c));
  if (c.body) StampLayers(*c.body);
}

// Goes from cheap to costly: who owns the objects, whether collisions are on, whether a side can
// react, then the packed layers, and the separate colliders only when the summaries cannot tell.
bool PhysicsWorld::Impl::ObjectsMayCollide(const btCollisionObject* o0, const btCollisionObject* o1) const {
  BodyRec* b0 = BodyOf(o0);
  BodyRec* b1 = BodyOf(o1);
  ColliderRec* c0 = b0 ? nullptr : StandaloneOf(o0);
  ColliderRec* c1 = b1 ? nullptr : StandaloneOf(o1);
  if ((!b0 && !c0) || (!b1 && !c1)) return false;
  // A body's trigger has its own object but belongs to the body, so it does not meet the body's
  // solids or its other triggers.
  BodyRec* owner0 = b0 ? b0 : c0->body;
  BodyRec* owner1 = b1 ? b1 : c1->body;
  if (owner0 && owner0 == owner1) return false;
  if ((owner0 && !owner0->detectCollisions) || (owner1 && !owner1->detectCollisions)) return false;
  const bool trigger = (c0 && c0->trigger) || (c1 && c1->trigger);
  if (trigger) {
    // A trigger pair needs a body on at least one side, and a kinematic one will do. Solid pairs
    // are stricter: one side must be dynamic, since otherwise nothing could be pushed.
    if (!owner0 && !owner1) return false;
  } else {
    const bool dynamic0 = b0 && !b0->kinematic;
    const bool dynamic1 = b1 && !b1->kinematic;
    if (!dynamic0 && !dynamic1) return false;
  }
  const int s0 = o0->getUserIndex2();
  const int s1 = o1->getUserIndex2();
  assert(s0 == (b0 ? LayerSummaryOf(*b0) : LayerSummaryOf(*c0)));
  assert(s1 == (b1 ? LayerSummaryOf(*b1) : LayerSummaryOf(*c1)));
  if ((s0 | s1) & kLayersNone) return false;
  // Both sides fit the packing, so no record is read for layers. With s0 = 0x223 (layer 3,
  // excluding 1) and s1 = 0x21 (layer 1), excludes(s0, 1) tests bit 9, finds it set, and the pair
  // is refused.
  if (s0 & s1 & kLayersOne) {
    const unsigned l0 = static_cast<unsigned>(s0) & 31u;
    const unsigned l1 = static_cast<unsigned>(s1) & 31u;
    // Only exclusions of layers 0 to 23 are kept in a summary: none of a higher layer.
    const auto excludes = [](int s, unsigned layer) {
      return layer < 24 && ((static_cast<unsigned>(s) >> (8 + layer)) & 1u) != 0;
    };
    return ((layerMasks[l0] >> l1) & 1u) != 0 && !excludes(s0, l1) && !excludes(s1, l0);
  }
  // At least one side is kLayersMany. One allowed pair of colliders is enough to let the objects
  // meet; ChildPairAllowed judges shapes one against one.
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

// A static callback gets no world, so active supplies it. Without an active world, or with a shape
// that has no record, the pair is let through.
bool PhysicsWorld::Impl::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
  const auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!active || !r0 || !r1) return true;
  return active->LayersMayCollide(*r0, *r1);
}

namespace {
const PhysicsMaterial kDefault;
// The default material combined with itself, worked out before any contact (no guard to check
// at each point).
const float kPlainFriction = CombineMaterialValues(kDefault.dynamicFriction, kDefault.frictionCombine,
                                                   kDefault.dynamicFriction, kDefault.frictionCombine);
const float kPlainBounce =
    CombineMaterialValues(kDefault.bounciness, kDefault.bounceCombine, kDefault.bounciness, kDefault.bounceCombine);
}  // namespace

bool PhysicsWorld::Impl::ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                         const btCollisionObjectWrapper* w1, int, int) {
  const btCollisionShape* s0 = w0->getCollisionShape();
  const btCollisionShape* s1 = w1->getCollisionShape();
  // Bullet calls this for every point it adds or refreshes, each step: two colliders without a
  // material combine the default with itself, known without reading their records.
  if (s0->getUserIndex() == kPlainMaterialShape && s1->getUserIndex() == kPlainMaterialShape) {
    cp.m_combinedFriction = kPlainFriction;
    cp.m_combinedRestitution = kPlainBounce;
    return true;
  }
  // The wrappers carry the shapes that touch, so in a compound each child brings its own
  // collider's material. A missing record or material counts as the default.
  const auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
  const auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
  const PhysicsMaterial& m0 = r0 && r0->material ? *r0->material : kDefault;
  const PhysicsMaterial& m1 = r1 && r1->material ? *r1->material : kDefault;
  cp.m_combinedFriction =
      CombineMaterialValues(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
  cp.m_combinedRestitution =
      CombineMaterialValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

// Makes the object's proxy anew, which drops its old pairs and has them filtered again, as needed
// after a change that the filter depends on. An object outside the world has no proxy and is left
// alone.
void PhysicsWorld::Impl::RefreshProxy(btCollisionObject* o) {
  if (o && o->getBroadphaseHandle()) {
    world->refreshBroadphaseProxy(o);
    ForgetBounds(o);
  }
}

// Triggers have proxies of their own, which refreshing the body does not reach.
void PhysicsWorld::Impl::RefreshBody(BodyRec& b) {
  RefreshProxy(b.body);
  for (ColliderRec* t : b.triggers) RefreshProxy(t->object);
}

void PhysicsWorld::Impl::RefreshAll() {
  for (auto& b : bodies)
    if (b->body && !b->leaving) RefreshBody(*b);
  // Colliders with a body were covered by the first loop, so only those without one are left.
  for (auto& c : colliders)
    if (c->object && !c->body && !c->leaving) RefreshProxy(c->object);
}

// The fastest speed at which this object may be pushed out of an overlap. BT_LARGE_FLOAT means no
// limit, as for kinematic bodies and objects without a body.
float PhysicsWorld::Impl::BodyDepenetration(const btCollisionObject* o) const {
  const BodyRec* b = BodyOf(o);
  if (!b || b->kinematic || !b->comp) return BT_LARGE_FLOAT;
  return MaxDepenetrationSpeedOf(*b->comp);
}

PhysicsWorld::Impl::ClampFloors PhysicsWorld::Impl::ClampFloorsFor(const btContactSolverInfo& info) const {
  ClampFloors f;
  f.dt = info.m_timeStep;
  f.split = info.m_splitImpulse != 0;
  f.splitThreshold = info.m_splitImpulsePenetrationThreshold;
  f.erp = info.m_erp;
  f.erpSplit = info.m_erp2;
  // The depth below which the least limit clamps a point, by the point's erp; none for an erp
  // of zero. A point at or above zero is above either.
  const auto floorFor = [&](float erp) {
    return erp > 0 ? -leastDepenetration * f.dt / erp : -std::numeric_limits<float>::infinity();
  };
  f.shallow = floorFor(f.erp);
  f.shallowSplit = floorFor(f.erpSplit);
  return f;
}

void PhysicsWorld::Impl::ClampDepenetration(btPersistentManifold& m, const ClampFloors& floors) const {
  const float dt = floors.dt;
  if (dt <= 0) return;
  const int points = m.getNumContacts();
  if (points == 0) return;
  // A point the least limit a body here has had would leave alone, every limit leaves alone
  // (the floor only sinks as the limit grows): most manifolds need neither body read.
  bool deep = false;
  for (int j = 0; j < points && !deep; ++j) {
    const float d = m.getContactPoint(j).getDistance();
    deep = d < (floors.Split(d) ? floors.shallowSplit : floors.shallow);
  }
  if (!deep) return;
  const btCollisionObject* o0 = m.getBody0();
  const btCollisionObject* o1 = m.getBody1();
  if (!o0->isActive() && !o1->isActive()) return;
  if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
  // The stricter limit wins; a side without one drops out of the minimum.
  const float limit = std::min(BodyDepenetration(o0), BodyDepenetration(o1));
  if (limit >= BT_LARGE_FLOAT) return;
  for (int j = 0; j < points; ++j) {
    btManifoldPoint& pt = m.getContactPoint(j);
    const float d = pt.getDistance();
    if (d >= 0) continue;
    const float erp = floors.Split(d) ? floors.erpSplit : floors.erp;
    if (erp <= 0) continue;
    const float floor = -limit * dt / erp;
    if (d < floor) pt.setDistance(floor);
  }
}

// The order matters: (3, 7) and (7, 3) give different keys. CollectContacts therefore passes the
// collider with the lower serial first.
std::uint64_t PhysicsWorld::Impl::PairKey(const ColliderRec* a, const ColliderRec* b) {
  return (static_cast<std::uint64_t>(a->serial) << 32) | b->serial;
}

// Returns a reference into pairs, which the next call may move when the array grows; keep the
// index, not the reference, as CollectContacts does.
PhysicsWorld::Impl::PairState& PhysicsWorld::Impl::FindOrAddPair(ColliderRec* a, ColliderRec* b) {
  const std::uint64_t key = PairKey(a, b);
  const std::int64_t found = pairIndex.Find(key);
  if (found >= 0) return pairs[static_cast<std::size_t>(found)];
  // The size before emplace_back is the slot the new pair is about to take.
  pairIndex.Add(key, static_cast<std::uint32_t>(pairs.size()));
  PairState& ps = pairs.emplace_back();
  if (!sparePoints.empty()) {
    ps.points = std::move(sparePoints.back());
    sparePoints.pop_back();
  }
  // Room for a whole manifold (Bullet keeps at most four points) from the start: a buffer
  // never grows in play, whatever pair takes it next.
  if (ps.points.capacity() < 4) ps.points.reserve(4);
  ps.a = a;
  ps.b = b;
  // The counts let EndPairsOf return early for a collider without pairs; CompactPairs lowers them
  // again.
  ++a->pairCount;
  ++b->pairCount;
  return ps;
}

void PhysicsWorld::Impl::RebuildPairIndex() {
  pairIndex.Clear();
  for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex.Add(PairKey(pairs[i].a, pairs[i].b), static_cast<std::uint32_t>(i));
}

// Adds the speed from turning to the speed of the center: one unit along x from a center that
// turns at 2 about z, it is 2 along y. By now a dynamic body's Bullet velocity already contains
// the solver's answer, so the values kept in preVelocity and its companions are used. Without a
// body the result is zero.
Vector3 PhysicsWorld::Impl::VelocityAt(const ColliderRec* c, const Vector3& point) const {
  const BodyRec* b = c->body;
  if (!b || !b->body) return Vector3();
  if (b->kinematic) {
    const Vector3 com = FromBt(b->body->getWorldTransform().getOrigin());
    return FromBt(b->body->getLinearVelocity()) +
           Vector3::Cross(FromBt(b->body->getAngularVelocity()), point - com);
  }
  return b->preVelocity + Vector3::Cross(b->preAngularVelocity, point - b->preCenterOfMass);
}

// Asks the collider's own object first, then its body's object if that is another one, the same
// two places Deliver sends to.
bool PhysicsWorld::Impl::Listens(ColliderRec* c, bool trigger) {
  if (!c->comp || c->leaving) return true;  // decided at delivery
  auto any = [trigger](physics_detail::HandlerCache& cache, const Object& o) {
    return trigger ? cache.trigger.Any(o) : cache.collision.Any(o);
  };
  if (any(c->handlers, c->comp->Owner())) return true;
  if (c->body && c->body->comp && !c->body->leaving && &c->body->comp->Owner() != &c->comp->Owner())
    return any(c->body->handlers, c->body->comp->Owner());
  return false;
}

bool PhysicsWorld::Impl::Heard(const PairState& ps) {
  const bool trigger = ps.a->trigger || ps.b->trigger;
  return Listens(ps.a, trigger) || Listens(ps.b, trigger);
}

// Asks afresh and keeps the answer in bit 0 with the epoch it belongs to. The trigger argument
// must leave bit 0 clear, or the kept answer would read as heard.
bool PhysicsWorld::Impl::HeardAgain(PairState& ps, std::uint8_t trigger) {
  const bool heard = Heard(ps);
  ps.heardAnswer = static_cast<std::uint8_t>(trigger | (heard ? 1 : 0));
  ps.heardAt = heardEpoch;
  return heard;
}

// A collider without a body counts as not awake; a kinematic body counts as awake whatever its
// Bullet state.
bool PhysicsWorld::Impl::Awake(const ColliderRec* c) {
  return c->body && c->body->body && (c->body->kinematic || c->body->body->isActive());
}

// The same rule of motion as in ObjectsMayCollide, asked for two colliders.
bool PhysicsWorld::Impl::Reportable(const ColliderRec* a, const ColliderRec* b) const {
  if (a->trigger || b->trigger) return a->body || b->body;
  return (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
}

// Runs after a solve, since it reads the applied impulses. The first loop goes through Bullet's
// manifolds, marks the pairs it meets with stepSerial and gathers their points. The second
// compares that mark with touching from before: newly seen gives Enter, seen again gives Stay,
// gone gives Exit.
void PhysicsWorld::Impl::CollectContacts() {
  ++stepSerial;
  // A new component or record may change who listens. Raising heardEpoch outdates all kept answers
  // at once, without a walk over the pairs.
  if (heardComponents != Object::ComponentsEpoch() || heardRecords != recordsEpoch) {
    heardComponents = Object::ComponentsEpoch();
    heardRecords = recordsEpoch;
    if (++heardEpoch == 0) {  // wrapped: no answer kept may match again
      for (PairState& ps : pairs) ps.heardAt = 0;
      heardEpoch = 1;
    }
  }
  // Pairs seen this step, and whether one of them has notices to build or starts touching:
  // when every pair was seen and none has, the walk over the pairs below changes nothing.
  std::size_t seenPairs = 0;
  bool pairsNeedWalk = false;
  const int n = dispatcher->getNumManifolds();
  // The entries are guesses, compared with the pair before use, so one that went stale when pairs
  // were compacted costs just a lookup. ~0u lies past the end of pairs and reads as a miss.
  if (manifoldPairs.size() < static_cast<std::size_t>(n)) manifoldPairs.resize(static_cast<std::size_t>(n), ~0u);
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Manifolds of sleeping pairs do not change; their pairs keep their state below.
    if (!o0->isActive() && !o1->isActive()) continue;
    // With at most one solid on either side every point is of one pair of colliders.
    const BodyRec* b0 = BodyOf(o0);
    const BodyRec* b1 = BodyOf(o1);
    const bool onePair = (!b0 || b0->solids.size() <= 1) && (!b1 || b1->solids.size() <= 1);
    // A side without a compound names one collider for every point.
    const bool byChild0 = b0 && b0->compoundShape;
    const bool byChild1 = b1 && b1->compoundShape;
    ColliderRec* const whole0 = byChild0 ? nullptr : SoleColliderOf(o0, b0);
    ColliderRec* const whole1 = byChild1 ? nullptr : SoleColliderOf(o1, b1);
    ColliderRec* lastC0 = nullptr;
    ColliderRec* lastC1 = nullptr;
    std::size_t lastPair = 0;
    bool lastHeard = false;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRec* c0 = byChild0 ? ColliderAt(o0, pt.m_index0) : whole0;
      ColliderRec* c1 = byChild1 ? ColliderAt(o1, pt.m_index1) : whole1;
      if (!c0 || !c1 || c0 == c1 || c0->leaving || c1->leaving) continue;
      // Bullet also keeps points that are still apart; beyond the larger contact offset they do
      // not count as touching.
      if (pt.getDistance() > std::max(c0->contactOffset, c1->contactOffset)) continue;
      // Ordering by serial gives two colliders one pair, whichever of them Bullet lists first.
      const bool swap = c0->serial > c1->serial;
      if (c0 != lastC0 || c1 != lastC1) {
        if (!Reportable(c0, c1)) continue;
        ColliderRec* a = swap ? c1 : c0;
        ColliderRec* b = swap ? c0 : c1;
        // A manifold mostly keeps its place and its pair from one step to the next.
        std::uint32_t& hint = manifoldPairs[static_cast<std::size_t>(i)];
        if (hint < pairs.size() && pairs[hint].a == a && pairs[hint].b == b) {
          lastPair = hint;
        } else {
          // Stored as an index because a later FindOrAddPair may move the array.
          lastPair = static_cast<std::size_t>(&FindOrAddPair(a, b) - pairs.data());
          hint = static_cast<std::uint32_t>(lastPair);
        }
        PairState& found = pairs[lastPair];
        lastC0 = c0;
        lastC1 = c1;
        lastHeard = HeardNow(found, c0->trigger || c1->trigger);
      }
      PairState& ps = pairs[lastPair];
      // The first point of this pair in this step clears what the last step left. Points from
      // further manifolds of the same pair then add to it.
      if (ps.seenStep != stepSerial) {
        ps.seenStep = stepSerial;
        ps.heard = lastHeard;
        ++seenPairs;
        pairsNeedWalk |= lastHeard || !ps.touching;
        ps.points.clear();
        ps.impulseOnA = Vector3();
      }
      // A pair nobody hears only needs to be seen touching: its points would go unread.
      if (!ps.heard) {
        // With several solids the next point may belong to a pair that is heard, so the loop can
        // stop early only when the manifold holds one pair.
        if (onePair) break;
        continue;
      }
      // Bullet's normal points from the manifold's second object towards the first.
      const Vector3 towardsFirst = FromBt(pt.m_normalWorldOnB);
      // Makes the normal point towards a. With swap, a is Bullet's second object, hence the sign.
      const Vector3 normal = swap ? Vector3(-towardsFirst) : towardsFirst;
      const Vector3 mid = (FromBt(pt.m_positionWorldOnA) + FromBt(pt.m_positionWorldOnB)) * 0.5f;
      ps.points.push_back({mid, normal, pt.getDistance()});
      ps.impulseOnA += normal * pt.getAppliedImpulse();
    }
  }

  if (!pairsNeedWalk && seenPairs == pairs.size()) return;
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
      // Set for unheard pairs too, so a handler added while two colliders already touch gets Stay
      // and not a late Enter.
      ps.touching = true;
      if (!ps.heard) continue;
      Notice note = MakeNotice(kind, ps);
      // A range instead of a pointer, since noticePoints moves as it grows: with 5 points stored,
      // a pair with 2 gets begin 5 and count 2.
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
      // The pair was not seen in this step, so ps.heard is from an earlier one and the question is
      // asked again.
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

// Closes the gaps and keeps the order of the live pairs. For A, x, B with x dead, B is swapped
// with x and the size becomes 2. Swapping, not overwriting, carries the dead pairs' point buffers
// to the tail, where they can be saved.
void PhysicsWorld::Impl::CompactPairs() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < pairs.size(); ++r) {
    if (pairs[r].dead) {
      // Writes to both collider records, so a record may be retired only after its pairs are gone.
      --pairs[r].a->pairCount;
      --pairs[r].b->pairCount;
      continue;
    }
    if (w != r) std::swap(pairs[w], pairs[r]);
    ++w;
  }
  // The dead pairs end up at the tail; their point buffers serve the next new pairs.
  for (std::size_t i = w; i < pairs.size(); ++i) {
    pairs[i].points.clear();
    sparePoints.push_back(std::move(pairs[i].points));
  }
  pairs.resize(w);
  // Live pairs may have moved, so the places stored in the index no longer hold.
  RebuildPairIndex();
}

// Ends the pairs at once instead of at the next step, because MakeNotice needs records that are
// about to go. Pairs that touch and are heard get an Exit.
void PhysicsWorld::Impl::EndPairsOf(ColliderRec& c) {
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

// Waiting notices refer to noticePoints by position, so the points are cleared only when
// DispatchNotices returns true.
void PhysicsWorld::Impl::DispatchNow() {
  if (DispatchNotices(
          dispatching, stepping, notices, pending, [this](const Notice& n, bool second) { Deliver(n, second); },
          [this] { ProcessPending(); }))
    noticePoints.clear();
}

// Null for a null component and for one that has no record now; Deliver hands that null on as a
// missing cache.
physics_detail::HandlerCache* PhysicsWorld::Impl::CacheOf(Collider* c) {
  ColliderRec* r = c ? *c->rec_ : nullptr;
  return r ? &r->handlers : nullptr;
}

physics_detail::HandlerCache* PhysicsWorld::Impl::CacheOf(RigidBody* b) {
  BodyRec* r = b ? *b->rec_ : nullptr;
  return r ? &r->handlers : nullptr;
}

// Tells one side of a notice. Handlers on the collider's object come first, then those on its
// body's object. The other side gets its own call with secondSide turned over.
void PhysicsWorld::Impl::Deliver(const Notice& n, bool secondSide) {
  const NoticeSide& selfSide = secondSide ? n.b : n.a;
  const NoticeSide& otherSide = secondSide ? n.a : n.b;
  Collider* self = selfSide.collider.Get();
  Collider* other = otherSide.collider.Get();
  if (!self) return;
  // A collision exit is still told when the other collider is gone, with null for it and its
  // object. Trigger handlers take a reference, so they need it to exist.
  if (!other && (n.trigger || n.kind != NoticeKind::Exit)) return;
  Object& selfObject = self->Owner();
  RigidBody* body = selfSide.body.Get();
  Object* bodyObject = body ? &body->Owner() : nullptr;
  // With the body on the collider's own object, a second send would call the same handlers twice.
  if (bodyObject == &selfObject) bodyObject = nullptr;
  physics_detail::HandlerCache* own = CacheOf(self);
  physics_detail::HandlerCache* bodyCache = bodyObject ? CacheOf(body) : nullptr;

  if (n.trigger) {
    auto send = [&](Object& o, physics_detail::HandlerCache* cache) {
      physics_detail::SendToHandlers(
          o, cache ? &cache->trigger : nullptr, fallbackHandlers.trigger, triggerScratch,
          [&] { return otherSide.collider.Get() != nullptr; },
          [&](ITriggerHandler& h) {
            // Looked up anew for each handler, because the one before may have destroyed the
            // collider; the check passed just above guards this.
            Collider& target = *otherSide.collider.Get();
            if (n.kind == NoticeKind::Enter)
              h.OnTriggerEnter(target);
            else if (n.kind == NoticeKind::Stay)
              h.OnTriggerStay(target);
            else
              h.OnTriggerExit(target);
          });
    };
    send(selfObject, own);
    // The first send ran game code, so both handles are checked again.
    if (bodyObject && selfSide.collider.Get() && otherSide.collider.Get()) send(*bodyObject, bodyCache);
    return;
  }

  // One record for every notice: its tag keeps its room, so a notice copies the tag's
  // characters only (handlers may not keep it, as they may not keep the contacts).
  Collision& collision = scratchCollision;
  collision.thisCollider = self;
  collision.collider = other;
  collision.body = otherSide.body.Get();
  collision.object = other ? &other->Owner() : nullptr;
  collision.layer = otherSide.layer;
  if (collision.object)
    collision.tag = collision.object->Tag();
  else
    collision.tag = UntaggedTag;
  // Velocity, impulse and normals are stored as a sees them. A relative velocity of (0, -3, 0) for
  // a reaches b as (0, 3, 0).
  const float sign = secondSide ? -1.0f : 1.0f;
  collision.relativeVelocity = n.relativeVelocity * sign;
  collision.impulse = n.impulseOnA * sign;
  scratchContacts.clear();
  for (std::size_t k = 0; k < n.pointsCount; ++k) {
    const StoredPoint& sp = noticePoints[n.pointsBegin + k];
    scratchContacts.push_back({sp.point, sp.normal * sign, sp.separation, self, other});
  }
  // The span looks into scratchContacts, which the next collision notice refills, so it holds for
  // this delivery only.
  collision.contacts = std::span<const ContactPoint>(scratchContacts.data(), scratchContacts.size());
  auto send = [&](Object& o, physics_detail::HandlerCache* cache) {
    physics_detail::SendToHandlers(
        o, cache ? &cache->collision : nullptr, fallbackHandlers.collision, collisionScratch, [] { return true; },
        [&](ICollisionHandler& h) {
          if (n.kind == NoticeKind::Enter)
            h.OnCollisionEnter(collision);
          else if (n.kind == NoticeKind::Stay)
            h.OnCollisionStay(collision);
          else
            h.OnCollisionExit(collision);
        });
  };
  send(selfObject, own);
  // Unlike for triggers, the other side is not checked: an exit may go out without it.
  if (bodyObject && selfSide.collider.Get()) send(*bodyObject, bodyCache);
}

}  // namespace engine
