// The tutorial in the composed game scene: the real gameplay controller, boosters and
// levels, with the tutorial's canvas, presenter and runner added as the game composes them.
#include <gtest/gtest.h>

#include "app/tests/GameplayScene.h"
#include "engine/ui/UiEventRouter.h"
#include "tutorial/game/QuorvelTutorialLayer.h"

namespace tutorial_scene_test {
namespace {

using Quorvel::Signals::TutorialStepSignal;

class GameTutorialTest : public app_test::GameplayScene {
 protected:
  // The tutorial over the scene, and the stand-in for the screen flow's presentation of
  // each started level.
  void Compose() {
    engine::Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
    runner = Quorvel::Tutorial::QuorvelTutorialLayer::Build().runner;
    steps.clear();
    Bus().Subscribe<Quorvel::Signals::LevelStartedSignal>(
        engine::Action<Quorvel::Signals::LevelStartedSignal>([this](Quorvel::Signals::LevelStartedSignal s) {
          Bus().Publish(Quorvel::Signals::LevelPresentedSignal(s.LevelIndex, Quorvel::Signals::PresentCause::Boot));
        }));
    Bus().Subscribe<TutorialStepSignal>(
        engine::Action<TutorialStepSignal>([this](TutorialStepSignal s) { steps.push_back(s); }));
  }
  void BuildGame() {
    Build("two-objects", 2);
    Compose();
  }

  engine::Handle<Quorvel::Tutorial::QuorvelTutorialRunner> runner;
  std::vector<TutorialStepSignal> steps;
};

TEST_F(GameTutorialTest, TheFireLessonRunsOnLevelOneOnceAndItsHoleLetsTheShotThrough) {
  BuildGame();
  ASSERT_TRUE(StepUntil([&] { return !steps.empty(); }, 60 * 10));
  EXPECT_EQ(steps[0].StepId, "fire_cannon");
  EXPECT_TRUE(steps[0].Active);
  const auto& focus = runner.Get()->Engine().Runtime().Focus;
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_TRUE(focus[0].PassThrough);
  Step(30);  // the layer fades in

  // Outside the stage's hole the dark layer swallows the tap: no shot.
  TapScreen(engine::Vector2(5, 5));
  Step(20);
  EXPECT_EQ(Count("ShotFired"), 0);
  EXPECT_EQ(steps.size(), 1u);

  // The bot taps the products through the hole: the shot fires and the lesson ends.
  engine::Vector2 target;
  ASSERT_TRUE(runner.Get()->TryGetTapTarget(target));
  EXPECT_EQ(target, focus[0].ScreenRect.center());
  TapScreen(target);
  ASSERT_TRUE(StepUntilHeard("ShotFired", 60));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(steps[1].Active);
  EXPECT_TRUE(steps[1].Completed);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1);

  // A restart of the game (same stored data) does not show it again: the walk goes on to the
  // first booster lesson (every booster is unlocked from level 1), which locks the input.
  BuildGame();
  ASSERT_TRUE(StepUntil([&] { return !steps.empty(); }, 60 * 10));
  EXPECT_EQ(steps[0].StepId, "booster_tap_Bomb");
  EXPECT_TRUE(steps[0].BlocksInput);
  Step(30);
  TapScreen(engine::Vector2(540, 900));
  Step(20);
  EXPECT_EQ(Count("ShotFired"), 0) << "locked";
  ASSERT_TRUE(Controller().Boosters()->TryActivate(Quorvel::Boosters::BoosterId::Bomb));
  ASSERT_GE(steps.size(), 2u);
  EXPECT_TRUE(steps[1].Completed);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.gift.Bomb"), 1);
  for (const TutorialStepSignal& s : steps) EXPECT_NE(s.StepId, "fire_cannon");
}

}  // namespace
}  // namespace tutorial_scene_test
