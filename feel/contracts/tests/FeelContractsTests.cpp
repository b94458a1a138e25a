/*
 * Checks the small value types passed to the camera framing: screen insets, the stage's foot box
 * and the foreground anchor. Each test builds its values directly and compares them with
 * hand-worked numbers, with most weight on clamping, unset values and degenerate input. The anchor
 * is also checked against itself, by reaching the same probe point along two routes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "feel/contracts/ForegroundAnchor.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/ICameraFramingPose.h"
#include "feel/contracts/SafeFrame.h"
#include "feel/contracts/StageFooting.h"

namespace {

using namespace Quorvel::Feel;

TEST(FeelContractsTest, SafeFrameClampsEachInset) {
  // One value for each path through the clamp: below 0, above 0.45, in range, and NaN, which fails
  // the comparison with 0 and so becomes 0.
  const SafeFrame f(-0.1f, 0.5f, 0.2f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(f.Left, 0.0f);
  EXPECT_FLOAT_EQ(f.Right, 0.45f);
  EXPECT_FLOAT_EQ(f.Bottom, 0.2f);
  EXPECT_FLOAT_EQ(f.Top, 0.0f);
  // Insets are never negative, so a sum of 0 proves that all four are 0.
  EXPECT_FLOAT_EQ(SafeFrame::Full.Left + SafeFrame::Full.Right + SafeFrame::Full.Bottom + SafeFrame::Full.Top, 0.0f);
}

TEST(FeelContractsTest, BuiltFromValuesTheRecordsAreSetAndTheirNonesAreNot) {
  const StageFooting footing(engine::Bounds({0, 1, 0}, {4, 2, 4}));
  EXPECT_TRUE(footing.IsSet);
  // The second argument of the box is its full size, not its half size.
  EXPECT_EQ(footing.Bounds.size(), engine::Vector3(4, 2, 4));
  EXPECT_FALSE(StageFooting::None.IsSet);

  const ForegroundAnchor anchor({0, -1, 5}, {0, 0.5f, 1}, 0.2f);
  EXPECT_TRUE(anchor.IsSet);
  EXPECT_FLOAT_EQ(anchor.MinProbeWorldY, 0.2f);
  EXPECT_FALSE(ForegroundAnchor::None.IsSet);
  EXPECT_EQ(ForegroundAnchor::None.LocalPosition, engine::Vector3::zero());
}

TEST(FeelContractsTest, SafeFrameFromScreenGivesInsetsAndClampsThem) {
  // A 1080 x 2340 phone with a home bar of 96 px and a notch of 84 px.
  const SafeFrame phone = SafeFrame::FromScreen(engine::Rect(0, 96, 1080, 2160), 1080, 2340);
  EXPECT_FLOAT_EQ(phone.Left, 0.0f);
  EXPECT_FLOAT_EQ(phone.Right, 0.0f);
  // 96 / 2340 = 0.0410 at the bottom; above the rectangle 2340 - 96 - 2160 = 84 px remain, and 84
  // / 2340 = 0.0359.
  EXPECT_NEAR(phone.Bottom, 0.041f, 0.0005f);
  EXPECT_NEAR(phone.Top, 0.036f, 0.0005f);
  EXPECT_FLOAT_EQ(phone.MinY(), phone.Bottom);
  EXPECT_FLOAT_EQ(phone.MaxY(), 1.0f - phone.Top);
  EXPECT_FALSE(phone.IsFull());

  // The rectangle starts 20 px left of the screen and ends at 1180, 100 px past its right edge, so
  // both side fractions are negative and clamp to 0.
  const SafeFrame wide = SafeFrame::FromScreen(engine::Rect(-20, 0, 1200, 1000), 1080, 1920);
  EXPECT_FLOAT_EQ(wide.Left, 0.0f);
  EXPECT_FLOAT_EQ(wide.Right, 0.0f);
  // 920 / 1920 is 0.479, so the expected value is the 0.45 limit.
  EXPECT_NEAR(wide.Top, 920.0f / 1920.0f > 0.45f ? 0.45f : 920.0f / 1920.0f, 1e-6f);

  // Degenerate screens or rectangles frame the whole screen.
  for (const auto& [rect, w, h] : {std::tuple{engine::Rect(0, 0, 1, 500), 1080.0f, 1920.0f},
                                   std::tuple{engine::Rect(0, 0, 500, 500), 1.0f, 1920.0f},
                                   std::tuple{engine::Rect(0, 0, 500, 500), 1080.0f, 0.0f}}) {
    // A size of exactly 1 is already refused, and a screen height of 0 is caught before it can
    // divide.
    EXPECT_TRUE(SafeFrame::FromScreen(rect, w, h).IsFull());
  }
}

TEST(FeelContractsTest, SafeFrameUnionMatchesAndText) {
  const SafeFrame a(0.1f, 0.0f, 0.05f, 0.2f);
  const SafeFrame b(0.0f, 0.3f, 0.1f, 0.1f);
  // Side by side the larger inset wins: 0.1, 0.3, 0.1 and 0.2. The result therefore equals neither
  // input.
  const SafeFrame u = a.Union(b);
  EXPECT_TRUE(u.Matches(SafeFrame(0.1f, 0.3f, 0.1f, 0.2f), 1e-6f));
  EXPECT_FALSE(u.Matches(a, 0.002f));
  // The left insets differ by 0.0019, just under the epsilon; the comparison is strict.
  EXPECT_TRUE(a.Matches(SafeFrame(0.1019f, 0.0f, 0.05f, 0.2f), 0.002f));
  // Three decimals at most, with trailing zeros dropped: 0.0410256 prints as 0.041 and 0 as plain
  // 0.
  EXPECT_EQ(SafeFrame(0.1f, 0.0f, 0.0410256f, 0.45f).ToString(), "L0.1 R0 B0.041 T0.45");
}

TEST(FeelContractsTest, FootingsMatchByFlagThenByBox) {
  const StageFooting a(engine::Bounds({0, 1, 0}, {4, 2, 4}));
  // A shift of 0.005 gives a squared distance of 2.5e-5, under 1e-4; the next box's 0.5 gives
  // 0.25, far over it.
  const StageFooting near(engine::Bounds({0.005f, 1, 0}, {4, 2, 4}));
  const StageFooting far(engine::Bounds({0.5f, 1, 0}, {4, 2, 4}));
  const StageFooting bigger(engine::Bounds({0, 1, 0}, {5, 2, 4}));
  EXPECT_TRUE(a.Matches(near));
  EXPECT_FALSE(a.Matches(far));
  EXPECT_FALSE(a.Matches(bigger));
  EXPECT_FALSE(a.Matches(StageFooting::None));
  // Filling in the box leaves the flag false, so this still counts as unset and the box is not
  // compared.
  StageFooting unsetWithBox;
  unsetWithBox.Bounds = a.Bounds;
  EXPECT_TRUE(unsetWithBox.Matches(StageFooting::None));
}

TEST(FeelContractsTest, AnchorProbeFollowsTheCameraAndItsScreenHeightNeverDividesByZero) {
  const engine::Quaternion rotation = engine::Quaternion::Euler(15, 0, 0);
  const engine::Vector3 camera(0, 6, -12);
  const ForegroundAnchor anchor({0, -1.5f, 4}, {0, 0.4f, 0.6f}, 0.5f);
  const engine::Vector3 probe = anchor.ProbeAt(camera, rotation, 0.8f);
  // The probe offset is added in world axes: it does not turn with the camera or stretch with the
  // depth scale.
  EXPECT_NEAR(engine::Vector3(probe - anchor.PivotAt(camera, rotation, 0.8f) - anchor.ProbeWorldOffset).magnitude(), 0.0f,
              1e-5f);
  // The probe seen from the camera is where the world probe is.
  const engine::Vector3 local = anchor.ProbeLocal(rotation, 0.8f);
  // Turning the local probe back by the rotation and adding the camera position must land on the
  // world probe.
  EXPECT_NEAR(engine::Vector3(camera + rotation * local - probe).magnitude(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(anchor.ProbeDepth(rotation, 0.8f), local.z);
  EXPECT_NEAR(anchor.ProbeScreenY(rotation, 0.8f, 0.5f), local.y / local.z / 0.5f, 1e-5f);

  // The probe lies at depth -2, behind the camera. The divisor is held at 0.05, giving 1 / 0.05 /
  // 0.5 = 40 instead of a flipped sign.
  const ForegroundAnchor behind({0, 1, -2}, {0, 0, 0}, 0.0f);
  EXPECT_FLOAT_EQ(behind.ProbeScreenY(engine::Quaternion(), 1.0f, 0.5f), 1.0f / 0.05f / 0.5f);
}

}  // namespace
