/*
 * Drives the default tutorial sequence through a live engine runtime and checks which step is
 * armed, when it starts and what ends it. A test sets fields of the context, calls Ready, lets
 * frames run and publishes signals on the context's bus; the fixture records the engine's start
 * and end events as strings to compare. Preferences live in memory and are wiped for each test,
 * because a flag left by a finished lesson would keep that lesson from arming again. The tables of
 * texts, play conditions and locks, and the gift, are checked by calling the steps and the gift
 * directly.
 */
#include <gtest/gtest.h>

#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "tutorial/engine/PlayerPrefsTutorialFlags.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/engine/tests/TutorialFakes.h"
#include "tutorial/game/GameSteps.h"
#include "tutorial/game/QuorvelTutorialDefaults.h"
#include "tutorial/game/TutorialBoosterGift.h"
#include "tutorial/game/tests/TutorialGameFakes.h"

namespace tutorial_game_test {
namespace {

using namespace Quorvel::Tutorial;
using BaseUI::Tutorial::TutorialEngine;

// A game context the test sets by hand.
class TestContext final : public IQuorvelTutorialContext {
 public:
  int CurrentLevelIndex() override { return level; }
  bool IsFirstPlay() override { return level < 2; }
  BaseUI::Tutorial::TransformList GetExtraHighlights(const std::string&) override { return nullptr; }
  Quorvel::Core::IEventBus* Bus() override { return &bus; }
  Quorvel::Boosters::IBoosterService* Boosters() override { return &boosters; }
  // With withHud cleared the context reports no display at all, which is a different case from a
  // display that lacks a button.
  ITutorialHudAnchors* Hud() override { return withHud ? &hud : nullptr; }
  engine::Camera* WorldCamera() override { return nullptr; }
  Quorvel::Objects::IObjectRegistry* Objects() override { return nullptr; }
  engine::Object* Cannon() override { return nullptr; }
  bool HasBallsInFlight() override { return inFlight; }
  int RemainingObjects() override { return remaining; }
  bool HasShotsLeft() override { return shotsLeft; }
  // Reads the booster fake's flag, so clearing boosters.allowed also makes the level count as not
  // live.
  bool IsLevelLive() override { return boosters.allowed; }
  bool BoosterLessonTaken() override { return lessonTaken; }
  void SetBoosterLessonTaken(bool taken) override { lessonTaken = taken; }

  int level = 1;
  Quorvel::Core::EventBus bus;
  // Starts with every booster locked, so no booster tap lesson can play until a test unlocks its
  // booster.
  FakeBoosters boosters = LockedBoosters();
  FakeHud hud;
  bool withHud = true;
  bool inFlight = false;
  int remaining = 5;
  bool shotsLeft = true;
  bool lessonTaken = false;
};

// Wires the engine to the fakes and records what it does. Signals act inside Publish, so tests
// compare the events right after publishing, without running a frame.
class GameStepsTest : public ::testing::Test {
 protected:
  GameStepsTest() {
    engine::Log::SetEchoToStderr(false);
    // The memory backend is chosen before the wipe, so DeleteAll clears the memory store and not
    // preferences kept elsewhere.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    engine::Screen::SetSize(1080, 1920);
    engine::Object& canvas = engine::Object::Create("Hud");
    canvas.AddComponent<engine::UiCanvas>();
    ctx.hud.counter = engine::HandleOf(MakeNode(canvas.Transform(), "Counter", 100, 1700, 120, 80));
    // Bomb and BigCannon are the boosters with a button here; the play-condition table adds and
    // removes TripleShot's button itself.
    ctx.hud.buttons[BoosterId::Bomb] = engine::HandleOf(MakeNode(canvas.Transform(), "Bomb", 800, 100, 150, 150));
    ctx.hud.buttons[BoosterId::BigCannon] = engine::HandleOf(MakeNode(canvas.Transform(), "Big", 600, 100, 150, 150));
    tutorial.StepStarted().Add(engine::Action<TutorialEngine::StepPtr>([this](TutorialEngine::StepPtr s) {
      events.push_back("start:" + s->ResolvedStepId());
    }));
    // The bool tells a completed step from an aborted one, and the prefix keeps the two apart in
    // the recorded list.
    tutorial.StepEnded().Add(engine::Action<TutorialEngine::StepPtr, bool>([this](TutorialEngine::StepPtr s, bool c) {
      events.push_back((c ? "done:" : "abort:") + s->ResolvedStepId());
    }));
    // The engine gets plain pointers to the context, presenter and flags, so these must outlive
    // it.
    tutorial.Initialize(QuorvelTutorialDefaults::BuildSequence(), &ctx, &presenter, &flags);
    runtime.Step(1.0 / 60.0);
  }
  ~GameStepsTest() override { engine::Log::SetEchoToStderr(true); }

