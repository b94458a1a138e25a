/*
 * Runs Resources and NamedAssets against real files in a temporary folder, checking both the
 * returned values and the warnings logged on the way. The config types in cfgtest cover generated
 * field readers, a hand-written one and a range check after reading. The fixture points the assets
 * root into its own folder and undoes mounts, cache and root afterwards, because that state is
 * shared by the whole process. Most refusal tests place a real file at the forbidden spot, so an
 * empty answer cannot come from a file that is simply absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/NamedAssets.h"
#include "engine/resources/Resources.h"

namespace cfgtest {

// Configs give a tier as its number, so 2 in a file reads as High.
enum class Tier { Low = 0, Mid = 1, High = 2 };

// These defaults also fill in for keys missing from an element of a list.
struct Band {
  int minLevel = 1;
  float scale = 1.0f;
};

// Holds a field of each kind the config reader is tested with; the defaults are what the tests
// expect back when a key is absent or of the wrong type.
struct PerfConfig {
  int targetFps = 60;
  float slowMo = 0.25f;
  bool shadows = true;
  std::string label = "default";
  Tier tier = Tier::Mid;
  // One band by default, so the size tells a kept default (1) from a list taken from the file (3
  // in the Lists case).
  std::vector<Band> bands = {Band{}};
  std::map<std::string, int> caps;
  std::vector<int> levels = {1, 2};
  // Unsigned, so that -1 in a file can be tested as a wrong type.
  unsigned budget = 5;
};

QV_CONFIG_FIELDS(Band, minLevel, scale);
QV_CONFIG_FIELDS(PerfConfig, targetFps, slowMo, shadows, label, tier, bands, caps, levels, budget);

// A hand-written hook: the asset's key differs from the field's name.
struct Palette {
  std::string primary = "#ffffff";
  int version = 1;
};

// Lives in the namespace of its type, where argument-dependent lookup finds it without
// registration.
void FromJson(const nlohmann::json& j, Palette& p) {
  engine::ReadConfigField(j, "main", p.primary);
  engine::ReadConfigField(j, "version", p.version);
}

// Numbers held to their ranges once read, a nested list's included.
struct Ranged {
  // The defaults lie inside the ranges below, so a field absent from the file causes no warning.
  int count = 3;
  float seconds = 0.5f;
  Tier tier = Tier::Mid;
  std::vector<Band> bands = {Band{}};
};
QV_CONFIG_FIELDS(Ranged, count, seconds, tier, bands);

// Both ends of each range are allowed. It runs on the values already read, so a number of the
// right type but the wrong size arrives here unchanged.
void SanitizeConfig(Ranged& r) {
  engine::ClampConfigField("count", r.count, 1, 8);
  engine::ClampConfigField("seconds", r.seconds, 0.0f, 5.0f);
  engine::ClampConfigField("tier", r.tier, Tier::Low, Tier::High);
  // Stays in force for the whole loop, while the entry scope is renewed each round; together they
  // make names such as "bands[1].scale".
  engine::ConfigFieldScope list("bands");
  for (std::size_t i = 0; i < r.bands.size(); ++i) {
    engine::ConfigFieldScope entry(i);
    engine::ClampConfigField("scale", r.bands[i].scale, 0.0f, 1.0f);
  }
}

}  // namespace cfgtest

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// Each test gets a new fixture and so its own folder. TearDown runs before the folder member is
// destroyed.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetAssetsRoot(tmp / "assets"); }
  void TearDown() override {
    // Without this a mount or a kept text would leak into the next test in the same process.
    Resources::UnmountAll();
    Resources::UnloadAll();
    Resources::SetAssetsRoot({});
  }
  // Writes below the assets folder unless `under` names another one, creating the folders in
  // between. An existing file is replaced.
  void Put(const fs::path& relative, const std::string& text, const fs::path& under = {}) {
    const fs::path full = (under.empty() ? tmp / "assets" : under) / relative;
    fs::create_directories(full.parent_path());
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a test reads it.
    std::ofstream(full, std::ios::binary) << text;
  }
  engine::testing::TempFolder tmp;
};

// "a" exists with both extensions and must give the JSON text. "d.json" is found only by its exact
// name, after both extensions were added in vain. "levels" is a folder, which counts as missing.
TEST_F(ResourcesTest, LoadTextTriesJsonThenTxtThenExact) {
  Put("a.json", "a-json");
  Put("a.txt", "a-txt");
  Put("b.txt", "b-txt");
  Put("c", "c-exact");
  Put("d.json", "d-exact");
  Put("levels/prod-14/Level1.json", "{\"level\":1}");
  struct Case {
    const char* path;
    std::optional<std::string> text;
  } cases[] = {
      {"a", "a-json"},
      {"b", "b-txt"},
      {"c", "c-exact"},
      {"d.json", "d-exact"},
      {"levels/prod-14/Level1", "{\"level\":1}"},
      {"levels/prod-14/Level2", std::nullopt},
      {"levels", std::nullopt},
  };
  LogCapture capture;
  for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
  EXPECT_TRUE(capture.Entries().empty()) << "a missing asset is the caller's to report";
}

TEST_F(ResourcesTest, TextIsKeptUntilUnloaded) {
  Put("levels/Level1.json", "old");
  EXPECT_EQ(Resources::LoadText("levels/Level1"), "old");
  // The file has changed on disk, yet the text kept from the first load is answered until Unload.
  Put("levels/Level1.json", "new");
  EXPECT_EQ(Resources::LoadText("levels/Level1"), "old");
  Resources::Unload("levels/Level1");
  EXPECT_EQ(Resources::LoadText("levels/Level1"), "new");

  // Only successful loads are kept, so the file written after this miss is found at the next call.
  EXPECT_FALSE(Resources::LoadText("later").has_value());
  Put("later.txt", "arrived");
  EXPECT_EQ(Resources::LoadText("later"), "arrived") << "a miss is not remembered";
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  // A real target for "../secret" and for the link below.
  Put("secret.json", "outside", tmp.Path());
  Put("inside.json", "fine");
  // The link "up" leads from inside the root to the folder above it, so "up/secret" has no ".."
  // and still ends outside.
  fs::create_directory_symlink(tmp.Path(), tmp / "assets" / "up");
  // The length of 8 keeps the NUL and the "x" after it. "inside.json" exists, so a path cut off at
  // the NUL would wrongly find it.
  const std::string cases[] = {
      "../secret", "sub/../../secret", "/etc/passwd", std::string("inside\0x", 8), "", "..\\secret", "up/secret",
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // A new capture per path, so each one must bring its own warning.
    LogCapture capture;
    EXPECT_FALSE(Resources::LoadText(path).has_value());
    EXPECT_GE(capture.Count(LogLevel::Warning), 1u);
  }
  LogCapture capture;
  // Listing a folder goes through the same check as loading a single asset.
  EXPECT_TRUE(Resources::LoadAllTexts("..").empty());
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "Refused path"));
}

TEST_F(ResourcesTest, MountedFolderServesItsPrefixAndStaysConfined) {
  const fs::path mine = tmp / "mine";
  Put("Level1.json", "mounted 1", mine);
  Put("deep/Level2.json", "mounted 2", mine);
  Put("levels/prod-14/Level1.json", "shipped 1");
  // Shares the leading characters of the mounted prefix but is another folder, so it must stay
  // with the assets root.
  Put("levels/prod-14x/Level1.json", "neighbour");
  // Sits where "../escape" would lead from the mounted folder.
  Put("escape.json", "beside the mount", tmp.Path());

  // The trailing slash is trimmed, which is why the Unmount below works without one.
  ASSERT_TRUE(Resources::Mount("levels/prod-14/", mine));
  EXPECT_EQ(Resources::LoadText("levels/prod-14/Level1"), "mounted 1");
  EXPECT_EQ(Resources::LoadText("levels/prod-14/deep/Level2"), "mounted 2");
  EXPECT_EQ(Resources::LoadText("levels/prod-14x/Level1"), "neighbour") << "prefixes end at a '/'";

  LogCapture capture;
  EXPECT_FALSE(Resources::LoadText("levels/prod-14/../escape").has_value());
  EXPECT_FALSE(Resources::LoadText("levels/prod-14/deep/../../escape").has_value());
  // One slash is taken off with the prefix, which leaves the absolute "/etc/passwd" to be refused.
  EXPECT_FALSE(Resources::LoadText("levels/prod-14//etc/passwd").has_value());
  // Exactly one warning per path: the refusal comes before any extension is tried.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);

  // The longest prefix wins.
  Put("Level1.json", "deeper mount", tmp / "deeper");
  // Both mounts match this path now. The first folder has no "deep/Level1", so the text can only
  // come from the longer prefix.
  ASSERT_TRUE(Resources::Mount("levels/prod-14/deep", tmp / "deeper"));
  EXPECT_EQ(Resources::LoadText("levels/prod-14/deep/Level1"), "deeper mount");

  Resources::Unmount("levels/prod-14");
  // The text kept from the mount is gone too, and the file below the assets root shows again.
  EXPECT_EQ(Resources::LoadText("levels/prod-14/Level1"), "shipped 1");
}

TEST_F(ResourcesTest, BadMountPrefixesAreRefused) {
  // "/" is empty once trimmed, and "..\win" is split at the backslash, so its first piece is "..".
  for (const char* prefix : {"", "/", "../up", "a/../b", "/abs", "..\\win"}) {
    SCOPED_TRACE(prefix);
    LogCapture capture;
    EXPECT_FALSE(Resources::Mount(prefix, tmp.Path()));
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Resources] Refused to mount"));
  }
}

// Names are sorted as text, so "10" comes before "9". "sub/d" exists with both extensions and
// appears once, with its JSON text; the files with other extensions are left out.
TEST_F(ResourcesTest, LoadAllTextsIsSortedByNameBelowTheFolder) {
  Put("levels/b.json", "B");
  Put("levels/a.txt", "A");
  Put("levels/9.json", "nine");
  Put("levels/10.json", "ten");
  Put("levels/sub/d.json", "D-json");
  Put("levels/sub/d.txt", "D-txt");
  Put("levels/icon.png", "not text");
  Put("levels/notes.md", "not an asset");
  Put("elsewhere.json", "not below");

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const Pairs expected = {{"10", "ten"}, {"9", "nine"}, {"a", "A"}, {"b", "B"}, {"sub/d", "D-json"}};
  EXPECT_EQ(Resources::LoadAllTexts("levels"), expected);
  EXPECT_EQ(Resources::LoadAllTexts("levels/"), expected);
  // A listed name put behind the folder must load the same text again.
  for (const auto& [name, text] : expected) EXPECT_EQ(Resources::LoadText("levels/" + name), text) << name;
  EXPECT_TRUE(Resources::LoadAllTexts("nothing-here").empty());
  // The five names below "levels" and "elsewhere" make six.
  EXPECT_EQ(Resources::LoadAllTexts("").size(), 6u);

  Put("Level7.json", "from the mount", tmp / "mine");
  ASSERT_TRUE(Resources::Mount("levels", tmp / "mine"));
  // A mount replaces the folder behind its prefix; the files below the assets root are not added
  // to the list.
  EXPECT_EQ(Resources::LoadAllTexts("levels"), (Pairs{{"Level7", "from the mount"}}));
}

// A key absent from the file keeps its default, a key the type does not know is passed over
// silently, and 45.0 is accepted as the int 45. The third element in Lists is empty and still
// counts as a band.
TEST_F(ResourcesTest, ConfigOverridesOnlyWhatTheAssetHolds) {
  struct Case {
    const char* name;
    const char* json;  // nullptr: no asset
    bool loaded;
    int targetFps;
    std::size_t bands;
  } cases[] = {
      {"Missing", nullptr, false, 60, 1},
      {"Empty", "{}", true, 60, 1},
      {"Partial", R"({"targetFps": 30})", true, 30, 1},
      {"WholeNumberAsFloat", R"({"targetFps": 45.0})", true, 45, 1},
      {"Unknown", R"({"unknownField": 1, "targetFps": 50})", true, 50, 1},
      {"Lists", R"({"bands": [{"minLevel": 5}, {"scale": 2}, {}]})", true, 60, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.json) Put(std::string("config/") + c.name + ".json", c.json);
    cfgtest::PerfConfig config;
    LogCapture capture;
    EXPECT_EQ(Resources::TryLoadConfig(c.name, config), c.loaded);
    EXPECT_EQ(config.targetFps, c.targetFps);
    EXPECT_EQ(config.bands.size(), c.bands);
    EXPECT_EQ(config.slowMo, 0.25f);
    EXPECT_EQ(config.label, "default");
    EXPECT_TRUE(capture.Entries().empty());
  }
  // Loaded once more into a fresh config to look inside the elements, which the loop above only
  // counts.
  cfgtest::PerfConfig lists;
  ASSERT_TRUE(Resources::TryLoadConfig("Lists", lists));
  EXPECT_EQ(lists.bands[0].minLevel, 5);
  EXPECT_EQ(lists.bands[0].scale, 1.0f) << "an element's missing field keeps the element's default";
  EXPECT_EQ(lists.bands[1].minLevel, 1);
  EXPECT_EQ(lists.bands[1].scale, 2.0f);
}

// A bad field is reported and keeps its default while the rest of the file still applies. For a
// list or map of plain values one bad element drops the whole of it; a bad field inside a band
// costs only that field.
TEST_F(ResourcesTest, WrongFieldTypesKeepTheirDefaultsAndSaySo) {
  Put("config/Perf.json", R"({
    "targetFps": "fast", "slowMo": 0.5, "shadows": 1, "label": "tuned", "tier": 2,
    "levels": [1, "x"], "budget": -1, "caps": {"balls": 3, "bad": true},
    "bands": [{"minLevel": "x", "scale": 3}]
  })");
  cfgtest::PerfConfig config;
  LogCapture capture;
  ASSERT_TRUE(Resources::TryLoadConfig("Perf", config));
  EXPECT_EQ(config.targetFps, 60);
  EXPECT_EQ(config.slowMo, 0.5f);
  // The file holds the number 1, which is not taken as a bool.
  EXPECT_TRUE(config.shadows);
  EXPECT_EQ(config.label, "tuned");
  EXPECT_EQ(config.tier, cfgtest::Tier::High);
  EXPECT_EQ(config.levels, (std::vector<int>{1, 2})) << "a list with a bad element keeps its whole default";
  EXPECT_EQ(config.budget, 5u);
  // The valid "balls" entry goes together with the bad one, so the map stays as it was.
  EXPECT_TRUE(config.caps.empty());
  ASSERT_EQ(config.bands.size(), 1u);
  EXPECT_EQ(config.bands[0].minLevel, 1);
  EXPECT_EQ(config.bands[0].scale, 3.0f);

  for (const char* field : {"targetFps", "shadows", "levels[1]", "budget", "caps.bad", "bands[0].minLevel"}) {
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, std::string("[Resources] Config 'Perf': field '") +
                                                                 field + "' is not"))
        << field;
  }
  // One warning per bad value: "levels[1]" is named without a second line for "levels" itself.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 6u);
}

TEST_F(ResourcesTest, MalformedConfigKeepsEverythingAndLogs) {
  // The last: 100,000 nested brackets, which overflow the stack of a recursive reader.
  const std::string bomb = "{\"targetFps\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"slowMo\":1}";
  // In order: cut-off JSON, an array, an empty file, a plain string and the deep nesting.
  for (const std::string& text : {std::string("{ \"targetFps\": 30"), std::string("[1, 2]"), std::string(),
                                  std::string("\"text\""), bomb}) {
    // Shortened, since the last text is over 200,000 characters long.
    SCOPED_TRACE(text.substr(0, 20));
    Put("config/Broken.json", text);
    cfgtest::PerfConfig config;
    // Differs from the default of 60, so a config reset to its defaults would be noticed as well.
    config.targetFps = 99;  // what the caller held before stays
    LogCapture capture;
    EXPECT_FALSE(Resources::TryLoadConfig("Broken", config));
    EXPECT_EQ(config.targetFps, 99);
    EXPECT_EQ(config.bands.size(), 1u);
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "[Resources] Config 'Broken' is malformed"));
  }
  LogCapture capture;
  Put("config/Broken.json", bomb);
  EXPECT_FALSE(Resources::LoadConfigJson("Broken").has_value());
  // Compares the whole message, which shows that the depth limit stopped the reader and not some
  // other error.
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Resources] Config 'Broken' is malformed (JSON nests deeper "
                                                  "than 256 levels); the defaults are kept"));
}

// The first case sits inside or on the bounds and must stay silent, the second is below each range
// and the third above. The expected texts also fix the number format: 2147483648 is written in
// full, while 1e30 appears as 1e+30.
TEST_F(ResourcesTest, NumbersOutsideTheirRangeAreClampedWithAWarningNamingTheField) {
  struct Case {
    const char* json;
    int count;
    float seconds;
    cfgtest::Tier tier;
    float scale;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {R"({"count": 4, "seconds": 0, "tier": 0, "bands": [{"scale": 1}]})", 4, 0.0f, cfgtest::Tier::Low, 1.0f, {}},
      {R"({"count": -1, "seconds": -1, "tier": -1, "bands": [{"scale": -1}]})", 1, 0.0f, cfgtest::Tier::Low, 0.0f,
       {"field 'count' -1 is outside 1..8; using 1", "field 'seconds' -1 is outside 0..5; using 0",
        "field 'tier' -1 is outside 0..2; using 0", "field 'bands[0].scale' -1 is outside 0..1; using 0"}},
      {R"({"count": 2147483647, "seconds": 2147483648, "tier": 7, "bands": [{"scale": 0.25}, {"scale": 1e30}]})", 8,
       5.0f, cfgtest::Tier::High, 0.25f,
       {"field 'count' 2147483647 is outside 1..8; using 8", "field 'seconds' 2147483648 is outside 0..5; using 5",
        "field 'tier' 7 is outside 0..2; using 2", "field 'bands[1].scale' 1e+30 is outside 0..1; using 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Put("config/Ranged.json", c.json);
    Resources::UnloadAll();
    cfgtest::Ranged config;
    LogCapture capture;
    ASSERT_TRUE(Resources::TryLoadConfig("Ranged", config));
    EXPECT_EQ(config.count, c.count);
    EXPECT_EQ(config.seconds, c.seconds);
    EXPECT_EQ(config.tier, c.tier);
    // In the third case the first band is in range and stays at 0.25; its warning belongs to the
    // second band, which shows that the index follows the loop.
    EXPECT_EQ(config.bands[0].scale, c.scale);
    for (const std::string& w : c.warnings) {
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Resources] Config 'Ranged': " + w)) << w;
    }
    // Rules out further warnings beside the expected ones.
    EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings.size());
  }
}

// The asset says "main" while the field is `primary`, so the value can arrive only through the
// hand-written function. "version" is absent and keeps its default.
TEST_F(ResourcesTest, HandWrittenHookIsFoundByLookup) {
  Put("config/FxPalette.json", R"({"main": "#ff0000"})");
  cfgtest::Palette palette;
  ASSERT_TRUE(Resources::TryLoadConfig("FxPalette", palette));
  EXPECT_EQ(palette.primary, "#ff0000");
  EXPECT_EQ(palette.version, 1);
}

// From "config/" inside the assets folder, two steps up reach the file written here, so only the
// path check keeps its 30-odd bytes out of the config.
TEST_F(ResourcesTest, ConfigNamesAreConfinedToo) {
  Put("secret.json", R"({"targetFps": 1})", tmp.Path());
  cfgtest::PerfConfig config;
  LogCapture capture;
  EXPECT_FALSE(Resources::TryLoadConfig("../../secret", config));
  EXPECT_EQ(config.targetFps, 60);
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Warning, "Refused path"));
}

// Checks the order of precedence: a root that was set, then the environment, then the build's
// folder.
TEST(ResourcesRoot, DefaultIsTheBuildsAssetsFolderUnlessOverridden) {
  // The environment belongs to the whole process, so the value found here is put back at the end,
  // or the variable removed if there was none.
  std::optional<std::string> saved;
  if (const char* v = std::getenv("QV_ASSETS_DIR")) saved = v;
  ::unsetenv("QV_ASSETS_DIR");
  Resources::SetAssetsRoot({});
  EXPECT_EQ(Resources::AssetsRoot(), fs::path(QV_ASSETS_DIR));
  EXPECT_EQ(Resources::AssetsRoot().filename(), "assets");
  ::setenv("QV_ASSETS_DIR", "/opt/quorvel/assets", 1);
  // No call was needed after the variable changed: it is read at each lookup.
  EXPECT_EQ(Resources::AssetsRoot(), fs::path("/opt/quorvel/assets"));
  Resources::SetAssetsRoot("/elsewhere");
  EXPECT_EQ(Resources::AssetsRoot(), fs::path("/elsewhere"));
  // Drops the override, so later tests do not start with this root.
  Resources::SetAssetsRoot({});
  if (saved) {
    ::setenv("QV_ASSETS_DIR", saved->c_str(), 1);
  } else {
    ::unsetenv("QV_ASSETS_DIR");
  }
}

TEST(NamedAssets, FindsByRegisteredNameOnly) {
  struct Clip {
    std::string file;
    float volume = 1.0f;
  };
  engine::NamedAssets<Clip> clips;
  // An empty registry answers null, as any unknown name does.
  EXPECT_EQ(clips.Find("hit"), nullptr);
  clips.Register("hit", {"hit.wav", 0.5f});
  // Leaves out the volume, which then keeps the default of 1.
  clips.Register("miss", {"miss.wav"});
  Clip* hit = clips.Find("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->file, "hit.wav");

  clips.Register("hit", {"hit2.wav", 0.8f});
  // The pointer taken before is still good and shows the new contents, because assigning to an
  // existing key reuses its map node.
  EXPECT_EQ(clips.Find("hit"), hit) << "re-registering assigns in place";
  EXPECT_EQ(hit->file, "hit2.wav");
  EXPECT_EQ(clips.Find("Hit"), nullptr) << "names are exact";
  // Two names, although Register was called three times.
  EXPECT_EQ(clips.Count(), 2u);

  EXPECT_TRUE(clips.Remove("miss"));
  // The second removal finds nothing and says so.
  EXPECT_FALSE(clips.Remove("miss"));
  EXPECT_EQ(clips.Find("miss"), nullptr);
  clips.Clear();
  EXPECT_EQ(clips.Find("hit"), nullptr);
}

}  // namespace
