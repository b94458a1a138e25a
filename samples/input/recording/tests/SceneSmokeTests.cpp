// Every scene of the family plays its built-in scripts and passes their checks, and runs 600
// frames cleanly, with the files it writes in a folder of this test.
#include <gtest/gtest.h>

#include "samples/input/harness/SampleRun.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/recording/tests/RecordingTestScene.h"

namespace {

TEST(RecordingScenesTest, EveryBuiltInScriptPassesItsChecks) {
  recordingtest::TempDataRoot root("smoke");
  Samples::SampleCatalog catalog;
  RegisterRecordingSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    EXPECT_EQ(entry.family, "recording");
    for (const Samples::BuiltinScript& script : entry.scripts) {
      SCOPED_TRACE(entry.name + " / " + script.name);
      Samples::SampleRun run(entry);
      run.Play(script.script);
      const Samples::SampleReport report = run.Report(&script);
      EXPECT_TRUE(report.Passed()) << report.Text();
    }
  }
}

TEST(RecordingScenesTest, EverySceneRunsSixHundredFramesCleanly) {
  recordingtest::TempDataRoot root("frames");
  Samples::Testing::ExpectSmokeRunsClean(RegisterRecordingSamples);
}

}  // namespace
