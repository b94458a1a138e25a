/*
 * Drives a BgmController frame by frame on one looping source and checks the volume, clip and play
 * state at chosen moments. The rest volume is 0.8 and the default fade lasts 2 s, so the expected
 * levels follow from straight lines between 0.8 and 0. Several tests start a second operation
 * while a fade is running, to pin down which of the two wins. The configuration is shared with the
 * controller, so a test can change a setting between calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "kits/audio/BgmController.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

// Frames of 1/64 s keep every fade time exact.
constexpr double kFrame = 1.0 / 64.0;

class AudioBgmTest : public test::AudioKitTest {
 protected:
  AudioBgmTest() {
    engine::Object& o = engine::Object::Create("music");
    host = &o.AddComponent<test::Host>();
    source = &NewSource(o);
    source->SetLoop(true);
    // Not 1, so that a return to the rest volume can be told from a jump to full volume.
    config->defaultBgmVolume = 0.8f;
    bgm = std::make_unique<BgmController>(*host, config, engine::HandleOf(*source));
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest step count: 0.5 s gives 32 steps and 1.0 - kFrame gives 63.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) rt.Step(kFrame);
  }
  // Starts `clip` on the silent source (no fade).
  void Start(const ClipRef& clip) {
    // The playlist is a local that ends with this call, so the controller may not use the pointer
    // afterwards, even while a fade is still running.
    BgmPlaylist p{BgmPlaylistId::Gameplay, "p", {clip}};
    bgm->PlayPlaylist(&p);
  }

  test::Host* host = nullptr;
  engine::AudioSource* source = nullptr;
  std::unique_ptr<BgmController> bgm;
  ClipRef a = Tone("a", 10.0f);
  ClipRef b = Tone("b", 10.0f);
};

TEST_F(AudioBgmTest, MusicOnASilentSourceStartsAtRestVolume) {
  Start(a);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), a);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
  Seconds(0.5);
  Start(a);  // the same clip: undisturbed
  // A restart would have put the playback time back to 0.
  EXPECT_NEAR(source->PlaybackTime(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

struct Sample {
  double at;
  float volume;
  bool newClip;
};

// The 2 s fade splits into two halves: 0.8 falls to 0 in the first second, the clip is swapped at
// the silent point, and the volume climbs back in the next. A time scale of 0 freezes scaled time,
// so movement here proves the fade runs on unscaled time.
TEST_F(AudioBgmTest, AnotherPlaylistCrossfadesOnUnscaledTime) {
  Start(a);
  engine::Time::SetTimeScale(0.0f);
  Start(b);
  double now = 0.0;
  for (const Sample s : {Sample{0.5, 0.4f, false}, Sample{1.0, 0.0f, true}, Sample{1.5, 0.4f, true},
                         Sample{2.0, 0.8f, true}, Sample{3.0, 0.8f, true}}) {
    SCOPED_TRACE(s.at);
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(source->Volume(), s.volume, 1e-5f);
    EXPECT_EQ(source->Clip(), s.newClip ? b : a);
    EXPECT_TRUE(source->IsPlaying());
  }
}

TEST_F(AudioBgmTest, StopFadesOutThenStopsAndClearsTheClip) {
  bgm->Stop();  // silent: nothing
  Start(a);
  bgm->Stop();
  Seconds(1.0);
  EXPECT_NEAR(source->Volume(), 0.4f, 1e-5f);
  // Stops one frame short of 2 s, to show that the source plays until the very last step of the
  // fade.
  Seconds(1.0 - kFrame);
  EXPECT_TRUE(source->IsPlaying());
  Seconds(kFrame);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr);

  config->bgmFadeDuration = 0.0f;
  Start(a);
  bgm->Stop();
  EXPECT_FALSE(source->IsPlaying()) << "no fade time stops in the same call";
}

// Both fades run side by side. Stop begins at 0 s and ends at 2.0 s; the crossfade begins at 0.5 s
// and swaps to b at 1.5 s. So b is heard for half a second before the older fade stops the source
// and clears the clip.
TEST_F(AudioBgmTest, APlaylistDuringTheStopFade) {
  Start(a);
  bgm->Stop();
  Seconds(0.5);
  Start(b);  // a different clip: a crossfade starts, the stop fade goes on
  Seconds(1.0);
  EXPECT_EQ(source->Clip(), b);
  EXPECT_TRUE(source->IsPlaying());
  Seconds(0.5);
  EXPECT_FALSE(source->IsPlaying()) << "the stop fade still ends the music";
  EXPECT_EQ(source->Clip(), nullptr);

  Start(a);
  bgm->Stop();
  Seconds(0.5);
  Start(a);  // the fading clip itself: nothing starts
  Seconds(1.5);
  EXPECT_FALSE(source->IsPlaying());
}

// The duck has reached 0.4, yet the stop fade starts again from 0.8. One frame is 1/128 of the 2 s
// fade, which gives 0.8 * (1 - 1/128) = 0.79375.
TEST_F(AudioBgmTest, StopDuringADuckFadesFromTheRestVolume) {
  Start(a);
  bgm->Duck(5.0f);
  Seconds(0.5);
  EXPECT_NEAR(source->Volume(), 0.4f, 1e-5f);
  bgm->Stop();
  Seconds(kFrame);
  EXPECT_NEAR(source->Volume(), 0.8f * (1.0f - static_cast<float>(kFrame) / 2.0f), 1e-5f);
}

// One second down, the 0.5 s hold given to Duck, then one second up: silent from 1.0 s to 1.5 s
// and back at 0.8 at 2.5 s.
TEST_F(AudioBgmTest, DuckGoesDownHoldsAndComesBack) {
  Start(a);
  bgm->Duck(0.5f);
  double now = 0.0;
  for (const Sample s : {Sample{0.5, 0.4f, false}, Sample{1.0, 0.0f, false}, Sample{1.5, 0.0f, false},
                         Sample{2.0, 0.4f, false}, Sample{2.5, 0.8f, false}}) {
    SCOPED_TRACE(s.at);
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(source->Volume(), s.volume, 1e-5f);
  }
  EXPECT_TRUE(source->IsPlaying());
}

// Left alone, the stop would end the music 1.5 s after the duck begins. The wait of 4 s passes
// that point and the whole duck.
TEST_F(AudioBgmTest, DuckDuringAStopCancelsTheStop) {
  Start(a);
  bgm->Stop();
  Seconds(0.5);
  bgm->Duck(0.0f);
  Seconds(4.0);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(AudioBgmTest, PauseDipUsesTheConfiguredTimes) {
  Start(a);
  bgm->PauseMusic();  // 2 s down, 4 s silent, 1 s up
  Seconds(2.0);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  Seconds(4.0);
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  EXPECT_TRUE(source->IsPlaying()) << "only the volume dips";
  Seconds(0.5);
  EXPECT_NEAR(source->Volume(), 0.4f, 1e-5f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

// Mute writes the volume once, while the running duck writes it again in each frame. At 17/64 s
// the duck gives 0.8 * (1 - 17/64) = 0.5875, hence the bound of 0.5.
TEST_F(AudioBgmTest, MuteDuringADuckIsOverwritten) {
  Start(a);
  bgm->Duck(1.0f);
  Seconds(0.25);
  bgm->Mute();
  EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
  Seconds(kFrame);
  EXPECT_GT(source->Volume(), 0.5f);
  bgm->Unmute();
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(AudioBgmTest, VolumeIsClampedAndApplied) {
  Start(a);
  bgm->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(bgm->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  bgm->StopImmediate();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr);
}

// Without a configuration the controller reports a volume of 1 and starts nothing. An empty or
// null playlist is ignored too, and the last call shows that the same source does play once a clip
// is given.
TEST_F(AudioBgmTest, NothingStartsWithoutAConfigurationOrWithAudioOff) {
  BgmController bare(*host, nullptr, engine::HandleOf(*source));
  BgmPlaylist p{BgmPlaylistId::Gameplay, "p", {a}};
  bare.PlayPlaylist(&p);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(bare.Volume(), 1.0f);
  config->enableAudio = false;
  bgm->PlayPlaylist(&p);
  EXPECT_FALSE(source->IsPlaying());
  config->enableAudio = true;
  BgmPlaylist empty;
  bgm->PlayPlaylist(&empty);
  bgm->PlayPlaylist(nullptr);
  EXPECT_FALSE(source->IsPlaying());
  const std::vector<ClipRef> clips{b};
  bgm->PlayFromClips(clips);
  EXPECT_EQ(source->Clip(), b);
}

}  // namespace
}  // namespace AudioKit
