// Every scene of the family passes its built-in scripts without stray errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/files/PersistentData.h"

#include "samples/input/harness/SampleRun.h"
#include "samples/input/regions/RegionsSamples.h"

TEST(RegionsSmokeTest, EverySceneRunsItsBuiltinScriptsClean) {
  Samples::SampleCatalog catalog;
  RegisterRegionsSamples(catalog);
  ASSERT_FALSE(catalog.Entries().empty());
  // Scenes that write files (screenshots, logs) write into a folder of this test only.
  const auto root = std::filesystem::temp_directory_path() / ("qv-samples11-smoke-" + std::to_string(::getpid()));
  engine::PersistentData::SetRoot(root);
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    SCOPED_TRACE(entry.name);
    for (const Samples::BuiltinScript& script : entry.scripts) {
      Samples::SampleRun run(entry);
      run.Play(script.script);
      const Samples::SampleReport report = run.Report(&script);
      EXPECT_TRUE(report.Passed()) << script.name << "\n" << report.Text();
    }
  }
  engine::PersistentData::SetRoot({});
  std::filesystem::remove_all(root);
}
