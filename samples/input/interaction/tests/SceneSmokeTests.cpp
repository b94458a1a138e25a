// Every scene of the family plays its built-in script and passes its checks (the happy path
// of each sample through real touches), and runs 600 frames cleanly.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/interaction/InteractionSamples.h"

namespace {

// The parameter is a scene's catalogue name, so each scene is reported as a test of its own.
class InteractionScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InteractionScenarioTest, TheBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterInteractionSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  // Asserting here ends the test before a null entry is dereferenced below, as happens when a
  // listed name isn't registered.
  ASSERT_NE(entry, nullptr);
  Samples::SampleRun run(*entry);
  // The report is worth reading only after the script has played, so a failure to play stops the
  // test.
  ASSERT_TRUE(run.PlayBuiltin("smoke"));
  const Samples::SampleReport report = run.Report(entry->FindScript("smoke"));
  EXPECT_TRUE(report.Passed()) << report.Text();
}

// This list is kept by hand. A newly registered scene needs its name added here, and the expected
// catalogue size in the next test raised from 21, or its script is never checked.
INSTANTIATE_TEST_SUITE_P(Scenes, InteractionScenarioTest,
                         ::testing::Values("BasicDrag", "CameraPan", "CardDragDrop", "ObjectDrag", "BasicKinematics",
                                           "ThrowingMechanic", "SwipeDetector", "InertiaScroll", "MovementPredictor",
                                           "VelocityThrow", "BasicSelectable", "BuildingSelectable", "CardSelectable",
                                           "RTSUnitSelectable", "BasicFlick", "FlickCombat", "FlickPhysics", "FlickScroll",
                                           "SwipeLanes", "SwipeCombat", "SwipePages"));

TEST(InteractionCatalogTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::SampleCatalog catalog;
  RegisterInteractionSamples(catalog);
  EXPECT_EQ(catalog.Entries().size(), 21u);
  Samples::Testing::ExpectSmokeRunsClean(RegisterInteractionSamples);
}

}  // namespace
