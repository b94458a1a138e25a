#pragma once
// A list of components kept in call order (execution order, then creation), walked by index.
// Members join and leave at any time, also while the list is being walked: one that joins
// behind the walk's position is reached in the same walk, one that joins before it waits for
// the next; one that leaves mid-walk leaves a hole that is closed once the walk ends, so the
// positions of the others never move under the walk. The walk reads only the members, kept
// apart from the keys that order them, each with the function its pass calls for it, given
// as it joins: a pass loads four members a cache line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class RunList {
 public:
  // The pass's call for one member.
  using Call = void (*)(Component*);
  struct Key {
    int order = 0;
    std::uint64_t sequence = 0;
    bool operator<(const Key& o) const { return order != o.order ? order < o.order : sequence < o.sequence; }
  };

  void Join(Component* c, Call call, Key key) {
    const std::size_t at = Find(key);
    if (at != keys_.size() && !(key < keys_[at])) {  // a hole of its own, left earlier in this walk
      members_[at] = {c, call};
      return;
    }
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), Member{c, call});
    if (walking_ && at <= cursor_) ++cursor_;
  }

  void Leave(Key key) {
    const std::size_t at = Find(key);
    if (at == keys_.size() || key < keys_[at]) return;
    if (walking_) {
      members_[at].component = nullptr;
      holes_ = true;
    } else {
      keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
      members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }

  // fn(component, call) for each member from the first on; answers nothing.
  template <class Fn>
  void Walk(Fn&& fn) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < members_.size(); ++cursor_) {
      const Member m = members_[cursor_];
      if (m.component) fn(m.component, m.call);
    }
    walking_ = false;
    if (holes_) CloseHoles();
  }

  bool Walking() const { return walking_; }
  std::size_t Size() const { return members_.size(); }
  void Clear() {
    keys_.clear();
    members_.clear();
  }

 private:
  std::size_t Find(const Key& key) const {
    return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
  }
  void CloseHoles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (!members_[i].component) continue;
      keys_[kept] = keys_[i];
      members_[kept] = members_[i];
      ++kept;
    }
    keys_.resize(kept);
    members_.resize(kept);
    holes_ = false;
  }

  struct Member {
    Component* component;  // null: a hole left during the walk
    Call call;
  };
  std::vector<Key> keys_;
  std::vector<Member> members_;
  std::size_t cursor_ = 0;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace engine
