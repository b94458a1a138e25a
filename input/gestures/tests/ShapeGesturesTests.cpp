// The shape-drawing base (finger following, point spacing, caps, processing order), the
// circle and line recognisers and the template recogniser's own rules, driven through an
// input manager with scripted touches.

#include <algorithm>
#include <cmath>

#include "input/gestures/CircleGestureInput.h"
#include "input/gestures/LineGestureInput.h"
#include "input/gestures/ShapeRecognizerInput.h"
#include "input/gestures/tests/GestureTestSupport.h"
#include "input/gestures/tests/StrokeSynth.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Feeds scripted touches to the drawing recognisers and checks which strokes they keep, accept or
// refuse. The fixture adds the input manager before any recogniser, because a recogniser looks for
// it only when created. Touches advance the clock a frame at a time, which is what the draw times
// are measured by. Events go into one shared list, so their order can be compared, while results
// and scores are read from the recogniser afterwards.
class ShapeGesturesTest : public GestureTest {
 protected:
  ShapeGesturesTest() { AddManager(); }

  // Works for any gesture type that has the two drawing events. Handlers a test adds later can
  // write to the same list, which shows where a shape event falls between DrawStart and DrawEnd.
  template <class T>
  T& AddShape(const std::function<void(T&)>& edit = {}) {
    T& g = AddGesture<T>(edit);
    g.OnDrawStart() += [this](engine::Vector2) { lines.push_back("DrawStart"); };
    g.OnDrawEnd() += [this] { lines.push_back("DrawEnd"); };
    return g;
  }

  // The stroke must hold at least one point, since the first becomes the touch-down. The rest
  // become moves, and the lift adds no point of its own.
  void DrawStroke(const Stroke& s, int finger = 0) {
    Begin(finger, s.front());
    for (std::size_t i = 1; i < s.size(); ++i) Move(finger, s[i]);
    End(finger);
  }
};

// Leaves out the manager that the other fixture adds, so a recogniser can be created before one
// exists.
class ShapeWithoutManagerTest : public GestureTest {};

TEST_F(ShapeWithoutManagerTest, TheBaseLogsTheMissingManagerAndNeverDraws) {
  auto& line = AddGesture<LineGestureInput>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[LineGestureInput] Không tìm thấy InputManager trong scene!"));
  AddManager();  // too late: the recogniser looked at creation
  // Switching the component off and on does not make it look for the manager again.
  line.SetEnabled(false);
  line.SetEnabled(true);
  Begin(0, {100, 100});
  Move(0, {300, 100});
  End(0);
  EXPECT_EQ(line.PathPointCount(), 0);
}

TEST_F(ShapeGesturesTest, ATemplateMatchRaisesTheShapeThenItsOwnEventThenDrawEnd) {
  auto& shapes = AddShape<ShapeRecognizerInput>();
  shapes.OnShapeDetected() += [this](const ShapeMatchResult& r) { lines.push_back(std::string("Shape ") + ShapeTypeName(r.ShapeType)); };
  shapes.OnSquareDetected() += [this](const ShapeMatchResult&) { lines.push_back("Square"); };
  shapes.OnCircleDetected() += [this](const ShapeMatchResult&) { lines.push_back("Circle"); };
  Step(30);  // a clock that is not 0
  SynthStyle s;
  s.start = 0.3f;
  s.clockwise = true;
  DrawStroke(StrokeSynth::Square(s));
  EXPECT_EQ(Take(), (Lines{"DrawStart", "Shape Square", "Square", "DrawEnd"}));
  const ShapeMatchResult r = shapes.LastResult();
  EXPECT_EQ(r.ShapeType, ShapeType::Square);
  EXPECT_GE(r.Confidence, 0.8f);
  EXPECT_NEAR(r.Center.x, 500.0f, 10.0f);
  EXPECT_NEAR(r.Size.x, 300.0f, 2.0f);
  EXPECT_NEAR(r.Size.y, 300.0f, 2.0f);
  EXPECT_EQ(r.PointCount, shapes.PathPointCount());
  // The tolerance is a little over one frame (0.0167 s), while the 30 idle frames before the
  // stroke would add 0.5 s if they were counted.
  EXPECT_NEAR(r.DrawTime, 61.0f / 60.0f, 0.02f) << "from the touch-down to the lift";
}

