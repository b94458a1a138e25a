#include <gtest/gtest.h>

#include <limits>

#include "feel/contracts/ForegroundAnchor.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/ICameraFramingPose.h"
#include "feel/contracts/SafeFrame.h"
#include "feel/contracts/StageFooting.h"

namespace {

using namespace Quorvel::Feel;

TEST(FeelContractsTest, SafeFrameClampsEachInset) {
  const SafeFrame f(-0.1f, 0.5f, 0.2f, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(f.Left, 0.0f);
  EXPECT_FLOAT_EQ(f.Right, 0.45f);
  EXPECT_FLOAT_EQ(f.Bottom, 0.2f);
  EXPECT_FLOAT_EQ(f.Top, 0.0f);
  EXPECT_FLOAT_EQ(SafeFrame::Full.Left + SafeFrame::Full.Right + SafeFrame::Full.Bottom + SafeFrame::Full.Top, 0.0f);
}

TEST(FeelContractsTest, BuiltFromValuesTheRecordsAreSetAndTheirNonesAreNot) {
  const StageFooting footing(engine::Bounds({0, 1, 0}, {4, 2, 4}));
  EXPECT_TRUE(footing.IsSet);
  EXPECT_EQ(footing.Bounds.size(), engine::Vector3(4, 2, 4));
  EXPECT_FALSE(StageFooting::None.IsSet);

  const ForegroundAnchor anchor({0, -1, 5}, {0, 0.5f, 1}, 0.2f);
  EXPECT_TRUE(anchor.IsSet);
  EXPECT_FLOAT_EQ(anchor.MinProbeWorldY, 0.2f);
  EXPECT_FALSE(ForegroundAnchor::None.IsSet);
  EXPECT_EQ(ForegroundAnchor::None.LocalPosition, engine::Vector3::zero());
}

}  // namespace
