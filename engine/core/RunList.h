#pragma once
// A list of components kept in call order (execution order, then creation), walked by index.
// Members join and leave at any time, also while the list is being walked: one that joins
// behind the walk's position is reached in the same walk, one that joins before it waits for
// the next; one that leaves mid-walk leaves a hole that is closed once the walk ends, so the
// positions of the others never move under the walk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class RunList {
 public:
  struct Key {
    int order = 0;
    std::uint64_t sequence = 0;
    bool operator<(const Key& o) const { return order != o.order ? order < o.order : sequence < o.sequence; }
  };

  void Join(Component* c, Key key) {
    const auto at = Find(key);
    if (at != entries_.end() && !(key < at->key)) {  // a hole of its own, left earlier in this walk
      at->component = c;
      return;
    }
    const std::size_t index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, Entry{key, c});
    if (walking_ && index <= cursor_) ++cursor_;
  }

  void Leave(Key key) {
    const auto at = Find(key);
    if (at == entries_.end() || key < at->key) return;
    if (walking_) {
      at->component = nullptr;
      holes_ = true;
    } else {
      entries_.erase(at);
    }
  }

  // fn(component) for each member from the first on; answers nothing.
  template <class Fn>
  void Walk(Fn&& fn) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      if (Component* c = entries_[cursor_].component) fn(c);
    }
    walking_ = false;
    if (holes_) {
      std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
      holes_ = false;
    }
  }

  bool Walking() const { return walking_; }
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Key key;
    Component* component;
  };
  std::vector<Entry>::iterator Find(const Key& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const Key& k) { return e.key < k; });
  }

  std::vector<Entry> entries_;
  std::size_t cursor_ = 0;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace engine
