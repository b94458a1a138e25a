#pragma once
// Internal to the 3D world: the index of contact pairs by their key (two collider serials,
// never 0), open addressing over one table that keeps its size when cleared, so finding,
// adding and rebuilding pairs allocate nothing once the table has grown to the working size.

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class PairIndex {
 public:
  // The pair's slot in the world's pair list, or -1.
  std::int64_t Find(std::uint64_t key) const {
    if (count_ == 0) return -1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const Entry& e = table_[i];
      if (e.key == key) return e.value;
      if (e.key == 0) return -1;
    }
  }

  // Adds a key that is not in the index yet.
  void Add(std::uint64_t key, std::uint32_t value) {
    if ((count_ + 1) * 4 > table_.size() * 3) Grow();
    Place(key, value);
    ++count_;
  }

  // Room for `pairs` keys without growing.
  void Reserve(std::size_t pairs) {
    while (pairs * 4 > table_.size() * 3) Grow();
  }

  void Clear() {
    if (count_ == 0) return;
    for (Entry& e : table_) e = Entry{};
    count_ = 0;
  }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::uint32_t value = 0;
  };

  std::size_t Home(std::uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & mask_;
  }

  void Place(std::uint64_t key, std::uint32_t value) {
    std::size_t i = Home(key);
    while (table_[i].key != 0) i = (i + 1) & mask_;
    table_[i] = Entry{key, value};
  }

  void Grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    mask_ = table_.size() - 1;
    for (const Entry& e : old)
      if (e.key != 0) Place(e.key, e.value);
  }

  std::vector<Entry> table_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine::physics_detail
