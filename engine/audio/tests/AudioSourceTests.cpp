/*
 * Checks playback from AudioSource through to the final mix. Most tests play clips of one constant
 * level, step the runtime a known number of frames, then read the newest sample of the source's
 * tap or the listener's tap; with a constant level that sample equals the level times the gains on
 * its path. A step is 1/60 s unless given, and mixing happens in the step, so a change made
 * between steps is heard only after the next one. Timing is checked by stepping to one frame
 * before an expected end and then past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <numeric>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/tests/WavBytes.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A clip holding one constant level: whatever plays it shows that level times its gains.
std::shared_ptr<AudioClip> Level(float seconds, float level, int frequency = 22050) {
  // Rounded rather than truncated, because the float product may land just below a whole number
  // and lose a frame.
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(frequency)));
  auto clip = AudioClip::Create("level", frames, 1, frequency);
  std::vector<float> data(static_cast<std::size_t>(frames), level);
  clip->SetData(data, 0);
  return clip;
}

// The span must not be empty.
float Last(std::span<const float> v) { return v.back(); }

class AudioSourceTest : public ::testing::Test {
 protected:
  // Play-on-awake is turned off so that sound starts only when a test calls Play or PlayOneShot.
  // The object owns the source, so the reference is dead once the object is destroyed.
  AudioSource& MakeSource(const std::shared_ptr<AudioClip>& clip = nullptr) {
    Object& o = Object::Create("speaker");
    auto& s = o.AddComponent<AudioSource>();
    s.SetPlayOnAwake(false);
    s.SetClip(clip);
    return s;
  }
  // Reads channel 0 of the final mix, after the group gains, the listener volume and any listener
  // filter.
  float MixNow() {
    std::array<float, 16> out{};
    AudioListener::GetOutputData(out, 0);
    return Last(out);
  }
  // Reads channel 0 of one source: its own volume is applied, group and listener gains are not.
  float SourceNow(const AudioSource& s) {
    std::array<float, 16> out{};
    s.GetOutputData(out, 0);
    return Last(out);
  }
  Runtime rt;
};

// The frame count is 60 divided by the pitch, so pitch 1.5 ends after 40 frames.
struct PitchCase {
  float pitch;
  int framesToEnd;  // 1 s clip, 60 frames a second
};

TEST_F(AudioSourceTest, IsPlayingFollowsClipLengthOverPitch) {
  for (const PitchCase c : {PitchCase{1.0f, 60}, PitchCase{0.5f, 120}, PitchCase{2.0f, 30}, PitchCase{1.5f, 40}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = MakeSource(Level(1.0f, 0.5f));
    s.SetPitch(c.pitch);
    s.Play();
    rt.StepFrames(c.framesToEnd - 1);
    EXPECT_TRUE(s.IsPlaying());
    rt.Step();
    EXPECT_FALSE(s.IsPlaying());
    // Reaching the end rewinds the source to 0.
    EXPECT_FLOAT_EQ(s.PlaybackTime(), 0.0f);
    // Removes the finished speaker and steps once before the next case makes its own.
    Object::Destroy(s.Owner());
    rt.Step();
  }
}

TEST_F(AudioSourceTest, PlaybackKeepsThePaceOfRealTimeUnderAnyTimeScale) {
  AudioSource& s = MakeSource(Level(1.0f, 0.5f));
  Time::SetTimeScale(0.0f);
  s.Play();
  rt.StepFrames(30);
  EXPECT_NEAR(s.PlaybackTime(), 0.5f, 1e-4f);
  Time::SetTimeScale(4.0f);
  // With the 30 frames at time scale 0 this makes 59 of the clip's 60, so neither scale may have
  // changed the pace.
  rt.StepFrames(29);
  EXPECT_TRUE(s.IsPlaying());
  rt.Step();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, MixesThePlayingClipsIntoTheOutputTaps) {
  AudioSource& a = MakeSource(Level(2.0f, 0.5f));
  a.SetVolume(0.5f);
  a.Play();
  rt.Step();
  EXPECT_FLOAT_EQ(SourceNow(a), 0.25f);
  EXPECT_FLOAT_EQ(MixNow(), 0.25f);

  // One-shots overlap the clip and each other.
  a.PlayOneShot(Level(2.0f, 0.2f), 1.0f);
  a.PlayOneShot(Level(2.0f, 0.2f), 0.5f);
  rt.Step();
  // The source volume scales the one-shots as well, and each has its own factor: 0.5 * (0.5 + 0.2
  // + 0.2 * 0.5) = 0.4.
  EXPECT_FLOAT_EQ(SourceNow(a), 0.5f * (0.5f + 0.2f + 0.1f));

  // A second source sums in; a mixer group and the listener volume scale the mix only.
  auto mixer = AudioMixer::Create("m");
  auto sfx = mixer->AddGroup("SFX", "Master", -80.0f);
  AudioSource& b = MakeSource(Level(2.0f, 0.3f));
  b.SetOutputGroup(sfx);
  b.Play();
  rt.Step();
  // The source tap is taken before the group gain, so it still shows 0.3 while the mix holds only
  // the 0.4 of the first source.
  EXPECT_FLOAT_EQ(SourceNow(b), 0.3f);
  EXPECT_FLOAT_EQ(MixNow(), 0.4f) << "a group at -80 dB is silent";
  sfx->SetVolumeDb(0.0f);
  AudioListener::SetVolume(0.5f);
  rt.Step();
  EXPECT_FLOAT_EQ(MixNow(), 0.5f * (0.4f + 0.3f));

  a.Stop();
  b.Stop();
  EXPECT_FALSE(a.IsPlaying()) << "Stop ends the one-shots too";
  // Stopping takes effect at once for IsPlaying, but the taps need a newly mixed block before they
  // read zero.
  rt.Step();
  EXPECT_FLOAT_EQ(MixNow(), 0.0f);
  EXPECT_FLOAT_EQ(SourceNow(a), 0.0f);
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsTime) {
  AudioSource& s = MakeSource(Level(1.0f, 0.5f));
  s.SetMute(true);
  s.Play();
  rt.StepFrames(30);
  EXPECT_FLOAT_EQ(MixNow(), 0.0f);
  EXPECT_NEAR(s.PlaybackTime(), 0.5f, 1e-4f);
  s.SetMute(false);
  rt.Step();
  EXPECT_FLOAT_EQ(MixNow(), 0.5f);
}

TEST_F(AudioSourceTest, LoopingClipsWrapAndPlaybackTimeCanBeSet) {
  AudioSource& s = MakeSource(Level(0.5f, 0.5f));
  s.SetLoop(true);
  s.Play();
  rt.StepFrames(45);  // 0.75 s
  EXPECT_TRUE(s.IsPlaying());
  // 0.75 s into a 0.5 s loop is 0.25 s into the second pass.
  EXPECT_NEAR(s.PlaybackTime(), 0.25f, 1e-4f);

  s.SetLoop(false);
  s.Stop();
  // Set between Stop and Play: Play starts from this position and does not rewind. The 0.1 s left
  // are six frames, so the source still plays after five.
  s.SetPlaybackTime(0.4f);
  s.Play();
  rt.StepFrames(5);
  EXPECT_TRUE(s.IsPlaying());
  rt.StepFrames(1);
  EXPECT_FALSE(s.IsPlaying()) << "0.1 s were left from 0.4 s";
}

TEST_F(AudioSourceTest, OneShotsEndOnTheirOwnLength) {
  // No clip is assigned; one-shots bring their own and still count towards IsPlaying.
  AudioSource& s = MakeSource();
  s.PlayOneShot(Level(0.25f, 0.5f));
  s.PlayOneShot(Level(0.5f, 0.5f));
  rt.StepFrames(15);
  // After 15 frames both 0.5 levels are in the newest block. The shorter clip ends exactly at that
  // block's end and is missing from the next one.
  EXPECT_FLOAT_EQ(SourceNow(s), 1.0f) << "the shorter one sounded to the end of this frame";
  rt.Step();
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(SourceNow(s), 0.5f) << "only the longer one is left";
  // 15 + 1 + 14 frames are 0.5 s, the length of the longer clip.
  rt.StepFrames(14);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
  AudioSource& s = MakeSource(Level(1.0f, 0.5f));
  s.Play();
  rt.Step();
  s.Owner().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  LogCapture log;
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "a disabled audio source cannot play"));
  rt.Step();
  EXPECT_FLOAT_EQ(MixNow(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  Object& o = Object::Create("ambience");
  // Inactive before the source is added, so the clip can be set before the first enable.
  // Play-on-awake is left at its default, which the test shows to be on.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.SetClip(Level(1.0f, 0.5f));
  EXPECT_FALSE(s.IsPlaying());
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(AudioSystem::Current().PlayingSources().size(), 1u);
}

TEST_F(AudioSourceTest, ClonesKeepTheSettingsAndStartSilent) {
  AudioSource& s = MakeSource(Level(1.0f, 0.5f));
  s.SetVolume(0.3f);
  s.SetPitch(1.5f);
  s.SetLoop(true);
  s.Play();
  Object& copy = Object::Instantiate(s.Owner());
  auto* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(c->Pitch(), 1.5f);
  EXPECT_TRUE(c->Loop());
  // Both sources share one clip; the samples are not copied.
  EXPECT_EQ(c->Clip(), s.Clip());
  EXPECT_FALSE(c->IsPlaying());
  rt.Step();
  EXPECT_FLOAT_EQ(SourceNow(*c), 0.0f);
  // 0.5 * 0.3. The pitch has no effect on a constant level.
  EXPECT_FLOAT_EQ(SourceNow(s), 0.15f);
}

TEST_F(AudioSourceTest, NullDeviceReceivesTheUnscaledFrameClock) {
  auto& system = AudioSystem::Current();
  EXPECT_EQ(system.Device().Name(), "null");
  rt.StepFrames(60);
  EXPECT_EQ(system.MixedFrames(), 48000u);
  // The cast relies on the device being the null one, as the name check above expects.
  EXPECT_EQ(static_cast<NullAudioDevice&>(system.Device()).FramesSubmitted(), 48000u);
  rt.Step(0.25);
  // 0.25 s adds 12000 frames to the 48000 of the first second.
  EXPECT_EQ(system.MixedFrames(), 60000u);
}

TEST_F(AudioSourceTest, UnloadedFileClipsLoadWhenPlayed) {
  testing::TempFolder dir;
  {
    // The block closes the stream, and so flushes the file, before the clip reads it. 16384
    // decodes to 0.5.
    const auto bytes = test::MakeWav(test::Constant(1.0, 8000, 16384));
    std::ofstream out(dir / "level.wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto clip = AudioClip::LoadWavFile(dir / "level.wav", {}, false);
  ASSERT_TRUE(clip);
  AudioSource& s = MakeSource(clip);
  s.Play();
  rt.Step();
  EXPECT_TRUE(clip->IsLoaded());
  EXPECT_FLOAT_EQ(MixNow(), 0.5f);
}

// Root mean square of the last frames of the final mix.
float MixRms(std::size_t frames) {
  std::vector<float> out(frames);
  AudioListener::GetOutputData(out, 0);
  const float sum = std::inner_product(out.begin(), out.end(), out.begin(), 0.0f);
  return std::sqrt(sum / static_cast<float>(frames));
}

TEST_F(AudioSourceTest, ListenerLowPassFilterMufflesHighTones) {
  // A 6 kHz tone at 48 kHz: eight samples a period.
  auto tone = AudioClip::Create("tone", 48000, 1, 48000);
  std::vector<float> data(48000);
  // The phase is computed in double and narrowed only at the end, so it stays accurate over the
  // whole second.
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 6000.0 * static_cast<double>(i) / 48000.0));
  }
  tone->SetData(data, 0);
  AudioSource& s = MakeSource(tone);
  s.Play();
  Object& ear = Object::Create("ear");
  ear.AddComponent<AudioListener>();
  // Two frames mix 1600 samples, more than the 1024 measured. After a filter change the first 576
  // are left out, which gives the filter time to settle.
  rt.StepFrames(2);
  const float open = MixRms(1024);
  // The RMS of a sine is its amplitude over the square root of 2, here about 0.354.
  EXPECT_NEAR(open, 0.5f / std::sqrt(2.0f), 0.01f);

  // The filter sits on the listener's object and so acts on the whole mix, not on one source.
  auto& filter = ear.AddComponent<AudioLowPassFilter>();
  filter.SetCutoffFrequency(500.0f);
  rt.StepFrames(2);
  // The tone lies 12 times above the cutoff. A one-pole filter would still pass about 8 %, so the
  // limit of 2 % asks for a steeper one.
  EXPECT_LT(MixRms(1024), open * 0.02f);

  filter.SetCutoffFrequency(22000.0f);
  rt.StepFrames(2);
  EXPECT_NEAR(MixRms(1024), open, open * 0.1f) << "a cutoff at the top passes the tone";
}

TEST_F(AudioSourceTest, PitchedPlaybackReadsTheClipFaster) {
  // A ramp clip: after 0.25 s at pitch 2 the source is half a second into it.
  auto ramp = AudioClip::Create("ramp", 1000, 1, 1000);
  std::vector<float> data(1000);
  // At 1000 Hz each sample's value is its own time in seconds, so the output level shows the read
  // position directly.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(i) / 1000.0f;
  ramp->SetData(data, 0);
  AudioSource& s = MakeSource(ramp);
  s.SetPitch(2.0f);
  s.Play();
  rt.Step(0.25);
  EXPECT_NEAR(s.PlaybackTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(SourceNow(s), 0.5f, 0.002f);
}

}  // namespace
}  // namespace engine
