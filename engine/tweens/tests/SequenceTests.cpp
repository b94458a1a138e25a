/*
 * Plays sequences frame by frame on a real Runtime and checks the timeline they build: where
 * tweens and callbacks land, and what loops, nesting, delays, early completion and kills do to
 * them. Linear makes children whose value equals their share of elapsed time, and Note makes
 * callbacks that append a name to events, so a test reads both state and firing order afterwards.
 * A sequence is composed first and then stepped, because it refuses changes once it has started.
 * Captured warnings show the refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"

namespace {

using engine::Ease;
using engine::LogLevel;
using engine::LoopMode;
using engine::Object;
using engine::Runtime;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

constexpr double Frame = 0.125;

// The runtime is declared after the log capture and is therefore destroyed before it. x, y and
// events go even earlier, so tearing down the runtime must not run setters or callbacks that are
// still pending.
class SequenceTest : public ::testing::Test {
 protected:
  // Captures the field by reference: it has to outlive the tween, which the fixture's own members
  // do for as long as frames are stepped.
  Tween Linear(float& field, float end, float duration) {
    return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
        .WithEase(Ease::Linear);
  }
  engine::Action<> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  // Rounds to whole frames, so pass multiples of Frame; 0.3 s would play as two frames, or 0.25 s.
  void Play(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Frame));
    for (int i = 0; i < frames; ++i) rt.Step(Frame);
  }

  engine::LogCapture log;
  Runtime rt;
  float x = 0.0f, y = 0.0f;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, PlacesTweensOnOneTimeline) {
  Sequence s = Tweens::MakeSequence();
  // The first tween covers 0 to 1 and the second 1 to 2. With places y beside the second, from 1
  // to 1.5, and Wait moves the end from 2 to 2.5, where the call sits.
  s.Then(Linear(x, 1.0f, 1.0f))
      .Then(Linear(x, 2.0f, 1.0f))  // starts from where the first one ended
      .With(Linear(y, 1.0f, 0.5f))
      .Wait(0.5f)
      .ThenCall(Note("end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Play(0.5);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.0f);
  Play(1.0);
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  Play(0.75);
  EXPECT_TRUE(events.empty());
  Play(0.25);
  EXPECT_EQ(events, std::vector<std::string>{"end"});
  EXPECT_EQ(x, 2.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EaseOfTheSequenceMapsItsTime) {
  // The ease bends the sequence's clock, not the child's curve: at half time InQuad gives 0.25,
  // and the linear child shows that value directly.
  Tweens::MakeSequence().Then(Linear(x, 1.0f, 1.0f)).WithEase(Ease::InQuad);
  Play(0.5);
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderAndTiesInInsertionOrder) {
  Tweens::MakeSequence()
      .CallAt(0.5f, Note("b1"))
      .CallAt(0.25f, Note("a"))
      .CallAt(0.5f, Note("b2"))
      .CallAt(0.0f, Note("zero"))
      .Unscaled();
  // Inserted out of order and crossed in one step, so the result shows sorting by time; b1 and b2
  // share 0.5 and keep the order they were added in.
  rt.Step(1.0);  // one real-time step past everything
  EXPECT_EQ(events, (std::vector<std::string>{"zero", "a", "b1", "b2"}));
}

TEST_F(SequenceTest, CompletedEarlyFiresEveryPendingCallbackInTimeOrder) {
  Tween a = Linear(x, 1.0f, 1.0f).WhenCompleted(Note("A done"));
  Tween b = Linear(y, 1.0f, 0.3f).WhenCompleted(Note("B done"));
  Sequence s = Tweens::MakeSequence();
  // Child a runs from 0 to 1 and b from 1.2 to 1.5, so their completions count as events at 1.0
  // and 1.5. b was added before c1.5, hence "B done" comes first in that tie.
  s.At(0.0f, a)
      .CallAt(0.8f, Note("c0.8"))
      .CallAt(0.2f, Note("c0.2"))
      .CallAt(0.5f, Note("c0.5a"))
      .At(1.2f, b)
      .CallAt(1.5f, Note("c1.5"))
      .CallAt(0.5f, Note("c0.5b"))
      .WhenCompleted(Note("sequence done"))
      .WhenKilled(Note("sequence killed"));
  Play(0.25);
  EXPECT_EQ(events, std::vector<std::string>{"c0.2"});
  // Only c0.2 has passed at 0.25. Completing must run the remainder through in time order and not
  // fire c0.2 again.
  s.Complete();
  EXPECT_EQ(events, (std::vector<std::string>{"c0.2", "c0.5a", "c0.5b", "c0.8", "A done", "B done", "c1.5",
                                              "sequence done", "sequence killed"}));
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(a.IsActive());
  Play(2.0);
  EXPECT_EQ(events.size(), 9u);
}

TEST_F(SequenceTest, KillWithoutCompletingDropsWhatIsPending) {
  Tween child = Linear(x, 1.0f, 1.0f).WhenKilled(Note("child killed"));
  Sequence s = Tweens::MakeSequence();
  s.Then(child).CallAt(0.75f, Note("late")).WhenCompleted(Note("done"));
  Play(0.5);
  s.Kill();
  Play(1.0);
  // The child is told of the kill, but neither the call at 0.75 nor the sequence's own completion
  // fires, and x stays where it stood.
  EXPECT_EQ(events, std::vector<std::string>{"child killed"});
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FALSE(child.IsActive());
  EXPECT_FALSE(s.IsComplete());
}

// The name becomes the test's suffix, so it must be unique in the table and a valid test name. at
// is seconds of play over loops of 0.5 s, and mids is how often the callback at 0.25 has fired by
// then.
struct SeqLoopCase {
  const char* name;
  LoopMode mode;
  double at;
  float x;
  int mids;
  bool active;
};

class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<SeqLoopCase> {};

TEST_P(SequenceLoopTest, LoopsReplayChildrenAndCallbacks) {
  const SeqLoopCase& c = GetParam();
  Sequence s = Tweens::MakeSequence();
  s.Then(Linear(x, 1.0f, 0.5f)).CallAt(0.25f, Note("mid")).Repeat(2, c.mode);
  Play(c.at);
  EXPECT_FLOAT_EQ(x, c.x);
  EXPECT_EQ(static_cast<int>(events.size()), c.mids);
  EXPECT_EQ(s.IsActive(), c.active);
}

// YoyoBack: 0.875 s is 0.375 s into the second leg, which runs backwards, so the position is 0.5 -
// 0.375 = 0.125 and x is 0.125 / 0.5 = 0.25.
INSTANTIATE_TEST_SUITE_P(Sequences, SequenceLoopTest,
                         ::testing::Values(SeqLoopCase{"RestartSecondLoop", LoopMode::Restart, 0.625, 0.25f, 1, true},
                                           SeqLoopCase{"RestartSecondMid", LoopMode::Restart, 0.75, 0.5f, 2, true},
                                           SeqLoopCase{"RestartEnd", LoopMode::Restart, 1.0, 1.0f, 2, false},
                                           // backward legs replay the values but not the callbacks
                                           SeqLoopCase{"YoyoBack", LoopMode::Yoyo, 0.875, 0.25f, 1, true},
                                           SeqLoopCase{"YoyoEnd", LoopMode::Yoyo, 1.0, 0.0f, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, EndlessYoyoFiresForwardCallbacksEveryOtherLoop) {
  Tweens::MakeSequence().Then(Linear(x, 1.0f, 0.5f)).CallAt(0.25f, Note("mid")).Repeat(Tween::Forever, LoopMode::Yoyo);
  Play(2.0);  // four legs: forward, back, forward, back
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, SequencesNest) {
  Sequence inner = Tweens::MakeSequence();
  inner.Then(Linear(x, 1.0f, 0.5f)).CallAt(0.25f, Note("inner"));
  Sequence outer = Tweens::MakeSequence();
  // The inner sequence occupies 0.5 to 1.0 of the outer, so its call at 0.25 fires at 0.75 on the
  // outer's clock.
  outer.Wait(0.5f).Then(inner).ThenCall(Note("outer"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  Play(0.5);
  EXPECT_EQ(x, 0.0f);
  Play(0.25);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"inner"});
  Play(0.25);
  EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, StartedSequencesAndTweensRefuseChanges) {
  Sequence s = Tweens::MakeSequence();
  s.Then(Linear(x, 1.0f, 1.0f));
  Tween running = Linear(y, 1.0f, 1.0f);
  // One frame is enough to start both s and running; from here each refused call logs a warning
  // and leaves the duration as it was.
  rt.Step(Frame);
  s.Then(Linear(y, 1.0f, 1.0f));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "cannot change once it has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

  Sequence fresh = Tweens::MakeSequence();
  fresh.Then(running);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "has started or ended"));
  EXPECT_EQ(fresh.Duration(), 0.0f);
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyByTheirSequence) {
  Tween child = Linear(x, 1.0f, 1.0f);
  Sequence s = Tweens::MakeSequence();
  s.Then(child);
  child.WithDelay(3.0f);
  child.Kill();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "keeps the timing"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "through its sequence"));
  EXPECT_TRUE(child.IsActive());
  // Children are not counted, just the top-level sequence.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  // Had the 3 s delay been accepted, x would still be 0 after this second.
  Play(1.0);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, ChildOnADestroyedObjectDiesWhileTheSequenceGoesOn) {
  Object& o = Object::Create("panel");
  Tween move = Tweens::Move(o.Transform(), {5, 0, 0}, 1.0f);
  Sequence s = Tweens::MakeSequence();
  s.Then(move).With(Linear(x, 1.0f, 1.0f)).ThenCall(Note("end"));
  Play(0.25);
  // The move dies with its object, yet its second on the timeline stays, so x and the final call
  // are unaffected.
  Object::Destroy(o);
  Play(1.0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, BoundSequenceEndsWithItsObject) {
  Object& owner = Object::Create("view");
  Tween child = Linear(x, 1.0f, 1.0f).WhenKilled(Note("child killed"));
  Sequence s = Tweens::MakeSequence();
  s.Then(child).ThenCall(Note("end")).BindTo(owner).WhenKilled(Note("killed"));
  Play(0.5);
  Object::Destroy(owner);
  Play(1.0);
  // Children are killed before the sequence reports its own kill, and the call at the end is
  // dropped.
  EXPECT_EQ(events, (std::vector<std::string>{"child killed", "killed"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST(SequenceWithoutRuntime, ChildHandlesOutliveTheirSequenceAndRuntime) {
  Tween child;
  {
    Runtime rt;
    float v = 0.0f;
    child = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Tweens::MakeSequence().Then(child).Repeat(Tween::Forever);
    rt.Step(Frame);
  }
  EXPECT_FALSE(child.IsActive());
  // The handle still exists while the tween's runtime is gone, so these calls must do nothing, not
  // reach into it.
  child.Kill();
  child.Complete();
}

TEST_F(SequenceTest, DelayedSequenceTakesChildStartValuesLate) {
  Sequence s = Tweens::MakeSequence();
  s.Then(Linear(x, 1.0f, 0.5f).Relative()).WithDelay(0.5f);
  Play(0.25);
  // Still inside the 0.5 s delay, so the relative child has not read its start. It later runs from
  // 10 to 11, and 0.75 s of play is halfway: 10.5.
  x = 10.0f;
  Play(0.5);
  EXPECT_FLOAT_EQ(x, 10.5f);
  Play(0.25);
  EXPECT_EQ(x, 11.0f);
}

}  // namespace
