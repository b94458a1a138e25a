/*
 * Works out a line's width and colour at a fraction of its length, and keeps the points the line
 * runs through. The world box joins the two: the points, carried to world space when they are
 * local, go to PointsBounds with half the largest width found. The transform is applied afresh on
 * each request, so moving the object leaves nothing stale here.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

float LineStyle::WidthAt(float t) const {
  // NaN would pass through clamp, so it becomes 0; infinity also gives the start, not the end.
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  const float w = widthCurve ? widthCurve->Evaluate(t) : startWidth + (endWidth - startWidth) * t;
  return w * widthMultiplier;
}

Color LineStyle::ColorAt(float t) const {
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  if (colorGradient) return colorGradient->Evaluate(t);
  return LerpUnclamped(startColor, endColor, t);
}

Bounds PointsBounds(std::span<const Vector3> points, float margin, const Vector3& fallback) {
  Bounds b;
  if (points.empty()) {
    b.center = fallback;
    return b;
  }
  // Starting at the first point keeps the origin out of the box.
  b.center = points.front();
  for (const Vector3& p : points) b.Encapsulate(p);
  // Expand grows the full size, hence the doubling: a margin of 0.2 adds 0.4 per axis.
  b.Expand(2.0f * std::max(0.0f, margin));
  return b;
}

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("[LineRenderer] Position index " + std::to_string(index) + " is outside the " +
                   std::to_string(PositionCount()) + " points; ignored.",
               this);
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vector3::zero();
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const Vector3& p : positions_) out.push_back(Transform().TransformPoint(p));
  return out;
}

Bounds LineRenderer::WorldBounds() const {
  float widest = 0.0f;
  // Absolute widths, so a negative multiplier still widens the box.
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) widest = std::max(widest, std::fabs(style.WidthAt(t)));
  if (style.widthCurve) {
    // Catches a peak between the five samples, such as a key at t = 0.1.
    for (const CurveKey& k : style.widthCurve->keys()) widest = std::max(widest, std::fabs(k.value * style.widthMultiplier));
  }
  const std::vector<Vector3> world = WorldPositions();
  return PointsBounds(world, widest * 0.5f, Transform().position());
}

}  // namespace engine
