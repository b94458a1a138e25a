/*
 * Pins down the numbers each field-of-view policy must produce, first alone and then as a chain. A
 * test builds a context with At, passes it with a starting solution to Apply, and compares the
 * returned field of view, offset and pitch with values worked out by hand. Policies hand back a
 * new solution, so one input can serve several checks. The last test fixes the order of the
 * standard chain, which matters because a later stage works on what an earlier one returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "feel/framing/FramingPolicyFactory.h"

namespace {

using engine::Bounds;
using engine::Quaternion;
using engine::Vector3;
using namespace Quorvel::Feel;

constexpr float Reference = 0.46153846f;

// The camera sits at the origin with no rotation, so a focus box's z is its depth and its y is its
// height above the view axis.
FramingContext At(float aspect, bool hasFocus = false, const Bounds& focus = Bounds()) {
  return FramingContext(aspect, Reference, 40.0f, SafeFrame::Full, hasFocus, focus, Vector3(), Quaternion());
}

TEST(FovPolicyTest, MatchKeepsTheReferenceHorizontalOrVerticalView) {
  const MatchFovPolicy horizontal = MatchFovPolicy::Horizontal();
  struct Case {
    float aspect;
    float fov;
  };
  for (const Case& c : {Case{Reference, 40.0f}, Case{0.6f, 31.28f}, Case{0.4f, 45.56f}, Case{0.75f, 25.25f}}) {
    // Keeping the horizontal view means tan(fov/2) = tan(20°) * Reference / aspect. At 0.6 that is
    // 0.364 * 0.769 = 0.28, so 15.64 degrees each way and 31.28 in all.
    EXPECT_NEAR(horizontal.Apply(At(c.aspect), FramingSolution::Unset).VerticalFov, c.fov, 0.01f) << c.aspect;
    EXPECT_NEAR(MatchFovPolicy::Vertical().Apply(At(c.aspect), FramingSolution::Unset).VerticalFov, 40.0f, 1e-4f);
  }
  // The default clamp raises the tablet's 25.25 degrees to its floor of 30.
  EXPECT_NEAR(FramingPolicyFactory::Create(nullptr)->Apply(At(0.75f), FramingSolution::Unset).VerticalFov, 30.0f,
              1e-4f);
  // Offsets and pitch pass through; the match is clamped to 0..1.
  const FramingSolution in(10.0f, {1, 2, 3}, 4.0f);
  // A weight of 7 acts as 1, the full horizontal match, so the result is the 31.28 found above and
  // the incoming 10 degrees is replaced.
  const FramingSolution out = MatchFovPolicy(7.0f).Apply(At(0.6f), in);
  EXPECT_EQ(out.LocalOffset, in.LocalOffset);
  EXPECT_FLOAT_EQ(out.Pitch, 4.0f);
  EXPECT_NEAR(out.VerticalFov, 31.28f, 0.01f);
}

TEST(FovPolicyTest, BandRetouchScalesThenOffsetsAndMovesTheCamera) {
  auto config = std::make_shared<CameraFramingConfig>();
  FramingBand band = CameraFramingConfig::NeutralBand("tall", 0.4f, 0.5f);
  // The scale runs before the offset: 40 * 1.1 + 2 = 46. The other order would give 46.2.
  band.fovOffset = 2.0f;
  band.fovScale = 1.1f;
  band.offsetUp = 0.5f;
  band.offsetForward = -1.0f;
  config->bands.push_back(band);
  FramingBand unscaled = CameraFramingConfig::NeutralBand("new row", 0.5f, 0.7f);
  // A scale of zero counts as 1, so a row left at zero keeps 40 degrees instead of collapsing the
  // view.
  unscaled.fovScale = 0.0f;
  config->bands.push_back(unscaled);
  const BandOverrideFovPolicy policy(config);

  const FramingSolution out = policy.Apply(At(0.45f), FramingSolution(40.0f, {1, 1, 1}, 3.0f));
  EXPECT_NEAR(out.VerticalFov, 46.0f, 1e-4f);
  // The band's offsets add to the incoming ones: up 1 + 0.5, forward 1 - 1, with x untouched.
  EXPECT_EQ(out.LocalOffset, Vector3(1, 1.5f, 0));
  EXPECT_FLOAT_EQ(out.Pitch, 3.0f);
  EXPECT_NEAR(policy.Apply(At(0.6f), FramingSolution(40.0f, {})).VerticalFov, 40.0f, 1e-5f);
  // No band, no asset: passed through.
  EXPECT_NEAR(policy.Apply(At(0.9f), FramingSolution(33.0f, {})).VerticalFov, 33.0f, 1e-6f);
  EXPECT_NEAR(BandOverrideFovPolicy(nullptr).Apply(At(0.45f), FramingSolution(33.0f, {})).VerticalFov, 33.0f, 1e-6f);
}

TEST(FovPolicyTest, FocusFitOnlyWidensAndByAtMostTheGrowLimit) {
  const FocusFitFovPolicy fit(1.05f, 10.0f, 0.0f);
  const FramingSolution in(40.0f, {});
  // Small box: no change; a box just too tall: widened to fit; a huge one: +10 at most.
  EXPECT_FLOAT_EQ(fit.Apply(At(0.5f, true, Bounds({0, 0, 20}, {1, 1, 1})), in).VerticalFov, 40.0f);
  // The box is nearly flat, so its near face lies at 19.995 and the needed half-angle tangent is
  // simply 8 / 19.995 * 1.05, or about 45.6 degrees in all.
  const float grown = fit.Apply(At(0.5f, true, Bounds({0, 0, 20}, {2, 16, 0.01f})), in).VerticalFov;
  EXPECT_GT(grown, 40.0f);
  EXPECT_LT(grown, 50.0f);
  EXPECT_NEAR(std::tan(grown * 0.5f * 0.017453292f), 8.0f / 19.995f * 1.05f, 2e-3f);
  EXPECT_FLOAT_EQ(fit.Apply(At(0.5f, true, Bounds({0, 0, 20}, {2, 200, 1})), in).VerticalFov, 50.0f);
  // Without focus, or with growth off, nothing changes.
  EXPECT_FLOAT_EQ(fit.Apply(At(0.5f, false, Bounds({0, 0, 20}, {2, 200, 1})), in).VerticalFov, 40.0f);
  EXPECT_FLOAT_EQ(FocusFitFovPolicy(1, 0, 0).Apply(At(0.5f, true, Bounds({0, 0, 20}, {2, 200, 1})), in).VerticalFov,
                  40.0f);

  // Recentre: a focus above the safe frame's centre lifts the camera.
  const FocusFitFovPolicy recenter(1.0f, 10.0f, 1.0f);
  // With a recentre weight of 1 the camera rises by about the focus's full height of 3.
  const FramingSolution lifted = recenter.Apply(At(0.5f, true, Bounds({0, 3, 20}, {1, 1, 1})), in);
  EXPECT_NEAR(lifted.LocalOffset.y, 3.0f, 0.05f);
}

TEST(FovPolicyTest, ClampLimitsEachPartAndTheLegacyChainForcesNoPitch) {
  const FramingSolution wild(80.0f, {10, -10, 100}, 30.0f);
  const FramingSolution c = ClampFovPolicy(30, 52, 3, 24, 32, 12).Apply(At(0.5f), wild);
  EXPECT_FLOAT_EQ(c.VerticalFov, 52.0f);
  EXPECT_EQ(c.LocalOffset, Vector3(3, -3, 24));
  EXPECT_FLOAT_EQ(c.Pitch, 12.0f);
  // Backward travel has its own limit of 32, apart from the 24 allowed forward.
  EXPECT_FLOAT_EQ(ClampFovPolicy(30, 52, 3, 24, 32, 12).Apply(At(0.5f), wild.WithOffset({0, 0, -100})).LocalOffset.z,
                  -32.0f);
  // Crossed limits: the maximum is raised to the minimum.
  EXPECT_FLOAT_EQ(ClampFovPolicy(60, 40, 1).Apply(At(0.5f), FramingSolution(10, {})).VerticalFov, 60.0f);

  // The 80 degrees coming in is replaced by the horizontal match at 0.4, and each offset axis is
  // held to 4, including forward.
  const FramingSolution legacy = FramingPolicyFactory::CreateLegacy(1, 30, 52)->Apply(At(0.4f), wild);
  EXPECT_NEAR(legacy.VerticalFov, 45.56f, 0.01f);
  EXPECT_EQ(legacy.LocalOffset, Vector3(4, -4, 4));
  EXPECT_FLOAT_EQ(legacy.Pitch, 0.0f);
}

TEST(FovPolicyTest, StandardChainRunsFiveStagesInOrder) {
  auto config = std::make_shared<CameraFramingConfig>();
  // Even an empty config yields every stage; the clamp must stay last so that it bounds what the
  // others add.
  const auto chain = std::dynamic_pointer_cast<const FovPolicyChain>(FramingPolicyFactory::Create(config));
  ASSERT_TRUE(chain);
  ASSERT_EQ(chain->Count(), 5);
  EXPECT_TRUE(std::dynamic_pointer_cast<const MatchFovPolicy>(chain->Stages()[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<const BandOverrideFovPolicy>(chain->Stages()[1]));
  EXPECT_TRUE(std::dynamic_pointer_cast<const StageFillFovPolicy>(chain->Stages()[2]));
  EXPECT_TRUE(std::dynamic_pointer_cast<const FocusFitFovPolicy>(chain->Stages()[3]));
  EXPECT_TRUE(std::dynamic_pointer_cast<const ClampFovPolicy>(chain->Stages()[4]));
  // Empty slots are skipped.
  const FovPolicyChain holes({nullptr, std::make_shared<MatchFovPolicy>(0.0f), nullptr});
  // Weight 0 is the purely vertical match, hence 40 at any aspect.
  EXPECT_NEAR(holes.Apply(At(0.6f), FramingSolution::Unset).VerticalFov, 40.0f, 1e-4f);
  EXPECT_FALSE(FramingPolicyFactory::DiagnoseStageFill(nullptr, At(0.5f)).Solved);
}

}  // namespace
