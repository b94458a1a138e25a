#pragma once
// A level tool: classic ice and stone squares of a known ice footprint become the
// supermarket ice item. No game path calls it.

#include <functional>

#include "gameplay/levels/LevelData.h"

namespace Quorvel::Level {

class IceLevelRewrite {
 public:
  using Visitor = std::function<void(LevelObjectData&)>;

  // Rows the rewrite would change.
  static int CountReplacements(const LevelData* level);
  // Writes IS1 into every such row, in place; the number of rows changed.
  static int Apply(LevelData* level);
  // Rows whose type is IS1.
  static int CountIce(const LevelData* level);
  // Every present row of every present stage, in order; nothing for an absent level or
  // visitor.
  static void ForEachObject(const LevelData* level, const Visitor& visitor);
};

}  // namespace Quorvel::Level
