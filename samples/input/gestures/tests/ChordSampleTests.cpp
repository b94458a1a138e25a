// The chord samples: moves, combos and cooldowns of the fighter; the piano's score and names;
// the basic sample's texts and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "samples/input/gestures/ChordSamples.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using gesturestest::Scene;
using gesturestest::SampleScript;
using gesturestest::Vector2;

// Covers the three chord samples, each in its own scene. Scripted touches take the whole path from
// fingers through chord detection to the labels, sounds and colours, while direct calls such as
// ExecuteSpecialMove and HandleChordDetected allow exact control over when each event happens. The
// combo, cooldown and clearing checks depend on the waits between those calls, so changing one
// wait shifts what the later checks see. The final test runs the basic sample with no detector at
// all.
TEST(FightingGameChordTest, TwoFingerChordRunsHadoukenWithItsDamageAndEffect) {
  Scene scene("FightingGameChords");
  scene.Play(GestureScenes::ChordHold({{512, 432}, {768, 288}}, 0.4f));
  auto& fighter = scene.Find<FightingGameChordExample>();
  EXPECT_EQ(scene.Text("MoveName"), "HADOUKEN\n100 DMG");
  EXPECT_EQ(scene.Probes().SoundCount("hadouken"), 1);
  EXPECT_EQ(fighter.TotalDamage(), 100);
  EXPECT_EQ(scene.Probes().ParticleCalls().size(), 1u);
  scene.Seconds(0.5f);
  // The cooldown starts when the execution ends: 1 s from about 0.75 s.
  EXPECT_GT(fighter.RemainingCooldown("Hadouken"), 0.0f);
  EXPECT_LT(fighter.GetShortestCooldown(), 1.0f);
  scene.Seconds(1.6f);  // the text clears 2 s after it was shown
  EXPECT_EQ(scene.Text("MoveName"), "");
  scene.ExpectClean();
}

TEST(FightingGameChordTest, CooldownsCombosAndBusyMoves) {
  Scene scene("FightingGameChords");
  auto& fighter = scene.Find<FightingGameChordExample>();
  auto* bar = scene.Named("CooldownBar")->GetComponent<engine::UiImage>();
  // A copy taken before anything runs, needed later to show that the red flash gives the bar its
  // own colour back.
  const engine::Color barColour = bar->color;
  fighter.ExecuteSpecialMove("Hadouken");
  EXPECT_TRUE(fighter.IsExecutingMove());
  fighter.ExecuteSpecialMove("Shoryuken");  // available but busy: ignored
  fighter.ExecuteSpecialMove("TwoFingerHorizontal");  // not a move
  // Just longer than a move takes to execute. The total of 100 afterwards shows that the move
  // refused while busy was dropped, not queued.
  scene.Seconds(0.55f);
  EXPECT_FALSE(fighter.IsExecutingMove());
  EXPECT_EQ(fighter.TotalDamage(), 100);
  // The bar fills as the cooldown runs out, on a fixed scale of 5 s: with 1 s left it stands at
  // 0.8.
  EXPECT_NEAR(bar->fillAmount, 1.0f - fighter.GetShortestCooldown() / 5.0f, 1e-5f);
  fighter.ExecuteSpecialMove("Hadouken");  // cooling: the bar flashes red, nothing runs
  EXPECT_FALSE(fighter.IsExecutingMove());
  EXPECT_EQ(bar->color, engine::Color(1, 0, 0, 1));
  // Lets the flash end before the colour is compared, while staying inside the combo window, so
  // the next move still counts as the second hit.
  scene.Seconds(0.35f);
  EXPECT_EQ(bar->color, barColour);  // back to the scene's own colour
  // Moves within the window climb the combo; damage grows 1.2 per step, half to even.
  fighter.ExecuteSpecialMove("Shoryuken");
  scene.Seconds(0.55f);
  EXPECT_EQ(fighter.ComboCount(), 2);
  // The second hit is raised by one step: 180 is 150 x 1.2.
  EXPECT_EQ(fighter.TotalDamage(), 100 + 180);
  EXPECT_EQ(scene.Text("ComboCounter"), "2 HIT COMBO!");
  fighter.ExecuteSpecialMove("Tatsumaki");
  scene.Seconds(0.55f);
  EXPECT_EQ(fighter.ComboCount(), 3);
  EXPECT_EQ(fighter.TotalDamage(), 280 + 173);  // 120 x 1.44 = 172.8
  scene.Seconds(2.1f);  // the window passes: the count falls to 0
  EXPECT_EQ(fighter.ComboCount(), 0);
  EXPECT_EQ(scene.Text("ComboCounter"), "");
  fighter.ResetFight();
  EXPECT_EQ(scene.Text("Damage"), "Total Damage: 0");
  // With nothing cooling down the shortest cooldown is 0, so the reset has to clear the cooldowns
  // as well as the damage and its label.
  EXPECT_EQ(fighter.GetShortestCooldown(), 0.0f);
  scene.ExpectClean();
}

