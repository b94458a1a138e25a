/*
 * Pins down how build settings behave: what a fresh configuration holds, how version texts and
 * symbol lists are built, how bad values are repaired, and when change events fire. Most tests
 * work on a local BuildConfiguration. The version file tests mount a temporary directory as a
 * resource root, and the BuildHelper tests go through its static cached configuration, which has
 * to be cleared so that it does not reach another test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "kits/presentation/buildconfig/BuildHelper.h"

namespace CoreModules::BuildPipelineSystem {
namespace {

TEST(BuildConfiguration, AFreshConfigurationIsProductionSafeOutsideDevelopmentBuilds) {
  BuildConfiguration c;
#ifdef QV_DEVELOPMENT
  EXPECT_EQ(c.buildMode, BuildMode::Development);
  EXPECT_TRUE(c.isTestMode);
  EXPECT_TRUE(c.enableLogging);
  EXPECT_TRUE(c.enableDebugUI);
  EXPECT_TRUE(c.ShouldShowDebugUI());
#else
  EXPECT_EQ(c.buildMode, BuildMode::Production);
  EXPECT_FALSE(c.isTestMode);
  EXPECT_FALSE(c.enableLogging);
  EXPECT_FALSE(c.enableDebugUI);
  EXPECT_FALSE(c.ShouldShowDebugUI());
  EXPECT_FALSE(c.ShouldEnableLogging());
#endif
  // A reset is not the same as a fresh object: it also sets the local version to 1 and leaves a
  // modification time behind.
  c.ResetToDefaults();
  EXPECT_EQ(c.buildMode, FreshBuildMode);
  EXPECT_EQ(c.isTestMode, DevelopmentBuild);
  EXPECT_EQ(c.localVersion, 1);
  EXPECT_TRUE(c.LastModified().has_value());
}

TEST(BuildConfiguration, VersionTextsTable) {
  BuildConfiguration c;
  // The build number is spread into digits padded to three and the local version into digits
  // padded to two, so 123 and 4 give "1.2.3.0.4" below.
  EXPECT_EQ(c.GetVersionWithLocalString(3, 2), "1.0.0.0.0");
  // This form puts the version name first: "1.0.0", then build 100 as "1.0.0".
  EXPECT_EQ(c.GetVersionString(3), "1.0.0.1.0.0");
  // The second argument is a minimum width, not a limit: 5 is padded to "0.0.5", while 12345 keeps
  // all five digits.
  EXPECT_EQ(c.FormatNumber(12345, 3), "1.2.3.4.5");
  EXPECT_EQ(c.FormatNumber(5, 3), "0.0.5");
  EXPECT_EQ(c.FormatNumber(7, 2), "0.7");
  EXPECT_EQ(c.FormatNumber(1234, 3), "1.2.3.4");
  c.androidVersion->buildNumber = 123;
  c.localVersion = 4;
  EXPECT_EQ(c.GetVersionWithLocalString(3, 2), "1.2.3.0.4");  // the memo follows both numbers
  c.localVersion = 5;
  EXPECT_EQ(c.GetVersionWithLocalString(3, 2), "1.2.3.0.5");
  EXPECT_EQ(c.GetVersionString(3), "1.0.0.1.2.3");
  // A negative build number reads as zero instead of putting a minus sign among the digits.
  VersionInfo negative{"1.0.0", -3};
  EXPECT_EQ(negative.FormatFromBuildNumber(3), "0.0.0");
  EXPECT_EQ(VersionInfo{}.ToString(), "1.0.0 (100)");
  // Memoised texts are cleared after caching is switched off, so an entry found at the end could
  // only come from the call in between.
  c.cacheVersionStrings = false;
  c.ClearVersionCache();
  c.GetVersionString(3);
  EXPECT_EQ(c.MemoSize(), 0u);
}

TEST(BuildConfiguration, VersionFormatValidation) {
  for (const char* ok : {"1.2.3", "10.0"}) EXPECT_TRUE(VersionInfo::IsValidVersionFormat(ok)) << ok;
  // A valid format needs at least two dot-separated parts, each a non-empty number; the last
  // sample fails because its first part is too large.
  for (const char* bad : {"1", "1..2", "1.a", "", "1.2.", "99999999999.1"}) EXPECT_FALSE(VersionInfo::IsValidVersionFormat(bad)) << bad;
  VersionInfo v{"nonsense", -4};
  v.Validate();
  EXPECT_EQ(v.versionName, "1.0.0");
  EXPECT_EQ(v.buildNumber, 0);
  // An empty name is rebuilt from the build number, 42 padded to three digits giving "0.4.2",
  // whereas an unreadable name falls back to "1.0.0".
  VersionInfo e{"", 42};
  e.Validate();
  EXPECT_EQ(e.versionName, "0.4.2");
}

TEST(BuildConfiguration, SymbolListsAreNormalised) {
  const std::vector<std::string> raw = {" B", "A", "B", "", "a", "   "};
  // Entries are trimmed, blanks and repeats dropped, and the rest sorted by character code, which
  // puts "B" before "a".
  EXPECT_EQ(BuildConfiguration::NormalizeSymbols(&raw), (std::vector<std::string>{"A", "B", "a"}));
  EXPECT_TRUE(BuildConfiguration::NormalizeSymbols(nullptr).empty());
  std::vector<std::string> target = {"A", "B", "a"};
  // The result tells whether the target changed. The raw list normalises to what the target
  // already holds, so nothing counts as replaced.
  EXPECT_FALSE(BuildConfiguration::ReplaceSymbolList(&target, &raw));
  const std::vector<std::string> other = {"X"};
  EXPECT_TRUE(BuildConfiguration::ReplaceSymbolList(&target, &other));
  EXPECT_EQ(target, other);
  EXPECT_FALSE(BuildConfiguration::ReplaceSymbolList(nullptr, &other));
  BuildConfiguration c;
  const std::string web = " Web ", android = "Android";
  // Only the first Web entry survives: the empty, nameless and Android entries go, and the second
  // Web entry is dropped without merging its symbols. The platform name is trimmed as well.
  c.extraPlatformScriptingDefineSymbols = std::vector<std::optional<PlatformScriptingDefineSymbols>>{
      PlatformScriptingDefineSymbols(&web, {"Z", "Z", "Y"}), std::nullopt, PlatformScriptingDefineSymbols(&android, {"Q"}),
      PlatformScriptingDefineSymbols(&web, {"dup"}), PlatformScriptingDefineSymbols(nullptr, {"nameless"})};
  c.lastAppliedManagedSymbols = std::vector<std::optional<PlatformScriptingDefineSymbols>>{PlatformScriptingDefineSymbols(&android, {"Q"})};
  c.ValidateScriptingDefineSymbols();
  ASSERT_EQ(c.ExtraPlatformScriptingDefineSymbols().size(), 1u);
  EXPECT_EQ(c.ExtraPlatformScriptingDefineSymbols()[0]->platform, "Web");
  EXPECT_EQ(c.ExtraPlatformScriptingDefineSymbols()[0]->symbols, (std::vector<std::string>{"Y", "Z"}));
  EXPECT_EQ(c.LastAppliedManagedSymbolEntries().size(), 1u);  // the dedicated platforms are kept there
}

// Gives each test its own mounted directory; test name and process id in the path keep parallel
// runs apart.
class VersionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("qv_buildconfig_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Resources::Mount("BuildConfig", dir.string());
  }
  void TearDown() override {
    engine::Resources::Unmount("BuildConfig");
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // cached resources are unloaded and the next load reads it afresh.
    std::ofstream(dir / "version.txt") << text;
    engine::Resources::UnloadAll();
  }
  std::filesystem::path dir;
};

TEST_F(VersionFileTest, TheFileSetsTheBuildNumberOnlyWhenItHoldsAPositiveInteger) {
  struct Case {
    const char* text;
    bool loads;
    int build;
  };
  // Surrounding blanks are accepted. Text without a number and zero both leave the build number at
  // its default of 100.
  const Case cases[] = {{" 42 ", true, 42}, {"letters", false, 100}, {"0", false, 100}};
  for (const Case& k : cases) {
    Write(k.text);
    BuildConfiguration c;
    int changes = 0;
    c.OnBuildNumberChanged.Add([&](int, int) { ++changes; });
    // Fills the memo first, so that the empty memo checked after a successful load proves the load
    // cleared it.
    c.GetVersionString(3);
    EXPECT_EQ(c.LoadVersionFromResource(), k.loads) << k.text;
    EXPECT_EQ(c.androidVersion->buildNumber, k.build) << k.text;
    EXPECT_EQ(changes, k.loads ? 1 : 0);
    if (k.loads) {
      EXPECT_EQ(c.MemoSize(), 0u);
    }
  }
}

TEST(BuildHelper, AMissingAssetReadsSafeValuesAndIsLogged) {
  engine::LogCapture log;
  BuildHelper::ClearCache();
  EXPECT_FALSE(BuildHelper::GetConfig());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuildHelper] BuildConfiguration not found at Resources/BuildConfiguration"));
  EXPECT_EQ(BuildHelper::GetBuildMode(), FreshBuildMode);
  // Without an asset, test mode reads false even in a development build, although the build mode
  // still follows the build type.
  EXPECT_FALSE(BuildHelper::IsTestMode());
  EXPECT_EQ(BuildHelper::GetVersionString(), "0.0.0");
  EXPECT_EQ(BuildHelper::GetVersionWithLocal(), "0.0.0");
  auto config = std::make_shared<BuildConfiguration>();
  BuildHelper::SetConfig(config);
  EXPECT_EQ(BuildHelper::GetVersionWithLocal(), "1.0.0.0.0");
  BuildHelper::ClearCache();
}

TEST(BuildHelper, AssetFieldsOverrideTheDefaultsAndBadValuesAreRepaired) {
  BuildConfiguration c;
  BuildHelper::ReadJson(nlohmann::json::parse(R"({"buildMode": 2, "isTestMode": false, "androidVersion": {"versionName": "x", "buildNumber": 7},
                                                  "localVersion": -3, "sharedScriptingDefineSymbols": [" B", "A"]})"),
                        c);
  EXPECT_EQ(c.buildMode, BuildMode::Marketing);
  // Repair works field by field: the invalid name is replaced while build number 7 beside it is
  // kept, and the negative local version is raised to 0.
  EXPECT_EQ(c.androidVersion->versionName, "1.0.0");
  EXPECT_EQ(c.androidVersion->buildNumber, 7);
  EXPECT_EQ(c.localVersion, 0);
  EXPECT_EQ(c.GetSharedScriptingDefineSymbols(), (std::vector<std::string>{"A", "B"}));
}

TEST(BuildConfiguration, SettersStampAndRaiseOnlyOnChange) {
  BuildConfiguration c;
  std::vector<std::string> events;
  c.OnBuildModeChanged.Add([&](BuildMode a, BuildMode b) { events.push_back(std::string(DisplayName(a)) + ">" + DisplayName(b)); });
  c.OnTestModeChanged.Add([&](bool v) { events.push_back(v ? "test on" : "test off"); });
  // Setting the current value again must neither raise an event nor stamp a modification time.
  c.SetBuildMode(c.buildMode);
  EXPECT_FALSE(c.lastModifiedTimestamp);
  c.SetBuildMode(BuildMode::Testing);
  c.SetIsTestMode(!c.isTestMode);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(c.lastModifiedTimestamp);
  EXPECT_STREQ(DisplayName(static_cast<BuildMode>(9)), "Unknown");
  // A timestamp that cannot be parsed yields no value rather than an error.
  c.lastModifiedTimestamp = "not a date";
  EXPECT_FALSE(c.LastModified());
}

}  // namespace
}  // namespace CoreModules::BuildPipelineSystem
