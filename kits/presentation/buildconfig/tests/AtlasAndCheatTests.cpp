/*
 * Checks the atlas binding's suffix choice, fallback and warnings, and the cheat configuration's
 * migration, geometry and clamping. Atlas tests drive the static binding directly with a fake
 * provider and a made-up memory size, so the fixture resets both after each test. Tests of asset
 * loading write JSON into a temporary folder, mount it, load, and unmount before checking values
 * and captured log lines. The cheat tests exist only in development builds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/devices/DeviceInfo.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "kits/presentation/buildconfig/atlas/AtlasLateBinding.h"
#include "kits/presentation/buildconfig/cheat/CheatKitConfig.h"

namespace CoreModules {
namespace {

using AtlasKit::AtlasKitRuntimeSettings;
using AtlasKit::AtlasLateBinding;

// Answers inside the call, so tests can check results right after a request. The asked list
// records names in order, which exposes the low-resolution attempt before the fallback.
class MapProvider : public AtlasKit::IAtlasProvider {
 public:
  void Load(const std::string& tag, std::function<void(std::shared_ptr<engine::UiSpriteAtlas>)> onLoaded) override {
    asked.push_back(tag);
    auto it = atlases.find(tag);
    onLoaded(it == atlases.end() ? nullptr : it->second);
  }
  std::map<std::string, std::shared_ptr<engine::UiSpriteAtlas>> atlases;
  std::vector<std::string> asked;
};

class AtlasTest : public ::testing::Test {
 protected:
  // The binding and the device values outlive a test, so a leftover suffix, provider or handler
  // would otherwise change the next one.
  void TearDown() override {
    AtlasLateBinding::ResetForTests();
    engine::DeviceInfo::Reset();
  }
  void Memory(int mb) {
    // Changes only the memory in a copy of the current device values; the rest stay as they were.
    auto p = engine::DeviceInfo::Current();
    p.systemMemoryMB = mb;
    engine::DeviceInfo::Set(p);
  }
  // Default settings with the switch on: suffix "_SD" and threshold 3072, which the cases below
  // rely on.
  AtlasKitRuntimeSettings on = [] {
    AtlasKitRuntimeSettings s;
    s.enableLateBinding = true;
    return s;
  }();
};

TEST_F(AtlasTest, TheLowResolutionSuffixFollowsTheReportedMemory) {
  // 0 stands for unknown memory, and 3072 is the exact threshold; both must keep full resolution.
  const std::pair<int, const char*> cases[] = {{0, ""}, {2048, "_SD"}, {3072, ""}, {8000, ""}};
  for (auto [mb, suffix] : cases) {
    AtlasLateBinding::ResetForTests();
    Memory(mb);
    AtlasLateBinding::Bootstrap(&on);
    EXPECT_EQ(AtlasLateBinding::ActiveSuffix(), suffix) << mb;
  }
  AtlasLateBinding::ResetForTests();
  AtlasKitRuntimeSettings off;
  // Disabled settings return before the handler is added, which is why Registered stays false.
  AtlasLateBinding::Bootstrap(&off);
  EXPECT_FALSE(AtlasLateBinding::Registered());
}

// A memory threshold beyond any device, or below none, is held to range with a warning.
TEST_F(AtlasTest, TheSettingsThresholdIsHeldToItsRange) {
  const std::pair<const char*, const char*> cases[] = {
      {"-1", "field 'lowResMemoryThresholdMb' -1 is outside 0..1048576; using 0"},
      {"2147483647", "field 'lowResMemoryThresholdMb' 2147483647 is outside 0..1048576; using 1048576"},
  };
  for (auto [value, warning] : cases) {
    engine::testing::TempFolder folder;
    engine::Resources::Mount("config", folder.Path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Bootstrap reads it.
    std::ofstream(folder / "AtlasKitRuntimeSettings.json")
        << R"({"enableLateBinding": true, "lowResMemoryThresholdMb": )" << value << "}";
    engine::LogCapture log;
    AtlasLateBinding::ResetForTests();
    // One below the upper limit, so the two outcomes differ: a threshold clamped to 1048576
    // selects the suffix, one clamped to 0 does not.
    Memory(1048575);
    AtlasLateBinding::Bootstrap();
    // Unmounted before the temporary folder leaves scope, so the next case reads only its own
    // file.
    engine::Resources::UnmountAll();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning,
                                      std::string("Config 'AtlasKitRuntimeSettings': ") + warning))
        << warning;
    EXPECT_EQ(AtlasLateBinding::ActiveSuffix(), std::string(value) == "-1" ? "" : "_SD") << value;
  }
}

TEST_F(AtlasTest, AMissingLowResolutionVariantFallsBackWithoutAWarning) {
  Memory(1024);
  auto provider = std::make_shared<MapProvider>();
  auto full = std::make_shared<engine::UiSpriteAtlas>();
  provider->atlases["Shop"] = full;
  // Set before Bootstrap, which then keeps this provider instead of creating the resource-backed
  // one.
  AtlasLateBinding::SetProvider(provider);
  AtlasLateBinding::Bootstrap(&on);
  // The second run is deliberate: with SetProvider that makes three attempts to register, and the
  // count must still be 1.
  AtlasLateBinding::Bootstrap(&on);
  EXPECT_EQ(engine::UiAtlases::AtlasRequested().Count(), 1u);  // registered once
  engine::LogCapture log;
  std::shared_ptr<engine::UiSpriteAtlas> bound;
  AtlasLateBinding::OnAtlasRequested("Shop", [&](std::shared_ptr<engine::UiSpriteAtlas> a) { bound = a; });
  EXPECT_EQ(bound, full);
  // 1024 is below 3072, so the suffixed name is asked first; its absence is an expected step and
  // must not log a warning.
  EXPECT_EQ(provider->asked, (std::vector<std::string>{"Shop_SD", "Shop"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  bool called = false;
  // Neither "Gone_SD" nor "Gone" exists, so the callback is never run and the plain tag appears in
  // the warning.
  AtlasLateBinding::OnAtlasRequested("Gone", [&](std::shared_ptr<engine::UiSpriteAtlas>) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AtlasKit] Không nạp được atlas 'Gone'. Sprite sẽ hiển thị trống."));
  EXPECT_THROW(AtlasLateBinding::SetProvider(nullptr), std::invalid_argument);
}

TEST_F(AtlasTest, WithoutAProviderTheRequestIsReportedAndUnanswered) {
  engine::LogCapture log;
  bool called = false;
  // The fixture has left no provider and nothing here installs one, so the request ends at the
  // warning.
  AtlasLateBinding::OnAtlasRequested("Menu", [&](std::shared_ptr<engine::UiSpriteAtlas>) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AtlasKit] Atlas 'Menu' được yêu cầu nhưng chưa có IAtlasProvider."));
}

TEST(ResourcesAtlasProvider, FoldersEndInOneSlash) {
  EXPECT_EQ(AtlasKit::ResourcesAtlasProvider("Atlases///").Folder(), "Atlases/");
  EXPECT_EQ(AtlasKit::ResourcesAtlasProvider("").Folder(), "");
  // Starts non-null so that the later null proves the callback ran for a missing atlas.
  std::shared_ptr<engine::UiSpriteAtlas> got = std::make_shared<engine::UiSpriteAtlas>();
  AtlasKit::ResourcesAtlasProvider("Atlases/").Load("NoSuchAtlas", [&](std::shared_ptr<engine::UiSpriteAtlas> a) { got = a; });
  EXPECT_EQ(got, nullptr);
  AtlasKit::ResourcesAtlasProvider("").Load("UiAtlas", [&](std::shared_ptr<engine::UiSpriteAtlas> a) { got = a; });
  EXPECT_NE(got, nullptr);  // the root holds the shipped atlas
}

#ifdef QV_DEVELOPMENT
using CheatKit::CheatKitConfig;
using CheatKit::CheatRevealZone;
using CheatKit::CheatRevealZones;

// Compares with a small tolerance because edges and sizes come from float sums and differences.
void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-5f);
  EXPECT_NEAR(r.y, y, 1e-5f);
  EXPECT_NEAR(r.width, w, 1e-5f);
  EXPECT_NEAR(r.height, h, 1e-5f);
}

TEST(CheatKit, OldAssetsMigrateToAPresetOrCustom) {
  // The unset zone with the default region is what an asset without a zone field looks like after
  // loading.
  CheatKitConfig fresh;
  fresh.EnsureMigrated();
  EXPECT_EQ(fresh.revealZone, CheatRevealZone::TopCenter);
  CheatKitConfig left;
  left.revealRegion = {0, 0.82f, 0.3f, 0.18f};
  // The comma operator resolves first and reads the zone afterwards, showing that resolving also
  // stores the migrated zone.
  EXPECT_EQ((left.ResolveRevealRect(), left.revealZone), CheatRevealZone::TopLeft);
  CheatKitConfig custom;
  // Matches no preset, and already lies within the screen, so sanitising returns it unchanged.
  custom.revealRegion = {0.1f, 0.1f, 0.5f, 0.5f};
  ExpectRect(custom.ResolveRevealRect(), 0.1f, 0.1f, 0.5f, 0.5f);
  EXPECT_EQ(custom.revealZone, CheatRevealZone::Custom);
  EXPECT_EQ(CheatRevealZones::DisplayName(CheatRevealZone::Custom), "Tuỳ chỉnh (Rect)");
  // 55 is not a listed zone: its name is the number itself and its rectangle is the default.
  EXPECT_EQ(CheatRevealZones::DisplayName(static_cast<CheatRevealZone>(55)), "55");
  ExpectRect(CheatRevealZones::ToNormalizedRect(static_cast<CheatRevealZone>(55), {}), 0.3f, 0.82f, 0.4f, 0.18f);
}

TEST(CheatKit, RegionsAreSanitisedAndFittedIntoTheSafeArea) {
  // The three cases are a negative width that flips to 0.3 to 0.5, a width of 0.005 under the 0.01
  // minimum that gives the default, and an overhang cut to the screen, where y 0.9 to 1.4 leaves a
  // height of 0.1.
  ExpectRect(CheatRevealZones::Sanitize({0.5f, 0.5f, -0.2f, 0.3f}), 0.3f, 0.5f, 0.2f, 0.3f);
  ExpectRect(CheatRevealZones::Sanitize({0.5f, 0.5f, 0.005f, 0.3f}), 0.3f, 0.82f, 0.4f, 0.18f);
  ExpectRect(CheatRevealZones::Sanitize({-1, 0.9f, 3, 0.5f}), 0, 0.9f, 1, 0.1f);
  const auto strip = CheatRevealZones::ToNormalizedRect(CheatRevealZone::TopStrip, {});
  ExpectRect(CheatRevealZones::FitToSafeArea(strip, {0, 0.05f, 1, 0.9f}), 0, 0.788f, 1, 0.212f);
  // A safe area without size must leave the strip as it was.
  ExpectRect(CheatRevealZones::FitToSafeArea(strip, {0, 0, 0, 0}), 0, 0.82f, 1, 0.18f);
}

// Hostile numbers in the cheat kit's asset come out in range, each with a warning.
TEST(CheatKit, TheAssetsNumbersAreHeldToTheirRanges) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  // The feedback warning is expected to name 1..10, not the raw tap count, which proves the taps
  // are clamped first.
  std::ofstream(folder / "CheatKitConfig.json")
      << R"({"revealTaps": 2147483647, "revealWindow": -1, "feedbackFromTap": -1})";
  engine::LogCapture log;
  const auto config = CheatKitConfig::GetOrDefault();
  engine::Resources::UnmountAll();
  EXPECT_EQ(config->revealTaps, 10);
  EXPECT_FLOAT_EQ(config->revealWindow, 0.1f);
  EXPECT_EQ(config->feedbackFromTap, 1);
  for (const char* warning : {"field 'revealTaps' 2147483647 is outside 2..10; using 10",
                              "field 'revealWindow' -1 is outside 0.1..10; using 0.1",
                              "field 'feedbackFromTap' -1 is outside 1..10; using 1"}) {
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, std::string("Config 'CheatKitConfig': ") + warning))
        << warning;
  }
}

TEST(CheatKit, ValidationClampsTheTaps) {
  // Each row holds taps and feedback before, then after. In the first, 1 rises to 2 and 0 to 1;
  // the last is already in range and must not change.
  const std::tuple<int, int, int, int> cases[] = {{1, 0, 2, 1}, {50, 40, 10, 10}, {5, 2, 5, 2}};
  for (auto [taps, from, wantTaps, wantFrom] : cases) {
    CheatKitConfig c;
    c.revealTaps = taps;
    c.feedbackFromTap = from;
    c.OnValidate();
    EXPECT_EQ(c.revealTaps, wantTaps);
    EXPECT_EQ(c.feedbackFromTap, wantFrom);
  }
  EXPECT_EQ(CheatKitConfig::GetOrDefault()->revealTaps, 5);
}
#endif

}  // namespace
}  // namespace CoreModules
