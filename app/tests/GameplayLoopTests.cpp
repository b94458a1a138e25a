/*
 * Plays whole levels in a stepped scene and checks which signals come out, in what order and on
 * which frame, along with the state the controller is left in. A test builds a level, drives it by
 * taps or by publishing request signals on the bus, steps until a signal is heard or a condition
 * holds, then reads the recorded payloads. Durations are frame differences turned into seconds,
 * with slack for rounding to whole frames. Waits come before the checks that depend on them,
 * because indexing a recorded list is valid only once its signal has arrived.
 */
#include <stdexcept>

#include "app/tests/GameplayScene.h"
#include "feel/director/GameplayFeelConfig.h"
#include "engine/core/Object.h"
#include "gameplay/loop/GameplayStates.h"
#include "meta/contracts/GameProgress.h"
#include "ui/screens/contracts/IShooterArea.h"
#include "ui/screens/contracts/IShooterAreaLayout.h"

namespace {

using namespace app_test;
using Quorvel::Flow::FiringState;
using Quorvel::Flow::LostState;
using Quorvel::Flow::SettlingState;
using Quorvel::Flow::WonState;
using Quorvel::Meta::GameProgress;
using Quorvel::Signals::ReviveGrantedSignal;

const Vector3 Box(0.0f, 2.5f, 5.5f);         // the one box of single-box levels
const Vector3 Away(9.0f, 9.0f, 30.0f);       // a point far from every object
const Vector3 LeftBox(-1.05f, 2.5f, 5.5f);   // the left of the two boxes of two-objects level 1

class GameplayLoopTest : public GameplayScene {
 protected:
  // Builds the scene and waits up to 120 frames (2 s) for the level to start, so shots and
  // requests come after the load. A failed ASSERT leaves only this helper; the calling test still
  // runs its next lines.
  void Start(const std::string& folder, int count, int level, bool impactBreaks = true) {
    Build(folder, count, [&](Quorvel::App::GameSceneSettings& s) {
      s.startLevelIndex = level;
      if (impactBreaks) BoxesBreakOnImpact(s);
    });
    ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  }
  // Frame counts become game-loop seconds at a fixed step: 27 frames are 0.45 s.
  double Seconds(long long fromFrame, long long toFrame) const { return static_cast<double>(toFrame - fromFrame) * Frame; }
};

TEST_F(GameplayLoopTest, AShotAtABoxOnATableBreaksItAndTheBallIsRecycled) {
  Start("single-box", 2, 1);
  TapWorld(Box);
  ASSERT_TRUE(StepUntilHeard("ShotFired", 10));
  Quorvel::Gameplay::Cannon& cannon = *parts.cannon.Get();
  ASSERT_EQ(cannon.LiveBallCount(), 1);
  // The handle is kept so that the ball can still be examined after the cannon has dropped it from
  // its live list.
  const engine::Handle<Quorvel::Gameplay::Ball> ball = cannon.LiveBalls()[0];
  bool sawFade = false;
  // The predicate also samples the fade, which is over by the time the count reaches zero and
  // could not be checked afterwards.
  ASSERT_TRUE(StepUntil([&] {
    if (ball && ball->IsFading()) sawFade = true;
    return cannon.LiveBallCount() == 0;
  }));
  EXPECT_TRUE(sawFade);
  EXPECT_FALSE(cannon.HasBallsInFlight());
  ASSERT_TRUE(ball.IsAlive()) << "the ball goes back to its pool, it is not destroyed";
  EXPECT_FALSE(ball->Owner().ActiveSelf());
  const std::vector<std::string> order = Names({"ShotFired", "ObjectHit", "ObjectBroken", "BallLanded"});
  // Guards the begin() + 4 below. Only the first four names are compared, since further hits or
  // landings may follow them.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
            (std::vector<std::string>{"ShotFired", "ObjectHit", "ObjectBroken", "BallLanded"}));
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Cause, Quorvel::Objects::BreakCause::Ball);
  EXPECT_EQ(broken[0].ComboIndex, 0);
}

