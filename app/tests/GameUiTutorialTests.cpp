// The tutorial over the game's whole UI layer (screen flow, in-level display, loading cover),
// composed as the game scene composes it: the flow presents the level, the display lends its
// anchors, and the lessons are answered by tapping their lit holes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "app/tests/GameUiScene.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/GameHighlights.h"
#include "tutorial/game/QuorvelTutorialLayer.h"
#include "tutorial/game/QuorvelTutorialRunner.h"
#include "ui/screens/panels/UnlockPanel.h"

namespace tutorial_scene_test {
namespace {

using Quorvel::Signals::TutorialStepSignal;

class GameUiTutorialTest : public app_test::GameUiScene {
 protected:
  void Build() {
    GameUiScene::Build();  // the UI layer comes with the tutorial
    if (HasFatalFailure()) return;
    Bus().Subscribe<TutorialStepSignal>(
        engine::Action<TutorialStepSignal>([this](TutorialStepSignal s) { steps.push_back(s); }));
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runtime->Step(1.0 / 60.0);
    }
    return done();
  }
  // Waits for the step to run, lets its layer settle, and taps its lit hole.
  bool AnswerStep(const std::string& id) {
    if (!StepUntil([&] { return !steps.empty() && steps.back().Active && steps.back().StepId == id; }, 60 * 20))
      return false;
    StepUntil([] { return false; }, 40);
    engine::Vector2 at;
    if (!ui.tutorial.runner.Get()->TryGetTapTarget(at)) return false;
    Tap(at);
    return StepUntil([&] { return !steps.back().Active; }, 60);
  }

  std::vector<TutorialStepSignal> steps;
};

TEST_F(GameUiTutorialTest, LevelOneTeachesFiringThenTheBombThroughTheirHoles) {
  Build();
  ASSERT_TRUE(AnswerStep("fire_cannon"));
  EXPECT_TRUE(steps.back().Completed);
  EXPECT_EQ(shots, 1) << "the tap through the stage's hole fired";
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1);

  // The bomb lesson lights the display's button; the tap through its hole activates it.
  ASSERT_TRUE(AnswerStep("booster_tap_Bomb"));
  EXPECT_TRUE(steps.back().Completed);
  EXPECT_TRUE(steps.back().BlocksInput);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.gift.Bomb"), 1);
  EXPECT_TRUE(scene.controller.Get()->Boosters()->IsAwaitingTarget(Quorvel::Boosters::BoosterId::Bomb));
  EXPECT_TRUE(StepUntil([&] { return steps.back().Active && steps.back().StepId == "booster_explain_Bomb"; }, 60 * 2));
}

