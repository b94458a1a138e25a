#pragma once
// Lays out nine parts (centre, edges, corners) of a slab of a given width and depth,
// offset along local z; missing parts are skipped.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Quorvel::Gameplay {

class NineSliceLayout {
 public:
  static constexpr int PartCount = 9;

  // Nothing unless more than eight parts are given.
  static void Apply(const std::vector<engine::Handle<engine::Object>>& parts, float width, float depth, float zOffset,
                    float thickness);
};

}  // namespace Quorvel::Gameplay
