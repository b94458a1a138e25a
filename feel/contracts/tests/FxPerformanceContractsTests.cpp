/*
 * Checks the tier-driven limits on physics and effects, the debris settings, the silent effects
 * service and the loading of two configuration fields. The physics and effects limits are static
 * and outlive a test, so their fixtures put them back. The others work on local values, apart from
 * the asset root, which the last test sets and clears itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/DebrisSettings.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/NullFxService.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/contracts/PhysicsQuality.h"

namespace {

using Quorvel::Fx::DebrisSettings;
using Quorvel::Fx::FxBudget;
using Quorvel::Performance::PhysicsQuality;

// Resets on both sides, so a test neither starts from values left by another nor leaves its own
// behind. The version is not set back by this, which is why tests compare it with a starting
// value.
class PhysicsQualityTest : public ::testing::Test {
 protected:
  void SetUp() override { PhysicsQuality::Reset(); }
  void TearDown() override { PhysicsQuality::Reset(); }
};

TEST_F(PhysicsQualityTest, SettersClampAndBumpTheVersionOnlyOnChange) {
  const int start = PhysicsQuality::Version();
  // The 0 rises to 1 and the 50 falls to 32. Only the first differs from the reset state, and the
  // pair moves the version once.
  PhysicsQuality::SetCeilings(0, 50);
  EXPECT_EQ(PhysicsQuality::IterationCeiling(), 1);
  EXPECT_EQ(PhysicsQuality::VelocityIterationCeiling(), 32);
  EXPECT_EQ(PhysicsQuality::Version(), start + 1);

  PhysicsQuality::SetCeilings(0, 50);  // the same clamped values
  EXPECT_EQ(PhysicsQuality::Version(), start + 1);

  PhysicsQuality::SetBouncinessScale(1.5f);  // clamps to the stored 1
  EXPECT_EQ(PhysicsQuality::Version(), start + 1);
  PhysicsQuality::SetBouncinessScale(0.5f);
  EXPECT_FLOAT_EQ(PhysicsQuality::BouncinessScale(), 0.5f);
  EXPECT_EQ(PhysicsQuality::Version(), start + 2);

  PhysicsQuality::Reset();
  EXPECT_EQ(PhysicsQuality::IterationCeiling(), 32);
  EXPECT_EQ(PhysicsQuality::VelocityIterationCeiling(), 32);
  EXPECT_FLOAT_EQ(PhysicsQuality::BouncinessScale(), 1.0f);
  EXPECT_EQ(PhysicsQuality::Version(), start + 4);  // the ceilings and the scale each moved back
}

TEST_F(PhysicsQualityTest, ClampsReadTheCeilings) {
  // The two ceilings differ so that reading the wrong one fails: an authored 6 stays 6 for
  // iterations but drops to 2 for velocity iterations. Values below 1 take the ceiling itself.
  PhysicsQuality::SetCeilings(12, 2);
  struct Case {
    int authored;
    int iterations;
    int velocity;
  } cases[] = {{0, 12, 2}, {-3, 12, 2}, {40, 12, 2}, {6, 6, 2}, {1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PhysicsQuality::ClampIterations(c.authored), c.iterations) << c.authored;
    EXPECT_EQ(PhysicsQuality::ClampVelocityIterations(c.authored), c.velocity) << c.authored;
  }
  PhysicsQuality::SetBouncinessScale(0.5f);
  EXPECT_FLOAT_EQ(PhysicsQuality::ScaleBounciness(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(PhysicsQuality::ScaleBounciness(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(PhysicsQuality::ScaleBounciness(0.6f), 0.3f);
  PhysicsQuality::SetBouncinessScale(1.0f);
  // 3 x 1 is over the upper limit and comes out as 1.
  EXPECT_FLOAT_EQ(PhysicsQuality::ScaleBounciness(3.0f), 1.0f);
}

class FxBudgetTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FxBudget::Reset();
    // Reset leaves authored values alone, so this one has to be restored by hand.
    FxBudget::DebrisGroupsAuthored = FxBudget::DefaultDebrisGroups;
  }
};

// An override counts only when it is above 0 and below the authored 12: 5 wins, 20 loses, and 0
// and -1 mean no override.
TEST_F(FxBudgetTest, TierOverridesOnlyLowerTheAuthoredCeilings) {
  struct Case {
    int override;
    int expected;
  } cases[] = {{5, 5}, {20, 12}, {0, 12}, {-1, 12}};
  for (const Case& c : cases) {
    FxBudget::MaxConcurrentEffectsOverride = c.override;
    EXPECT_EQ(FxBudget::Effective(12), c.expected) << c.override;
  }
  FxBudget::DebrisGroupsAuthored = 0;
  // With no override left in force, an authored 0 does not mean no groups.
  EXPECT_EQ(FxBudget::EffectiveDebrisGroups(), 24) << "an unset authored value takes the fallback";
  FxBudget::DebrisGroupsAuthored = 24;
  // An override of 32 above the authored 24 cannot raise the limit.
  FxBudget::DebrisGroupsOverride = 32;
  EXPECT_EQ(FxBudget::EffectiveDebrisGroups(), 24);
}

TEST_F(FxBudgetTest, ResetKeepsTheAuthoredValues) {
  // 7 differs from the fallback of 24, so a reset that touched the authored value would be
  // noticed.
  FxBudget::DebrisGroupsAuthored = 7;
  FxBudget::MaxConcurrentEffectsOverride = 3;
  FxBudget::MeshDebrisEnabled = false;
  FxBudget::ImpactDetail = Quorvel::Fx::FxDetail::Minimal;
  FxBudget::Reset();
  EXPECT_EQ(FxBudget::DebrisGroupsAuthored, 7);
  EXPECT_EQ(FxBudget::MaxConcurrentEffectsOverride, 0);
  EXPECT_TRUE(FxBudget::MeshDebrisEnabled);
  EXPECT_EQ(FxBudget::ImpactDetail, Quorvel::Fx::FxDetail::Full);
}

TEST(DebrisSettingsTest, ValuesAreClampedAndTheLidTotalNeedsALinger) {
  // The third value, the lid's linger, is 0 and the last is NaN; the negatives rise to 0, NaN also
  // becomes 0, and the stagger of 0.9 falls to 0.5.
  const DebrisSettings s(-1.0f, 2.5f, 0.0f, 0.45f, -3.0f, 2.2f, 0.9f, 6.0f, std::nanf(""));
  EXPECT_FLOAT_EQ(s.GroundHold, 0.0f);
  EXPECT_FLOAT_EQ(s.GroundHop, 2.5f);
  EXPECT_FLOAT_EQ(s.LidSpin, 0.0f);
  EXPECT_FLOAT_EQ(s.FadeStagger, 0.5f);
  EXPECT_FLOAT_EQ(s.CrumpleSlideDamping, 0.0f);
  // With no linger the fade of 0.45 is not counted either; with a linger of 2.2 the total below is
  // 2.2 + 0.45 = 2.65.
  EXPECT_FLOAT_EQ(s.LidTotal(), 0.0f);
  EXPECT_FLOAT_EQ(DebrisSettings(0.6f, 2.5f, 2.2f, 0.45f, 14, 2.2f, -0.1f, 6, 1.5f).LidTotal(), 2.65f);
  EXPECT_FLOAT_EQ(DebrisSettings(0.6f, 2.5f, 2.2f, 0.45f, 14, 2.2f, -0.1f, 6, 1.5f).FadeStagger, 0.0f);
  EXPECT_EQ(DebrisSettings::None(), DebrisSettings());
}

TEST(NullFxServiceTest, PlaysNothingAndReportsZero) {
  auto& fx = Quorvel::Fx::NullFxService::Instance();
  fx.PlayBreak(Quorvel::Objects::ObjectType::Tnt, {1, 1, 1}, Quorvel::Objects::BreakCause::Ball, {}, {}, {});
  // A null level must be accepted here, since the service has nothing to prepare.
  fx.PrewarmForLevel(nullptr);
  fx.Tick();
  fx.ReturnAll();
  EXPECT_EQ(fx.BreaksDegraded() + fx.BreaksDropped() + fx.BreaksUnmapped() + fx.DecorationDropped(), 0);
}

TEST(PerformanceConfigTest, AssetOverridesTheTwoGameplayFields) {
  engine::testing::TempFolder tmp;
  std::filesystem::create_directories(tmp / "config");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load reads it. The unknown key must not make the load fail.
  std::ofstream(tmp / "config" / "PerformanceConfig.json") << R"({"idleRetainPerPrefab": 10, "unrelated": 1})";
  engine::Resources::SetAssetsRoot(tmp.Path());
  Quorvel::Performance::PerformanceConfig config;
  ASSERT_TRUE(engine::Resources::TryLoadConfig(Quorvel::Performance::PerformanceConfig::ResourcePath, config));
  EXPECT_EQ(config.idleRetainPerPrefab, 10);
  // The key is absent from the file, so the field keeps its default.
  EXPECT_FLOAT_EQ(config.prewarmBudgetMsPerFrame, 3.0f);
  // The asset root is shared by the process; it is cleared while the temporary folder still
  // exists.
  engine::Resources::SetAssetsRoot({});
}

}  // namespace
