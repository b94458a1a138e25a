/*
 * Builds synthetic finger strokes as lists of screen points. A shape supplies a function of u from
 * 0 to 1; Trace samples it once per frame and hands the points to Finish, which rotates them about
 * the style's centre and adds seeded jitter. Polygons go through Outline first, which turns
 * corners into a closed path measured by length. No state is kept between calls, so a stroke
 * depends on its arguments alone.
 */
#include "input/gestures/tests/StrokeSynth.h"

#include <algorithm>
#include <cmath>

namespace CoreModules::InputManagerSystem::test {

namespace {
constexpr float kPi = 3.14159265f;

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // The top 24 bits are used because the low bits of such a generator repeat quickly, and 24 bits
  // fit a float exactly. The result reaches -1 but stays below 1.
  float Unit() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// The floor of 2 keeps Trace from dividing by zero. One second gives 60 steps, hence 61 points, as
// both ends are sampled.
int Frames(const SynthStyle& s) { return std::max(2, static_cast<int>(std::lround(s.seconds * 60.0f))); }

// Rotates by the style's rotation about its centre, adds jitter.
Stroke Finish(Stroke points, const SynthStyle& s) {
  // Jitter is added after the rotation, so it stays aligned with the screen axes. With centre
  // (500, 500) and 90 degrees, (650, 500) turns to (500, 650).
  Lcg rng(s.seed);
  const float r = s.rotation * kPi / 180.0f;
  const float c = std::cos(r), sn = std::sin(r);
  for (Vector2& p : points) {
    const float dx = p.x - s.center.x, dy = p.y - s.center.y;
    p = Vector2(s.center.x + c * dx - sn * dy + s.jitter * rng.Unit(), s.center.y + sn * dx + c * dy + s.jitter * rng.Unit());
  }
  return points;
}

// Points along a parametric curve f(u), u in 0..1, one per frame.
template <class F>
Stroke Trace(const SynthStyle& s, F f) {
  const int n = Frames(s);
  Stroke out;
  for (int i = 0; i <= n; ++i) out.push_back(f(static_cast<float>(i) / static_cast<float>(n)));
  return Finish(std::move(out), s);
}

Stroke Segment(const SynthStyle& s, Vector2 a, Vector2 b) {
  return Trace(s, [&](float u) { return Vector2(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u); });
}
}  // namespace

Stroke StrokeSynth::Outline(const std::vector<Vector2>& corners, const SynthStyle& s, float scaleX, float scaleY) {
  std::vector<Vector2> sharp;
  for (const Vector2& c : corners) sharp.emplace_back(s.center.x + c.x * scaleX, s.center.y + c.y * scaleY);
  // Reversing the list also moves the starting corner: a square traced from its lower left now
  // begins at its upper left.
  if (s.clockwise) std::reverse(sharp.begin(), sharp.end());
  // Each corner becomes a quadratic curve from a point on the edge in to one on the edge out.
  std::vector<Vector2> pts;
  const std::size_t m = sharp.size();
  for (std::size_t i = 0; i < m; ++i) {
    const Vector2 prev = sharp[(i + m - 1) % m], c = sharp[i], next = sharp[(i + 1) % m];
    if (s.rounding <= 0.0f) {
      pts.push_back(c);
      continue;
    }
    // The curve leaves the edge this fraction before the corner and rejoins it as far after: 0.2
    // on a 300 px edge is 60 px. Above 0.5, neighbouring curves would overlap.
    const Vector2 a(c.x + (prev.x - c.x) * s.rounding, c.y + (prev.y - c.y) * s.rounding);
    const Vector2 b(c.x + (next.x - c.x) * s.rounding, c.y + (next.y - c.y) * s.rounding);
    for (int k = 0; k <= 6; ++k) {
      const float t = static_cast<float>(k) / 6.0f, u = 1.0f - t;
      pts.emplace_back(u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y);
    }
  }
  std::vector<float> lengths;
  float total = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The modulo includes the closing edge, so total is the whole perimeter.
    lengths.push_back(Vector2::Distance(pts[i], pts[(i + 1) % pts.size()]));
    total += lengths.back();
  }
  return Trace(s, [&](float u) {
    // fmod wraps past the starting point: start 0.25 with overshoot 0.1 ends at 1.35, that is 0.35
    // of the way round. An overshoot of -0.1 leaves the last tenth undrawn.
    float d = std::fmod(s.start + u * (1.0f + s.overshoot), 1.0f) * total;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (d <= lengths[i] || i + 1 == pts.size()) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Coinciding points give a zero-length edge, where the division must be avoided.
        const float t = lengths[i] > 0.0f ? std::min(1.0f, d / lengths[i]) : 0.0f;
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      }
      d -= lengths[i];
    }
    return pts.front();
  });
}

Stroke StrokeSynth::Circle(const SynthStyle& s) {
  // Here start counts turns from the right-hand side, so 0.25 begins at the top.
  const float dir = s.clockwise ? -1.0f : 1.0f;
  return Trace(s, [&](float u) {
    const float a = 2.0f * kPi * (s.start + dir * u * (1.0f + s.overshoot));
    return Vector2(s.center.x + 0.5f * s.size * std::cos(a), s.center.y + 0.5f * s.size * std::sin(a));
  });
}

