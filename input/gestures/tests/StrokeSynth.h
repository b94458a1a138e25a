#pragma once
// A deterministic stroke synthesiser for building the recognisers: ideal outlines (circles,
// squares, rectangles, triangles, lines, crosses, pluses) and non-shapes (scribbles,
// zigzags, spirals, open arcs, taps), sampled one point per 60 Hz frame along their length,
// with a chosen start, direction, size, speed and seeded jitter. Screen pixels, y up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::test {

using engine::Vector2;
using Stroke = std::vector<Vector2>;

struct SynthStyle {
  Vector2 center{500.0f, 500.0f};
  float size = 300.0f;       // the outline's width (a circle's diameter)
  float aspect = 1.0f;       // height over width for rectangles
  float start = 0.0f;        // where on the outline drawing starts, 0..1 of its length
  bool clockwise = false;    // on a y-up screen
  float seconds = 1.0f;      // drawing time; one point per frame at 60 Hz
  float jitter = 0.0f;       // pixels, uniform in both axes
  float rotation = 0.0f;     // degrees
  float rounding = 0.0f;
  float overshoot = 0.0f;    // of the outline's length past (or, negative, short of) one turn     // corners of outlines rounded over this fraction of each edge
  std::uint32_t seed = 1;
};

class StrokeSynth {
 public:
  static Stroke Circle(const SynthStyle& s);
  static Stroke Square(const SynthStyle& s);
  static Stroke Rectangle(const SynthStyle& s);  // aspect from the style (1.5 when 1)
  static Stroke Triangle(const SynthStyle& s, bool pointingUp);
  static Stroke Line(const SynthStyle& s, float angleDegrees);
  // Two strokes each.
  static std::vector<Stroke> Cross(const SynthStyle& s, bool firstStrokeRising, bool reverseSecond);
  static std::vector<Stroke> Plus(const SynthStyle& s, bool horizontalFirst, bool reverseSecond);
  // Non-shapes.
  static Stroke Scribble(const SynthStyle& s);
  static Stroke Zigzag(const SynthStyle& s, int teeth);
  static Stroke Spiral(const SynthStyle& s, float turns);
  static Stroke Arc(const SynthStyle& s, float degrees);
  static Stroke Tap(const SynthStyle& s);

  // A closed polyline (unit corners centred on 0) traced from `start` around its length.
  static Stroke Outline(const std::vector<Vector2>& unitCorners, const SynthStyle& s, float scaleX, float scaleY);
};

}  // namespace CoreModules::InputManagerSystem::test
