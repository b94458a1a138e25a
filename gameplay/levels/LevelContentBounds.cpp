/*
 * Estimates from level data alone the box a stage's tables and objects fill, and separately the
 * box of the table feet. TryEstimate places the tables and keeps their matrices by id, places the
 * objects under them, widens the box by the tables' travel and last sweeps it about the rotating
 * tables. The shorter overloads pass an identity stage root. Both estimates return false and leave
 * the caller's box untouched when there is nothing to enclose.
 */
#include "gameplay/levels/LevelContentBounds.h"
#include "gameplay/levels/PointBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

namespace Quorvel::Level {

namespace {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Vector3;

// Rotations from level rows are normalised where they are applied: a hand-edited file
// may hold one that is not of unit length.
engine::Quaternion RotationOf(const Util::FloatQuartet& q) { return q.ToQuaternion().normalized(); }

// A point is scaled first, then rotated, then moved.
Matrix4x4 Trs(const Vector3& position, const engine::Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), static_cast<const glm::vec3&>(position));
  m = m * glm::mat4_cast(static_cast<const glm::quat&>(rotation));
  return glm::scale(m, static_cast<const glm::vec3&>(scale));
}

Vector3 Apply(const Matrix4x4& m, const Vector3& p) {
  const glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
  return Vector3(r.x, r.y, r.z);
}

using Box = Quorvel::Level::PointBox;

struct Margins {
  float left = 0.0f;   // 0 or below
  float right = 0.0f;  // 0 or above
};

// The limits are positions on the axis of pos.x, not offsets: limits -2 and 3 with pos.x 1 give
// left -3 and right 2. Including pos.x itself keeps left at or below 0 and right at or above 0
// even when both limits lie on one side.
Margins HorizontalMargins(const LevelTableData& table) {
  Margins m;
  m.right = std::max({table.movHMin, table.movHMax, table.pos.x}) - table.pos.x;
  m.left = std::min({table.movHMin, table.movHMax, table.pos.x}) - table.pos.x;
  return m;
}

Vector3 SafeScale(const Util::FloatTriplet& s) {
  // A row without a scale (x of magnitude below 0.0001) counts as unit scale.
  if (std::fabs(s.x) < 0.0001f) return Vector3(1.0f, 1.0f, 1.0f);
  return s.ToVector3();
}

}  // namespace

bool LevelContentBounds::TryEstimate(const LevelStageData* stage, Bounds& bounds) {
  float lowest = 0.0f;
  return TryEstimate(stage, Matrix4x4(1.0f), bounds, lowest);
}

bool LevelContentBounds::TryEstimate(const LevelStageData* stage, Bounds& bounds, float& lowestTargetY) {
  return TryEstimate(stage, Matrix4x4(1.0f), bounds, lowestTargetY);
}

bool LevelContentBounds::TryEstimate(const LevelStageData* stage, const Matrix4x4& stageRoot, Bounds& bounds,
                                     float& lowestTargetY) {
  // Stays minus infinity when the estimate fails or the stage has no object rows.
  lowestTargetY = -std::numeric_limits<float>::infinity();
  if (!stage) return false;
  Box box;
  std::map<int, Matrix4x4> tableMatrix;
  Margins travel;
  float lowV = 0.0f;
  float highV = 0.0f;

  if (stage->tables) {
    for (const auto& table : *stage->tables) {
      if (!table) continue;
      const Matrix4x4 m = stageRoot * Trs(table->pos.ToVector3(), RotationOf(table->rot), SafeScale(table->scl));
      // For a repeated id the last table wins, and objects naming that id are placed by it.
      tableMatrix[table->id] = m;
      const float hw = table->Width() / 2.0f + RimOverhang;
      const float hd = table->Depth() / 2.0f + RimOverhang;
      // The slab's top is at the table's local height 0 and its thickness goes downwards.
      box.AddCorners(m, Vector3(-hw, -SurfaceThickness, table->ZOffset() - hd),
                     Vector3(hw, 0.0f, table->ZOffset() + hd));
      if (table->movH) {
        const Margins mh = HorizontalMargins(*table);
        travel.right = std::max(travel.right, mh.right);
        travel.left = std::min(travel.left, mh.left);
      }
      if (table->movV) {
        // Unlike the horizontal limits these serve as offsets: -0.5 and 1 lower the box's bottom
        // by 0.5 and raise its top by 1.
        lowV = std::min(lowV, std::min(table->movVMin, table->movVMax));
        highV = std::max(highV, std::max(table->movVMin, table->movVMax));
      }
    }
  }

  bool sawObject = false;
  float lowestObject = std::numeric_limits<float>::infinity();
  if (stage->objects) {
    for (const auto& row : *stage->objects) {
      if (!row) continue;
      const auto it = tableMatrix.find(row->tableId);
      // A row naming an unknown table is placed straight under the stage root. Otherwise it takes
      // on the table's scale as well as its position and rotation.
      const Matrix4x4& parent = it == tableMatrix.end() ? stageRoot : it->second;
      const Matrix4x4 m = parent * Trs(row->pos.ToVector3(), RotationOf(row->rot), Vector3(1.0f, 1.0f, 1.0f));
      const Vector3 half = row->size.ToVector3() * 0.5f;
      lowestObject = std::min(lowestObject, box.AddCorners(m, -half, half));
      sawObject = true;
    }
  }

  if (!box.Has()) return false;
  // The largest travel of any table widens the whole box, even where a still table forms the edge,
  // so the result can be larger than the space really reached.
  box.Min().x += travel.left;
  box.Max().x += travel.right;
  box.Min().y += lowV;
  box.Max().y += highV;
  if (sawObject) lowestTargetY = lowestObject + lowV;

  // The sweep comes after the widening, so it covers the travel too.
  if (stage->tables) {
    for (const auto& table : *stage->tables) {
      if (!table || !table->doRot) continue;
      const Matrix4x4 m = stageRoot * Trs(table->pos.ToVector3(), RotationOf(table->rot), SafeScale(table->scl));
      box.SweepAbout(Apply(m, Vector3()), true);
    }
  }
  bounds = box.ToBounds();
  return true;
}

bool LevelContentBounds::TryEstimateFeet(const LevelStageData* stage, const Matrix4x4& stageRoot, Bounds& feet) {
  if (!stage || !stage->tables) return false;
  Box box;
  for (const auto& table : *stage->tables) {
    if (!table) continue;
    const Vector3 p = Apply(stageRoot, table->pos.ToVector3());
    Margins m;
    if (table->movH) m = HorizontalMargins(*table);
    // The lower corner reaches down to FootGroundY, or to the table's own height when that is
    // lower still.
    box.Add(Vector3(p.x - FootRadius + m.left, std::min(p.y, FootGroundY), p.z - FootRadius));
    box.Add(Vector3(p.x + FootRadius + m.right, p.y, p.z + FootRadius));
  }
  if (!box.Has()) return false;
  feet = box.ToBounds();
  return true;
}

}  // namespace Quorvel::Level
