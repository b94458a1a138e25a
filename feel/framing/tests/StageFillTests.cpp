/*
 * Tests the stage-fill policy, which zooms, shifts and tilts the camera so the stage fills the
 * screen without breaking the cannon and safe-frame rules. Diagnose returns a verdict with the
 * solution, the zoom reached and flags for the rules that limited it. Tests take a context from
 * the shared scene, adjust a fresh settings object, and either read the verdict or project the
 * stage through the solution to measure its edges. The last test runs the whole standard chain
 * over the listed screens and several stage sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "feel/framing/FramingPolicyFactory.h"
#include "feel/framing/StageFillFovPolicy.h"
#include "FramingScene.h"

namespace {

using namespace FramingScene;

constexpr float NoFloor = -std::numeric_limits<float>::infinity();

// Each call makes new defaults, so a test can edit its settings without touching another's.
std::shared_ptr<StageFillSettings> Settings() { return std::make_shared<StageFillSettings>(); }

StageFillFovPolicy Policy(std::shared_ptr<StageFillSettings> s) {
  // The numbers are those given to ClampFovPolicy elsewhere, but in a different order: there it is
  // 30, 52, 3, 24, 32.
  return StageFillFovPolicy(std::move(s), 24, 32, 3, 30, 52);
}

const FramingSolution Start(40.0f, Vector3());

TEST(StageFillTest, ResolvedValuesKeepLineAndTopInOrder) {
  StageFillSettings s;
  s.contentLine = 0.2f;
  // The line has a floor of 0.36, and the top then resolves to 0.41, 0.05 above it, so the two
  // cannot cross.
  EXPECT_FLOAT_EQ(s.ResolvedLine(), 0.36f);
  s.topLimit = 0.3f;
  EXPECT_FLOAT_EQ(s.ResolvedTop(), 0.41f);
  s.widthFillOut = 0.5f;
  EXPECT_FLOAT_EQ(s.ResolvedWidthFillOut(), 0.72f);
  s.minZoom = 3.0f;
  // The minimum of 3 exceeds the default maximum of 2, so the pair is swapped rather than leaving
  // an empty range.
  EXPECT_FLOAT_EQ(s.ResolvedMinZoom(), 2.0f);
  EXPECT_FLOAT_EQ(s.ResolvedMaxZoom(), 3.0f);
}

TEST(StageFillTest, ZoomInIsDollyAloneAndZoomOutIsHalfDollyHalfLens) {
  for (float zoom : {0.64f, 1.6f}) {
    auto s = Settings();
    // Equal limits pin the zoom, so the split between dolly and lens can be checked exactly;
    // turning tilt off keeps the pitch from altering the result.
    s->minZoom = s->maxZoom = zoom;
    s->maxExtraPitch = 0;
    const FramingContext c = Context(0.5f, SafeFrame::Full, Content(), StageFooting::None);
    const float depth0 =
        FramingProjection::Project(c.Focus, c.CameraPosition, c.CameraRotation).MeanDepth;
    const StageFillVerdict v = Policy(s).Diagnose(c, Start);
    ASSERT_TRUE(v.Solved);
    EXPECT_FLOAT_EQ(v.Zoom, zoom);
    if (zoom < 1) {
      // Zooming out splits the factor evenly: sqrt(0.64) = 0.8, so the lens tangent and the depth
      // each grow by 1 / 0.8 = 1.25. From a depth of about 30 the camera backs off by about 7.5.
      EXPECT_NEAR(FramingProjection::TanHalf(v.Solution.VerticalFov), FramingProjection::TanHalf(40) * 1.25f, 1e-4f);
      EXPECT_NEAR(v.Solution.LocalOffset.z, -depth0 * 0.25f, 1e-3f);
    } else {
      EXPECT_NEAR(v.Solution.VerticalFov, 40.0f, 1e-3f);
      // Zooming in leaves the lens alone and divides the depth: 30 / 1.6 = 18.7, so the camera
      // moves in by about 11.2.
      EXPECT_NEAR(v.Solution.LocalOffset.z, depth0 - depth0 / 1.6f, 1e-3f);
    }
  }
}

TEST(StageFillTest, SmallStageReachesTheLargestZoomAndAHugeOneIsUnsolvable) {
  const StageFillFovPolicy policy = Policy(Settings());
  const StageFillVerdict small =
      policy.Diagnose(Context(0.5f, SafeFrame::Full, Bounds({0, 2.5f, 30}, {1, 1, 1}),
                             StageFooting(Bounds({0, 1, 30}, {1, 2, 1}))),
                     Start);
  EXPECT_TRUE(small.Solved);
  EXPECT_FLOAT_EQ(small.Zoom, 2.0f);
  // The flags must equal MaxZoom exactly: no other rule stopped the zoom.
  EXPECT_EQ(small.Limit, StageFillLimit::MaxZoom);

  const StageFillVerdict huge =
      policy.Diagnose(Context(0.5f, SafeFrame::Full, Content(120, 4), Feet(120)), Start);
  // Solved says that a placement was made, not that it obeys the rules; Unsolvable marks that even
  // the smallest zoom, 0.45, breaks one. Callers need to look at both.
  EXPECT_TRUE(huge.Solved);
  EXPECT_FLOAT_EQ(huge.Zoom, 0.45f);
  EXPECT_TRUE(HasAny(huge.Limit, StageFillLimit::Unsolvable));
  EXPECT_TRUE(HasAny(huge.Limit, StageFillLimit::Width));
  // The smallest zoom's placement is applied all the same.
  EXPECT_GT(huge.Solution.VerticalFov, 40.0f);
  EXPECT_LT(huge.Solution.LocalOffset.z, 0.0f);
}

TEST(StageFillTest, MissingInputsPassTheSolutionThrough) {
  const StageFillFovPolicy policy = Policy(Settings());
  // Every part is nonzero, so a pass-through that dropped the offset or pitch would show.
  const FramingSolution in(41.0f, {0.5f, 0.5f, 0.5f}, 2.0f);
  FramingContext noFocus = Context(0.5f, SafeFrame::Full, Content(), Feet());
  noFocus.HasFocus = false;
  FramingContext fixedCamera = Context(0.5f, SafeFrame::Full, Content(), Feet());
  fixedCamera.CanMoveCamera = false;
  const FramingContext noCannon = Context(0.5f, SafeFrame::Full, Content(), Feet(), ForegroundAnchor::None);
  const FramingContext behind = Context(0.5f, SafeFrame::Full, Bounds({0, 7, -40}, {2, 2, 2}), Feet());
  // This box is centred on the camera itself, so what lies in front of it is too close to frame.
  const FramingContext tooNear = Context(0.5f, SafeFrame::Full, Bounds(CameraPosition, {0.4f, 0.4f, 0.4f}), Feet());
  for (const FramingContext& c : {noFocus, fixedCamera, noCannon, behind, tooNear}) {
    const StageFillVerdict v = policy.Diagnose(c, in);
    EXPECT_FALSE(v.Solved);
    EXPECT_FLOAT_EQ(v.Zoom, 1.0f);
    EXPECT_EQ(v.Limit, StageFillLimit::None);
    EXPECT_TRUE(v.Solution.Matches(in));
  }
  auto optional = Settings();
  optional->requireForegroundAnchor = false;
  // The context refused above is solved once the anchor is optional, which shows the missing
  // cannon was the only obstacle.
  EXPECT_TRUE(Policy(optional).Diagnose(noCannon, in).Solved);
  auto off = Settings();
  off->enabled = false;
  EXPECT_FALSE(Policy(off).Diagnose(Context(0.5f, SafeFrame::Full, Content(), Feet()), in).Solved);
}

TEST(StageFillTest, FootModePutsTheFeetAGapAboveTheMuzzle) {
  const FramingContext c = Context(0.5f, SafeFrame::Full, Content(), Feet());
  const StageFillVerdict v = Policy(Settings()).Diagnose(c, Start);
  ASSERT_TRUE(v.Solved);
  ASSERT_FALSE(HasAny(v.Limit, StageFillLimit::Unsolvable)) << static_cast<int>(v.Limit) << " " << v.Zoom;
  const float tan = FramingProjection::TanHalf(v.Solution.VerticalFov);
  // The ratio of the 40-degree tangent to the current one tells the probe how much the lens has
  // widened, so the muzzle is placed for the lens in use.
  const float k = FramingProjection::TanHalf(40.0f) / tan;
  const Quaternion view = FramingProjection::RotationOf(c, v.Solution);
  // The feet belong 0.2 half-frame units above the muzzle. The checks below bound them on both
  // sides: under the line by no more than the tolerance, and within 0.01 of it.
  const float line = c.Foreground.ProbeScreenY(view, k, tan) + 0.2f;
  const Edges feet = Measure(c, v.Solution, c.Footing.Bounds);
  EXPECT_GE(feet.bottom, line - StageFillFovPolicy::FootTolerance - 1e-4f);
  EXPECT_NEAR(feet.bottom, line, 0.01f);

  // Without a footing the content's bottom goes on the content line instead.
  const FramingContext noFeet = Context(0.5f, SafeFrame::Full, Content(), StageFooting::None);
  const StageFillVerdict b = Policy(Settings()).Diagnose(noFeet, Start);
  ASSERT_TRUE(b.Solved);
  // A line at 0.44 of the screen height is 2 * 0.44 - 1 = -0.12 in half-frame units.
  EXPECT_NEAR(Measure(noFeet, b.Solution, noFeet.Focus).bottom, FramingProjection::ToHalfFrame(0.44f), 0.01f);
}

TEST(StageFillTest, AMuzzleThatCannotClearTheFireFloorBacksTheSearchOff) {
  // The floor is at 30 while the camera starts at y 7 with the cannon below it, so no zoom lets
  // the muzzle clear it and the search ends with both flags set.
  const StageFillVerdict v =
      Policy(Settings()).Diagnose(Context(0.5f, SafeFrame::Full, Content(), Feet(), Cannon(), 30.0f), Start);
  EXPECT_TRUE(HasAny(v.Limit, StageFillLimit::MuzzleFloor));
  EXPECT_TRUE(HasAny(v.Limit, StageFillLimit::Unsolvable));
}

TEST(StageFillTest, NoExtraPitchKeepsTheIncomingPitch) {
  auto s = Settings();
  s->maxExtraPitch = 0;
  const FramingSolution in(40.0f, Vector3(), 3.0f);
  // A low line that lifting alone cannot reach.
  s->anchor = StageFillAnchor::Bottom;
  s->contentLine = 0.36f;
  // With no fire floor the muzzle height cannot limit the result, leaving the content line to
  // drive the lift and tilt.
  const StageFillVerdict v = Policy(s).Diagnose(Context(0.5f, SafeFrame::Full, Content(), Feet(), Cannon(), NoFloor), in);
  ASSERT_TRUE(v.Solved);
  EXPECT_FLOAT_EQ(v.Solution.Pitch, 3.0f);
  // With tilting allowed the same stage may tilt, never beyond the limit.
  s->maxExtraPitch = 12;
  const StageFillVerdict t = Policy(s).Diagnose(Context(0.5f, SafeFrame::Full, Content(), Feet(), Cannon(), NoFloor), in);
  EXPECT_GE(t.Solution.Pitch, 3.0f);
  // The limit counts from the incoming pitch: 3 + 12 = 15.
  EXPECT_LE(t.Solution.Pitch, 15.0f + 1e-4f);
}

// Every screen shape: the standard chain keeps the stage inside the safe frame, and the
// stage fills it up to the rule that stopped the zoom.
TEST(StageFillTest, EveryScreenShapeFramesTheStageInsideTheSafeFrameAndFillsIt) {
  auto config = std::make_shared<CameraFramingConfig>();
  // The notched screen loses 84 and 96 of its 2340 pixels, 0.036 and 0.041, so the HUD's 0.08
  // decides the top on every screen here.
  config->hudInsetTop = 0.08f;
  const auto chain = FramingPolicyFactory::Create(config);
  for (const Screen& screen : Screens) {
    for (const Bounds& content : {Content(), Content(2, 2), Content(9, 10)}) {
      SCOPED_TRACE(screen.name);
      SCOPED_TRACE(content.size().x);
      const SafeFrame safe =
          config->ResolveSafeFrame(SafeFrame::FromScreen(screen.safeArea, screen.width, screen.height));
      const FramingContext c = Context(screen.width / screen.height, safe, content, Feet(content.size().x));
      // An unset start is enough because the chain's first stage sets the field of view.
      const FramingSolution s = chain->Apply(c, FramingSolution::Unset);
      const Edges e = Measure(c, s, content);
      // Corners behind the camera are left out of the edges, so the checks below mean something
      // only when all eight are counted.
      ASSERT_EQ(e.counted, 8);
      constexpr float Tol = 0.002f;
      EXPECT_GE(e.left, FramingProjection::ToHalfFrame(safe.MinX()) - Tol);
      EXPECT_LE(e.right, FramingProjection::ToHalfFrame(safe.MaxX()) + Tol);
      EXPECT_GE(e.bottom, FramingProjection::ToHalfFrame(safe.MinY()) - Tol);
      EXPECT_LE(e.top, FramingProjection::ToHalfFrame(safe.MaxY()) + Tol);

      // The chain's result has also passed the focus fit and the clamp. The fill targets are
      // therefore judged on the stage-fill verdict alone, and the safe frame on the final
      // solution.
      const StageFillVerdict v = FramingPolicyFactory::DiagnoseStageFill(config, c);
      ASSERT_TRUE(v.Solved);
      EXPECT_FALSE(HasAny(v.Limit, StageFillLimit::Unsolvable));
      const StageFillSettings& fill = config->stageFill;
      // A stage that only ran into the largest zoom may be too small to touch any edge.
      if (v.Limit == StageFillLimit::MaxZoom) continue;
      // Stopped by a rule: the stage touches that rule's edge (the fill's target).
      const Edges f = Measure(c, v.Solution, content);
      // Zooming in and zooming out have separate width targets, so the verdict's zoom selects
      // which one applies.
      const float band = (v.Zoom >= 1 ? fill.widthFill : fill.ResolvedWidthFillOut());
      // Half-frame units span 2 across the screen: a fill of 0.6 on a full-width frame asks for
      // 1.2, or 1.18 with the slack. Touching the right safe edge counts too.
      const bool fillsWidth = f.right - f.left >= band * 2.0f * (safe.MaxX() - safe.MinX()) - 0.02f ||
                              f.right >= FramingProjection::ToHalfFrame(safe.MaxX()) - 0.02f;
      const bool fillsHeight = f.top >= FramingProjection::ToHalfFrame(std::min(fill.ResolvedTop(), safe.MaxY())) - 0.02f;
      // Rules about the cannon and the feet can stop the zoom before the stage reaches its width
      // or height target, so they count as a valid reason.
      const bool heldByCannon = HasAny(v.Limit, StageFillLimit::Clearance | StageFillLimit::MuzzleFloor |
                                                    StageFillLimit::FootGap | StageFillLimit::HardBottom);
      EXPECT_TRUE(fillsWidth || fillsHeight || heldByCannon) << static_cast<int>(v.Limit) << " zoom " << v.Zoom;
    }
  }
}

}  // namespace
