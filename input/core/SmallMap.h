#pragma once
// Two small maps for the handful of keys the input library tracks (fingers, gesture kinds).
// Both are vector-backed, so a steady set of keys causes no allocation.
//
// SmallMap keeps insertion order; erasing keeps the order of the rest.
// SlotMap keeps slot order: a new key takes the slot freed most recently, else a new slot
// at the end; replacing a key's value keeps its slot. Without erasures that is insertion
// order.

#include <cstddef>
#include <utility>
#include <vector>

namespace CoreModules::InputManagerSystem {

template <class K, class V>
class SmallMap {
 public:
  using Entry = std::pair<K, V>;

  V* Find(const K& key) {
    for (Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<SmallMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }

  V& Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  bool Erase(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { entries_.clear(); }
  void Reserve(std::size_t n) { entries_.reserve(n); }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

template <class K, class V>
class SlotMap {
 public:
  struct Slot {
    K key{};
    V value{};
    bool used = false;
  };

  explicit SlotMap(std::size_t reserve = 0) {
    slots_.reserve(reserve);
    free_.reserve(reserve);
  }

  V* Find(const K& key) {
    for (Slot& s : slots_) {
      if (s.used && s.key == key) return &s.value;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<SlotMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }

  V& Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = slots_.size();
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.key = key;
    s.value = std::move(value);
    s.used = true;
    ++count_;
    return s.value;
  }
  bool Erase(const K& key) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used && slots_[i].key == key) {
        slots_[i] = Slot{};
        free_.push_back(i);
        --count_;
        return true;
      }
    }
    return false;
  }
  void Clear() {
    slots_.clear();
    free_.clear();
    count_ = 0;
  }
  std::size_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // Visits used slots in slot order: fn(key, value).
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_) {
      if (s.used) fn(s.key, s.value);
    }
  }

 private:
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::size_t count_ = 0;
};

}  // namespace CoreModules::InputManagerSystem