  // Acts as the arrival of a new level: the lesson slot is freed first, since a slot still taken
  // from the level before would stop a booster tap step from playing. The context's level is set
  // before the engine hears of it, so both agree.
  void Ready(int level) {
    ctx.level = level;
    ctx.lessonTaken = false;
    tutorial.OnLevelReady(level);
  }
  // The id of the step that waits to start. It is empty while a step runs, when the cursor is past
  // the last step, or when the engine holds no step.
  std::string Armed() const {
    const auto& steps = tutorial.Sequence()->steps;
    if (tutorial.IsRunning() || tutorial.Cursor() >= static_cast<int>(steps.size())) return "";
    return tutorial.Runtime().Step ? tutorial.Runtime().Step->ResolvedStepId() : "";
  }
  // Runs frames until a step starts or the time is up. The check comes before each frame, so no
  // frame runs after the start; the last check catches a start in the final frame. For 0.2 s this
  // is about 12 frames.
  bool StepUntilRunning(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (tutorial.IsRunning()) return true;
      runtime.Step(1.0 / 60.0);
    }
    return tutorial.IsRunning();
  }

  // The order of members matters: the runtime is built before the objects the constructor creates,
  // and the engine, declared after the context, presenter and flags, is destroyed before them.
  engine::Runtime runtime;
  TestContext ctx;
  tutorial_test::RecordingPresenter presenter;
  BaseUI::Tutorial::PlayerPrefsTutorialFlags flags{"qv.tut."};
  TutorialEngine tutorial;
  std::vector<std::string> events;
};

// The second name of each pair is the step id, which also forms the stored key, as in
// "qv.tut.fire_cannon". Changing an id would make a finished lesson count as unseen.
TEST_F(GameStepsTest, TheDefaultSequenceIsNamedAndOrdered) {
  const auto seq = QuorvelTutorialDefaults::BuildSequence();
  EXPECT_EQ(seq->name, "QuorvelTutorial (default)");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Tut_01_FireCannon", "fire_cannon"},
      {"Tut_02_BallsLeft", "balls_left"},
      {"Tut_03_Bomb_Tap", "booster_tap_Bomb"},
      {"Tut_04_Bomb_Explain", "booster_explain_Bomb"},
      {"Tut_05_BigCannon_Tap", "booster_tap_BigCannon"},
      {"Tut_06_BigCannon_Explain", "booster_explain_BigCannon"},
      {"Tut_07_TripleShot_Tap", "booster_tap_TripleShot"},
      {"Tut_08_TripleShot_Explain", "booster_explain_TripleShot"},
      {"Tut_09_RocketStrike_Tap", "booster_tap_RocketStrike"},
  };
  // Stops the test on a wrong count, so the loop below can't index past the end of the steps.
  ASSERT_EQ(seq->steps.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seq->steps[i]->name, expected[i].first);
    EXPECT_EQ(seq->steps[i]->ResolvedStepId(), expected[i].second);
  }
}

TEST_F(GameStepsTest, HintTextsAndKeywordsOfTheLessons) {
  struct Case {
    BoosterId id;
    const char *tap, *tapKeyword, *explain, *explainKeyword;
  };
  const Case cases[] = {
      {BoosterId::Bomb, "Tap to throw a bomb", "bomb", "Use a Bomb for a powerful explosion!", "Bomb"},
      {BoosterId::BigCannon, "Tap to throw Heavy Ball", "Heavy Ball", "Heavy Balls deal massive damage!", "Heavy Balls"},
      {BoosterId::TripleShot, "Tap to fire Multi Shot", "Multi Shot", "Launch 5 consecutive shots!", "shots"},
  };
  // The booster is set after ApplyDefaults, so the texts have to follow the field as it stands
  // when they are asked for. The keyword's case differs between tap and explain ("bomb", "Bomb")
  // because the presenter matches it by case.
  for (const Case& c : cases) {
    BoosterTapStep tap;
    tap.ApplyDefaults();
    tap.booster = c.id;
    BoosterExplainStep explain;
    explain.ApplyDefaults();
    explain.booster = c.id;
    EXPECT_EQ(tap.ResolveHintText(), c.tap);
    EXPECT_EQ(tap.ResolveHintKeyword(), c.tapKeyword);
    EXPECT_EQ(explain.ResolveHintText(), c.explain);
    EXPECT_EQ(explain.ResolveHintKeyword(), c.explainKeyword);
  }
  BoosterTapStep authored;
  authored.hintText = "Press it";
  EXPECT_EQ(authored.ResolveHintText(), "Press it");
  EXPECT_EQ(authored.ResolveHintKeyword(), "") << "an authored text takes no built-in keyword";
}

