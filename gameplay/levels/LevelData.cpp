/*
 * Answers questions about a loaded level by walking its shared-pointer rows: counts, distinct
 * types, a joined list of problems, and whether play can start. The walks allow for absent arrays
 * and null rows, since the format permits both. Validate looks at all stages while BlocksPlay
 * looks at stage 0 alone, so a level can fail the first and still pass the second.
 */
#include "gameplay/levels/LevelData.h"

#include <algorithm>
#include <cmath>

#include "engine/format/Format.h"

namespace Quorvel::Level {

namespace {

bool Empty(const std::shared_ptr<ObjectRows>& rows) { return !rows || rows->empty(); }
bool Empty(const std::shared_ptr<TableRows>& rows) { return !rows || rows->empty(); }

}  // namespace

// Direction does not matter: -90 spins just as 90 does, and a rate within 0.0001 of zero counts as
// still.
bool LevelBlockerData::Spins() const { return std::fabs(rotInSecEuler) > 0.0001f; }

int LevelData::GetStageCount() const { return stages ? static_cast<int>(stages->size()) : 0; }

int LevelData::GetObjectCount() const {
  if (!stages) return 0;
  int count = 0;
  for (const auto& stage : *stages) {
    // Counts array slots, so a null row inside the array adds one as well.
    if (stage && stage->objects) count += static_cast<int>(stage->objects->size());
  }
  return count;
}

std::vector<Objects::ObjectType> LevelData::GetDistinctObjectTypes() const {
  std::vector<Objects::ObjectType> types;
  types.reserve(8);
  if (!stages) return types;
  for (const auto& stage : *stages) {
    if (!stage || !stage->objects) continue;
    for (const auto& row : *stage->objects) {
      if (!row) continue;
      if (std::find(types.begin(), types.end(), row->type) == types.end()) types.push_back(row->type);
    }
  }
  return types;
}

bool LevelData::Validate(std::string& error) const {
  error.clear();
  if (moveCount < 1) error += "moveCount must be positive. ";
  if (!stages || stages->empty()) {
    error += "no stages. ";
    // A null list must leave here because the loop below dereferences it; an empty one just runs
    // the loop zero times.
    if (!stages) return false;
  }
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const auto& stage = (*stages)[i];
    // A null stage has nothing to stand on: reported like a stage without tables.
    if (!stage || Empty(stage->tables)) {
      error += engine::Format("stage {0} has no tables. ", i);
      continue;
    }
    if (Empty(stage->objects)) {
      error += engine::Format("stage {0} has no objects. ", i);
      continue;
    }
    for (std::size_t j = 0; j < stage->objects->size(); ++j) {
      const auto& row = (*stage->objects)[j];
      if (!row) continue;
      const bool found = std::any_of(stage->tables->begin(), stage->tables->end(),
                                     [&](const auto& table) { return table && table->id == row->tableId; });
      if (!found) {
        error += engine::Format("stage {0} object {1} references missing tableId {2}. ", i, j, row->tableId);
        // One bad reference per stage is enough; the outer loop still goes on to the next stage.
        break;
      }
    }
  }
  return error.empty();
}

bool LevelData::BlocksPlay() const {
  if (!stages || stages->empty()) return true;
  const auto& first = stages->front();
  return !first || Empty(first->tables) || Empty(first->objects);
}

}  // namespace Quorvel::Level
