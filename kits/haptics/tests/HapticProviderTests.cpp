/*
 * Checks the providers below the manager: the Android one through a fake bridge, the logging one
 * through its record, and the presets and intensity rounding directly. The Android tests describe
 * a device, build a provider with Make() and compare the exact bridge calls it issues. The device
 * must be set first, because start-up already depends on the platform and API level. Bridge
 * failures are set by name, to show that the provider gives up with one warning and does not let
 * the exception out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/log/Log.h"
#include "kits/haptics/AndroidHapticProvider.h"
#include "kits/haptics/tests/HapticFixture.h"

namespace HapticKit {
namespace {

using Arg = IAndroidBridge::Arg;

// Answers like an Android device and writes down every call.
class FakeBridge final : public IAndroidBridge {
 public:
  // Both lists grow together, so args[i] belongs to calls[i].
  std::vector<std::string> calls;
  std::vector<std::vector<Arg>> args;
  bool hasVibrator = true;
  std::string failOn;  // a method or class name that throws
  int released = 0;

  Ref FindClass(std::string_view name) override { return Note("class " + std::string(name), {}); }
  Ref GetStaticObjectField(Ref, std::string_view field) override { return Note("field " + std::string(field), {}); }
  std::string GetStaticStringField(Ref, std::string_view field) override {
    Note("field " + std::string(field), {});
    return "vibrator";
  }
  Ref CallObjectMethod(Ref, std::string_view method, const std::vector<Arg>& a) override {
    return Note(std::string(method), a);
  }
  bool CallBoolMethod(Ref, std::string_view method, const std::vector<Arg>& a) override {
    Note(std::string(method), a);
    return hasVibrator;
  }
  void CallVoidMethod(Ref, std::string_view method, const std::vector<Arg>& a) override { Note(std::string(method), a); }
  Ref CallStaticObjectMethod(Ref, std::string_view method, const std::vector<Arg>& a) override {
    return Note(std::string(method), a);
  }
  void Release(Ref) override { ++released; }

  // Leaves released alone, so that count runs from the start of the test.
  void Clear() {
    calls.clear();
    args.clear();
  }

 private:
  Ref Note(std::string call, std::vector<Arg> a) {
    // Throws before anything is written down, so a refused call leaves no trace in calls. The
    // match is on any part of the name.
    if (!failOn.empty() && call.find(failOn) != std::string::npos) throw std::runtime_error("refused: " + call);
    calls.push_back(std::move(call));
    args.push_back(std::move(a));
    // The handle is the call's position counted from 1, so it is never 0; after Clear the numbers
    // start over.
    return static_cast<Ref>(calls.size());
  }
};

class HapticAndroidTest : public test::HapticTest {
 protected:
  // Changes process-wide device info, so it has to run before Make(); the fixture's destructor
  // resets it.
  void Android(const std::string& os) {
    engine::DeviceProfile p;
    p.platform = engine::Platform::Android;
    p.isMobile = true;
    p.operatingSystem = os;
    engine::DeviceInfo::Set(p);
  }
  std::unique_ptr<AndroidHapticProvider> Make() {
    auto provider = std::make_unique<AndroidHapticProvider>(bridge);
    provider->Initialize();
    return provider;
  }
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
};

struct ApiCase {
  const char* os;
  int level;
};

TEST_F(HapticAndroidTest, ApiLevelFromTheSystemDescription) {
  // The level is read from the digits after "API-" and needs two of them: "API-25" gives 25, while
  // "API-3" and "API-2x" give 0, as does a text without the marker.
  for (const ApiCase c : {ApiCase{"Android OS 13 / API-33 (TP1A.220624.014)", 33}, ApiCase{"Android OS 7.1 / API-25", 25},
                          ApiCase{"Android OS 8", 0}, ApiCase{"Android OS / API-3", 0}, ApiCase{"API-2x", 0}}) {
    SCOPED_TRACE(c.os);
    Android(c.os);
    EXPECT_EQ(Make()->ApiLevel(), c.level);
  }
}

TEST_F(HapticAndroidTest, StartUpAndTheOneTimeProbe) {
  Android("Android OS 13 / API-33");
  auto p = Make();
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"class " + std::string(AndroidHapticProvider::PlayerClass),
                                                     "field currentActivity", "getSystemService",
                                                     "getApplicationContext", "class android.os.VibrationEffect"}));
  // Start-up is checked, so the list is emptied to leave only the calls of the probe, which waits
  // for the first IsSupported().
  bridge->Clear();
  EXPECT_TRUE(p->IsSupported());
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"class android.content.Context", "field VIBRATOR_SERVICE",
                                                     "getSystemService", "hasVibrator"}));
  EXPECT_EQ(bridge->released, 2) << "the probe's temporary handles";
  // A second probe would now answer false, so a true result has to come from the remembered one.
  bridge->hasVibrator = false;
  bridge->Clear();
  EXPECT_TRUE(p->IsSupported()) << "the probe runs once";
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(HapticAndroidTest, OreoAndLaterUseEffectsWithAmplitudes) {
  Android("Android OS 8.0 / API-26");
  auto p = Make();
  bridge->Clear();
  p->Play(HapticType::Selection, HapticIntensity::Default);
  ASSERT_EQ(bridge->calls, (std::vector<std::string>{"createOneShot", "vibrate"}));
  // Selection lasts 20 ms, and Default goes out as -1, which Android takes as the device's own
  // default amplitude.
  EXPECT_EQ(std::get<std::int64_t>(bridge->args[0][0]), 20);
  EXPECT_EQ(std::get<std::int32_t>(bridge->args[0][1]), -1);
  bridge->Clear();
  p->Play(HapticType::Nope, HapticIntensity::High);
  ASSERT_EQ(bridge->calls, (std::vector<std::string>{"createWaveform", "vibrate"}));
  // Nope is sent as a double pulse, wait 0, on 50, off 50, on 50, with its own amplitude of 128
  // even though High was asked for.
  EXPECT_EQ(std::get<std::vector<std::int64_t>>(bridge->args[0][0]), (std::vector<std::int64_t>{0, 50, 50, 50}));
  EXPECT_EQ(std::get<std::vector<std::int32_t>>(bridge->args[0][1]), (std::vector<std::int32_t>{0, 128, 0, 128}));
  EXPECT_EQ(std::get<std::int32_t>(bridge->args[0][2]), -1);
  bridge->Clear();
  p->Cancel();
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"cancel"}));
}

TEST_F(HapticAndroidTest, OlderDevicesUseTheLegacyCallsAndLoseAmplitudes) {
  Android("Android OS 7.1 / API-25");
  auto p = Make();
  EXPECT_EQ(bridge->calls.back(), "getApplicationContext") << "no effect class below API 26";
  bridge->Clear();
  p->Play(HapticType::Heavy, HapticIntensity::High);
  ASSERT_EQ(bridge->calls, (std::vector<std::string>{"vibrate"}));
  // The old call takes a duration and nothing else, so High has no effect.
  ASSERT_EQ(bridge->args[0].size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(bridge->args[0][0]), 100);
  bridge->Clear();
  p->PlayPattern(HapticPattern::Combo());
  // Timings and the repeat index only; the pattern's amplitudes have no place in this call.
  ASSERT_EQ(bridge->args[0].size(), 2u);
  EXPECT_EQ(std::get<std::vector<std::int64_t>>(bridge->args[0][0]), HapticPattern::Combo().timings);
}

TEST_F(HapticAndroidTest, ABridgeFailureLogsOnceAndLeavesItUnsupported) {
  Android("Android OS 13 / API-33");
  bridge->failOn = "getSystemService";
  // Opened before Make(), because the failing call is already part of start-up and the warning is
  // logged there.
  engine::LogCapture log;
  auto p = Make();
  EXPECT_FALSE(p->IsSupported());
  bridge->Clear();
  p->Play(HapticType::Light, HapticIntensity::Low);
  p->PlayPattern(HapticPattern::Nope());
  p->Cancel();
  // After the failure each call returns without touching the bridge, which also keeps the warning
  // count at one.
  EXPECT_TRUE(bridge->calls.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[HapticKit] Android vibration is unavailable"));
}

TEST_F(HapticAndroidTest, AFailedPlayTurnsVibrationOff) {
  Android("Android OS 13 / API-33");
  auto p = Make();
  // The probe has passed and is remembered, so the false below can only come from the failed play.
  ASSERT_TRUE(p->IsSupported());
  bridge->failOn = "createOneShot";
  engine::LogCapture log;
  p->Play(HapticType::Light, HapticIntensity::Low);
  EXPECT_FALSE(p->IsSupported());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(HapticAndroidTest, OffAndroidNothingIsCalled) {
  // No Android profile is set and calls is not cleared, so the check below covers start-up too.
  auto p = Make();
  EXPECT_FALSE(p->IsSupported());
  p->Play(HapticType::Light, HapticIntensity::Low);
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(HapticAndroidTest, OnAndroidTheInertBridgeLeavesTheManagerFallingBack) {
  Android("Android OS 13 / API-33");
  // Without a factory the manager picks its provider by platform, so this has to come before the
  // first Instance().
  HapticManager::SetProviderFactory(nullptr);
  engine::LogCapture log;
  HapticManager& m = *HapticManager::Instance();
  EXPECT_NE(dynamic_cast<AndroidHapticProvider*>(&m.Provider()), nullptr);
  EXPECT_FALSE(m.IsEnabled());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  test::RecordingAudioFallback thud;
  thud.active = true;
  m.RegisterAudioFallback(&thud);
  // Set again after registering, so that Play finds it on whatever registration did to the flag.
  thud.active = true;
  m.Play(HapticType::Heavy);
  EXPECT_EQ(thud.played, (std::vector<HapticType>{HapticType::Heavy}));
  m.RegisterAudioFallback(nullptr);
}

TEST_F(HapticAndroidTest, DesktopManagersLogEveryVibration) {
  HapticManager::SetProviderFactory(nullptr);
  engine::LogCapture log;
  HapticManager& m = *HapticManager::Instance();
  auto* logging = dynamic_cast<LoggingHapticProvider*>(&m.Provider());
  ASSERT_NE(logging, nullptr);
  EXPECT_TRUE(m.IsEnabled());
  // Keeps High as it is: the SoftHaptics group would turn 255 into 128 and change the logged line.
  m.ForceABGroup(ABTest::HapticABGroup::Control);
  m.Play(HapticType::Medium, HapticIntensity::High);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[HapticKit] Vibrate Medium at High"));
  EXPECT_EQ(logging->Plays().size(), 1u);
}

TEST(LoggingProvider, KeepsOnlyTheLatestPlays) {
  LoggingHapticProvider provider(false);
  // 40 light plays, then enough heavy ones and a pattern to push every light one out.
  for (int i = 0; i < 40; ++i) provider.Play(HapticType::Light, HapticIntensity::Default);
  // Starts at 1, so it adds one play fewer than the limit. Together with the pattern these fill
  // the record exactly and leave no room for the 40 light ones.
  for (std::size_t i = 1; i < LoggingHapticProvider::MaxKeptPlays; ++i) provider.Play(HapticType::Heavy, HapticIntensity::Default);
  provider.PlayPattern(HapticPattern::LevelComplete());
  ASSERT_EQ(provider.Plays().size(), LoggingHapticProvider::MaxKeptPlays);
  EXPECT_EQ(provider.Plays().back().pattern, HapticPattern::LevelComplete()) << "the newest play is kept";
  EXPECT_TRUE(std::none_of(provider.Plays().begin(), provider.Plays().end(),
                           [](const auto& p) { return !p.pattern && p.type == HapticType::Light; }))
      << "the oldest plays went first";
}

// The record drops its older half in one go when it fills twice over: whatever the count,
// it holds exactly the latest plays in the order they came.
TEST(LoggingProvider, KeepsTheLatestPlaysInOrderAcrossItsTrims) {
  constexpr std::size_t Max = LoggingHapticProvider::MaxKeptPlays;
  const HapticType types[] = {HapticType::Light, HapticType::Medium, HapticType::Heavy, HapticType::Rigid,
                              HapticType::Soft, HapticType::Success, HapticType::Warning};
  const HapticIntensity intensities[] = {HapticIntensity::Low, HapticIntensity::Medium, HapticIntensity::High};
  // Seven types times three intensities give 21 different plays before the series repeats, so a
  // record shifted by a few places does not match. Play 8, for example, is Medium at Medium.
  auto typeOf = [&](std::size_t i) { return types[i % std::size(types)]; };
  auto intensityOf = [&](std::size_t i) { return intensities[(i / std::size(types)) % std::size(intensities)]; };
  // The counts sit just below, on and just above one and two times the limit, where a trim could
  // drop one play too many or too few.
  for (const std::size_t count : {std::size_t{1}, Max - 1, Max, Max + 1, 2 * Max - 1, 2 * Max, 2 * Max + 1, 5 * Max + 3}) {
    SCOPED_TRACE(count);
    LoggingHapticProvider provider(false);
    for (std::size_t i = 0; i < count; ++i) provider.Play(typeOf(i), intensityOf(i));
    const auto plays = provider.Plays();
    ASSERT_EQ(plays.size(), std::min(count, Max));
    // Index of the oldest play that must remain: after Max + 1 plays it is 1, so only play 0 is
    // gone.
    const std::size_t first = count - plays.size();
    for (std::size_t k = 0; k < plays.size(); ++k) {
      ASSERT_EQ(plays[k].type, typeOf(first + k)) << k;
      ASSERT_EQ(plays[k].intensity, intensityOf(first + k)) << k;
    }
    provider.Clear();
    EXPECT_TRUE(provider.Plays().empty());
  }
}

TEST(HapticPresets, DurationsByType) {
  EXPECT_EQ(AndroidHapticProvider::PresetDuration(HapticType::Light), 35);
  EXPECT_EQ(AndroidHapticProvider::PresetDuration(HapticType::CustomLong), 300);
  // Nope has no single duration; it is played as a waveform instead.
  EXPECT_EQ(AndroidHapticProvider::PresetDuration(HapticType::Nope), 0);
  // A value outside the enum gets a default duration.
  EXPECT_EQ(AndroidHapticProvider::PresetDuration(static_cast<HapticType>(40)), 65);
  IOSHapticProvider ios;
  EXPECT_FALSE(ios.IsSupported());
  EXPECT_FALSE(NullHapticProvider::Instance().IsSupported());
}

TEST(HapticSnap, RoundsHalvesToEvenThenPicksALevel) {
  EXPECT_EQ(SnapIntensity(1.0f, Amplitude(76)), HapticIntensity::Medium);
  // Halves go to the even neighbour, so 64.5 falls to 64 and stays Low while 65.5 rises to 66 and
  // becomes Medium. The upper border lies between 160 and 161.
  EXPECT_EQ(SnapIntensity(0.5f, Amplitude(129)), HapticIntensity::Low) << "64.5 rounds to 64";
  EXPECT_EQ(SnapIntensity(0.5f, Amplitude(131)), HapticIntensity::Medium) << "65.5 rounds to 66";
  EXPECT_EQ(SnapIntensity(1.0f, Amplitude(161)), HapticIntensity::High);
  EXPECT_EQ(SnapIntensity(1.0f, Amplitude(160)), HapticIntensity::Medium);
  // Allows for float error: 0.0000005 off still counts as one, 0.00001 does not. The distinction
  // matters because SnapIntensity snaps even at 1.0, as 76 shows above, while the manager leaves
  // an intensity of 77 alone at that multiplier.
  EXPECT_TRUE(MultiplierCountsAsOne(1.0000005f));
  EXPECT_FALSE(MultiplierCountsAsOne(1.00001f));
}

}  // namespace
}  // namespace HapticKit
