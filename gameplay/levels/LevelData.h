#pragma once
// The level file: one JSON object per level whose keys are the field names below. A key
// that is missing keeps the default (0, false, the enumeration's 0, a zero vector, or an
// absent array). Arrays and rows are shared pointers so that a themed copy can share what
// it does not change with its source, and so that an absent array (or a null row) stays
// distinguishable from an empty one. Levels handed out by a repository are read-only.

#include <memory>
#include <string>
#include <vector>

#include "core/FloatQuartet.h"
#include "core/FloatTriplet.h"
#include "core/FloatTuple.h"
#include "core/LevelDifficulty.h"
#include "core/ObjectType.h"
#include "engine/format/EnumNames.h"

namespace Quorvel::Gameplay {

enum class HorizontalDirection : int { Left = 0, Right = 1 };
QV_ENUM_NAMES(HorizontalDirection, Left, Right)

enum class VerticalDirection : int { Up = 0, Down = 1 };
QV_ENUM_NAMES(VerticalDirection, Up, Down)

}  // namespace Quorvel::Gameplay

namespace Quorvel::Level {

struct LevelObjectData {
  int tableId = 0;  // "id" of the carrying table of the same stage
  Objects::ObjectType type{};
  Util::FloatTriplet size;  // grid units: x width, y height, z depth
  Util::FloatTriplet pos;   // in the table's local space
  Util::FloatQuartet rot;   // relative to the table; all zeros reads as the identity
};

struct LevelTableData {
  int id = 0;
  Util::FloatTriplet pos;
  Util::FloatQuartet rot;
  Util::FloatTriplet scl;
  Util::FloatTriplet dim;  // x width, y depth, z offset of the top along local z
  bool doRot = false;
  float rotSpd = 0.0f;  // degrees per second
  bool movH = false;
  float movHMin = 0.0f;  // absolute x positions in the stage root's space
  float movHMax = 0.0f;
  Gameplay::HorizontalDirection dirH = Gameplay::HorizontalDirection::Left;
  float movSpdH = 0.0f;
  bool movV = false;
  float movVMin = 0.0f;  // offsets from the anchor y
  float movVMax = 0.0f;
  Gameplay::VerticalDirection dirV = Gameplay::VerticalDirection::Up;
  float movSpdV = 0.0f;

  float Width() const { return dim.x; }
  float Depth() const { return dim.y; }
  float ZOffset() const { return dim.z; }
  bool IsMoving() const { return doRot || movH || movV; }
};

struct LevelBlockerData {
  float width = 0.0f;
  float initZ = 0.0f;
  float startNormalized = 0.0f;  // only the fractional part counts
  Util::FloatTuple minPos;
  Util::FloatTuple maxPos;
  float posHalfCycleDuration = 0.0f;
  float initRotEuler = 0.0f;
  float rotInSecEuler = 0.0f;

  bool Oscillates() const { return posHalfCycleDuration > 0.0001f; }
  bool Spins() const;
};

using ObjectRows = std::vector<std::shared_ptr<LevelObjectData>>;
using TableRows = std::vector<std::shared_ptr<LevelTableData>>;
using BlockerRows = std::vector<std::shared_ptr<LevelBlockerData>>;

struct LevelStageData {
  std::shared_ptr<ObjectRows> objects;
  std::shared_ptr<TableRows> tables;
  std::shared_ptr<BlockerRows> blockers;
};

using StageList = std::vector<std::shared_ptr<LevelStageData>>;

struct LevelData {
  int levelIndex = 0;  // as declared; a repository overwrites it with the requested number
  int moveCount = 0;
  LevelDifficulty difficulty = LevelDifficulty::Normal;
  std::shared_ptr<StageList> stages;

  int GetStageCount() const;
  // Object rows of all stages; absent arrays count 0.
  int GetObjectCount() const;
  // Object types of all stages in order of first appearance, without repeats.
  std::vector<Objects::ObjectType> GetDistinctObjectTypes() const;
  // True when the level has no problem; `error` receives every problem text joined.
  bool Validate(std::string& error) const;
  // True when stage 0 cannot be played: no stages, or no tables or no objects in it.
  bool BlocksPlay() const;
};

using LevelPtr = std::shared_ptr<const LevelData>;

}  // namespace Quorvel::Level
