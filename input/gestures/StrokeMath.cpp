/*
 * Turns drawn paths into evenly spaced, box-sized point lists, and scores such lists against
 * templates or by their own shape. The distance functions other than BestPairingMean's small sets
 * pair points by position in the list, so both lists need the same count and a comparable spacing
 * and scale. Empty or unequal lists score the largest float, which loses any search for a minimum.
 * CloseStroke prepares a loop by running ClosingIndex, then TailStray, then measuring the gap that
 * is left. Nothing is remembered between calls; only ScreenUnit reads anything besides its
 * arguments.
 */
#include "input/gestures/StrokeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/devices/Screen.h"

namespace CoreModules::InputManagerSystem::strokes {

namespace {
float Dist(const Vector2& a, const Vector2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// t is not clamped: 0 gives a, 1 gives b, and a value outside that range lands beyond the ends, so
// callers that divide lengths clamp first.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }

// Start shifts tried on each side of the outline point nearest the stroke's start.
constexpr int ShiftWindow = 4;
}  // namespace

// The floor of 1 lets callers divide by the result even when the screen reports a side of 0.
float ScreenUnit() { return static_cast<float>(std::max(1, std::min(engine::Screen::Width(), engine::Screen::Height()))); }

float PathLength(std::span<const Vector2> path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += Dist(path[i - 1], path[i]);
  return length;
}

// Walks the path once, with the target length and the segment both moving forward only. out must
// not overlap path, because points are written while later path points are still to be read.
void ResampleInto(std::span<const Vector2> path, std::span<Vector2> out) {
  if (path.empty() || out.empty()) return;
  const std::size_t n = out.size();
  const float total = PathLength(path);
  if (n == 1 || total <= 0.0f) {
    std::fill(out.begin(), out.end(), path.front());
    return;
  }
  // n points leave n - 1 gaps: a path 100 long resampled to 5 points has a step of 25, giving
  // points at 0, 25, 50, 75 and 100.
  const float step = total / static_cast<float>(n - 1);
  out[0] = path.front();
  std::size_t written = 1;
  float walked = 0.0f;  // length of the path before segment `seg`
  std::size_t seg = 1;
  while (written < n - 1 && seg < path.size()) {
    const float target = step * static_cast<float>(written);
    const float s = Dist(path[seg - 1], path[seg]);
    // The segment is not advanced after a point is placed, since a long one may hold several. The
    // test on s keeps repeated points from causing a division by zero.
    if (walked + s >= target && s > 0.0f) {
      out[written++] = Lerp(path[seg - 1], path[seg], std::clamp((target - walked) / s, 0.0f, 1.0f));
    } else {
      walked += s;
      ++seg;
    }
  }
  while (written < n) out[written++] = path.back();
}

// The box is measured in full before anything is written, and out[i] depends only on path[i],
// which is why writing over the input works.
void NormalizeInto(std::span<const Vector2> path, std::span<Vector2> out, bool keepAspect) {
  if (path.empty()) return;
  Vector2 lo = path.front();
  Vector2 hi = path.front();
  for (const Vector2& p : path) {
    lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  float sx = hi.x - lo.x;
  float sy = hi.y - lo.y;
  const float longer = std::max(sx, sy);
  float ox = 0.0f;
  float oy = 0.0f;
  // Practically a single point: dividing by 1 instead of a vanishing side puts every point within
  // 0.001 of (0, 0).
  if (longer < 0.001f) {
    sx = 1.0f;
    sy = 1.0f;
  } else if (sx < ThinRatio * longer || (keepAspect && sx < longer)) {
    // Both axes are now divided by the longer side, and the offset centres the thin one. A box 10
    // wide and 100 high gets ox = 0.45, so x runs from 0.45 to 0.55 while y fills 0 to 1. At 30
    // wide it is no longer thin and, without keepAspect, is stretched to the full width.
    ox = 0.5f - 0.5f * sx / longer;
    sx = longer;
  } else if (sy < ThinRatio * longer || (keepAspect && sy < longer)) {
    oy = 0.5f - 0.5f * sy / longer;
    sy = longer;
  }
  for (std::size_t i = 0; i < path.size(); ++i) out[i] = Vector2(ox + (path[i].x - lo.x) / sx, oy + (path[i].y - lo.y) / sy);
}

void Straighten(std::span<Vector2> points, float maxDegrees) {
  if (points.size() < 3) return;
  Vector2 c;
  for (const Vector2& p : points) c = Vector2(c.x + p.x, c.y + p.y);
  c = Vector2(c.x / static_cast<float>(points.size()), c.y / static_cast<float>(points.size()));
  // Measures the box the points would have after a turn without moving them, so every trial starts
  // from the drawn points and no rounding builds up.
  const auto area = [&](float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector2& p : points) {
      const float dx = p.x - c.x, dy = p.y - c.y;
      const float x = cs * dx - sn * dy, y = sn * dx + cs * dy;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
    return (x1 - x0) * (y1 - y0);
  };
  constexpr float kDeg = 3.14159265f / 180.0f;
  float bestAngle = 0.0f;
  float bestArea = area(0.0f);
  // The fraction is dropped: 7.9 tries -7 to 7, and anything below 1 tries only 0 and leaves the
  // points alone.
  const int steps = static_cast<int>(maxDegrees);
  // A turn must shrink the box by more than 0.1 percent to replace the best so far. A unit square
  // tilted by 5 degrees has a box of about 1.17, and the turn that undoes the tilt brings it to 1.
  for (int d = -steps; d <= steps; ++d) {
    const float a = area(static_cast<float>(d) * kDeg);
    // Ties keep the smaller turn (a circle stays as drawn).
    if (a < bestArea * 0.999f) {
      bestArea = a;
      bestAngle = static_cast<float>(d) * kDeg;
    }
  }
  // An exact comparison is enough, because the angle is either the untouched 0 or a whole number
  // of degrees. Leaving here spares the points a pointless rewrite.
  if (bestAngle == 0.0f) return;
  const float cs = std::cos(bestAngle), sn = std::sin(bestAngle);
  for (Vector2& p : points) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    p = Vector2(c.x + cs * dx - sn * dy, c.y + sn * dx + cs * dy);
  }
}

// Dividing by the mean makes the result independent of size. Distances of 1, 1, 3 and 3 have mean
// 2 and deviation 1, giving 0.5. The four bare corners of a square give 0 just like a circle, so
// the points should be spread along the outline.
float RadialSpread(std::span<const Vector2> points) {
  if (points.size() < 2) return 0.0f;
  Vector2 c;
  for (const Vector2& p : points) c = Vector2(c.x + p.x, c.y + p.y);
  const float n = static_cast<float>(points.size());
  c = Vector2(c.x / n, c.y / n);
  float mean = 0.0f;
  for (const Vector2& p : points) mean += Dist(p, c);
  mean /= n;
  if (mean <= 0.0f) return 0.0f;
  float var = 0.0f;
  for (const Vector2& p : points) {
    const float d = Dist(p, c) - mean;
    var += d * d;
  }
  return std::sqrt(var / n) / mean;
}

float MeanPairDistance(std::span<const Vector2> a, std::span<const Vector2> b, bool reversed) {
  if (a.empty() || a.size() != b.size()) return std::numeric_limits<float>::max();
  const std::size_t n = a.size();
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) sum += Dist(a[i], b[reversed ? n - 1 - i : i]);
  return sum / static_cast<float>(n);
}

float OpenTemplateDistance(std::span<const Vector2> stroke, std::span<const Vector2> outline) {
  // Lists of unequal size make both terms the largest float, so the mismatch passes through the
  // minimum unchanged.
  return std::min(MeanPairDistance(stroke, outline, false), MeanPairDistance(stroke, outline, true));
}

// Both lists must be spaced alike, since after the start is chosen the points are paired one by
// one. The nearest outline point is only a first guess at that start, so 9 shifts in 2 directions
// make 18 trials.
float ClosedTemplateDistance(std::span<const Vector2> stroke, std::span<const Vector2> outline) {
  const std::size_t n = outline.size();
  if (stroke.empty() || stroke.size() != n) return std::numeric_limits<float>::max();
  std::size_t nearest = 0;
  float nearestDist = std::numeric_limits<float>::max();
  for (std::size_t k = 0; k < n; ++k) {
    const float d = Dist(stroke.front(), outline[k]);
    if (d < nearestDist) {
      nearestDist = d;
      nearest = k;
    }
  }
  const int count = static_cast<int>(n);
  float best = std::numeric_limits<float>::max();
  for (int dir : {1, -1}) {
    for (int shift = -ShiftWindow; shift <= ShiftWindow; ++shift) {
      const int start = static_cast<int>(nearest) + shift;
      float sum = 0.0f;
      // Stops as soon as the partial sum reaches the best total; distances are never negative, so
      // such a trial can no longer win.
      for (int i = 0; i < count && sum < best * static_cast<float>(count); ++i) {
        // The remainder of a negative number is negative in C++, hence the second step: with 64
        // points, index -2 gives -2, then 62.
        const int k = ((start + dir * i) % count + count) % count;
        sum += Dist(stroke[static_cast<std::size_t>(i)], outline[static_cast<std::size_t>(k)]);
      }
      best = std::min(best, sum / static_cast<float>(count));
    }
  }
  return best;
}

std::size_t ClosingIndex(std::span<const Vector2> path) {
  if (path.size() < 3) return path.empty() ? 0 : path.size() - 1;
  const float total = PathLength(path);
  float walked = 0.0f;
  // Starting from the last point and accepting only a strictly smaller distance leaves the stroke
  // uncut on a tie.
  std::size_t best = path.size() - 1;
  float bestDist = Dist(path.front(), path.back());
  for (std::size_t i = 1; i < path.size(); ++i) {
    walked += Dist(path[i - 1], path[i]);
    // Early points are near the start simply because the stroke has just left it. On a path 400
    // long, only points at 300 or further along are considered.
    if (walked < 0.75f * total) continue;
    const float d = Dist(path.front(), path[i]);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// path must not be a view of loop, which is emptied before path is read. An empty path returns the
// defaults: gap 1, not closed, and an empty loop.
Closing CloseStroke(std::span<const Vector2> path, float maxGap, std::vector<Vector2>& loop, float maxTailStray) {
  Closing c;
  loop.clear();
  if (path.empty()) return c;
  c.cut = ClosingIndex(path);
  c.tailStray = TailStray(path, c.cut);
  // Undoes the cut but leaves tailStray at the value measured for it, so the caller can still see
  // why the stroke was kept whole.
  if (c.tailStray > maxTailStray) c.cut = path.size() - 1;
  const std::span<const Vector2> cut = path.first(c.cut + 1);
  c.drawnLength = PathLength(cut);
  // Relative to length, so size does not matter: ends 20 apart on a stroke 200 long give 0.1.
  // Without length the gap keeps its default of 1.
  if (c.drawnLength > 0.0f) c.gap = Dist(cut.front(), cut.back()) / c.drawnLength;
  loop.assign(cut.begin(), cut.end());
  c.closed = c.gap <= maxGap;
  // Repeats the first point at the end, so a closed loop has one point more than the cut stroke,
  // and drawnLength does not include this closing stretch.
  if (c.closed) loop.push_back(cut.front());
  return c;
}

float TailStray(std::span<const Vector2> path, std::size_t cut) {
  if (cut + 1 >= path.size()) return 0.0f;
  Vector2 lo = path.front(), hi = path.front();
  for (std::size_t i = 0; i <= cut; ++i) {
    lo = Vector2(std::min(lo.x, path[i].x), std::min(lo.y, path[i].y));
    hi = Vector2(std::max(hi.x, path[i].x), std::max(hi.y, path[i].y));
  }
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  if (extent <= 0.0f) return 0.0f;
  // The beginning it should retrace: 1.5 times the tail's length (the cut point onwards).
  const float head = 1.5f * PathLength(path.subspan(cut));
  std::size_t headEnd = 1;
  // Ends one segment past the point where the walked length reaches head, so the stretch is never
  // too short unless the cut comes first. A tail 40 long is compared with at least the first 60 of
  // the path.
  for (float walked = 0.0f; headEnd < cut && walked < head; ++headEnd) walked += Dist(path[headEnd - 1], path[headEnd]);
  float stray = 0.0f;
  for (std::size_t t = cut + 1; t < path.size(); ++t) {
    const Vector2& p = path[t];
    float nearest = Dist(p, path.front());
    for (std::size_t i = 1; i <= headEnd; ++i) {
      const Vector2& a = path[i - 1];
      const Vector2& b = path[i];
      const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // Projects the tail point onto the segment and clamps it to the ends. Distances to the
      // segments rather than to their points keep a sparsely sampled beginning from looking far
      // away; a segment without length counts as its point a.
      const float u = len2 > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
      nearest = std::min(nearest, Dist(p, Vector2(a.x + dx * u, a.y + dy * u)));
    }
    stray = std::max(stray, nearest);
  }
  return stray / extent;
}

void ClosedOutline(std::span<const Vector2> corners, std::span<Vector2> out) {
  if (corners.empty() || out.empty()) return;
  float total = 0.0f;
  for (std::size_t i = 0; i < corners.size(); ++i) total += Dist(corners[i], corners[(i + 1) % corners.size()]);
  // Divided by the count, not the count less one, as the start is not repeated: 8 points on a
  // square of side 1 are 0.5 apart, and the last lies 0.5 before the first.
  const float step = total / static_cast<float>(out.size());
  std::size_t seg = 0;
  float walked = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float target = step * static_cast<float>(i);
    for (;;) {
      const Vector2& a = corners[seg];
      const Vector2& b = corners[(seg + 1) % corners.size()];
      const float s = Dist(a, b);
      // The last edge takes whatever is left, so rounding in walked cannot push seg past the
      // corners; the clamp below then holds the point on that edge.
      if (walked + s >= target || seg + 1 >= corners.size()) {
        out[i] = s > 0.0f ? Lerp(a, b, std::clamp((target - walked) / s, 0.0f, 1.0f)) : a;
        break;
      }
      walked += s;
      ++seg;
    }
  }
}

void RoundCorners(std::span<const Vector2> corners, float fraction, std::span<Vector2> out) {
  const std::size_t m = corners.size();
  std::size_t w = 0;
  // Only whole corners are written: when fewer than 7 places remain, the loop ends and the rest of
  // out is left untouched.
  for (std::size_t i = 0; i < m && w + 7 <= out.size(); ++i) {
    const Vector2 prev = corners[(i + m - 1) % m], c = corners[i], next = corners[(i + 1) % m];
    const Vector2 a = Lerp(c, prev, fraction), b = Lerp(c, next, fraction);
    for (int k = 0; k <= 6; ++k) {
      const float t = static_cast<float>(k) / 6.0f, u = 1.0f - t;
      // A quadratic Bezier curve with the corner as its control point. It starts at a and ends at
      // b but passes inside c: halfway it is a quarter of a, half of c and a quarter of b.
      out[w++] = Vector2(u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y);
    }
  }
}

float StraightShare(std::span<const Vector2> outline, float maxDegrees, std::size_t drawn) {
  const std::size_t n = outline.size();
  if (n < 3) return 0.0f;
  // Half the window, at least one point. With 64 points w is 4, and on a circle the two chords
  // compared below meet at 22.5 degrees, so maxDegrees must be smaller than that to set a circle
  // apart from a straight run.
  const std::size_t w = std::max<std::size_t>(1, n / 16);
  std::size_t straight = 0, counted = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The window i - w .. i + w, around the outline, on drawn points only.
    if (drawn < n && (i < w || i + w >= drawn)) continue;
    ++counted;
    const Vector2 a = outline[(i + n - w) % n], b = outline[i], c = outline[(i + w) % n];
    const Vector2 in(b.x - a.x, b.y - a.y), out(c.x - b.x, c.y - b.y);
    // Coinciding points have no direction. The point has already been counted, so it lowers the
    // share instead of being ignored.
    if ((in.x == 0.0f && in.y == 0.0f) || (out.x == 0.0f && out.y == 0.0f)) continue;
    const float turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y) * 57.29578f;
    if (std::fabs(turn) < maxDegrees) ++straight;
  }
  return counted ? static_cast<float>(straight) / static_cast<float>(counted) : 0.0f;
}

