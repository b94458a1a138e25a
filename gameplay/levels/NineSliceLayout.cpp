/*
 * Turns a slab's size into a local position and scale for each part, using one fixed table.
 */
#include "gameplay/levels/NineSliceLayout.h"

namespace Quorvel::Gameplay {

void NineSliceLayout::Apply(const std::vector<engine::Handle<engine::Object>>& parts, float width, float depth,
                            float zOffset, float thickness) {
  if (parts.size() <= 8) return;
  const float w = width / 2.0f;
  const float d = depth / 2.0f;
  struct Layout {
    float x, z, sx, sz;
  };
  // Row order is part order. With width 4, depth 2 and zOffset 1, the centre scales to 4 by 2 at z
  // 1, and the side edges sit at x -2 and 2 with scale 1 across.
  const Layout layout[PartCount] = {
      {0.0f, zOffset, width, depth},  {0.0f, zOffset - d, width, 1.0f}, {0.0f, zOffset + d, width, 1.0f},
      {-w, zOffset, 1.0f, depth},     {w, zOffset, 1.0f, depth},        {-w, zOffset - d, 1.0f, 1.0f},
      {w, zOffset - d, 1.0f, 1.0f},   {-w, zOffset + d, 1.0f, 1.0f},    {w, zOffset + d, 1.0f, 1.0f},
  };
  for (int i = 0; i < PartCount; ++i) {
    engine::Object* part = parts[static_cast<std::size_t>(i)].Get();
    if (!part) continue;
    const Layout& l = layout[i];
    part->Transform().SetLocalPosition(engine::Vector3(l.x, 0.0f, l.z));
    part->Transform().SetLocalScale(engine::Vector3(l.sx, thickness, l.sz));
  }
}

}  // namespace Quorvel::Gameplay
