#pragma once
// Reusable lists for the frame loop's walks: each nesting depth keeps its own list, so a
// walk allocates nothing once warmed up, and a call that starts a nested walk (an enable
// call activating another object, say) does not disturb the outer one.

#include <cstddef>
#include <deque>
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
  std::vector<T>& Acquire() {
    if (lists_.size() <= depth_) lists_.emplace_back();  // a deque keeps earlier lists in place
    std::vector<T>& list = lists_[depth_++];
    list.clear();
    return list;
  }
  void Release() {
    lists_[--depth_].clear();
  }

  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
