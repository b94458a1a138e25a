/*
 * Keeps each attached rider as a pose in the table's own frame and, on every sync, drives its body
 * to that pose under the table's current transform. Riders enter through Attach or once
 * TickSettling has timed them holding still. They leave through DetachAt, which hands them the
 * carrier's velocity, or are dropped without a callback when they are gone or no longer riding.
 * Slots are packed and removal moves the last one into the hole, so an index or slot reference
 * goes stale with any removal. Releases feed one queue that a single cascade drains, and detaching
 * marks the audit dirty so that later calls recheck support.
 */
#include "gameplay/levels/PlatformRiderSet.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Component.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"

namespace Quorvel::Contacts {

namespace {

using engine::Collider;
using engine::RigidBody;
using engine::Vector3;

// Ends the cascade however the loop leaves.
class CascadeGuard {
 public:
  CascadeGuard(bool& running, std::vector<LiveRef<IPlatformRider>>& queue, std::size_t& next)
      : running_(running), queue_(queue), next_(next) {
    running_ = true;
  }
  // The three resets belong together: a cursor left above zero would skip the first entries of the
  // next queue, and a flag left true would make later releases queue their rider without draining.
  ~CascadeGuard() {
    running_ = false;
    queue_.clear();
    next_ = 0;
  }
  CascadeGuard(const CascadeGuard&) = delete;
  CascadeGuard& operator=(const CascadeGuard&) = delete;

