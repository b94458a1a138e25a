#pragma once
// The objects attached to one moving table ("riders"): kinematic while attached and moved
// with the table's pose exactly; released with the table's velocity at their position
// when something hits them or their support disappears, releasing in turn the riders that
// rested on them; re-attached after holding still on the table for a while.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/ContactNode.h"
#include "gameplay/levels/IRiderCarrier.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Contacts {

struct RiderSettleRule {
  float HoldSeconds = 0.5f;
  float PositionTolerance = 0.02f;  // table-local units
  float AngleTolerance = 1.5f;      // degrees

  RiderSettleRule() = default;
  // Raises the hold to at least 0, the tolerances to at least 0.0001 and 0.01.
  RiderSettleRule(float holdSeconds, float positionTolerance, float angleTolerance);
  static RiderSettleRule Default() { return RiderSettleRule(0.5f, 0.02f, 1.5f); }
};

class PlatformRiderSet {
 public:
  static constexpr float SupportProbeHeight = 0.35f;
  static constexpr float SupportGapTolerance = 0.08f;
  static constexpr int SupportProbeBudget = 16;
  static constexpr int AuditSweepSteps = 10;
  static constexpr int MinAuditProbes = 4;

  PlatformRiderSet(IRiderCarrier* carrier, engine::Transform* platform, int riderMask, int supportMask);

  const RiderSettleRule& SettleRule() const { return settleRule_; }
  void SetSettleRule(const RiderSettleRule& rule) { settleRule_ = rule; }
  int Count() const { return static_cast<int>(_slots.size()); }
  bool IsAttached(const engine::RigidBody* body) const;
  bool RequiresSupport(const engine::RigidBody* body) const;

  void Attach(IPlatformRider* rider);
  void MarkStageChanged() { _auditDirty = true; }
  // A rider's riding or can-ride answer may have moved; until told, sync skips asking them.
  void MarkRidersChanged() { _ridersChanged = true; }
  void AuditSupport();
  void TickSettling(IPlatformRider* rider, float dt);
  // Moves every rider to the table's current pose.
  void Sync();
  void Release(IPlatformRider* rider, PlatformReleaseCause cause);
  void ReleaseNear(const engine::Vector3& worldPoint, float radius, PlatformReleaseCause cause);
  void ReleaseAll(PlatformReleaseCause cause);
  // Empties the set without releasing anyone.
  void Clear();
  void SeedCluster(std::vector<ContactNode*>& frontier, ContactNodeSet& visited) const;

  // What SeedCluster read of one slot: its node, that node's stamp, whether it had neighbours.
  struct SeedMark {
    const ContactNode* Node = nullptr;
    std::uint64_t Stamp = 0;
    bool HadNeighbors = false;
    bool Seeded = false;
  };
  // Moves whenever a slot is added or removed (the slots' order changes with it).
  std::uint64_t SlotsVersion() const { return _slotsVersion; }
  void MarkSeeds(std::vector<SeedMark>& marks) const;
  // Whether SeedCluster would read the slots as when `marks` were taken (the slots' version
  // unchanged too).
  bool SeedsStand(const std::vector<SeedMark>& marks) const;
  // The same when no node's stamp moved since: only the seeded nodes' active state is read.
  bool SeededStillActive(const std::vector<SeedMark>& marks) const;
  // Every slot's node, as SeedCluster reads them.
  void AppendSlotNodes(std::vector<engine::Handle<ContactNode>>& out) const;

 private:
  // What the last probe of a rider found under it. While that collider is the table's own or
  // belongs to a rider still attached since then, both move with the table as one, so the
  // answer stands and the audit need not probe again.
  struct KnownSupport {
    bool Valid = false;
    engine::Handle<engine::Collider> Upper;  // the rider's collider when probed
    engine::Handle<engine::Collider> Lower;
    std::int64_t LowerKey = 0;     // the lower rider's body id; 0 for the table itself
    std::uint64_t LowerSerial = 0;  // that rider's attachment
  };
  // What every step's sync reads fills the slot's first cache line: the body, the pose and
  // the rider's liveness as its runtime slot (the same answer its token gives, as a component's
  // slot is freed where its liveness ends); the rest follows.
  struct alignas(64) Slot {
    engine::Handle<engine::RigidBody> Body;
    engine::Quaternion LocalRotation;
    engine::Vector3 LocalPosition;
    std::uint32_t RiderIndex = 0;
    std::uint32_t RiderGeneration = 0;
    bool RiderByToken = true;  // not a component of the body's runtime: the token answers
    bool RequiresSupport = false;
    LiveRef<IPlatformRider> Rider;
    std::int64_t Key = 0;  // the body's instance id
    std::uint64_t Serial = 0;  // one per attachment
    engine::Handle<ContactNode> Node;
    KnownSupport Support;

