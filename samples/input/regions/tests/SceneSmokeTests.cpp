// Every scene of the family passes its built-in scripts without stray errors: each checked
// right after its script, and the first also the way the runner's smoke run plays it.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/regions/RegionsSamples.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

TEST(RegionsSmokeTest, EverySceneRunsItsBuiltinScriptsClean) {
  Samples::SampleCatalog catalog;
  RegisterRegionsSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  // Scenes that write files (screenshots, logs) write into a folder of this test only.
  const regionstest::TempDataRoot data;
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    SCOPED_TRACE(entry.name);
    for (const Samples::BuiltinScript& script : entry.scripts) {
      Samples::SampleRun run(entry);
      run.Play(script.script);
      const Samples::SampleReport report = run.Report(&script);
      EXPECT_TRUE(report.Passed()) << script.name << "\n" << report.Text();
    }
  }
  // The runner runs on to 600 frames after the script before it checks: a check that reads
  // a display the scene clears after a while passes above and fails there.
  Samples::Testing::ExpectSmokeRunsClean(RegisterRegionsSamples);
}