 private:
  bool& running_;
  std::vector<LiveRef<IPlatformRider>>& queue_;
  std::size_t& next_;
};

}  // namespace

// The floors keep rounding noise in the local pose from restarting the hold. With a hold of 0 a
// rider still needs two ticks: the first only records its pose.
RiderSettleRule::RiderSettleRule(float holdSeconds, float positionTolerance, float angleTolerance)
    : HoldSeconds(std::max(holdSeconds, 0.0f)),
      PositionTolerance(std::max(positionTolerance, 0.0001f)),
      AngleTolerance(std::max(angleTolerance, 0.01f)) {}

// The table is held by a handle to its owner. When that yields nothing, or the transform passed
// was null, attaching, syncing and settling return without effect.
PlatformRiderSet::PlatformRiderSet(IRiderCarrier* carrier, engine::Transform* platform, int riderMask, int supportMask)
    : _carrier(carrier),
      _platform(platform ? platform->Owner().GetHandle() : engine::Handle<engine::Object>()),
      _riderMask(riderMask),
      _supportMask(supportMask),
      settleRule_(RiderSettleRule::Default()) {
  _slots.reserve(128);
  _slotOf.Reserve(128);
  _nearScratch.reserve(32);
  _settling.Reserve(128);
  _collapse.reserve(128);
}

engine::Transform* PlatformRiderSet::Platform() const {
  engine::Object* o = _platform.Get();
  return o ? &o->Transform() : nullptr;
}

// Answers -1 both for a null body and for one that is not attached, so callers need no check of
// their own.
int PlatformRiderSet::SlotIndexOf(const RigidBody* body) const {
  if (!body) return -1;
  const int* index = _slotOf.Find(KeyOf(body));
  return index ? *index : -1;
}

bool PlatformRiderSet::IsAttached(const RigidBody* body) const { return SlotIndexOf(body) >= 0; }

bool PlatformRiderSet::RequiresSupport(const RigidBody* body) const {
  const int index = SlotIndexOf(body);
  return index >= 0 && _slots[static_cast<std::size_t>(index)].RequiresSupport;
}

// The inverse stands on the left so that Sync's table * local restores the world rotation. About
// one axis: table at 30 degrees and rider at 50 store 20, and a table turned to 90 then puts the
// rider at 110.
void PlatformRiderSet::LocalPose(const engine::Transform& platform, const engine::Transform& rider, Vector3& position,
                                 engine::Quaternion& rotation) const {
  position = platform.InverseTransformPoint(rider.position());
  rotation = platform.rotation().inverse() * rider.rotation();
}

void PlatformRiderSet::Attach(IPlatformRider* rider) { AttachOn(rider, nullptr, false); }

void PlatformRiderSet::AttachOn(IPlatformRider* rider, Collider* support, bool probed) {
  engine::Transform* platform = Platform();
  if (!rider || !platform) return;
  RigidBody* body = rider->RiderBody();
  engine::Transform* transform = rider->RiderTransform();
  if (!body || !transform || !rider->CanRidePlatform() || IsAttached(body)) return;

  // TickSettling has just probed and passes its result in, which spares a second overlap query.
  if (!probed) support = SupportBelow(*rider, body);
  Slot slot;
  slot.Rider.Reset(rider);
  slot.Key = KeyOf(body);
  // Serials start at 1 and are not reset by Clear, so a rider that left and came back differs from
  // its earlier attachment.
  slot.Serial = ++_nextSerial;
  // Decided once, here: a rider with nothing found under it is passed over by the audit for as
  // long as this attachment lasts.
  slot.RequiresSupport = support != nullptr;
  slot.Support = Remember(rider->RiderCollider(), support);
  slot.Body = engine::HandleOf(*body);
  // The quick liveness check rebuilds a component's slot from the body's runtime, so it is used
  // only when both share that runtime. Otherwise the live reference answers.
  if (const auto* component = dynamic_cast<const engine::Component*>(rider);
      component && component->Slot().runtime == slot.Body.Ref().runtime) {
    slot.RiderIndex = component->Slot().index;
    slot.RiderGeneration = component->Slot().generation;
    slot.RiderByToken = false;
  }
  if (ContactNode* node = ContactNode::Find(body)) slot.Node = engine::HandleOf(*node);
  LocalPose(*platform, *transform, slot.LocalPosition, slot.LocalRotation);
  // The size before the push is the new slot's index: with 3 slots present, the new one is 3.
  _slotOf.Set(KeyOf(body), static_cast<int>(_slots.size()));
  _slots.push_back(slot);
  ++_slotsVersion;
  // This also ends the sample that TickSettling may still hold by reference, so nothing there may
  // touch it after attaching.
  _settling.Erase(KeyOf(body));
  // Called last, so a rider that queries the set from its callback already finds itself attached.
  rider->OnAttachedToPlatform(_carrier.Get());
}

// An invalid result does not mean the rider is unsupported, only that the answer cannot be reused
// and the audit has to probe again.
PlatformRiderSet::KnownSupport PlatformRiderSet::Remember(Collider* upper, Collider* lower) const {
  KnownSupport known;
  if (!upper || !lower) return known;
  RigidBody* body = lower->AttachedBody();
  if (!body) return known;
  known.Upper = engine::HandleOf(*upper);
  known.Lower = engine::HandleOf(*lower);
  // The key stays 0 on this path, which is how StillSupported recognises the table itself.
  if (&lower->Owner() == _platform.Get()) {
    known.Valid = true;  // the table's own top
    return known;
  }
  const int index = SlotIndexOf(body);
  if (index < 0) return known;  // a loose body can move away at any step
  known.LowerKey = KeyOf(body);
  known.LowerSerial = _slots[static_cast<std::size_t>(index)].Serial;
  known.Valid = true;
  return known;
}

// Answers from stored handles without a physics query. False means unknown rather than fallen.
bool PlatformRiderSet::StillSupported(const Slot& slot, const IPlatformRider& rider) const {
  const KnownSupport& known = slot.Support;
  if (!known.Valid) return false;
  const Collider* upper = known.Upper.Get();
  const Collider* lower = known.Lower.Get();
  if (!upper || !lower || upper != rider.RiderCollider()) return false;
  if (!upper->IsActiveAndEnabled() || !lower->IsActiveAndEnabled()) return false;
  if (known.LowerKey == 0) return true;
  const int* index = _slotOf.Find(known.LowerKey);
  if (!index) return false;
  const Slot& below = _slots[static_cast<std::size_t>(*index)];
  // The serial catches a lower rider that detached and attached again, perhaps in another pose;
  // the body comparison catches a collider that now belongs to a different body.
  return below.Serial == known.LowerSerial && below.Body.Get() == lower->AttachedBody();
}

// Tests the upper collider as if it were lowered by the tolerance, without moving it. Between flat
// level faces a gap of 0.05 counts as resting, while 0.1 does not.
bool PlatformRiderSet::RestsOn(Collider& upper, Collider& lower) const {
  const engine::Transform& u = upper.Transform();
  const engine::Transform& l = lower.Transform();
  return engine::PhysicsWorld::Current().CheckPenetration(
      upper, Vector3(u.position() - Vector3(0.0f, SupportGapTolerance, 0.0f)), u.rotation(), lower, l.position(),
      l.rotation());
}

Collider* PlatformRiderSet::SupportBelow(IPlatformRider& rider, const RigidBody* body) {
  Collider* collider = rider.RiderCollider();
  if (!collider) return nullptr;
  const engine::Bounds bounds = collider->WorldBounds();
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  const float halfHeight = SupportProbeHeight / 2.0f;
  // The box hangs from the bottom of the collider's bounds: a centre at y 1.0 with extent 0.5
  // gives a probe from 0.5 down to 0.15. The 0.01 floors keep a very thin collider from flattening
  // it.
  const int hits = engine::PhysicsWorld::Current().OverlapBox(
      Vector3(c.x, c.y - e.y - halfHeight, c.z), Vector3(std::max(0.01f, e.x), halfHeight, std::max(0.01f, e.z)),
      std::span<Collider*>(_probeHits), engine::Quaternion::identity(), static_cast<std::uint32_t>(_supportMask),
      engine::QueryTriggers::Ignore);
  for (int i = 0; i < hits; ++i) {
    Collider* hit = _probeHits[static_cast<std::size_t>(i)];
    // Comparing bodies rather than colliders also skips the other colliders of the rider's own
    // body.
    if (!hit || hit->AttachedBody() == body) continue;
    if (RestsOn(*collider, *hit)) return hit;
  }
  return nullptr;
}

void PlatformRiderSet::Sync() {
  engine::Transform* platform = Platform();
  if (!platform) return;
  const engine::Quaternion rotation = platform->rotation();
  // Riders tell their carrier when their answers move: until then only their liveness is read.
  const bool ask = _ridersChanged;
  // Cleared before the loop, so a change reported from a release callback is kept for the next
  // sync.
  _ridersChanged = false;
  // Runs downwards because removal fills the hole with the last slot. Removing 2 of 5 puts slot 4
  // there, which this pass has already moved.
  for (int i = static_cast<int>(_slots.size()) - 1; i >= 0; --i) {
    Slot& slot = _slots[static_cast<std::size_t>(i)];
    RigidBody* body = slot.Body.Get();
    if (!body || !slot.RiderAlive()) {
      RemoveAt(i);
      continue;
    }
    if (ask) {
      IPlatformRider* rider = slot.Rider.Get();
      // A rider that has stopped riding is dropped silently; one that still rides but no longer
      // may is released with a velocity and a callback.
      if (!rider->IsRidingPlatform()) {
        RemoveAt(i);
        continue;
      }
      if (!rider->CanRidePlatform()) {
        DetachAt(i, PlatformReleaseCause::Cleanup);
        continue;
      }
    }
    // The target comes from the stored local pose, not from where the body is now, so errors do
    // not build up from step to step.
    body->MovePosition(platform->TransformPoint(slot.LocalPosition));
    body->MoveRotation(rotation * slot.LocalRotation);
  }
}

void PlatformRiderSet::TickSettling(IPlatformRider* rider, float dt) {
  engine::Transform* platform = Platform();
  if (!rider || !platform) return;
  RigidBody* body = rider->RiderBody();
  engine::Transform* transform = rider->RiderTransform();
  if (!body || !transform) return;
  const std::int64_t key = KeyOf(body);
  if (rider->IsRidingPlatform() || !rider->CanRidePlatform()) {
    _settling.Erase(key);
    return;
  }
  Vector3 p;
  engine::Quaternion q;
  LocalPose(*platform, *transform, p, q);
  if (SettleSample* found = _settling.Find(key)) {
    SettleSample& sample = *found;
    const float tolerance = settleRule_.PositionTolerance;
    // Drift is measured from the first sample, not the previous tick, so slow sliding adds up.
    // With a tolerance of 0.02, moving 0.006 a tick passes at 0.018 and fails at 0.024.
    const bool still = Vector3(p - sample.LocalPosition).sqrMagnitude() <= tolerance * tolerance &&
                       engine::Angle(q, sample.LocalRotation) <= settleRule_.AngleTolerance;
    if (still) {
      sample.Seconds += dt;
      if (sample.Seconds < settleRule_.HoldSeconds) return;
      if (Collider* support = SupportBelow(*rider, body)) {
        AttachOn(rider, support, true);
      } else {
        // Holding still with nothing underneath restarts the time but keeps the reference pose, so
        // the next probe waits for another full hold.
        sample.Seconds = 0.0f;
      }
      return;
    }
  }
  // Reached on the first sighting or after a movement: the current pose becomes the new reference
  // with no time held.
  _settling.Set(key, SettleSample{p, q, 0.0f});
}

void PlatformRiderSet::Release(IPlatformRider* rider, PlatformReleaseCause cause) {
  if (!rider) return;
  const int index = SlotIndexOf(rider->RiderBody());
  if (index < 0) return;
  // The slot's own reference tracks the same rider: copying it spares taking its token anew.
  const LiveRef<IPlatformRider>& held = _slots[static_cast<std::size_t>(index)].Rider;
  // Taken before DetachAt, which removes the slot that `held` refers to and may put another rider
  // in its place.
  LiveRef<IPlatformRider> queued = held.Is(rider) ? held : LiveRef<IPlatformRider>(rider);
  if (!DetachAt(index, cause)) return;
  _collapse.push_back(std::move(queued));
  // A release made from a callback during the cascade has already detached its rider and only
  // queues it here, so a tall stack does not deepen the call stack.
  if (_collapsing) return;  // the running cascade reaches it
  CascadeGuard guard(_collapsing, _collapse, _collapseNext);
  while (_collapseNext < _collapse.size()) {
    // Copied out because the call below can append to the queue and reallocate it; the loop
    // rereads the size for the same reason.
    LiveRef<IPlatformRider> next = _collapse[_collapseNext++];
    if (IPlatformRider* r = next.Get()) ReleaseSupportedBy(*r);
  }
}

void PlatformRiderSet::ReleaseSupportedBy(IPlatformRider& rider) {
  Collider* collider = rider.RiderCollider();
  if (!collider) return;
  if (_slots.empty()) {
    // Only attached riders are released, and none is left: the probe could find nothing. It
    // would have brought the query structures up to date, which shapes the world's next step.
    engine::PhysicsWorld::Current().PrepareQueries();
    return;
  }
  const engine::Bounds bounds = collider->WorldBounds();
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  const float halfHeight = SupportProbeHeight / 2.0f;
  // Mirrors the probe of SupportBelow upwards: a centre at y 1.0 with extent 0.5 covers 1.5 to
  // 1.85.
  const Vector3 probeCenter(c.x, c.y + e.y + halfHeight, c.z);
  const Vector3 probeHalf(std::max(0.01f, e.x), halfHeight, std::max(0.01f, e.z));
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  // Only an attached rider's collider counts, and the overlap offers none whose body's
  // broadphase bounds miss its box: then it is not run. The bounds are read as it would.
  world.PrepareQueries();
  if (!AnyAttachedBodyMeets(probeCenter, probeHalf)) return;
  // Only attached riders' colliders are kept below: the others are dropped before their tests.
  struct AttachedOnly final : engine::PhysicsWorld::BodyFilter {
    const PlatformRiderSet* set;
    explicit AttachedOnly(const PlatformRiderSet* s) : set(s) {}
    bool Keeps(const RigidBody* body) const override { return set->SlotIndexOf(body) >= 0; }
  };
  const int hits = world.OverlapBox(probeCenter, probeHalf, std::span<Collider*>(_probeHits),
                                    engine::Quaternion::identity(), static_cast<std::uint32_t>(_riderMask),
                                    engine::QueryTriggers::Ignore, AttachedOnly(this));
  // The buffer is shared with the probes a release may run; take the hits first.
  std::array<engine::Handle<Collider>, SupportProbeBudget> found;
  for (int i = 0; i < hits; ++i) {
    // Handles rather than pointers, since a release callback may destroy a collider that is still
    // waiting in this list.
    if (Collider* hit = _probeHits[static_cast<std::size_t>(i)]) found[static_cast<std::size_t>(i)] = engine::HandleOf(*hit);
  }
  for (int i = 0; i < hits; ++i) {
    Collider* hit = found[static_cast<std::size_t>(i)].Get();
    if (!hit) continue;
    RigidBody* body = hit->AttachedBody();
    // Looked up anew for each hit because a detach reorders the slots. A second collider of a body
    // already detached here gets -1 and is skipped.
    const int index = SlotIndexOf(body);
    if (index < 0) continue;
    const LiveRef<IPlatformRider> above = _slots[static_cast<std::size_t>(index)].Rider;
    if (!above || above.Is(&rider)) continue;
    if (!RestsOn(*hit, *collider)) continue;
    // Queued instead of recursing; the loop in Release later looks for whatever rests on this one.
    if (DetachAt(index, PlatformReleaseCause::Collapse)) _collapse.push_back(above);
  }
}

bool PlatformRiderSet::AnyAttachedBodyMeets(const Vector3& center, const Vector3& halfExtents) const {
  for (const Slot& slot : _slots) {
    // A gone body's key (its instance id) names no live collider's body.
    const RigidBody* body = slot.Body.Get();
    if (body && body->BroadphaseMeetsBox(center, halfExtents)) return true;
  }
  return false;
}

// Removes the slot in every case, but answers true only when the rider was told, which is what
// lets callers queue it for the cascade.
bool PlatformRiderSet::DetachAt(int index, PlatformReleaseCause cause) {
  // A copy, because the removal overwrites or pops the original. Removing before the callback lets
  // the rider find itself detached if it calls back into the set.
  const Slot slot = _slots[static_cast<std::size_t>(index)];
  RemoveAt(index);
  IPlatformRider* rider = slot.Rider.Get();
  RigidBody* body = slot.Body.Get();
  if (!rider || !body) return false;
  Vector3 velocity;
  Vector3 angularVelocity;
  if (IRiderCarrier* carrier = _carrier.Get()) {
    velocity = carrier->GetVelocityAt(body->Position());
    angularVelocity = carrier->GetAngularVelocity();
  }
  // The rider leaving may have held up others, so the remaining ones are due for a check.
  _auditDirty = true;
  rider->OnReleasedFromPlatform(velocity, angularVelocity, cause);
  return true;
}

void PlatformRiderSet::RemoveAt(int index) {
  const auto i = static_cast<std::size_t>(index);
  // The key stored in the slot is used because the body may no longer exist to be asked.
  _slotOf.Erase(_slots[i].Key);
  _settling.Erase(_slots[i].Key);
  const std::size_t last = _slots.size() - 1;
  // Removing 1 of 4 copies slot 3 into place 1 and points its key there. For the last slot this
  // must be skipped, or Set would restore the key just erased.
  if (i != last) {
    _slots[i] = _slots[last];
    _slotOf.Set(_slots[i].Key, index);
  }
  _slots.pop_back();
  ++_slotsVersion;
}

void PlatformRiderSet::ReleaseNear(const Vector3& worldPoint, float radius, PlatformReleaseCause cause) {
  // Written as a negation so that a NaN radius is turned away too.
  if (!(radius > 0.0f) || _slots.empty()) return;
  _nearScratch.clear();
  for (const Slot& slot : _slots) {
    IPlatformRider* rider = slot.Rider.Get();
    RigidBody* body = slot.Body.Get();
    if (!rider || !body) continue;
    // Gathered first, since releasing during the scan would reorder the slots under it.
    if (Vector3(body->Position() - worldPoint).sqrMagnitude() <= radius * radius) _nearScratch.push_back(rider);
  }
  // A rider brought down by an earlier release in this loop is no longer attached, so its turn
  // does nothing and its cause stays Collapse.
  for (IPlatformRider* rider : _nearScratch) Release(rider, cause);
  _nearScratch.clear();
}

void PlatformRiderSet::EndAudit() {
  _auditDirty = false;
  _auditCursor = 0;
  _auditPassReleases = 0;
}

void PlatformRiderSet::AuditSupport() {
  if (!_auditDirty) return;
  if (_slots.empty()) {
    EndAudit();
    return;
  }
  const int count = static_cast<int>(_slots.size());
  // Rounds up so a pass takes about ten calls: 95 riders give 10 probes. Three riders give 1,
  // raised to 4, so the cursor can wrap within one call.
  int probes = (count + AuditSweepSteps - 1) / AuditSweepSteps;
  probes = probes < MinAuditProbes ? MinAuditProbes : std::min(probes, count);
  for (int n = 0; n < probes; ++n) {
    if (_auditCursor >= static_cast<int>(_slots.size())) {
      _auditCursor = 0;
      // Only a pass without releases ends the audit, because a rider released late may have
      // supported one checked earlier.
      if (_auditPassReleases == 0) {
        EndAudit();
        return;
      }
      _auditPassReleases = 0;
    }
    // Reached when this pass released the last riders: its count was not zero, so the wrap above
    // did not end the audit.
    if (_slots.empty()) {
      EndAudit();
      return;
    }
    Slot& slot = _slots[static_cast<std::size_t>(_auditCursor)];
    IPlatformRider* rider = slot.Rider.Get();
    RigidBody* body = slot.Body.Get();
    if (slot.RequiresSupport && rider && body) {
      if (StillSupported(slot, *rider)) {
        // The probe skipped would have brought the query structures up to date, which shapes
        // the world's next step.
        engine::PhysicsWorld::Current().PrepareQueries();
        ++_auditCursor;
        continue;
      }
      Collider* support = SupportBelow(*rider, body);
      if (!support) {
        ++_auditPassReleases;
        Release(rider, PlatformReleaseCause::Collapse);  // the slot at the cursor has been replaced
        continue;
      }
      // The reference is still good, as probing adds and removes no slots. The fresh record can
      // spare the next pass a probe.
      slot.Support = Remember(rider->RiderCollider(), support);
    }
    ++_auditCursor;
  }
}

void PlatformRiderSet::ReleaseAll(PlatformReleaseCause cause) {
  for (int i = static_cast<int>(_slots.size()) - 1; i >= 0; --i) {
    // A callback may release further riders and shorten the list, so the index is checked again.
    if (i < static_cast<int>(_slots.size())) DetachAt(i, cause);
  }
  // Also ends the audit that the detaches have just marked dirty.
  Clear();
}

void PlatformRiderSet::Clear() {
  _slots.clear();
  ++_slotsVersion;
  _slotOf.Clear();
  _collapse.clear();
  // With the queue empty and the cursor at 0, a cascade running during this call stops at its next
  // check.
  _collapseNext = 0;
  _settling.Clear();
  EndAudit();
}

void PlatformRiderSet::SeedCluster(std::vector<ContactNode*>& frontier, ContactNodeSet& visited) const {
  for (const Slot& slot : _slots) {
    ContactNode* node = slot.Node.Get();
    // Most riders touch nothing loose: their own neighbour list answers before the object's state is read.
    if (!node || !node->HasNeighbors() || !node->IsActiveAndEnabled()) continue;
    if (visited.Insert(node)) frontier.push_back(node);
  }
}

void PlatformRiderSet::MarkSeeds(std::vector<SeedMark>& marks) const {
  marks.clear();
  for (const Slot& slot : _slots) {
    SeedMark mark;
    if (const ContactNode* node = slot.Node.Get()) {
      mark.Node = node;
      mark.Stamp = node->Stamp();
      mark.HadNeighbors = node->HasNeighbors();
      mark.Seeded = mark.HadNeighbors && node->IsActiveAndEnabled();
    }
    // Pushed for a slot without a node too, so that mark i always describes slot i.
    marks.push_back(mark);
  }
}

bool PlatformRiderSet::SeededStillActive(const std::vector<SeedMark>& marks) const {
  if (marks.size() != _slots.size()) return false;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i].HadNeighbors) continue;
    const ContactNode* node = _slots[i].Node.Get();
    // A mark with neighbours has a node, so the first comparison also rules out null before the
    // second reads it.
    if (node != marks[i].Node || node->IsActiveAndEnabled() != marks[i].Seeded) return false;
  }
  return true;
}

// Adds to whatever `out` holds, and includes inactive nodes and those without neighbours, which
// SeedCluster passes over.
void PlatformRiderSet::AppendSlotNodes(std::vector<engine::Handle<ContactNode>>& out) const {
  for (const Slot& slot : _slots) {
    if (slot.Node.Get()) out.push_back(slot.Node);
  }
}

bool PlatformRiderSet::SeedsStand(const std::vector<SeedMark>& marks) const {
  if (marks.size() != _slots.size()) return false;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const SeedMark& mark = marks[i];
    const ContactNode* node = _slots[i].Node.Get();
    if (node != mark.Node) return false;
    // No node then and none now counts as unchanged.
    if (!node) continue;
    // The same stamp: the same neighbour list (a neighbour leaving restamps it) and no enable
    // or disable since. A destroy request clears the active state without either.
    if (node->Stamp() != mark.Stamp) return false;
    if (mark.HadNeighbors && node->IsActiveAndEnabled() != mark.Seeded) return false;
  }
  return true;
}

}  // namespace Quorvel::Contacts
