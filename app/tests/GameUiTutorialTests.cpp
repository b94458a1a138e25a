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
#include "tutorial/game/QuorvelTutorialLayer.h"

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

}  // namespace
}  // namespace tutorial_scene_test
