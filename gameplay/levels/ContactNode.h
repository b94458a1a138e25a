#pragma once
// One body in the contact graph: the set of nodes it touches, kept from the physics
// engine's contact begin, stay and end notices, and a process-wide registry that finds a
// node by its body. Registry entries are checked against the node and the body they were
// made for, so an entry never outlives either: a stale one reads as missing and is dropped.

#include <cstdint>
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/ContactTypes.h"
#include "gameplay/levels/IContactNodeOwner.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Contacts {

class ContactNode;

// Nodes in insertion order with logarithmic membership. Entries are kept with handles, so a
// set kept across steps tells which of its nodes are still alive. Clearing keeps the storage,
// so a set rebuilt every step allocates nothing once it has reached its working size.
class ContactNodeSet {
 public:
  bool Insert(ContactNode* node);
  bool Contains(ContactNode* node) const { return std::binary_search(members_.begin(), members_.end(), node); }
  // Whether both sets hold the same node addresses (every node of one is Contained in the other).
  // A loop of its own: a handful of entries, compared without a call into the C library.
  bool SameMembers(const ContactNodeSet& other) const {
    if (members_.size() != other.members_.size()) return false;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i] != other.members_[i]) return false;
    }
    return true;
  }
  void Clear() {
    members_.clear();
    order_.clear();
  }
  std::size_t Size() const { return order_.size(); }
  // The node at an index, null once it is gone.
  ContactNode* At(std::size_t index) const { return order_[index].Get(); }
  void Reserve(std::size_t n) {
    members_.reserve(n);
    order_.reserve(n);
  }
  void Swap(ContactNodeSet& other) {
    members_.swap(other.members_);
    order_.swap(other.order_);
  }

 private:
  std::vector<ContactNode*> members_;  // sorted
  std::vector<engine::Handle<ContactNode>> order_;
};

class ContactNode : public engine::Component, public engine::ICollisionHandler {
 public:
  LiveRef<IContactNodeOwner> MasterObject;  // none for a table's node
  engine::Handle<engine::RigidBody> rb;
  ContactNodeType nodeType = ContactNodeType::Object;  // set through SetType: searches keep the kinds they read

  static constexpr std::size_t NeighborReserve = 16;

  // A value no other node ever held, taken anew whenever this node's neighbour list changes,
  // it joins or leaves, or its kind is set: a search over the graph that read it stands while
  // the stamps it read do. Nodes are told apart by stamp even at a reused address.
  std::uint64_t Stamp() const { return stamp_; }
  // Moves whenever any node's kind is set (a search reads the kinds of nodes it does not enter).
  static std::uint64_t KindEpoch() { return kindEpoch_; }
  // The last stamp taken by any node: while it stands, no node's stamp moved.
  static std::uint64_t LastStamp() { return lastStamp_; }

  // Watchers (a table keeping the cluster it searched) each hold one of a few slots; a node
  // they watch moves their epochs whenever it takes a stamp, so a watcher compares one number
  // instead of reading every node it read. A watcher no slot is left for gets -1.
  static constexpr int WatcherSlots = 64;
  static int TakeWatcher();
  static void GiveBackWatcher(int watcher);
  static std::uint64_t WatchEpoch(int watcher) { return watchEpochs_[static_cast<std::size_t>(watcher)]; }
  void Watch(int watcher) { watchers_ |= std::uint64_t{1} << watcher; }
  void Unwatch(int watcher) { watchers_ &= ~(std::uint64_t{1} << watcher); }

  ContactNode() = default;
  // A copy starts with no neighbours and no registry entry.
  ContactNode(const ContactNode& other);

  // The node registered for the body; null for a missing body or no (live) entry.
  static ContactNode* Find(const engine::RigidBody* body);
  // Maps the body to this node, replacing any entry.
  void Reregister();
  void SetType(ContactNodeType type) {
    nodeType = type;
    Restamp();
    ++kindEpoch_;
  }
  // Live neighbours in the order they were met.
  std::vector<ContactNode*> Neighbors() const;
  // The same, appended to the caller's buffer.
  void AppendNeighbors(std::vector<ContactNode*>& out) const;
  bool HasNeighbors() const;
  bool IsNeighbor(const ContactNode* node) const;
  static void ResetRegistry();
  // Live entries (stale ones are dropped first).
  static int RegistryCount();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Link(ContactNode* other);
  void Unlink(ContactNode* other);
  void Leave();
  void Restamp() {
    stamp_ = ++lastStamp_;
    if (watchers_ != 0) NoteWatchers();
  }
  void NoteWatchers() const;

  static inline std::uint64_t lastStamp_ = 0;
  static inline std::uint64_t kindEpoch_ = 0;
  static inline std::uint64_t takenWatchers_ = 0;
  static inline std::array<std::uint64_t, WatcherSlots> watchEpochs_{};
  std::uint64_t stamp_ = ++lastStamp_;
  std::uint64_t watchers_ = 0;  // a copy starts unwatched
  // Bodies whose contact stay was found to change nothing (their node already a neighbour, or
  // none): that answer stands while this node's stamp and the registry (its epoch moves on every
  // change) are as they were then.
  // A copy starts with none.
  static constexpr std::size_t StayMemoSize = 4;
  struct StayMemo {
    std::uint64_t Stamp = 0;
    std::uint64_t RegistryEpoch = 0;
    std::array<const engine::RigidBody*, StayMemoSize> Bodies{};
    std::uint32_t Next = 0;
  };
  engine::Fresh<StayMemo> stayMemo_;
  engine::Fresh<std::vector<engine::Handle<ContactNode>>> _neighbors;
  engine::Fresh<std::int64_t> registeredBodyId_{0};
};

}  // namespace Quorvel::Contacts
