// Every scene of the family plays its built-in script and passes its checks, and runs six
// hundred frames untouched without an error or a non-finite transform.
#include <gtest/gtest.h>

#include "samples/input/handling/HandlingSamples.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"

namespace {

TEST(HandlingScenesTest, EveryBuiltInScriptPassesItsChecks) {
  Samples::SampleCatalog catalog;
  RegisterHandlingSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  for (const auto& entry : catalog.Entries()) {
    SCOPED_TRACE(entry.name);
    Samples::SampleRun run(entry);
    ASSERT_TRUE(run.PlayBuiltin("smoke"));
    const Samples::SampleReport report = run.Report(entry.FindScript("smoke"));
    EXPECT_TRUE(report.Passed()) << report.Text();
  }
}

TEST(HandlingScenesTest, EverySceneRunsSixHundredFramesCleanly) {
  Samples::Testing::ExpectSmokeRunsClean(RegisterHandlingSamples);
}

}  // namespace
