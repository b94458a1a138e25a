/*
 * Keeps recent points in a fixed-size ring and turns them into a strip with two vertices per
 * point. Push moves head_ forward and overwrites the oldest slot once the ring is full; the mesh
 * is then built by walking back from the head. Changes that affect the look mark the vertices
 * dirty, and the strip is rebuilt in OnPopulateMesh. Fewer than two points draw nothing.
 */
#include "ui/framework/effects/UITrailGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

void UITrailGraphic::Configure(int points, float head, float tail, engine::Color headColor, engine::Color tail01,
                               float segment) {
  capacity = std::clamp(points, 2, 48);
  headWidth = head;
  tailWidth = tail;
  color = headColor;
  tailColor = tail01;
  useMid_ = false;
  flickerAmount = 0;
  minSegment = std::max(0.0f, segment);
  Clear();
}

void UITrailGraphic::Configure(int points, float head, float tail, engine::Color headColor, engine::Color mid, float midAt,
                               engine::Color tail01, float segment, float flicker) {
  // Has to come first, because the shorter overload turns the middle colour and flicker off.
  Configure(points, head, tail, headColor, tail01, segment);
  midColor = mid;
  // A middle colour with all components zero means there is none, and the ribbon blends straight
  // from head to tail.
  useMid_ = mid.r > 0 || mid.g > 0 || mid.b > 0 || mid.a > 0;
  // Keeping away from 0 and 1 avoids a division by zero in ColorAt.
  midPosition = std::clamp(midAt, 0.01f, 0.99f);
  flickerAmount = engine::Clamp01(flicker);
}

// Old points may stay in the ring, but count_ = 0 hides them. The fade also returns to full.
void UITrailGraphic::Clear() {
  if (static_cast<int>(ring_.size()) != capacity) ring_.assign(static_cast<std::size_t>(std::max(capacity, 0)), {});
  fade_ = 1;
  count_ = 0;
  head_ = -1;
  SetVerticesDirty();
}

void UITrailGraphic::SetFade(float value) {
  const float v = engine::Clamp01(value);
  if (engine::Approximately(v, fade_)) return;
  fade_ = v;
  SetVerticesDirty();
}

void UITrailGraphic::SetFlickerPhase(float value) {
  flickerPhase_ = value;
  if (flickerAmount > 0) SetVerticesDirty();
}

engine::Vector2 UITrailGraphic::PointFromHead(int i) const {
  const int n = static_cast<int>(ring_.size());
  // Adding n brings a negative remainder back into range: with 16 slots, head_ 1 and i = 3, slot
  // 14 is read. i has to stay below Count() to reach a pushed point.
  return ring_[static_cast<std::size_t>(((head_ - i) % n + n) % n)];
}

void UITrailGraphic::Push(engine::Vector2 p) {
  if (ring_.empty() || static_cast<int>(ring_.size()) != capacity) Clear();
  if (ring_.empty()) return;
  // The distance is measured from the point before the head, so small moves drag the head along
  // instead of using up slots. Once it is minSegment away, the next point gets a slot of its own.
  if (count_ >= 2 && engine::Vector2::Distance(p, PointFromHead(1)) < minSegment) {
    ring_[static_cast<std::size_t>(head_)] = p;
    SetVerticesDirty();
    return;
  }
  head_ = (head_ + 1) % static_cast<int>(ring_.size());
  ring_[static_cast<std::size_t>(head_)] = p;
  count_ = std::min(count_ + 1, static_cast<int>(ring_.size()));
  SetVerticesDirty();
}

engine::Color UITrailGraphic::ColorAt(float t) const {
  if (!useMid_) return engine::Lerp(color, tailColor, t);
  // With midPosition 0.4, t = 0.2 is halfway from head to middle colour and t = 0.7 halfway from
  // middle to tail.
  if (t <= midPosition) return engine::Lerp(color, midColor, t / midPosition);
  return engine::Lerp(midColor, tailColor, (t - midPosition) / (1 - midPosition));
}

void UITrailGraphic::OnPopulateMesh(engine::UiVertexHelper& vh) {
  vh.Clear();
  if (count_ < 2 || fade_ <= 0.001f) return;
  for (int i = 0; i < count_; ++i) {
    const engine::Vector2 p = PointFromHead(i);
    // The direction runs between both neighbours, which smooths corners; the two end points stand
    // in for their missing neighbour.
    const engine::Vector2 newer = i == 0 ? p : PointFromHead(i - 1);
    const engine::Vector2 older = i == count_ - 1 ? p : PointFromHead(i + 1);
    engine::Vector2 dir = newer - older;
    // Coinciding neighbours give no direction, so a fixed one keeps the normal defined.
    if (dir.sqrMagnitude() < 0.0001f) dir = {0, 1};
    dir = dir.normalized();
    const float t = static_cast<float>(i) / static_cast<float>(count_ - 1);
    float half = (headWidth + (tailWidth - headWidth) * t) / 2;
    // Flicker grows from 35 percent strength at the head to full at the tail, and the index shifts
    // the wave from point to point.
    if (flickerAmount > 0) half *= 1 + flickerAmount * std::sin(1.7f * static_cast<float>(i) + flickerPhase_) * (0.35f + 0.65f * t);
    engine::Color c = ColorAt(t);
    c.a *= fade_;
    const engine::Vector2 normal(-dir.y, dir.x);
    const engine::Vector2 a = p + normal * half, b = p - normal * half;
    vh.AddVert(engine::Vector3(a.x, a.y, 0), engine::Color32(c), engine::Vector4(t, 0, 0, 0));
    vh.AddVert(engine::Vector3(b.x, b.y, 0), engine::Color32(c), engine::Vector4(t, 1, 0, 0));
    if (i > 0) {
      // Joins this pair to the previous one: for i = 1 the triangles are 0, 1, 3 and 3, 2, 0.
      vh.AddTriangle(2 * i - 2, 2 * i - 1, 2 * i + 1);
      vh.AddTriangle(2 * i + 1, 2 * i, 2 * i - 2);
    }
  }
}
