// The drawn-shape recognisers on synthesised strokes: every shape from any start, either way
// round, at several sizes, speeds and jitters, on several screens; non-shapes match nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "input/gestures/StrokeMath.h"
#include "input/gestures/tests/StrokeReplay.h"
#include "input/gestures/tests/StrokeSynth.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

class ShapeRecognizerTest : public ::testing::Test {
 protected:
  ShapeRecognizerTest() { engine::Screen::SetSize(1000, 1000); }
  ~ShapeRecognizerTest() override { engine::Screen::Reset(); }
  engine::LogCapture capture;
  engine::Runtime rt;
};

struct SynthCase {
  std::string name;
  std::string expected;
  std::function<std::vector<Stroke>(const SynthStyle&)> make;
};

std::vector<SynthCase> Cases() {
  using S = StrokeSynth;
  const auto one = [](std::function<Stroke(const SynthStyle&)> f) {
    return [f](const SynthStyle& s) { return std::vector<Stroke>{f(s)}; };
  };
  return {
      {"circle", "Circle", one(S::Circle)},
      {"square", "Square", one(S::Square)},
      {"rectangle", "Rectangle", one(S::Rectangle)},
      {"wide rectangle", "Rectangle", one([](const SynthStyle& s) { SynthStyle w = s; w.aspect = 2.2f; return S::Rectangle(w); })},
      {"upright triangle", "Triangle", one([](const SynthStyle& s) { return S::Triangle(s, true); })},
      {"pointing-down triangle", "Triangle", one([](const SynthStyle& s) { return S::Triangle(s, false); })},
      {"horizontal line", "Line", one([](const SynthStyle& s) { return S::Line(s, 0.0f); })},
      {"vertical line", "Line", one([](const SynthStyle& s) { return S::Line(s, 90.0f); })},
      {"diagonal line", "Line", one([](const SynthStyle& s) { return S::Line(s, 35.0f); })},
      {"shallow line", "Line", one([](const SynthStyle& s) { return S::Line(s, -12.0f); })},
      {"cross", "X", [](const SynthStyle& s) { return S::Cross(s, true, false); }},
      {"cross other order", "X", [](const SynthStyle& s) { return S::Cross(s, false, true); }},
      {"plus", "Plus", [](const SynthStyle& s) { return S::Plus(s, true, false); }},
      {"plus other order", "Plus", [](const SynthStyle& s) { return S::Plus(s, false, true); }},
      {"scribble", "None", one(S::Scribble)},
      {"zigzag", "None", one([](const SynthStyle& s) { return S::Zigzag(s, 4); })},
      {"spiral", "None", one([](const SynthStyle& s) { return S::Spiral(s, 2.5f); })},
      {"inward spiral", "None", one([](const SynthStyle& s) {
         Stroke in = S::Spiral(s, 2.0f);
         std::reverse(in.begin(), in.end());
         return in;
       })},
      {"half arc", "None", one([](const SynthStyle& s) { return S::Arc(s, 180.0f); })},
      {"three-quarter arc", "None", one([](const SynthStyle& s) { return S::Arc(s, 270.0f); })},
      {"tap", "None", one(S::Tap)},
  };
}

struct Variant {
  float start;
  bool clockwise;
  float size;
  float seconds;
  float jitter;
  float rotation;
  int screenW, screenH;
  float rounding = 0.0f;
  float overshoot = 0.0f;
};

const Variant kVariants[] = {
    {0.0f, false, 300.0f, 1.0f, 0.0f, 0.0f, 1000, 1000},   {0.25f, true, 300.0f, 1.0f, 1.0f, 0.0f, 1000, 1000},
    {0.6f, false, 200.0f, 0.7f, 2.0f, 4.0f, 1000, 1000},   {0.85f, true, 450.0f, 1.4f, 3.0f, -6.0f, 1000, 1000},
    {0.1f, false, 150.0f, 0.9f, 1.5f, 8.0f, 540, 960},     {0.4f, true, 700.0f, 1.2f, 4.0f, -3.0f, 1920, 1080},
    {0.5f, false, 250.0f, 1.0f, 2.5f, 0.0f, 1080, 1920},   {0.75f, true, 120.0f, 0.8f, 1.0f, 2.0f, 540, 960},
    // Rounded corners, as hands draw them.
    {0.2f, false, 300.0f, 1.0f, 1.5f, 3.0f, 1000, 1000, 0.15f, 0.1f}, {0.65f, true, 250.0f, 1.2f, 2.0f, -5.0f, 800, 600, 0.2f, -0.05f},
    {0.9f, false, 400.0f, 0.9f, 1.0f, 0.0f, 1280, 720, 0.1f, 0.15f},  {0.35f, true, 350.0f, 1.1f, 1.5f, 6.0f, 720, 1280, 0.2f, 0.08f},
    {0.55f, false, 280.0f, 1.0f, 1.0f, -4.0f, 1000, 1000, 0.3f, 0.05f},
};

