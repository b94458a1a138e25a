#pragma once
// The enumerations every transition caller touches, with their names (the demo labels its
// buttons with them and the mask textures carry them in their names).

#include <string>

namespace CoreModules::TransitionSystem {

enum class TransitionType {
  Fade = 0, Wipe = 1, DiagonalWipe = 2, Iris = 3, Radial = 4, Diamond = 5, CustomGradient = 6,
  Pixelate = 7, Dissolve = 8, Blinds = 9, Slide = 10, Zoom = 11, Bubbles = 12, RectangleWipe = 13,
  RectangleGrid = 14, DiagonalGrid = 15, DoubleWipe = 16, CurtainVertical = 17, CurtainHorizontal = 18,
  Brush = 19, PaintSplash = 20, Noise = 21, CannonZoom = 22
};
constexpr int TransitionTypeCount = 23;

enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, TopLeft = 4, TopRight = 5, BottomLeft = 6, BottomRight = 7, Center = 8 };

enum class EasingType { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, InCubic = 4, OutCubic = 5, InOutCubic = 6, OutBack = 7, OutBounce = 8 };

enum class QueuePolicy { Queue = 0, Drop = 1, ReplacePending = 2 };

enum class TransitionPhase { Idle = 0, Out = 1, Covered = 2, In = 3, Done = 4 };

// The member's name; a value outside the enumeration reads as its number.
std::string ToString(TransitionType type);
std::string ToString(Direction direction);

}  // namespace CoreModules::TransitionSystem
