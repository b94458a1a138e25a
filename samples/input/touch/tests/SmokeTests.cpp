// Every touch scene runs its first built-in script and on to 600 frames headless with its
// checks holding, no error line and every transform finite.
#include "samples/input/touch/tests/TouchSampleTest.h"

namespace touchtest {
namespace {

TEST_F(TouchSampleTest, EverySceneOfTheFamilyPassesItsSmokeRun) {
  Samples::SampleCatalog catalog;
  Samples::RegisterTouchSamples(catalog);
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    EXPECT_EQ(entry.family, "touch") << entry.name;
    ASSERT_FALSE(entry.scripts.empty()) << entry.name;
    const Samples::SampleReport report = Samples::RunSmoke(entry);
    EXPECT_TRUE(report.Passed()) << report.Text();
    EXPECT_EQ(report.frames, 600) << entry.name;
  }
}

}  // namespace
}  // namespace touchtest