TEST_F(ShapeRecognizerTest, SynthesisedStrokesAreRecognisedAndNonShapesMatchNothing) {
  StrokeScene scene;
  int seed = 1;
  for (const SynthCase& c : Cases()) {
    for (const Variant& v : kVariants) {
      engine::Screen::SetSize(v.screenW, v.screenH);
      SynthStyle s;
      s.center = Vector2(static_cast<float>(v.screenW) / 2.0f, static_cast<float>(v.screenH) / 2.0f);
      s.size = v.size * static_cast<float>(std::min(v.screenW, v.screenH)) / 1000.0f;
      s.start = v.start;
      s.clockwise = v.clockwise;
      s.seconds = v.seconds;
      s.jitter = v.jitter;
      s.rotation = v.rotation;
      s.rounding = v.rounding;
      // Open strokes and non-shapes are drawn as they are.
      s.overshoot = v.overshoot;
      s.seed = static_cast<std::uint32_t>(seed++);
      // The strokes of a cross or plus are drawn at a line's pace.
      if (c.expected == "X" || c.expected == "Plus") s.seconds *= 0.5f;
      const StrokeVerdict verdict = scene.Draw(c.make(s));
      std::string events;
      for (const auto& e : verdict.events) events += e + "; ";
      EXPECT_EQ(verdict.predicted, c.expected) << c.name << " start " << v.start << (v.clockwise ? " cw" : " ccw") << " size " << s.size
                                               << " jitter " << v.jitter << " screen " << v.screenW << "x" << v.screenH << " events: " << events
                                               << " scores c" << scene.Shapes().LastScores().Circle << " s" << scene.Shapes().LastScores().Square
                                               << " r" << scene.Shapes().LastScores().Rectangle << " t" << scene.Shapes().LastScores().Triangle
                                               << " gap" << scene.Shapes().LastScores().ClosingGap;
      // No recogniser names a different shape (the strokes of a cross or plus are lines).
      for (const auto& e : verdict.events) {
        const bool partOfMulti = (c.expected == "X" || c.expected == "Plus") && e == "Line";
        const bool agrees = e == "Shape " + c.expected || e == c.expected || e == "Multi " + c.expected;
        EXPECT_TRUE(agrees || partOfMulti) << c.name << ": false accept " << e;
      }
    }
  }
}

// A stroke of the given size (pixels), drawing time and corner rounding, begun `start` round
// its outline, with a steady hand's half-pixel jitter.
SynthStyle HandStyle(float size, float seconds, float rounding, float start) {
  SynthStyle s;
  s.size = size;
  s.seconds = seconds;
  s.rounding = rounding;
  s.start = start;
  s.jitter = 0.5f;
  return s;
}