TEST_F(GameplayLoopTest, AWinSettlesWithinItsTimingsAndRaisesTheStoredLevel) {
  Start("single-box", 2, 1);
  TapWorld(Box);
  ASSERT_TRUE(StepUntilHeard("LevelWon"));
  const long long brokeAt = FrameOf("ObjectBroken");
  const long long settledAt = FrameOf("StageSettled");
  const double settle = Seconds(brokeAt, settledAt);
  // 0.45 s is the shortest settle without a skip tap; the tiny tolerance absorbs floating-point
  // error when the settle takes exactly 27 frames.
  EXPECT_GE(settle, 0.45 - 1e-6);
  // The win settle timeout (1.2 s) runs on game time; the finishing blow's hit-stop and
  // recovery and the finale's slow motion (eased in and out) stretch it in frame time.
  const Quorvel::Feel::GameplayFeelConfig feel;
  // Adds up the game time lost to the effects. A full stop loses its whole length, a linear ramp
  // loses half of its length, and slow motion at scale s loses 1 - s of each second. As an
  // illustration, a scale of 0.25 held for 0.4 s would add 0.3 s.
  const double finale = feel.finalBreakStop + 0.5 * feel.hitStopRecovery +
                        (1.0 - feel.finalBlowTimeScale) *
                            (feel.finalBlowDuration + 0.5 * (feel.finalBlowEaseIn + feel.finalBlowEaseOut));
  EXPECT_LE(settle, 1.2 + finale + 3 * Frame) << "a won level waits at most the win settle timeout";
  // The win is announced about 0.6 s after the stage settles; two frames either way (0.033 s)
  // allow for rounding.
  EXPECT_NEAR(Seconds(settledAt, FrameOf("LevelWon")), 0.6, 2 * Frame);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].LevelIndex, 1);
  // This level starts with three balls and one was fired.
  EXPECT_EQ(won[0].BallsLeft, 2);
  EXPECT_EQ(settled[0].RemainingObjects, 0);
  EXPECT_EQ(settled[0].BrokenThisShot, 1);
  EXPECT_EQ(GameProgress::CurrentLevel(), 2);
  EXPECT_TRUE(Controller().LevelDecided());
  // Two more seconds give a repeated announcement time to show up.
  Step(120);
  EXPECT_EQ(won.size(), 1u) << "announced once";
}

TEST_F(GameplayLoopTest, ABallAimedAwayLosesTheLevelAfterTheLoseDelay) {
  Start("one-ball", 1, 1);
  TapWorld(Away);
  ASSERT_TRUE(StepUntilHeard("LevelLost"));
  ASSERT_EQ(settled.size(), 1u);
  // The only ball touched nothing, so both boxes of the level still stand.
  EXPECT_EQ(settled[0].RemainingObjects, 2);
  EXPECT_EQ(settled[0].BrokenThisShot, 0);
  // The lose delay counts from the settle, not from the shot, and lasts at least 0.8 s.
  EXPECT_GE(Seconds(FrameOf("StageSettled"), FrameOf("LevelLost")), 0.8 - 1e-6);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].LevelIndex, 1);
  EXPECT_EQ(lost[0].RemainingObjects, 2);
  EXPECT_TRUE(Controller().LevelDecided());
  EXPECT_EQ(GameProgress::CurrentLevel(), 1);
}

TEST_F(GameplayLoopTest, ARevivedLevelReturnsToFiringWithItsNewBalls) {
  struct Case {
    int extraBalls;
    // The level's one ball is spent, so the count after a revive is the grant itself: 3 gives 3,
    // while 0 is raised to 1 so that the player can shoot again.
    int expected;
  } cases[] = {{0, 1}, {3, 3}};
  for (const Case& c : cases) {
    Start("one-ball", 1, 1);
    TapWorld(Away);
    ASSERT_TRUE(StepUntilHeard("LevelLost"));
    // Drops the counts from the load and the first shot, leaving just the one the revive causes.
    ballCounts.clear();
    Bus().Publish(ReviveGrantedSignal(c.extraBalls));
    // No frame is stepped in between: the grant has to take effect before Publish returns.
    ASSERT_EQ(ballCounts.size(), 1u);
    EXPECT_EQ(ballCounts[0].Remaining, c.expected);
    EXPECT_TRUE(Controller().Machine().IsIn<FiringState>());
    EXPECT_FALSE(Controller().LevelDecided());
    TapWorld(LeftBox);
    // The shot that lost the level is already in the record, so the revived shot is the second
    // one.
    EXPECT_TRUE(StepUntil([&] { return Count("ShotFired") == 2; }, 30)) << "taps fire again";
  }
}

