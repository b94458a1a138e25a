// The chord debug report: its sections, the analysis of the last chord, the rebuild rate and
// a scene without a detector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "samples/input/gestures/DebugChordDisplay.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using gesturestest::Scene;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each case runs in its own scene, so the totals start from zero. The distances come straight from
// the positions: 100 to 105 gives 5.0px, below the 10px minimum, and 100 to 300 gives 200.0px.
TEST(DebugChordDisplayTest, ReportsTheAnalysisOfTheLastChord) {
  struct Case {
    const char* what;
    std::vector<engine::Vector2> positions;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"none yet", {}, {"  (No current pattern)\n", "Total Detected: 0\n"}},
      {"too close", {{100, 100}, {105, 100}},
       {"  Valid Pattern: NO\n  Error: Fingers 0 and 1 are too close (5.0px). Minimum distance: 10px\n", "Total Detected: 1\n"}},
      {"valid", {{100, 100}, {300, 100}},
       {"  Valid Pattern: YES\n  Fingers: 2\n  Avg Distance: 200.0px\n  Difficulty: 1/10\n  Recommended Tolerance: 60.0px\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("ChordDebug");
    auto& detector = scene.Find<ChordDetectorInput>();
    // The "none yet" case has no positions and raises no event, which keeps its total at 0.
    if (!c.positions.empty()) {
      // Both events are raised for one chord, and the report still counts a single detection. The
      // second event brings the positions that the analysis needs.
      detector.OnChordDetected().Invoke("Probe");
      detector.OnChordDetectedWithPositions().Invoke("Probe", c.positions);
    }
    // Seven frames of 1/60 s make about 0.117 s, just past the 0.1 s rebuild interval, so the text
    // has been rebuilt since the events.
    scene.Step(7);
    const std::string report = scene.Text("DebugText");
    // Searching backwards from index 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(report.rfind("=== CHORD DETECTOR DEBUG ===\n\n", 0), 0u);
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(report, line)) << line << "\nin\n" << report;
    EXPECT_TRUE(Has(report, "  (No active touches)\n"));
    EXPECT_TRUE(Has(report, "  Time Scale: 1.00\n"));
  }
}

TEST(DebugChordDisplayTest, RebuildsAtItsRateDroppingTheExcess) {
  Scene scene("ChordDebug");
  auto& display = scene.Find<DebugChordDisplay>();
  const int before = display.Rebuilds();
  engine::Time::SetTimeScale(1.8f);  // 0.03 s frames: the timer passes 0.1 on every fourth
  // At 0.03 s a frame the timer reaches 0.12 on the fourth frame and restarts from zero, giving 40
  // / 4 = 10 rebuilds. Carrying the extra 0.02 over would give about 12 in the same 1.2 s.
  scene.Step(40);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(display.Rebuilds() - before, 10);
  display.ToggleDebugPanel();
  EXPECT_FALSE(display._debugPanel.Get()->Owner().ActiveSelf());
  display.ResetStats();
  EXPECT_EQ(display.TotalChordsDetected(), 0);
}

TEST(DebugChordDisplayTest, WithoutADetectorItLogsOnceAndNeverRebuilds) {
  Samples::SampleEntry e = GestureScenes::Entry("NoDetector", "", [](Samples::SampleContext& ctx) {
    auto& display = ctx.WorldObject("Display").AddComponent<DebugChordDisplay>();
    display._debugText = engine::HandleOf(ctx.Label("DebugText", 0, 0, 100, 20, "untouched"));
  });
  e.allowedErrors = {"ChordDetectorInput"};
  // The capture is created before the run so that it also catches what the components log while
  // starting.
  engine::LogCapture capture;
  Samples::SampleRun run(e);
  run.Step(30);
  // Thirty frames last 0.5 s, enough for several rebuilds. A count of exactly one shows that the
  // error is not repeated per frame or per interval.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[DebugChordDisplay] Không tìm thấy ChordDetectorInput trong scene!"));
  EXPECT_EQ(run.Probes().Text("DebugText").value_or(""), "untouched");
}

}  // namespace
