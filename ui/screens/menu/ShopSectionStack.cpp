/*
 * Adds up the positive heights to choose between fitting and scrolling, then walks the list again
 * to write one top per section.
 */
#include "ui/screens/menu/ShopSectionStack.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::UI {

ShopSectionStackResult ShopSectionStack::Solve(std::span<const float> heights, float viewport, float anchor,
                                               std::vector<float>& tops) {
  float sum = 0.0f;
  for (float h : heights)
    if (h > 0.0f) sum += h;
  const bool fits = viewport > 0.0f && sum <= viewport + FitTolerance;
  // A NaN would pass through clamp, so non-finite anchors count as 0.
  const float a = std::isfinite(anchor) ? std::clamp(anchor, 0.0f, 1.0f) : 0.0f;
  // Heights 100, 0 and 200 in a viewport of 400 with anchor 0.5 give a lead of 50 and tops 50,
  // 150, 150.
  const float lead = fits ? std::max(0.0f, viewport - sum) * a : 0.0f;
  tops.clear();
  float running = lead;
  for (float h : heights) {
    tops.push_back(running);
    if (h > 0.0f) running += h;
  }
  return {fits ? viewport : sum, lead, !fits};
}

}  // namespace Quorvel::UI