float TurnRatio(std::span<const Vector2> outline) {
  const std::size_t n = outline.size();
  if (n < 16) return 0.0f;
  constexpr std::size_t kSteps = 16;
  float signedSum = 0.0f, absSum = 0.0f;
  // The index wraps, so k + 1 and k + 2 run on past the start and the turns there are included.
  // With at least 16 points the sixteen samples are different points.
  const auto at = [&](std::size_t k) { return outline[(k * n / kSteps) % n]; };
  for (std::size_t k = 0; k < kSteps; ++k) {
    const Vector2 a = at(k), b = at(k + 1), c = at(k + 2);
    const Vector2 in(b.x - a.x, b.y - a.y), out(c.x - b.x, c.y - b.y);
    const float turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    signedSum += turn;
    absSum += std::fabs(turn);
  }
  // Turns of one sign give equal sums and a ratio of 1; 720 degrees of turning with a net 360
  // gives 2.
  return std::fabs(signedSum) > 0.0f ? absSum / std::fabs(signedSum) : std::numeric_limits<float>::max();
}

float Solidity(std::span<const Vector2> outline) {
  const std::size_t n = outline.size();
  if (n < 3 || n > MaxHullPoints) return 0.0f;
  float area = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& a = outline[i];
    const Vector2& b = outline[(i + 1) % n];
    // Adds up twice the signed area. The hull sum below is doubled too, so the ratio needs no
    // halving. The bow-tie (0,0), (1,1), (1,0), (0,1) sums to 0, because its two halves run in
    // opposite directions.
    area += a.x * b.y - b.x * a.y;
  }
  // The hull by the monotone chain, over a copy sorted by x then y.
  std::array<Vector2, MaxHullPoints> sorted;
  std::array<Vector2, 2 * MaxHullPoints> hull;
  std::copy(outline.begin(), outline.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  // The decrement in the condition makes n - 2 the first index used, as the last sorted point
  // already ends the lower chain. lower stops the removal of points from reaching into that chain.
  // The pass ends on sorted[0], so the hull repeats its start and the sum below needs no wrap.
  for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  float hullArea = 0.0f;
  for (std::size_t i = 0; i + 1 < k; ++i) hullArea += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
  return hullArea > 0.0f ? std::fabs(area) / hullArea : 0.0f;
}