// Strokes that fooled the recognisers as hands draw them: a fast square or triangle whose few
// points smoothing rounds towards the circle's outline, a short bowed diagonal or steep line,
// and a cross whose second stroke is drawn slowly.
TEST_F(ShapeRecognizerTest, FastCornersShortBowsAndSlowStrokesAreNamedRight) {
  engine::Screen::SetSize(1000, 1000);
  StrokeScene scene;
  using S = StrokeSynth;
  const auto style = [](float size, float seconds, float rounding, float rotation) {
    SynthStyle s = HandStyle(size, seconds, rounding, 0.4f);
    s.rotation = rotation;
    return s;
  };
  // A stroke along (x0, y0) -> (x1, y1) rising `bow` of its length at its middle, n points.
  const auto bowed = [](Vector2 a, Vector2 b, float bow, int n) {
    Stroke out;
    const Vector2 d(b.x - a.x, b.y - a.y);
    const float length = std::hypot(d.x, d.y);
    const Vector2 normal(-d.y / length, d.x / length);
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float rise = bow * length * 4.0f * t * (1.0f - t);
      out.emplace_back(a.x + d.x * t + normal.x * rise, a.y + d.y * t + normal.y * rise);
    }
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    const char* expected;
  };
  SynthStyle slowSecond = style(300, 0.4f, 0, 0);
  std::vector<Stroke> slowCross = S::Cross(slowSecond, true, false);
  slowSecond.seconds = 2.2f;  // past the 1.5 s pause allowed between strokes
  slowCross[1] = S::Cross(slowSecond, true, false)[1];
  const Case cases[] = {
      {"fast large square, corners rounded", {S::Square(style(450, 0.45f, 0.25f, 4))}, "Square"},
      {"fast medium square, corners rounded", {S::Square(style(300, 0.4f, 0.3f, -6))}, "Square"},
      {"fast triangle, corners rounded", {S::Triangle(style(300, 0.45f, 0.25f, 3), false)}, "Triangle"},
      {"fast circle", {S::Circle(style(300, 0.45f, 0, 0))}, "Circle"},
      {"short bowed diagonal", {bowed({450, 500}, {320, 545}, 0.07f, 20)}, "Line"},
      {"short bowed steep line", {bowed({500, 400}, {540, 530}, -0.06f, 18)}, "Line"},
      {"cross with a slow second stroke", slowCross, "X"},
  };
  for (const Case& c : cases) {
    const StrokeVerdict v = scene.Draw(c.strokes);
    std::string events;
    for (const auto& e : v.events) events += e + "; ";
    EXPECT_EQ(v.predicted, c.expected) << c.name << ": " << events << " straight share " << scene.Shapes().LastScores().Straight;
    if (std::string(c.expected) == "Square" || std::string(c.expected) == "Triangle") {
      EXPECT_GT(scene.Shapes().LastScores().Straight, ShapeRecognizerInput::MaxCircleStraightShare) << c.name;
    }
  }
  engine::Screen::Reset();
}

