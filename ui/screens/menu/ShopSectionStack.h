#pragma once
// Stacks the coin shop's sections top to bottom: a page that fits its viewport (within one
// unit) fills it and sits at the anchor's share of the free space; a taller page scrolls.

#include <span>
#include <vector>

namespace Quorvel::UI {

struct ShopSectionStackResult {
  float ContentHeight = 0.0f;
  float Lead = 0.0f;  // empty space above the first section
  bool Scrollable = false;
};

class ShopSectionStack {
 public:
  static constexpr float FitTolerance = 1.0f;

  // One top per height into `tops` (replaced); heights of 0 or less take no room.
  static ShopSectionStackResult Solve(std::span<const float> heights, float viewport, float anchor,
                                      std::vector<float>& tops);
};

}  // namespace Quorvel::UI
