/*
 * Drives single tweens through a real Runtime, one Step at a time, and checks values, callbacks
 * and handle state against times worked out by hand. The fixture's FloatTo writes into a member
 * and counts the writes, so a test can tell a tween that has stopped from one that keeps writing
 * the same value. Later groups cover ends caused by destroyed, deactivated or disabled owners,
 * rotation paths, and punch and shake. The last tests use no fixture, because they need to run
 * without a runtime or to outlive one. Exceptions thrown by callbacks and setters are read back
 * from the log capture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tweens.h"

namespace {

using engine::BindMode;
using engine::Ease;
using engine::LoopMode;
using engine::Object;
using engine::Quaternion;
using engine::RotateMode;
using engine::Runtime;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// Frames of exactly representable length keep the expected values exact.
constexpr double Frame = 0.125;

// Members are destroyed in reverse order: value and writes first, then the runtime, then the log
// capture. Tweens left running at the end of a test must therefore be dropped without another
// write.
class TweenTest : public ::testing::Test {
 protected:
  // Leaves the default ease in place; tests that expect the value to follow time add Ease::Linear
  // themselves. The lambdas capture the fixture, not a copy of value, so a test may change value
  // between frames.
  Tween FloatTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; ++writes; }, end, duration);
  }
  // Rounds to whole frames, so times should be multiples of 0.125 s.
  void Play(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Frame));
    for (int i = 0; i < frames; ++i) rt.Step(Frame);
  }

  engine::LogCapture log;
  Runtime rt;
  float value = 0.0f;
  int writes = 0;
};

TEST_F(TweenTest, DefaultEaseRunsToTheEndAndEnds) {
  Tween t = FloatTo(1.0f, 1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());
  Play(0.5);
  // OutQuad at 0.5 gives 0.75, so a tween that ran linearly would fail here.
  EXPECT_FLOAT_EQ(value, engine::EvaluateEase(engine::DefaultEase, 0.5f));
  Play(0.5);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  // value alone could not show a finished tween that kept writing 1, so the write count is
  // compared.
  const int before = writes;
  Play(0.5);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FirstMoveIsInTheNextTweensPhaseWithThatFramesDelta) {
  FloatTo(1.0f, 1.0f).WithEase(Ease::Linear);
  // Creating the tween must not call the setter. The first step then counts its whole delta: 0.125
  // of one second.
  EXPECT_EQ(writes, 0);
  rt.Step(Frame);
  EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, CustomCurvesShapeTheProgress) {
  // An overshooting curve asset: 1.2 at the middle, 1 at the end.
  const engine::Curve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  FloatTo(10.0f, 1.0f).WithEase(curve);
  float halfway = 0.0f;
  // At 0.5 the step function already returns 1, so halfway jumps to its end there.
  Tweens::To([&] { return halfway; }, [&](float v) { halfway = v; }, 1.0f, 1.0f).WithEase([](float t) {
    return t < 0.5f ? 0.0f : 1.0f;  // a step
  });
  Play(0.5);
  // The blend does not clamp the curve: 1.2 * 10 gives 12, past the end value, before coming back
  // to 10.
  EXPECT_FLOAT_EQ(value, 12.0f);
  EXPECT_EQ(halfway, 1.0f);
  Play(0.5);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, IntTweensRoundToTheNearest) {
  int coins = 0;
  Tweens::To([&] { return coins; }, [&](int c) { coins = c; }, 10, 1.0f).WithEase(Ease::Linear);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    rt.Step(Frame);
    seen.push_back(coins);
  }
  // 1.25 -> 1, 2.5 -> 3 (halves away from zero), 3.75 -> 4 ...
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10}));
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  Tween t = FloatTo(10.0f, 1.0f).WithEase(Ease::Linear).WithDelay(0.5f);
  bool startedEarly = false;
  // WhenStarted has to run after the delay, when value is already 4; running at creation or during
  // the delay would see 0 and set the flag.
  t.WhenStarted([&] { startedEarly = value != 4.0f; });
  Play(0.25);
  EXPECT_EQ(writes, 0);
  value = 4.0f;  // changed during the delay: the tween starts from here
  // Play has now reached exactly 0.5 s, the end of the delay: the tween has started but with no
  // progress, so value is still 4.
  Play(0.25);
  EXPECT_FALSE(startedEarly);
  EXPECT_FLOAT_EQ(value, 4.0f);
  // Half of the way from 4 to 10 is 7; a start taken at creation would give 5.
  Play(0.5);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 2.0f;
  // The offset is applied once: 2 + 3 = 5 is the end of both loops. If loops accumulated, the
  // second one would be at 6.5 halfway, not 3.5.
  FloatTo(3.0f, 0.5f).Relative().Repeat(2, LoopMode::Restart).WithEase(Ease::Linear);
  Play(0.25);
  EXPECT_FLOAT_EQ(value, 3.5f);
  Play(0.5);  // second loop restarts from the same start
  EXPECT_FLOAT_EQ(value, 3.5f);
  Play(0.25);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

// name becomes the test's suffix, so it must be unique in the table and valid in a test name. at
// is total play time over loops of 1 s, so its whole part is the number of finished loops.
struct LoopCase {
  const char* name;
  int loops;
  LoopMode mode;
  double at;
  float expected;
  bool active;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValueAndStateAtATime) {
  const LoopCase& c = GetParam();
  Tween t = FloatTo(1.0f, 1.0f).WithEase(Ease::Linear).Repeat(c.loops, c.mode);
  Play(c.at);
  EXPECT_FLOAT_EQ(value, c.expected);
  EXPECT_EQ(t.IsActive(), c.active);
}

// ForeverYoyo at 9.25: nine legs are done, so the tenth runs backwards and the value is 1 - 0.25 =
// 0.75. With a finite count the last leg decides the resting value: two yoyo legs stop at 0, three
// at 1. Some cases play past the end to show that the value stays.
INSTANTIATE_TEST_SUITE_P(
    Tweens, LoopTest,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopMode::Restart, 1.25, 0.25f, true},
                      LoopCase{"RestartEndsAtEnd", 2, LoopMode::Restart, 2.0, 1.0f, false},
                      LoopCase{"YoyoComesBack", 2, LoopMode::Yoyo, 1.25, 0.75f, true},
                      LoopCase{"YoyoEvenEndsAtStart", 2, LoopMode::Yoyo, 2.5, 0.0f, false},
                      LoopCase{"YoyoOddEndsAtEnd", 3, LoopMode::Yoyo, 3.0, 1.0f, false},
                      LoopCase{"ForeverRestart", Tween::Forever, LoopMode::Restart, 10.25, 0.25f, true},
                      LoopCase{"ForeverYoyo", Tween::Forever, LoopMode::Yoyo, 9.25, 0.75f, true},
                      LoopCase{"ZeroMeansOnce", 0, LoopMode::Yoyo, 1.5, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TimeScaleZeroFreezesScaledButNotUnscaledTweens) {
  float real = 0.0f;
  Tween scaled = FloatTo(1.0f, 1.0f).WithEase(Ease::Linear);
  Tween unscaled = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                       .WithEase(Ease::Linear)
                       .Unscaled();
  // Half a second at scale 0 adds nothing to the scaled tween, and half a second at scale 0.5 then
  // adds 0.25. The unscaled one gets the full second and ends.
  engine::Time::SetTimeScale(0.0f);
  Play(0.5);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  engine::Time::SetTimeScale(0.5f);
  Play(0.5);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, OwnTimeScaleSpeedsUpOneTween) {
  // The factor applies to this tween's clock: 0.25 s of frames count as 0.5 s, so a one-second
  // tween is over after 0.5 s.
  Tween t = FloatTo(1.0f, 1.0f).WithEase(Ease::Linear).WithTimeScale(2.0f);
  Play(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Play(0.25);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksFireInLifeOrder) {
  std::vector<std::string> events;
  FloatTo(1.0f, 0.25f)
      .WithDelay(0.125f)
      .WhenStarted([&] { events.push_back("start " + std::to_string(value)); })
      .WhenUpdated([&] { events.push_back("update"); })
      .WhenCompleted([&] { events.push_back("complete"); })
      .WhenKilled([&] { events.push_back("kill"); });
  Play(1.0);
  // The frames at 0.125, 0.25 and 0.375 s give three updates, since the frame that ends the delay
  // already counts as one with no progress. The start callback precedes the first write, so it
  // prints the untouched 0.
  EXPECT_EQ(events, (std::vector<std::string>{"start 0.000000", "update", "update", "update", "complete", "kill"}));
}

// complete is passed to Kill and is also the expected IsComplete. events lists what must fire, in
// order: a completing kill reports completion first and the kill after it.
struct KillCase {
  const char* name;
  bool complete;
  float value;
  std::vector<std::string> events;
};

class KillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, StopsWhereItStandsOrJumpsToTheEnd) {
  const KillCase& c = GetParam();
  std::vector<std::string> events;
  Tween t = FloatTo(1.0f, 1.0f)
                .WithEase(Ease::Linear)
                .WhenCompleted([&] { events.push_back("complete"); })
                .WhenKilled([&] { events.push_back("kill"); });
  Play(0.5);
  t.Kill(c.complete);
  // Callbacks must not fire twice, which the comparison of events below would show.
  t.Kill(c.complete);  // a second kill changes nothing
  EXPECT_FLOAT_EQ(value, c.value);
  EXPECT_EQ(events, c.events);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(t.IsComplete(), c.complete);
  Play(1.0);
  EXPECT_FLOAT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Tweens, KillTest,
                         ::testing::Values(KillCase{"WithoutCompleting", false, 0.5f, {"kill"}},
                                           KillCase{"Completing", true, 1.0f, {"complete", "kill"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfItsLoop) {
  Tween t = FloatTo(1.0f, 1.0f).WithEase(Ease::Linear).Repeat(Tween::Forever, LoopMode::Yoyo);
  Play(1.25);  // second leg, on its way back
  // An endless tween has no final loop, so completion uses the end of the current leg. The second
  // yoyo leg heads back, which makes that end 0.
  t.Complete();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteFromItsOwnCallbackCompletesOnce) {
  int completed = 0;
  Tween t = FloatTo(1.0f, 1.0f).WithEase(Ease::Linear);
  t.WhenUpdated([&] {
     // First true on the second frame, at 0.25. Complete then runs while the tween is still inside
     // its own update, so the outer update must notice the end and not complete it again.
     if (value > 0.2f) t.Complete();
   }).WhenCompleted([&] { ++completed; });
  Play(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EmptyHandleAnswersFalseAndIgnoresCalls) {
  Tween t;
  // The setters on an empty handle still have to return something chainable, or the calls further
  // along would have no object to work on.
  t.WithEase(Ease::InQuad).WithDelay(1).Repeat(3).Kill(true);
  t.Complete();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FALSE(t.IsComplete());
  EXPECT_FALSE(static_cast<bool>(t));
  EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  FloatTo(1.0f, 0.5f).WhenUpdated([] { throw std::runtime_error("boom"); });
  Play(0.5);
  EXPECT_EQ(value, 1.0f);
  // Half a second is four frames with one update each, and each throw is logged once without
  // stopping the tween.
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 4u);
}

TEST_F(TweenTest, ThrowingSetterEndsTheTween) {
  Tween t = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
  Play(0.5);
  EXPECT_FALSE(t.IsActive());
  // Unlike a throwing callback, a throwing setter ends the tween: four frames were played but just
  // the first one logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tweens::After(0.5f, [&] { ++calls; });
  Play(0.375);
  EXPECT_EQ(calls, 0);
  Play(0.125);
  EXPECT_EQ(calls, 1);
  Play(1.0);
  EXPECT_EQ(calls, 1);

  engine::Time::SetTimeScale(0.0f);
  Tweens::After(0.25f, [&] { ++calls; });
  Tweens::After(0.25f, [&] { calls += 10; }).Unscaled();
  Play(0.5);
  // The earlier call left 1 and the unscaled one adds 10. The scaled one would make it 12, but its
  // delay stands still at scale 0.
  EXPECT_EQ(calls, 11);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Object& a = Object::Create("a");
  Object& b = Object::Create("b");
  Tween moveA = Tweens::Move(a.Transform(), {1, 0, 0}, 1.0f);
  Tween scaleA = Tweens::ScaleTo(a.Transform(), 2.0f, 1.0f);
  Tween moveB = Tweens::Move(b.Transform(), {1, 0, 0}, 1.0f);
  int killed = 0;
  // WithTarget puts a tween that does not touch the transform under the same key. Targets are
  // compared by address, so the same transform must be passed to Kill.
  Tween tagged = FloatTo(1.0f, 1.0f).WithTarget(&a.Transform()).WhenKilled([&] { ++killed; });
  EXPECT_EQ(Tweens::Kill(&a.Transform()), 3);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  EXPECT_EQ(Tweens::Kill(&a.Transform()), 0);
  // Only moveB is left. Completing it, not merely killing it, is what puts b at its end position
  // below.
  EXPECT_EQ(Tweens::KillAll(true), 1);
  EXPECT_EQ(b.Transform().position(), Vector3(1, 0, 0));
}

// --- bindings and destroyed objects ---------------------------------------------------------

TEST_F(TweenTest, ShortcutTweenOnADestroyedObjectIsKilled) {
  // The shortcut binds the tween to the transform's object by itself; no BindTo is needed. Such an
  // end counts as a kill, not as a completion.
  Object& o = Object::Create("mover");
  int killed = 0;
  Tween t = Tweens::Move(o.Transform(), {10, 0, 0}, 1.0f).WhenKilled([&] { ++killed; });
  Play(0.25);
  Object::Destroy(o);
  rt.Step(Frame);  // the destroy runs at the end of this frame; the tween ends with it
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
  EXPECT_EQ(killed, 1);
  Play(1.0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShortcutTweenSurvivesNothingOfAnImmediatelyDestroyedObject) {
  Object& o = Object::Create("mover");
  Tween t = Tweens::ScaleTo(o.Transform(), 3.0f, 1.0f);
  Play(0.25);
  // The transform is gone before the next Tweens phase, so the tween has to learn of it before it
  // calls its getter or setter.
  Object::DestroyImmediate(o);
  Play(0.5);  // ASan would catch a write into the freed transform
  EXPECT_FALSE(t.IsActive());
}

// bindComponent chooses between binding to the Probe and to the object that carries it. In both
// cases the test then destroys or deactivates the object, not the component.
struct BindCase {
  const char* name;
  BindMode mode;
  bool bindComponent;
  bool destroy;     // else deactivate
  bool survives;
};

// Has no behaviour; it gives BindTo a component to watch.
struct Probe : engine::Component {};

class BindTest : public TweenTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindTest, EndsWithItsObject) {
  const BindCase& c = GetParam();
  Object& owner = Object::Create("owner");
  Probe& probe = owner.AddComponent<Probe>();
  int killed = 0;
  // Two seconds is far longer than the test plays, so an inactive handle can only mean that the
  // binding ended it.
  Tween t = FloatTo(1.0f, 2.0f).WhenKilled([&] { ++killed; });
  if (c.bindComponent) {
    t.BindTo(probe, c.mode);
  } else {
    t.BindTo(owner, c.mode);
  }
  Play(0.25);
  const int writesBefore = writes;
  if (c.destroy) {
    Object::Destroy(owner);
  } else {
    owner.SetActive(false);
  }
  rt.Step(Frame);
  EXPECT_EQ(t.IsActive(), c.survives);
  EXPECT_EQ(killed, c.survives ? 0 : 1);
  if (!c.survives) {
    EXPECT_EQ(writes, writesBefore);  // killed before it wrote again
  }
}

// Deactivation leaves a KillOnDestroy tween alone and ends a KillOnDisable one, whether bound to
// the object or to its component; destruction ends the tween in both bindings tested.
INSTANTIATE_TEST_SUITE_P(
    Tweens, BindTest,
    ::testing::Values(BindCase{"ObjectDestroyed", BindMode::KillOnDestroy, false, true, false},
                      BindCase{"ObjectDeactivatedKeepsIt", BindMode::KillOnDestroy, false, false, true},
                      BindCase{"ObjectDeactivatedOnDisable", BindMode::KillOnDisable, false, false, false},
                      BindCase{"ComponentDestroyed", BindMode::KillOnDestroy, true, true, false},
                      BindCase{"ComponentDeactivatedOnDisable", BindMode::KillOnDisable, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DestroyRequestedEarlierInTheFrameStopsWritesAtOnce) {
  Object& o = Object::Create("o");
  Tween t = FloatTo(1.0f, 1.0f).BindTo(o);
  Play(0.25);
  const int before = writes;
  Object::Destroy(o);  // requested before the Tweens phase of the next frame
  rt.Step(Frame);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DisabledComponentKillsOnlyWithKillOnDisable) {
  Object& o = Object::Create("o");
  Probe& p = o.AddComponent<Probe>();
  Tween keep = FloatTo(1.0f, 1.0f).BindTo(p);
  Tween drop = FloatTo(1.0f, 1.0f).BindTo(p, BindMode::KillOnDisable);
  // The object itself stays active, so this covers the component's own enabled flag, apart from
  // the deactivation cases above. Both tweens write the same value, which is why the handles are
  // checked and not the value.
  p.SetEnabled(false);
  rt.Step(Frame);
  EXPECT_TRUE(keep.IsActive());
  EXPECT_FALSE(drop.IsActive());
}

// --- rotations --------------------------------------------------------------------------------

struct RotateCase {
  const char* name;
  float startZ;
  float endZ;
  RotateMode mode;
  bool relative;
  double at;  // of a 1 s linear tween
  float expectedZ;
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, FollowsTheChosenPath) {
  const RotateCase& c = GetParam();
  Object& o = Object::Create("spinner");
  o.Transform().SetLocalEulerAngles({0, 0, c.startZ});
  Tween t = Tweens::RotateLocal(o.Transform(), {0, 0, c.endZ}, 1.0f, c.mode).WithEase(Ease::Linear).Relative(c.relative);
  Play(c.at);
  const Quaternion expected = Quaternion::Euler(0, 0, c.expectedZ);
  // q and -q are the same rotation, hence the absolute value. Comparing quaternions also avoids
  // telling 0 from 360 degrees; a dot above 0.99999 allows about half a degree of error.
  const float dot = std::abs(glm::dot(static_cast<glm::quat>(o.Transform().localRotation()), static_cast<glm::quat>(expected)));
  EXPECT_GT(dot, 0.99999f) << "z is " << o.Transform().localEulerAngles().z;
}

// Shortest from 350 to 10 turns +20, so halfway is 360, the same as 0. LiteralFromWrappedStart
// shows the start being taken as -10: from there to 370 is 380 degrees, and half of that ends at
// 180; at 0.875 it is -10 + 332.5 = 322.5. RelativeBeyond adds 540 to 90, which gives 360 halfway
// and 630, or 270, at the end.
INSTANTIATE_TEST_SUITE_P(
    Tweens, RotateTest,
    ::testing::Values(RotateCase{"ShortestCrossesZero", 350, 10, RotateMode::Shortest, false, 0.5, 0},
                      RotateCase{"ShortestBackwards", 10, 350, RotateMode::Shortest, false, 0.25, 5},
                      RotateCase{"LiteralFromWrappedStart", 350, 370, RotateMode::Beyond360, false, 0.5, 180},
                      RotateCase{"LiteralNearEnd", 350, 370, RotateMode::Beyond360, false, 0.875, 322.5f},
                      RotateCase{"TwoTurnsQuarter", 0, 720, RotateMode::Beyond360, false, 0.25, 180},
                      RotateCase{"TwoTurnsHalf", 0, 720, RotateMode::Beyond360, false, 0.5, 0},
                      RotateCase{"TwoTurnsThreeEighths", 0, 720, RotateMode::Beyond360, false, 0.375, 270},
                      RotateCase{"RelativeBeyond", 90, 540, RotateMode::Beyond360, true, 0.5, 0},
                      RotateCase{"RelativeEnd", 90, 540, RotateMode::Beyond360, true, 1.0, 270}),
    [](const auto& info) { return std::string(info.param.name); });

// --- punch and shake --------------------------------------------------------------------------

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToTheStart) {
  Object& o = Object::Create("label");
  o.Transform().SetLocalScale({1, 1, 1});
  Tween t = Tweens::PunchScale(o.Transform(), {0.5f, 0.5f, 0.5f}, 1.0f, 4, 0.0f);
  float high = 1.0f, low = 1.0f;
  // 64 steps of 1/64 s make exactly the one second of the punch. Finer frames than Frame are used
  // so that the peaks of the four swings are not stepped over.
  for (int i = 0; i < 64; ++i) {
    rt.Step(1.0 / 64);
    high = std::max(high, o.Transform().localScale().x);
    low = std::min(low, o.Transform().localScale().x);
  }
  // The full displacement would reach 1.5; 1.3 leaves room for swings that decay and for peaks
  // falling between samples.
  EXPECT_GT(high, 1.3f);
  EXPECT_EQ(low, 1.0f);  // elasticity 0: never past the start
  EXPECT_EQ(o.Transform().localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PunchWithElasticitySwingsPastTheStart) {
  Vector2 p(5, 5);
  Tweens::Punch([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2(2, 0), 1.0f, 3, 1.0f);
  float low = 5.0f;
  for (int i = 0; i < 64; ++i) {
    rt.Step(1.0 / 64);
    low = std::min(low, p.x);
  }
  // Going below 4 means swinging back by more than half of the strength of 2, on the far side of
  // the start at 5.
  EXPECT_LT(low, 4.0f);
  EXPECT_EQ(p, Vector2(5, 5));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsAtTheStart) {
  Vector3 p(1, 2, 3);
  bool outside = false, offAxis = false, moved = false;
  // With strength on x alone and no randomness, y and z must keep their exact start values, so
  // offAxis compares without a tolerance.
  Tweens::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 0.5f, Vector3(0.5f, 0, 0), 20, 0.0f);
  for (int i = 0; i < 32; ++i) {
    rt.Step(1.0 / 64);
    // The small slack covers float rounding in start plus offset. The flags gather over the whole
    // shake and are checked once at the end.
    outside = outside || std::abs(p.x - 1.0f) > 0.5f + 1e-5f;
    offAxis = offAxis || p.y != 2.0f || p.z != 3.0f;
    moved = moved || std::abs(p.x - 1.0f) > 0.2f;
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(outside);
  EXPECT_FALSE(offAxis);  // randomness 0: straight back and forth along the strength
  EXPECT_EQ(p, Vector3(1, 2, 3));
}

TEST_F(TweenTest, ShakeSnapsAndRepeatsAcrossRuntimes) {
  // Eight steps of 1/16 s are exactly the shake's 0.5 s. It has to finish inside the lambda, since
  // its getter and setter refer to the local p.
  auto record = [](Runtime& runtime) {
    Vector2 p(100, 100);
    std::vector<Vector2> path;
    Tweens::Shake([&] { return p; }, [&](Vector2 v) { p = v; }, 0.5f, Vector2(12, 12), 10, 90.0f, true);
    for (int i = 0; i < 8; ++i) {
      runtime.Step(1.0 / 16);
      path.push_back(p);
    }
    return path;
  };
  const std::vector<Vector2> first = record(rt);
  std::vector<Vector2> second;
  {
    // Shake takes no runtime argument and uses the current one, so this inner runtime must become
    // current while it lives; otherwise stepping it would not move p.
    Runtime other;
    second = record(other);
  }
  // Equal paths need the random sequence to begin the same way in a fresh runtime. For the same
  // reason record(rt) has to be the first shake made on rt.
  EXPECT_EQ(first, second);
  bool moved = false;
  for (const Vector2& v : first) {
    EXPECT_EQ(v.x, std::round(v.x));
    EXPECT_EQ(v.y, std::round(v.y));
    moved = moved || v != Vector2(100, 100);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(first.back(), Vector2(100, 100));
}

// A plain TEST, because the fixture would create a runtime. Queries and kills tolerate its
// absence, while creating a tween has nowhere to put it and throws.
TEST(TweensWithoutRuntime, QueriesAnswerZeroAndCreatingThrows) {
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::KillAll(), 0);
  float v = 0;
  EXPECT_THROW(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f), std::logic_error);
}

TEST(TweensWithoutRuntime, HandlesOutliveTheirRuntime) {
  Tween t;
  // Declared outside the inner scope so that it can still be read after the runtime is gone.
  bool killed = false;
  {
    Runtime rt;
    float v = 0;
    t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).WhenKilled([&] { killed = true; });
    rt.Step(Frame);
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(killed);  // dropped with the runtime, without callbacks
  // Killing through the leftover handle must be a quiet no-op.
  t.Kill();
}

}  // namespace
