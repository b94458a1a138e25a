#pragma once
// Lines and trails as data: points, widths and colours along the length. t runs 0 at the
// first point to 1 at the last; the curve and gradient, when set, win over the start and
// end values.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

struct LineStyle {
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  std::optional<Curve> widthCurve;
  Color startColor = Color::white();
  Color endColor = Color::white();
  std::optional<Gradient> colorGradient;
  int numCapVertices = 0;
  int numCornerVertices = 0;

  float WidthAt(float t) const;
  Color ColorAt(float t) const;
};

class LineRenderer : public Renderer {
 public:
  LineStyle style;
  bool useWorldSpace = true;  // else the points are in the object's local space
  bool loop = false;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; 0 clears the line.
  void SetPositionCount(int count);
  // Out of range: logged and ignored (Get answers zero).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& Positions() const { return positions_; }
  // The points in world space.
  std::vector<Vector3> WorldPositions() const;

  // The points' box grown by half the widest width.
  Bounds WorldBounds() const override;

 private:
  std::vector<Vector3> positions_;
};

// Bounds of world points grown by a margin on every side; a zero box at `fallback`
// without points.
Bounds PointsBounds(std::span<const Vector3> points, float margin, const Vector3& fallback);

}  // namespace engine
