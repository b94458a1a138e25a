/*
 * Turns a rectangle into a scale and an emitter shape in one pass. The physical floor is settled
 * before the geometry is divided by the scale; a later change of scale would leave the emitter off
 * the rectangle.
 */
#include "ui/screens/effects/ConfettiFit.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::UI {

ConfettiFitResult ConfettiFit::Solve(const ConfettiFitInput& in) {
  const float width = in.Rect.width;
  const float height = in.Rect.height;
  // Written so that NaN inputs fail the checks too.
  if (!(width > 1.0f) || !(height > 1.0f) || !(in.BaseScale > 0.0f) || !(in.ReferenceWidth > 0.0f))
    return ConfettiFitResult::Invalid();
  // Orders the limits and keeps them positive for the clamp: {1.6, 0.8} acts as {0.8, 1.6}.
  const float lo = std::max(0.01f, std::min(in.WidthFitRange.x, in.WidthFitRange.y));
  const float hi = std::max(lo, std::max(in.WidthFitRange.x, in.WidthFitRange.y));
  float scale = in.BaseScale * std::clamp(width / in.ReferenceWidth, lo, hi);

  ConfettiFitResult out;
  if (in.MinPieceMillimeters > 0.0f && in.Dpi > 0.0f && in.CanvasScaleFactor > 0.0f && in.SmallestPiece > 0.0f) {
    // Both sizes are in pixels. At 160 dpi 2.5 mm is about 15.7, so a 10-unit piece at scale 1 is
    // raised to 1.57.
    const float wanted = in.MinPieceMillimeters / MillimetersPerInch * in.Dpi;
    const float current = in.CanvasScaleFactor * scale * in.SmallestPiece;
    if (current < wanted) {
      scale = std::min(scale * wanted / current, MaxFloorBoost * scale);
      out.PhysicalFloorApplied = true;
    }
  }
  out.ShapePosition = {(in.Rect.x + width * 0.5f) / scale,
                       (in.Rect.y + height) / scale + std::fabs(in.AuthoredShapeScale.y) * 0.5f +
                           std::max(0.0f, in.LargestPiece) * HalfDiagonal,
                       in.AuthoredShapePosition.z};
  out.ShapeScale = {width * std::max(1.0f, in.WidthCoverage) / scale, in.AuthoredShapeScale.y, in.AuthoredShapeScale.z};
  out.IsValid = std::isfinite(scale);
  out.Scale = scale;
  return out.IsValid ? out : ConfettiFitResult::Invalid();
}

}  // namespace Quorvel::UI
