/*
 * Checks the value types and projection arithmetic that the framing policies rest on. Contexts
 * clamp their inputs, solutions carry a field of view, offset and pitch, and the projection turns
 * a world box into tangents that are divided by the lens to give half-frame units, where -1 and 1
 * are the screen edges. The expected values come from simple boxes in front of a camera at the
 * origin, so they can be redone by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "feel/framing/FramingContext.h"
#include "feel/framing/FramingProjection.h"
#include "feel/framing/FramingSolution.h"

namespace {

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;
using namespace Quorvel::Feel;

constexpr float Deg2Rad = 0.017453292519943295f;

TEST(FramingMathTest, ContextRaisesAspectsAndClampsTheReferenceView) {
  // Zero and negative aspects both become 0.05 and 500 degrees becomes 179, so later divisions and
  // tangents stay finite.
  const FramingContext c(0.0f, -1.0f, 500.0f, SafeFrame::Full, false, Bounds(), Vector3(), Quaternion());
  EXPECT_FLOAT_EQ(c.Aspect, 0.05f);
  EXPECT_FLOAT_EQ(c.ReferenceAspect, 0.05f);
  EXPECT_FLOAT_EQ(c.ReferenceVerticalFov, 179.0f);
  EXPECT_FALSE(c.Foreground.IsSet);
  EXPECT_TRUE(c.CanMoveCamera);
  // Minus infinity stands for no fire floor: any muzzle height is above it.
  EXPECT_TRUE(std::isinf(c.FireFloorY) && c.FireFloorY < 0);
  EXPECT_FALSE(c.Footing.IsSet);
  EXPECT_TRUE(FramingContext(0.4f, 0.46f, 40, SafeFrame::Full, false, Bounds(), Vector3(), Quaternion())
                  .IsTallerThanReference());
  EXPECT_FALSE(FramingContext(0.5f, 0.46f, 0.0f, SafeFrame::Full, false, Bounds(), Vector3(), Quaternion())
                   .IsTallerThanReference());
}

TEST(FramingMathTest, SolutionsCompareWithinTolerancesAndTurnThePitchAboutX) {
  const FramingSolution a(40.0f, {0, 1, 2}, 5.0f);
  // Differences of 0.0009 degrees and 0.0002 units pass, while 0.002 degrees and 0.001 units below
  // do not.
  EXPECT_TRUE(a.Matches(FramingSolution(40.0009f, {0, 1.0002f, 2}, 5.0009f)));
  EXPECT_FALSE(a.Matches(a.WithFov(40.002f)));
  EXPECT_FALSE(a.Matches(a.WithOffset({0, 1.001f, 2})));
  EXPECT_FALSE(a.Matches(FramingSolution(40.0f, {0, 1, 2})));
  EXPECT_FLOAT_EQ(FramingSolution::Unset.VerticalFov, 0.0f);

  const Quaternion authored = Quaternion::Euler(0, 30, 0);
  const Quaternion turned = a.RotationFrom(authored);
  // Positive pitch tilts the view down: forward gains a negative y.
  EXPECT_LT((turned * Vector3::forward()).y, -0.08f);
  // A pitch this small counts as none, so the authored rotation comes back.
  EXPECT_EQ(FramingSolution(40.0f, {}, 0.00005f).RotationFrom(authored), authored);

  EXPECT_NEAR(FramingSolution(40.0f, {}).HorizontalFov(1.0f), 40.0f, 1e-4f);
  EXPECT_NEAR(FramingSolution(40.0f, {}).HorizontalFov(0.0f),
              2.0f * std::atan(0.05f * std::tan(20 * Deg2Rad)) / Deg2Rad, 1e-4f);
}

TEST(FramingMathTest, TanHalfAndItsInverseStayFinite) {
  // Zero is raised to 0.01 degrees, whose half is 8.73e-5 radians, so dividing by the result is
  // possible.
  EXPECT_FLOAT_EQ(FramingProjection::TanHalf(0.0f), std::tan(8.726646e-5f));
  // Without the cap, half of 200 degrees would lie past 90 and the tangent would turn negative.
  EXPECT_FLOAT_EQ(FramingProjection::TanHalf(200.0f), FramingProjection::TanHalf(179.0f));
  EXPECT_NEAR(FramingProjection::TanHalf(90.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(FramingProjection::FovFromTanHalf(1.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(FramingProjection::FovFromTanHalf(-3.0f), 2.0f * std::atan(1e-4f) / Deg2Rad, 1e-6f);
  EXPECT_FLOAT_EQ(FramingProjection::ToHalfFrame(0.25f), -0.5f);
  EXPECT_FLOAT_EQ(FramingProjection::ToViewport(-0.5f), 0.25f);
}

TEST(FramingMathTest, ProjectionSeesOnlyCornersInFrontOfTheCamera) {
  const Vector3 camera(0, 0, 0);
  const Quaternion look;  // along +z
  // Sizes are full extents: the box spans x ±1, y ±2 and z 9 to 11. The extremes come from the
  // near face at depth 9, while the mean depth covers all corners: (4 * 9 + 4 * 11) / 8 = 10.
  const ProjectedBox front = FramingProjection::Project(Bounds({0, 0, 10}, {2, 4, 2}), camera, look);
  EXPECT_EQ(front.Counted, 8);
  EXPECT_FLOAT_EQ(front.MaxX, 1.0f / 9.0f);
  EXPECT_FLOAT_EQ(front.MinY, -2.0f / 9.0f);
  EXPECT_FLOAT_EQ(front.NearDepth, 9.0f);
  EXPECT_FLOAT_EQ(front.MeanDepth, 10.0f);
  EXPECT_NEAR(front.Top(0.5f), 2.0f / 9.0f / 0.5f, 1e-6f);
  // The horizontal half-extent is the tangent times the aspect, 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(front.Right(0.5f, 0.5f), 1.0f / 9.0f / 0.25f, 1e-6f);

  const ProjectedBox behind = FramingProjection::Project(Bounds({0, 0, -10}, {2, 2, 2}), camera, look);
  EXPECT_FALSE(behind.IsValid());
  // An invalid box must read as zeros. Infinite starting extremes left in place would make this
  // sum NaN.
  EXPECT_EQ(behind.MinX + behind.MaxX + behind.MinY + behind.MaxY + behind.NearDepth + behind.MeanDepth, 0.0f);

  // Straddling the camera plane: only the four far corners count.
  const ProjectedBox straddle = FramingProjection::Project(Bounds({0, 0, 1}, {2, 2, 4}), camera, look);
  // The box spans z -1 to 3. Dividing by the negative depths would mirror those corners, so they
  // are dropped.
  EXPECT_EQ(straddle.Counted, 4);
  EXPECT_FLOAT_EQ(straddle.NearDepth, 3.0f);
  EXPECT_FLOAT_EQ(straddle.MaxY, 1.0f / 3.0f);

  // A turned camera: the box to its right lies straight ahead.
  const ProjectedBox turned =
      FramingProjection::Project(Bounds({10, 0, 0}, {2, 2, 2}), camera, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(turned.Counted, 8);
  EXPECT_NEAR(turned.MeanDepth, 10.0f, 1e-4f);
  EXPECT_NEAR(turned.MinX + turned.MaxX, 0.0f, 1e-5f);
}

TEST(FramingMathTest, PoseOfMovesInTheAuthoredAxes) {
  const FramingContext c(0.5f, 0.46f, 40, SafeFrame::Full, false, Bounds(), Vector3(1, 2, 3),
                         Quaternion::Euler(0, 90, 0));
  // With a yaw of 90 degrees the camera's forward is world +x, so moving 2 forward takes (1, 2, 3)
  // to (3, 2, 3).
  EXPECT_NEAR(Vector3(FramingProjection::PoseOf(c, {0, 0, 2}) - Vector3(3, 2, 3)).magnitude(), 0.0f, 1e-5f);
  const FramingSolution pitched(40, {}, 10.0f);
  EXPECT_EQ(FramingProjection::RotationOf(c, pitched), pitched.RotationFrom(c.CameraRotation));
}

}  // namespace