Stroke StrokeSynth::Square(const SynthStyle& s) {
  return Outline({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, s, s.size, s.size);
}

Stroke StrokeSynth::Rectangle(const SynthStyle& s) {
  // 1 is the style's default and would give a square, so it is replaced: size 300 then draws 300
  // by 200.
  const float aspect = s.aspect == 1.0f ? 1.5f : s.aspect;
  return Outline({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, s, s.size, s.size / aspect);
}

Stroke StrokeSynth::Triangle(const SynthStyle& s, bool pointingUp) {
  // k mirrors the corners vertically. Size 300 gives a height of 255, with the apex 21 px right of
  // centre.
  const float k = pointingUp ? 1.0f : -1.0f;
  // The apex a little off centre, as drawn by hand.
  return Outline({{0.07f, 0.5f * k}, {-0.5f, -0.5f * k}, {0.5f, -0.5f * k}}, s, s.size, s.size * 0.85f);
}

Stroke StrokeSynth::Line(const SynthStyle& s, float angleDegrees) {
  // The stroke runs towards the angle, so 0 draws left to right and 180 right to left; the style's
  // rotation is added on top.
  const float a = angleDegrees * kPi / 180.0f;
  const Vector2 h(0.5f * s.size * std::cos(a), 0.5f * s.size * std::sin(a));
  return Segment(s, Vector2(s.center.x - h.x, s.center.y - h.y), Vector2(s.center.x + h.x, s.center.y + h.y));
}

std::vector<Stroke> StrokeSynth::Cross(const SynthStyle& s, bool firstStrokeRising, bool reverseSecond) {
  const float h = 0.5f * s.size;
  const Vector2 bl(s.center.x - h, s.center.y - h), tr(s.center.x + h, s.center.y + h);
  const Vector2 tl(s.center.x - h, s.center.y + h), br(s.center.x + h, s.center.y - h);
  Stroke rising = Segment(s, bl, tr);
  SynthStyle s2 = s;
  // With the same seed, both strokes would get identical jitter point by point.
  s2.seed += 7;
  Stroke falling = reverseSecond ? Segment(s2, br, tl) : Segment(s2, tl, br);
  if (firstStrokeRising) return {rising, falling};
  return {falling, rising};
}

std::vector<Stroke> StrokeSynth::Plus(const SynthStyle& s, bool horizontalFirst, bool reverseSecond) {
  const float h = 0.5f * s.size;
  Stroke horizontal = Segment(s, Vector2(s.center.x - h, s.center.y), Vector2(s.center.x + h, s.center.y));
  SynthStyle s2 = s;
  s2.seed += 7;
  Stroke vertical = reverseSecond ? Segment(s2, Vector2(s.center.x, s.center.y - h), Vector2(s.center.x, s.center.y + h))
                                  : Segment(s2, Vector2(s.center.x, s.center.y + h), Vector2(s.center.x, s.center.y - h));
  if (horizontalFirst) return {horizontal, vertical};
  return {vertical, horizontal};
}

Stroke StrokeSynth::Scribble(const SynthStyle& s) {
  Lcg rng(s.seed + 101);
  std::vector<Vector2> knots;
  for (int i = 0; i < 8; ++i) knots.emplace_back(s.center.x + 0.5f * s.size * rng.Unit(), s.center.y + 0.5f * s.size * rng.Unit());
  return Trace(s, [&](float u) {
    const float f = u * static_cast<float>(knots.size() - 1);
    // At u = 1, f is 7 and the span index must stay at 6, or knots[i + 1] would read past the
    // eighth knot.
    const std::size_t i = std::min(knots.size() - 2, static_cast<std::size_t>(f));
    const float t = f - static_cast<float>(i);
    return Vector2(knots[i].x + (knots[i + 1].x - knots[i].x) * t, knots[i].y + (knots[i + 1].y - knots[i].y) * t);
  });
}

Stroke StrokeSynth::Zigzag(const SynthStyle& s, int teeth) {
  return Trace(s, [&](float u) {
    const float phase = u * static_cast<float>(teeth);
    // The wave spans 0.15 of the size: 45 px at size 300, from 22.5 above the centre to 22.5
    // below.
    const float tri = 2.0f * std::fabs(phase - std::floor(phase) - 0.5f);  // 1..0..1
    return Vector2(s.center.x - 0.5f * s.size + s.size * u, s.center.y + 0.15f * s.size * (tri - 0.5f));
  });
}

Stroke StrokeSynth::Spiral(const SynthStyle& s, float turns) {
  return Trace(s, [&](float u) {
    const float a = 2.0f * kPi * turns * u;
    const float r = 0.5f * s.size * (0.15f + 0.85f * u);
    return Vector2(s.center.x + r * std::cos(a), s.center.y + r * std::sin(a));
  });
}

Stroke StrokeSynth::Arc(const SynthStyle& s, float degrees) {
  return Trace(s, [&](float u) {
    // The sign of degrees sets the direction; the style's clockwise flag has no effect here.
    const float a = 2.0f * kPi * s.start + degrees * kPi / 180.0f * u;
    return Vector2(s.center.x + 0.5f * s.size * std::cos(a), s.center.y + 0.5f * s.size * std::sin(a));
  });
}

Stroke StrokeSynth::Tap(const SynthStyle& s) {
  SynthStyle t = s;
  // 0.1 s makes 6 steps, so a tap has 7 points however long the style's drawing time is.
  t.seconds = 0.1f;
  return Segment(t, s.center, Vector2(s.center.x + 3.0f, s.center.y + 2.0f));
}

}  // namespace CoreModules::InputManagerSystem::test
