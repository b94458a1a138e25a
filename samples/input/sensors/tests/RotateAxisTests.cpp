// The rotate-axis samples: dial positions from the accumulated angle, entering, clearing
// and opening the safe, and the basic readout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/sensors/RotateAxisSamples.h"
#include "samples/input/sensors/SensorSupport.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using SensorScenes::TurnBy;
using sensorstest::Scene;

// Twelve positions share a turn, 30 degrees apart. The angle is first reduced to a single turn, so
// 725 counts as 5 and gives 0, while -30 counts as 330 and gives 11.
TEST(SafeLockPuzzleTest, TheAccumulatedAngleMapsToTheNearestOfTwelvePositions) {
  Scene scene("SafeLockPuzzle");
  auto& puzzle = scene.Get<SafeLockPuzzle>("SafeLockPuzzle");
  struct Case {
    float angle;
    int number;
  };
  // The ties fix the rounding: halves go to the even position. 15 / 30 = 0.5 gives 0, 45 / 30 =
  // 1.5 gives 2, 75 / 30 = 2.5 also gives 2, and 105 / 30 = 3.5 gives 4. 350 rounds up to 12,
  // which wraps to 0.
  for (const Case& c : {Case{0, 0}, Case{14.9f, 0}, Case{15, 0}, Case{45, 2}, Case{75, 2}, Case{350, 0}, Case{-30, 11},
                        Case{725, 0}, Case{-359.9f, 0}, Case{105, 4}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(puzzle.NumberForAngle(c.angle), c.number);
  }
}

// The angle adds up over the whole test, so the order of the turns matters: 60, 90, 690, 735, 810,
// then back to 570 and 390. The combination is 3, 7, 1, and a number is entered when the finger
// lifts.
TEST(SafeLockPuzzleTest, AWrongEntryWaitsForTwoWholeTurnsAndThenTheRightCombinationOpens) {
  Scene scene("SafeLockPuzzle");
  auto& puzzle = scene.Get<SafeLockPuzzle>("SafeLockPuzzle");
  scene.Play(TurnBy(60.0f));  // 2, not 3
  EXPECT_TRUE(puzzle.NeedsReset());
  EXPECT_EQ(scene.Probes().SoundCount("wrong"), 1);
  EXPECT_EQ(scene.Text("StatusText"), "Wrong combination! Rotate to reset...");
  // The slot being entered is yellow and shows the dial's present position, while the later ones
  // stay as question marks. The trailing space is part of the text.
  EXPECT_EQ(scene.Text("CombinationText"), "<color=yellow>2</color> ? ? ");
  scene.Play(TurnBy(30.0f));  // released at 3 while waiting: not compared
  EXPECT_EQ(scene.Text("StatusText"), "Wrong! Rotate multiple times to reset...");
  EXPECT_EQ(scene.Probes().SoundCount("correct"), 0);
  scene.Play(TurnBy(600.0f));  // 690: under two turns
  EXPECT_TRUE(puzzle.NeedsReset());
  scene.Play(TurnBy(45.0f));  // 735: position 0 since 706, where the count was still one turn
  EXPECT_TRUE(puzzle.NeedsReset());
  // On to 810 = 90: the first position change beyond two turns (at 750) clears the entry
  // during the turn, and the release then enters 3.
  scene.Play(sensorstest::SampleScript().Drag({200, 200}, {275, 200}, 0.3f, 0, false));
  EXPECT_FALSE(puzzle.NeedsReset());
  EXPECT_EQ(puzzle.CurrentProgress(), 0);
  EXPECT_EQ(scene.Text("StatusText"), "Reset. Try again...");
  scene.Play(sensorstest::SampleScript().Up(0).WaitFrames(1));
  EXPECT_EQ(puzzle.CurrentProgress(), 1);
  EXPECT_EQ(scene.Text("StatusText"), "Correct! Next number... (1/3)");
  // The first 3 is the number just accepted. The second is the dial, still standing at 3, shown in
  // the slot that now waits for 7.
  EXPECT_EQ(scene.Text("CombinationText"), "3 <color=yellow>3</color> ? ");
  scene.Play(TurnBy(-240.0f));  // 570 = 210: 7
  scene.Play(TurnBy(-180.0f));  // 390 = 30: 1
  EXPECT_TRUE(puzzle.IsUnlocked());
  EXPECT_EQ(scene.Text("StatusText"), "UNLOCKED!");
  EXPECT_NE(scene.Named("UnlockEffect"), nullptr);
  // The count is taken after the unlock. Going on from 390 by 100 degrees would pass several
  // positions, so an unchanged count shows that the open safe takes no notice of the dial.
  const int clicks = scene.Probes().SoundCount("click");
  scene.Play(TurnBy(100.0f));  // ignored while open
  EXPECT_EQ(scene.Probes().SoundCount("click"), clicks);
  EXPECT_EQ(scene.Text("StatusText"), "UNLOCKED!");
  scene.ExpectClean();
}

// Position 1 lies between 15 and 45 degrees, so the second turn must deliver an event inside that
// range on its way from 10 to 60. A single jump to 60 would give two clicks in total instead of
// three.
TEST(SafeLockPuzzleTest, ClicksOnlyWhenThePositionChanges) {
  Scene scene("SafeLockPuzzle");
  scene.Play(TurnBy(10.0f));  // stays at 0 but the first event is a change from none
  EXPECT_EQ(scene.Probes().SoundCount("click"), 1);
  scene.Play(TurnBy(50.0f));  // 60: passes 1 and reaches 2
  EXPECT_EQ(scene.Probes().SoundCount("click"), 3);
}

TEST(SafeLockPuzzleTest, ResettingDuringTheUnlockAnimationLeavesItRunningToItsEnd) {
  Scene scene("SafeLockPuzzle");
  auto& puzzle = scene.Get<SafeLockPuzzle>("SafeLockPuzzle");
  // The three turns end at 90, 210 and 30 degrees, which are the positions 3, 7 and 1.
  scene.Play(TurnBy(90.0f).Then(TurnBy(120.0f)).Then(TurnBy(-180.0f)));
  ASSERT_TRUE(puzzle.IsUnlocked());
  scene.Seconds(0.3f);
  // The reset takes effect at once for the state, the effect object and the texts, and the dial
  // shown goes from 1 back to 0. The animation's own end is reported later, and exactly once.
  scene.Call("ResetPuzzle");
  EXPECT_FALSE(puzzle.IsUnlocked());
  EXPECT_EQ(scene.Named("UnlockEffect"), nullptr) << "hidden again";
  EXPECT_EQ(scene.Text("StatusText"), "Rotate to unlock...");
  EXPECT_EQ(scene.Text("CombinationText"), "<color=yellow>0</color> ? ? ");
  EXPECT_EQ(scene.Probes().Count("UnlockAnimationDone"), 0);
  scene.Seconds(0.8f);
  EXPECT_EQ(scene.Probes().Count("UnlockAnimationDone"), 1);
  scene.ExpectClean();
}

// An empty list leaves the old combination 3, 7, 1 in place. A new one drops the progress made so
// far, and with a single number the first right release opens the safe.
TEST(SafeLockPuzzleTest, AnEmptyCombinationIsRefusedAndANewOneStartsOver) {
  Scene scene("SafeLockPuzzle");
  auto& puzzle = scene.Get<SafeLockPuzzle>("SafeLockPuzzle");
  scene.Play(TurnBy(90.0f));
  EXPECT_EQ(puzzle.CurrentProgress(), 1);
  puzzle.SetCombination({});
  EXPECT_EQ(puzzle._correctCombination, (std::vector<int>{3, 7, 1}));
  puzzle.SetCombination({0});
  EXPECT_EQ(puzzle.CurrentProgress(), 0);
  // The dial starts from zero again with the new combination: 10 degrees give position 0, which
  // matches. Counted on from the earlier 90, it would be 100 degrees and position 3.
  scene.Play(TurnBy(10.0f));
  EXPECT_TRUE(puzzle.IsUnlocked());
}

// One pixel of sideways movement turns the dial by one degree, so the move from x 300 to 340 reads
// 40.0.
TEST(BasicRotateAxisExampleTest, TheReadoutFollowsTheDialAndAResetCountsOnFromZero) {
  Scene scene("BasicRotateAxis");
  EXPECT_EQ(scene.Text("StatusText"), "Ready - Touch to rotate");
  auto& sample = scene.Get<BasicRotateAxisExample>("RotatingObject");
  scene.Play(sensorstest::SampleScript().Down(0, {300, 300}).Move(0, {340, 300}));
  EXPECT_EQ(scene.Text("StatusText"), "Rotating...");
  EXPECT_EQ(scene.Text("AngleText"), "Angle: 40.0°");
  // The reset comes while the finger is still down. The following move from 340 to 350 therefore
  // adds 10 to zero and does not bring back the 40 degrees from before.
  sample.ResetRotation();
  EXPECT_EQ(scene.Text("StatusText"), "Reset to 0°");
  EXPECT_EQ(scene.Text("AngleText"), "Angle: 0.0°");
  scene.Play(sensorstest::SampleScript().Move(0, {350, 300}).Up(0));
  EXPECT_EQ(scene.Text("AngleText"), "Angle: 10.0°");
  EXPECT_EQ(scene.Text("StatusText"), "Rotation ended at 10.0°");
}

TEST(BasicRotateAxisExampleTest, WithoutARotationComponentItLogsAndStaysIdle) {
  // The entry is built by hand because the sample must sit on an object without a RotateAxisInput.
  // The label starts as "-", so anything the sample wrote to it would show in the last check.
  Samples::SampleEntry entry = SensorScenes::MakeEntry("Bare", "", [](Samples::SampleContext& ctx) {
    auto& s = ctx.WorldObject("Sample").AddComponent<BasicRotateAxisExample>();
    s._statusText = engine::HandleOf(ctx.Label("StatusText", 0, 0, 100, 20, "-"));
  });
  Samples::SampleRun run(entry);
  const std::vector<std::string> errors = run.Probes().Errors();
  // The size is asserted before the first message is indexed, and it also rules out a repeated
  // message.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[BasicRotateAxisExample] RotateAxisInput component not found!"), std::string::npos);
  EXPECT_EQ(run.Probes().Text("StatusText").value_or(""), "-");
}

}  // namespace