TEST_F(GameplayLoopTest, ServicesBuiltByTheSceneReplaceTheNullObjects) {
  // Counts through a pointer to the test's own variable, because the builder gives the object away
  // and the test keeps no reference to it.
  struct CountingProgression final : Quorvel::Meta::Unlocks::IProgressionService {
    int* won;
    explicit CountingProgression(int* w) : won(w) {}
    int TowardNextUnlock() const override { return 0; }
    int UnlockEvery() const override { return 1; }
    int LevelsCleared() const override { return *won; }
    void NotifyLevelWon() override { ++*won; }
    void Reset() override {}
  };
  int wins = 0;
  int built = 0;
  Build("single-box", 2, [&](Quorvel::App::GameSceneSettings& s) {
    s.startLevelIndex = 1;
    BoxesBreakOnImpact(s);
    // The builder is called with the controller while the scene starts; `built` checks that this
    // happens exactly once.
    s.services.progression = [&](Quorvel::Flow::GameplayController& c) {
      ++built;
      EXPECT_NE(c.Bus(), nullptr) << "the bus exists before the builders run";
      return std::make_unique<CountingProgression>(&wins);
    };
    s.services.revive = [](Quorvel::Flow::GameplayController&) { return nullptr; };  // keeps the null object
  });
  ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  EXPECT_EQ(built, 1);
  Quorvel::Meta::Unlocks::IProgressionService* registered = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(registered));
  EXPECT_EQ(registered->UnlockEvery(), 1) << "the scene's service is the registered one";
  Quorvel::Meta::Revive::IReviveService* revive = nullptr;
  EXPECT_TRUE(Quorvel::Core::GameServices::TryGet(revive)) << "a null builder leaves the null object";
  TapWorld(Box);
  ASSERT_TRUE(StepUntilHeard("LevelWon"));
  // The service has been told of the win, once, by the time the LevelWon signal is heard.
  EXPECT_EQ(wins, 1);
}

TEST_F(GameplayLoopTest, AReviveOutsideALostLevelIsIgnored) {
  Start("single-box", 2, 1);
  // Captured from here on, so the warnings counted at the end come from the two grants and not
  // from the start.
  engine::LogCapture capture;
  Bus().Publish(ReviveGrantedSignal(2));
  // Had the grant of 2 been accepted, the budget would read 5.
  EXPECT_EQ(Controller().Budget()->Remaining(), 3) << "no balls for a level still in play";
  EXPECT_EQ(ballCounts.size(), 1u) << "only the load's count";
  TapWorld(Box);
  ASSERT_TRUE(StepUntilHeard("LevelWon"));
  Bus().Publish(ReviveGrantedSignal(2));
  EXPECT_TRUE(Controller().Machine().IsIn<WonState>());
  EXPECT_TRUE(Controller().LevelDecided());
  Step(120);
  EXPECT_EQ(won.size(), 1u) << "a decided level is never announced twice";
  const auto warnings = capture.Messages(engine::LogLevel::Warning);
  // One warning for the grant during play and one for the grant after the win.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "[Gameplay] Revive granted while no lost level is in play; ignored."), 2);
}

