#pragma once
// A list of level ids.

#include <vector>

class CollectionData {
 public:
  std::vector<int> levels;

  // 1 + the position of the first equal id, or 0 when absent.
  int GetCollectionID(int levelID) const;
  // Shuffles positions start .. limit - 1 (limit = end, or count - 1 when end is -1);
  // ids at the limit and beyond stay. Nothing for fewer than 2 ids, a negative start, a
  // limit at or past the count or a start not below the limit.
  void ShuffleList(int start, int end);
  // ShuffleList(0, count - 1): the last id never moves.
  void MockShuffle();
};