    bool RiderAlive() const {
      if (RiderByToken) return Rider.Get() != nullptr;
      return engine::detail::SlotAlive(engine::SlotRef{RiderIndex, RiderGeneration, Body.Ref().runtime});
    }
  };
  static_assert(offsetof(Slot, Rider) <= 64, "what sync reads shares the slot's first line");
  // Values by body id in a kept buffer: a handful of entries, found by a scan, so inserting
  // and erasing every step allocates nothing.
  template <class V>
  class KeyedList {
   public:
    void Reserve(std::size_t n) { items_.reserve(n); }
    V* Find(std::int64_t key) {
      for (auto& item : items_)
        if (item.first == key) return &item.second;
      return nullptr;
    }
    const V* Find(std::int64_t key) const { return const_cast<KeyedList*>(this)->Find(key); }
    void Set(std::int64_t key, const V& value) {
      if (V* v = Find(key))
        *v = value;
      else
        items_.emplace_back(key, value);
    }
    void Erase(std::int64_t key) {
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].first != key) continue;
        items_[i] = items_.back();
        items_.pop_back();
        return;
      }
    }
    void Clear() { items_.clear(); }

   private:
    std::vector<std::pair<std::int64_t, V>> items_;
  };

  struct SettleSample {
    engine::Vector3 LocalPosition;
    engine::Quaternion LocalRotation;
    float Seconds = 0.0f;
  };

  engine::Transform* Platform() const;
  static std::int64_t KeyOf(const engine::RigidBody* body) { return body->InstanceId(); }
  int SlotIndexOf(const engine::RigidBody* body) const;
  bool RestsOn(engine::Collider& upper, engine::Collider& lower) const;
  // The first collider under the rider that it rests on, or null.
  engine::Collider* SupportBelow(IPlatformRider& rider, const engine::RigidBody* body);
  // `probed`: `support` is what a probe found under the rider in this very state.
  void AttachOn(IPlatformRider* rider, engine::Collider* support, bool probed);
  KnownSupport Remember(engine::Collider* upper, engine::Collider* lower) const;
  bool StillSupported(const Slot& slot, const IPlatformRider& rider) const;
  void ReleaseSupportedBy(IPlatformRider& rider);
  // Whether an overlap through the box could report a collider of an attached rider's body.
  bool AnyAttachedBodyMeets(const engine::Vector3& center, const engine::Vector3& halfExtents) const;
  bool DetachAt(int index, PlatformReleaseCause cause);
  void RemoveAt(int index);
  void EndAudit();
  void LocalPose(const engine::Transform& platform, const engine::Transform& rider, engine::Vector3& position,
                 engine::Quaternion& rotation) const;

  LiveRef<IRiderCarrier> _carrier;
  engine::Handle<engine::Object> _platform;
  int _riderMask;
  int _supportMask;
  std::vector<Slot> _slots;
  std::uint64_t _slotsVersion = 0;  // beside the slots a step's sync reads
  KeyedList<int> _slotOf;
  std::array<engine::Collider*, SupportProbeBudget> _probeHits{};
  std::vector<LiveRef<IPlatformRider>> _collapse;  // the cascade's queue, in order
  std::size_t _collapseNext = 0;
  bool _collapsing = false;
  std::vector<IPlatformRider*> _nearScratch;
  KeyedList<SettleSample> _settling;
  std::uint64_t _nextSerial = 0;
  int _auditCursor = 0;
  bool _auditDirty = false;
  bool _ridersChanged = false;
  int _auditPassReleases = 0;
  RiderSettleRule settleRule_;
};

}  // namespace Quorvel::Contacts
