/*
 * Tests the sound effect controller on a hand-stepped clock: cooldown, voice budget, choice of
 * voice, pitch resets, delays, the loop and the counters. A play is checked against its clip's
 * cooldown first and the budget second, and only then takes a voice; critical plays can pass both
 * checks. The fixture keeps pointers to the sources it hands to the controller, so tests can
 * inspect a voice or stop one to free it. The configuration is shared with the controller, so a
 * test can change a limit partway through.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "kits/audio/SfxController.h"
#include "kits/audio/tests/AudioKitFixture.h"

namespace AudioKit {
namespace {

using test::Tone;

class AudioSfxTest : public test::AudioKitTest {
 protected:
  // A controller over `voices` pooled sources (and a fallback unless told otherwise).
  SfxController& Make(int voices, bool withFallback = true) {
    engine::Object& o = engine::Object::Create("sfx");
    host = &o.AddComponent<test::Host>();
    std::vector<SourceRef> pool;
    for (int i = 0; i < voices; ++i) {
      pool.push_back(engine::HandleOf(NewSource(o)));
      sources.push_back(pool.back().Get());
    }
    fallbackSource = withFallback ? &NewSource(o) : nullptr;
    loopSource = &NewSource(o);
    // A second Make in one test replaces the controller, so the reference returned earlier is no
    // longer valid. The sources vector keeps growing across calls, so index 0 stays the first
    // voice of the first pool.
    sfx = std::make_unique<SfxController>(*host, config, pool,
                                          fallbackSource ? engine::HandleOf(*fallbackSource) : SourceRef(),
                                          engine::HandleOf(*loopSource));
    return *sfx;
  }
  // Counts pooled voices only. The fallback and the loop source are left out, so a fallback play
  // does not change the number.
  int Busy() const {
    int n = 0;
    for (auto* s : sources) n += s->IsPlaying() ? 1 : 0;
    return n;
  }

  test::Host* host = nullptr;
  std::vector<engine::AudioSource*> sources;
  engine::AudioSource* fallbackSource = nullptr;
  engine::AudioSource* loopSource = nullptr;
  std::unique_ptr<SfxController> sfx;
};

// One clip is played twice, gap seconds apart, and secondPlays is the expected result of the
// second play. A gap equal to the cooldown plays, so the window does not include its end.
struct CooldownCase {
  const char* name;
  float cooldown;  // -1: the configuration's 0.045 s
  double gap;
  bool secondPlays;
};

TEST_F(AudioSfxTest, CooldownDropsReplaysInsideTheWindow) {
  const CooldownCase cases[] = {
      {"inside the default window", -1.0f, 0.03125, false},
      {"after the default window", -1.0f, 0.0625, true},
      {"exactly at the stored time", 0.25f, 0.25, true},
      {"just before the stored time", 0.25f, 0.125, false},
      {"no cooldown at all", 0.0f, 0.0, true},
  };
  // Binary-exact steps, so "exactly at the stored time" is exact.
  SfxController& c = Make(4);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The window is kept per clip, so a new clip for each case keeps earlier cases out of the
    // result.
    const auto clip = Tone(k.name, 0.01f);
    EXPECT_TRUE(c.PlayClip(clip, false, k.cooldown));
    if (k.gap > 0) rt.Step(k.gap);
    EXPECT_EQ(c.PlayClip(clip, false, k.cooldown), k.secondPlays);
    rt.Step(1.0);  // every voice free again
  }
}

TEST_F(AudioSfxTest, ADroppedRequestDoesNotMoveTheWindow) {
  SfxController& c = Make(4);
  const auto clip = Tone("c", 0.01f);
  rt.Step();
  EXPECT_TRUE(c.PlayClip(clip));
  // 0.03 s is inside the 0.045 s window. The later step makes 0.05 s since the first play but only
  // 0.02 s since the dropped one, so the last play passes only if the drop left the window alone.
  rt.Step(0.03);
  EXPECT_FALSE(c.PlayClip(clip));
  rt.Step(0.02);
  EXPECT_TRUE(c.PlayClip(clip)) << "0.05 s after the first play, not after the dropped one";
  // Two registry entries sharing a clip share its window; so do pitched and plain plays.
  EXPECT_FALSE(c.PlayClipWithPitch(clip, 1.2f, 1.2f));
}

TEST_F(AudioSfxTest, CriticalSoundsPassAndLeaveNoTime) {
  SfxController& c = Make(4);
  const auto clip = Tone("c", 0.01f);
  rt.Step();
  // Three critical plays in one frame all pass. The plain play after them is the first to start a
  // window, and that window stops the last one.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.PlayClip(clip, true));
  EXPECT_TRUE(c.PlayClip(clip)) << "the critical plays did not start a window";
  EXPECT_FALSE(c.PlayClip(clip));
}

TEST_F(AudioSfxTest, VoiceBudgetWithTheCriticalFallback) {
  config->maxSimultaneousSfx = 4;
  SfxController& c = Make(4);
  rt.Step();
  // Different clips keep the cooldown out of play, and 5 s of sound keeps the voices busy through
  // the short steps below.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(c.PlayClip(Tone("long" + std::to_string(i), 5.0f)));
  EXPECT_EQ(Busy(), 4);
  const auto late = Tone("late", 0.1f);
  EXPECT_FALSE(c.PlayClip(late)) << "four voices busy";
  EXPECT_FALSE(fallbackSource->IsPlaying());

  // The budget drop still started the clip's window.
  sources[0]->Stop();
  EXPECT_FALSE(c.PlayClip(late));
  // Voice 0 was free for the last try, so only the cooldown can have refused it. This step goes
  // past the 0.045 s window.
  rt.Step(0.05);
  sources[1]->Stop();
  EXPECT_TRUE(c.PlayClip(late));

  // Critical ones pass the budget and take the fallback when every voice is busy.
  EXPECT_TRUE(c.PlayClip(Tone("x", 5.0f)));
  // The two plays above took the two stopped voices, so the pool is full again before the critical
  // sound arrives.
  EXPECT_EQ(Busy(), 4);
  EXPECT_TRUE(c.PlayClip(Tone("boss", 1.0f), true));
  EXPECT_TRUE(fallbackSource->IsPlaying());

  // Without the bypass a critical sound is held to the budget too.
  config->criticalBypassBudget = false;
  EXPECT_FALSE(c.PlayClip(Tone("boss2", 1.0f), true));
}

TEST_F(AudioSfxTest, VoicesAreTakenRoundRobin) {
  // With the budget off, only the number of free sources limits the plays.
  config->enableVoiceBudget = false;
  SfxController& c = Make(5, false);
  rt.Step();
  EXPECT_TRUE(c.PlayClip(Tone("a", 5.0f)));
  EXPECT_TRUE(sources[0]->IsPlaying());
  sources[0]->Stop();
  EXPECT_TRUE(c.PlayClip(Tone("b", 5.0f)));
  EXPECT_TRUE(sources[1]->IsPlaying());
  EXPECT_FALSE(sources[0]->IsPlaying()) << "voice 0 was free but the search went on from voice 1";
  EXPECT_TRUE(c.PlayClip(Tone("c", 5.0f)));
  EXPECT_TRUE(sources[2]->IsPlaying());
  // The search goes on to voices 3 and 4 and then wraps to 0, which was stopped earlier, so three
  // plays fill the pool.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.PlayClip(Tone(std::string("d").append(std::to_string(i)), 5.0f)));
  EXPECT_EQ(Busy(), 5);
  EXPECT_FALSE(c.PlayClip(Tone("e", 5.0f))) << "every voice busy and no fallback";
  EXPECT_EQ(c.GetAvailableSource(), nullptr);
}

TEST_F(AudioSfxTest, EmptyPoolUsesTheFallback) {
  // Without pooled voices the fallback serves ordinary plays too, not just critical ones.
  SfxController& c = Make(0);
  rt.Step();
  EXPECT_EQ(c.GetAvailableSource(), fallbackSource);
  EXPECT_TRUE(c.PlayClip(Tone("a", 1.0f)));
  EXPECT_TRUE(fallbackSource->IsPlaying());
}

// The reset is due after the clip length divided by the pitch, with the pitch taken as at least
// 0.1 for this sum: 1 / 0.5 = 2 s, but 0.05 gives 1 / 0.1 = 10 s and not 20.
struct PitchCase {
  float pitch;
  double resetAfter;  // seconds of scaled time, 1 s clip
};

TEST_F(AudioSfxTest, PitchedPlaysPutThePitchBackAfterTheClip) {
  SfxController& c = Make(1, false);
  rt.Step();
  for (const PitchCase k : {PitchCase{0.5f, 2.0}, PitchCase{0.05f, 10.0}, PitchCase{2.0f, 0.5}}) {
    SCOPED_TRACE(k.pitch);
    EXPECT_TRUE(c.PlayClipWithPitch(Tone(std::string("p").append(std::to_string(k.pitch)), 1.0f), k.pitch, k.pitch));
    EXPECT_FLOAT_EQ(sources[0]->Pitch(), k.pitch);
    engine::Time::SetTimeScale(2.0f);  // scaled time: half as many frames
    // At double speed half the real time is enough. For pitch 0.5 that is 1 s: 59 frames leave the
    // pitch in place and the 60th puts it back.
    rt.StepSeconds(k.resetAfter / 2.0 - 1.0 / 60.0);
    EXPECT_FLOAT_EQ(sources[0]->Pitch(), k.pitch);
    rt.Step();
    EXPECT_FLOAT_EQ(sources[0]->Pitch(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    // At pitch 0.05 the clip outlasts its reset, so the only voice has to be stopped before the
    // next case can use it.
    sources[0]->Stop();
  }
}

TEST_F(AudioSfxTest, ANewerPitchedPlayOwnsTheVoicesReset) {
  config->enableSoftCooldown = false;
  // With an empty pool both plays land on the fallback, so the second takes over a source whose
  // reset is still pending.
  SfxController& c = Make(0);
  rt.Step();
  EXPECT_TRUE(c.PlayClipWithPitch(Tone("first", 1.0f), 0.5f, 0.5f));  // reset due after 2 s
  rt.StepSeconds(0.5);
  EXPECT_TRUE(c.PlayClipWithPitch(Tone("second", 1.0f), 0.4f, 0.4f));  // due 2.5 s later
  // Now 2.2 s in: the first reset, due at 2 s, has passed, and the second is due at 0.5 + 2.5 = 3
  // s.
  rt.StepSeconds(1.7);
  EXPECT_FLOAT_EQ(fallbackSource->Pitch(), 0.4f) << "the first play's reset does not touch the second";
  rt.StepSeconds(0.8);
  EXPECT_FLOAT_EQ(fallbackSource->Pitch(), 1.0f);
}

TEST_F(AudioSfxTest, DelayedPlaysWaitScaledTime) {
  SfxController& c = Make(2);
  rt.Step();
  c.PlayClipDelayed(Tone("now", 1.0f), 0.0f);
  EXPECT_TRUE(sources[0]->IsPlaying());
  // A negative delay is ignored. Played at once, it would take voice 1 and fail the check on the
  // stopped clock below.
  c.PlayClipDelayed(Tone("never", 1.0f), -1.0f);
  c.PlayClipDelayed(nullptr, 1.0f);
  c.PlayClipDelayed(Tone("later", 1.0f), 0.5f);
  engine::Time::SetTimeScale(0.0f);
  rt.StepFrames(60);
  EXPECT_FALSE(sources[1]->IsPlaying()) << "a stopped game clock holds the delay";
  engine::Time::SetTimeScale(1.0f);
  // The whole 0.5 s, or 30 frames, still lies ahead, so voice 1 stays silent for 29 frames and
  // starts on the next.
  rt.StepFrames(29);
  EXPECT_FALSE(sources[1]->IsPlaying());
  rt.Step();
  EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST_F(AudioSfxTest, LoopFadesOutAndRestoresTheSource) {
  SfxController& c = Make(1);
  rt.Step();
  const auto loopClip = Tone("loop", 0.2f);
  c.StartLoop(loopClip);
  EXPECT_TRUE(c.IsLoopPlaying());
  EXPECT_TRUE(loopSource->Loop());
  rt.StepSeconds(1.0);
  EXPECT_TRUE(c.IsLoopPlaying()) << "it loops";

  c.StopLoop();  // 0.15 s fade on scaled time
  rt.StepFrames(3);
  // 0.15 s is nine frames, so three of them bring the volume down to 2/3.
  EXPECT_NEAR(loopSource->Volume(), 1.0f - 3.0f / 9.0f, 1e-4f);
  c.StopLoop();  // starts again from the volume reached
  rt.StepFrames(3);
  // The second fade starts at 2/3 and takes its full nine frames again: after three, 2/3 of 2/3 is
  // 4/9.
  EXPECT_NEAR(loopSource->Volume(), (2.0f / 3.0f) * (1.0f - 3.0f / 9.0f), 1e-4f);
  // Six frames of the fade remain, and the seventh leaves room for its end. Clip, loop flag and
  // volume must then be reset, or the next loop would start silent.
  rt.StepFrames(7);
  EXPECT_FALSE(c.IsLoopPlaying());
  EXPECT_EQ(loopSource->Clip(), nullptr);
  EXPECT_FALSE(loopSource->Loop());
  EXPECT_FLOAT_EQ(loopSource->Volume(), 1.0f);
  c.StopLoop();  // silent and no loop clip: nothing

  c.StartLoop(loopClip);
  c.StopLoopImmediate();
  EXPECT_FALSE(c.IsLoopPlaying());

  config->loopFadeOutDuration = 0.0f;
  c.StartLoop(loopClip);
  c.StopLoop();
  EXPECT_FALSE(c.IsLoopPlaying()) << "no fade time stops at once";
}

TEST_F(AudioSfxTest, StartingTheRunningLoopAgainChangesNothing) {
  SfxController& c = Make(1);
  rt.Step();
  const auto loopClip = Tone("loop", 1.0f);
  c.StartLoop(loopClip);
  rt.StepFrames(30);
  // The position is compared because a restarted loop would also report that it is playing, only
  // from the beginning.
  const float at = loopSource->PlaybackTime();
  c.StartLoop(loopClip);
  EXPECT_FLOAT_EQ(loopSource->PlaybackTime(), at);
}

TEST_F(AudioSfxTest, DiagnosticsCountOnlyWhenEnabled) {
  SfxController& off = Make(1);
  rt.Step();
  off.PlayClip(Tone("a", 1.0f));
  off.PlayClip(Tone("b", 1.0f));
  EXPECT_EQ(off.PlayedCount() + off.DroppedTotalCount(), 0);
  // With no attempts the rate reads 0.0% and is not the result of a division by zero.
  EXPECT_EQ(off.GetDiagnosticsReport(),
            "SFX | Attempts=0, Played=0, DroppedCooldown=0, DroppedBudget=0, DropRate=0.0%");

  config->enableDiagnostics = true;
  config->maxSimultaneousSfx = 1;
  SfxController& on = Make(1);
  const auto clip = Tone("c", 1.0f);
  EXPECT_TRUE(on.PlayClip(clip));
  EXPECT_FALSE(on.PlayClip(clip));                // cooldown
  EXPECT_FALSE(on.PlayClip(Tone("d", 1.0f)));     // budget
  // Two drops in three attempts are 66.7%. The repeated clip also met a full budget, but it counts
  // only as a cooldown drop because that check comes first.
  EXPECT_EQ(on.GetDiagnosticsReport(),
            "SFX | Attempts=3, Played=1, DroppedCooldown=1, DroppedBudget=1, DropRate=66.7%");
  on.ResetDiagnostics();
  EXPECT_EQ(on.DroppedTotalCount(), 0);
}

TEST_F(AudioSfxTest, RuntimeBudgetOverridesTheConfiguration) {
  SfxController& c = Make(4);
  EXPECT_EQ(c.EffectiveMaxVoices(), 6);
  EXPECT_FLOAT_EQ(c.EffectiveCooldown(), 0.045f);
  EXPECT_TRUE(c.EffectiveBudgetEnabled());
  c.ApplyRuntimeBudget(2, 0.0f, false, false);
  EXPECT_EQ(c.EffectiveMaxVoices(), 2);
  // Zero is taken as a real value and does not fall back to the configured 0.045 s.
  EXPECT_FLOAT_EQ(c.EffectiveCooldown(), 0.0f);
  EXPECT_FALSE(c.EffectiveBudgetEnabled());
  EXPECT_FALSE(c.EffectiveCooldownEnabled());
  rt.Step();
  const auto clip = Tone("c", 1.0f);
  // The limit of two has no effect while the budget is switched off, so all four voices fill.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(c.PlayClip(clip)) << "no cooldown and no budget";
  c.ApplyRuntimeBudget(2, 0.5f, true, true);
  EXPECT_FALSE(c.PlayClip(Tone("d", 1.0f))) << "four busy voices against a budget of two";
}

TEST_F(AudioSfxTest, PlaysSetPitchAndVolumeOnTheVoice) {
  SfxController& c = Make(1, false);
  c.SetVolume(0.5f);
  rt.Step();
  // Acts as a pitch left over from an earlier play; a plain play has to set it back to 1.
  sources[0]->SetPitch(1.7f);
  EXPECT_TRUE(c.PlayClip(Tone("a", 1.0f), false, -1.0f, 0.8f));
  EXPECT_FLOAT_EQ(sources[0]->Pitch(), 1.0f);
  // The controller's volume times that of the play: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.4f);
  std::vector<ClipRef> none;
  EXPECT_FALSE(c.PlayRandom(none));
  EXPECT_FALSE(c.PlayClip(nullptr));
  EXPECT_FALSE(c.PlayWithAudioSource(nullptr, Tone("b", 1.0f)));
  // This source is outside the pool, so it plays although the only pooled voice is busy and there
  // is no fallback.
  auto& own = NewSource(engine::Object::Create("own"));
  EXPECT_TRUE(c.PlayWithAudioSource(&own, Tone("b", 1.0f)));
  EXPECT_TRUE(own.IsPlaying());
}

}  // namespace
}  // namespace AudioKit
