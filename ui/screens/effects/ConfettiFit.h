#pragma once
// The arithmetic that fits UI confetti to its rectangle: the renderer's scale follows the
// rectangle's width within limits, is raised so the smallest piece keeps a physical size on
// the screen, and the emitter is stretched across the width just above the top edge.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Quorvel::UI {

struct ConfettiFitInput {
  engine::Rect Rect;  // canvas units
  float BaseScale = 1.0f;
  float ReferenceWidth = 1080.0f;
  engine::Vector2 WidthFitRange{0.8f, 1.6f};
  float WidthCoverage = 1.1f;
  float SmallestPiece = 0.0f;
  float LargestPiece = 0.0f;
  engine::Vector3 AuthoredShapeScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 AuthoredShapePosition;
  float CanvasScaleFactor = 1.0f;
  float Dpi = 0.0f;
  float MinPieceMillimeters = 2.5f;
};

struct ConfettiFitResult {
  bool IsValid = false;
  float Scale = 0.0f;
  engine::Vector3 ShapePosition;
  engine::Vector3 ShapeScale;
  bool PhysicalFloorApplied = false;

  static constexpr ConfettiFitResult Invalid() { return {}; }
};

class ConfettiFit {
 public:
  static constexpr float MaxFloorBoost = 3.0f;
  static constexpr float MillimetersPerInch = 25.4f;
  static constexpr float HalfDiagonal = 0.7072f;

  static ConfettiFitResult Solve(const ConfettiFitInput& input);
};

}  // namespace Quorvel::UI
