// Every scene of the family plays its built-in script and passes its checks: the happy path
// of each sample, through real touches, keys and the UI event system.
#include <gtest/gtest.h>

#include <string>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/selection/SelectionSamples.h"

namespace {

class SceneScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneScenarioTest, TheBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterSelectionSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  ASSERT_NE(entry, nullptr);
  Samples::SampleRun run(*entry);
  ASSERT_TRUE(run.PlayBuiltin("smoke"));
  const Samples::SampleReport report = run.Report(entry->FindScript("smoke"));
  EXPECT_TRUE(report.Passed()) << report.Text();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScenarioTest,
                         ::testing::Values("InventoryMultiSelect", "LevelEditorSelection", "RTSSelection", "CardDeployment",
                                           "CityBuilder", "TowerDefense", "DragPlacement", "DragInventory", "DragCards",
                                           "DragPuzzle", "FlickSwipeCard", "FlickShootBall"));

TEST(SceneCatalogTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::SampleCatalog catalog;
  RegisterSelectionSamples(catalog);
  EXPECT_EQ(catalog.Entries().size(), 12u);
  Samples::Testing::ExpectSmokeRunsClean(RegisterSelectionSamples);
}

}  // namespace
