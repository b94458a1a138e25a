// The chord display components: markers and lines, the combo's multiplier, colours, reset
// and rest position, and the score's count-up, milestones and popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/input/gestures/ChordDisplays.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using gesturestest::Scene;
using gesturestest::Vector2;

// Checks three display components of the ChordDisplays scene by calling them directly, with no
// touches involved. Each test that needs the scene builds a fresh one, changes a component's state
// and compares the labels, colours and positions it drives. Time-based behaviour such as the
// shake, the idle reset, the count-up and the popup's fade is checked by advancing the scene
// between calls, so the order of calls and waits is part of each test.
TEST(ChordVisualizerTest, SpokesThenAChainOfLines) {
  struct Case {
    std::vector<Vector2> points;
    std::size_t markers, lines;
  };
  Scene scene("ChordDisplays");
  auto& v = scene.Find<ChordVisualizer>();
  // From two points on, the first point is joined to each of the others and the others are chained
  // in order, giving (n - 1) + (n - 2) lines: 2 + 1 = 3 for three points and 3 + 2 = 5 for four.
  for (const Case& c : std::vector<Case>{{{}, 0, 0},
                                         {{{10, 10}}, 1, 0},
                                         {{{0, 0}, {50, 0}}, 2, 1},
                                         {{{0, 0}, {50, 0}, {0, 50}}, 3, 3},
                                         {{{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 4, 5}}) {
    SCOPED_TRACE(c.points.size());
    v.ShowFingers(c.points);
    EXPECT_EQ(v.IndicatorCount(), c.markers);
    EXPECT_EQ(v.LineCount(), c.lines);
  }
  // Four points: spokes 0-1, 0-2, 0-3, then 1-2 and 2-3.
  const auto& last = v.Lines().back();
  EXPECT_EQ(last.Get()->GetPosition(0), engine::Vector3(50, 50, 0));
  EXPECT_EQ(last.Get()->GetPosition(1), engine::Vector3(0, 50, 0));
  v.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  // The second colour belongs to the lines, and it reaches lines that are already drawn without
  // another ShowFingers.
  EXPECT_EQ(v.Lines()[0].Get()->style.startColor, engine::Color(0, 0, 1, 1));
  v.SetDrawLines(false);
  // Turning lines off deactivates their objects but keeps them in the list, so index 0 is still
  // valid here.
  EXPECT_FALSE(v.Lines()[0].Get()->Owner().ActiveSelf());
  v.ClearVisualization();
  EXPECT_EQ(v.IndicatorCount(), 0u);
  scene.ExpectClean();
}

TEST(ComboDisplayTest, MultipliersColoursAndMinimumResetTime) {
  // The pairs sit on both sides of every step: 5 still gives 1.5 and 6 gives 2, 10 gives 2 and 11
  // gives 3, 20 gives 3 and 21 gives 4.
  for (auto [count, m] : std::vector<std::pair<int, float>>{
           {1, 1.0f}, {2, 1.5f}, {5, 1.5f}, {6, 2.0f}, {10, 2.0f}, {11, 3.0f}, {20, 3.0f}, {21, 4.0f}})
    EXPECT_EQ(ComboDisplay::MultiplierFor(count), m) << count;
  Scene scene("ChordDisplays");
  auto& combo = scene.Find<ComboDisplay>();
  combo._comboColors = {{1, 1, 1, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(combo.ColorFor(12), engine::Color(0, 1, 0, 1)) << "index capped at the last entry";
  // With no colours configured the answer is white, so an empty list is never indexed.
  combo._comboColors.clear();
  EXPECT_EQ(combo.ColorFor(25), engine::Color(1, 1, 1, 1));
  // Shorter times are raised to half a second.
  combo.SetComboResetTime(0.1f);
  EXPECT_EQ(combo._comboResetTime, 0.5f);
}

TEST(ComboDisplayTest, ShowsFromTheMinimumResetsWhenIdleAndReturnsToItsRestPlace) {
  Scene scene("ChordDisplays");
  auto& combo = scene.Find<ComboDisplay>();
  auto* rect = combo.Owner().GetComponent<engine::UiRect>();
  const Vector2 rest = rect->anchoredPosition();
  EXPECT_FALSE(combo.IsShown());
  combo.IncrementCombo();
  EXPECT_FALSE(combo.IsShown());
  scene.Step(3);
  combo.IncrementCombo();  // during the shake: it restarts from the rest place, not the offset
  EXPECT_TRUE(combo.IsShown());
  EXPECT_EQ(scene.Text("ComboCount"), "2 Combo!");
  EXPECT_EQ(scene.Text("Multiplier"), "x1.5");
  // Long enough for the shake to end; position and scale must then be exactly at rest, with no
  // leftover offset.
  scene.Seconds(0.3f);
  EXPECT_EQ(rect->anchoredPosition(), rest);
  EXPECT_EQ(combo.Owner().Transform().localScale(), engine::Vector3::one());
  scene.Seconds(1.0f);
  combo.IncrementCombo();  // restarts the countdown
  // This is about 2.8 s after the second increment but only 1.5 s after the third. The combo would
  // be gone had the third not restarted the countdown; 0.6 s later it is.
  scene.Seconds(1.5f);
  EXPECT_EQ(combo.GetCurrentCombo(), 3);
  scene.Seconds(0.6f);
  EXPECT_EQ(combo.GetCurrentCombo(), 0);
  EXPECT_FALSE(combo.IsShown());
  scene.ExpectClean();
}

TEST(ScoreUiTest, CountsUpAlertsOneMilestoneAndFadesThePopup) {
  Scene scene("ChordDisplays");
  auto& score = scene.Find<ScoreUI>();
  EXPECT_EQ(ScoreUI::GroupDigits(1234567), "1,234,567");
  EXPECT_EQ(ScoreUI::GroupDigits(999), "999");
  // Takes effect on the displayed value at once, which is why the count-up below starts from 900
  // and not from 0.
  score.SetScore(900);
  score.AddScore(4200);  // passes 1000 and 5000: only 1000 alerts
  EXPECT_EQ(score._milestoneText.Get()->text, "\xF0\x9F\x8E\x89 1,000 Points! \xF0\x9F\x8E\x89");
  EXPECT_EQ(score._scorePopupText.Get()->text, "+4200");
  scene.Step(5);
  EXPECT_GT(score.DisplayedScore(), 900);
  EXPECT_LT(score.DisplayedScore(), 5100);
  scene.Seconds(0.6f);
  EXPECT_EQ(scene.Text("Score"), "Score: 5,100");
  score.AddScore(100);
  EXPECT_EQ(score._milestoneText.Get()->text, "\xF0\x9F\x8E\x89 1,000 Points! \xF0\x9F\x8E\x89") << "5000 never alerts later";
  // Zero and negative amounts are ignored, so the total stays at 5100 + 100 = 5200.
  score.AddScore(0);
  score.AddScore(-5);
  EXPECT_EQ(score.GetCurrentScore(), 5200);
  scene.Step(2);
  // Comes two frames into the count-up towards 5200. A negative score becomes 0, and a count-up
  // left running would overwrite it during the wait.
  score.SetScore(-10);  // stops the count-up: the value stays
  scene.Seconds(0.6f);
  EXPECT_EQ(score.DisplayedScore(), 0);
  scene.Seconds(1.0f);
  EXPECT_FALSE(score._scorePopupText.Get()->Owner().ActiveSelf());
  // The fade ends with the popup hidden and its colour back at full alpha, ready for the next
  // popup.
  EXPECT_EQ(score._scorePopupText.Get()->color, engine::Color(0, 1, 0, 1));
  score.ResetScore();
  EXPECT_EQ(scene.Text("Score"), "Score: 0");
  scene.ExpectClean();
}

}  // namespace
