/*
 * Runs scripted chains of sound, wait, callback and music steps on a hand-stepped clock and checks
 * their order, timing, loops and endings. The fixture gives two sounds different haptic classes
 * and records the class and frame of each request, so a played sound shows up in a list the tests
 * can count. Execute runs the steps up to the first wait at once, and the rest follow as the test
 * advances frames. Music steps are checked on the music player instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "kits/audio/AudioSequence.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

// Sound events are seen through the haptic requests their entries raise.
class AudioSequenceTest : public test::AudioKitTest {
 protected:
  AudioSequenceTest() {
    // Both limits are off so that no repeat is dropped: the loop tests play Pop many times and
    // count each one.
    config->enableSoftCooldown = false;
    config->enableVoiceBudget = false;
    AddEntry(AudioEventId::Pop, Tone("pop", 0.05f)).haptic = HapticType::Light;
    AddEntry(AudioEventId::Win, Tone("win", 0.05f)).haptic = HapticType::Heavy;
    AddPlaylist(BgmPlaylistId::Shop, "Shop", {Tone("shop", 30.0f)});
    manager = &Compose(8);
    AudioManager::OnHapticRequested() += handler;
  }
  // The event is static and outlives the fixture, so a handler left on it would later run on a
  // destroyed object.
  ~AudioSequenceTest() override { AudioManager::OnHapticRequested() -= handler; }

  std::vector<std::pair<HapticType, std::uint64_t>> heard;  // (class, frame)
  engine::Action<HapticType> handler = [this](HapticType t) { heard.emplace_back(t, engine::Time::FrameCount()); };
  AudioManager* manager = nullptr;
};

TEST_F(AudioSequenceTest, StepsRunInOrderWithWaitsOnGameTime) {
  rt.Step();
  int completed = 0;
  auto seq = AudioSequence::Create();
  seq->Play(AudioEventId::Pop).Wait(0.5f).Play(AudioEventId::Win);
  seq->OnCompleted() += [&] { ++completed; };
  seq->Execute();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, HapticType::Light);
  EXPECT_TRUE(seq->IsRunning());
  // 0.5 s at 60 frames a second is 30 frames: after 29 the wait still holds, and the next frame
  // plays Win.
  rt.StepFrames(29);
  EXPECT_EQ(heard.size(), 1u);
  rt.Step();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].first, HapticType::Heavy);
  EXPECT_EQ(heard[1].second - heard[0].second, 30u);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(seq->IsRunning());
}

TEST_F(AudioSequenceTest, AStoppedGameClockHoldsTheWait) {
  auto seq = AudioSequence::Create();
  seq->Wait(0.25f).Play(AudioEventId::Pop);
  engine::Time::SetTimeScale(0.0f);
  seq->Execute();
  // These frames move no game time, so the full 0.25 s, or 15 frames, is still owed once the clock
  // runs again.
  rt.StepFrames(120);
  EXPECT_TRUE(heard.empty());
  engine::Time::SetTimeScale(1.0f);
  rt.StepFrames(15);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AudioSequenceTest, CancelDuringAWaitAndRunAgain) {
  int completed = 0, cancelled = 0;
  auto seq = AudioSequence::Create();
  seq->Play(AudioEventId::Pop).Wait(1.0f).Play(AudioEventId::Win);
  seq->OnCompleted() += [&] { ++completed; };
  seq->OnCancelled() += [&] { ++cancelled; };
  seq->Execute();
  rt.StepFrames(10);
  seq->Cancel();
  EXPECT_FALSE(seq->IsRunning());
  // 120 frames are twice the 1 s wait, so a script that survived Cancel would have played Win by
  // now.
  rt.StepFrames(120);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(cancelled, 1);

  seq->Execute();  // from the first step again
  EXPECT_EQ(heard.size(), 2u);
  rt.StepFrames(60);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(completed, 1);
}

// The count goes to Loop, and passes is how often the steps should run. A count of 0 still gives
// one pass; only Loop without an argument is endless.
struct LoopCase {
  int count;
  int passes;
};

TEST_F(AudioSequenceTest, LoopCountsAndEndlessLoops) {
  for (const LoopCase c : {LoopCase{3, 3}, LoopCase{1, 1}, LoopCase{0, 1}}) {
    SCOPED_TRACE(c.count);
    heard.clear();
    auto seq = AudioSequence::Create();
    seq->Play(AudioEventId::Pop).Wait(0.1f).Loop(c.count);
    seq->Execute();
    rt.StepSeconds(2.0);
    EXPECT_EQ(static_cast<int>(heard.size()), c.passes);
    EXPECT_FALSE(seq->IsRunning());
  }
  heard.clear();
  auto endless = AudioSequence::Create();
  endless->Play(AudioEventId::Pop).Wait(0.1f).Loop();
  endless->Execute();
  rt.StepSeconds(2.0);
  // 2 s of 0.1 s waits make about 20 passes; the lower bound leaves some slack for rounding to
  // whole frames.
  EXPECT_GE(heard.size(), 19u);
  EXPECT_TRUE(endless->IsRunning());
  endless->Cancel();
}

TEST_F(AudioSequenceTest, ALoopWithoutAWaitYieldsAFramePerPass) {
  int calls = 0;
  auto seq = AudioSequence::Create();
  seq->Callback([&] { ++calls; }).Loop();
  seq->Execute();  // would never return if a pass did not yield
  EXPECT_EQ(calls, 1);
  rt.StepFrames(10);
  // One pass ran inside Execute and one in each of the ten frames.
  EXPECT_EQ(calls, 11);
  // Steps appended while it runs are read live.
  seq->Play(AudioEventId::Pop);
  rt.Step();
  EXPECT_EQ(heard.size(), 1u);
  seq->Cancel();
  rt.StepFrames(3);
  // The twelfth pass ran in the frame that also played Pop; the three frames after Cancel add
  // none.
  EXPECT_EQ(calls, 12);
}

TEST_F(AudioSequenceTest, MusicStepsGoThroughTheManager) {
  auto seq = AudioSequence::Create();
  seq->PlayBgm(BgmPlaylistId::Shop).Wait(1.0f).StopBgm(0.1f);
  EXPECT_EQ(seq->StepCount(), 3);
  seq->Execute();
  EXPECT_TRUE(music->IsPlaying());
  rt.StepSeconds(1.5);
  EXPECT_TRUE(music->IsPlaying()) << "the stop uses the music's own 2 s fade, not the step's";
  // The stop comes at 1 s and its fade takes 2 s, so music is still heard at 1.5 s and is gone by
  // 3.1 s.
  rt.StepSeconds(1.6);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSequenceTest, NoRunnerAfterQuitIsLogged) {
  rt.Quit();
  engine::LogCapture log;
  auto seq = AudioSequence::Create();
  // Pop comes before any wait, yet even that step must not run when there is nothing to run the
  // script on.
  seq->Play(AudioEventId::Pop).Execute();
  EXPECT_FALSE(seq->IsRunning());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(AudioSequenceTest, AnyComponentCanRunIt) {
  auto& host = engine::Object::Create("stage").AddComponent<test::Host>();
  auto seq = AudioSequence::Create();
  seq->Wait(0.5f).Play(AudioEventId::Win);
  seq->Execute(&host);
  // The script lives on the given component, so destroying its object during the 0.5 s wait must
  // end it before Win.
  engine::Object::Destroy(host.Owner());
  rt.StepSeconds(1.0);
  EXPECT_TRUE(heard.empty()) << "the runner's end stops the script";
}

}  // namespace
}  // namespace AudioKit
