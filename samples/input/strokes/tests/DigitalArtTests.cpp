// The pressure brush and tilt shading: pen strokes through the router, and the pressure,
// tilt, spacing, smoothing and pool rules on handed-in pen records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "samples/input/strokes/DigitalArtSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures::DigitalArt;
using strokestest::Scene;
using strokestest::Vector2;

// Stands for a pen that gives no reading. NaN compares false with every number, so a plain clamp
// would let it through into widths and opacities.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// A right angle in radians. As a tilt it means an upright pen, with 0 lying flat; as a direction
// it should turn a mark by 90 degrees.
constexpr float kRight = std::numbers::pi_v<float> / 2.0f;

// The defaults are a pen at full pressure lying flat. Passing false as the last argument turns the
// same record into a finger, which both controllers have to ignore.
StylusData Pen(Vector2 at, float pressure = 1.0f, float tilt = 0.0f, float direction = 0.0f, bool stylus = true) {
  StylusData d;
  d.IsStylus = stylus;
  d.ScreenPosition = at;
  d.Pressure = pressure;
  d.TiltAngle = tilt;
  d.TiltDirection = direction;
  return d;
}

// A missing object gives -1 instead of 0, so it cannot pass for an empty container.
int Children(engine::Object* o) { return o ? o->Transform().childCount() : -1; }

// The width is 0.02 + 0.18 times the pressure: 0.25 gives 0.065 and 0.5 gives 0.11. The eight
// expected widths therefore follow the path's pressures, which rise from 0 to 1, hold for one
// sample and fall back to 0.
TEST(PressureBrushControllerTest, APenStrokeThroughTheRouterIsOneLineWhoseWidthFollowsEachPressure) {
  Scene scene("StylusPressureBrush");
  auto& brush = scene.Find<PressureBrushController>();
  scene.Play(CoreModules::InputManagerSystem::Examples::Strokes::PenPath(8));
  ASSERT_EQ(Children(brush.LinesContainer()), 1);
  const auto* line = brush.LinesContainer()->Transform().GetChild(0)->Owner().GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->style.widthCurve.has_value());
  const auto& keys = line->style.widthCurve->keys();
  const float expected[] = {0.02f, 0.065f, 0.11f, 0.155f, 0.2f, 0.2f, 0.11f, 0.02f};
  // Both sizes are asserted before the loop, which would otherwise index past the end when a point
  // is missing.
  ASSERT_EQ(keys.size(), 8u);
  ASSERT_EQ(line->PositionCount(), 8);
  for (std::size_t i = 0; i < 8; ++i) {
    // Keys are spread by point number and not by distance drawn, so the third of eight points has
    // its key at 2/7.
    EXPECT_NEAR(keys[i].time, static_cast<float>(i) / 7.0f, 1e-6f) << i;
    EXPECT_NEAR(keys[i].value, expected[i], 1e-6f) << i;
  }
  EXPECT_TRUE(line->style.startColor == engine::Color(0, 0, 0, 1));
  EXPECT_EQ(brush.CurrentLine(), nullptr) << "the lift ends the stroke, the line stays";
  scene.ExpectClean();
}

TEST(PressureBrushControllerTest, PressureWidthsOnePointStrokesFingersAndClearing) {
  Scene scene("StylusPressureBrush");
  auto& brush = scene.Find<PressureBrushController>();
  struct Case {
    float pressure, width;
  };
  const Case cases[] = {{0.0f, 0.02f}, {1.0f, 0.2f}, {1.5f, 0.2f}, {-0.5f, 0.02f}, {0.5f, 0.11f}, {kNaN, 0.02f}};
  for (const Case& c : cases) {
    brush.HandleStylusDown(Pen({300, 300}, c.pressure));
    ASSERT_EQ(brush.CurrentWidths().size(), 1u);
    EXPECT_NEAR(brush.CurrentWidths().back(), c.width, 1e-6f) << c.pressure;
    // A stroke of one point: one point and one key at time 0.
    const engine::LineRenderer* line = brush.CurrentLine();
    // The pointer is checked before the curve behind it is read, because a brush without a stroke
    // has a null current line.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 1);
    ASSERT_EQ(line->style.widthCurve->keys().size(), 1u);
    EXPECT_EQ(line->style.widthCurve->keys()[0].time, 0.0f);
    brush.HandleStylusUp(Pen({300, 300}));
  }
  EXPECT_EQ(Children(brush.LinesContainer()), 6) << "each down is a line of its own";
  // A finger neither starts, extends nor ends a stroke.
  brush.HandleStylusDown(Pen({300, 300}, 1.0f, 0.0f, 0.0f, false));
  // The last case's stroke was already lifted, so a line found here could only have been started
  // by the finger.
  EXPECT_EQ(brush.CurrentLine(), nullptr);
  brush.HandleStylusDown(Pen({300, 300}));
  brush.HandleStylusUpdate(Pen({600, 300}, 1.0f, 0.0f, 0.0f, false));
  brush.HandleStylusUp(Pen({600, 300}, 1.0f, 0.0f, 0.0f, false));
  ASSERT_NE(brush.CurrentLine(), nullptr);
  // The finger moved 300 pixels away, far enough to add a point if it were a pen, and its lift
  // left the pen's stroke open. The seventh line is that open stroke, after the six from the
  // cases.
  EXPECT_EQ(brush.CurrentLine()->PositionCount(), 1);
  EXPECT_EQ(Children(brush.LinesContainer()), 7);
  brush.ClearAllStrokes();
  // One frame is run so that the removal of the line objects has taken effect before the children
  // are counted.
  scene.Step();
  EXPECT_EQ(Children(brush.LinesContainer()), 0);
  EXPECT_EQ(brush.CurrentLine(), nullptr);
  brush.HandleStylusUpdate(Pen({700, 300}));
  EXPECT_TRUE(brush.CurrentPoints().empty()) << "no stroke after clearing until the next down";
  scene.ExpectClean();
}

