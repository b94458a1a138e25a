/*
 * Drives a real TutorialEngine with hand-operated fakes and checks what comes out and in which
 * order. A test adds steps to the shared sequence, calls Init, then Ready to arm the first
 * eligible step; firing that step's trigger starts it, and completing its completion ends it and
 * lets the walk go on. Results are read from the events list filled by the engine's start and end
 * events, the calls recorded by the presenter, and the flags that remember finished steps.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/engine/tests/TutorialFakes.h"

namespace tutorial_test {
namespace {

// The context, flags and presenter are declared before the engine, so they are destroyed after the
// engine that was given their addresses.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::Log::SetEchoToStderr(false);
    sequence = std::make_shared<TutorialSequence>();
    // Both handlers write into one list, so a test can check the order across start and end
    // events, such as start:A then abort:A.
    tutorial.StepStarted().Add(engine::Action<TutorialEngine::StepPtr>([this](TutorialEngine::StepPtr s) {
      events.push_back("start:" + s->ResolvedStepId());
    }));
    tutorial.StepEnded().Add(engine::Action<TutorialEngine::StepPtr, bool>([this](TutorialEngine::StepPtr s, bool c) {
      events.push_back((c ? "done:" : "abort:") + s->ResolvedStepId());
    }));
  }
  // The echo switch is shared by the whole process, so it would stay off for later tests if it
  // were not turned back on here.
  ~EngineTest() override { engine::Log::SetEchoToStderr(true); }

  // Returns the concrete fake so the test can reach its trigger and completion; the sequence holds
  // the same object. Level 0 makes a step eligible on any level.
  std::shared_ptr<FakeStep> Add(const std::string& id, int level) {
    auto step = std::make_shared<FakeStep>(id, level);
    sequence->steps.push_back(step);
    return step;
  }
  void Init() { tutorial.Initialize(sequence, &context, &presenter, &flags); }
  // The context gets the level first, so a step that asks it during the walk sees the same level
  // as the engine's argument.
  void Ready(int level) {
    context.level = level;
    tutorial.OnLevelReady(level);
  }
  // Finds the first armed step in list order; the cast gives null for an empty entry, which is
  // passed over. A ManualTrigger stays armed after firing until the engine disarms it, so a later
  // step's id here also shows that the earlier ones were released.
  std::string ArmedId() const {
    for (const auto& s : sequence->steps) {
      auto* f = dynamic_cast<FakeStep*>(s.get());
      if (f && f->lastTrigger && f->lastTrigger->armed) return f->stepId;
    }
    return "";
  }

  std::shared_ptr<TutorialSequence> sequence;
  FakeContext context;
  MemoryFlags flags;
  RecordingPresenter presenter;
  TutorialEngine tutorial;
  std::vector<std::string> events;
};

TEST_F(EngineTest, WalkSkipsMissedStepsAndWaitsAtALaterLevelsStep) {
  auto a = Add("A", 1);
  auto b = Add("B", 3);
  auto c = Add("C", 0);
  sequence->steps.insert(sequence->steps.begin() + 1, nullptr);  // empty entries are skipped
  Init();

  // The list is now A, null, B, C. On level 2, A's level 1 has passed, the null is skipped and B's
  // level 3 is still to come, so the cursor rests at index 2 and C is not tried, although its
  // level 0 would fit.
  Ready(2);
  EXPECT_EQ(ArmedId(), "");
  EXPECT_FALSE(a->lastTrigger);
  EXPECT_FALSE(c->lastTrigger) << "the walk stops at B's later level";
  EXPECT_EQ(tutorial.Cursor(), 2);

  Ready(3);
  EXPECT_EQ(ArmedId(), "B");
  b->lastTrigger->Fire();
  b->lastCompletion->Complete();
  EXPECT_EQ(ArmedId(), "C") << "the next eligible step arms at once";
}

TEST_F(EngineTest, OnceStepsAreMarkedEveryTimeAndInheritedOnesAreNot) {
  struct Case {
    StepPlayMode stepMode;
    StepPlayMode sequenceDefault;
    bool marked;
    bool armedAgain;
  };
  // An inheriting step takes the sequence's mode. When the sequence itself says InheritSequence,
  // the step acts like EveryTime: not marked, and armed again.
  const Case cases[] = {
      {StepPlayMode::Once, StepPlayMode::EveryTime, true, false},
      {StepPlayMode::InheritSequence, StepPlayMode::Once, true, false},
      {StepPlayMode::EveryTime, StepPlayMode::Once, false, true},
      {StepPlayMode::InheritSequence, StepPlayMode::InheritSequence, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stepMode) * 10 + static_cast<int>(c.sequenceDefault));
    sequence = std::make_shared<TutorialSequence>();
    // Each row starts without marks; assigning in place keeps the address that Init hands to the
    // engine.
    flags = MemoryFlags();
    sequence->defaultPlayMode = c.sequenceDefault;
    auto s = Add("S", 0);
    s->playMode = c.stepMode;
    Init();
    Ready(1);
    s->lastTrigger->Fire();
    s->lastCompletion->Complete();
    EXPECT_EQ(flags.shown["S"], c.marked);
    // Holding the old trigger keeps its address in use, so a different pointer after the next
    // Ready proves that a second trigger was made.
    auto previous = s->lastTrigger;
    Ready(2);
    EXPECT_EQ(s->lastTrigger != previous && s->lastTrigger->armed, c.armedAgain);
  }
}

TEST_F(EngineTest, AbortEndsARunningStepOnceAndAnArmedOneSilently) {
  auto a = Add("A", 0);
  Init();
  Ready(1);
  tutorial.Abort();
  EXPECT_TRUE(events.empty()) << "an armed step ends silently";
  EXPECT_FALSE(a->lastTrigger->armed);

  Ready(1);
  a->lastTrigger->Fire();
  ASSERT_TRUE(tutorial.IsRunning());
  tutorial.Abort();
  tutorial.Abort();
  EXPECT_EQ(events, (std::vector<std::string>{"start:A", "abort:A"}));
  EXPECT_EQ(flags.marks, 0) << "an aborted step is not marked and plays again";
  // ManualCompletion keeps its callback after End, so this call still goes out and the engine has
  // to ignore it.
  a->lastCompletion->Complete();  // late report after the abort
  EXPECT_EQ(events.size(), 2u);
  Ready(1);
  EXPECT_TRUE(a->lastTrigger->armed);
}

TEST_F(EngineTest, SynchronousTriggerAndCompletionWalkOnInsideTheCall) {
  auto a = Add("A", 0);
  auto b = Add("B", 0);
  // Arm fires and Begin completes before they return, so A starts, ends and hands over to B inside
  // the one Ready call below.
  a->fireInArm = true;
  a->completeInBegin = true;
  Init();
  Ready(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start:A", "done:A"}));
  EXPECT_EQ(ArmedId(), "B");
  EXPECT_EQ(a->lastCompletion->ends, 1);
  EXPECT_EQ(a->lastHighlight->clears, 1);
  EXPECT_TRUE(flags.shown["A"]);
}

TEST_F(EngineTest, PresenterSeesBlockingBeforeVisualsAndNoneModeHidesEvenWithHoles) {
  auto a = Add("A", 0);
  a->blockRaycasts = true;
  a->holes = 2;
  a->showHand = true;  // holes alone give no target: the hand is hidden
  auto b = Add("B", 0);
  b->holes = 1;
  b->overlayMode = TutorialOverlayMode::None;
  b->showHand = false;
  Init();
  Ready(1);
  a->lastTrigger->Fire();
  // The first four calls clear the screen; A's own Block follows, ahead of its visuals.
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"HideHand", "HideHint", "HideOverlay", "Unblock", "Block",
                                                       "ShowFocus:2", "HideHand", "ShowHint"}));
  presenter.calls.clear();
  a->lastCompletion->Complete();
  b->lastTrigger->Fire();
  // The fifth call is B's own Unblock, where A had Block. B has one hole, yet None mode gives
  // ShowOverlay:None and no ShowFocus:1.
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"HideHand", "HideHint", "HideOverlay", "Unblock", "Unblock",
                                                       "ShowOverlay:None", "HideHand", "ShowHint"}));
}

// A new screen shape: the running step's holes are found anew (not added to the old ones) and
// shown again; a presenter that can move its hand and hint does so instead of showing them anew.
TEST_F(EngineTest, ANewLayoutFindsTheRunningStepsHolesAgain) {
  auto a = Add("A", 0);
  a->holes = 2;
  Init();
  Ready(1);
  presenter.calls.clear();
  tutorial.RefreshLayout();
  EXPECT_TRUE(presenter.calls.empty()) << "an armed step shows nothing yet";
  a->lastTrigger->Fire();
  presenter.calls.clear();
  tutorial.RefreshLayout();
  // FocusHighlight appends on each Apply, so a refresh that kept the old holes would give 4 here.
  EXPECT_EQ(tutorial.Runtime().Focus.size(), 2u);
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"ShowFocus:2", "HideHand", "ShowHint"}));
  EXPECT_EQ(a->lastHighlight->clears, 0) << "the highlight stays the step's";

  RelayoutPresenter moving;
  TutorialEngine other;
  // A never completed, so no mark keeps a second engine from arming it. Arming replaces
  // a->lastTrigger, so the next Fire drives the second engine.
  other.Initialize(sequence, &context, &moving, &flags);
  other.OnLevelReady(1);
  a->lastTrigger->Fire();
  moving.calls.clear();
  other.RefreshLayout();
  EXPECT_EQ(moving.calls, (std::vector<std::string>{"ShowFocus:2", "Relayout"}));
}

TEST_F(EngineTest, AStepThatCannotPlayIsSkippedForTheRestOfTheLevel) {
  auto a = Add("A", 0);
  a->canPlay = false;
  Add("B", 0);
  Init();
  Ready(1);
  EXPECT_EQ(ArmedId(), "B");
  // A could play now, but the walk has already gone past it; it gets its turn when Ready starts
  // the walk from the front again.
  a->canPlay = true;
  EXPECT_FALSE(a->lastTrigger);
  Ready(1);
  EXPECT_EQ(ArmedId(), "A");
}

TEST_F(EngineTest, MissingDependenciesLeaveTheEngineInert) {
  engine::LogCapture capture;
  Add("A", 0);
  // One null among the four dependencies is enough to keep the engine uninitialized, and the log
  // line names the state of each.
  tutorial.Initialize(sequence, &context, nullptr, &flags);
  ASSERT_FALSE(tutorial.IsInitialized());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
      "[TutorialEngine] Initialize THIẾU dependency — engine sẽ không chạy. sequence=True, context=True, "
      "presenter=False, flags=True"));
  tutorial.OnLevelReady(1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[TutorialEngine] OnLevelReady bị bỏ qua — engine chưa Initialize đủ dependency."));
  tutorial.Abort();
  EXPECT_TRUE(presenter.calls.empty());
}

}  // namespace
}  // namespace tutorial_test