TEST_F(ShapeGesturesTest, StrokesOfFewerThanTenPointsNeverMatchAndFewerThanThreeAreDropped) {
  auto& shapes = AddShape<ShapeRecognizerInput>();
  int matches = 0;
  shapes.OnShapeDetected() += [&](const ShapeMatchResult&) { ++matches; };
  // A triangle of 9 points: too few for a template (9 raw points, no event), and of 2: not
  // even processed (no DrawEnd).
  DrawStroke({{400, 400}, {450, 500}, {500, 600}, {550, 500}, {600, 400}, {550, 400}, {500, 400}, {450, 400}, {405, 400}});
  EXPECT_EQ(Take(), (Lines{"DrawStart", "DrawEnd"}));
  DrawStroke({{400, 400}, {450, 500}});
  // DrawStart is raised before the stroke's length can be known, so even a dropped stroke leaves
  // it in the list.
  EXPECT_EQ(Take(), (Lines{"DrawStart"}));
  EXPECT_EQ(matches, 0);
}

TEST_F(ShapeGesturesTest, MovesCloserThanTheSpacingAreDroppedAndTheCapCompletesWhileDown) {
  auto& line = AddShape<LineGestureInput>([](LineGestureInput& l) { l._maxPathPoints = 12; });
  int lineCount = 0;
  line.OnLineDetected() += [&](const ShapeMatchResult&) { ++lineCount; };
  Begin(0, {100, 500});
  Move(0, {104, 500});  // 4 px: under 0.005 of the 1000 px screen's side
  EXPECT_EQ(line.PathPointCount(), 1);
  // Eleven moves of 30 px join the touch-down point to make exactly 12. Reaching the cap does not
  // yet end the drawing.
  for (int i = 1; i <= 11; ++i) Move(0, {100.0f + 30.0f * static_cast<float>(i), 500.0f});
  EXPECT_EQ(line.PathPointCount(), 12);
  EXPECT_TRUE(line.IsDrawing());
  Move(0, {500, 500});  // the first kept move past the cap completes the drawing
  EXPECT_FALSE(line.IsDrawing());
  EXPECT_EQ(lineCount, 1);
  End(0);
  EXPECT_EQ(Take(), (Lines{"DrawStart", "DrawEnd"})) << "the lift finds no drawing";
}

TEST_F(ShapeGesturesTest, ASecondFingerIsIgnoredButRestartsTheDrawClock) {
  auto& line = AddShape<LineGestureInput>();
  Begin(0, {100, 500});
  for (int i = 1; i <= 20; ++i) {
    if (i == 10) Begin(1, {800, 800});
    Move(0, {100.0f + 15.0f * static_cast<float>(i), 500.0f});
  }
  End(1);
  EXPECT_TRUE(line.IsDrawing()) << "the second finger's lift does not complete";
  End(0);
  EXPECT_EQ(line.LastResult().ShapeType, ShapeType::Line);
  // Eleven moves and the lifts follow the second touch, about 0.2 s; counted from the first touch
  // it would be about 0.38 s.
  EXPECT_NEAR(line.LastResult().DrawTime, 12.0f / 60.0f, 0.02f) << "counted from the second touch";
}

TEST_F(ShapeGesturesTest, ACancelledFingerLeavesTheDrawingOpen) {
  auto& line = AddShape<LineGestureInput>();
  Begin(0, {100, 500});
  for (int i = 1; i <= 12; ++i) Move(0, {100.0f + 20.0f * static_cast<float>(i), 500.0f});
  // With 13 points the stroke is long enough to be processed, so the missing DrawEnd is due to the
  // cancel and not to its length.
  Cancel(0);
  EXPECT_TRUE(line.IsDrawing());
  EXPECT_EQ(Take(), (Lines{"DrawStart"}));
}

