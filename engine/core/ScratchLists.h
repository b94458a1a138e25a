#pragma once
// Reusable lists for the frame loop's walks: each nesting depth keeps its own list, so a
// walk allocates nothing once warmed up, and a call that starts a nested walk (an enable
// call activating another object, say) does not disturb the outer one.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchLists {
 public:
  class Lease {
   public:
    explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Acquire()) {}
    ~Lease() { owner_.Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

 private:
  // Every list is left empty by its release, so a lease takes it as it is.
  std::vector<T>& Acquire() {
    if (lists_.size() <= depth_) lists_.push_back(std::make_unique<std::vector<T>>());
    return *lists_[depth_++];
  }
  void Release() {
    lists_[--depth_]->clear();
  }

  // Each list on the heap on its own: a deeper lease growing the table leaves earlier ones in place.
  std::vector<std::unique_ptr<std::vector<T>>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
