/*
 * Turns a pixel rectangle into clamped edge insets, and compares and prints them.
 */
#include "feel/contracts/SafeFrame.h"

#include <cmath>

#include "engine/format/Format.h"

namespace Quorvel::Feel {

SafeFrame SafeFrame::FromScreen(const engine::Rect& safeArea, float screenWidth, float screenHeight) {
  // The negated tests also send NaN sizes to Full.
  if (!(screenWidth > 1.0f) || !(screenHeight > 1.0f) || !(safeArea.width > 1.0f) || !(safeArea.height > 1.0f)) {
    return Full;
  }
  // The constructor clamps each fraction, so a rectangle reaching past the screen gives 0 on that
  // side. For y 96 and height 2160 on a 2340 px screen, the bottom is 96 / 2340 = 0.041 and the
  // top 84 / 2340 = 0.036.
  return SafeFrame(safeArea.x / screenWidth, (screenWidth - safeArea.x - safeArea.width) / screenWidth,
                   safeArea.y / screenHeight, (screenHeight - safeArea.y - safeArea.height) / screenHeight);
}

bool SafeFrame::Matches(const SafeFrame& other, float epsilon) const {
  return std::fabs(Left - other.Left) < epsilon && std::fabs(Right - other.Right) < epsilon &&
         std::fabs(Bottom - other.Bottom) < epsilon && std::fabs(Top - other.Top) < epsilon;
}

std::string SafeFrame::ToString() const {
  return engine::Format("L{0:0.###} R{1:0.###} B{2:0.###} T{3:0.###}", Left, Right, Bottom, Top);
}

}  // namespace Quorvel::Feel
