/*
 * Writes story configs as JSON into a temporary directory, loads them through
 * LoadingStoryAssets::Load and checks the values that come out and the warnings that go with them.
 * The fixture swaps the process-wide assets root for that directory and puts it back afterwards,
 * so the loader runs unchanged against test data. A test writes its files first, then opens a
 * LogCapture, then loads, because both the files and the capture must be in place when Load runs.
 */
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
    // The directory carries the running test's name, so tests of this fixture don't read one
    // another's files; clearing it first drops what an interrupted run may have left.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("stories_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config");
    // Must be read before the root is replaced, or TearDown would restore the temporary directory
    // it is about to delete.
    previous = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(dir);
  }
  void TearDown() override {
    engine::Resources::SetAssetsRoot(previous);
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and a
  // following Load sees the full text. Writing the same name again replaces the old content.
  void Write(const char* name, const char* text) { std::ofstream(dir / "config" / (std::string(name) + ".json")) << text; }

  std::filesystem::path dir, previous;
};

TEST_F(StoryAssets, AssetsOverrideFieldByFieldAndAddTheirDefinitions) {
  // Enums are stored as numbers: pick 1 reads back as AlternateEachBoot and story 2 as
  // FireworksParade.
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
  // The cast gives null both when no definition was found and when it has another type, so the
  // ASSERT below has to come before the first dereference.
  const auto* parade = dynamic_cast<const FireworksParadeStoryConfig*>(config->Find(LoadingStoryKind::FireworksParade));
  ASSERT_TRUE(parade);
  EXPECT_EQ(parade->volleyCount, 4);
  EXPECT_EQ(parade->rocketCadence.rhythm, (std::vector<float>{1, 2}));
  EXPECT_EQ(parade->rocketCadence.maxInFlight, 5);
  // The nested object sets rhythm and maxInFlight but not minGap, which shows that defaults
  // survive inside nested objects as well as at the top level.
  EXPECT_FLOAT_EQ(parade->rocketCadence.minGap, 0.55f);
  EXPECT_FLOAT_EQ(parade->tempoScale, 0.8f);
  EXPECT_FLOAT_EQ(parade->letterDrop, 70.0f) << "a field of the wrong type keeps its default";
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "letterDrop"));
}

// Hostile numbers in each story asset come out in range, each with a warning; the shipped
// assets sit inside every range.
TEST_F(StoryAssets, EveryNumberIsHeldToItsRange) {
  {
    // Reads through the root that was in place before SetUp. The inner scope gives this pass its
    // own capture, and the root must point back at dir before the hostile files are loaded.
    engine::Resources::SetAssetsRoot(previous);
    engine::LogCapture log;
    EXPECT_EQ(LoadingStoryAssets::Load()->stories.size(), 3u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
    engine::Resources::SetAssetsRoot(dir);
  }
  // 2147483647 is the largest 32-bit int: it can be stored in the field, so it is the range that
  // cuts it to 100. The 2147483648 used further down is one past what such an int holds.
  Write("LoadingStoryConfig", R"({"repeatBootTempo": 0, "idlePeriod": -1, "story": 7, "shakeVibrato": 2147483647})");
  Write("CannonShotStoryConfig", R"({"holdAfterSlam": 1e30, "tempoScale": -1})");
  Write("ShatterRewindStoryConfig", R"({"hold": -1, "shatter": {"scatterAlpha": 2147483648}})");
  Write("FireworksParadeStoryConfig",
        R"({"maxProjectiles": 2147483647, "rocketTrailPoints": -1, "vardleClusters": [3, -1],
            "rocketCadence": {"maxInFlight": 0, "rhythm": [1, 0]}, "hold": 2147483648})");
  engine::LogCapture log;
  const auto config = LoadingStoryAssets::Load();
  ASSERT_EQ(config->stories.size(), 3u);
  const auto* cannon = dynamic_cast<const CannonShotStoryConfig*>(config->Find(LoadingStoryKind::CannonShot));
  const auto* rewind = dynamic_cast<const ShatterRewindStoryConfig*>(config->Find(LoadingStoryKind::ShatterRewind));
  const auto* parade = dynamic_cast<const FireworksParadeStoryConfig*>(config->Find(LoadingStoryKind::FireworksParade));
  ASSERT_TRUE(cannon && rewind && parade);
  // Everything is compared as double so that float, int and enum fields fit one table; the ints
  // need an explicit double() because braces reject that narrowing.
  struct Case {
    double got, used;
    const char* warning;
  };
  // The expected limits are written 0.1f, not 0.1: a float 0.1 widened to double differs from the
  // double 0.1 by about 1.5e-9, far more than EXPECT_DOUBLE_EQ tolerates. The warning texts are
  // substrings, so a row may stop before a part it does not pin down, such as how 1e30 is printed.
  const Case cases[] = {
      {config->repeatBootTempo, 0.1f, "'LoadingStoryConfig': field 'repeatBootTempo' 0 is outside 0.1..10; using 0.1"},
      {config->idlePeriod, 0.1f, "'LoadingStoryConfig': field 'idlePeriod' -1 is outside 0.1..60; using 0.1"},
      {double(config->story), 2, "'LoadingStoryConfig': field 'story' 7 is outside 0..2; using 2"},
      {double(config->shakeVibrato), 100, "'LoadingStoryConfig': field 'shakeVibrato' 2147483647 is outside 0..100"},
      {cannon->holdAfterSlam, 10, "'CannonShotStoryConfig': field 'holdAfterSlam'"},
      {cannon->tempoScale, 0.1f, "'CannonShotStoryConfig': field 'tempoScale' -1 is outside 0.1..10; using 0.1"},
      {rewind->hold, 0, "'ShatterRewindStoryConfig': field 'hold' -1 is outside 0..10; using 0"},
      {rewind->shatter.scatterAlpha, 1, "'ShatterRewindStoryConfig': field 'shatter.scatterAlpha' 2147483648 is outside"},
      {double(parade->maxProjectiles), 100, "field 'maxProjectiles' 2147483647 is outside 1..100; using 100"},
      {double(parade->rocketTrailPoints), 2, "field 'rocketTrailPoints' -1 is outside 2..256; using 2"},
      {double(parade->vardleClusters.at(1)), 0, "field 'vardleClusters[1]' -1 is outside 0..64; using 0"},
      {double(parade->rocketCadence.maxInFlight), 1, "field 'rocketCadence.maxInFlight' 0 is outside 1..50; using 1"},
      {parade->rocketCadence.rhythm.at(1), 0.1f, "field 'rocketCadence.rhythm[1]' 0 is outside 0.1..10; using 0.1"},
      {parade->hold, 10, "'FireworksParadeStoryConfig': field 'hold' 2147483648 is outside 0..10; using 10"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.got, c.used) << c.warning;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.warning)) << c.warning;
  }
}

TEST_F(StoryAssets, AMissingOrBrokenSharedAssetFallsBackToTheCodeDefaults) {
  // The null entry must come first, since it stands for a missing file and the later rounds leave
  // one behind. "[1, 2]" is valid JSON but not an object, so it is refused like the unparsable
  // text.
  for (const char* text : {static_cast<const char*>(nullptr), "{ not json", "[1, 2]"}) {
    if (text) Write("LoadingStoryConfig", text);
    // A fresh capture per round keeps a warning from an earlier round from satisfying the check of
    // a later one.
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