// A window resized under a lesson: its hole, and the tap through it, follow the target. The
// hole a fresh look finds at the new size is where the player taps.
TEST_F(GameUiTutorialTest, ALessonFollowsItsTargetWhenTheScreenChangesShape) {
  Build();
  auto waitFor = [&](const std::string& id) {
    return StepUntil([&] { return !steps.empty() && steps.back().Active && steps.back().StepId == id; }, 60 * 20);
  };
  Quorvel::Tutorial::QuorvelTutorialRunner& runner = *ui.tutorial.runner.Get();
  ASSERT_TRUE(waitFor("fire_cannon"));
  StepUntil([] { return false; }, 40);

  engine::Screen::SetSize(1600, 1200);
  StepUntil([] { return false; }, 10);
  BaseUI::Tutorial::StepRuntime fresh;
  fresh.Context = runner.Context();
  Quorvel::Tutorial::StageFocusHighlight(1.0f).Apply(fresh);
  ASSERT_FALSE(fresh.Focus.empty());
  const engine::Vector2 stage = fresh.Focus[0].ScreenRect.center();
  engine::Vector2 target;
  ASSERT_TRUE(runner.TryGetTapTarget(target));
  EXPECT_NEAR(target.x, stage.x, 1.0f);
  EXPECT_NEAR(target.y, stage.y, 1.0f);
  Tap(stage);
  ASSERT_TRUE(StepUntil([&] { return !steps.back().Active; }, 60));
  EXPECT_TRUE(steps.back().Completed);
  EXPECT_EQ(shots, 1) << "the tap on the stage went through its hole";

  // The bomb lesson lights the display's button; back at the first size the button moved.
  ASSERT_TRUE(waitFor("booster_tap_Bomb"));
  StepUntil([] { return false; }, 40);
  engine::Screen::SetSize(1080, 1920);
  StepUntil([] { return false; }, 10);
  engine::Rect button;
  ASSERT_TRUE(BaseUI::Tutorial::TutorialFocus::TryGetScreenRect(
      runner.Context()->Hud()->BoosterButton(Quorvel::Boosters::BoosterId::Bomb), button));
  ASSERT_TRUE(runner.TryGetTapTarget(target));
  EXPECT_TRUE(button.Contains(target)) << "the lesson's hole stands on the button";
  Tap(button.center());
  ASSERT_TRUE(StepUntil([&] { return !steps.back().Active; }, 60));
  EXPECT_TRUE(steps.back().Completed);
  EXPECT_TRUE(scene.controller.Get()->Boosters()->IsAwaitingTarget(Quorvel::Boosters::BoosterId::Bomb));
}

// An unlock celebration waiting for the level and the level's lesson never stand on the
// stage together: the one that is up first is answered (the lesson through its hole, the
// panel by its button), then the other comes.
TEST_F(GameUiTutorialTest, AnUnlockCelebrationAndALessonTakeTurns) {
  Build();
  int acknowledged = 0;
  Bus().Subscribe<Quorvel::Signals::UnlockAcknowledgedSignal>(engine::Action<Quorvel::Signals::UnlockAcknowledgedSignal>(
      [&](Quorvel::Signals::UnlockAcknowledgedSignal) { ++acknowledged; }));
  Quorvel::UI::UnlockPanel* unlock = ui.panels.unlock.Get();
  Quorvel::Tutorial::QuorvelTutorialRunner* runner = ui.tutorial.runner.Get();
  ASSERT_TRUE(unlock && runner);
  runtime->Step(1.0 / 60.0);
  ASSERT_TRUE(presented.empty()) << "the reward is queued before the level shows";
  Bus().Publish(Quorvel::Signals::UnlockRewardedSignal(
      Quorvel::Meta::Unlocks::UnlockReward(Quorvel::Meta::Unlocks::UnlockKind::Item, 3, "Heavy Ball", "", ""), true));
  bool together = false;
  int lessonFrames = 0, panelFrames = 0;
  for (int frame = 0; frame < 60 * 20 && !(acknowledged > 0 && engine::StoredPreferences::GetInt("qv.tut.fire_cannon") == 1);
       ++frame) {
    const bool lesson = runner->Engine().ActiveStep() != nullptr;
    together |= lesson && unlock->IsShow();
    lessonFrames = lesson ? lessonFrames + 1 : 0;
    panelFrames = unlock->IsShow() ? panelFrames + 1 : 0;
    engine::Vector2 hole;
    if (lessonFrames == 60 && runner->TryGetTapTarget(hole)) Tap(hole);
    if (panelFrames > 60 && panelFrames % 30 == 0 && !unlock->IsGuarded() && unlock->dismissButton->IsInteractable()) {
      const auto corners = unlock->dismissButton->Owner().GetComponent<engine::UiRect>()->WorldCorners();
      Tap({0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)});
    }
    runtime->Step(1.0 / 60.0);
  }
  EXPECT_FALSE(together) << "the lesson's layer and the unlock panel stood on the stage at once";
  EXPECT_EQ(acknowledged, 1) << "the celebration was answered";
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1) << "the lesson was answered";
}

}  // namespace
}  // namespace tutorial_scene_test
