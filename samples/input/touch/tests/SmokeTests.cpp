// Every touch scene through the samples' one smoke test (harness/testing/SceneSmoke.h): its
// built-in scripts pass their checks, and it runs as the runner's smoke run plays it, its
// first script within the run's 600 frames.
#include <gtest/gtest.h>

#include "samples/input/harness/testing/SceneSmoke.h"
#include "samples/input/touch/TouchSamples.h"

namespace {

constexpr Samples::Testing::SmokeFamily Touch{&Samples::RegisterTouchSamples, "touch"};

}  // namespace

QV_SAMPLE_SCENE_SMOKE(Touch);

namespace {

TEST(TouchScenesTest, EverySmokeScriptFitsInTheSmokeRun) {
  Samples::SampleCatalog catalog;
  Samples::RegisterTouchSamples(catalog);
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    ASSERT_FALSE(entry.scripts.empty()) << entry.name;
    EXPECT_LE(entry.scripts.front().script.FrameCount(), 600) << entry.name;
  }
}

}  // namespace