TEST(FightingGameChordTest, ComboColoursAndHalfEvenRounding) {
  struct Case {
    int count;
    engine::Color colour;
  };
  // The samples show the colour held between steps, with 2 and 3 both green; after that 4 is
  // yellow, 7 red and 10 magenta.
  for (const Case& c : std::vector<Case>{{1, {1, 1, 1, 1}},
                                         {2, {0, 1, 0, 1}},
                                         {3, {0, 1, 0, 1}},
                                         {4, {1, 0.92156863f, 0.015686275f, 1}},
                                         {7, {1, 0, 0, 1}},
                                         {10, {1, 0, 1, 1}}})
    EXPECT_EQ(FightingGameChordExample::GetComboColor(c.count), c.colour) << c.count;
  // Ties go to the even neighbour, so 2.5 becomes 2 where std::round would give 3. The last two
  // values are the damage figures 100 x 1.44 and 120 x 1.44.
  for (auto [value, rounded] : std::vector<std::pair<double, int>>{{2.5, 2}, {3.5, 4}, {144.0, 144}, {172.8, 173}})
    EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(MusicAppChordTest, ChordsAtZeroOneTwoAndAHalfAndFiveSecondsScore700) {
  Scene scene("PianoChords");
  auto& piano = scene.Find<MusicAppChordExample>();
  // Each wait is the gap since the previous chord. Gaps of 1.0 and 1.5 s continue the combo and
  // the gap of 2.5 s drops it back to 1. A chord scores 100 times the combo, so the sum is 100 +
  // 200 + 300 + 100 = 700.
  const std::vector<std::pair<float, int>> steps = {{0.0f, 1}, {1.0f, 2}, {1.5f, 3}, {2.5f, 1}};
  for (auto [wait, combo] : steps) {
    scene.Seconds(wait);
    piano.HandleChordDetected("C_Major");
    EXPECT_EQ(piano.Combo(), combo);
  }
  EXPECT_EQ(piano.Score(), 700);
  EXPECT_EQ(scene.Text("Score"), "Score: 700");
  // The combo stands at 1 here, and a combo of 1 is not shown.
  EXPECT_EQ(scene.Text("Combo"), "");
  scene.ExpectClean();
}

TEST(MusicAppChordTest, NamesColoursAndClearing) {
  Scene scene("PianoChords");
  auto& piano = scene.Find<MusicAppChordExample>();
  auto* name = scene.Named("ChordName")->GetComponent<engine::UiText>();
  struct Case {
    const char* chord;
    const char* shown;
    engine::Color colour;
  };
  const engine::Color yellow(1, 0.92156863f, 0.015686275f, 1);
  // The order of the rows matters: Triangle has no colour of its own and is yellow only because G7
  // came just before it. Underscores in the names are shown as spaces.
  for (const Case& c : std::vector<Case>{{"C_Major", "C Major", {0, 1, 0, 1}},
                                         {"A_Minor", "A Minor", {0, 0, 1, 1}},
                                         {"G7", "G7", yellow},
                                         {"Triangle", "Triangle", yellow}}) {  // keeps the colour before
    piano.HandleChordDetected(c.chord);
    EXPECT_EQ(name->text, std::string("\xF0\x9F\x8E\xB5 ") + c.shown);
    EXPECT_EQ(name->color, c.colour) << c.chord;
  }
  // Four chords were reported but only three sounds are expected, as Triangle plays none of these
  // clips.
  EXPECT_EQ(scene.Probes().SoundCount("c_major") + scene.Probes().SoundCount("a_minor") + scene.Probes().SoundCount("g7"), 3);
  // Every release schedules its own clearing: a name shown after a release is cleared by it.
  piano.HandleChordEnd();
  scene.Seconds(0.6f);
  piano.HandleChordDetected("G7");
  piano.HandleChordEnd();
  // This is 1.1 s after the first release but only 0.5 s after the second, so the clearing
  // scheduled by the first one removes the G7 shown in between.
  scene.Seconds(0.5f);
  EXPECT_EQ(name->text, "");
  piano.ResetGame();
  EXPECT_EQ(scene.Text("Score"), "Score: 0");
  scene.ExpectClean();
}

TEST(BasicChordTest, LayoutsAreDetectedInScreenFractionsAndNamesGiveFingerCounts) {
  struct Case {
    std::vector<Vector2> fingers;
    const char* chord;
    const char* count;
  };
  // The finger count is taken from the chord's name, not from the touches: "2F-" and "3F-" names
  // give 2 and 3, while the last row's name has no such prefix and shows 0 although two fingers
  // are down.
  const std::vector<Case> cases = {
      {{{540, 360}, {740, 360}}, "Chord: 2F-Horizontal", "Fingers: 2"},
      {{{640, 260}, {640, 460}}, "Chord: 2F-Vertical", "Fingers: 2"},
      {{{565, 285}, {715, 435}}, "Chord: 2F-Diagonal", "Fingers: 2"},
      {{{490, 360}, {640, 360}, {790, 360}}, "Chord: 3F-Line", "Fingers: 3"},
      {{{640, 310}, {540, 460}, {740, 460}}, "Chord: 3F-Triangle", "Fingers: 3"},
      {{{2, 360}, {1278, 360}}, "Chord: TwoFingerHorizontal", "Fingers: 0"},  // the detector's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chord);
    Scene scene("BasicChords");
    auto& basic = scene.Find<BasicChordExample>();
    auto* panel = scene.Named("Background")->GetComponent<engine::UiImage>();
    EXPECT_EQ(scene.Text("ChordName"), "Chord: Waiting for input...");
    SampleScript s;
    for (std::size_t i = 0; i < c.fingers.size(); ++i) s.Down(static_cast<int>(i), c.fingers[i]);
    // The fingers stay down until the second script, so the checks in between see the chord while
    // it is still held.
    s.Wait(0.4f);
    scene.Play(s);
    EXPECT_EQ(scene.Text("ChordName"), c.chord);
    EXPECT_EQ(scene.Text("FingerCount"), c.count);
    EXPECT_EQ(scene.Text("Status"), "Status: Detected!");
    EXPECT_EQ(panel->color, engine::Color(0, 1, 0, 1));
    // Holding on does not detect the same chord again: the total stays at one.
    EXPECT_EQ(basic.GetTotalChordsDetected(), 1);
    SampleScript up;
    for (std::size_t i = 0; i < c.fingers.size(); ++i) up.Up(static_cast<int>(i));
    // Lifting the fingers puts the status and the background colour back, with no extra wait.
    scene.Play(up);
    EXPECT_EQ(scene.Text("Status"), "Status: Idle");
    EXPECT_EQ(panel->color, engine::Color(1, 1, 1, 1));
    scene.ExpectClean();
  }
}

TEST(BasicChordTest, WithoutADetectorItSaysSoAndStaysInert) {
  engine::LogCapture capture;
  Samples::SampleCatalog catalog;
  Samples::SampleEntry e = GestureScenes::Entry("NoDetector", "", [](Samples::SampleContext& ctx) {
    ctx.WorldObject("Basic").AddComponent<BasicChordExample>();
  });
  // This fragment of the expected message keeps the logged error from failing the report at the
  // end.
  e.allowedErrors = {"ChordDetectorInput"};
  Samples::SampleRun run(e);
  run.Step(3);
  // The text is matched literally, so the component's message and this string have to change
  // together.
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "[BasicChordExample] ChordDetectorInput chưa được gán! Vui lòng gán trong Inspector."));
  EXPECT_TRUE(run.Report().Passed()) << run.Report().Text();
}

}  // namespace
