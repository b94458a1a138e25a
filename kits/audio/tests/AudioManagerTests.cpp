/*
 * Tests the composed AudioManager, mostly through the static AudioHelper calls that game code
 * uses. The fixture registers one short sound and three playlists, and each test then composes the
 * scene, changes a switch, setting or stored value and looks at the sources themselves. The sound
 * and music switches, the configuration and the single manager instance are the shared state
 * behind most cases. Others cover haptic requests, mixer snapshots, configuration loading and what
 * the helpers do with no manager in the scene or after quitting.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Time.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "kits/audio/AudioConfig.h"
#include "kits/audio/AudioHelper.h"
#include "kits/audio/AudioPreloadManager.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

class AudioManagerTest : public test::AudioKitTest {
 protected:
  AudioManagerTest() {
    shot = Tone("shot", 0.2f);
    AddEntry(AudioEventId::BanThuong, shot);
    AddPlaylist(BgmPlaylistId::Shop, "Shop", {shopMusic});
    AddPlaylist(BgmPlaylistId::Gameplay, "Gameplay", {gameMusic});
    AddPlaylist(BgmPlaylistId::MainMenu, "MainMenu", {menuMusic});
  }
  // Counts the pooled voices only; the fallback, music and loop sources are left out.
  int BusyVoices() const {
    int n = 0;
    for (auto* v : voicesMade) n += v->IsPlaying() ? 1 : 0;
    return n;
  }
  ClipRef shot;
  ClipRef shopMusic = Tone("shop", 30.0f);
  ClipRef gameMusic = Tone("game", 30.0f);
  ClipRef menuMusic = Tone("menu", 30.0f);
};

// Each play request raises the stamp by one, refused or not: the first play makes it 11, and the
// five calls with the sound off make it 16.
TEST_F(AudioManagerTest, SoundSwitchOffRefusesButStillCountsTheRequest) {
  Compose();
  AudioHelper::SetRequestStamp(10);
  EXPECT_TRUE(AudioHelper::Play(AudioEventId::BanThuong));
  EXPECT_EQ(AudioHelper::RequestStamp(), 11);
  AudioHelper::SetSoundEnabled(false);
  // Lets the clip's cooldown run out, so the refusals below can only come from the switch.
  rt.Step(1.0);
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong));
  EXPECT_FALSE(AudioHelper::PlayWithPitch(AudioEventId::BanThuong));
  EXPECT_FALSE(AudioHelper::PlayAtPitch(AudioEventId::BanThuong, 1.2f));
  AudioHelper::PlayClickSetting();
  AudioHelper::PlaySoundAll();
  EXPECT_EQ(AudioHelper::RequestStamp(), 16);
  AudioHelper::StopBgm();
  EXPECT_EQ(AudioHelper::RequestStamp(), 16) << "only plays count";
}

// A stored preference, or none, with the switch state it has to give.
struct StoredSwitch {
  bool stored;
  int value;
  bool on;
};

// Only a stored 1 or a missing key means on; 0 and 2 both mean off.
TEST_F(AudioManagerTest, SwitchesLoadFromTheirStoredKeys) {
  for (const StoredSwitch c : {StoredSwitch{false, 0, true}, StoredSwitch{true, 1, true}, StoredSwitch{true, 0, false},
                               StoredSwitch{true, 2, false}}) {
    SCOPED_TRACE(c.value);
    engine::StoredPreferences::DeleteAll();
    if (c.stored) {
      engine::StoredPreferences::SetInt("AudioKit_SoundEnable", c.value);
      engine::StoredPreferences::SetInt("AudioKit_MusicEnable", c.value);
    }
    AudioManager& m = Compose();
    EXPECT_EQ(m.SoundEnable(), c.on);
    EXPECT_EQ(m.MusicEnable(), c.on);
    // Destroyed at once, because a manager that still existed would make the next Compose a second
    // one, which never sets itself up.
    engine::Object::DestroyImmediate(m.Owner());
  }
}

// The event carries the new state, in the order of the changes, and the stored value is already
// written when the toggle returns.
TEST_F(AudioManagerTest, TogglesWriteZeroThenOne) {
  AudioManager& m = Compose();
  std::vector<bool> raised;
  m.OnSoundEnableChanged() += [&](bool v) { raised.push_back(v); };
  EXPECT_FALSE(AudioHelper::ToggleSound());
  EXPECT_EQ(engine::StoredPreferences::GetInt("AudioKit_SoundEnable", -1), 0);
  EXPECT_TRUE(AudioHelper::ToggleSound());
  EXPECT_EQ(engine::StoredPreferences::GetInt("AudioKit_SoundEnable", -1), 1);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  EXPECT_FALSE(AudioHelper::ToggleMusic());
  EXPECT_EQ(engine::StoredPreferences::GetInt("AudioKit_MusicEnable", -1), 0);
  EXPECT_FALSE(AudioHelper::MusicEnabled());
}

TEST_F(AudioManagerTest, SwitchingSoundOffStopsEverythingAtOnce) {
  AudioManager& m = Compose();
  m.StartSfxLoop(Tone("loop", 1.0f));
  EXPECT_TRUE(AudioHelper::Play(AudioEventId::BanThuong));
  auto& ambience = NewSource(engine::Object::Create("ambience"));
  ambience.SetClip(Tone("wind", 5.0f));
  AudioHelper::PlayExternal(&ambience, true);
  EXPECT_TRUE(m.IsLoopPlaying());
  // The loop has its own source and does not take up a voice, so only the one-shot is counted.
  EXPECT_EQ(BusyVoices(), 1);
  EXPECT_TRUE(ambience.IsPlaying());
  EXPECT_EQ(m.External()->TrackedCount(), 1);

  // Switching off reaches all three kinds of sound in the same call, with no frame stepped, and
  // drops the tracked external source. The loop does not get its usual short fade.
  AudioHelper::SetSoundEnabled(false);
  EXPECT_FALSE(m.IsLoopPlaying());
  EXPECT_EQ(BusyVoices(), 0);
  EXPECT_FALSE(ambience.IsPlaying());
  EXPECT_EQ(m.External()->TrackedCount(), 0);
  AudioHelper::PlayExternal(&ambience, false);
  EXPECT_FALSE(ambience.IsPlaying()) << "external plays need the switch";
}

// A request made with the music off is remembered as the current playlist but not played;
// ResumeBgm then starts it. None is ignored and changes neither the id nor the clip.
TEST_F(AudioManagerTest, PlaylistsAskedForWhileMusicIsOffPlayOnResume) {
  AudioManager& m = Compose();
  AudioHelper::SetMusicEnabled(false);
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(m.CurrentPlaylistId(), BgmPlaylistId::Shop);
  AudioHelper::SetMusicEnabled(true);
  m.ResumeBgm();
  EXPECT_EQ(music->Clip(), shopMusic);

  AudioHelper::PlayBgm(BgmPlaylistId::None);
  EXPECT_EQ(m.CurrentPlaylistId(), BgmPlaylistId::Shop);
  EXPECT_EQ(music->Clip(), shopMusic);
  AudioHelper::PlayBgm("gameplay");  // by name: the current id stays
  EXPECT_EQ(m.CurrentPlaylistId(), BgmPlaylistId::Shop);
}

TEST_F(AudioManagerTest, UpdateSoundBGResumesTheCurrentPlaylist) {
  AudioManager& m = Compose();
  AudioHelper::UpdateSoundBG();
  EXPECT_EQ(music->Clip(), gameMusic) << "nothing asked for yet: the gameplay playlist";
  // A silent source takes a new clip at once. Without these stops a crossfade would begin, and the
  // old clip would still be there when the check runs.
  music->Stop();
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  music->Stop();
  AudioHelper::UpdateSoundBG();
  EXPECT_EQ(music->Clip(), shopMusic);
  AudioHelper::SetMusicEnabled(false);
  AudioHelper::UpdateSoundBG();
  // Just longer than the default 2 s fade.
  rt.StepSeconds(2.1);
  EXPECT_FALSE(music->IsPlaying()) << "music off: the settings screen's call fades it out";
  m.UpdateSoundBG("MainMenu");
  EXPECT_FALSE(music->IsPlaying());
}

// A request goes out only after a play that succeeded, so of three plays one reports Medium: the
// second is held back by the cooldown and the third has no entry.
TEST_F(AudioManagerTest, HapticRequestsFollowOnlyPlayedSounds) {
  registry->_entries[0].haptic = HapticType::Medium;
  Compose();
  std::vector<HapticType> requests;
  // Kept in a variable because the same handler has to be removed at the end. The event is static
  // and outlives the test, while the handler captures a local vector.
  auto handler = engine::Action<HapticType>([&](HapticType t) { requests.push_back(t); });
  AudioManager::OnHapticRequested() += handler;
  EXPECT_TRUE(AudioHelper::Play(AudioEventId::BanThuong));
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong)) << "inside the cooldown";
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::Win)) << "no entry";
  EXPECT_EQ(requests, (std::vector<HapticType>{HapticType::Medium}));
  AudioManager::OnHapticRequested() -= handler;
}

// The entry's volume and the call's scale multiply: 0.5 * 0.5 = 0.25. No time passes between the
// plays, so each 0.2 s clip still holds its voice and the third play lands on index 2.
TEST_F(AudioManagerTest, EntryVolumeScaleAndCooldownReachTheVoice) {
  auto& e = registry->_entries[0];
  e.volume = 0.5f;
  e.customCooldown = 0.0f;
  Compose();
  EXPECT_TRUE(AudioHelper::Play(AudioEventId::BanThuong, 0.5f));
  EXPECT_FLOAT_EQ(voicesMade[0]->Volume(), 0.25f);
  EXPECT_TRUE(AudioHelper::Play(AudioEventId::BanThuong)) << "a cooldown of 0 never holds back";
  EXPECT_TRUE(AudioHelper::PlayAtPitch(AudioEventId::BanThuong, 1.3f));
  EXPECT_FLOAT_EQ(voicesMade[2]->Pitch(), 1.3f);
}

TEST_F(AudioManagerTest, SnapshotsMoveTheMixerOfTheGroups) {
  Compose();
  const auto musicGroup = mixer->FindGroup("Music");
  // A negative time jumps to the snapshot at once, with no step needed.
  AudioHelper::TransitionToSnapshot("Win", -1.0f);
  EXPECT_FLOAT_EQ(musicGroup->VolumeDb(), -14.0f);
  AudioHelper::TransitionToSnapshot("NoMoves");  // 0.4 s
  rt.StepSeconds(0.2);
  // Levels move in a straight line in decibels: halfway from -14 to -20 is -17.
  EXPECT_NEAR(musicGroup->VolumeDb(), -17.0f, 1e-3f);
  rt.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(musicGroup->VolumeDb(), -20.0f);
  // A name the mixer does not have leaves the current snapshot in place.
  AudioHelper::TransitionToSnapshot("Nowhere", 0.0f);
  AudioHelper::TransitionToSnapshot("", 0.0f);
  EXPECT_EQ(mixer->CurrentSnapshotName(), "NoMoves");
}

// New sources are given no group by the fixture, so the routing found here was set by the manager
// when it started.
TEST_F(AudioManagerTest, MixerRoutingAtCreation) {
  Compose();
  for (auto* v : voicesMade) EXPECT_EQ(v->OutputGroup(), mixer->FindGroup("SFX"));
  EXPECT_EQ(fallback->OutputGroup(), mixer->FindGroup("SFX"));
  EXPECT_EQ(loop->OutputGroup(), mixer->FindGroup("SFX"));
  EXPECT_EQ(music->OutputGroup(), mixer->FindGroup("Music"));
}

// The first manager stays the instance. The second only asks for its destruction, so it can still
// be inspected until the step below; do not use the reference after that.
TEST_F(AudioManagerTest, ASecondManagerDestroysItsOwnObject) {
  AudioManager& first = Compose();
  AudioManager& second = Compose();
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_TRUE(second.Owner().DestroyRequested());
  EXPECT_EQ(second.Sfx(), nullptr) << "the second never builds its controllers";
  rt.Step();
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_TRUE(first.Owner().KeptAcrossLoads());
}

// The asset's numbers at hostile values come out in range, each with a warning.
TEST(AudioConfigAsset, HostileNumbersAreHeldToTheirRanges) {
  engine::testing::TempFolder folder;
  engine::Resources::Mount("config", folder.Path());
  std::ofstream(folder / "AudioConfig.json")
      << R"({"defaultBgmVolume": 2147483648, "bgmFadeDuration": -1, "pauseWait": 1e30, "maxSimultaneousSfx": 0,
            "lowTierMaxVoices": -1, "highTierMaxVoices": 2147483647, "gameplayCooldown": -1,
            "profilingInterval": -1})";
  engine::LogCapture log;
  AudioConfig config;
  ASSERT_TRUE(engine::Resources::TryLoadConfig("AudioConfig", config));
  // The values are already copied into the configuration. Unmounting before the checks keeps the
  // temporary folder from staying mounted for later tests.
  engine::Resources::UnmountAll();
  struct Case {
    double got, used;
    const char* warning;
  };
  const Case cases[] = {
      {config.defaultBgmVolume, 1, "field 'defaultBgmVolume' 2147483648 is outside 0..1; using 1"},
      {config.bgmFadeDuration, 0, "field 'bgmFadeDuration' -1 is outside 0..60; using 0"},
      {config.pauseWait, 600, "field 'pauseWait'"},
      {double(config.maxSimultaneousSfx), 1, "field 'maxSimultaneousSfx' 0 is outside 1..64; using 1"},
      {double(config.lowTierMaxVoices), 1, "field 'lowTierMaxVoices' -1 is outside 1..64; using 1"},
      {double(config.highTierMaxVoices), 64, "field 'highTierMaxVoices' 2147483647 is outside 1..64; using 64"},
      {config.gameplayCooldown, 0, "field 'gameplayCooldown' -1 is outside 0..10; using 0"},
      {config.profilingInterval, 0, "field 'profilingInterval' -1 is outside 0..3600; using 0"},
  };
  for (const Case& c : cases) {
    // An exact comparison works because the limits are whole numbers, which a float holds exactly.
    EXPECT_DOUBLE_EQ(c.got, c.used) << c.warning;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, std::string("[Resources] Config 'AudioConfig': ") + c.warning))
        << c.warning;
  }
}

// The missing configuration is reported once, at creation. After that the switches read as off and
// plays are refused, and the final step shows that the manager also gets through a frame in this
// state.
TEST_F(AudioManagerTest, WithoutAConfigurationTheKitStaysSilent) {
  engine::LogCapture log;
  AudioManager& m = Compose(4, [](AudioManager& am) { am._config = nullptr; });
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"[AudioKit] AudioConfig chưa gán! Tạo qua Create → AudioKit → Audio Config."}));
  EXPECT_FALSE(m.SoundEnable());
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong));
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  EXPECT_FALSE(music->IsPlaying());
  rt.Step();
}

// With no manager in the scene, the helper creates one on demand. It has no configuration, so it
// logs that single error and refuses the play.
TEST_F(AudioManagerTest, TheFirstHelperCallMakesASilentManager) {
  engine::LogCapture log;
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong));
  ASSERT_TRUE(AudioManager::HasInstance());
  EXPECT_EQ(AudioManager::Instance()->Owner().Name(), "[AudioKit] AudioManager");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(AudioHelper::SoundEnabled());
}

// Unlike in the test above, no manager is created on demand once the runtime has quit; the helpers
// answer false instead.
TEST_F(AudioManagerTest, AfterQuitEveryCallIsANoOp) {
  Compose();
  rt.Quit();
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong));
  EXPECT_FALSE(AudioHelper::SoundEnabled());
}

// The master setting blocks plays but not the switches: the player's choice is still stored and
// read back.
TEST_F(AudioManagerTest, AudioOffRefusesPlaysButSwitchesStillWork) {
  config->enableAudio = false;
  AudioManager& m = Compose();
  EXPECT_FALSE(AudioHelper::Play(AudioEventId::BanThuong));
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  EXPECT_FALSE(music->IsPlaying());
  AudioHelper::SetSoundEnabled(false);
  EXPECT_EQ(engine::StoredPreferences::GetInt("AudioKit_SoundEnable", -1), 0);
  EXPECT_FALSE(m.SoundEnable());
}

// Opening an advertisement silences the music without stopping it, so it goes on from its place
// when the volume returns to the default of 1. The loop, by contrast, is stopped.
TEST_F(AudioManagerTest, AdvertisementsMuteAndRestoreTheMusic) {
  AudioManager& m = Compose();
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  m.StartSfxLoop(Tone("loop", 1.0f));
  m.MuteSoundWhenAdsOpen();
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(m.IsLoopPlaying());
  m.PlaySoundWhenAdsClose();
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

// The popup plays on a voice at once while the music fades for 2 s. The current playlist stays
// Shop, so a later resume knows what to bring back.
TEST_F(AudioManagerTest, WinStopsTheMusicAndPlaysThePopup) {
  AddEntry(AudioEventId::WinPopup, Tone("popup", 0.5f));
  AudioManager& m = Compose();
  AudioHelper::PlayBgm(BgmPlaylistId::Shop);
  AudioHelper::PlayWin();
  EXPECT_EQ(BusyVoices(), 1);
  rt.StepSeconds(2.1);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(m.CurrentPlaylistId() == BgmPlaylistId::Shop);
}

// Only the Critical entry is loaded by the start of the manager; the fixture's own sound is in the
// default Gameplay group and stays unloaded.
TEST_F(AudioManagerTest, CriticalEntriesArePreloadedAtStart) {
  AddEntry(AudioEventId::Win, Tone("win", 1.0f)).preloadGroup = PreloadGroup::Critical;
  Compose();
  AudioPreloadManager* preload = AudioPreloadManager::Instance();
  ASSERT_TRUE(preload);
  EXPECT_EQ(preload->GetLoadedClipCount(PreloadGroup::Critical), 1);
  EXPECT_EQ(preload->GetLoadedClipCount(PreloadGroup::Gameplay), 0);
  // 1 s of mono at 8000 Hz is 8000 samples of 4 bytes, so 32,000 bytes or about 0.0305 MiB.
  EXPECT_NEAR(preload->GetGroupMemoryMB(PreloadGroup::Critical), 8000.0f * 4.0f / 1048576.0f, 1e-6f);
}

}  // namespace
}  // namespace AudioKit
