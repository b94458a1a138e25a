// Every scene of the family plays its built-in script and passes its checks: the happy path
// of each sample through real touches and the device stand-ins.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/sensors/SensorsSamples.h"

namespace {

// The parameter is a scene name, and the catalog lookup uses it as the key, so it must match the
// registered name exactly.
class SceneScenarioTest : public ::testing::TestWithParam<const char*> {};

// Builds a fresh catalog for each name, so no scene depends on what another left behind.
TEST_P(SceneScenarioTest, TheBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterSensorsSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  // Must stop the test here, because the next line dereferences the entry.
  ASSERT_NE(entry, nullptr);
  Samples::SampleRun run(*entry);
  ASSERT_TRUE(run.PlayBuiltin("smoke"));
  const Samples::SampleReport report = run.Report(entry->FindScript("smoke"));
  // The report's text goes into the failure message, so a failed check can be read without running
  // the scene again.
  EXPECT_TRUE(report.Passed()) << report.Text();
}

// Holds 31 names, the same number the catalog test expects. A newly registered scene needs its
// name added here as well, or its script is not played by this suite.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneScenarioTest,
                         ::testing::Values("BasicPressureDemo", "PressureVisualizer", "PowerAttack", "PressureLineBrush",
                                           "PalmDetectionDebug", "TouchRadiusDrawing", "TouchSizeCharging", "BasicShake",
                                           "ShakeToCharge", "ShakeToShuffle", "TiltBall", "TiltCameraLook", "TiltFlight", "BasicRotateAxis", "SafeLockPuzzle", "SteeringWheel", "VolumeKnob", "ObjectRotator3D",
                                           "RotationVisualizer", "TwoFingerRotate", "PhotoGallery", "BasicScale", "ImageZoom", "MapZoom",
                                           "ObjectScaler3D", "ScaleVisualizer", "BasicMultiTouch", "RTSCamera", "MapNavigator",
                                           "ObjectManipulator", "MultiTouchVisualizer"));

TEST(SceneCatalogTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::SampleCatalog catalog;
  RegisterSensorsSamples(catalog);
  // Fails when a scene is added or dropped, a prompt to bring the name list above into line.
  EXPECT_EQ(catalog.Entries().size(), 31u);
  Samples::Testing::ExpectSmokeRunsClean(RegisterSensorsSamples);
}

}  // namespace
