#pragma once
// The small insertion-ordered cache both level repositories keep: a hit does not refresh
// an entry, and storing beyond the limit evicts the oldest number (never the one just
// stored).

#include <deque>
#include <map>

#include "gameplay/levels/LevelData.h"

namespace Quorvel::Level {

class LevelCache {
 public:
  // A limit below 1 becomes 1.
  explicit LevelCache(int limit) : limit_(limit < 1 ? 1 : limit) {}

  int Limit() const { return limit_; }
  bool TryGet(int levelIndex, LevelPtr& level) const {
    const auto it = levels_.find(levelIndex);
    if (it == levels_.end()) return false;
    level = it->second;
    return true;
  }
  void Store(int levelIndex, LevelPtr level) {
    levels_[levelIndex] = std::move(level);
    order_.push_back(levelIndex);
    while (static_cast<int>(order_.size()) > limit_) {
      const int oldest = order_.front();
      order_.pop_front();
      if (oldest != levelIndex) levels_.erase(oldest);
    }
  }
  void Clear() {
    levels_.clear();
    order_.clear();
  }
  bool Contains(int levelIndex) const { return levels_.count(levelIndex) != 0; }
  int Count() const { return static_cast<int>(levels_.size()); }

 private:
  int limit_;
  std::map<int, LevelPtr> levels_;
  std::deque<int> order_;
};

}  // namespace Quorvel::Level