TEST_F(GameplayLoopTest, ASkipTapCountsOnlyAfterItsGuard) {
  Start("single-box", 2, 1);
  TapWorld(Box);
  ASSERT_TRUE(StepUntilHeard("ObjectBroken"));
  // The break is heard before the state machine has necessarily moved on, so the settling state
  // gets a few frames to begin.
  ASSERT_TRUE(StepUntil([&] { return Controller().Machine().IsIn<SettlingState>(); }, 10));
  const long long settlingAt = frames;
  Step(3);  // the first settling tick armed the guard
  TapWorld(Away);
  // By now nine frames (0.15 s) of settling have passed, which is still within the guard.
  Step(6);
  EXPECT_EQ(Count("StageSettled"), 0) << "a tap inside the guard is used up and ignored";
  // 0.34 s is first reached at 21 frames (0.35 s). With the five frames allowed below, the settle
  // ends by frame 26 (0.433 s), still short of the 0.45 s minimum that the skip has to beat.
  StepUntil([&] { return Seconds(settlingAt, frames) >= 0.34; }, 60);
  TapWorld(Away);
  ASSERT_TRUE(StepUntilHeard("StageSettled", 5));
  EXPECT_LT(Seconds(settlingAt, FrameOf("StageSettled")), 0.45) << "the skip ends the settle before its minimum";
  EXPECT_TRUE(Controller().Machine().IsIn<WonState>());
}

TEST_F(GameplayLoopTest, ABlockingTutorialStepHoldsInputUntilTheFingerLifts) {
  using Quorvel::Signals::TutorialStepSignal;
  Start("single-box", 2, 1);
  Bus().Publish(TutorialStepSignal(true, false, "watch", false));
  Bus().Publish(TutorialStepSignal(false, true, "stray", true));  // an end without a start holds nothing
  // Of the three signals this alone may hold input. If the non-blocking step had added a hold,
  // ending "aim" would not free the taps; if the stray end had been counted against it, the tap
  // below would fire.
  Bus().Publish(TutorialStepSignal(true, false, "aim", true));
  TapWorld(Box);
  Step(20);
  EXPECT_EQ(Count("ShotFired"), 0);
  // This finger goes down during the hold and stays down past its end. Its id is far from those
  // TapScreen hands out, which count up from 1.
  engine::Input::Script().BeginTouch(99, engine::Vector2(500, 900));
  Step(2);
  Bus().Publish(TutorialStepSignal(false, true, "aim", true));
  Step(5);
  EXPECT_EQ(Count("ShotFired"), 0) << "the finger that was down when the lock ended cannot fire";
  engine::Input::Script().EndTouch(99);
  // Lets the game see the lift before the next tap begins.
  Step(2);
  TapWorld(Box);
  EXPECT_TRUE(StepUntilHeard("ShotFired", 10));
}

// One object serves both interfaces: it answers whether a tap may shoot and records what it is
// told about the floor.
class ShooterArea final : public Quorvel::UI::IShooterArea, public Quorvel::UI::IShooterAreaLayout {
 public:
  bool allow = false;
  std::vector<float> floors;
  int resets = 0;
  bool AllowsShot(const engine::Vector2&) const override { return allow; }
  void SetFloor(float viewportY) override { floors.push_back(viewportY); }
  void ResetFloor() override { ++resets; }
};

TEST_F(GameplayLoopTest, TheShooterAreaDecidesWhichTapsCountAndFollowsTheTable) {
  Start("single-box", 2, 1);
  ShooterArea area;
  // Registered after the level has started, so this passes only if the game looks the area up
  // again later rather than just while the scene is built.
  Quorvel::Core::GameServices::Register<Quorvel::UI::IShooterArea>(&area);
  Quorvel::Core::GameServices::Register<Quorvel::UI::IShooterAreaLayout>(&area);
  TapWorld(Box);
  Step(20);
  EXPECT_EQ(Count("ShotFired"), 0) << "a tap outside the shooter area is dropped";
  Bus().Publish(Quorvel::Signals::LevelPresentedSignal(1, Quorvel::Signals::PresentCause::Boot));
  // A presented level has to produce exactly one call, either a floor or a reset, so the two
  // counts are summed.
  ASSERT_EQ(area.floors.size() + static_cast<std::size_t>(area.resets), 1u);
  if (!area.floors.empty()) {
    EXPECT_GE(area.floors[0], 0.0f);
    EXPECT_LE(area.floors[0], 0.6f);
  }
  Step(60);  // the cannon's entrance, which holds shots
  area.allow = true;
  TapWorld(Box);
  EXPECT_TRUE(StepUntilHeard("ShotFired", 10));
}

