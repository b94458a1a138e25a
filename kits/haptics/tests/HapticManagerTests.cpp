/*
 * Drives the haptics manager through its public calls and reads the outcome from the recording
 * provider, the stored preferences, the fallbacks and the reported lines. Many tests run a table
 * of cases against one manager, so they step the clock between cases to keep one case's vibration
 * from blocking the next. Remote overrides are static and stored, so they act on a manager that
 * already exists and have to be reset or overwritten before another case. The last tests load a
 * profile from JSON and start a manager placed on a scene object.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "kits/haptics/HapticABTest.h"
#include "kits/haptics/HapticKitVersion.h"
#include "kits/haptics/PlayerPrefsRemoteConfig.h"
#include "kits/haptics/tests/HapticFixture.h"

namespace HapticKit {
namespace {

using RemoteConfig::PlayerPrefsRemoteConfig;

class HapticManagerTest : public test::HapticTest {};

// One row: setup runs first, then first is played, gapMs passes and second is tried. secondPlays
// says whether that second try reaches the provider.
struct GapCase {
  const char* name;
  std::function<void(HapticManager&)> setup;
  HapticType first;
  double gapMs;
  HapticType second;
  bool secondPlays;
};

TEST_F(HapticManagerTest, GlobalGapVersusPerTypeCooldowns) {
  auto lightCooldown = std::make_shared<HapticProfile>();
  lightCooldown->typeCooldowns = {{HapticType::Light, 100.0f}};
  const auto none = [](HapticManager&) {};
  // The rows put the global gap between 20 and 40 ms. Longer cooldowns hold back only their own
  // type: with 100 ms on Light, a Light at 50 ms is refused while a Medium plays. A remote value
  // of 0 does not open the global gap, as Light at 20 ms is still refused.
  const std::vector<GapCase> cases{
      {"same type inside the global gap", none, HapticType::Light, 20, HapticType::Light, false},
      {"other type inside the global gap", none, HapticType::Light, 20, HapticType::Medium, false},
      {"other types past the gap", none, HapticType::Light, 40, HapticType::Medium, true},
      {"same type past its cooldown", none, HapticType::Light, 40, HapticType::Light, true},
      {"profile cooldown holds the type", [&](HapticManager& m) { m.SetProfile(lightCooldown); }, HapticType::Light,
       50, HapticType::Light, false},
      {"profile cooldown spares other types", [&](HapticManager& m) { m.SetProfile(lightCooldown); },
       HapticType::Light, 50, HapticType::Medium, true},
      {"remote 0 ms keeps the global gap", [](HapticManager&) { PlayerPrefsRemoteConfig::SetCooldownOverride(0.0f); },
       HapticType::Light, 20, HapticType::Light, false},
      {"remote 500 ms lengthens the type's cooldown",
       [](HapticManager&) { PlayerPrefsRemoteConfig::SetCooldownOverride(500.0f); }, HapticType::Light, 100,
       HapticType::Light, false},
      {"remote 500 ms is not the global gap",
       [](HapticManager&) { PlayerPrefsRemoteConfig::SetCooldownOverride(500.0f); }, HapticType::Light, 100,
       HapticType::Medium, true},
  };
  HapticManager& m = Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup(m);
    m.Play(c.first);
    // Counted after the first play, so only the second can raise it.
    const std::size_t before = Count();
    Ms(c.gapMs);
    m.Play(c.second);
    EXPECT_EQ(Count() > before, c.secondPlays);
    // Undoes either kind of setup, then waits 1000 ms, longer than the longest cooldown in the
    // table, so the next row starts free.
    m.SetProfile(nullptr);
    PlayerPrefsRemoteConfig::ResetAll();
    Ms(1000);
  }
}

TEST_F(HapticManagerTest, TheRemoteCooldownAlsoLengthensThePatternGap) {
  HapticManager& m = Manager();
  PlayerPrefsRemoteConfig::SetCooldownOverride(500.0f);
  m.Play(HapticType::Light);
  Ms(100);
  m.PlayPattern(HapticPattern::Nope());
  EXPECT_EQ(Count(), 1u);
  // Now 550 ms after the Light play but only 450 ms after the refused pattern. As this one plays,
  // a refused call does not restart the gap.
  Ms(450);
  m.PlayPattern(HapticPattern::Nope());
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(*Last().pattern, HapticPattern::Nope());
}

struct SnapCase {
  ABTest::HapticABGroup group;
  int in;
  int out;
};

TEST_F(HapticManagerTest, TestGroupsSnapExplicitIntensities) {
  using G = ABTest::HapticABGroup;
  // StrongHaptics multiplies by 1.4 and then snaps to a level: 64 gives 89.6 and lands on 128, 128
  // gives 179.2 and lands on 255. Control changes nothing, so 200 stays 200 without being snapped.
  // An intensity of -1 is passed through in every group.
  const SnapCase cases[] = {
      {G::Control, 64, 64},         {G::Control, 128, 128},      {G::Control, 255, 255},
      {G::Control, 200, 200},       {G::SoftHaptics, 64, 64},    {G::SoftHaptics, 128, 128},
      {G::SoftHaptics, 255, 128},   {G::StrongHaptics, 64, 128}, {G::StrongHaptics, 128, 255},
      {G::StrongHaptics, 255, 255}, {G::SoftHaptics, -1, -1},    {G::StrongHaptics, -1, -1},
  };
  HapticManager& m = Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.group)) + " " + std::to_string(c.in));
    m.ForceABGroup(c.group);
    m.Play(HapticType::Light, Amplitude(c.in));
    EXPECT_EQ(static_cast<int>(Last().intensity), c.out);
    Ms(100);
  }
  // The last row left StrongHaptics forced, and forcing a group also stores it.
  EXPECT_EQ(HapticHelper::GetABGroup(), "StrongHaptics");
  EXPECT_EQ(engine::StoredPreferences::GetInt("HapticKit.ABGroup", -1), 2);
}

struct RemoteCase {
  float multiplier;
  int in;
  int out;
};

TEST_F(HapticManagerTest, TheRemoteMultiplierComesLast) {
  // The product is snapped, not sent as it is: 1.5 * 100 = 150 becomes 128. A multiplier of 0
  // lowers to the weakest level, 64, and does not silence. At 1.0 there is no snapping, so 77
  // survives, and -1 is never scaled.
  const RemoteCase cases[] = {
      {0.0f, 255, 64}, {0.0f, 128, 64}, {0.0f, -1, -1}, {2.0f, 64, 128}, {1.0f, 77, 77}, {1.5f, 100, 128},
  };
  HapticManager& m = Manager();
  m.ForceABGroup(ABTest::HapticABGroup::Control);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiplier) + " " + std::to_string(c.in));
    PlayerPrefsRemoteConfig::SetIntensityOverride(c.multiplier);
    m.Play(HapticType::Medium, Amplitude(c.in));
    EXPECT_EQ(static_cast<int>(Last().intensity), c.out);
    Ms(100);
  }
  // A profile's step sits between the group and the remote one.
  auto profile = std::make_shared<HapticProfile>();
  profile->globalIntensityMultiplier = 0.5f;
  m.SetProfile(profile);
  // The last row left the remote multiplier at 1.5, which would turn the profile's 128 into 192
  // and so into High.
  PlayerPrefsRemoteConfig::SetIntensityOverride(1.0f);
  m.Play(HapticType::Medium, HapticIntensity::High);
  EXPECT_EQ(Last().intensity, HapticIntensity::Medium);  // 127.5 rounds to 128
}

TEST_F(HapticManagerTest, StoredRemoteOverrides) {
  PlayerPrefsRemoteConfig remote;
  // The setters are static and the getters read the stored values, so remote sees changes made
  // after it was built. The multiplier is limited to 0 to 2 when read back, while the cooldown
  // comes back as given, even when negative.
  PlayerPrefsRemoteConfig::SetIntensityOverride(3.0f);
  EXPECT_FLOAT_EQ(remote.GlobalIntensityMultiplier(), 2.0f);
  PlayerPrefsRemoteConfig::SetIntensityOverride(-1.0f);
  EXPECT_FLOAT_EQ(remote.GlobalIntensityMultiplier(), 0.0f);
  PlayerPrefsRemoteConfig::SetCooldownOverride(-7.0f);
  EXPECT_FLOAT_EQ(remote.GlobalCooldownOverrideMs(), -7.0f);
  PlayerPrefsRemoteConfig::SetForceDisable(true);
  EXPECT_TRUE(remote.ForceDisableHaptics());
  PlayerPrefsRemoteConfig::ResetAll();
  EXPECT_FLOAT_EQ(remote.GlobalIntensityMultiplier(), 1.0f);
  EXPECT_FLOAT_EQ(remote.GlobalCooldownOverrideMs(), -1.0f);
  EXPECT_FALSE(remote.ForceDisableHaptics());
  int called = 0;
  remote.FetchAsync([&] { ++called; });
  // The callback has run by the time FetchAsync returns, so no step of the clock is needed.
  EXPECT_EQ(called, 1);
}

TEST_F(HapticManagerTest, ForceOffFallsBackWithTheUsersSwitchUntouched) {
  HapticManager& m = Manager();
  test::RecordingFeedback flash;
  test::RecordingAudioFallback thud;
  m.RegisterAccessibilityFeedback(&flash);
  m.RegisterAudioFallback(&thud);
  m.SetAccessibilityMode(true);
  // Set by hand because the user's switch stays on here, and it is switching off that activates
  // the sound.
  thud.active = true;
  PlayerPrefsRemoteConfig::SetForceDisable(true);
  EXPECT_FALSE(m.IsEnabled());
  m.Play(HapticType::Error);
  m.Vibrate(300);
  EXPECT_EQ(Count(), 0u);
  // Vibrate has no type of its own, so the fallbacks get one chosen from the duration: 300 ms is
  // reported as Heavy.
  EXPECT_EQ(flash.triggered, (std::vector<HapticType>{HapticType::Error, HapticType::Heavy}));
  EXPECT_EQ(thud.played.size(), 2u);
  EXPECT_TRUE(m._enableHaptics);
  PlayerPrefsRemoteConfig::SetForceDisable(false);
  // No time has passed since the two calls above. They did not vibrate, so they started no gap and
  // this one plays at once.
  m.Play(HapticType::Error);
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(flash.triggered.size(), 2u) << "a vibration that plays needs no fallback";
  // The manager holds the addresses of two locals, so both are withdrawn before they go out of
  // scope.
  m.RegisterAccessibilityFeedback(nullptr);
  m.RegisterAudioFallback(nullptr);
}

TEST_F(HapticManagerTest, SwitchIsStoredAndDecidesTheFallbacks) {
  HapticManager& m = Manager();
  test::RecordingFeedback flash;
  test::RecordingAudioFallback thud;
  m.RegisterAccessibilityFeedback(&flash);
  m.RegisterAudioFallback(&thud);
  EXPECT_FALSE(flash.IsActive());
  EXPECT_FALSE(thud.IsActive());
  HapticHelper::Toggle();
  EXPECT_EQ(engine::StoredPreferences::GetInt("HapticKit.Enabled", -1), 0);
  EXPECT_FALSE(HapticHelper::IsEnabled());
  EXPECT_TRUE(thud.IsActive());
  EXPECT_FALSE(flash.IsActive()) << "switching off without a profile leaves the flash off";
  // Registering the same object again makes the manager decide its active flag anew, which
  // switching off did not do for the flash.
  m.RegisterAccessibilityFeedback(&flash);
  EXPECT_TRUE(flash.IsActive()) << "registering while off, without a profile, turns it on";
  HapticHelper::Play(HapticType::Light);
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(flash.triggered.size(), 1u);
  EXPECT_EQ(thud.played.size(), 1u);

  auto noFlash = std::make_shared<HapticProfile>();
  noFlash->enableAccessibilityFlash = false;
  m.SetProfile(noFlash);
  // The flash was on until now; registering under this profile has to switch it off, not just
  // leave it alone.
  m.RegisterAccessibilityFeedback(&flash);
  EXPECT_FALSE(flash.IsActive()) << "the profile forbids the flash";

  HapticHelper::SetEnabled(true);
  EXPECT_FALSE(thud.IsActive());
  EXPECT_EQ(engine::StoredPreferences::GetInt("HapticKit.Enabled", -1), 1);
  m.Play(HapticType::Light);
  m.Play(HapticType::Light);  // refused by the gap: no fallback either
  EXPECT_EQ(Count(), 1u);
  // Still the one sound from the time the switch was off: neither a vibration that plays nor one
  // refused by the gap counts as a need for a fallback.
  EXPECT_EQ(thud.played.size(), 1u);
  m.RegisterAccessibilityFeedback(nullptr);
  m.RegisterAudioFallback(nullptr);
}

TEST_F(HapticManagerTest, TheStoredSwitchIsReadAtCreation) {
  // Has to be written before the first Manager() call, since that call creates the manager and
  // reads the switch.
  engine::StoredPreferences::SetInt("HapticKit.Enabled", 0);
  EXPECT_FALSE(Manager().IsEnabled());
  EXPECT_FALSE(Manager()._enableHaptics);
}

TEST_F(HapticManagerTest, WithoutAVibratorToggleStillFlipsTheSwitch) {
  // Made by hand with its own provider, so the fixture's recording one is not used; the component
  // becomes the instance by being added.
  HapticManager& m = engine::Object::Create("scene").AddComponent<HapticManager>(std::make_shared<NullHapticProvider>());
  EXPECT_EQ(HapticManager::Instance(), &m);
  EXPECT_FALSE(m.IsEnabled());
  m.Toggle();
  // Toggle works on the stored switch and not on IsEnabled(). That is false throughout without a
  // vibrator, so flipping it would have stored 1 here.
  EXPECT_EQ(engine::StoredPreferences::GetInt("HapticKit.Enabled", -1), 0);
  m.Toggle();
  EXPECT_EQ(engine::StoredPreferences::GetInt("HapticKit.Enabled", -1), 1);
  EXPECT_FALSE(m.IsEnabled());
}

// For a row without a pattern the type and amplitude are compared; for one with a pattern, the
// amplitude and the length onMs.
struct VibrateCase {
  int ms;
  HapticType reported;
  bool pattern;
  int amplitude;
  std::int64_t onMs;
};

TEST_F(HapticManagerTest, VibrateByDuration) {
  HapticManager& m = Manager();
  m.ForceABGroup(ABTest::HapticABGroup::Control);
  std::vector<std::string> lines;
  m.OnHapticPlayed() += [&](HapticType, HapticIntensity, const std::string& line) { lines.push_back(line); };
  // The length is first limited to 10 to 1000 ms, as the lines below show for 5 and 5000. Short
  // ones become a plain play of a type, so 100 is Medium, while 150 is already a pattern with that
  // exact length.
  const VibrateCase cases[] = {
      {5, HapticType::Light, false, 64, 0},
      {100, HapticType::Medium, false, 128, 0},
      {150, HapticType::Medium, true, 128, 150},
      {5000, HapticType::Heavy, true, 128, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    m.Vibrate(c.ms);
    if (c.pattern) {
      ASSERT_TRUE(Last().pattern);
      // The leading 0 is the wait before the first pulse, so the vibration starts at once, and a
      // repeat of -1 plays it a single time.
      EXPECT_EQ(Last().pattern->timings, (std::vector<std::int64_t>{0, c.onMs}));
      EXPECT_EQ(Last().pattern->amplitudes, (std::vector<std::int32_t>{0, c.amplitude}));
      EXPECT_EQ(Last().pattern->repeat, -1);
    } else {
      EXPECT_EQ(Last().type, c.reported);
      EXPECT_EQ(static_cast<int>(Last().intensity), c.amplitude);
    }
    Ms(100);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Vibrate(5ms → 10ms) => Light, final=Low",
                                             "Vibrate(100ms → 100ms) => Medium, final=Medium",
                                             "Vibrate(150ms → 150ms) => Pattern(amplitude=128)",
                                             "Vibrate(5000ms → 1000ms) => Pattern(amplitude=128)"}));
}

TEST_F(HapticManagerTest, PrewarmIsNotRefusedAndDelaysNothing) {
  HapticManager& m = Manager();
  m.Play(HapticType::Medium);
  m.Prewarm();
  // Prewarm was called at the same moment as the Medium play, yet it gets through the gap, as a
  // Light at Low.
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(Last().type, HapticType::Light);
  EXPECT_EQ(Last().intensity, HapticIntensity::Low);
  Ms(40);
  m.Play(HapticType::Heavy);
  EXPECT_EQ(Count(), 3u);
}

TEST_F(HapticManagerTest, PlayedLinesNameTypesAndIntensities) {
  HapticManager& m = Manager();
  m.ForceABGroup(ABTest::HapticABGroup::Control);
  std::vector<std::string> lines;
  m.OnHapticPlayed() += [&](HapticType, HapticIntensity, const std::string& line) { lines.push_back(line); };
  m.Play(HapticType::Light);
  Ms(100);
  m.Play(HapticType::Success, Amplitude(200));
  Ms(100);
  // The gap has passed, so this pattern is not refused; it is missing from the lines because
  // PlayPattern reports none, and the same goes for Prewarm.
  m.PlayPattern(HapticPattern::Nope());
  m.Prewarm();
  // A level with a name is printed by name and any other as its number, so 200 stays 200. Control
  // is forced above so that the group does not snap it.
  EXPECT_EQ(lines, (std::vector<std::string>{"Play(Light, base=Default → final=Default) | Combo=0",
                                             "Play(Success, base=200 → final=200) | Combo=0"}));
}

TEST_F(HapticManagerTest, GameEventsAndShortcuts) {
  auto profile = std::make_shared<HapticProfile>();
  profile->eventOverrides = {{GameHapticEvent::ButtonTap, HapticType::Rigid}};
  HapticManager& m = Manager();
  m.SetProfile(profile);
  m.PlayGameEvent(GameHapticEvent::ButtonTap);
  EXPECT_EQ(Last().type, HapticType::Rigid);
  Ms(100);
  HapticHelper::ButtonTap();  // the shortcut reads the mapping, not the profile
  EXPECT_EQ(Last().type, HapticType::Light);
  Ms(100);
  // Not in the overrides, so the general mapping answers with Success. The helper of the same name
  // below plays a pattern instead.
  m.PlayGameEvent(GameHapticEvent::LevelComplete);
  EXPECT_EQ(Last().type, HapticType::Success);
  Ms(100);
  HapticHelper::LevelComplete();
  ASSERT_TRUE(Last().pattern);
  EXPECT_EQ(*Last().pattern, HapticPattern::LevelComplete());
  Ms(100);
  // A value outside the enum falls back to Light.
  m.PlayGameEvent(static_cast<GameHapticEvent>(99));
  EXPECT_EQ(Last().type, HapticType::Light);
  Ms(100);
  // The mapping is static and outlives the test, so it is saved and put back. The check in between
  // is an EXPECT, which lets the restore run even when it fails.
  const HapticType saved = GameHapticMapping::TabSwitch;
  GameHapticMapping::TabSwitch = HapticType::Heavy;
  HapticHelper::TabSwitch();
  EXPECT_EQ(Last().type, HapticType::Heavy);
  GameHapticMapping::TabSwitch = saved;
  Ms(100);
  HapticHelper::Nope();
  EXPECT_EQ(Last().type, HapticType::Nope);
}

TEST_F(HapticManagerTest, ContinuousVibrationRunsOnRealTimeUntilStopped) {
  HapticManager& m = Manager();
  HapticHelper::StartContinuous(HapticType::Selection, 100.0f);
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Last().intensity, HapticIntensity::Low);
  // Stops scaled time. The vibration still repeats, so its interval runs on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  rt.StepSeconds(0.5);
  // One play comes at the start and about five more in half a second at 100 ms each; the bound
  // leaves room for how the steps fall.
  EXPECT_GE(Count(), 5u);
  HapticHelper::StopContinuous();
  const std::size_t stopped = Count();
  rt.StepSeconds(0.5);
  EXPECT_EQ(Count(), stopped);
  engine::Time::SetTimeScale(1.0f);

  m.StartContinuous();
  m.Cancel();
  EXPECT_FALSE(m.IsContinuousRunning());
  // The provider's count covers the whole test, so StopContinuous above sent no cancel and only
  // Cancel did.
  EXPECT_EQ(provider->CancelCount(), 1);
}

TEST_F(HapticManagerTest, ABGroupIsDrawnOnceAndKept) {
  ABTest::HapticABTest first;
  first.Initialize();
  const int stored = engine::StoredPreferences::GetInt("HapticKit.ABGroup", -1);
  EXPECT_GE(stored, 0);
  EXPECT_LE(stored, 2);
  ABTest::HapticABTest second;
  // Finds the stored group and takes it over instead of drawing again.
  second.Initialize();
  EXPECT_EQ(second.Group(), first.Group());
  second.ForceGroup(ABTest::HapticABGroup::StrongHaptics);
  ABTest::HapticABTest third;
  third.Initialize();
  EXPECT_EQ(third.GroupName(), "StrongHaptics");
  EXPECT_FLOAT_EQ(third.IntensityMultiplier(), 1.4f);
  // Removes the stored key only; the object keeps its group in memory, so a new draw needs a new
  // Initialize.
  third.Reset();
  EXPECT_FALSE(engine::StoredPreferences::HasKey("HapticKit.ABGroup"));
  EXPECT_EQ(third.Group(), ABTest::HapticABGroup::StrongHaptics);
}

TEST_F(HapticManagerTest, TheFirstHelperCallMakesTheManagerAndProbesOnce) {
  struct Counting final : IHapticProvider {
    int probes = 0;
    bool IsSupported() override {
      ++probes;
      return true;
    }
    void Initialize() override {}
    void Play(HapticType, HapticIntensity) override {}
    void PlayPattern(const HapticPattern&) override {}
    void Cancel() override {}
  };
  auto counting = std::make_shared<Counting>();
  // Replaces the fixture's factory before any manager exists. InstanceOrNull then shows that none
  // has been made, as it does not create one itself.
  HapticManager::SetProviderFactory([counting] { return counting; });
  EXPECT_EQ(HapticManager::InstanceOrNull(), nullptr);
  HapticHelper::Pop();
  ASSERT_NE(HapticManager::InstanceOrNull(), nullptr);
  EXPECT_EQ(HapticManager::Instance()->Owner().Name(), "[HapticManager]");
  EXPECT_TRUE(HapticManager::Instance()->Owner().KeptAcrossLoads());
  EXPECT_GE(counting->probes, 1);

  // The first manager stays the instance. The second one's object is only marked for destruction,
  // so it can still be read here.
  auto& second = engine::Object::Create("another").AddComponent<HapticManager>();
  EXPECT_TRUE(second.Owner().DestroyRequested());
}

TEST(HapticKitVersion, FullVersionString) {
  EXPECT_EQ(HapticKitVersion::GetFullVersionString(), "HapticKit v1.0.2 (Build 2) - 2026-02-21");
}

}  // namespace
}  // namespace HapticKit

namespace HapticKit {
namespace {

TEST(HapticProfileAsset, FieldsOverrideTheDefaults) {
  HapticProfile p;
  engine::LogCapture log;
  // Entries name enum members by number: type 0 is Light, event 9 is ButtonTap, override 3 is
  // Rigid. Fields that are absent keep their defaults, such as enableCombo and the pattern's
  // repeat of -1.
  FromJson(nlohmann::json::parse(R"({
    "globalIntensityMultiplier": 0.5,
    "typeCooldowns": [{"type": 0, "cooldownMs": 120}],
    "eventOverrides": [{"gameEvent": 9, "overrideType": 3}],
    "comboThresholds": [2, 5],
    "comboMaxPattern": {"timings": [0, 30], "amplitudes": [0, 90]},
    "accessibilityFlashColor": [0.5, 0.25, 1, 0.75]
  })"), p);
  EXPECT_FLOAT_EQ(p.globalIntensityMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(p.GetTypeCooldown(HapticType::Light), 120.0f);
  EXPECT_FLOAT_EQ(p.GetTypeCooldown(HapticType::Heavy), -1.0f);
  HapticType overridden = HapticType::Heavy;
  EXPECT_TRUE(p.TryGetEventOverride(GameHapticEvent::ButtonTap, overridden));
  EXPECT_EQ(overridden, HapticType::Rigid);
  EXPECT_FALSE(p.TryGetEventOverride(GameHapticEvent::GemDrop, overridden));
  // A failed lookup still writes its output: it held Rigid and is now Light, so callers must go by
  // the return value.
  EXPECT_EQ(overridden, HapticType::Light);
  EXPECT_EQ(p.comboThresholds, (std::vector<int>{2, 5}));
  EXPECT_EQ(p.comboMaxPattern.timings, (std::vector<std::int64_t>{0, 30}));
  EXPECT_EQ(p.comboMaxPattern.repeat, -1);
  EXPECT_EQ(p.accessibilityFlashColor, engine::Color(0.5f, 0.25f, 1.0f, 0.75f));
  EXPECT_TRUE(p.enableCombo);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  // Loads over the filled profile: a colour of the wrong kind logs a warning and leaves the
  // earlier colour in place.
  FromJson(nlohmann::json::parse(R"({"accessibilityFlashColor": "pink"})"), p);
  EXPECT_EQ(p.accessibilityFlashColor, engine::Color(0.5f, 0.25f, 1.0f, 0.75f));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

class HapticSceneTest : public test::HapticTest {};

TEST_F(HapticSceneTest, ASceneManagerStartsWithItsDefaultProfile) {
  auto profile = std::make_shared<HapticProfile>();
  profile->comboThresholds = {1};
  engine::Object& o = engine::Object::Create("haptics");
  // The object is inactive while the manager is added, so that _defaultProfile is set before the
  // manager starts up and takes it over.
  o.SetActive(false);
  auto& m = o.AddComponent<HapticManager>(provider);
  m._defaultProfile = profile;
  o.SetActive(true);
  EXPECT_EQ(m.ActiveProfile(), profile);
  m.ForceABGroup(ABTest::HapticABGroup::Control);
  m.PlayComboGemCorrect();
  ASSERT_TRUE(Last().pattern) << "one threshold: the first success is the top level";
  EXPECT_EQ(*Last().pattern, HapticPattern::Combo());
}

}  // namespace
}  // namespace HapticKit
