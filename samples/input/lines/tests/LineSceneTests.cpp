// Every line scene plays its built-in script and passes its checks (each sample's happy path
// through real touches), and runs 600 frames cleanly.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/lines/LinesSamples.h"

namespace {

TEST(LineScenesTest, EveryBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterLinesSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  for (const auto& entry : catalog.Entries()) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.family, "lines");
    Samples::SampleRun run(entry);
    ASSERT_TRUE(run.PlayBuiltin("smoke"));
    const Samples::SampleReport report = run.Report(entry.FindScript("smoke"));
    EXPECT_TRUE(report.Passed()) << report.Text();
  }
}

TEST(LineScenesTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::Testing::ExpectSmokeRunsClean(RegisterLinesSamples);
}

}  // namespace
