// Every scene of the family plays its built-in script and passes its checks: the happy path
// of each sample through real touches; and every scene runs a long idle stretch cleanly.
#include <gtest/gtest.h>

#include "samples/input/gestures/GesturesSamples.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace {

class SceneScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneScenarioTest, TheBuiltInScriptPassesItsChecks) {
  gesturestest::DataRoot root;  // screenshots and files go to a temporary folder
  Samples::SampleCatalog catalog;
  RegisterGesturesSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  ASSERT_NE(entry, nullptr);
  Samples::SampleRun run(*entry);
  ASSERT_TRUE(run.PlayBuiltin("smoke"));
  const Samples::SampleReport report = run.Report(entry->FindScript("smoke"));
  EXPECT_TRUE(report.Passed()) << report.Text();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScenarioTest, ::testing::Values("FightingGameChords", "PianoChords", "BasicChords", "ChordDebug", "ChordDisplays", "MultiFingerHold", "MultiPlayerLobby", "DeveloperMenu", "AssistiveTouch"));

TEST(SceneCatalogTest, EverySceneRunsSixHundredFramesCleanly) {
  gesturestest::DataRoot root;
  Samples::Testing::ExpectSmokeRunsClean(RegisterGesturesSamples);
}

}  // namespace
