/*
 * Rewrites a level by copying on demand: Apply hands each stage to RewriteRows, and a list or
 * stage is copied only once a replacement turns up in it. RewriteRows resolves each row, reports
 * the result to Count for statistics and warnings, and expands it through PieceRow. The source
 * level is not modified. The set of pairs already warned about belongs to the transform, so it
 * carries over from one level to the next.
 */
#include "gameplay/levels/ObjectThemeLevelTransform.h"

#include <cmath>
#include <stdexcept>

#include "core/ObjectTaxonomy.h"
#include "engine/format/Format.h"

namespace Quorvel::Theming {

namespace {

using Level::LevelObjectData;

// To 4 decimals, exact halves to the even neighbour.
float Round4(float v) {
  const double scaled = static_cast<double>(v) * 10000.0;
  const double f = std::floor(scaled);
  const double diff = scaled - f;
  double r = f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
  return static_cast<float>(r / 10000.0);
}

// Builds the row for one piece from the source row's table, position and rotation; a field added
// to the row type has to be carried over here by hand.
std::shared_ptr<LevelObjectData> PieceRow(const LevelObjectData& source, const SubstitutePiece& piece, int axis) {
  auto row = std::make_shared<LevelObjectData>();
  row->tableId = source.tableId;
  row->type = piece.Type;
  row->size = piece.Size;
  const engine::Quaternion rotation = source.rot.ToQuaternion().normalized();
  // A whole piece, or the middle one of a row such as 2, 2, 2 with offsets -2, 0, 2, keeps the
  // stored position without rounding.
  if (piece.Offset == 0.0f) {
    row->pos = source.pos;
  } else {
    engine::Vector3 unit;
    unit[axis] = 1.0f;
    // The split axis is the object's own, so the offset is rotated first: an object yawed by 90
    // degrees and split along x gets its pieces along the level's z.
    const engine::Vector3 p = source.pos.ToVector3() + rotation * engine::Vector3(unit * piece.Offset);
    row->pos = Util::FloatTriplet(Round4(p.x), Round4(p.y), Round4(p.z));
  }
  // Multiplying on the right applies the yaw in the object's own frame, before the source
  // rotation. Together with the swapped size, the piece covers the source's space: a 1 x 1 x 3
  // source takes a 3 x 1 x 1 piece, turned.
  row->rot = piece.QuarterTurn ? Util::FloatQuartet(rotation * ObjectThemeLevelTransform::QuarterYaw()) : source.rot;
  return row;
}

}  // namespace

ObjectThemeLevelTransform::ObjectThemeLevelTransform(std::shared_ptr<ObjectSubstitutionResolver> resolver,
                                                     WarningSink warnings)
    : resolver_(std::move(resolver)), warnings_(std::move(warnings)) {
  if (!resolver_) throw std::invalid_argument("resolver");
  rules_ = resolver_->Rules();
}

Level::LevelPtr ObjectThemeLevelTransform::Apply(const Level::LevelPtr& source, LevelThemeStats* stats) {
  if (!source) return nullptr;
  if (stats) {
    ++stats->Levels;
    const int count = source->GetObjectCount();
    stats->ObjectsBefore += count;
    // Starts from an unchanged total; Count adds the extra pieces of each split.
    stats->ObjectsAfter += count;
  }
  if (!rules_->IsActiveFor(source->levelIndex) || !source->stages) return source;
  // Counts levels in the theme's range, even if no row ends up replaced.
  if (stats) ++stats->ThemedLevels;

  std::shared_ptr<Level::StageList> stages;
  for (std::size_t i = 0; i < source->stages->size(); ++i) {
    const auto& stage = (*source->stages)[i];
    if (!stage) continue;
    std::shared_ptr<Level::ObjectRows> rows = RewriteRows(stage->objects.get(), source->levelIndex, stats);
    if (!rows) continue;
    // Copies only the stage pointers, on the first changed stage; null and untouched stages keep
    // their slots, so indices stay the same.
    if (!stages) stages = std::make_shared<Level::StageList>(*source->stages);
    auto themed = std::make_shared<Level::LevelStageData>();
    themed->objects = std::move(rows);
    themed->tables = stage->tables;
    themed->blockers = stage->blockers;
    (*stages)[i] = std::move(themed);
  }
  if (!stages) return source;
  auto level = std::make_shared<Level::LevelData>();
  level->levelIndex = source->levelIndex;
  level->moveCount = source->moveCount;
  level->difficulty = source->difficulty;
  level->stages = std::move(stages);
  return level;
}

// Returns null when no row is replaced, which tells Apply to keep the stage as it is.
std::shared_ptr<Level::ObjectRows> ObjectThemeLevelTransform::RewriteRows(const Level::ObjectRows* rows,
                                                                          int levelIndex, LevelThemeStats* stats) {
  if (!rows || rows->empty()) return nullptr;
  std::shared_ptr<Level::ObjectRows> out;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    const SubstitutionPtr result =
        row ? resolver_->Resolve(row->type, row->size, levelIndex) : ObjectSubstitution::Unchanged();
    Count(row.get(), *result, stats);
    if (!result->Replaces()) {
      if (out) out->push_back(row);
      continue;
    }
    if (!out) {
      // The first replacement starts the copy with the rows already passed: at i = 3, rows 0 to 2
      // are added here and later unreplaced rows are pushed by the branch above. Pieces thus take
      // their source's place in the order.
      out = std::make_shared<Level::ObjectRows>();
      out->reserve(rows->size() + 4);
      out->insert(out->end(), rows->begin(), rows->begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const SubstitutePiece& piece : result->Pieces()) out->push_back(PieceRow(*row, piece, result->Axis()));
  }
  return out;
}

void ObjectThemeLevelTransform::Count(const LevelObjectData* row, const ObjectSubstitution& result,
                                      LevelThemeStats* stats) {
  switch (result.Kind()) {
    case SubstitutionKind::Unchanged:
      if (stats) ++stats->Unchanged;
      return;
    case SubstitutionKind::Unresolved:
      if (stats && row) {
        ++stats->Unresolved;
        stats->CountUnresolved(row->type, row->size);
      }
      // Outside the stats check, so a run without statistics still warns.
      if (row) WarnOnce(*row);
      return;
    case SubstitutionKind::Direct:
    case SubstitutionKind::QuarterTurn:
    case SubstitutionKind::Split:
      break;
  }
  if (!stats || !row) return;
  // The resolver builds a split from a single candidate, so the first piece's type stands for all
  // of them.
  stats->CountMapping(row->type, result.Pieces().front().Type);
  if (result.Kind() == SubstitutionKind::Direct) {
    ++stats->Direct;
  } else if (result.Kind() == SubstitutionKind::QuarterTurn) {
    ++stats->QuarterTurned;
  } else {
    const int pieces = static_cast<int>(result.Pieces().size());
    ++stats->Split;
    stats->SplitPieces += pieces;
    // The source row is already in the total, so three pieces add two.
    stats->ObjectsAfter += pieces - 1;
  }
}

void ObjectThemeLevelTransform::WarnOnce(const LevelObjectData& row) {
  // The pair is recorded before the sink is checked, and later rows of the same type and size stay
  // silent in other levels too.
  if (!warned_.insert(Objects::TypeSizeKey{row.type, row.size}).second) return;
  if (!warnings_) return;
  warnings_(engine::Format("[Theme:{0}] Không có vật thay cho {1} {2} ", rules_->ThemeId(),
                           Objects::ObjectTaxonomy::GetDisplayName(row.type), row.size.ToString()) +
            "— vật gốc được giữ nguyên; hãy thêm ứng viên trong asset theme hoặc tạo prefab cỡ này.");
}

}  // namespace Quorvel::Theming
