// The line samples through drawn strokes: what each does with a recognised line, and the
// cases at its edges (direction bands, short, fast, curved and doubled-back strokes, anchors
// off the line's ends, points too close together).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/lines/LineSamples.h"
#include "samples/input/lines/LinesSamples.h"

namespace {

using namespace CoreModules::InputManager::Examples::LineGesture;
using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

// Binds the line catalogue's registration, so a test only passes the name a scene was registered
// under, such as "BasicLine" or "BridgeBuilder".
class Scene : public Samples::Testing::SampleScene {
 public:
  explicit Scene(const std::string& name) : SampleScene(&RegisterLinesSamples, name) {}
};

// About 62.35 px a world unit at the samples' depth of 10 (60 degree view, 720 px high).
constexpr float kPixelsPerUnit = 360.0f / (10.0f * 0.57735027f);

ShapeMatchResult Line(Vector2 centre, float length, float rotation) {
  ShapeMatchResult r;
  r.ShapeType = CoreModules::InputManagerSystem::ShapeType::Line;
  r.Confidence = 1.0f;
  r.Center = centre;
  r.Size = {length, 0.0f};
  r.Rotation = rotation;
  return r;
}

// One finger along the points, `frames` moves between neighbours.
SampleScript Polyline(const std::vector<Vector2>& points, int frames) {
  // Needs at least one point, as front() and back() are read unchecked, and `frames` of 1 or more,
  // or no moves are made between the points. The last step of each stretch has k equal to
  // `frames`, so the finger reaches every corner: three stretches at 10 frames give 30 moves.
  SampleScript s;
  s.Down(0, points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    for (int k = 1; k <= frames; ++k)
      s.Move(0, points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(k) / static_cast<float>(frames)));
  s.Up(0, points.back());
  return s;
}

// Angles are in degrees and screen y grows upwards. From 180 to 0 around (640, 360) with radius
// 200, the stroke starts at (440, 360), passes over (640, 560) and ends at (840, 360). `frames`
// must be above 0 because it is the divisor; 30 of them give 31 points, 6 degrees apart.
SampleScript Arc(Vector2 centre, float radius, float fromDeg, float toDeg, int frames) {
  std::vector<Vector2> points;
  for (int i = 0; i <= frames; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(frames)) * std::numbers::pi_v<float> / 180.0f;
    points.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
  }
  return Polyline(points, 1);
}

// --- BasicLineExample ---

TEST(BasicLineExampleTest, ALineIsDescribedAndItsSegmentClearedTwoSecondsAfterTheLastLine) {
  // Follows one scene through two lines, since what matters is how the second affects the text,
  // the segment and the pending clear left by the first.
  Scene scene("BasicLine");
  EXPECT_EQ(scene.Text("Info"), "Draw a straight line on screen...");
  auto& renderer = scene.On<engine::LineRenderer>("DebugLine");
  EXPECT_EQ(renderer.PositionCount(), 0);

  scene.Play(SampleScript().Drag({400, 360}, {880, 360}, 0.5f));
  EXPECT_EQ(scene.Text("Info"), "Line Detected!\nLength: 480.0px\nAngle: 0.0°\nConfidence: 100.0 %");
  ASSERT_EQ(renderer.PositionCount(), 2);
  // The stroke starts at x 400, 240 px left of the screen centre at 640, where the world's origin
  // lies: about -3.85 units.
  EXPECT_NEAR(renderer.GetPosition(0).x, -240.0f / kPixelsPerUnit, 0.01f);
  EXPECT_NEAR(renderer.GetPosition(1).x, 240.0f / kPixelsPerUnit, 0.01f);
  EXPECT_NEAR(renderer.GetPosition(1).z, 0.0f, 1e-4f);

  // A second, upward line 1.5 s later replaces the segment and withdraws the first clear.
  scene.Seconds(1.5f);
  scene.Play(SampleScript().Drag({640, 200}, {640, 500}, 0.5f));
  EXPECT_NE(scene.Text("Info").find("Angle: 90.0°"), std::string::npos) << scene.Text("Info");
  scene.Seconds(1.0f);  // past the first line's 2 s
  EXPECT_EQ(renderer.PositionCount(), 2);
  // The second stroke starts at y 200, 160 px below the centre. The first segment lay at height 0,
  // so this shows that the two points belong to the new line.
  EXPECT_NEAR(renderer.GetPosition(0).y, -160.0f / kPixelsPerUnit, 0.01f);
  EXPECT_EQ(scene.Text("Info").rfind("Line Detected!", 0), 0u);
  // Brings the time since the second line to 2.1 s, just past ClearDelay.
  scene.Seconds(1.1f);
  EXPECT_EQ(renderer.PositionCount(), 0);
  EXPECT_EQ(scene.Text("Info"), "Draw a straight line on screen...");
  scene.ExpectClean();
}