TEST_F(GameStepsTest, LevelOneRunsTheFireLessonUntilTheFirstShot) {
  Ready(1);
  EXPECT_EQ(Armed(), "fire_cannon");
  // Brackets the 0.55 s delay: still waiting at 0.5 s, started by 0.7 s at the latest.
  runtime.StepSeconds(0.5);
  EXPECT_FALSE(tutorial.IsRunning()) << "0.55 s after the presentation";
  ASSERT_TRUE(StepUntilRunning(0.2));
  ctx.bus.Publish(Quorvel::Signals::ShotFiredSignal());
  EXPECT_EQ(events, (std::vector<std::string>{"start:fire_cannon", "done:fire_cannon"}));
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1);
  // The same level is made ready again, but the stored flag now makes the engine pass over the
  // fire lesson.
  Ready(1);
  EXPECT_NE(Armed(), "fire_cannon") << "never again";
}

TEST_F(GameStepsTest, LevelTwoWaitsForACalmMomentToShowTheBallsLeft) {
  Ready(2);
  EXPECT_EQ(Armed(), "balls_left");
  // Two seconds are more than the lesson needs once the balls are down, so it is the ball in
  // flight that holds it back.
  ctx.inFlight = true;
  runtime.StepSeconds(2.0);
  EXPECT_FALSE(tutorial.IsRunning());
  ctx.inFlight = false;
  ASSERT_TRUE(StepUntilRunning(1.0));
  EXPECT_EQ(ctx.hud.punches, 1);
  ASSERT_EQ(tutorial.Runtime().Focus.size(), 1u);
  EXPECT_FALSE(tutorial.Runtime().Focus[0].PassThrough);
  // The layout is resolved anew and replaces the focus list; were it added to, the size would
  // become 2.
  tutorial.RefreshLayout();
  EXPECT_EQ(ctx.hud.punches, 1) << "a new layout finds the counter again without pulsing it";
  EXPECT_EQ(tutorial.Runtime().Focus.size(), 1u);
  runtime.StepSeconds(8.1);
  EXPECT_EQ(events.back(), "done:balls_left") << "closes itself after 8 s";
}

TEST_F(GameStepsTest, BoosterLessonsOnLevelFive) {
  ctx.boosters.Of(BoosterId::Bomb).unlocked = true;
  ctx.boosters.Of(BoosterId::BigCannon).unlocked = true;
  Ready(5);
  EXPECT_EQ(Armed(), "booster_tap_Bomb") << "balls_left is past its window";
  // The waiting booster is not the lesson's own: RocketStrike's pending target holds back the Bomb
  // lesson too.
  ctx.boosters.Of(BoosterId::RocketStrike).awaiting = true;
  runtime.StepSeconds(1.5);
  EXPECT_FALSE(tutorial.IsRunning()) << "waits while a booster awaits its target";
  ctx.boosters.Of(BoosterId::RocketStrike).awaiting = false;
  ASSERT_TRUE(StepUntilRunning(0.3));
  EXPECT_TRUE(ctx.lessonTaken);
  EXPECT_EQ(ctx.boosters.Charges(BoosterId::Bomb), 1) << "an empty booster gets one charge";
  EXPECT_TRUE(tutorial.Runtime().UITarget);
  EXPECT_EQ(presenter.calls.back(), "ShowHint");
  // Bomb already awaits its target when BigCannon's signal arrives. A step that looked at the
  // service's state alone would end here, so it has to compare the booster named in the signal.
  ctx.boosters.Of(BoosterId::Bomb).awaiting = true;
  ctx.bus.Publish(Quorvel::Signals::BoosterStateChangedSignal(BoosterId::BigCannon, 0, true));
  EXPECT_TRUE(tutorial.IsRunning()) << "another booster's change does not end it";
  ctx.bus.Publish(Quorvel::Signals::BoosterStateChangedSignal(BoosterId::Bomb, 0, true));
  EXPECT_EQ(Armed(), "booster_explain_Bomb");
  // The explain step starts although Bomb still awaits its target and the lesson slot is taken;
  // those two conditions hold back tap steps, not the explanation that follows one.
  ASSERT_TRUE(StepUntilRunning(0.5));
  ctx.bus.Publish(Quorvel::Signals::ShotFiredSignal());
  EXPECT_EQ(events, (std::vector<std::string>{"start:booster_tap_Bomb", "done:booster_tap_Bomb",
                                              "start:booster_explain_Bomb", "done:booster_explain_Bomb"}));
  EXPECT_FALSE(tutorial.IsRunning());
  EXPECT_EQ(Armed(), "") << "the level's lesson slot is taken: BigCannon waits for a later level";
}

