// The multi-finger hold sample: its configuration of the recogniser, the display through a
// hold, the halfway vibration and the delayed reset that a new hold withdraws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiSlider.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/gestures/MultiHoldSamples.h"
#include "samples/input/gestures/MultiHoldTestUtility.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using gesturestest::Scene;
using gesturestest::SampleScript;

// One position per finger, all at the same height and 100 apart. The index is the finger's id in
// the scripts below.
const std::vector<engine::Vector2> kThree = {{500, 300}, {600, 300}, {700, 300}};

TEST(BasicMultiHoldTest, AThreeFingerHoldCompletesWithThreeVibrationsThenResets) {
  Scene scene("MultiFingerHold");
  EXPECT_EQ(scene.Text("Status"), "Waiting for multi-finger hold...");
  EXPECT_FALSE(scene.Find<BasicMultiHoldExample>()._holdIndicatorPanel.Get()->ActiveSelf());
  SampleScript s;
  for (int i = 0; i < 3; ++i) s.Down(i, kThree[static_cast<std::size_t>(i)]);
  s.Wait(0.3f);
  // After 0.3 s of the 1.5 s hold the display shows the running state. The script lifts no finger,
  // so the hold goes on after it ends.
  scene.Play(s);
  EXPECT_EQ(scene.Text("Status"), "Holding with 3 fingers...");
  EXPECT_EQ(scene.Text("FingerCount"), "Fingers: 3");
  EXPECT_TRUE(scene.Find<BasicMultiHoldExample>()._holdIndicatorPanel.Get()->ActiveSelf());
  // Together with the first 0.3 s this makes 1.8 s, past the required 1.5 s.
  scene.Seconds(1.5f);
  EXPECT_EQ(scene.Text("Status").rfind("Hold completed! (3 fingers, ", 0), 0u) << scene.Text("Status");
  // One vibration each for the start, the halfway point and the completion.
  EXPECT_EQ(scene.Probes().Vibrations(), 3);
  EXPECT_EQ(scene.Named("Progress")->GetComponent<engine::UiSlider>()->value(), 1.0f);
  // The fingers are still down when the delayed reset restores the idle text. The single start
  // sound below shows that resting fingers do not begin a second hold.
  scene.Seconds(2.1f);
  EXPECT_EQ(scene.Text("Status"), "Waiting for multi-finger hold...");
  EXPECT_EQ(scene.Probes().SoundCount("holdStart"), 1);
  EXPECT_EQ(scene.Probes().SoundCount("holdComplete"), 1);
  scene.ExpectClean();
}

TEST(BasicMultiHoldTest, ConfigurationIsClampedByTheRecogniser) {
  struct Case {
    int fingers;
    float duration;
    int needed;
    float held;
  };
  // Values outside the recogniser's range move to its nearest limit: 1 finger becomes 2, 12 become
  // 10, and a duration of 0 becomes 0.1 s. The last case lies within range and passes unchanged.
  for (const Case& c : std::vector<Case>{{1, 0.0f, 2, 0.1f}, {12, 2.0f, 10, 2.0f}, {4, 1.0f, 4, 1.0f}}) {
    SCOPED_TRACE(c.fingers);
    Scene scene("MultiFingerHold");
    auto& sample = scene.Find<BasicMultiHoldExample>();
    auto& input = scene.Find<MultiHoldInput>();
    sample._requiredFingers = c.fingers;
    sample._holdDuration = c.duration;
    // Setting the fields alone changes nothing in the recogniser. This call hands them over, and
    // the results are then read back from the recogniser itself.
    sample.ApplyConfiguration();
    EXPECT_EQ(input.minFingerCount(), c.needed);
    EXPECT_FLOAT_EQ(input.holdDuration(), c.held);
  }
}

TEST(BasicMultiHoldTest, HalfwayVibratesOncePerHoldAndANewHoldWithdrawsThePendingReset) {
  Scene scene("MultiFingerHold");
  auto& sample = scene.Find<BasicMultiHoldExample>();
  auto* slider = scene.Named("Progress")->GetComponent<engine::UiSlider>();
  // Vibrations are counted from here on, so anything earlier in the scene does not matter.
  const int before = scene.Probes().Vibrations();
  sample.HandleHoldStart(3);
  for (float p : {0.2f, 0.7f, 0.9f}) sample.HandleHolding(3, p);  // sparse: 0.7 is the first past half
  // One comes from the start and one from 0.7. The step to 0.9 is past half as well but adds none,
  // because the halfway vibration has already been given for this hold.
  EXPECT_EQ(scene.Probes().Vibrations() - before, 2);
  sample.HandleHoldCanceled(3);
  EXPECT_EQ(scene.Text("Status"), "Hold canceled (had 3 fingers)");
  EXPECT_EQ(scene.Probes().Vibrations() - before, 2) << "a cancel does not vibrate";
  scene.Seconds(1.0f);
  sample.HandleHoldStart(3);  // within the 1.5 s of the cancel
  sample.HandleHolding(3, 0.4f);
  // Two seconds have now passed since the cancel, so its reset would have run at 1.5 s, in the
  // middle of the new hold, had the new start not withdrawn it.
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Text("Status"), "Holding with 3 fingers...") << "the old reset must not blank a running hold";
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  sample.HandleHolding(3, 0.6f);
  // The new start adds the third vibration and re-arms the halfway one, so going from 0.4 to 0.6
  // adds the fourth.
  EXPECT_EQ(scene.Probes().Vibrations() - before, 4);
  sample.HandleHoldComplete(3, 1.5f);
  EXPECT_EQ(scene.Text("Status"), "Hold completed! (3 fingers, 1.50s)");
  scene.ExpectClean();
}