// A stroke that comes back to where it began but bends back and forth on the way (a scribble,
// a star, a wavy loop), or whose end passed near its start on its way elsewhere, is no closed
// shape, however close its outline comes to one; the shapes bend one way only.
TEST_F(ShapeRecognizerTest, LoopsThatBendBackAndForthAreNoShape) {
  engine::Screen::SetSize(1000, 1000);
  StrokeScene scene;
  SynthStyle s;
  s.size = 200.0f;
  s.seconds = 0.6f;
  s.jitter = 0.5f;
  struct Case {
    const char* name;
    std::vector<Vector2> corners;  // unit corners, centred on 0
  };
  Case loops[] = {
      {"five-pointed star", {{0.0f, 0.5f}, {0.12f, 0.15f}, {0.48f, 0.15f}, {0.19f, -0.06f}, {0.3f, -0.4f}, {0.0f, -0.19f}, {-0.3f, -0.4f},
                             {-0.19f, -0.06f}, {-0.48f, 0.15f}, {-0.12f, 0.15f}}},
      {"square with its sides pushed in", {{-0.5f, -0.5f}, {0.0f, -0.2f}, {0.5f, -0.5f}, {0.2f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.2f}, {-0.5f, 0.5f},
                                           {-0.2f, 0.0f}}},
      {"wavy loop", {}},
  };
  // A round loop whose radius swings in and out four times.
  std::vector<Vector2>& wavy = loops[2].corners;
  for (int i = 0; i < 48; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 48.0f;
    const float r = 0.5f * (1.0f + 0.3f * std::sin(4.0f * a));
    wavy.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  for (const Case& c : loops) {
    const StrokeVerdict v = scene.Draw({StrokeSynth::Outline(c.corners, s, s.size, s.size)});
    EXPECT_EQ(v.predicted, "None") << c.name;
    EXPECT_GT(scene.Shapes().LastScores().TurnRatio, ShapeRecognizerInput::MaxTurnRatio) << c.name;
  }
  // The shapes drawn fast and small, corners rounded, turn one way.
  SynthStyle shape = s;
  shape.rounding = 0.2f;
  shape.overshoot = -0.1f;
  const std::pair<const char*, Stroke> shapes[] = {{"Circle", StrokeSynth::Circle(shape)},
                                                   {"Square", StrokeSynth::Square(shape)},
                                                   {"Triangle", StrokeSynth::Triangle(shape, false)}};
  for (const auto& [name, stroke] : shapes) {
    EXPECT_EQ(scene.Draw({stroke}).predicted, name);
    EXPECT_LE(scene.Shapes().LastScores().TurnRatio, ShapeRecognizerInput::MaxTurnRatio) << name;
  }
  // A stroke that passes near its start and then runs back along its own base is not cut
  // there (that tail is no hand running on past the start): kept whole, it is no shape. A
  // triangle run on past its start along its first side is cut and stays a triangle.
  const auto polyline = [](std::vector<Vector2> corners, int points) {
    std::vector<Vector2> out(static_cast<std::size_t>(points));
    for (auto& c : corners) c = Vector2(300.0f + 200.0f * c.x, 300.0f + 200.0f * c.y);
    strokes::ResampleInto(corners, out);
    return out;
  };
  EXPECT_EQ(scene.Draw({polyline({{0.9f, 0.35f}, {0.55f, 1.0f}, {0.05f, 0.0f}, {0.62f, 0.05f}, {0.0f, 0.2f}}, 40)}).predicted, "None");
  EXPECT_GT(scene.Shapes().LastScores().TailStray, ShapeRecognizerInput::MaxTailStray);
  EXPECT_EQ(scene.Draw({polyline({{0.75f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.75f, 0.5f}, {0.6f, 0.8f}}, 40)}).predicted,
            "Triangle");
  EXPECT_LE(scene.Shapes().LastScores().TailStray, ShapeRecognizerInput::MaxTailStray);
  // What is measured, on outlines given directly.
  const auto turnRatio = [](const std::vector<Vector2>& corners) {
    std::vector<Vector2> outline(64);
    strokes::ClosedOutline(corners, outline);
    return strokes::TurnRatio(outline);
  };
  EXPECT_NEAR(turnRatio({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1.0f, 1e-4f);
  EXPECT_GT(turnRatio(loops[0].corners), 2.0f);
}

// A small circle drawn fast and stopped well short is closed with a straight stroke; that
// stroke is not what was drawn, so it does not count against the circle's even turn.
TEST_F(ShapeRecognizerTest, TheStrokeClosingACircleStoppedShortIsNotCountedStraight) {
  std::vector<Vector2> arc;  // 300 degrees of a circle, then the straight stroke back
  for (int i = 0; i <= 40; ++i) {
    const float a = 300.0f / 40.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    arc.emplace_back(std::cos(a), std::sin(a));
  }
  arc.push_back(arc.front());
  std::vector<Vector2> even(49);
  strokes::ResampleInto(arc, even);
  const std::span<const Vector2> outline = std::span<const Vector2>(even).first(48);
  const float drawnShare = 300.0f * 3.14159265f / 180.0f / strokes::PathLength(arc);
  const auto drawn = static_cast<std::size_t>(drawnShare * 48.0f) + 1;
  EXPECT_GT(strokes::StraightShare(outline, 15.0f), 0.05f);
  EXPECT_EQ(strokes::StraightShare(outline, 15.0f, drawn), 0.0f);

  engine::Screen::SetSize(540, 960);
  StrokeScene scene;
  SynthStyle s;
  s.center = Vector2(270, 480);
  s.size = 100.0f;
  s.seconds = 0.5f;
  s.jitter = 0.5f;
  s.overshoot = -0.17f;
  for (const bool clockwise : {false, true}) {
    s.clockwise = clockwise;
    const StrokeVerdict v = scene.Draw({StrokeSynth::Circle(s)});
    EXPECT_EQ(v.predicted, "Circle") << (clockwise ? "clockwise" : "anticlockwise");
    EXPECT_LT(scene.Shapes().LastScores().Straight, ShapeRecognizerInput::MaxCircleStraightShare);
  }
}

// The circle gesture keeps its own even-distance test, which a fast square with rounded
// corners passes; it also asks that what was drawn turn evenly, so such a square is no
// circle to it, while circles drawn fast, small or stopped short still are.
TEST_F(ShapeRecognizerTest, TheCircleGestureRefusesFastRoundedSquares) {
  engine::Screen::SetSize(1000, 1000);
  StrokeScene scene;
  const auto style = [](float size, float seconds, float rounding, float overshoot, bool clockwise) {
    SynthStyle s = HandStyle(size, seconds, rounding, 0.3f);
    s.overshoot = overshoot;
    s.clockwise = clockwise;
    return s;
  };
  struct Case {
    const char* name;
    Stroke stroke;
    bool circle;
  };
  const Case cases[] = {
      {"fast square, corners rounded", StrokeSynth::Square(style(300, 0.45f, 0.3f, 0.0f, false)), false},
      {"fast small square, corners rounded, stopped short", StrokeSynth::Square(style(160, 0.5f, 0.35f, -0.1f, true)), false},
      {"fast rectangle, corners rounded", StrokeSynth::Rectangle([&] { SynthStyle s = style(300, 0.5f, 0.3f, 0.0f, false); s.aspect = 1.2f; return s; }()), false},
      {"fast circle", StrokeSynth::Circle(style(300, 0.45f, 0.0f, 0.0f, false)), true},
      {"small fast circle stopped short", StrokeSynth::Circle(style(140, 0.5f, 0.0f, -0.15f, true)), true},
      {"slow circle run past its start", StrokeSynth::Circle(style(400, 2.0f, 0.0f, 0.1f, false)), true},
  };
  for (const Case& c : cases) {
    const StrokeVerdict v = scene.Draw({c.stroke});
    const bool fired = std::find(v.events.begin(), v.events.end(), "Circle") != v.events.end();
    EXPECT_EQ(fired, c.circle) << c.name << ": spread " << scene.Circle().RadiusSpread() << " straight " << scene.Circle().StraightShare();
  }
}

// Why a stroke was refused is readable in the scores, and the closing gap is a setting.
TEST_F(ShapeRecognizerTest, TheReasonForARefusalIsInTheScores) {
  engine::Screen::SetSize(1000, 1000);
  StrokeScene scene;
  ShapeRecognizerInput& shapes = scene.Shapes();
  using R = ShapeRecognizerInput::Refusal;
  SynthStyle s;
  s.size = 300.0f;
  s.jitter = 0.5f;
  SynthStyle shortBy = s;
  shortBy.overshoot = -0.2f;  // a fifth of the outline short
  SynthStyle farShort = s;
  farShort.overshoot = -0.4f;
  struct Case {
    const char* name;
    Stroke stroke;
    std::function<void(ShapeRecognizerInput&)> set;
    R refused;
  };
  const auto none = [](ShapeRecognizerInput&) {};
  const Case cases[] = {
      {"square a fifth short", StrokeSynth::Square(shortBy), none, R::None},
      {"square a fifth short, closing gap 0.1", StrokeSynth::Square(shortBy), [](ShapeRecognizerInput& r) { r._maxClosingGap = 0.1f; }, R::NotClosed},
      {"square two fifths short", StrokeSynth::Square(farShort), none, R::NotClosed},
      {"spiral", StrokeSynth::Spiral(s, 2.5f), none, R::TooManyTurns},
      {"star", StrokeSynth::Outline({{0.0f, 0.5f}, {0.12f, 0.15f}, {0.48f, 0.15f}, {0.19f, -0.06f}, {0.3f, -0.4f}, {0.0f, -0.19f}, {-0.3f, -0.4f},
                                     {-0.19f, -0.06f}, {-0.48f, 0.15f}, {-0.12f, 0.15f}},
                                    s, s.size, s.size),
       none, R::NotConvex},
      {"circle, circles switched off", StrokeSynth::Circle(s), [](ShapeRecognizerInput& r) { r.SetDetectCircles(false); }, R::ShapeSwitchedOff},
      {"tap", StrokeSynth::Tap(s), none, R::TooFewPoints},
  };
  const ShapeRecognizerInput defaults = shapes;
  for (const Case& c : cases) {
    shapes._maxClosingGap = defaults._maxClosingGap;
    shapes.SetDetectCircles(true);
    c.set(shapes);
    scene.Draw({c.stroke});
    EXPECT_EQ(shapes.LastScores().Refused, c.refused) << c.name << ": " << ShapeRecognizerInput::RefusalName(shapes.LastScores().Refused)
                                                      << ", gap " << shapes.LastScores().ClosingGap;
  }
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
