/*
 * Keeps a graph of which nodes touch, built from physics contacts. A registry maps a body's
 * instance id to its node; collision callbacks look the other body up there and link or unlink the
 * two nodes in both directions. Enabling a node registers it, and disabling or destroying it
 * removes its entry and its links. Two counters guard cached answers: the registry epoch moves
 * when entries change, and a node's stamp moves when its neighbour list does, so code that edits
 * either must move its counter.
 */
#include "gameplay/levels/ContactNode.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace Quorvel::Contacts {

namespace {

// Moves on every change to the registry: a node's memo of stays that linked nothing holds while
// it stands.
std::uint64_t registryEpoch = 1;

// Both handles are kept so that an entry can be recognised as stale after its node or body is
// gone.
struct RegistryEntry {
  engine::Handle<ContactNode> node;
  engine::Handle<engine::RigidBody> body;
};

// Entries sorted by the body's instance id in one buffer: every contact of every step looks a
// body up, and a few dozen entries searched in place cost fewer cache misses than a tree's
// nodes. Main thread only.
class RegistryMap {
 public:
  using Item = std::pair<std::int64_t, RegistryEntry>;
  using iterator = std::vector<Item>::iterator;
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  iterator find(std::int64_t key) {
    const iterator at = LowerBound(key);
    return at != items_.end() && at->first == key ? at : items_.end();
  }
  void erase(iterator it) {
    items_.erase(it);
    ++registryEpoch;
  }
  // Every use assigns the entry it returns.
  RegistryEntry& operator[](std::int64_t key) {
    ++registryEpoch;
    iterator at = LowerBound(key);
    if (at == items_.end() || at->first != key) at = items_.insert(at, Item(key, RegistryEntry{}));
    return at->second;
  }
  void clear() {
    items_.clear();
    ++registryEpoch;
  }
  std::size_t size() const { return items_.size(); }
  template <class Pred>
  void EraseIf(Pred pred) {
    // The epoch moves only if something was removed, so a count that prunes nothing leaves the
    // stay memos valid.
    if (std::erase_if(items_, pred) != 0) ++registryEpoch;
  }

 private:
  iterator LowerBound(std::int64_t key) {
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const Item& item, std::int64_t k) { return item.first < k; });
  }
  std::vector<Item> items_;
};

RegistryMap& Registry() {
  static RegistryMap registry;
  return registry;
}

inline bool Live(const RegistryEntry& e) {
  ContactNode* node = e.node.Get();
  // The last test catches a node that has since been given another body: its old entry no longer
  // counts.
  return node && e.body.Get() && node->rb == e.body;
}

}  // namespace

bool ContactNodeSet::Insert(ContactNode* node) {
  if (!node) return false;
  // Two lists serve two needs: members_ is sorted by address for a quick duplicate test, while
  // order_ keeps the nodes in the order of insertion.
  const auto at = std::lower_bound(members_.begin(), members_.end(), node);
  if (at != members_.end() && *at == node) return false;
  members_.insert(at, node);
  order_.push_back(engine::HandleOf(*node));
  return true;
}

ContactNode::ContactNode(const ContactNode& other)
    : engine::Component(other), engine::ICollisionHandler(), rb(other.rb), nodeType(other.nodeType) {}

// The copied handle still names the original's body, so it is mapped to the clone's counterpart.
void ContactNode::RemapReferences(const engine::CloneMap& map) { rb = map.Remap(rb); }

ContactNode* ContactNode::Find(const engine::RigidBody* body) {
  if (!body) return nullptr;
  auto& registry = Registry();
  const auto it = registry.find(body->InstanceId());
  if (it == registry.end()) return nullptr;
  if (!Live(it->second) || it->second.body.Get() != body) {
    // Stale entries are dropped when met, so even a look-up can move the registry epoch.
    registry.erase(it);
    return nullptr;
  }
  return it->second.node.Get();
}

void ContactNode::Reregister() {
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  auto& registry = Registry();
  // An entry this node made for an earlier body goes first.
  if (*registeredBodyId_ != 0 && *registeredBodyId_ != body->InstanceId()) {
    const auto old = registry.find(*registeredBodyId_);
    if (old != registry.end() && old->second.node.Get() == this) registry.erase(old);
  }
  // One entry per body: a node registering for a body that already has one takes it over.
  registry[body->InstanceId()] = RegistryEntry{engine::HandleOf(*this), rb};
  *registeredBodyId_ = body->InstanceId();
}

int ContactNode::TakeWatcher() {
  for (int i = 0; i < WatcherSlots; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    // Takes the lowest free slot: with slots 0, 1 and 3 taken, 2 is returned. When all are taken
    // the result is -1, which GiveBackWatcher ignores.
    if ((takenWatchers_ & bit) != 0) continue;
    takenWatchers_ |= bit;
    ++watchEpochs_[static_cast<std::size_t>(i)];  // whatever a former holder kept is stale
    return i;
  }
  return -1;
}

void ContactNode::GiveBackWatcher(int watcher) {
  if (watcher < 0 || watcher >= WatcherSlots) return;
  takenWatchers_ &= ~(std::uint64_t{1} << watcher);
}

void ContactNode::NoteWatchers() const {
  // Clearing the lowest set bit each round visits only the set ones: binary 1010 moves the epochs
  // of slots 1 and 3.
  for (std::uint64_t bits = watchers_; bits != 0; bits &= bits - 1) ++watchEpochs_[std::countr_zero(bits)];
}

void ContactNode::ResetRegistry() { Registry().clear(); }

