/*
 * Runs the tutorial runner as a component in a live scene and judges it by the step signals it
 * publishes. It meets the game through the service registry and the event bus: the fixture
 * registers fakes, Build starts the runner, Present announces a level, and gameplay signals end or
 * abort the lesson. Flags and gifts go to the in-memory preferences, so what the runner remembers
 * can be checked even across a rebuilt runtime.
 */
#include <gtest/gtest.h>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/storage/StoredPreferences.h"
#include "tutorial/game/QuorvelTutorialRunner.h"
#include "tutorial/game/tests/TutorialGameFakes.h"

namespace tutorial_game_test {
namespace {

using namespace Quorvel::Tutorial;
using Quorvel::Signals::TutorialStepSignal;

// The registry of services is shared by the whole process and holds pointers to this fixture's
// members, so services are registered before Build and cleared before the members are destroyed.
class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    engine::Log::SetEchoToStderr(false);
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    engine::Screen::SetSize(1080, 1920);
    engine::ShaderAssets::RegisterAll();
    Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    Quorvel::Core::GameServices::Register<Quorvel::Boosters::IBoosterService>(&boosters);
    Quorvel::Core::GameServices::Register<ITutorialHudAnchors>(&hud);
    Quorvel::Core::GameServices::Register<Quorvel::Objects::IObjectRegistry>(&registry);
    Quorvel::Core::GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
    engine::Object& canvas = engine::Object::Create("Hud");
    canvas.AddComponent<engine::UiCanvas>();
    hud.counter = engine::HandleOf(MakeNode(canvas.Transform(), "Counter", 100, 1700, 120, 80));
    hud.buttons[BoosterId::Bomb] = engine::HandleOf(MakeNode(canvas.Transform(), "Bomb", 800, 100, 150, 150));
    bus.Subscribe<TutorialStepSignal>(engine::Action<TutorialStepSignal>([this](TutorialStepSignal s) {
      signals.push_back(s);
    }));
  }
  ~RunnerTest() override {
    // The scene goes first, while the bus and services its components use are still registered.
    // The registry is cleared next, before the objects it points to are gone.
    runtime.reset();
    Quorvel::Core::GameServices::Clear();
    engine::Log::SetEchoToStderr(true);
  }

  // The host stays inactive until the presenter is in place below it, because a runner that finds
  // no presenter or bus when it starts stays off for good. The frame at the end lets the start
  // happen.
  void Build() {
    engine::Object& host = engine::Object::Create("Tutorial");
    host.SetActive(false);
    runner = engine::HandleOf(host.AddComponent<QuorvelTutorialRunner>());
    rig = BuildPresenter(&host.Transform());
    host.SetActive(true);
    runtime->Step(1.0 / 60.0);
  }
  // Sends the load and then the presentation, as a level start does. Both are needed to restart
  // the walk, since a presentation alone leaves a running lesson as it is. The flow's level is set
  // first so that it agrees with the signals.
  void Present(int level) {
    flow.level = level;
    bus.Publish(Quorvel::Signals::LevelLoadedSignal(level, 5, 5));
    bus.Publish(Quorvel::Signals::LevelPresentedSignal(level, Quorvel::Signals::PresentCause::Boot));
  }
  void StepSeconds(double s) { runtime->StepSeconds(s); }

  // Held by pointer so that a test can tear the engine down and start a new one while the
  // preferences and fakes live on.
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  Quorvel::Core::EventBus bus;
  FakeBoosters boosters = LockedBoosters();
  FakeHud hud;
  FakeRegistry registry;
  FakeFlow flow;
  engine::Handle<QuorvelTutorialRunner> runner;
  PresenterRig rig;
  std::vector<TutorialStepSignal> signals;
};

