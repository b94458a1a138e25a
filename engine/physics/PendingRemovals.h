#pragma once
// Internal to the physics worlds: bodies and colliders asked to leave while the world is
// stepping or delivering notices wait here, and leave once it is safe. Bodies go before
// colliders; a removal may queue further removals, which go in the same drain. The queues
// keep their storage between drains, so a busy world's removals allocate nothing once warm.

#include <cstddef>
#include <vector>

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

  bool Empty() const { return bodies_.Empty() && colliders_.Empty(); }

  template <class RemoveBody, class RemoveCollider>
  void Drain(RemoveBody&& removeBody, RemoveCollider&& removeCollider) {
    while (!Empty()) {
      if (!bodies_.Empty()) {
        removeBody(bodies_.PopFront());
        continue;
      }
      removeCollider(colliders_.PopFront());
    }
  }

 private:
  // First in, first out over a vector that is reset, not freed, when it runs empty.
  template <class Rec>
  class Queue {
   public:
    bool Empty() const { return head_ == items_.size(); }
    void push_back(Rec* rec) { items_.push_back(rec); }
    Rec* PopFront() {
      Rec* rec = items_[head_++];
      if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
      }
      return rec;
    }

   private:
    std::vector<Rec*> items_;
    std::size_t head_ = 0;
  };

  Queue<BodyRec>& ListFor(BodyRec*) { return bodies_; }
  Queue<ColliderRec>& ListFor(ColliderRec*) { return colliders_; }

  Queue<BodyRec> bodies_;
  Queue<ColliderRec> colliders_;
};

}  // namespace engine::physics_detail
