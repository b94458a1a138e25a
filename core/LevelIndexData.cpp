/*
 * Answers questions about the order of levels by walking the entry list. Lookups by level id first
 * turn the id into a position with OrderOf and then read by position, so both share the same
 * bounds checks. Nothing is cached, so edits to the public list take effect at the next call.
 */
#include "core/LevelIndexData.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace BaseUI::LevelOrdering {

int LevelIndexData::LevelIdAt(int order) const {
  if (order < 0 || order >= Count()) return -1;
  return entries[static_cast<std::size_t>(order)].levelId;
}

std::optional<LevelIndexEntry> LevelIndexData::EntryAt(int order) const {
  if (order < 0 || order >= Count()) return std::nullopt;
  return entries[static_cast<std::size_t>(order)];
}

int LevelIndexData::OrderOf(int levelId) const {
  // A linear search; when an id occurs twice, the earlier entry wins for every lookup built on
  // this.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].levelId == levelId) return static_cast<int>(i);
  }
  return -1;
}

// An unknown id gives order -1, which EntryAt turns into nothing.
std::optional<LevelIndexEntry> LevelIndexData::GetByLevelId(int levelId) const { return EntryAt(OrderOf(levelId)); }

int LevelIndexData::NextLevelId(int currentLevelId, bool loop) const {
  const int order = OrderOf(currentLevelId);
  if (order < 0) return -1;
  if (order + 1 < Count()) return LevelIdAt(order + 1);
  // With a single entry and loop set, the next level is the same level again.
  return loop ? LevelIdAt(0) : -1;
}

int LevelIndexData::PrevLevelId(int currentLevelId) const {
  const int order = OrderOf(currentLevelId);
  return order <= 0 ? -1 : LevelIdAt(order - 1);
}

std::vector<int> LevelIndexData::FindDuplicateLevelIds() const {
  std::vector<int> out;
  std::unordered_set<int> seen;
  for (const LevelIndexEntry& e : entries) {
    // insert reports false for an id already seen, so ids 4, 4, 4 yield 4, 4.
    if (!seen.insert(e.levelId).second) out.push_back(e.levelId);
  }
  return out;
}

std::vector<int> LevelIndexData::FindLevelIdGaps() const {
  std::vector<int> out;
  if (entries.size() < 2) return out;
  std::vector<int> ids;
  ids.reserve(entries.size());
  for (const LevelIndexEntry& e : entries) ids.push_back(e.levelId);
  std::sort(ids.begin(), ids.end());
  // Ids 7, 3, 4 sort to 3, 4, 7 and yield 5, 6. Equal neighbours yield nothing, as the inner loop
  // starts above its end.
  for (std::size_t i = 1; i < ids.size(); ++i) {
    // 64-bit so that neighbours near the ends of the int range do not overflow.
    for (std::int64_t id = std::int64_t{ids[i - 1]} + 1; id < ids[i]; ++id) {
      // Tested before adding, so a list of exactly MaxListedGaps gaps is returned without a
      // warning.
      if (static_cast<int>(out.size()) >= MaxListedGaps) {
        engine::Log::Warning(engine::Format("[LevelIndexData] More than {0} missing level ids; the list is cut.",
                                            MaxListedGaps));
        return out;
      }
      out.push_back(static_cast<int>(id));
    }
  }
  return out;
}

}  // namespace BaseUI::LevelOrdering
