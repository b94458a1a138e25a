// Every scene of the family: registered as the family's, and through the samples' one smoke
// test (harness/testing/SceneSmoke.h) its scripts' checks hold and the run logs no error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/harness/testing/SceneSmoke.h"
#include "samples/input/manipulation/ManipulationSamples.h"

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

constexpr Samples::Testing::SmokeFamily Manipulation{&RegisterManipulationSamples, "manipulation", 13};

}  // namespace

QV_SAMPLE_SCENE_SMOKE(Manipulation);