float SweptTurns(std::span<const Vector2> points) {
  if (points.size() < 2) return 0.0f;
  Vector2 c;
  for (const Vector2& p : points) c = Vector2(c.x + p.x, c.y + p.y);
  c = Vector2(c.x / static_cast<float>(points.size()), c.y / static_cast<float>(points.size()));
  constexpr float kPi = 3.14159265f;
  float sum = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    float d = std::atan2(points[i].y - c.y, points[i].x - c.x) - std::atan2(points[i - 1].y - c.y, points[i - 1].x - c.x);
    // atan2 jumps between 180 and -180 degrees: going from 170 to -170 reads as -340 and is
    // corrected to 20. A real step of more than half a turn would be read as the short way round,
    // so the points must lie closely enough.
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    sum += d;
  }
  // The way from the last point back to the first is not included: four points a quarter turn
  // apart give 0.75. Movement back and forth cancels before the sign is dropped.
  return std::fabs(sum) / (2.0f * kPi);
}

// Order matters to MeanPairDistance but not here: (0,0), (10,0) against (10,0), (0,0) averages 10
// by index and 0 with the best pairing.
float BestPairingMean(std::span<const Vector2> a, std::span<const Vector2> b) {
  if (a.empty() || a.size() != b.size()) return std::numeric_limits<float>::max();
  const int n = static_cast<int>(a.size());
  if (n > MaxPairedPoints) return MeanPairDistance(a, b);
  // dp[mask]: least summed distance pairing the first popcount(mask) points of a with the
  // points of b in mask.
  std::array<float, std::size_t{1} << MaxPairedPoints> dp;
  const std::size_t full = (std::size_t{1} << n) - 1;
  // Only the 2^n entries in use are filled: 8 for three points, out of the 1024 the array holds.
  std::fill(dp.begin(), dp.begin() + static_cast<std::ptrdiff_t>(full + 1), std::numeric_limits<float>::max());
  dp[0] = 0.0f;
  // Setting a bit always makes a larger number, so in ascending order every entry has its final
  // value before it is built upon.
  for (std::size_t mask = 0; mask < full; ++mask) {
    if (dp[mask] == std::numeric_limits<float>::max()) continue;
    const int i = __builtin_popcount(static_cast<unsigned>(mask));
    for (int j = 0; j < n; ++j) {
      const std::size_t bit = std::size_t{1} << j;
      if (mask & bit) continue;
      const float cost = dp[mask] + Dist(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]);
      dp[mask | bit] = std::min(dp[mask | bit], cost);
    }
  }
  return dp[full] / static_cast<float>(n);
}

}  // namespace CoreModules::InputManagerSystem::strokes