// The mean is taken over raw positions, not over points already smoothed. In screen terms the
// stored points are (300, 300), (350, 300), (400, 320) and (500, 320); the last one no longer
// includes p0, as the window holds three.
TEST(PressureBrushControllerTest, SmoothingAveragesTheLastThreeAcceptedPositionsAndDroppedSamplesNeverCount) {
  Scene scene("StylusPressureBrush");
  auto& brush = scene.Find<PressureBrushController>();
  // Converts with the brush's own mapping, so the expected values do not depend on where the
  // camera stands.
  auto world = [&](Vector2 p) { return brush.GetWorldPosition(p); };
  const Vector2 p0{300, 300}, p1{400, 300}, p3{500, 360}, p4{600, 300};
  brush.HandleStylusDown(Pen(p0));
  brush.HandleStylusUpdate(Pen(p1));
  // Next to the stored (smoothed) point, the screen midpoint of p0 and p1: dropped.
  brush.HandleStylusUpdate(Pen((p0 + p1) * 0.5f + Vector2(1, 0)));
  // If the dropped sample had entered the window, this point would be a mean of p1, the dropped
  // position and p3, and the third expected value would not match.
  brush.HandleStylusUpdate(Pen(p3));
  brush.HandleStylusUpdate(Pen(p4));
  const std::vector<engine::Vector3> expected = {world(p0), (world(p0) + world(p1)) / 2.0f,
                                                 (world(p0) + world(p1) + world(p3)) / 3.0f,
                                                 (world(p1) + world(p3) + world(p4)) / 3.0f};
  ASSERT_EQ(brush.CurrentPoints().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT(engine::Vector3::Distance(brush.CurrentPoints()[i], expected[i]), 1e-4f) << i;
  brush.HandleStylusUp(Pen(p4));
  // A window of 0 (or less) keeps the newest position: raw points, never a mean of nothing.
  brush._smoothingSamples = 0;
  brush.HandleStylusDown(Pen(p0));
  brush.HandleStylusUpdate(Pen(p4));
  ASSERT_EQ(brush.CurrentPoints().size(), 2u);
  EXPECT_LT(engine::Vector3::Distance(brush.CurrentPoints()[1], world(p4)), 1e-4f);
  // Without smoothing the raw positions are kept.
  brush._smoothPoints = false;
  brush.HandleStylusDown(Pen(p0));
  brush.HandleStylusUpdate(Pen(p1));
  EXPECT_LT(engine::Vector3::Distance(brush.CurrentPoints()[1], world(p1)), 1e-4f);
}

TEST(TiltShadingControllerTest, APenStrokeThroughTheRouterStampsMarksShadedByPressureAndTilt) {
  Scene scene("TiltShading");
  auto& shading = scene.Find<TiltShadingController>();
  EXPECT_EQ(shading.PoolCount(), 50);
  scene.Play(CoreModules::InputManagerSystem::Examples::Strokes::PenPath(8));
  const float pressures[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.5f, 0.0f};
  ASSERT_EQ(shading.ActiveShadings().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    const engine::SpriteRenderer* mark = shading.ActiveShadings()[i].Get();
    ASSERT_NE(mark, nullptr);
    const float t = static_cast<float>(i) / 7.0f;  // the path's tilt runs flat to upright
    EXPECT_NEAR(mark->Transform().localScale().x, 0.5f + 1.5f * t, 1e-4f) << i;
    EXPECT_NEAR(mark->color.a, pressures[i] * (0.1f + 0.7f * t), 1e-4f) << i;
    EXPECT_NEAR(mark->Transform().eulerAngles().z, 90.0f * t, 1e-2f) << i;
    EXPECT_TRUE(mark->Owner().ActiveSelf());
  }
  // The eight marks came out of the pool of 50 and were not created anew.
  EXPECT_EQ(shading.PoolCount(), 42);
  scene.ExpectClean();
}

// Tilt sets the scale from 0.5 to 2 and the opacity from 0.1 to 0.8, and pressure multiplies the
// opacity. Half tilt at full pressure gives 1.25 and 0.45.
TEST(TiltShadingControllerTest, TiltAndPressureGiveScaleAndOpacitySpacingPoolAndRanges) {
  Scene scene("TiltShading");
  auto& shading = scene.Find<TiltShadingController>();
  struct Case {
    float tilt, pressure, scale, alpha;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.5f, 0.1f},           // lying flat
      {kRight, 1.0f, 2.0f, 0.8f},         // upright
      {2.0f * kRight, 0.5f, 2.0f, 0.4f},  // past upright: clamped
      {kRight / 2.0f, 1.0f, 1.25f, 0.45f},
      {-1.0f, 1.0f, 0.5f, 0.1f},
      {kRight, 0.0f, 2.0f, 0.0f},  // no pressure, no ink
      {kRight, 1.5f, 2.0f, 0.8f},  // a pressure above 1 inks no more than 1
      {kNaN, kNaN, 0.5f, 0.0f},    // no readings at all
  };
  // Each case is stamped 100 pixels further right, so the last of the eight marks is at x 800 and
  // x itself ends at 900.
  float x = 100.0f;
  for (const Case& c : cases) {
    shading.HandleStylusDown(Pen({x, 300}, c.pressure, c.tilt, kRight));
    x += 100.0f;
    const engine::SpriteRenderer* mark = shading.ActiveShadings().back().Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->Transform().localScale().x, c.scale, 1e-5f) << c.tilt;
    EXPECT_NEAR(mark->color.a, c.alpha, 1e-5f) << c.tilt;
    EXPECT_NEAR(mark->Transform().eulerAngles().z, 90.0f, 1e-2f);
    // A record full of NaN must not spread into the mark's position.
    EXPECT_TRUE(std::isfinite(mark->Transform().position().x));
  }
  const std::size_t stamped = shading.ActiveShadings().size();
  // Closer than 0.1 to the last mark: nothing; a finger: nothing.
  const engine::Vector3 last = shading.GetWorldPosition({x - 100.0f, 300});
  // Moves right one pixel at a time while the next pixel is still closer than 0.1, and so ends at
  // the furthest pixel that has to be refused.
  Vector2 near{x - 100.0f, 300};
  while (engine::Vector3::Distance(shading.GetWorldPosition(near + Vector2(1, 0)), last) < 0.1f) near.x += 1.0f;
  shading.HandleStylusUpdate(Pen(near));
  EXPECT_EQ(shading.ActiveShadings().size(), stamped);
  // This spot is far from the last mark, so the spacing rule cannot be what refuses these two
  // records; only their being a finger can.
  shading.HandleStylusUpdate(Pen({900, 500}, 1.0f, 0.0f, 0.0f, false));
  shading.HandleStylusDown(Pen({900, 500}, 1.0f, 0.0f, 0.0f, false));
  EXPECT_EQ(shading.ActiveShadings().size(), stamped);
  // The pool of 50 runs out at the 51st mark, which is a new copy.
  while (shading.ActiveShadings().size() < 50) shading.HandleStylusDown(Pen({640, 360}));
  // The marks up to 50 were all stamped at one spot. A pen coming down is thus not held to the
  // spacing that an update has to keep, or the loop would not end.
  EXPECT_EQ(shading.PoolCount(), 0);
  EXPECT_EQ(Children(shading.ShadingContainer()), 50);
  shading.HandleStylusDown(Pen({640, 360}));
  EXPECT_EQ(Children(shading.ShadingContainer()), 51);
  // Copied before clearing, because clearing empties the list it comes from. The mark itself is
  // switched off and kept, which is why the handle can still be followed afterwards.
  const auto first = shading.ActiveShadings().front();
  shading.ClearAllShading();
  EXPECT_TRUE(shading.ActiveShadings().empty());
  EXPECT_EQ(shading.PoolCount(), 51);
  EXPECT_FALSE(first.Get()->Owner().ActiveSelf());
  shading.HandleStylusDown(Pen({640, 360}));
  EXPECT_TRUE(shading.ActiveShadings().front() == first) << "back into the pool in list order";
  // The ranges' own rules.
  shading.SetScaleRange(0.0f, -1.0f);
  EXPECT_FLOAT_EQ(shading._minScale, 0.1f);
  EXPECT_FLOAT_EQ(shading._maxScale, 0.1f);
  shading.SetOpacityRange(-1.0f, 2.0f);
  EXPECT_FLOAT_EQ(shading._minOpacity, 0.0f);
  EXPECT_FLOAT_EQ(shading._maxOpacity, 1.0f);
  scene.ExpectClean();
}

}  // namespace
