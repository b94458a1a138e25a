#pragma once
// An ordered list of level entries; the position of an entry is its order.

#include <optional>
#include <string>
#include <vector>

namespace BaseUI::LevelOrdering {

struct LevelIndexEntry {
  int levelId = 0;
  int difficulty = 0;
  std::string key;
};

class LevelIndexData {
 public:
  std::vector<LevelIndexEntry> entries;

  int Count() const { return static_cast<int>(entries.size()); }
  // -1 / nothing for an order outside the list.
  int LevelIdAt(int order) const;
  std::optional<LevelIndexEntry> EntryAt(int order) const;
  // The first position holding the id, or -1.
  int OrderOf(int levelId) const;
  std::optional<LevelIndexEntry> GetByLevelId(int levelId) const;
  bool Contains(int levelId) const { return OrderOf(levelId) >= 0; }
  // The next entry's id; at the end the first entry's id when looping, else -1; -1 for
  // an unknown id.
  int NextLevelId(int currentLevelId, bool loop) const;
  // The previous entry's id; -1 for an unknown id or the first entry.
  int PrevLevelId(int currentLevelId) const;
  // Each id, in list order, every time it appears again after its first appearance.
  std::vector<int> FindDuplicateLevelIds() const;
  // The integers missing between the sorted ids, ascending. A listing is cut at
  // MaxListedGaps with a warning, so a corrupt id cannot exhaust memory.
  std::vector<int> FindLevelIdGaps() const;

  static constexpr int MaxListedGaps = 100000;
};

}  // namespace BaseUI::LevelOrdering
