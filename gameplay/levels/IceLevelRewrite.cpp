/*
 * Walks the rows of a level and counts or rewrites those that IceSkus::TryReplace accepts. The
 * counts and the rewrite share one walk, so they skip the same absent stages and rows, and a null
 * level gives 0.
 */
#include "gameplay/levels/IceLevelRewrite.h"

#include "core/IceSkus.h"

namespace Quorvel::Level {

// The level is const but its rows are reached through pointers, so the visitor gets them mutable;
// Apply writes through this.
void IceLevelRewrite::ForEachObject(const LevelData* level, const Visitor& visitor) {
  if (!level || !level->stages || !visitor) return;
  for (const auto& stage : *level->stages) {
    if (!stage || !stage->objects) continue;
    for (const auto& row : *stage->objects) {
      if (row) visitor(*row);
    }
  }
}

// Makes the same test as Apply without writing the type.
int IceLevelRewrite::CountReplacements(const LevelData* level) {
  int count = 0;
  ForEachObject(level, [&](LevelObjectData& row) {
    Objects::ObjectType ice{};
    if (Objects::IceSkus::TryReplace(row.type, row.size, ice)) ++count;
  });
  return count;
}

int IceLevelRewrite::Apply(LevelData* level) {
  int count = 0;
  ForEachObject(level, [&](LevelObjectData& row) {
    Objects::ObjectType ice{};
    if (!Objects::IceSkus::TryReplace(row.type, row.size, ice)) return;
    row.type = ice;
    ++count;
  });
  return count;
}

int IceLevelRewrite::CountIce(const LevelData* level) {
  int count = 0;
  ForEachObject(level, [&](LevelObjectData& row) {
    if (row.type == Objects::IceSkus::Type) ++count;
  });
  return count;
}

}  // namespace Quorvel::Level