TEST_F(GameplayLoopTest, TheStartLevelIsClampedToTheLevelsThatExist) {
  struct Case {
    // With two levels, anything below 1 becomes 1 and anything above 2 becomes 2; a start within
    // the range is kept.
    int start, expected;
  } cases[] = {{0, 1}, {-4, 1}, {2, 2}, {99, 2}};
  for (const Case& c : cases) {
    Start("single-box", 2, c.start, false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].LevelIndex, c.expected) << c.start;
  }
}

TEST_F(GameplayLoopTest, NextOnTheLastLevelReloadsIt) {
  Start("single-box", 2, 2, false);
  Bus().Publish(Quorvel::Signals::NextLevelRequestedSignal());
  ASSERT_TRUE(StepUntil([&] { return started.size() == 2; }, 120));
  // The level after 2 would be 3, past the count of two, so level 2 starts a second time.
  EXPECT_EQ(started[1].LevelIndex, 2);
}

TEST_F(GameplayLoopTest, ReloadingALevelReusesItsPooledInstances) {
  Start("single-box", 2, 1, false);
  // Taken once the first load is complete; every replay below has to manage with the instances
  // that exist by now.
  const int made = Controller().Pools()->TotalInstantiated();
  for (int i = 0; i < 3; ++i) {
    Bus().Publish(Quorvel::Signals::ReplayLevelRequestedSignal());
    // The first start is already recorded, so the replays wait for 2, 3 and 4 starts.
    ASSERT_TRUE(StepUntil([&] { return started.size() == static_cast<std::size_t>(i + 2); }, 120));
  }
  EXPECT_EQ(Controller().Pools()->TotalInstantiated(), made);
  // A stage that failed to hand back its objects would hold more than one after three replays.
  EXPECT_EQ(Controller().Stage().Objects.size(), 1u);
  EXPECT_EQ(Controller().Tracker()->RemainingCount(), 1);
}

// Fault: progress once depended on the order of LevelWonSignal's subscribers.
TEST_F(GameplayLoopTest, AThrowingWinSubscriberCannotCostTheLevel) {
  // Built without Start, so that the throwing subscriber is in place before the level begins.
  Build("single-box", 2, [](Quorvel::App::GameSceneSettings& s) { BoxesBreakOnImpact(s); });
  Bus().Subscribe<Quorvel::Signals::LevelWonSignal>(engine::Action<Quorvel::Signals::LevelWonSignal>(
      [](Quorvel::Signals::LevelWonSignal) { throw std::runtime_error("a panel failed"); }));
  ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  TapWorld(Box);
  engine::LogCapture capture;
  // Waits on the controller's own verdict, so the wait does not depend on the signal reaching its
  // listeners.
  ASSERT_TRUE(StepUntil([&] { return Controller().LevelDecided(); }));
  EXPECT_EQ(GameProgress::CurrentLevel(), 2);
  EXPECT_EQ(Controller().PlayerProgressLevel(), 2);
  EXPECT_FALSE(Controller().BoostersAllowed());
  // The exception is logged once and does not escape from the stepped frame, which would end the
  // test here.
  EXPECT_EQ(capture.Messages(engine::LogLevel::Exception).size(), 1u);
}

// Fault: a failed load once left the controller unable to load again.
TEST_F(GameplayLoopTest, AFailedLoadIsLoggedAndTheNextRequestLoads) {
  // Has to exist before Build, or an error logged during the load could be missed.
  engine::LogCapture capture;
  Build("missing-file", 2, [](Quorvel::App::GameSceneSettings& s) { s.startLevelIndex = 1; });
  Step(30);
  EXPECT_EQ(Count("LevelLoaded"), 0);
  EXPECT_TRUE(Controller().LoadFailed());
  // With no level there is nothing to play, so the state machine has entered no state.
  EXPECT_EQ(Controller().Machine().Current(), nullptr);
  const auto errors = capture.Messages(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "[Gameplay] Could not load level 1."), errors.end());
  // Moves on from level 1, which failed, to level 2, which this folder can load.
  Bus().Publish(Quorvel::Signals::NextLevelRequestedSignal());
  ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  EXPECT_EQ(started[0].LevelIndex, 2);
}

