/*
 * Coroutine routines and delayed calls are started on components, then a Runtime is stepped by
 * hand and the tests compare what was logged, and after how many frames. A routine runs up to its
 * first wait inside StartRoutine; later segments run during steps, at the point in the frame that
 * the awaited object selects. The tests therefore check state both before and after stepping.
 * Stopping, deactivating, destroying and throwing are each checked by stepping on and seeing that
 * nothing more is added.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct Host : Component {
  std::vector<std::string> log;
};

// Parameters passed by value are kept in the coroutine's frame, but h stays a reference, so the
// Host must live as long as the routine may resume.
Routine Steps(Host& h, std::function<void()> wait1) {
  h.log.push_back("a");
  wait1();
  co_await NextFrame{};
  h.log.push_back("b");
}

TEST(Routines, FirstSegmentRunsAtOnceAndNextFrameResumesOnTheNextFrame) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  h.StartRoutine(Steps(h, [] {}));
  EXPECT_EQ(h.log, (std::vector<std::string>{"a"}));
  rt.Step();
  EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b"}));
}

Routine AfterSeconds(Host& h, float s, bool real) {
  if (real) {
    co_await WaitRealSeconds(s);
  } else {
    co_await WaitSeconds(s);
  }
  h.log.push_back("done");
}

struct WaitCase {
  const char* name;
  bool real;
  float seconds;
  float timeScale;
  int framesUntilDone;  // at 1/60 s frames; -1: never within 120 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

// Counts steps until the routine logs, including the step in which it resumes. The cap of 120 ends
// the loop for a wait that never finishes.
TEST_P(RoutineWaits, ScaledAndRealSecondsUnderTimeScale) {
  const WaitCase& c = GetParam();
  Runtime rt;
  Time::SetTimeScale(c.timeScale);
  auto& h = Object::Create("h").AddComponent<Host>();
  h.StartRoutine(AfterSeconds(h, c.seconds, c.real));
  int frames = 0;
  while (h.log.empty() && frames < 120) {
    rt.Step();
    ++frames;
  }
  if (c.framesUntilDone < 0) {
    EXPECT_TRUE(h.log.empty());
  } else {
    EXPECT_EQ(frames, c.framesUntilDone);
  }
}

// Scaled waits add up scaled frame time: 0.5 s at half speed gains 1/120 s a frame and takes 60
// frames, while real waits take 30 at either scale. A zero wait still costs one frame, even with
// time frozen.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits,
                         ::testing::Values(WaitCase{"scaled_1x", false, 0.5f, 1.0f, 30},
                                           WaitCase{"scaled_half", false, 0.5f, 0.5f, 60},
                                           WaitCase{"scaled_frozen", false, 0.5f, 0.0f, -1},
                                           WaitCase{"scaled_zero_is_one_frame", false, 0.0f, 1.0f, 1},
                                           WaitCase{"scaled_zero_frozen_is_one_frame", false, 0.0f, 0.0f, 1},
                                           WaitCase{"real_frozen", true, 0.5f, 0.0f, 30},
                                           WaitCase{"real_half", true, 0.5f, 0.5f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine PhysicsWaiter(Host& h) {
  co_await NextPhysicsStep{};
  // Read at the moment of resuming, so the logged word tells whether the routine woke inside the
  // physics step or elsewhere in the frame.
  h.log.push_back(Time::InPhysicsStep() ? "in-step" : "outside");
}

TEST(Routines, PhysicsStepWaitResumesInsideTheNextStep) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  h.StartRoutine(PhysicsWaiter(h));
  rt.Step(0.01);  // no step yet
  EXPECT_TRUE(h.log.empty());
  // The two frames together reach 0.02 s, enough for the first physics step.
  rt.Step(0.01);
  EXPECT_EQ(h.log, (std::vector<std::string>{"in-step"}));
}

Routine Looping(Host& h, int& count) {
  for (;;) {
    ++count;
    // The stop comes from within the running routine, which carries on to its next co_await and is
    // not resumed from there.
    if (count == 3) h.StopAllRoutines();
    co_await NextFrame{};
    h.log.push_back("after");  // never once stopped
  }
}

TEST(Routines, StopAllFromInsideTakesEffectAtTheNextYield) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  int count = 0;
  h.StartRoutine(Looping(h, count));
  rt.StepFrames(5);
  // The count is 1 at the start, 2 after the first frame and 3 after the second, where it stops.
  // "after" was logged on those two resumes only; the other three frames add nothing.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(h.log.size(), 2u);
}

Routine Child(Host& h) {
  h.log.push_back("child1");
  co_await WaitFrames(2);
  h.log.push_back("child2");
}

Routine Parent(Host& h) {
  h.log.push_back("parent1");
  // Awaiting another routine runs its first segment immediately, and the parent continues in the
  // same frame in which the child ends.
  co_await Child(h);
  h.log.push_back("parent2");
}

TEST(Routines, NestedRoutineRunsAtOnceAndParentWaitsForIt) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  h.StartRoutine(Parent(h));
  EXPECT_EQ(h.log, (std::vector<std::string>{"parent1", "child1"}));
  // WaitFrames(2) is only half served after this frame, so the log must not have grown yet.
  rt.StepFrames(1);
  EXPECT_EQ(h.log.size(), 2u);
  rt.StepFrames(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"parent1", "child1", "child2", "parent2"}));
}

Routine Forever(Host& h) {
  for (;;) {
    h.log.push_back("tick");
    co_await NextFrame{};
  }
}

TEST(Routines, DeactivatingParentStopsChildrenRoutinesButDisablingDoesNot) {
  Runtime rt;
  Object& parent = Object::Create("p");
  Object& child = Object::Create("c", parent.Transform());
  auto& h = child.AddComponent<Host>();
  h.StartRoutine(Forever(h));
  h.SetEnabled(false);
  rt.StepFrames(2);
  // One tick from the start and one from each of the two frames.
  EXPECT_EQ(h.log.size(), 3u);  // still ticking while only disabled
  // Switched off and on again with no step between: the stop happens in the deactivation itself,
  // and reactivating does not bring the routine back.
  parent.SetActive(false);
  parent.SetActive(true);
  rt.StepFrames(2);
  EXPECT_EQ(h.log.size(), 3u);
}

TEST(Routines, StopByHandleAndUnknownHandleIgnored) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  const RoutineHandle r = h.StartRoutine(Forever(h));
  // Not a handle that StartRoutine returned here; the tick in the following step shows that the
  // running routine was left alone.
  h.StopRoutine(RoutineHandle{987654});
  rt.Step();
  h.StopRoutine(r);
  // Stopping the same handle twice must be harmless. The two entries are the tick at the start and
  // the one from the single step before the stop.
  h.StopRoutine(r);
  rt.StepFrames(3);
  EXPECT_EQ(h.log.size(), 2u);
}

Routine Throws(Host& h) {
  // Waiting first moves the throw out of StartRoutine and into a step, where the runtime has to
  // catch it.
  co_await NextFrame{};
  h.log.push_back("before");
  throw std::runtime_error("routine failed");
}

TEST(Routines, ThrowingRoutineEndsAndIsLoggedWithItsComponent) {
  LogCapture log;
  Runtime rt;
  auto& h = Object::Create("host").AddComponent<Host>();
  h.StartRoutine(Throws(h));
  // Steps past the failing frame, so a count of one also shows that the failed routine is not
  // resumed again.
  rt.StepFrames(3);
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(log.Entries().back().contextName, "host");
  EXPECT_EQ(h.log.size(), 1u);
}

Routine UntilFlag(Host& h, const bool& flag) {
  co_await WaitUntil([&] { return flag; });
  h.log.push_back("flag");
}

Routine EndOfFrameWaiter(Host& h) {
  co_await EndOfFrame{};
  h.log.push_back("eof");
}

TEST(Routines, WaitUntilChecksFromTheNextFrameAndEndOfFrameRunsAfterGui) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  bool flag = true;
  h.StartRoutine(UntilFlag(h, flag));
  EXPECT_TRUE(h.log.empty());  // at least one frame even when already true
  // The hook marks the gui phase in the same log, which places the two resumes on either side of
  // it: the condition before, the end of frame after.
  rt.AddHook(FramePhase::Gui, 0, [&] { h.log.push_back("gui"); });
  h.StartRoutine(EndOfFrameWaiter(h));
  rt.Step();
  EXPECT_EQ(h.log, (std::vector<std::string>{"flag", "gui", "eof"}));
}

TEST(Routines, DestroyingTheComponentStopsItsRoutines) {
  Runtime rt;
  auto& h = Object::Create("h").AddComponent<Host>();
  int ticks = 0;
  struct Other : Component {};
  auto& probe = Object::Create("probe").AddComponent<Other>();
  // The counter comes in as a parameter, not a capture: a lambda coroutine's captures live in the
  // lambda object, while its parameters are kept in the coroutine's frame.
  auto counter = [](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame{};
    }
  };
  h.StartRoutine(counter(ticks));
  Object::Destroy(h.Owner());
  rt.StepFrames(3);
  // The one tick is from StartRoutine. The destroy request came before the first step, and no
  // later frame resumes the routine.
  EXPECT_EQ(ticks, 1);
  (void)probe;
}

// A refused start says why: from OnDestroy the object is being destroyed, on an inactive
// object it is inactive.
TEST(Routines, ARefusedStartSaysWhy) {
  Runtime rt;
  LogCapture log;
  struct StartsOnDestroy : Component {
    bool* started = nullptr;
    void OnDestroy() override {
      *started = static_cast<bool>(StartRoutine([]() -> Routine { co_await NextFrame{}; }()));
    }
  };
  // Starts as true so that only a refused start inside OnDestroy can turn it false; had OnDestroy
  // not run, the check would fail.
  bool startedInDestroy = true;
  Object& o = Object::Create("leaving");
  o.AddComponent<StartsOnDestroy>().started = &startedInDestroy;
  Object& sleeper = Object::Create("sleeper");
  auto& h = sleeper.AddComponent<Host>();
  sleeper.SetActive(false);
  EXPECT_FALSE(h.StartRoutine([]() -> Routine { co_await NextFrame{}; }()));
  Object::Destroy(o);
  rt.Step();
  EXPECT_FALSE(startedInDestroy);
  // The sleeper's warning comes first because its start is refused on the spot, while OnDestroy of
  // "leaving" runs only in the step.
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"[Engine] A routine cannot start on sleeper: the object is inactive",
                                      "[Engine] A routine cannot start on leaving: the object is being destroyed"}));
}

struct Invoker : Component {
  std::vector<std::string> calls;
};

TEST(DelayedCalls, RunOnScaledTimeIndependentlyAndCancelByName) {
  Runtime rt;
  auto& c = Object::Create("i").AddComponent<Invoker>();
  c.Invoke("a", 0.1f, [&] { c.calls.push_back("a1"); });
  // A second call under the same name is added beside the first and does not replace it;
  // cancelling by name later removes what is still pending.
  c.Invoke("a", 0.2f, [&] { c.calls.push_back("a2"); });
  c.Invoke("b", 0.15f, [&] { c.calls.push_back("b"); });
  EXPECT_TRUE(c.IsInvoking("a"));
  // Reaches the calls due at 0.1 and 0.15 s but not the one at 0.2 s, so "a" still has one call
  // left to cancel.
  rt.StepSeconds(0.16);
  EXPECT_EQ(c.calls, (std::vector<std::string>{"a1", "b"}));
  c.CancelInvoke("a");
  rt.StepSeconds(0.2);
  EXPECT_EQ(c.calls.size(), 2u);
  EXPECT_FALSE(c.IsInvoking("a"));
}

TEST(DelayedCalls, RunWhileDisabledAndStopWhenDestroyed) {
  Runtime rt;
  auto& c = Object::Create("i").AddComponent<Invoker>();
  int runs = 0;
  c.Invoke("x", 0.05f, [&] { ++runs; });
  // Disabling does not hold back a pending call: due at 0.05 s, it runs within the next 0.1 s.
  c.SetEnabled(false);
  rt.StepSeconds(0.1);
  EXPECT_EQ(runs, 1);
  c.Invoke("x", 0.05f, [&] { ++runs; });
  // The second call is still pending here. Stepping 0.1 s passes its due time, so an unchanged
  // count shows it was dropped.
  Object::Destroy(c.Owner());
  rt.StepSeconds(0.1);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
