/*
 * Checks how device data, memory use and app events steer the audio kit. The first tests set a
 * device profile and follow it through tier detection into the voice and cooldown budget. Later
 * ones run the mobile crossfade and interruption helpers, then the level budget that measures the
 * preloaded Gameplay group, and at last the preload manager by itself. Time moves only when a test
 * steps the runtime, so what is due on the first frame or after an interval can be checked on both
 * sides of the moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "kits/audio/AudioHelper.h"
#include "kits/audio/AudioLevelBudget.h"
#include "kits/audio/AudioPreloadManager.h"
#include "kits/audio/MobileAudioFeatures.h"
#include "kits/audio/MobileAudioOptimizer.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

class AudioTierTest : public test::AudioKitTest {
 protected:
  // Replaces the whole device profile. A battery level of -1 stands for an unknown level, so tests
  // that leave it out cannot set off the low battery path.
  void Device(int memoryMB, int cores, float battery = -1.0f) {
    engine::DeviceProfile p;
    p.systemMemoryMB = memoryMB;
    p.processorCount = cores;
    p.batteryLevel = battery;
    engine::DeviceInfo::Set(p);
  }
  // A composed manager whose preloaded Gameplay group holds 7.5 MiB of samples.
  AudioLevelBudget* BudgetOverAGameplayGroup() {
    // 60 s at 32768 Hz is 1,966,080 samples; at 4 bytes each that makes 7,864,320 bytes, or
    // exactly 7.5 MiB.
    AddEntry(AudioEventId::BanThuong, Tone("big", 60.0f, 0.5f, 32768));
    registry->_entries.back().preloadGroup = PreloadGroup::Gameplay;
    Compose();
    // The manager preloads the Critical group by itself at start, so the Gameplay group has to be
    // asked for or the usage would be 0.
    AudioPreloadManager::Instance()->PreloadGroup(PreloadGroup::Gameplay);
    return AudioLevelBudget::Instance();
  }
};

// One device with the tier, voice count and cooldown expected for it.
struct TierCase {
  int memory;
  int cores;
  AudioDeviceTier tier;
  int voices;
  float cooldown;
};

// The weaker of the two figures decides. 8192 MiB with 4 cores is Low because of the cores, and
// 3000 MiB with 8 cores is Low because of the memory. 3001 and 6001 sit just above the memory
// limits, and High needs both figures: 6001 MiB with 7 cores passes, 8192 MiB with 6 cores stays
// Mid.
TEST_F(AudioTierTest, DeviceTierTable) {
  const TierCase cases[] = {
      {8192, 4, AudioDeviceTier::Low, 4, 0.06f},   {3000, 8, AudioDeviceTier::Low, 4, 0.06f},
      {3001, 8, AudioDeviceTier::Mid, 6, 0.045f},  {4096, 8, AudioDeviceTier::Mid, 6, 0.045f},
      {8192, 6, AudioDeviceTier::Mid, 6, 0.045f},  {6000, 8, AudioDeviceTier::Mid, 6, 0.045f},
      {6001, 7, AudioDeviceTier::High, 8, 0.03f},
  };
  test::Host& host = engine::Object::Create("h").AddComponent<test::Host>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.memory) + " MiB, " + std::to_string(c.cores) + " cores");
    Device(c.memory, c.cores);
    // A new optimizer for each row, because the check that the tier is Mid before detection holds
    // only for one that has applied nothing yet.
    MobileAudioOptimizer optimizer(host, config);
    EXPECT_EQ(optimizer.DetectedTier(), AudioDeviceTier::Mid) << "Mid until detected";
    optimizer.ApplyBudget();
    EXPECT_EQ(optimizer.DetectedTier(), c.tier);
    EXPECT_EQ(optimizer.Budget().maxSimultaneousSfx, c.voices);
    EXPECT_FLOAT_EQ(optimizer.Budget().gameplayCooldown, c.cooldown);
    EXPECT_TRUE(optimizer.Budget().isApplied);
  }
}

// Values below the floors are raised when the budget is built: 1 voice becomes 2 and a cooldown of
// -0.5 becomes 0. The controller receives the result once, in the first frame.
TEST_F(AudioTierTest, BudgetFloorsAndTheFirstFrameHandOver) {
  Device(2048, 4);
  config->lowTierMaxVoices = 1;
  config->lowTierCooldown = -0.5f;
  AudioManager& m = Compose();
  EXPECT_EQ(m.Sfx()->EffectiveMaxVoices(), 6) << "the configuration holds until the first frame";
  rt.Step();
  EXPECT_EQ(m.DeviceTier(), AudioDeviceTier::Low);
  EXPECT_EQ(m.Sfx()->EffectiveMaxVoices(), 2);
  EXPECT_FLOAT_EQ(m.Sfx()->EffectiveCooldown(), 0.0f);

  // Later applications update the record only.
  Device(16384, 8);
  // The better device changes the optimizer's record to 8 voices, while the controller keeps the 2
  // it was given.
  m.ApplyDeviceTierBudget();
  EXPECT_EQ(m.MobileOptimizer()->Budget().maxSimultaneousSfx, 8);
  EXPECT_EQ(m.Sfx()->EffectiveMaxVoices(), 2);
}

// The device is the same low one as in the test above, so 3 voices and 0.045 s can only come from
// the configuration.
TEST_F(AudioTierTest, WithoutAutoApplyTheConfigurationStays) {
  Device(2048, 4);
  config->autoApplyDeviceTierBudget = false;
  config->maxSimultaneousSfx = 3;
  AudioManager& m = Compose();
  rt.Step();
  EXPECT_EQ(m.Sfx()->EffectiveMaxVoices(), 3);
  EXPECT_FLOAT_EQ(m.Sfx()->EffectiveCooldown(), 0.045f);
  EXPECT_FALSE(m.MobileOptimizer()->Budget().isApplied);
}

TEST_F(AudioTierTest, LowBatteryAppliesTheBudgetOnlyWhenTheLevelIsKnown) {
  // With the automatic budget off, the battery check is the only thing here that can set
  // isApplied.
  config->autoApplyDeviceTierBudget = false;
  AudioManager& m = Compose();
  Device(2048, 4, -1.0f);
  MobileAudioFeatures::CheckBatteryAndAdjustQuality();
  EXPECT_FALSE(m.MobileOptimizer()->Budget().isApplied) << "an unknown level is not a low battery";
  Device(2048, 4, 0.5f);
  MobileAudioFeatures::CheckBatteryAndAdjustQuality();
  EXPECT_FALSE(m.MobileOptimizer()->Budget().isApplied);
  Device(2048, 4, 0.1f);
  MobileAudioFeatures::CheckBatteryAndAdjustQuality();
  EXPECT_TRUE(m.MobileOptimizer()->Budget().isApplied);
  EXPECT_EQ(m.DeviceTier(), AudioDeviceTier::Low);
}

// With a length of 1 s the stop begins at 0.5 s and the new playlist is requested at 0.6 s. A
// default step is 1/60 s, so 35 steps end just before the request and the 36th reaches it. The 2 s
// stop fade is due at 2.5 s, inside the 2 s stepped afterwards.
TEST_F(AudioTierTest, CrossfadeAsksForTheNewPlaylistAfterTheDuckAndStop) {
  const auto shop = Tone("shop", 30.0f);
  AddPlaylist(BgmPlaylistId::Shop, "Shop", {shop});
  AddPlaylist(BgmPlaylistId::MainMenu, "MainMenu", {Tone("menu", 30.0f)});
  AudioManager& m = Compose();
  AudioHelper::PlayBgm(BgmPlaylistId::MainMenu);
  MobileAudioFeatures::CrossfadeBgm(BgmPlaylistId::Shop, 1.0f);
  rt.StepFrames(35);
  EXPECT_EQ(m.CurrentPlaylistId(), BgmPlaylistId::MainMenu);
  rt.Step();  // 0.6 s
  EXPECT_EQ(m.CurrentPlaylistId(), BgmPlaylistId::Shop);
  // The stop fade begun at 0.5 s still runs; the new clip fades in through the crossfade.
  rt.StepSeconds(2.0);
  EXPECT_FALSE(music->IsPlaying()) << "the stop fade that was running ends the music";
}

// An app pause only dips the volume, so the source goes on playing. An interruption really stops
// it after the 2 s fade, which the 2.1 s wait covers, and the resume call starts the music again.
TEST_F(AudioTierTest, InterruptionsAndPauses) {
  AddPlaylist(BgmPlaylistId::MainMenu, "MainMenu", {Tone("menu", 30.0f)});
  Compose();
  AudioHelper::PlayBgm(BgmPlaylistId::MainMenu);
  MobileAudioFeatures::OnAppPause();
  rt.StepSeconds(2.0);
  EXPECT_NEAR(music->Volume(), 0.0f, 1e-5f);
  EXPECT_TRUE(music->IsPlaying());
  MobileAudioFeatures::OnAudioInterrupt();
  rt.StepSeconds(2.1);
  EXPECT_FALSE(music->IsPlaying());
  MobileAudioFeatures::OnAudioResume();
  EXPECT_TRUE(music->IsPlaying());
}

// --- level budget ----------------------------------------------------------------------------

TEST_F(AudioTierTest, LevelBudgetWatchesTheGameplayGroupEveryTwoSeconds) {
  // The group's 7.5 MiB stand against a default limit of 5, so the usage is 1.5: UsagePercent
  // returns a ratio, not 150. Starting the level measures at once and raises the first overrun;
  // the next one comes 2 s later.
  AudioLevelBudget* budget = BudgetOverAGameplayGroup();
  ASSERT_TRUE(budget);
  std::vector<float> overruns;
  budget->OnBudgetExceeded() += [&](const std::string& level, float usage, float limit) {
    EXPECT_EQ(level, "L1");
    EXPECT_FLOAT_EQ(limit, 5.0f);
    overruns.push_back(usage);
  };
  rt.StepSeconds(2.0);
  budget->OnLevelStart("L1");
  EXPECT_FLOAT_EQ(budget->CurrentBudgetMB(), 5.0f);
  EXPECT_FLOAT_EQ(budget->UsagePercent(), 1.5f);
  EXPECT_FALSE(budget->IsWithinBudget());
  EXPECT_EQ(overruns.size(), 1u);
  // 1.9 s is still short of the interval and 2.1 s is past it, so the second overrun must fall
  // between the two checks.
  rt.StepSeconds(1.9);
  EXPECT_EQ(overruns.size(), 1u);
  rt.StepSeconds(0.2);
  EXPECT_EQ(overruns.size(), 2u);
  budget->OnLevelEnd();
  // Two more intervals fit into these 5 s, so an unchanged count shows that the end of the level
  // stops the measuring.
  rt.StepSeconds(5.0);
  EXPECT_EQ(overruns.size(), 2u);
  EXPECT_FLOAT_EQ(budget->GetPeakUsage("L1"), 7.5f);

  // The report follows the order of these calls: L2 comes first although L1 was the level played.
  // Giving L1 its own limit afterwards keeps the peak already recorded.
  budget->SetLevelBudget("L2", 10.0f);
  budget->SetLevelBudget("L1", 8.0f);
  const auto report = budget->GetReport();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].levelName, "L2");
  EXPECT_FLOAT_EQ(report[1].peakUsageMB, 7.5f);
  budget->ResetTracking();
  EXPECT_FLOAT_EQ(budget->GetPeakUsage("L1"), 0.0f);
}

TEST_F(AudioTierTest, LevelBudgetMeasuresAtTheLevelStartEvenInTheFirstSeconds) {
  AudioLevelBudget* budget = BudgetOverAGameplayGroup();
  ASSERT_TRUE(budget);
  int overruns = 0;
  budget->OnBudgetExceeded() += [&](const std::string&, float, float) { ++overruns; };
  // The level starts before a first 2 s interval has passed, so a measurement at the start cannot
  // come from the regular timer.
  rt.StepSeconds(0.5);
  budget->OnLevelStart("Early");
  EXPECT_FLOAT_EQ(budget->CurrentUsageMB(), 7.5f);
  EXPECT_FLOAT_EQ(budget->GetPeakUsage("Early"), 7.5f);
  EXPECT_EQ(overruns, 1);
  // The next measurement comes a whole interval after the start's.
  rt.StepSeconds(1.9);
  EXPECT_EQ(overruns, 1);
  rt.StepSeconds(0.2);
  EXPECT_EQ(overruns, 2);
  // A second level started soon after the first is measured at its start too.
  budget->SetLevelBudget("Roomy", 10.0f);
  budget->OnLevelStart("Roomy");
  EXPECT_FLOAT_EQ(budget->GetPeakUsage("Roomy"), 7.5f);
  EXPECT_TRUE(budget->IsWithinBudget());
  EXPECT_EQ(overruns, 2);
}

// --- preloading ------------------------------------------------------------------------------

class AudioPreloadTest : public test::AudioKitTest {};

// The same clip sits in the Gameplay and the Critical group, which shows that groups keep their
// clips separately: the total counts it twice, and unloading one group leaves it loaded through
// the other. The entry without a clip adds neither a count nor memory.
TEST_F(AudioPreloadTest, GroupsLoadAndUnloadTheirClips) {
  auto registryA = std::make_shared<AudioRegistry>();
  AudioEntry e;
  e.eventId = AudioEventId::Pop;
  e.preloadGroup = PreloadGroup::Optional;
  registryA->_entries.push_back(e);  // no clip
  const auto shared = Tone("shared", 1.0f);
  e.eventId = AudioEventId::Win;
  e.clip = shared;
  e.preloadGroup = PreloadGroup::Gameplay;
  registryA->_entries.push_back(e);
  e.eventId = AudioEventId::Fail;
  e.preloadGroup = PreloadGroup::Critical;
  registryA->_entries.push_back(e);

  AudioPreloadManager* p = AudioPreloadManager::Instance();
  engine::LogCapture log;
  p->PreloadGroup(PreloadGroup::Gameplay);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AudioPreloadManager] Not initialized! Call Initialize() first."));
  // Initialize loads the Critical group by itself; the other groups wait for PreloadGroup.
  p->Initialize(registryA);
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Critical), 1);
  p->Initialize(std::make_shared<AudioRegistry>());  // the first registry stays
  p->PreloadGroup(PreloadGroup::Optional);
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Optional), 0);
  EXPECT_FLOAT_EQ(p->GetGroupMemoryMB(PreloadGroup::Optional), 0.0f);
  p->PreloadGroup(PreloadGroup::Gameplay);
  EXPECT_EQ(p->GetTotalLoadedClipCount(), 2);
  EXPECT_GT(p->GetTotalMemoryMB(), 0.0f);
  p->UnloadGroup(PreloadGroup::Gameplay);
  EXPECT_FLOAT_EQ(p->GetGroupMemoryMB(PreloadGroup::Gameplay), 0.0f);
  EXPECT_TRUE(p->IsClipLoaded(shared)) << "the Critical group holds it too";
  p->UnloadAll();
  EXPECT_FALSE(p->IsClipLoaded(shared));
  EXPECT_FALSE(p->IsClipLoaded(nullptr));
}

// The entries keep their default group, which is Gameplay. The routine waits a frame before the
// first clip and again after each five, so 12 clips arrive as 5, 10 and 12 over three steps. Code
// that reads the group's memory during the load still gets 0.
TEST_F(AudioPreloadTest, AsyncPreloadWaitsAFrameEveryFiveClips) {
  auto reg = std::make_shared<AudioRegistry>();
  for (int i = 0; i < 12; ++i) {
    AudioEntry e;
    e.eventId = static_cast<AudioEventId>(130 + i);
    e.clip = Tone(std::string("c").append(std::to_string(i)), 0.1f);
    reg->_entries.push_back(e);
  }
  AudioPreloadManager* p = AudioPreloadManager::Instance();
  p->Initialize(reg);
  test::Host& host = engine::Object::Create("h").AddComponent<test::Host>();
  host.StartRoutine(p->PreloadGroupAsync(PreloadGroup::Gameplay));
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Gameplay), 0) << "a frame before the first clip";
  rt.Step();
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Gameplay), 5);
  rt.Step();
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Gameplay), 10);
  EXPECT_FLOAT_EQ(p->GetGroupMemoryMB(PreloadGroup::Gameplay), 0.0f) << "the sum is written at the end";
  rt.Step();
  EXPECT_EQ(p->GetLoadedClipCount(PreloadGroup::Gameplay), 12);
  EXPECT_GT(p->GetGroupMemoryMB(PreloadGroup::Gameplay), 0.0f);
}

}  // namespace
}  // namespace AudioKit
