/*
 * Turns transition types and directions into names by table lookup, falling back to the number for
 * values outside the table.
 */
#include "kits/presentation/transitions/TransitionTypes.h"

#include <array>

namespace CoreModules::TransitionSystem {

std::string ToString(TransitionType type) {
  // Indexed by the enum value, so the order must match the enumeration: 3 gives Iris, 23 gives the
  // text 23. Raising the count without adding a name would leave a null entry at the end.
  static constexpr std::array<const char*, TransitionTypeCount> names = {
      "Fade", "Wipe", "DiagonalWipe", "Iris", "Radial", "Diamond", "CustomGradient", "Pixelate",
      "Dissolve", "Blinds", "Slide", "Zoom", "Bubbles", "RectangleWipe", "RectangleGrid", "DiagonalGrid",
      "DoubleWipe", "CurtainVertical", "CurtainHorizontal", "Brush", "PaintSplash", "Noise", "CannonZoom"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < TransitionTypeCount ? names[static_cast<std::size_t>(i)] : std::to_string(i);
}

std::string ToString(Direction direction) {
  static constexpr std::array<const char*, 9> names = {"Left", "Right", "Up", "Down", "TopLeft",
                                                       "TopRight", "BottomLeft", "BottomRight", "Center"};
  const int i = static_cast<int>(direction);
  return i >= 0 && i < 9 ? names[static_cast<std::size_t>(i)] : std::to_string(i);
}

}  // namespace CoreModules::TransitionSystem