// A listener that locks input on a start must be able to undo exactly that on the end, so both
// signals of a step have to carry the same BlocksInput, whether the step completes or is aborted.
TEST_F(RunnerTest, StepSignalsComeInPairsWithTheSameBlocking) {
  Build();
  ASSERT_TRUE(runner.Get()->Started());
  Present(1);
  StepSeconds(1.0);
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_TRUE(signals[0].Active);
  EXPECT_EQ(signals[0].StepId, "fire_cannon");
  EXPECT_FALSE(signals[0].BlocksInput) << "the spotlight alone limits the taps";
  bus.Publish(Quorvel::Signals::ShotFiredSignal());
  ASSERT_EQ(signals.size(), 2u);
  EXPECT_FALSE(signals[1].Active);
  EXPECT_TRUE(signals[1].Completed);
  EXPECT_EQ(signals[1].BlocksInput, signals[0].BlocksInput);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1);

  // Losing during the balls-left lesson: the end carries the lock so it is released.
  Present(2);
  StepSeconds(1.5);
  ASSERT_EQ(signals.size(), 3u);
  EXPECT_EQ(signals[2].StepId, "balls_left");
  EXPECT_TRUE(signals[2].BlocksInput);
  bus.Publish(Quorvel::Signals::LevelLostSignal(2, 3));
  ASSERT_EQ(signals.size(), 4u);
  EXPECT_FALSE(signals[3].Active);
  EXPECT_FALSE(signals[3].Completed);
  EXPECT_TRUE(signals[3].BlocksInput);
  // An aborted lesson leaves no flag, so it can be shown again.
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.tut.balls_left"));
}

TEST_F(RunnerTest, ASecondPresentationWithoutALoadDoesNotRestartTheWalk) {
  Build();
  Present(2);
  StepSeconds(1.5);
  ASSERT_EQ(signals.size(), 1u);
  bus.Publish(Quorvel::Signals::LevelPresentedSignal(2, Quorvel::Signals::PresentCause::Direct));
  EXPECT_EQ(signals.size(), 1u) << "still running, not aborted";
  // The load ends the running lesson, which gives signal 2; the fresh start after the delay gives
  // signal 3.
  Present(2);  // a replay: load, then present again
  EXPECT_EQ(signals.size(), 2u);
  StepSeconds(1.5);
  EXPECT_EQ(signals.size(), 3u) << "the replay shows the lesson again";
}

// Two separate grants are at work: one charge at the start if the booster is empty, so the lesson
// can be played, and the gift of three when it completes.
TEST_F(RunnerTest, ABoosterLessonGivesItsGiftOnceAndPopsTheReward) {
  boosters.Of(BoosterId::Bomb).unlocked = true;
  Build();
  Present(5);
  StepSeconds(1.0);
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0].StepId, "booster_tap_Bomb");
  EXPECT_EQ(boosters.Charges(BoosterId::Bomb), 1);
  // The signal's 0 does not touch the fake's count, so the sum is 1 + 3 = 4.
  bus.Publish(Quorvel::Signals::BoosterStateChangedSignal(BoosterId::Bomb, 0, true));
  EXPECT_EQ(boosters.Charges(BoosterId::Bomb), 4) << "one to use, three as the gift";
  EXPECT_EQ(rig.presenter.Get()->rewardPop.Get()->text, "+3");
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.gift.Bomb"), 1);

  // Flags forgotten but not the gift: the lesson plays again and gives nothing.
  engine::StoredPreferences::DeleteKey("qv.tut.booster_tap_Bomb");
  // Emptied before the new engine is made; a plain assignment would build the new one while the
  // old one still exists.
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  Build();
  // The booster fake outlives the rebuild, and an active booster would keep its tap lesson from
  // playing.
  boosters.Of(BoosterId::Bomb).active = false;
  Present(6);
  StepSeconds(1.0);
  bus.Publish(Quorvel::Signals::BoosterStateChangedSignal(BoosterId::Bomb, 0, true));
  // Neither grant applies now: the booster isn't empty, so it gets no starting charge, and the
  // ledger still holds the gift.
  EXPECT_EQ(boosters.Charges(BoosterId::Bomb), 4);

  // Resetting progress forgets both the lesson flags and the gifts.
  runner.Get()->ResetProgress();
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.tut.gift.Bomb"));
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.tut.booster_tap_Bomb"));
}