int ContactNode::RegistryCount() {
  auto& registry = Registry();
  // Prunes first, so that dead entries are not counted.
  registry.EraseIf([](const auto& pair) { return !Live(pair.second); });
  return static_cast<int>(registry.size());
}

std::vector<ContactNode*> ContactNode::Neighbors() const {
  std::vector<ContactNode*> out;
  out.reserve(_neighbors->size());
  AppendNeighbors(out);
  return out;
}

// Adds to what out already holds, and skips neighbours that no longer exist.
void ContactNode::AppendNeighbors(std::vector<ContactNode*>& out) const {
  for (const auto& h : *_neighbors) {
    if (ContactNode* n = h.Get()) out.push_back(n);
  }
}

bool ContactNode::HasNeighbors() const {
  return std::any_of(_neighbors->begin(), _neighbors->end(), [](const auto& h) { return h.Get() != nullptr; });
}

bool ContactNode::IsNeighbor(const ContactNode* node) const {
  return std::any_of(_neighbors->begin(), _neighbors->end(), [&](const auto& h) { return h.Get() == node; });
}

void ContactNode::OnCreate() {
  _neighbors->reserve(NeighborReserve);  // contacts met in play then allocate nothing
  if (!rb) {
    if (auto* body = Owner().GetComponentInParent<engine::RigidBody>(true)) rb = engine::HandleOf(*body);
  }
  if (!Owner().GetComponent<engine::Collider>()) {
    engine::Log::Warning("[ContactNode] '" + Owner().Name() + "' has no Collider. It will never register a contact.",
                         this);
  }
}

void ContactNode::OnEnable() {
  Restamp();  // its active state is read by searches seeded from it
  // A node without a body is not registered, so contacts of others cannot find it until Reregister
  // runs with one set.
  if (rb) Reregister();
}

void ContactNode::OnDisable() { Leave(); }

void ContactNode::OnDestroy() { Leave(); }

// Runs on disable and again on destroy; the second run finds the id at zero and the list empty.
// Entries are erased only if they still name this node, since another node may have taken over the
// body.
void ContactNode::Leave() {
  Restamp();
  auto& registry = Registry();
  if (*registeredBodyId_ != 0) {
    const auto it = registry.find(*registeredBodyId_);
    if (it != registry.end() && it->second.node.Get() == this) registry.erase(it);
    *registeredBodyId_ = 0;
  }
  if (engine::RigidBody* body = rb.Get()) {
    const auto it = registry.find(body->InstanceId());
    if (it != registry.end() && it->second.node.Get() == this) registry.erase(it);
  }
  for (const auto& h : *_neighbors) {
    // Unlink edits only the neighbour's own list, so the list being walked here does not change
    // under the loop.
    if (ContactNode* n = h.Get()) n->Unlink(this);
  }
  _neighbors->clear();
  if (IContactNodeOwner* owner = MasterObject.Get()) owner->SetTouchingPlatform(nullptr);
}

// Each side is tested on its own, so a link held by one side only is completed, and a stamp moves
// only where a list changed.
void ContactNode::Link(ContactNode* other) {
  if (!other || other == this) return;
  if (!IsNeighbor(other)) {
    _neighbors->push_back(engine::HandleOf(*other));
    Restamp();
  }
  if (!other->IsNeighbor(this)) {
    other->_neighbors->push_back(engine::HandleOf(*this));
    other->Restamp();
  }
}

void ContactNode::Unlink(ContactNode* other) {
  // Also sweeps out handles of neighbours that are gone, which counts as a change and moves the
  // stamp.
  if (std::erase_if(*_neighbors, [&](const auto& h) { return h.Get() == other || !h.Get(); }) != 0) Restamp();
}

void ContactNode::OnCollisionEnter(const engine::Collision& collision) {
  ContactNode* other = Find(collision.body);
  if (other && other != this) Link(other);
}

void ContactNode::OnCollisionStay(const engine::Collision& collision) {
  // Most stays repeat one of the last few that linked nothing: while neither this node's
  // neighbour list (its stamp) nor the registry moved, the look-up would answer alike.
  StayMemo& memo = *stayMemo_;
  if (memo.Stamp == stamp_ && memo.RegistryEpoch == registryEpoch) {
    for (const engine::RigidBody* body : memo.Bodies) {
      if (body == collision.body) return;
    }
  }
  ContactNode* other = Find(collision.body);
  if (other && other != this && !IsNeighbor(other)) {
    Link(other);
    return;
  }
  // A contact without a body takes no memo slot; it finds no node anyway.
  if (!collision.body) return;
  if (memo.Stamp != stamp_ || memo.RegistryEpoch != registryEpoch) {
    memo.Stamp = stamp_;
    memo.RegistryEpoch = registryEpoch;  // after the look-up, which may have dropped a stale entry
    // The stored pointers are only compared, never followed, so a body that has since gone does no
    // harm here.
    memo.Bodies.fill(nullptr);
    memo.Next = 0;
  }
  // The slots form a ring: once full, the oldest body is overwritten and simply looked up again at
  // its next stay.
  memo.Bodies[memo.Next] = collision.body;
  memo.Next = (memo.Next + 1) % StayMemoSize;
}

void ContactNode::OnCollisionExit(const engine::Collision& collision) {
  ContactNode* other = Find(collision.body);
  if (!other || other == this) return;
  // Both lists change, which moves both stamps; if the bodies still touch elsewhere, the next stay
  // is therefore looked up afresh and links them again.
  Unlink(other);
  other->Unlink(this);
}

}  // namespace Quorvel::Contacts