// Lines: the thin-stroke rule keeps a flat stroke's wobble small, the axis switches accept
// both directions of their axis, and the winding rule turns a zigzag away.
TEST_F(ShapeGesturesTest, LineTable) {
  struct Case {
    const char* name;
    float angle;
    float jitter;
    bool horizontalOnly, verticalOnly;
    bool expected;
    // Read only for rows that expect a line; the refused rows leave it at 0.
    float expectedAngle;
  };
  const Case cases[] = {
      {"flat, 1 px jitter", 0.0f, 1.0f, false, false, true, 0.0f},
      {"right to left, horizontal only", 180.0f, 1.0f, true, false, true, 180.0f},
      {"top to bottom, vertical only", -90.0f, 1.0f, false, true, true, -90.0f},
      {"steep, 2 px jitter", 80.0f, 2.0f, false, false, true, 80.0f},
      {"diagonal, horizontal only", 45.0f, 0.0f, true, false, false, 0.0f},
      {"flat, vertical only", 0.0f, 0.0f, false, true, false, 0.0f},
  };
  auto& line = AddShape<LineGestureInput>();
  for (const Case& c : cases) {
    line._horizontalOnly = c.horizontalOnly;
    line._verticalOnly = c.verticalOnly;
    int found = 0;
    // A named action, so that the same one can be removed after the stroke. It refers to this
    // row's counter, which is gone by the next row, while the recogniser is shared by all rows.
    engine::Action<const ShapeMatchResult&> count([&](const ShapeMatchResult&) { ++found; });
    line.OnLineDetected() += count;
    SynthStyle s;
    s.jitter = c.jitter;
    s.seconds = 0.6f;
    DrawStroke(StrokeSynth::Line(s, c.angle));
    line.OnLineDetected() -= count;
    EXPECT_EQ(found == 1, c.expected) << c.name;
    if (c.expected) {
      // Angles are compared round the circle: -179 against an expected 180 differs by 359, which
      // folds to 1 degree.
      const float off = std::fmod(std::fabs(line.LineAngle() - c.expectedAngle), 360.0f);
      EXPECT_LT(std::min(off, 360.0f - off), 3.0f) << c.name << ": " << line.LineAngle();
      EXPECT_NEAR(line.LineLength(), 300.0f, 8.0f) << c.name;
    }
  }
  // With both axis switches cleared, they cannot be what refuses the zigzag.
  line._horizontalOnly = line._verticalOnly = false;
  int zig = 0;
  line.OnLineDetected() += [&](const ShapeMatchResult&) { ++zig; };
  DrawStroke(StrokeSynth::Zigzag(SynthStyle{}, 4));
  EXPECT_EQ(zig, 0) << "a zigzag doubles back";
}

TEST_F(ShapeGesturesTest, LineLengthLimitsAreFractionsOfTheShorterScreenSide) {
  // On the 1000 px side this allows at most 200 px, so the 150 px stroke below fits between the
  // limits of 50 and 200.
  auto& line = AddShape<LineGestureInput>([](LineGestureInput& l) { l._maxLength = 0.2f; });
  SynthStyle s;
  s.size = 150.0f;
  s.seconds = 0.5f;
  EXPECT_EQ(LineGestureInput().LineStart(), engine::Vector2()) << "zero before the first line";
  DrawStroke(StrokeSynth::Line(s, 0.0f));
  EXPECT_EQ(line.LastResult().ShapeType, ShapeType::Line);
  // On a screen twice the size the same stroke is under a twentieth of the side... still
  // above it (0.05 x 2000 = 100 px), and the 0.2 limit is now 400 px.
  engine::Screen::SetSize(2000, 3000);
  // 350 px would break the earlier 200 px limit but is within the new one of 400, so accepting it
  // shows that the limits follow the current screen size.
  s.size = 350.0f;
  DrawStroke(StrokeSynth::Line(s, 0.0f));
  EXPECT_NEAR(line.LineLength(), 350.0f, 3.0f);
  s.size = 90.0f;
  DrawStroke(StrokeSynth::Line(s, 0.0f));
  // A refused stroke leaves the last accepted line's length in place, hence still 350.
  EXPECT_NEAR(line.LineLength(), 350.0f, 3.0f) << "90 px is under 0.05 of 2000 px";
}

