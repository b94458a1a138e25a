// Every scene of the family: its smoke script's checks hold and the run logs no error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

TEST(ManipulationScenes, EverySampleRegistersOneSceneWithASmokeScript) {
  Samples::SampleCatalog catalog;
  RegisterManipulationSamples(catalog);
  const std::vector<std::string> expected = {"TransformManipulationDemo", "Pinch3DModelViewer", "PinchCardZoom",
                                             "PinchImageViewer", "PinchMapZoom", "RotateDial", "RotateMapControl",
                                             "RotatePhotoViewer", "RotateSafeLock", "SwipeCard", "SwipeDeleteItem",
                                             "SwipeGallery", "SwipeMenu"};
  EXPECT_EQ(catalog.Names(), expected);
  for (const Samples::SampleEntry& e : catalog.Entries()) {
    EXPECT_EQ(e.family, "manipulation") << e.name;
    EXPECT_FALSE(e.scripts.empty()) << e.name;
  }
}

// The happy path of each sample: its built-in script, then the checks it states.
class SmokeRun : public ::testing::TestWithParam<std::string> {};

TEST_P(SmokeRun, TheBuiltInScriptHoldsAndNothingIsLogged) {
  Samples::SampleCatalog catalog;
  RegisterManipulationSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  ASSERT_NE(entry, nullptr);
  const Samples::SampleReport report = Samples::RunSmoke(*entry, 600);
  EXPECT_TRUE(report.Passed()) << report.Text();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SmokeRun,
                         ::testing::Values("TransformManipulationDemo", "Pinch3DModelViewer", "PinchCardZoom",
                                           "PinchImageViewer", "PinchMapZoom", "RotateDial", "RotateMapControl",
                                           "RotatePhotoViewer", "RotateSafeLock", "SwipeCard", "SwipeDeleteItem",
                                           "SwipeGallery", "SwipeMenu"));

}  // namespace
