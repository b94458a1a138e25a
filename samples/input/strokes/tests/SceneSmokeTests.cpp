// Every scene of the family plays its built-in script and passes its checks (the happy path
// of each sample through real touches), and runs 600 frames cleanly.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/strokes/StrokesSamples.h"

namespace {

TEST(StrokeScenesTest, EveryBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterStrokesSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  for (const auto& entry : catalog.Entries()) {
    SCOPED_TRACE(entry.name);
    Samples::SampleRun run(entry);
    ASSERT_TRUE(run.PlayBuiltin("smoke"));
    const Samples::SampleReport report = run.Report(entry.FindScript("smoke"));
    EXPECT_TRUE(report.Passed()) << report.Text();
  }
}

TEST(StrokeScenesTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::Testing::ExpectSmokeRunsClean(RegisterStrokesSamples);
}

}  // namespace
