/*
 * Checks the quality tier configuration: its built-in table, what happens when an asset lists
 * tiers badly, and the range held for each number. Asset tests write JSON into a temporary folder,
 * load it through the normal resource path and compare the resulting fields and warnings. Bad
 * input is expected to be repaired rather than refused, so the load returns true in all of them.
 * The plain tests use no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/PerformanceConfig.h"

namespace {

using Quorvel::Performance::PerformanceConfig;
using Quorvel::Performance::PerformanceTier;

// Points the process-wide asset root at a folder of its own for each test. The root is cleared in
// TearDown, before the folder member is destroyed.
class PerformanceConfigAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "config");
    engine::Resources::SetAssetsRoot(tmp.Path());
  }
  void TearDown() override { engine::Resources::SetAssetsRoot({}); }
  bool Load(const std::string& json, PerformanceConfig& into) {
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the load.
    std::ofstream(tmp / "config" / "PerformanceConfig.json") << json;
    // Drops what is already loaded, so that the text just written is what gets read.
    engine::Resources::UnloadAll();
    return engine::Resources::TryLoadConfig(PerformanceConfig::ResourcePath, into);
  }
  engine::testing::TempFolder tmp;
};

TEST(PerformanceConfigTest, DefaultTiersMatchTheTable) {
  const PerformanceConfig config = PerformanceConfig::CreateDefault();
  EXPECT_EQ(config.name, "PerformanceConfig (mặc định trong code)");
  // One row for each tier, holding the expected numbers apart from the code that builds them; a
  // change to the defaults has to be made here too.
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
  // The budget is 1000 ms over the target rate: 1000 / 60 = 16.667 and 1000 / 45 = 22.222.
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::High), 16.667f, 1e-3f);
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::Medium), 22.222f, 1e-3f);
  // 9 is past the last tier, whose index is 3, so the last profile is returned.
  EXPECT_EQ(config.Profile(static_cast<PerformanceTier>(9)).label, "Ultra") << "tiers are clamped";
}

TEST_F(PerformanceConfigAsset, ShortOrHoleyTierListsFallBackPerTier) {
  PerformanceConfig config;
  // Two entries for four tiers: the first is partly filled, the second is null, and the last two
  // are absent. Null and absent entries both take the built-in profile of their own tier.
  ASSERT_TRUE(Load(R"({"tiers": [{"label": "Mine", "targetFrameRate": 0}, null], "sampleFrames": 30})", config));
  EXPECT_EQ(config.sampleFrames, 30);
  EXPECT_EQ(config.Profile(PerformanceTier::Low).label, "Mine");
  EXPECT_NEAR(config.FrameBudgetMs(PerformanceTier::Low), 16.667f, 1e-3f) << "target 0 budgets at 60";
  EXPECT_EQ(config.Profile(PerformanceTier::Medium).label, "Medium") << "an empty entry";
  EXPECT_EQ(config.Profile(PerformanceTier::Ultra).label, "Ultra") << "a missing entry";
  // Fields left out of a listed entry take the profile type's own defaults, not those of the tier
  // it stands for: 16 here, where the built-in Low has 6.
  EXPECT_EQ(config.Profile(PerformanceTier::Low).solverIterationCeiling, 16) << "a new entry's defaults";
}

TEST_F(PerformanceConfigAsset, AMalformedTierListKeepsTheDefaults) {
  engine::LogCapture log;
  PerformanceConfig config;
  // The 7 is not a tier object. The whole list is refused, including the sound first entry, yet
  // the other fields of the file still apply.
  ASSERT_TRUE(Load(R"({"tiers": [{"label": "x"}, 7], "idleRetainPerPrefab": 10})", config));
  EXPECT_EQ(config.idleRetainPerPrefab, 10);
  ASSERT_EQ(config.tiers.size(), 4u);
  EXPECT_EQ(config.Profile(PerformanceTier::Low).label, "Low");
  EXPECT_FALSE(log.Entries().empty());
}

// Every number of the asset at a hostile value comes out at the nearest end of its range,
// each with a warning naming it; the game then plays as with sound values.
TEST_F(PerformanceConfigAsset, EveryNumberIsHeldToItsRangeWithAWarning) {
  using Profile = Quorvel::Performance::PerformanceTierProfile;
  // One number of the asset with its range. The flag says where it lives: a top-level field sets
  // the first reader and leaves the second null, a tier field the reverse, so the flag must be
  // tested before either is called.
  struct Field {
    const char* name;
    bool tier;
    double lo, hi;
    double (*top)(const PerformanceConfig&);
    double (*profile)(const Profile&);
  };
// The field name is used twice, as text for the JSON key and as code for the reader, so the two
// cannot drift apart. The lambdas capture nothing, which lets them convert to plain function
// pointers.
#define QV_TOP(f, lo, hi) {#f, false, lo, hi, [](const PerformanceConfig& c) { return double(c.f); }, nullptr}
#define QV_TIER(f, lo, hi) {#f, true, lo, hi, nullptr, [](const Profile& p) { return double(p.f); }}
  // The two enum fields are written out by hand because their value is read through an int.
  const Field fields[] = {
      QV_TOP(fixedTimestep, 0.005f, 0.05f), QV_TOP(bounceThreshold, 0, 100),
      {"startTier", false, 0, 3, [](const PerformanceConfig& c) { return double(static_cast<int>(c.startTier)); },
       nullptr},
      QV_TOP(sampleFrames, 1, 600), QV_TOP(downgradeRatio, 1, 10), QV_TOP(upgradeRatio, 0.05f, 1),
      QV_TOP(secondsStableBeforeUpgrade, 0, 600), QV_TOP(warmupSeconds, 0, 60), QV_TOP(moneyMomentGuardSeconds, 0, 60),
      QV_TOP(prewarmBudgetMsPerFrame, 0, 100), QV_TOP(idleRetainPerPrefab, 0, 10000),
      QV_TIER(targetFrameRate, 0, 480), QV_TIER(renderScale, 0.25f, 2), QV_TIER(shadowDistance, 0, 1000),
      QV_TIER(shadowCascades, 1, 4), QV_TIER(solverIterationCeiling, 1, 64),
      QV_TIER(solverVelocityIterationCeiling, 1, 64), QV_TIER(sleepThreshold, 0, 10),
      QV_TIER(bodyBouncinessScale, 0, 1), QV_TIER(maxConcurrentEffects, 0, 256),
      {"impactFxDetail", true, 0, 2, nullptr,
       [](const Profile& p) { return double(static_cast<int>(p.impactFxDetail)); }},
      QV_TIER(debrisGroupCeiling, 0, 256), QV_TIER(debrisBodyCeiling, 0, 4096), QV_TIER(debrisSpawnsPerFrame, 1, 64),
      QV_TIER(slowMotionFloor, 0, 1), QV_TIER(slowMotionDurationScale, 0, 4), QV_TIER(hitStopDurationScale, 0, 4),
  };
#undef QV_TOP
#undef QV_TIER
  // -1 and the largest int: below every range and above every range (an int field cannot
  // hold 2147483648, which is refused as the wrong type before any range applies).
  for (const double hostile : {-1.0, 2147483647.0}) {
    nlohmann::json tier = nlohmann::json::object();
    nlohmann::json json = nlohmann::json::object();
    // Sends each key to the tier object or to the top level, so one file sets every field in the
    // table to the same bad value.
    for (const Field& f : fields) (f.tier ? tier : json)[f.name] = static_cast<std::int64_t>(hostile);
    // Kept out of the table because its result depends on the step length as well as on its own
    // range.
    json["maxPhysicsStepsPerFrame"] = static_cast<std::int64_t>(hostile);
    // The same bad entry fills all four places, so no tier falls back to a built-in profile that
    // would hide a missing clamp.
    json["tiers"] = nlohmann::json::array({tier, tier, tier, tier});
    engine::LogCapture log;
    PerformanceConfig config;
    ASSERT_TRUE(Load(json.dump(), config));
    for (const Field& f : fields) {
      SCOPED_TRACE(std::string(f.name) + " = " + std::to_string(hostile));
      // -1 lies below every lower end and the large value above every upper end, so one comparison
      // picks the end that applies.
      const double expected = hostile < f.lo ? f.lo : f.hi;
      // Warnings name a tier field by its position; index 2 is the High tier, one of the two read
      // below.
      const std::string path = f.tier ? std::string("tiers[2].") + f.name : std::string(f.name);
      if (f.tier) {
        for (const PerformanceTier t : {PerformanceTier::Low, PerformanceTier::High}) {
          EXPECT_NEAR(f.profile(config.Profile(t)), expected, 1e-6);
        }
      } else {
        EXPECT_NEAR(f.top(config), expected, 1e-6);
      }
      EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning,
                                        "[Resources] Config 'PerformanceConfig': field '" + path + "' "))
          << "clamped without a warning";
    }
    // 1 step of 0.005 s would play the game at a third of its speed: raised to cover a frame.
    EXPECT_EQ(config.maxPhysicsStepsPerFrame, hostile < 0 ? 7 : 8);
  }
}

// The steps of a frame cover a frame at 30 fps, so game time keeps up with the clock.
TEST_F(PerformanceConfigAsset, TooFewStepsForTheStepLengthAreRaisedWithAWarning) {
  // Steps needed are 1/30 s over the step length, rounded up: 0.005 gives 7 and 0.02 gives 1.67,
  // so 2. A count that already suffices is kept, as with 3 steps of 0.02 or a single one of 0.05.
  struct Case {
    const char* json;
    int steps;
    bool warned;
  } cases[] = {
      {R"({"fixedTimestep": 0.005, "maxPhysicsStepsPerFrame": 1})", 7, true},
      {R"({"fixedTimestep": 0.02, "maxPhysicsStepsPerFrame": 1})", 2, true},
      {R"({"fixedTimestep": 0.02, "maxPhysicsStepsPerFrame": 3})", 3, false},
      {R"({"fixedTimestep": 0.05, "maxPhysicsStepsPerFrame": 1})", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    PerformanceConfig config;
    ASSERT_TRUE(Load(c.json, config));
    EXPECT_EQ(config.maxPhysicsStepsPerFrame, c.steps);
    // Compared with the flag rather than just expected, so a needless warning fails the test too.
    EXPECT_EQ(log.ContainsSubstring(engine::LogLevel::Warning, "cover less than a frame at 30 fps"), c.warned);
  }
}

// Validate returns true when it had to change something. The first call restores the two lost
// tiers and brings the upgrade ratio down to 0.3, below the downgrade ratio of 0.5; the second
// finds nothing left to change, which shows that one pass is enough.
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
