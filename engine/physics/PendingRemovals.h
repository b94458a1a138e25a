#pragma once
// Internal to the physics worlds: bodies and colliders asked to leave while the world is
// stepping or delivering notices wait here, and leave once it is safe. Bodies go before
// colliders; a removal may queue further removals, which go in the same drain.

#include <deque>

namespace engine::physics_detail {

template <class BodyRec, class ColliderRec>
class PendingRemovals {
 public:
  // Queues rec when the world is busy and answers true; false means remove it now.
  template <class Rec>
  bool Defer(bool busy, Rec* rec) {
    if (!busy) return false;
    if (!rec->leaving) {
      rec->leaving = true;
      ListFor(rec).push_back(rec);
    }
    return true;
  }

  bool Empty() const { return bodies_.empty() && colliders_.empty(); }

  template <class RemoveBody, class RemoveCollider>
  void Drain(RemoveBody&& removeBody, RemoveCollider&& removeCollider) {
    while (!Empty()) {
      if (!bodies_.empty()) {
        BodyRec* b = bodies_.front();
        bodies_.pop_front();
        removeBody(b);
        continue;
      }
      ColliderRec* c = colliders_.front();
      colliders_.pop_front();
      removeCollider(c);
    }
  }

 private:
  std::deque<BodyRec*>& ListFor(BodyRec*) { return bodies_; }
  std::deque<ColliderRec*>& ListFor(ColliderRec*) { return colliders_; }

  std::deque<BodyRec*> bodies_;
  std::deque<ColliderRec*> colliders_;
};

}  // namespace engine::physics_detail
