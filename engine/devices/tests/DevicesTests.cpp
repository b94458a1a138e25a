/*
 * Checks the device profile, the screen, the application state and the Android bridge through
 * their static interfaces. That state is shared by the whole process, so the fixture puts the
 * first three back to their defaults around each of its tests. The safe area cases run from a
 * table on the same fixture, while the bridge test stands outside it and restores the bridge
 * itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/devices/Application.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  // Repeated after the test so that tests outside this fixture, run later in the same process, do
  // not see leftover values.
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    DeviceInfo::Reset();
    Screen::Reset();
    Application::Reset();
  }
};

TEST_F(DevicesTest, HeadlessProfileIsFixedAndReplaceable) {
  EXPECT_EQ(DeviceInfo::SystemMemorySize(), 4096);
  EXPECT_EQ(DeviceInfo::ProcessorCount(), 8);
  EXPECT_FALSE(DeviceInfo::IsMobilePlatform());
  EXPECT_FLOAT_EQ(DeviceInfo::BatteryLevel(), -1.0f);
  EXPECT_DOUBLE_EQ(DeviceInfo::RefreshRateHz(), 60.0);

  // This is a copy: edits to phone reach the accessors only through Set, which is why it is called
  // again after the denominator changes.
  DeviceProfile phone = DeviceInfo::Current();
  phone.systemMemoryMB = 3000;
  phone.processorCount = 4;
  phone.platform = Platform::Android;
  phone.isMobile = true;
  phone.operatingSystem = "Android OS 13 / API-33 (TQ3A)";
  phone.deviceUniqueIdentifier = std::string(DeviceInfo::UnavailableIdentifier);
  phone.refreshRateNumerator = 60000;
  phone.refreshRateDenominator = 1001;
  DeviceInfo::Set(phone);
  EXPECT_EQ(DeviceInfo::SystemMemorySize(), 3000);
  EXPECT_EQ(DeviceInfo::Platform(), Platform::Android);
  EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), DeviceInfo::UnavailableIdentifier);
  // 60000 / 1001 is 59.94006, about 0.00006 from the expected value and well inside the tolerance.
  EXPECT_NEAR(DeviceInfo::RefreshRateHz(), 59.94, 1e-3);

  phone.refreshRateDenominator = 0;
  DeviceInfo::Set(phone);
  EXPECT_DOUBLE_EQ(DeviceInfo::RefreshRateHz(), 0.0);
  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::SystemMemorySize(), 4096);
}

TEST_F(DevicesTest, HostProfileNeverExposesTheRawMachineId) {
  const DeviceProfile host = DeviceInfo::HostProfile();
  // Holds even where the processor count cannot be read, since the profile then keeps its default
  // of 8; the memory check below likewise falls back to 4096.
  EXPECT_GE(host.processorCount, 1);
  EXPECT_GE(host.systemMemoryMB, 1);
  const std::string& id = host.deviceUniqueIdentifier;
  // A machine without a readable id reports the unavailable text, which has no hash format to
  // check.
  if (id != DeviceInfo::UnavailableIdentifier) {
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceInfo::HostProfile().deviceUniqueIdentifier, id);  // stable
    std::ifstream in("/etc/machine-id");
    std::string raw;
    if (std::getline(in, raw)) {
      EXPECT_NE(id, raw);
    }
  }
}

struct SafeAreaCase {
  const char* name;
  Rect given;
  Rect expected;
};

// DevicesTest already derives from testing::Test, so only the parameter interface is added; the
// resets still run around each case.
class SafeAreas : public DevicesTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreas, AreClippedToTheScreen) {
  // The size comes first because setting it would overwrite the safe area under test.
  Screen::SetSize(1080, 2400);
  Screen::SetSafeArea(GetParam().given);
  EXPECT_EQ(Screen::SafeArea(), GetParam().expected);
}

// In beyond_the_edges the right edge is -10 + 2000 = 1990, cut to 1080, and the top is 2990, cut
// to 2400. In the negative case the vertical edges are 2400 and 2300, giving y 2300 and height
// 100. The non-finite case expects the whole screen rather than a strip 10 high. The last argument
// turns each name into the test's suffix, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SafeAreas,
    ::testing::Values(SafeAreaCase{"notch_and_home_bar", {0, 60, 1080, 2250}, {0, 60, 1080, 2250}},
                      SafeAreaCase{"beyond_the_edges", {-10, -10, 2000, 3000}, {0, 0, 1080, 2400}},
                      SafeAreaCase{"negative_size_counts_from_far_side", {1080, 2400, -1080, -100}, {0, 2300, 1080, 100}},
                      SafeAreaCase{"not_finite", {0, 0, std::numeric_limits<float>::infinity(), 10}, {0, 0, 1080, 2400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevicesTest, ScreenSizeResetsTheSafeAreaAndDpiMayBeUnknown) {
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 0.0f);
  // Narrowed first, so that the check after SetSize can tell a reset safe area from an untouched
  // one.
  Screen::SetSafeArea({0, 100, 1080, 1700});
  Screen::SetSize(2400, 1080);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2400, 1080));
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::Width(), 1);
  EXPECT_EQ(Screen::Height(), 1);
  Screen::SetDpi(-3);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 0.0f);
}

// Counts the quit callbacks, so that a second delivery would show as 2.
struct QuitWatcher : Component {
  int quits = 0;
  void OnApplicationQuit() override { ++quits; }
};

TEST_F(DevicesTest, QuitGoesToTheRuntimeOnce) {
  Application::Quit();  // no runtime: nothing happens
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_FALSE(Application::IsPlaying());
  // From here a runtime exists, which is what turns IsPlaying true. As a local it is destroyed
  // before TearDown, so the closing reset runs without it.
  Runtime rt;
  auto& w = Object::Create("w").AddComponent<QuitWatcher>();
  EXPECT_TRUE(Application::IsPlaying());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(w.quits, 1);
  // An override of 0 wins over the live runtime.
  Application::SetIsPlayingOverride(0);
  EXPECT_FALSE(Application::IsPlaying());
}

TEST_F(DevicesTest, DevelopmentBuildFollowsTheBuildUnlessOverridden) {
#ifdef NDEBUG
  EXPECT_FALSE(Application::IsDevelopmentBuild());
#else
  EXPECT_TRUE(Application::IsDevelopmentBuild());
#endif
  Application::SetDevelopmentBuildOverride(1);
  EXPECT_TRUE(Application::IsDevelopmentBuild());
  Application::SetDevelopmentBuildOverride(0);
  EXPECT_FALSE(Application::IsDevelopmentBuild());
  // Reset must drop the override of 0 as well, so the answer follows NDEBUG again; in a debug
  // build a leftover override would fail the check below.
  Application::Reset();
#ifdef NDEBUG
  EXPECT_FALSE(Application::IsDevelopmentBuild());
#else
  EXPECT_TRUE(Application::IsDevelopmentBuild());
#endif
}

TEST_F(DevicesTest, UrlsAreRecordedNotOpened) {
  // Declared before the calls so that it is there to count the warning they log.
  LogCapture log;
  Application::OpenUrl("https://example.invalid/store?id=com.quorvel.game");
  Application::OpenUrl("");
  Application::OpenUrl("mailto:support@example.invalid");
  // Three calls leave two entries, and the mail address at index 1 shows that the empty URL took
  // no place in the list.
  ASSERT_EQ(Application::OpenedUrls().size(), 2u);
  EXPECT_EQ(Application::OpenedUrls()[1], "mailto:support@example.invalid");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(DevicesTest, IdentityAndReachabilityAreSettable) {
  EXPECT_EQ(Application::InternetReachability(), InternetReachability::LocalNetwork);
  Application::SetInternetReachability(InternetReachability::NotReachable);
  Application::SetIdentifier("com.example.test");
  Application::SetVersion("2.3.4");
  EXPECT_EQ(Application::InternetReachability(), InternetReachability::NotReachable);
  EXPECT_EQ(Application::Identifier(), "com.example.test");
  EXPECT_EQ(Application::Version(), "2.3.4");
  Application::Reset();
  EXPECT_EQ(Application::Identifier(), "com.quorvel.game");
}

// Off Android the bridge is inert: every call fails loudly, so callers' guards are exercised.
TEST(AndroidBridgeStandIn, IsInertUntilABridgeIsInstalled) {
  const std::shared_ptr<IAndroidBridge> inert = AndroidBridge::Current();
  ASSERT_NE(inert, nullptr);
  EXPECT_THROW(inert->FindClass("android.content.Context"), std::runtime_error);
  // Releasing a handle the bridge never gave out must not throw, unlike the lookups and calls.
  EXPECT_NO_THROW(inert->Release(7));
  auto scripted = std::make_shared<InertAndroidBridge>();
  AndroidBridge::Install(scripted);
  EXPECT_EQ(AndroidBridge::Current(), scripted);
  // The installed bridge outlives this test unless it is replaced here, as no fixture resets it.
  AndroidBridge::Install(nullptr);  // back to an inert one
  // The local pointer still keeps the scripted bridge alive, so a new one cannot reuse its address
  // and the comparison is meaningful.
  EXPECT_NE(AndroidBridge::Current(), scripted);
  EXPECT_THROW(AndroidBridge::Current()->CallVoidMethod(0, "vibrate", {}), std::runtime_error);
}

}  // namespace
}  // namespace engine
