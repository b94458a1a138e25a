#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/PerformanceConfig.h"

namespace {

using Quorvel::Performance::PerformanceConfig;
using Quorvel::Performance::PerformanceTier;

class PerformanceConfigAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "config");
    engine::Resources::SetAssetsRoot(tmp.Path());
  }
  void TearDown() override { engine::Resources::SetAssetsRoot({}); }
  bool Load(const std::string& json, PerformanceConfig& into) {
    std::ofstream(tmp / "config" / "PerformanceConfig.json") << json;
    engine::Resources::UnloadAll();
    return engine::Resources::TryLoadConfig(PerformanceConfig::ResourcePath, into);
  }
  engine::testing::TempFolder tmp;
};

TEST(PerformanceConfigTest, DefaultTiersMatchTheTable) {
  const PerformanceConfig config = PerformanceConfig::CreateDefault();
  EXPECT_EQ(config.name, "PerformanceConfig (mặc định trong code)");
  struct Row {
    PerformanceTier tier;
    const char* label;
    int fps;
    float scale, shadow;
    int iterations, effects, groups, bodies, spawns;
    float floor, duration;
    bool hitStops;
  } rows[] = {
      {PerformanceTier::Low, "Low", 30, 0.7f, 0, 6, 5, 8, 32, 1, 0.6f, 0.6f, false},
      {PerformanceTier::Medium, "Medium", 45, 0.85f, 22, 8, 8, 12, 56, 2, 0.5f, 0.85f, true},
      {PerformanceTier::High, "High", 60, 1, 30, 12, 12, 20, 96, 3, 0, 0, true},
      {PerformanceTier::Ultra, "Ultra", 60, 1, 40, 16, 12, 32, 200, 4, 0, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    const auto& p = config.Profile(r.tier);
    EXPECT_EQ(p.label, r.label);
    EXPECT_EQ(p.targetFrameRate, r.fps);
    EXPECT_FLOAT_EQ(p.renderScale, r.scale);
    EXPECT_FLOAT_EQ(p.shadowDistance, r.shadow);
    EXPECT_EQ(p.solverIterationCeiling, r.iterations);
    EXPECT_EQ(p.maxConcurrentEffects, r.effects);
    EXPECT_EQ(p.debrisGroupCeiling, r.groups);
    EXPECT_EQ(p.debrisBodyCeiling, r.bodies);
    EXPECT_EQ(p.debrisSpawnsPerFrame, r.spawns);
    EXPECT_FLOAT_EQ(p.slowMotionFloor, r.floor);
    EXPECT_FLOAT_EQ(p.slowMotionDurationScale, r.duration);
    EXPECT_EQ(p.hitStopEnabled, r.hitStops);
  }
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::High), 16.667f, 1e-3f);
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::Medium), 22.222f, 1e-3f);
  EXPECT_EQ(config.Profile(static_cast<PerformanceTier>(9)).label, "Ultra") << "tiers are clamped";
}

TEST_F(PerformanceConfigAsset, ShortOrHoleyTierListsFallBackPerTier) {
  PerformanceConfig config;
  ASSERT_TRUE(Load(R"({"tiers": [{"label": "Mine", "targetFrameRate": 0}, null], "sampleFrames": 30})", config));
  EXPECT_EQ(config.sampleFrames, 30);
  EXPECT_EQ(config.Profile(PerformanceTier::Low).label, "Mine");
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::Low), 16.667f, 1e-3f) << "target 0 budgets at 60";
  EXPECT_EQ(config.Profile(PerformanceTier::Medium).label, "Medium") << "an empty entry";
  EXPECT_EQ(config.Profile(PerformanceTier::Ultra).label, "Ultra") << "a missing entry";
  EXPECT_EQ(config.Profile(PerformanceTier::Low).solverIterationCeiling, 16) << "a new entry's defaults";
}

TEST_F(PerformanceConfigAsset, AMalformedTierListKeepsTheDefaults) {
  engine::LogCapture log;
  PerformanceConfig config;
  ASSERT_TRUE(Load(R"({"tiers": [{"label": "x"}, 7], "idleRetainPerPrefab": 10})", config));
  EXPECT_EQ(config.idleRetainPerPrefab, 10);
  ASSERT_EQ(config.tiers.size(), 4u);
  EXPECT_EQ(config.Profile(PerformanceTier::Low).label, "Low");
  EXPECT_FALSE(log.Entries().empty());
}

TEST(PerformanceConfigTest, ValidationKeepsFourTiersAndOrderedRatios) {
  PerformanceConfig config;
  config.tiers.resize(2);
  config.downgradeRatio = 0.5f;
  EXPECT_TRUE(config.Validate());
  EXPECT_EQ(config.tiers.size(), 4u);
  EXPECT_FLOAT_EQ(config.upgradeRatio, 0.3f);
  EXPECT_FALSE(config.Validate());
}

}  // namespace