TEST_F(ShapeGesturesTest, ACircleDrawnInAboutASecondCountsAndTheDirectionSwitchesHold) {
  struct Case {
    bool clockwise;
    bool requireCw, requireCcw;
    bool expected;
  };
  // The first two rows accept either way round when the switches allow it; the last two draw
  // against the required direction.
  const Case cases[] = {{false, false, false, true}, {true, true, false, true}, {false, true, false, false}, {true, false, true, false}};
  for (const Case& c : cases) {
    auto& circle = AddShape<CircleGestureInput>([&](CircleGestureInput& g) {
      g._requireClockwise = c.requireCw;
      g._requireCounterClockwise = c.requireCcw;
    });
    int found = 0;
    circle.OnCircleDetected() += [&](const ShapeMatchResult&) { ++found; };
    SynthStyle s;
    s.clockwise = c.clockwise;
    s.seconds = 1.0f;  // 60 points
    s.jitter = 1.5f;
    DrawStroke(StrokeSynth::Circle(s));
    EXPECT_EQ(found == 1, c.expected) << c.clockwise << c.requireCw << c.requireCcw;
    // Direction and coverage are checked for refused circles too: they are measured even when a
    // direction switch turns the stroke away.
    EXPECT_EQ(circle.WasClockwise(), c.clockwise);
    EXPECT_GE(circle.CoverageAngle(), 350.0f);
    if (c.expected) {
      EXPECT_NEAR(circle.LastResult().Size.x, 300.0f, 10.0f);
      EXPECT_NEAR(circle.LastResult().Center.y, 500.0f, 10.0f);
    }
    // Each row creates its own recogniser. Deactivating it keeps later strokes from reaching a
    // handler that refers to this row's counter.
    circle.Owner().SetActive(false);
  }
}

TEST_F(ShapeGesturesTest, CircleRadiusLimitsFollowTheScreen) {
  auto& circle = AddShape<CircleGestureInput>();
  int found = 0;
  circle.OnCircleDetected() += [&](const ShapeMatchResult&) { ++found; };
  SynthStyle s;
  s.size = 30.0f;  // radius 15 px: under 0.02 of 1000
  s.seconds = 0.6f;
  // Such a small outline, about 94 px round, yields few points once close moves are dropped. The
  // lower minimum leaves the radius to decide.
  circle._minCirclePoints = 10;
  DrawStroke(StrokeSynth::Circle(s));
  EXPECT_EQ(found, 0);
  engine::Screen::SetSize(500, 700);  // 0.02 of 500 is 10 px
  DrawStroke(StrokeSynth::Circle(s));
  EXPECT_EQ(found, 1);
}

TEST_F(ShapeGesturesTest, TemplateSwitchesThresholdsAndResampling) {
  auto& shapes = AddShape<ShapeRecognizerInput>();
  SynthStyle s;
  DrawStroke(StrokeSynth::Circle(s));
  EXPECT_EQ(shapes.LastResult().ShapeType, ShapeType::Circle);
  shapes.SetDetectCircles(false);
  s.start = 0.5f;
  DrawStroke(StrokeSynth::Circle(s));
  // Switching circles off does not stop them being scored, so the circle can still outscore the
  // square and keep the stroke from passing as one.
  EXPECT_GT(shapes.LastScores().Circle, shapes.LastScores().Square);
  // This is still the first stroke's result; a match as another shape would have replaced it.
  EXPECT_EQ(shapes.LastResult().ShapeType, ShapeType::Circle) << "switched off, a circle is still no square";
  shapes.SetDetectCircles(true);
  shapes._resamplePoints = 32;  // after creation: the templates no longer fit
  DrawStroke(StrokeSynth::Square(s));
  EXPECT_EQ(shapes.LastScores().Square, 0.0f);
  EXPECT_EQ(shapes.LastResult().ShapeType, ShapeType::Circle) << "kept from the last success";
  // Back at the count the templates were built with, so the next zero score comes from the scale
  // alone.
  shapes._resamplePoints = 64;
  shapes._normalizeScale = false;  // pixels against unit-box outlines
  DrawStroke(StrokeSynth::Square(s));
  EXPECT_EQ(shapes.LastScores().Square, 0.0f);
  // No expectation follows: this only runs adding and clearing a custom template.
  shapes.AddCustomTemplate("star", {{0, 0}, {1, 1}});
  shapes.ClearCustomTemplates();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
