/*
 * Checks that an anchor captured from a camera pose can be placed again from the same pose, and
 * that the depth scale acts on its depth alone. Capture divides the depth by the scale and
 * placement multiplies it back, so the two must undo each other. The last test covers the scale
 * worked out from two view angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "feel/contracts/ForegroundAnchor.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Quorvel::Feel::ForegroundAnchor;

float Distance(const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude(); }

TEST(ForegroundAnchorTest, CaptureStoresThePivotInTheCameraFrameAtDepthScaleOne) {
  const Vector3 camera(1, 5, -10);
  const Quaternion rotation = Quaternion::Euler(20, 30, 0);
  const Vector3 pivot(2, 1, -3);
  const Vector3 probe(2, 1.6f, -2.2f);
  const ForegroundAnchor a = ForegroundAnchor::Capture(camera, rotation, pivot, probe, 1.0f, 0.8f);
  ASSERT_TRUE(a.IsSet);
  EXPECT_NEAR(Distance(Vector3(camera + rotation * a.LocalPosition), pivot), 0.0f, 1e-5f);
  EXPECT_NEAR(Distance(a.ProbeWorldOffset, Vector3(probe - pivot)), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(a.MinProbeWorldY, 0.8f);
  EXPECT_NEAR(Distance(a.PivotAt(camera, rotation, 1.0f), pivot), 0.0f, 1e-5f);

  // Captured after a placement at depth scale 2, the authored depth comes back.
  const ForegroundAnchor placed = ForegroundAnchor::Capture(camera, rotation, a.PivotAt(camera, rotation, 2.0f), probe, 2.0f, 0.8f);
  // The pivot was placed at twice its depth and captured with scale 2, so the division restores
  // the first depth. Without it the anchor would drift further at each capture.
  EXPECT_NEAR(Distance(placed.LocalPosition, a.LocalPosition), 0.0f, 1e-5f);
  const ForegroundAnchor zeroK = ForegroundAnchor::Capture(camera, rotation, pivot, probe, 0.0f, 0.8f);
  // A scale of 0 is raised to 1e-4, making the depth 10,000 times larger; the tolerance is one
  // part in a million of that.
  EXPECT_NEAR(zeroK.LocalPosition.z, a.LocalPosition.z / 1e-4f, std::fabs(a.LocalPosition.z) * 1e-2f)
      << "k at least 1e-4";
}

TEST(ForegroundAnchorTest, DepthScaleTouchesOnlyTheDepthOfASetAnchor) {
  const ForegroundAnchor a({1, -2, 6}, {0, 0.5f, 1}, 0.8f);
  const ForegroundAnchor b = a.WithDepthScale(0.5f);
  EXPECT_EQ(b.LocalPosition, Vector3(1, -2, 3));
  EXPECT_EQ(b.ProbeWorldOffset, a.ProbeWorldOffset);
  EXPECT_TRUE(b.IsSet);
  // 6 x 1e-4, as scales of 0 and below are raised to 1e-4; the anchor stays in front of the
  // camera.
  EXPECT_FLOAT_EQ(a.WithDepthScale(0).LocalPosition.z, 6e-4f) << "never by 0";
  EXPECT_FLOAT_EQ(a.WithDepthScale(-3).LocalPosition.z, 6e-4f);
  // Given a depth while still unset, so that a wrongly applied scale of 2 would show as 10.
  ForegroundAnchor unset = ForegroundAnchor::None;
  unset.LocalPosition = Vector3(0, 0, 5);
  EXPECT_EQ(unset.WithDepthScale(2).LocalPosition, Vector3(0, 0, 5)) << "an unset anchor is returned unchanged";
  EXPECT_EQ(a.Scaled(2), Vector3(1, -2, 12));
  // With no rotation this is the camera plus the scaled position: y is 1 - 2 = -1 and z is 6 x 0.5
  // = 3.
  EXPECT_EQ(a.PivotAt(Vector3(0, 1, 0), Quaternion::identity(), 0.5f), Vector3(1, -1, 3));
}

TEST(ForegroundAnchorTest, ScaleForIsTheRatioOfHalfAngleTangents) {
  struct Case {
    float neutral, render, expected;
  };
  // Half of the neutral 40 degrees, in radians; the tangent is the numerator of each expected
  // ratio.
  const float t20 = std::tan(20.0f * 0.017453292f);
  const Case cases[] = {
      {40, 40, 1.0f},
      {40, 50, t20 / std::tan(25.0f * 0.017453292f)},
      {40, 0, t20 / 1e-4f},                               // clamped to 0.01 degrees, then the floor
      {40, 200, t20 / std::tan(89.5f * 0.017453292f)},   // clamped to 179 degrees
  };
  for (const Case& c : cases) {
    // The tolerance is relative because the expected ratios run from about 0.003 to about 3640.
    EXPECT_NEAR(ForegroundAnchor::ScaleFor(c.neutral, c.render), c.expected, c.expected * 1e-4f) << c.render;
  }
  // tan 20 / tan 25 = 0.364 / 0.466: a wider view needs a smaller depth to keep the same size on
  // screen.
  EXPECT_NEAR(ForegroundAnchor::ScaleFor(40, 50), 0.78f, 0.005f);
}

}  // namespace
