/*
 * Looks up and shuffles level ids in place; both operations work on positions in the one list.
 */
#include "core/CollectionData.h"

#include <algorithm>
#include <utility>

#include "engine/math/Random.h"

int CollectionData::GetCollectionID(int levelID) const {
  const auto it = std::find(levels.begin(), levels.end(), levelID);
  return it == levels.end() ? 0 : static_cast<int>(it - levels.begin()) + 1;
}

void CollectionData::ShuffleList(int start, int end) {
  const int count = static_cast<int>(levels.size());
  if (count < 2 || start < 0) return;
  const int limit = end == -1 ? count - 1 : end;
  if (limit >= count || start >= limit) return;
  engine::Random& random = engine::Random::Default();
  // Walks down from limit - 1, swapping each position with one picked from start upwards. With 5
  // ids, start 0 and end -1, limit is 4 and p runs 3, 2, 1.
  for (int p = limit - 1; p > start; --p) {
    const int pick = random.Range(start, p + 1);
    std::swap(levels[static_cast<std::size_t>(p)], levels[static_cast<std::size_t>(pick)]);
  }
}

void CollectionData::MockShuffle() { ShuffleList(0, static_cast<int>(levels.size()) - 1); }
