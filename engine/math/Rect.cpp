/*
 * Answers point and overlap queries on rects whose width or height may be negative, by first
 * turning each axis into an ordered span and then comparing the spans.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {
namespace {
struct Span {
  float lo, hi;
};
// A start of 5 with size -2 becomes {3, 5}.
Span Normalised(float start, float size) { return size >= 0.0f ? Span{start, start + size} : Span{start + size, start}; }
}  // namespace

bool Rect::Contains(const Vector2& p) const {
  const Span sx = Normalised(x, width), sy = Normalised(y, height);
  return p.x >= sx.lo && p.x < sx.hi && p.y >= sy.lo && p.y < sy.hi;
}

bool Rect::Overlaps(const Rect& o) const {
  const Span ax = Normalised(x, width), ay = Normalised(y, height);
  const Span bx = Normalised(o.x, o.width), by = Normalised(o.y, o.height);
  return bx.hi > ax.lo && bx.lo < ax.hi && by.hi > ay.lo && by.lo < ay.hi;
}

}  // namespace engine
