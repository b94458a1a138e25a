#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "ui/screens/stories/LoadingStoryAssets.h"
#include "ui/screens/stories/StoryConfigs.h"

namespace {

class StoryAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("stories_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    previous = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(dir);
  }
  void TearDown() override {
    engine::Resources::SetAssetsRoot(previous);
    std::filesystem::remove_all(dir);
  }
  void Write(const char* name, const char* text) { std::ofstream(dir / "config" / (std::string(name) + ".json")) << text; }

  std::filesystem::path dir, previous;
};

TEST_F(StoryAssets, AssetsOverrideFieldByFieldAndAddTheirDefinitions) {
  Write("LoadingStoryConfig", R"({"repeatBootTempo": 1.5, "pick": 1, "story": 2})");
  Write("FireworksParadeStoryConfig",
        R"({"volleyCount": 4, "rocketCadence": {"rhythm": [1, 2], "maxInFlight": 5}, "tempoScale": 0.8,
            "letterDrop": "high"})");
  engine::LogCapture log;
  const auto config = LoadingStoryAssets::Load();
  EXPECT_FLOAT_EQ(config->repeatBootTempo, 1.5f);
  EXPECT_EQ(config->pick, LoadingStoryPick::AlternateEachBoot);
  EXPECT_EQ(config->story, LoadingStoryKind::FireworksParade);
  EXPECT_FLOAT_EQ(config->idlePeriod, 1.6f) << "absent fields keep their defaults";
  ASSERT_EQ(config->stories.size(), 1u) << "only stories with an asset get a definition";
  const auto* parade = dynamic_cast<const FireworksParadeStoryConfig*>(config->Find(LoadingStoryKind::FireworksParade));
  ASSERT_TRUE(parade);
  EXPECT_EQ(parade->volleyCount, 4);
  EXPECT_EQ(parade->rocketCadence.rhythm, (std::vector<float>{1, 2}));
  EXPECT_EQ(parade->rocketCadence.maxInFlight, 5);
  EXPECT_FLOAT_EQ(parade->rocketCadence.minGap, 0.55f);
  EXPECT_FLOAT_EQ(parade->tempoScale, 0.8f);
  EXPECT_FLOAT_EQ(parade->letterDrop, 70.0f) << "a field of the wrong type keeps its default";
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "letterDrop"));
}

TEST_F(StoryAssets, AMissingOrBrokenSharedAssetFallsBackToTheCodeDefaults) {
  for (const char* text : {static_cast<const char*>(nullptr), "{ not json", "[1, 2]"}) {
    if (text) Write("LoadingStoryConfig", text);
    engine::LogCapture log;
    const auto config = LoadingStoryAssets::Load();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->storyEnabled);
    EXPECT_FLOAT_EQ(config->repeatBootTempo, 1.35f);
    EXPECT_TRUE(config->stories.empty());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[LoadingStory] No readable config/LoadingStoryConfig.json"))
        << (text ? text : "missing");
  }
}

}  // namespace