// A stage with nothing left to break is decided, whatever the win announcement waits for:
// no lesson starts over it, and one that runs when the last product goes ends there.
TEST_F(RunnerTest, AClearedStageStartsNoLessonAndEndsTheRunningOne) {
  boosters.Of(BoosterId::Bomb).unlocked = true;
  Build();
  Present(5);
  // Set after the level was presented but before the delay ran out, so the runner has to look at
  // the count when the lesson is due and not just when the level begins.
  registry.remaining = 0;  // the first shot broke every product; the win is still celebrating
  StepSeconds(2.0);
  EXPECT_TRUE(signals.empty()) << "no lesson over an empty table";

  struct Last {
    const char* how;
    bool broken;
  };
  int level = 6;
  // The last product can go in two ways, each with its own signal, and both must end the lesson.
  for (const Last& c : {Last{"broken", true}, Last{"off the table", false}}) {
    SCOPED_TRACE(c.how);
    signals.clear();
    registry.remaining = 2;
    // A new level for each round; the aborted lesson left no flag, so the same one comes up again.
    Present(level++);
    StepSeconds(1.0);
    ASSERT_EQ(signals.size(), 1u);
    // The count drops before the signal goes out, so the registry and the signal agree whichever
    // one is read.
    registry.remaining = 0;
    if (c.broken) {
      Quorvel::Signals::ObjectBrokenSignal last;
      last.RemainingObjects = 0;
      bus.Publish(last);
    } else {
      bus.Publish(Quorvel::Signals::ObjectClearedSignal(engine::Vector3(), Quorvel::Objects::ObjectType{}, 0));
    }
    ASSERT_EQ(signals.size(), 2u) << "the last product ends the lesson";
    EXPECT_FALSE(signals[1].Active);
    EXPECT_FALSE(signals[1].Completed);
    StepSeconds(2.0);
    EXPECT_EQ(signals.size(), 2u) << "and nothing starts after it";
  }
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.tut.booster_tap_Bomb"));
}

TEST_F(RunnerTest, DestroyingTheRunnerMidStepPublishesNoEnd) {
  Build();
  Present(1);
  StepSeconds(1.0);
  ASSERT_EQ(signals.size(), 1u);
  engine::Object::Destroy(runner.Get()->Owner());
  // Lets the destruction be carried out. The shot published afterwards must find no listener of
  // the destroyed runner.
  runtime->Step(1.0 / 60.0);
  EXPECT_EQ(signals.size(), 1u);
  bus.Publish(Quorvel::Signals::ShotFiredSignal());
  EXPECT_EQ(signals.size(), 1u);
}

TEST_F(RunnerTest, WithoutBusOrWhenSwitchedOffTheRunnerStaysInert) {
  engine::LogCapture capture;
  // The bus is taken away before Build because the runner looks for it when it starts.
  Quorvel::Core::GameServices::Unregister<Quorvel::Core::IEventBus>();
  Build();
  EXPECT_FALSE(runner.Get()->Started());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[Tutorial] Thiếu presenter hoặc event bus — tutorial tắt."));

  engine::Object& off = engine::Object::Create("Off");
  off.SetActive(false);
  auto& r = off.AddComponent<QuorvelTutorialRunner>();
  // Set while the object is inactive, since activation is what starts the runner. A runner
  // switched off this way deactivates its own object.
  r.tutorialEnabled = false;
  off.SetActive(true);
  runtime->Step(1.0 / 60.0);
  EXPECT_FALSE(off.ActiveSelf());
}

}  // namespace
}  // namespace tutorial_game_test
