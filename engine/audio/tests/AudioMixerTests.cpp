/*
 * Checks the mixer's group tree, its snapshot transitions and its JSON loading. The fixture builds
 * a small tree whose transitions advance as the runtime steps, so the tests start a transition,
 * step a known time and read the group volumes in decibels. The JSON tests feed whole texts to the
 * loader and compare the mixer that results, or its absence, with the captured log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    mixer = AudioMixer::Create("test");
    music = mixer->AddGroup("Music");
    sfx = mixer->AddGroup("SFX", "Master", -6.0f);
    // "Quiet" names both groups and "Normal" names none, so moving to "Normal" sends each group
    // back to the volume it was added with: 0 dB for Music, -6 dB for SFX.
    quiet = mixer->AddSnapshot("Quiet", {{"Music", -40.0f}, {"SFX", -20.0f}});
    normal = mixer->AddSnapshot("Normal", {});
  }
  // Declared first, so the runtime exists before the constructor body builds the mixer and is
  // destroyed after the mixer handles.
  Runtime rt;
  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<AudioMixerGroup> music, sfx;
  std::shared_ptr<AudioMixerSnapshot> quiet, normal;
};

// The elapsed time counts from the start of the transition, not from the previous case.
struct TransitionCase {
  double elapsed;
  float musicDb;
  float sfxDb;
};

TEST_F(AudioMixerTest, SnapshotTransitionsReachTheirValuesAtTheStatedTime) {
  mixer->TransitionToSnapshot(*quiet, 1.0f);
  // The name changes as the transition starts, before any volume has moved.
  EXPECT_EQ(mixer->CurrentSnapshotName(), "Quiet");
  double stepped = 0.0;
  // Volumes move linearly in decibels. SFX covers 14 dB in one second, so after 0.25 s it is at -6
  // - 3.5 = -9.5, and past the end it holds -20.
  for (const TransitionCase c : {TransitionCase{0.0, 0.0f, -6.0f}, TransitionCase{0.25, -10.0f, -9.5f},
                                 TransitionCase{0.5, -20.0f, -13.0f}, TransitionCase{1.0, -40.0f, -20.0f},
                                 TransitionCase{2.0, -40.0f, -20.0f}}) {
    SCOPED_TRACE(c.elapsed);
    // Steps only the time still missing, for example two steps from 0 to 0.25 and eight from 1 to
    // 2. The small margin keeps a rounding difference from adding a step.
    while (stepped < c.elapsed - 1e-9) {
      rt.Step(0.125);
      stepped += 0.125;
    }
    EXPECT_NEAR(music->VolumeDb(), c.musicDb, 1e-4f);
    EXPECT_NEAR(sfx->VolumeDb(), c.sfxDb, 1e-4f);
  }
}

TEST_F(AudioMixerTest, TransitionsRunOnUnscaledTimeAndStartFromTheCurrentValue) {
  Time::SetTimeScale(0.0f);
  mixer->TransitionToSnapshot(*quiet, 0.5f);
  rt.StepFrames(15);  // 0.25 s
  EXPECT_NEAR(music->VolumeDb(), -20.0f, 1e-3f);
  // Back to the defaults (a snapshot naming no group) from the halfway point.
  normal->TransitionTo(0.5f);
  // Starting a new transition must not make the volume jump: it leaves from -20, the value reached
  // so far, not from the -40 the first one was heading for.
  EXPECT_NEAR(music->VolumeDb(), -20.0f, 1e-3f);
  rt.StepFrames(15);
  // Half of the way from -20 to 0.
  EXPECT_NEAR(music->VolumeDb(), -10.0f, 1e-3f);
  rt.StepFrames(15);
  EXPECT_FLOAT_EQ(music->VolumeDb(), 0.0f);
  EXPECT_FLOAT_EQ(sfx->VolumeDb(), -6.0f) << "a group the snapshot does not name returns to its default";
}

TEST_F(AudioMixerTest, ZeroOrNegativeTimesMoveAtOnce) {
  for (float seconds : {0.0f, -1.0f}) {
    // Returns to the defaults first; otherwise the second pass would already start at -40 and
    // prove nothing.
    mixer->TransitionToSnapshot(*normal, 0.0f);
    quiet->TransitionTo(seconds);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -40.0f);
  }
}

TEST_F(AudioMixerTest, GainMultipliesDownTheTree) {
  auto ui = mixer->AddGroup("UI", "SFX", -6.0f);
  mixer->Master()->SetVolumeDb(-6.0f);
  // Gains multiply, so decibels add up: UI, SFX and Master at -6 each make -18.
  EXPECT_NEAR(ui->Gain(), DecibelsToGain(-18.0f), 1e-6f);
  // -80 dB counts as silence and gives exactly 0, not the 0.0001 of the plain formula.
  EXPECT_FLOAT_EQ(DecibelsToGain(-80.0f), 0.0f);
  EXPECT_EQ(mixer->AddGroup("UI"), nullptr) << "names are unique";
  EXPECT_EQ(mixer->AddGroup("Voice", "Nowhere"), nullptr);
  EXPECT_EQ(&ui->Mixer(), mixer.get());
  std::weak_ptr<AudioMixer> weak = mixer;
  // All the fixture's handles go, snapshots and groups included, so that `ui` is the only one left
  // to hold the mixer.
  mixer.reset();
  quiet.reset();
  normal.reset();
  music.reset();
  sfx.reset();
  EXPECT_FALSE(weak.expired()) << "a group keeps its mixer alive";
  EXPECT_EQ(ui->Parent()->Name(), "SFX");
}

TEST(AudioMixerAsset, ShippedMixerHasTheGroupsAndSnapshotsTheGameUses) {
  Runtime rt;
  Resources::SetAssetsRoot({});
  LogCapture log;
  auto mixer = AudioMixer::LoadAsset("audio/MainMixer");
  ASSERT_TRUE(mixer);
  // Even a warning about a left-out entry in the shipped file fails the test.
  EXPECT_EQ(log.Entries().size(), 0u);
  for (const char* group : {"Master", "Music", "SFX"}) EXPECT_TRUE(mixer->FindGroup(group)) << group;
  EXPECT_EQ(mixer->FindGroup("Music")->Parent()->Name(), "Master");
  for (const char* snapshot : {"Gameplay", "Win", "NoMoves"}) EXPECT_TRUE(mixer->FindSnapshot(snapshot)) << snapshot;
}

TEST(AudioMixerAsset, BrokenEntriesAreLoggedAndLeftOut) {
  LogCapture log;
  auto mixer = AudioMixer::FromJsonText(R"({
    "groups": [{"name": "Music"}, {"name": "Music"}, {"name": "Voice", "parent": "Radio"}, {"volumeDb": 3},
               {"name": "SFX", "volumeDb": "loud"}],
    "snapshots": [{"name": "Win", "volumes": {"Music": -12, "Ghost": -3, "SFX": "x"}}, {"name": "Win"}, {}]
  })", "Mix");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->Name(), "Mix");
  // Master, which the text does not list, plus Music and SFX. SFX stays despite its unusable
  // volume and gets 0 dB.
  EXPECT_EQ(mixer->Groups().size(), 3u);
  EXPECT_FALSE(mixer->FindGroup("Voice"));
  EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->VolumeDb(), 0.0f);
  ASSERT_TRUE(mixer->FindSnapshot("Win"));
  EXPECT_FLOAT_EQ(mixer->FindSnapshot("Win")->VolumeDb(*mixer->FindGroup("Music")), -12.0f);
  EXPECT_EQ(mixer->SnapshotNames().size(), 1u);
  // Four from the groups: the repeated Music, Voice, the unnamed one and the volume "loud". Four
  // from the snapshots: Ghost, the volume "x", the repeated Win and the unnamed one.
  EXPECT_EQ(log.Count(LogLevel::Warning), 8u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Audio] Mixer 'Mix': group 'Voice' names an unknown parent 'Radio'; it is left out"));

  // Volumes past the float range clamp instead of overflowing the conversion.
  auto loud = AudioMixer::FromJsonText(R"({"groups": [{"name": "Loud", "volumeDb": 1e300}, {"name": "Quiet", "volumeDb": -1e300}]})", "Loud");
  ASSERT_TRUE(loud);
  EXPECT_FLOAT_EQ(loud->FindGroup("Loud")->VolumeDb(), AudioMixer::MaxVolumeDb);
  EXPECT_FLOAT_EQ(loud->FindGroup("Quiet")->VolumeDb(), AudioMixer::MinVolumeDb);

  LogCapture broken;
  // Valid JSON with an array at the top gets its own message, apart from the syntax errors below.
  EXPECT_EQ(AudioMixer::FromJsonText("[1, 2]", "Bad"), nullptr);
  EXPECT_TRUE(broken.Contains(LogLevel::Error, "[Audio] Mixer 'Bad' is not a JSON object; no mixer is made"));
  // The last: 100,000 nested brackets, which overflow the stack of a recursive reader.
  const std::string bomb = "{\"groups\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"name\":\"x\"}";
  // The second text has 12 characters, so its error is reported at column 13, just past the end.
  const std::pair<std::string, std::string> unreadable[] = {
      {"", "line 1, column 1: syntax error"},
      {"{\"groups\": [", "line 1, column 13: syntax error"},
      {bomb, "JSON nests deeper than 256 levels"},
  };
  for (const auto& [text, reason] : unreadable) {
    // Without this, the message of the previous text would satisfy the checks of the next.
    broken.Clear();
    EXPECT_EQ(AudioMixer::FromJsonText(text, "Bad"), nullptr);
    EXPECT_TRUE(broken.ContainsSubstring(LogLevel::Error, "[Audio] Mixer 'Bad' is not valid JSON (")) << text.substr(0, 20);
    EXPECT_TRUE(broken.ContainsSubstring(LogLevel::Error, reason));
    EXPECT_TRUE(broken.ContainsSubstring(LogLevel::Error, "); no mixer is made"));
  }
}

}  // namespace
}  // namespace engine