TEST_F(GameStepsTest, BoosterTapCanPlayTable) {
  BoosterTapStep step;
  step.ApplyDefaults();
  step.booster = BoosterId::TripleShot;
  struct Case {
    bool unlocked, active, taken, hud, button, expected;
  };
  // The first row meets all conditions, and the next four change one input each and must fail. The
  // last row drops both display and button and still plays: a missing button counts against the
  // step when there is a display to ask.
  const Case cases[] = {
      {true, false, false, true, true, true},   {false, false, false, true, true, false},
      {true, true, false, true, true, false},   {true, false, true, true, true, false},
      {true, false, false, true, false, false}, {true, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    auto& tripleShot = ctx.boosters.Of(BoosterId::TripleShot);
    // Clears what the row before left in the booster's state.
    tripleShot = {};
    tripleShot.unlocked = c.unlocked;
    tripleShot.active = c.active;
    ctx.lessonTaken = c.taken;
    ctx.withHud = c.hud;
    if (c.button) {
      // Bomb's node is borrowed as a live target.
      ctx.hud.buttons[BoosterId::TripleShot] = ctx.hud.buttons[BoosterId::Bomb];
    } else {
      ctx.hud.buttons.erase(BoosterId::TripleShot);
    }
    EXPECT_EQ(step.CanPlay(&ctx), c.expected) << c.unlocked << c.active << c.taken << c.hud << c.button;
  }
  tutorial_test::FakeContext plain;
  EXPECT_FALSE(step.CanPlay(&plain)) << "not a game context";
  // Level 3 is in the window 2 to 3, whose upper end counts, and level 4 is out. A null context is
  // simply no good moment.
  EXPECT_TRUE(BallsLeftStep::IsInLevelWindow(3, 2, 3));
  EXPECT_FALSE(BallsLeftStep::IsInLevelWindow(4, 2, 3));
  EXPECT_FALSE(BallsLeftStep::IsGoodMoment(nullptr));
}

// The steps that wait for a shot, fire_cannon and the explain steps, must leave gameplay input
// open, or the player could not finish them.
TEST_F(GameStepsTest, LockingOfTheLessons) {
  const auto seq = QuorvelTutorialDefaults::BuildSequence();
  for (const auto& s : seq->steps) {
    // The cast to a reference throws if a step of another type gets into the sequence, which fails
    // the test.
    const auto& game = dynamic_cast<const QuorvelTutorialStep&>(*s);
    const std::string id = s->ResolvedStepId();
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    const bool expected = id == "balls_left" || id.rfind("booster_tap_", 0) == 0;
    EXPECT_EQ(game.LocksGameplayInput(), expected) << id;
  }
}

// The refused attempts run first on the same ledger, so the later grant of 3 also shows that none
// of them used up the gift.
TEST_F(GameStepsTest, TheGiftIsGivenOnceAndOnlyWhenTheChargesRose) {
  PlayerPrefsGiftLedger ledger("qv.tut.");
  TutorialBoosterGift gift(&ledger);
  EXPECT_EQ(ledger.KeyOf(BoosterId::Bomb), "qv.tut.gift.Bomb");
  EXPECT_EQ(PlayerPrefsGiftLedger("").KeyOf(BoosterId::Bomb), "qv.tut.gift.Bomb");
  EXPECT_EQ(gift.TryGrant(nullptr, BoosterId::Bomb, 3), 0);
  EXPECT_EQ(gift.TryGrant(&ctx.boosters, BoosterId::Bomb, 0), 0);

  // Without an inventory the fake's charges don't rise. Marking the gift as given before checking
  // that would lose it for the player.
  ctx.boosters.inventory = false;
  EXPECT_EQ(gift.TryGrant(&ctx.boosters, BoosterId::Bomb, 3), 0) << "nothing rose: no +N";
  EXPECT_FALSE(ledger.WasGiven(BoosterId::Bomb)) << "and the gift is not burned";

  ctx.boosters.inventory = true;
  EXPECT_EQ(gift.TryGrant(&ctx.boosters, BoosterId::Bomb, 3), 3);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.gift.Bomb"), 1);
  EXPECT_EQ(gift.TryGrant(&ctx.boosters, BoosterId::Bomb, 3), 0);
  EXPECT_EQ(ctx.boosters.Charges(BoosterId::Bomb), 3);
}

}  // namespace
}  // namespace tutorial_game_test