TEST(BasicMultiHoldTest, WithoutARecogniserItSaysSoAndStillShowsTheIdleDisplay) {
  // Only the status label is assigned here. The sample has to cope with its other display parts
  // being unset as well as with the missing recogniser.
  Samples::SampleEntry e = GestureScenes::Entry("NoRecogniser", "", [](Samples::SampleContext& ctx) {
    auto& sample = ctx.WorldObject("Sample").AddComponent<BasicMultiHoldExample>();
    sample._statusText = engine::HandleOf(ctx.Label("Status", 0, 0, 100, 20));
  });
  e.allowedErrors = {"MultiHoldInput component not found"};
  engine::LogCapture capture;
  Samples::SampleRun run(e);
  run.Step(2);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[BasicMultiHoldExample] MultiHoldInput component not found!"));
  EXPECT_EQ(run.Probes().Text("Status").value_or(""), "Waiting for multi-finger hold...");
  // Without a recogniser there is nothing to configure, and the call must return without adding an
  // error that the report would not allow.
  run.Runtime().FindFirst<BasicMultiHoldExample>()->ApplyConfiguration();
  EXPECT_TRUE(run.Report().Passed()) << run.Report().Text();
}

TEST(MultiHoldTestUtilityTest, SimulatedHoldsShowInTheHelpAndTheSuiteResetsTheRecogniser) {
  Scene scene("MultiFingerHold");
  auto& utility = scene.Find<Utilities::MultiHoldTestUtility>();
  EXPECT_EQ(utility.HelpText(), "=== MULTI-HOLD TEST UTILITY ===\nCurrent Config: 3 fingers, 1.5s duration\nSimulation Active: NO");
  utility.Simulate4FingerHold();
  // The simulated hold lasts the configured 1.5 s: still active after 1.0 s and over after 1.6 s.
  scene.Seconds(1.0f);
  EXPECT_TRUE(utility.SimulationActive());
  scene.Seconds(0.6f);
  EXPECT_FALSE(utility.SimulationActive());
  // A real (long) hold under way is cancelled by the suite's first reset, 2 s in.
  auto& sample = scene.Find<BasicMultiHoldExample>();
  // With 5 s the hold cannot complete during the 2.1 s that follow, so a cancel can only come from
  // the suite's reset.
  sample._holdDuration = 5.0f;
  sample.ApplyConfiguration();
  SampleScript s;
  for (int i = 0; i < 3; ++i) s.Down(i, kThree[static_cast<std::size_t>(i)]);
  scene.Play(s);
  utility.RunTestSuite();
  // The two waits enclose the reset at 2 s: no cancel after 1.0 s, one after 2.1 s.
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Probes().SoundCount("holdCanceled"), 0);
  scene.Seconds(1.1f);
  EXPECT_EQ(scene.Probes().SoundCount("holdCanceled"), 1);
  utility._showInstructions = false;
  EXPECT_EQ(utility.HelpText(), "");
  scene.ExpectClean();
}

TEST(MultiHoldTestUtilityTest, MetricsNeedMonitoringAndShowZeroWithoutFrameTime) {
  Scene scene("MultiFingerHold");
  auto& utility = scene.Find<Utilities::MultiHoldTestUtility>();
  // The metrics need this switch and running monitoring, so the text stays empty until monitoring
  // starts.
  utility._logPerformanceMetrics = true;
  EXPECT_EQ(utility.MetricsText(), "") << "monitoring is off";
  utility.StartPerformanceMonitoring();
  // Before the first monitored frame there is no frame time to divide by, and the rates must read
  // 0.0 instead of infinity or NaN.
  EXPECT_EQ(utility.MetricsText(), "=== PERFORMANCE METRICS ===\nFPS: 0.0 (avg: 0.0)\nFrame Time: 0.00ms\nFrame Count: 0");
  scene.Step(6);
  EXPECT_EQ(utility.MonitoredFrames(), 6);
  EXPECT_NE(utility.MetricsText().find("FPS: 60.0 (avg: 60.0)"), std::string::npos) << utility.MetricsText();
  utility.TogglePerformanceMonitoring();
  scene.Step(3);
  // The three frames stepped while monitoring was off are not counted. Switching it on again
  // continues from 6.
  EXPECT_EQ(utility.MonitoredFrames(), 6);
  utility.TogglePerformanceMonitoring();
  scene.Step(1);
  EXPECT_EQ(utility.MonitoredFrames(), 7) << "the count is never reset";
}

TEST(MultiHoldTestUtilityTest, WithoutATargetItOnlyValidates) {
  Samples::SampleEntry e = GestureScenes::Entry("NoTarget", "", [](Samples::SampleContext& ctx) {
    ctx.WorldObject("Utility").AddComponent<Utilities::MultiHoldTestUtility>();
  });
  e.allowedErrors = {"No MultiHoldInput assigned"};
  engine::LogCapture capture;
  Samples::SampleRun run(e);
  auto& utility = *run.Runtime().FindFirst<Utilities::MultiHoldTestUtility>();
  // With no target the request is dropped. The two frames after it would reveal a simulation that
  // started late.
  utility.SimulateMultiHold(3);
  run.Step(2);
  EXPECT_FALSE(utility.SimulationActive());
  // Resetting without a target must also return quietly, since the report below accepts only the
  // one listed error.
  utility.ResetMultiHold();
  utility.ValidateConfiguration();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[MultiHoldTestUtility] No MultiHoldInput assigned!"));
  EXPECT_TRUE(run.Report().Passed()) << run.Report().Text();
}

}  // namespace