TEST(BasicLineExampleTest, DrawnStrokesAtTheRecognisersEdges) {
  // A case with a rotation expects a line at that angle; one with nullopt expects the stroke to
  // leave no trace in the sample.
  struct Case {
    const char* what;
    SampleScript stroke;
    std::optional<float> rotation;  // the reported angle, or no line
  };
  const std::vector<Case> cases = {
      {"right to left", SampleScript().Drag({880, 360}, {400, 360}, 0.5f), 180.0f},
      {"upwards", SampleScript().Drag({640, 160}, {640, 560}, 0.5f), 90.0f},
      {"downwards", SampleScript().Drag({640, 560}, {640, 160}, 0.5f), -90.0f},
      {"diagonal", SampleScript().Drag({500, 220}, {780, 500}, 0.5f), 45.0f},
      {"slow: three seconds for 120 px", SampleScript().Drag({500, 360}, {620, 360}, 3.0f), 0.0f},
      {"too short: 30 px", SampleScript().Drag({600, 360}, {630, 360}, 0.5f), std::nullopt},
      {"too few points: 400 px in four frames", SampleScript().Drag({400, 360}, {800, 360}, 4.0f / 60.0f), std::nullopt},
      {"curved: half a circle", Arc({640, 360}, 200, 180, 0, 30), std::nullopt},
      {"doubled back: a zigzag", Polyline({{400, 360}, {700, 380}, {450, 400}, {800, 420}}, 10), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case keeps an earlier case's line out of the probes and the text,
    // which the cases expecting no line rely on.
    Scene scene("BasicLine");
    scene.Play(c.stroke);
    const auto* line = scene.Probes().Last("LineDetected");
    // Compares presence with expectation in both directions. A failed ASSERT leaves the whole
    // test, so the remaining strokes are not tried.
    ASSERT_EQ(line != nullptr, c.rotation.has_value());
    if (!c.rotation) {
      EXPECT_EQ(scene.Text("Info"), "Draw a straight line on screen...");
      continue;
    }
    const float reported = scene.Find<LineGestureInput>().LastResult().Rotation;
    const float gap = std::fabs(reported - *c.rotation);
    // Takes the shorter way round the circle, because 180 and -180 are the same direction: a
    // reported -179.9 against 180 has a gap of 359.9, which becomes 0.1.
    EXPECT_LT(std::min(gap, 360.0f - gap), 0.5f) << reported;
  }
}

// --- SlashAttackController ---

TEST(SlashAttackControllerTest, ALongLineSpawnsATurnedEffectForOneSecondAndTriggersTheAnimator) {
  // Checks the effect and the animator from real strokes; the exact limits of length and direction
  // are left to the test with hand-made results.
  Scene scene("SlashAttack");
  auto& animator = scene.Find<engine::Animator>();
  scene.Play(SampleScript().Drag({600, 200}, {680, 520}, 0.5f));  // steep: a vertical slash
  ASSERT_NE(scene.Named("SlashEffect"), nullptr);
  // The ends (600, 200) and (680, 520) have their middle at (640, 360), the screen centre, so the
  // effect belongs at the world's origin.
  const Vector3 at = scene.Probes().Position("SlashEffect").value();
  EXPECT_NEAR(at.x, 0.0f, 0.01f);
  EXPECT_NEAR(at.y, 0.0f, 0.01f);
  // The effect is turned to the line's own angle, about 76 degrees here, and not snapped to the
  // vertical that the trigger stands for.
  EXPECT_NEAR(scene.Probes().EulerAngles("SlashEffect").value().z, std::atan2(320.0f, 80.0f) * 180.0f / std::numbers::pi_v<float>, 0.5f);
  // Gives the animator a frame to act on the trigger. The state must be read soon after, as a
  // slash state is 0.3 s long and then leads back to Idle.
  scene.Step();
  EXPECT_TRUE(animator.CurrentState().IsName("SlashVertical")) << animator.CurrentState().name;
  scene.Seconds(1.05f);
  EXPECT_EQ(scene.Named("SlashEffect"), nullptr) << "the effect lives 1 s";

  // 480 px to the left and 40 px up is about 175 degrees, within 45 of the x axis although it
  // points the other way.
  scene.Play(SampleScript().Drag({880, 300}, {400, 340}, 0.5f));  // leftwards: horizontal
  scene.Step();
  EXPECT_TRUE(animator.CurrentState().IsName("SlashHorizontal")) << animator.CurrentState().name;
  EXPECT_EQ(scene.Probes().Count("Slash"), 2);
  scene.ExpectClean();
}

// The bands are half open. Taken in 0..360, horizontal covers 0 up to 45, 135 up to 225 and 315 up
// to 360, and vertical covers the rest. A lower limit belongs to the band it opens: -135 is 225
// and vertical, while -135.1 is 224.9 and still horizontal. The minimum length is inclusive, so
// 100 px slashes and 99 px does not.
TEST(SlashAttackControllerTest, DirectionBandsAndTheShortestSlash) {
  struct Case {
    float length, rotation;
    const char* trigger;  // null: no slash
  };
  const std::vector<Case> cases = {
      {200, 0, "SlashHorizontal"},    {200, 44.9f, "SlashHorizontal"}, {200, 45, "SlashVertical"},
      {200, 134.9f, "SlashVertical"}, {200, 135, "SlashHorizontal"},   {200, 180, "SlashHorizontal"},
      {200, -180, "SlashHorizontal"}, {200, -135.1f, "SlashHorizontal"}, {200, -135, "SlashVertical"},
      {200, -90, "SlashVertical"},    {200, -45.1f, "SlashVertical"},  {200, -45, "SlashHorizontal"},
      {99, 0, nullptr},               {100, 0, "SlashHorizontal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " px at " << c.rotation);
    Scene scene("SlashAttack");
    scene.Find<SlashAttackController>().OnSlashDetected(Line({640, 360}, c.length, c.rotation));
    const auto* slash = scene.Probes().Last("Slash");
    ASSERT_EQ(slash != nullptr, c.trigger != nullptr);
    // The effect and the noted trigger must come together or not at all: a line that is too short
    // may not leave an effect behind.
    EXPECT_EQ(scene.Named("SlashEffect") != nullptr, c.trigger != nullptr);
    if (c.trigger) {
      EXPECT_EQ(slash->text, c.trigger);
    }
  }
}

// --- MagicRuneDrawer ---

TEST(MagicRuneDrawerTest, TheLinesDirectionPicksTheSpellAndShapesIt) {
  // The three strokes share one scene on purpose, so the final count also shows that a new spell
  // does not remove the earlier ones.
  Scene scene("MagicRunes");
  scene.Play(SampleScript().Drag({880, 360}, {400, 360}, 0.5f));  // leftwards
  EXPECT_EQ(scene.Probes().Last("Spell")->text, "FireWall");
  // The wall's width is a hundredth of the line's length in pixels: 480 px gives a scale of 4.8,
  // with the height left at 1.
  EXPECT_NEAR(scene.Probes().Scale("FireWall").value().x, 4.8f, 0.01f);
  EXPECT_NEAR(scene.Probes().Scale("FireWall").value().y, 1.0f, 1e-6f);
  // The line points at 180 degrees, yet the wall stays unturned; of the spells checked here, the
  // shard is the one that takes the line's angle.
  EXPECT_NEAR(scene.Probes().EulerAngles("FireWall").value().z, 0.0f, 1e-3f);

  scene.Play(SampleScript().Drag({780, 500}, {500, 220}, 0.5f));  // down-left: 225 degrees
  EXPECT_EQ(scene.Probes().Last("Spell")->text, "IceShard");
  EXPECT_NEAR(scene.Probes().EulerAngles("IceShard").value().z, 225.0f, 0.5f);
  EXPECT_NEAR(scene.Probes().Position("IceShard").value().x, 0.0f, 0.01f);

  scene.Play(SampleScript().Drag({640, 560}, {640, 160}, 0.5f));  // downwards: 270
  EXPECT_EQ(scene.Probes().Last("Spell")->text, "LightningBolt");
  EXPECT_EQ(scene.Probes().Count("Spell"), 3) << "spells stay";
  scene.ExpectClean();
}

// Horizontal is 0 up to 20, 160 up to 200 and 340 up to 360; vertical is 70 up to 110 and 250 up
// to 290; the gaps are diagonal. Negative rotations are brought into 0..360 first: -160.1 becomes
// 199.9 and casts a wall, -160 becomes 200 and casts a shard.
TEST(MagicRuneDrawerTest, DirectionBands) {
  struct Case {
    float rotation;
    const char* spell;
  };
  const std::vector<Case> cases = {
      {0, "FireWall"},        {19.9f, "FireWall"},      {20, "IceShard"},        {69.9f, "IceShard"},
      {70, "LightningBolt"},  {109.9f, "LightningBolt"}, {110, "IceShard"},       {160, "FireWall"},
      {180, "FireWall"},      {-180, "FireWall"},       {-160.1f, "FireWall"},   {-160, "IceShard"},
      {-110, "LightningBolt"}, {-90, "LightningBolt"},  {-70.1f, "LightningBolt"}, {-70, "IceShard"},
      {-20.1f, "IceShard"},   {-20, "FireWall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Scene scene("MagicRunes");
    scene.Find<MagicRuneDrawer>().CastSpell(Line({640, 360}, 200, c.rotation));
    ASSERT_NE(scene.Probes().Last("Spell"), nullptr);
    EXPECT_EQ(scene.Probes().Last("Spell")->text, c.spell);
  }
  // The two direction tests take angles already in 0..360, so the bands near the top of the circle
  // are asked for directly here.
  EXPECT_TRUE(MagicRuneDrawer::IsHorizontal(340.0f));
  EXPECT_FALSE(MagicRuneDrawer::IsHorizontal(339.9f));
  EXPECT_TRUE(MagicRuneDrawer::IsVertical(250.0f));
  EXPECT_FALSE(MagicRuneDrawer::IsVertical(290.0f));
}

// --- BridgeBuilder ---

TEST(BridgeBuilderTest, ALineFromAnchorToAnchorSpansThem) {
  Scene scene("BridgeBuilder");
  // The anchors stand at x -4 and 4, which puts them at about 391 and 889 px on the screen.
  const float leftX = 640.0f - 4.0f * kPixelsPerUnit;
  const float rightX = 640.0f + 4.0f * kPixelsPerUnit;
  // From the 3D anchor to the 2D one: the bridge does not care which end came first.
  scene.Play(SampleScript().Drag({rightX, 360}, {leftX, 360}, 0.5f));
  ASSERT_EQ(scene.Probes().Count("Bridge"), 1);
  // The length is the distance between the anchors' positions, 8 units, and the bridge sits at
  // their middle.
  EXPECT_NEAR(scene.Probes().Scale("Bridge").value().x, 8.0f, 0.01f);
  EXPECT_NEAR(scene.Probes().Position("Bridge").value().x, 0.0f, 0.01f);
  // The bridge points from the first end's anchor to the second's.
  EXPECT_NEAR(scene.Probes().EulerAngles("Bridge").value().z, 180.0f, 0.5f);
  scene.ExpectClean();
}

// Each end needs an anchor of its own. The limit is the default 50 px, so an end 45 px off still
// connects and one 60 px off does not; two ends that find the same anchor build nothing.
TEST(BridgeBuilderTest, AnchorsMustLieNearBothEndsAndDiffer) {
  const float leftX = 640.0f - 4.0f * kPixelsPerUnit;
  const float rightX = 640.0f + 4.0f * kPixelsPerUnit;
  struct Case {
    const char* what;
    float from, to;  // screen x of the line's ends, at y 360
    bool built;
  };
  // The right anchor's collider is grown to 3 units (about 94 px each side of its centre), so
  // the ray hits it well off its position; only the distance on screen decides.
  const std::vector<Case> cases = {
      {"on both anchors", leftX, rightX, true},
      {"45 px short of the right anchor", leftX, rightX - 45, true},
      {"60 px short of the right anchor", leftX, rightX - 60, false},
      {"both ends on the left anchor", leftX - 20, leftX + 20, false},
      {"the right end on a rock of another layer", leftX, 640, false},
      {"the left end on nothing", leftX + 150, rightX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("BridgeBuilder");
    scene.On<engine::BoxCollider>("AnchorRight").SetSize({3, 3, 3});
    scene.Step(3);  // the queries see the grown collider once physics stepped
    // Centre and length are worked out so that the ends fall on `from` and `to`. With rotation 0
    // this needs `from` left of `to`, which holds in each case.
    scene.Find<BridgeBuilder>().TryBuildBridge(Line({(c.from + c.to) / 2.0f, 360}, c.to - c.from, 0.0f));
    EXPECT_EQ(scene.Probes().Count("Bridge"), c.built ? 1 : 0);
    scene.Step();
    EXPECT_EQ(scene.Named("Bridge") != nullptr, c.built);
  }
}

TEST(BridgeBuilderTest, AnchorsOnOnePointBuildNothing) {
  Scene scene("BridgeBuilder");
  // Calls the building step directly: equal points have no direction to turn the bridge to and no
  // length to stretch it over.
  scene.Find<BridgeBuilder>().BuildBridge({1, 2, 0}, {1, 2, 0});
  EXPECT_EQ(scene.Probes().Count("Bridge"), 0);
  scene.Step();
  EXPECT_EQ(scene.Named("Bridge"), nullptr);
  scene.ExpectClean();
}

// --- LineVisualizer ---

TEST(LineVisualizerTest, ThePathIsDrawnWhileHeldAndReplacedByTheSegment) {
  // The path and the fitted segment share one renderer, so the test follows its point count and
  // colour through holding, release and the next press.
  Scene scene("LineVisualizer");
  auto& viz = scene.Find<LineVisualizer>();
  auto& renderer = scene.On<engine::LineRenderer>("Path");
  EXPECT_FLOAT_EQ(renderer.style.startWidth, 0.1f);
  EXPECT_FLOAT_EQ(renderer.style.endWidth, 0.1f);

  // The last argument keeps the finger down after the drag, so the state during drawing can be
  // checked before the separate release below.
  scene.Play(SampleScript().Drag({400, 360}, {880, 360}, 0.5f, 0, false));
  EXPECT_TRUE(viz.IsDrawing());
  // 480 px in half a second is about 16 px a frame at 60 frames a second, well over the minimum
  // spacing, so the moves are kept; 20 is a loose lower bound.
  EXPECT_GT(renderer.PositionCount(), 20);
  EXPECT_EQ(renderer.PositionCount(), static_cast<int>(viz.CurrentPoints().size()));
  EXPECT_EQ(renderer.style.startColor, engine::Color(1, 1, 1, 1));

  scene.Play(SampleScript().Up(0, {880, 360}));
  EXPECT_FALSE(viz.IsDrawing());
  ASSERT_EQ(renderer.PositionCount(), 2);
  EXPECT_EQ(renderer.style.endColor, engine::Color(0, 1, 0, 1));
  EXPECT_NEAR(renderer.GetPosition(0).x, -240.0f / kPixelsPerUnit, 0.01f);
  EXPECT_NEAR(renderer.GetPosition(1).x, 240.0f / kPixelsPerUnit, 0.01f);
  EXPECT_GT(viz.CurrentPoints().size(), 20u) << "the path is kept until the next press";

  // A new press drops the old path and the segment, starts again with the pressed point alone and
  // returns to the drawing colour.
  scene.Play(SampleScript().Down(0, {100, 100}));
  EXPECT_EQ(viz.CurrentPoints().size(), 1u);
  EXPECT_EQ(renderer.PositionCount(), 1);
  EXPECT_EQ(renderer.style.startColor, engine::Color(1, 1, 1, 1));
  scene.ExpectClean();
}

// Spacing is measured from the last kept point, not the last pointer position. With 5 px steps
// from 300, 305 is skipped, 310 kept, 315 skipped and 320 kept, which makes 3 points with the
// first. Measured from the previous move, no 5 px step would ever count.
TEST(LineVisualizerTest, PointsCloserThanATenthOfAUnitAreSkipped) {
  struct Case {
    const char* what;
    float stepPixels;
    int moves;
    std::size_t points;
  };
  // A tenth of a unit is about 6.2 px: 5 px steps keep every second point, 7 px steps all.
  const std::vector<Case> cases = {
      {"press and release without moving", 0.0f, 0, 1},
      {"5 px steps", 5.0f, 4, 3},
      {"7 px steps", 7.0f, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("LineVisualizer");
    SampleScript s;
    s.Down(0, {300, 300});
    for (int i = 1; i <= c.moves; ++i) s.Move(0, {300 + c.stepPixels * static_cast<float>(i), 300});
    s.Up(0);
    scene.Play(s);
    EXPECT_EQ(scene.Find<LineVisualizer>().CurrentPoints().size(), c.points);
    // These strokes are at most 21 px long, too short to be recognised, so the renderer still
    // holds the path and not a two-point segment.
    EXPECT_EQ(scene.On<engine::LineRenderer>("Path").PositionCount(), static_cast<int>(c.points));
  }
}

// --- all samples ---

struct SampleCase {
  const char* scene;
  // Returns the sample as a plain component, which is enough to switch it on and off without
  // knowing its type.
  std::function<engine::Component&(Scene&)> sample;
  // Passes a result straight to the sample's own handler, past the recogniser.
  std::function<void(Scene&, const ShapeMatchResult&)> handle;
  const char* note;  // what a handled line notes
};

// The shared tests below run over this table, so a sample added here is held to the same rules on
// disabling and on unusable lines.
std::vector<SampleCase> AllSamples() {
  return {
      {"BasicLine", [](Scene& s) -> engine::Component& { return s.Find<BasicLineExample>(); },
       [](Scene& s, const ShapeMatchResult& r) { s.Find<BasicLineExample>().HandleLineDetected(r); }, "LineDetected"},
      {"SlashAttack", [](Scene& s) -> engine::Component& { return s.Find<SlashAttackController>(); },
       [](Scene& s, const ShapeMatchResult& r) { s.Find<SlashAttackController>().OnSlashDetected(r); }, "Slash"},
      {"MagicRunes", [](Scene& s) -> engine::Component& { return s.Find<MagicRuneDrawer>(); },
       [](Scene& s, const ShapeMatchResult& r) { s.Find<MagicRuneDrawer>().CastSpell(r); }, "Spell"},
      {"BridgeBuilder", [](Scene& s) -> engine::Component& { return s.Find<BridgeBuilder>(); },
       [](Scene& s, const ShapeMatchResult& r) { s.Find<BridgeBuilder>().TryBuildBridge(r); }, "Bridge"},
      {"LineVisualizer", [](Scene& s) -> engine::Component& { return s.Find<LineVisualizer>(); },
       [](Scene& s, const ShapeMatchResult& r) { s.Find<LineVisualizer>().OnLineDetected(r); }, nullptr},
  };
}

TEST(LineSamplesTest, ADisabledSampleIgnoresLinesAndListensAgainWhenEnabled) {
  for (const SampleCase& c : AllSamples()) {
    // The path view notes nothing that could be counted, so it is left out here.
    if (!c.note) continue;
    SCOPED_TRACE(c.scene);
    Scene scene(c.scene);
    // One stroke suits every sample: it is horizontal, about 499 px long and so over the slash
    // minimum, and ends on both bridge anchors.
    const float leftX = 640.0f - 4.0f * kPixelsPerUnit, rightX = 640.0f + 4.0f * kPixelsPerUnit;
    const SampleScript line = SampleScript().Drag({leftX, 360}, {rightX, 360}, 0.5f);
    engine::Component& sample = c.sample(scene);
    sample.SetEnabled(false);
    scene.Play(line);
    EXPECT_EQ(scene.Probes().Count(c.note), 0);
    sample.SetEnabled(true);
    scene.Play(line);
    // Exactly one: the stroke drawn while disabled is not made up for later, and enabling again
    // does not leave the handler attached twice.
    EXPECT_EQ(scene.Probes().Count(c.note), 1);
  }
}

TEST(LineSamplesTest, ALineWithoutLengthOrWithANonFiniteValueIsLoggedAndIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Zero length, a NaN rotation, a NaN centre and a negative length, so both the length and the
  // finite check are exercised.
  const std::vector<ShapeMatchResult> bad = {Line({640, 360}, 0.0f, 0.0f), Line({640, 360}, 200.0f, nan),
                                             Line({nan, 360}, 200.0f, 0.0f), Line({640, 360}, -5.0f, 0.0f)};
  for (const SampleCase& c : AllSamples()) {
    SCOPED_TRACE(c.scene);
    Scene scene(c.scene);
    const auto* renderer = scene.Run().Runtime().FindFirst<engine::LineRenderer>();
    // Scenes without a line renderer count as 0 before and after. For the path view, which has no
    // note, this comparison is what shows that no segment was drawn.
    const int pointsBefore = renderer ? renderer->PositionCount() : 0;
    for (const ShapeMatchResult& r : bad) c.handle(scene, r);
    scene.Step();
    if (c.note) {
      EXPECT_EQ(scene.Probes().Count(c.note), 0);
    }
    EXPECT_EQ(renderer ? renderer->PositionCount() : 0, pointsBefore);
    int warnings = 0;
    for (const auto& e : scene.Probes().LogEntries())
      if (e.message.find("Ignored a line without length or with a non-finite value") != std::string::npos) ++warnings;
    // One warning for each bad result, so none is dropped silently or reported twice.
    EXPECT_EQ(warnings, static_cast<int>(bad.size()));
    scene.ExpectClean();
  }
}

}  // namespace
