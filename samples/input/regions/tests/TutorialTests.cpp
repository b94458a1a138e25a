// The tutorial: touch and timed steps, one advance per step however many entries, waits that
// end after a skip, regions of other owners kept, restart, and the eased highlight box.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "input/manipulation/navigation/ScreenRegion.h"
#include "samples/input/regions/TutorialSystem.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using CoreModules::InputManagerSystem::Navigation::ScreenRegion;
using regionstest::SampleScript;
using regionstest::Scene;

struct Tutorial {
  Scene scene{"RegionTutorial"};
  TutorialSystem& t = scene.Find<TutorialSystem>();
  ScreenRegion& regions = scene.Find<ScreenRegion>();
};

TEST(TutorialTest, RunsThroughTouchAndTimedStepsAndKeepsOtherRegions) {
  Tutorial f;  // the scene starts it as it opens
  ASSERT_TRUE(f.t.IsTutorialActive());
  f.t.StartTutorial();  // does nothing while it runs
  EXPECT_EQ(f.t.CurrentStepIndex(), 0);
  EXPECT_EQ(f.scene.Probes().Text("Instruction").value_or(""), "Tap the play button");
  EXPECT_TRUE(f.regions.HasRegion("PlayButton"));
  f.scene.Seconds(0.4f);
  auto* box = f.scene.Named("Highlight")->GetComponent<engine::UiRect>();
  EXPECT_NEAR(box->anchoredPosition().x, 640.0f, 0.01f);
  EXPECT_NEAR(box->sizeDelta().y, 144.0f, 0.01f);
  f.scene.Play(SampleScript().Tap({640, 360}).Wait(0.4f));
  EXPECT_EQ(f.t.CurrentStepIndex(), 0);  // the delay still runs
  f.scene.Seconds(0.2f);
  EXPECT_EQ(f.t.CurrentStepIndex(), 1);
  EXPECT_FALSE(f.regions.HasRegion("PlayButton"));
  f.scene.Seconds(1.05f);
  EXPECT_EQ(f.t.CurrentStepIndex(), 2);  // the timed step ended by itself
  f.scene.Play(SampleScript().Tap({1200, 50}).Wait(0.7f));
  EXPECT_FALSE(f.t.IsTutorialActive());
  EXPECT_EQ(f.scene.Named("Instruction"), nullptr);
  EXPECT_FALSE(f.regions.HasRegion("Menu"));
  EXPECT_TRUE(f.regions.HasRegion("OtherOwner"));
  f.scene.ExpectClean();
}

// At a desktop the pointer is the mouse: its click is a finger to the regions, and the
// tutorial the scene opens with moves on from it.
TEST(TutorialTest, AMouseClickOnTheStepsRectangleMovesItOn) {
  Tutorial f;
  f.scene.Play(SampleScript().MouseClick({640, 360}).Wait(0.7f));
  EXPECT_EQ(f.t.CurrentStepIndex(), 1);
  f.scene.ExpectClean();
}

TEST(TutorialTest, EntryAndWaitCases) {
  struct Case {
    const char* what;
    bool autoAdvance;
    int taps;
    bool skipWhileWaiting;
    bool active;
    int step;
  };
  const Case cases[] = {
      {"one entry", true, 1, false, true, 1},
      {"two entries within the delay move on once", true, 2, false, true, 1},
      {"auto advance off", false, 1, false, true, 0},
      {"skip while waiting", true, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tutorial f;
    f.t._autoAdvance = c.autoAdvance;
    f.t.StartTutorial();
    SampleScript s;
    for (int i = 0; i < c.taps; ++i) s.Tap({640, 360}).WaitFrames(2);
    f.scene.Play(s);
    if (c.skipWhileWaiting) f.t.SkipTutorial();
    f.scene.Seconds(0.7f);
    EXPECT_EQ(f.t.IsTutorialActive(), c.active);
    EXPECT_EQ(f.t.CurrentStepIndex(), c.step);
    f.scene.ExpectClean();
  }
}

TEST(TutorialTest, UntimedStepWaitsAndRestartStartsOver) {
  Tutorial f;
  f.t._tutorialSteps = {{"Stay", {0, 0, 1, 1}, "Read this", false, 0}};
  f.t.StartTutorial();
  f.scene.Seconds(5.0f);
  EXPECT_TRUE(f.t.IsTutorialActive());
  EXPECT_EQ(f.t.CurrentStepIndex(), 0);
  f.t.RestartTutorial();
  EXPECT_TRUE(f.t.IsTutorialActive());
  EXPECT_EQ(f.t.CurrentStepIndex(), 0);
  EXPECT_TRUE(f.regions.HasRegion("Stay"));
  EXPECT_TRUE(f.regions.HasRegion("OtherOwner"));
  f.t._tutorialSteps.clear();
  f.t.RestartTutorial();  // no steps: shown and ended at once
  EXPECT_FALSE(f.t.IsTutorialActive());
  EXPECT_FALSE(f.regions.HasRegion("Stay"));
  f.scene.ExpectClean();
}

TEST(TutorialTest, NewHighlightMovesOnFromWhereTheBoxIs) {
  Tutorial f;
  f.t.StartTutorial();
  f.scene.Step(9);  // half-way to the first area
  auto* box = f.scene.Named("Highlight")->GetComponent<engine::UiRect>();
  const float midX = box->anchoredPosition().x;
  EXPECT_GT(midX, 0.0f);
  EXPECT_LT(midX, 640.0f);
  EXPECT_TRUE(f.t.IsAnimating());
  f.t.RestartTutorial();
  f.scene.Step(1);
  EXPECT_GE(box->anchoredPosition().x, midX);
  f.scene.Seconds(0.4f);
  EXPECT_FALSE(f.t.IsAnimating());
  EXPECT_NEAR(box->anchoredPosition().x, 640.0f, 0.01f);
}

}  // namespace