TEST_F(GameplayLoopTest, ReplayAndHomeClampTheLevelAfterAFailedLoad) {
  for (bool home : {false, true}) {
    Build("missing-file", 2, [](Quorvel::App::GameSceneSettings& s) {
      s.useSavedProgress = true;  // stored level 1, which is missing
      s.startLevelIndex = 7;      // what LevelIndex reports while nothing loaded
    });
    Step(30);
    ASSERT_TRUE(Controller().LoadFailed());
    if (home) {
      Bus().Publish(Quorvel::Signals::HomeRequestedSignal());
    } else {
      Bus().Publish(Quorvel::Signals::ReplayLevelRequestedSignal());
    }
    ASSERT_TRUE(StepUntilHeard("LevelStarted", 120)) << home;
    // An unclamped 7 would ask for a level past the count of two and fail again.
    EXPECT_EQ(started[0].LevelIndex, 2);
  }
}

// Fault: a stage none of whose objects could be built was announced and won at once.
TEST_F(GameplayLoopTest, AStageWithoutABuildableObjectIsAFailedLoad) {
  engine::LogCapture capture;
  Build("unbuildable", 1);
  Step(30);
  // The load counts as failed even though the level was read, because an empty stage would meet
  // the win condition immediately.
  EXPECT_TRUE(Controller().LoadFailed());
  EXPECT_EQ(Count("LevelLoaded"), 0);
  EXPECT_EQ(Count("LevelWon"), 0);
  EXPECT_TRUE(Controller().Stage().Tables.empty()) << "the half-built stage went back to the pools";
  const auto errors = capture.Messages(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "[Gameplay] Could not load level 1."), errors.end());
}

TEST_F(GameplayLoopTest, AControllerWithoutItsConfigurationOrCannonBuildsNothing) {
  struct Case {
    bool config, cannon;
    const char* error;
  } cases[] = {{false, true, "[Gameplay] No GameplayConfig assigned. Cannot start."},
               {true, false, "[Gameplay] No Cannon assigned. Cannot start."}};
  for (const Case& c : cases) {
    Build("single-box", 2);
    // The scene's own controller and its registrations go first, so the locator checks below tell
    // only of the bare controller.
    engine::Object::DestroyImmediate(Controller().Owner());
    Quorvel::Core::GameServices::Clear();
    engine::LogCapture capture;
    engine::Object& host = engine::Object::Create("Bare");
    // The host stays inactive while the component is added and its fields are set; activating it
    // then starts a controller that has whatever this case gives it.
    host.SetActive(false);
    auto& controller = host.AddComponent<Quorvel::Flow::GameplayController>();
    if (c.config) controller.config = std::make_shared<Quorvel::Flow::GameplayConfig>();
    if (c.cannon) controller.cannon = parts.cannon;
    host.SetActive(true);
    Step(5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error));
    EXPECT_FALSE(controller.Enabled());
    // The start stops before the bus is registered, so other code cannot find a half-made game.
    EXPECT_FALSE(Quorvel::Core::GameServices::IsRegistered<Quorvel::Core::IEventBus>());
    EXPECT_FALSE(controller.LevelReady());
  }
}

TEST_F(GameplayLoopTest, DestroyingTheControllerEmptiesTheLocator) {
  Start("single-box", 2, 1, false);
  // A type the game knows nothing of: its removal shows that the whole locator is cleared, not
  // just the controller's own entries.
  struct Other {};
  Other other;
  Quorvel::Core::GameServices::Register<Other>(&other);
  ASSERT_TRUE(Quorvel::Core::GameServices::IsRegistered<Quorvel::Core::IEventBus>());
  engine::Object::Destroy(Controller().Owner());
  // One frame lets the requested destruction take place before the locator is checked.
  Step();
  EXPECT_FALSE(Quorvel::Core::GameServices::IsRegistered<Quorvel::Core::IEventBus>());
  EXPECT_FALSE(Quorvel::Core::GameServices::IsRegistered<Other>());
}

}  // namespace
