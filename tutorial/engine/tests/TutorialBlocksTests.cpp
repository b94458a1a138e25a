/*
 * Tests the building blocks that steps are made of: the delay trigger, the tap, timeout and
 * combined completions, the composite highlight and the stored flags. The fixture supplies an
 * engine runtime, whose frames the tests step by hand so that unscaled time moves predictably, and
 * a StepRuntime that is passed to the blocks as the engine would pass it. Callbacks only set flags
 * or counters, which the tests compare with the elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "tutorial/engine/CompositeHighlight.h"
#include "tutorial/engine/Completions.h"
#include "tutorial/engine/DelayTrigger.h"
#include "tutorial/engine/PlayerPrefsTutorialFlags.h"
#include "tutorial/engine/tests/TutorialFakes.h"

namespace tutorial_test {
namespace {

constexpr double Frame = 1.0 / 60.0;

using TapSource = RecordingPresenter;

// Implements the presenter interface alone, without ITutorialTapSource, so that a tap completion
// has nothing to subscribe to.
class PlainPresenter : public ITutorialPresenter {
 public:
  void ShowHint(TutorialStep*, UiTarget) override {}
  void HideHint() override {}
  void ShowHand(TutorialStep*, bool, engine::Vector3, engine::Vector3, UiTarget) override {}
  void HideHand() override {}
  void ShowOverlay(TutorialOverlayMode, engine::Vector2, UiTarget, bool, engine::Vector3, engine::Vector3,
                   TransformList) override {}
  void HideOverlay() override {}
  void SetRaycastBlocked(bool, bool) override {}
};

class BlocksTest : public ::testing::Test {
 protected:
  // The echo setting is global, so the destructor turns it back on for tests outside this fixture.
  BlocksTest() { engine::Log::SetEchoToStderr(false); }
  ~BlocksTest() override { engine::Log::SetEchoToStderr(true); }

  // Steps frames until the flag is set; answers the unscaled time then (or -1).
  double StepUntil(const bool& flag, double maxSeconds) {
    // The flag is a reference, so a callback run by Step is seen on the next pass; the check after
    // the loop covers the last frame.
    for (double t = 0; t < maxSeconds; t += Frame) {
      if (flag) return engine::Time::UnscaledNowPrecise();
      runtime.Step(Frame);
    }
    return flag ? engine::Time::UnscaledNowPrecise() : -1.0;
  }

  engine::Runtime runtime;
  StepRuntime rt;
};

TEST_F(BlocksTest, DelayTriggerFiresInsideArmWithoutDelayAndRetriesAfterIt) {
  bool fired = false;
  DelayTrigger now(0.0f, [] { return true; });
  now.Arm(rt, engine::Action<>([&] { fired = true; }));
  // No frame has been stepped yet, so the call can only have come from inside Arm.
  EXPECT_TRUE(fired);

  // Negative delay counts as 0 and a tiny retry is raised to 0.05 s.
  DelayTrigger clamped(-3.0f, {}, 0.001f);
  EXPECT_EQ(clamped.Seconds(), 0.0f);
  EXPECT_FLOAT_EQ(clamped.RetrySeconds(), 0.05f);

  fired = false;
  bool ready = false;
  int asked = 0;
  DelayTrigger later(1.0f, [&] {
    ++asked;
    return ready;
  });
  const double start = engine::Time::UnscaledNowPrecise();
  later.Arm(rt, engine::Action<>([&] { fired = true; }));
  // Stops at the third question, or after 180 frames (3 s) if the trigger never asks that often.
  for (int i = 0; i < 60 * 3 && asked < 3; ++i) runtime.Step(Frame);
  ASSERT_EQ(asked, 3);  // at 1 s, 1.2 s, 1.4 s
  EXPECT_FALSE(fired);
  ready = true;
  const double at = StepUntil(fired, 2.0) - start;
  // 1 s + 3 x 0.2 s; each new delayed call starts in the frame after it was made.
  EXPECT_GE(at, 1.6 - 1e-6);
  // Allows 4.5 frames, or 0.075 s, of lateness, so the accepted range is about 1.6 s to 1.675 s.
  EXPECT_LE(at, 1.6 + 4.5 * Frame);
  EXPECT_EQ(asked, 4);
}

TEST_F(BlocksTest, DisarmedTriggerNeverFires) {
  bool fired = false;
  DelayTrigger t(0.2f);
  t.Arm(rt, engine::Action<>([&] { fired = true; }));
  t.Disarm();
  runtime.StepSeconds(1.0);
  EXPECT_FALSE(fired);
}

TEST_F(BlocksTest, AnyOfTapAndTimeoutCompletesOnTheFirstThatCounts) {
  struct Case {
    double tapAt;  // < 0: no tap
    double doneNear;
  };
  // The tap completion is built with 0.6 s: a tap at 0.3 s comes too early and leaves the end to
  // the 8 s timeout, a tap at 0.7 s completes at once, and without a tap the timeout decides.
  for (const Case c : {Case{0.3, 8.0}, Case{0.7, 0.7}, Case{-1.0, 8.0}}) {
    SCOPED_TRACE(c.tapAt);
    TapSource source;
    rt.Presenter = &source;
    auto timeout = std::make_shared<TimeoutCompletion>(8.0f);
    // The null entry checks that the combination tolerates an empty part.
    AnyCompletion any({std::make_shared<OverlayTapCompletion>(0.6f), nullptr, timeout});
    int done = 0;
    const double start = engine::Time::UnscaledNowPrecise();
    any.Begin(rt, engine::Action<>([&] { ++done; }));
    double doneAt = -1;
    bool tapped = false;
    // Runs 10 s, past the timeout, so that in the 0.7 s case a second completion at 8 s would
    // raise done to 2.
    for (int i = 0; i < 60 * 10; ++i) {
      runtime.Step(Frame);
      const double t = engine::Time::UnscaledNowPrecise() - start;
      if (c.tapAt >= 0 && !tapped && t >= c.tapAt) {
        tapped = true;
        source.tapped.Invoke(engine::Vector2(1, 1));
      }
      if (done && doneAt < 0) doneAt = t;
    }
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt, c.doneNear, 2.5 * Frame);
    EXPECT_EQ(source.tapped.Count(), 0u) << "the tap completion unsubscribed";
    // The source dies with this pass of the loop while rt lives on, so the pointer must not stay
    // behind.
    rt.Presenter = nullptr;
  }
}

TEST_F(BlocksTest, TapCompletionWithoutTapSourceCompletesAtOnceAndZeroTimeoutNever) {
  engine::LogCapture capture;
  PlainPresenter plain;
  rt.Presenter = &plain;
  int done = 0;
  OverlayTapCompletion tap(5.0f);
  tap.Begin(rt, engine::Action<>([&] { ++done; }));
  // The 5 s given to the completion have not begun to pass, which shows that the missing tap
  // source skips the wait.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "[Tutorial] Presenter không có ITutorialTapSource — step 'chạm để tiếp tục' tự xong."));

  TimeoutCompletion never(0.0f);
  never.Begin(rt, engine::Action<>([&] { ++done; }));
  runtime.StepSeconds(2.0);
  // The count is still the 1 from the tap completion, so the zero timeout added nothing in 2 s.
  EXPECT_EQ(done, 1);
}

TEST_F(BlocksTest, CompositeKeepsTheFirstUiTargetAndAccumulatesHoles) {
  engine::Object& a = engine::Object::Create("a");
  engine::Object& b = engine::Object::Create("b");
  auto& ra = a.AddComponent<engine::UiRect>();
  auto& rb = b.AddComponent<engine::UiRect>();
  struct SetTarget : IHighlightTargetProvider {
    UiTarget target;
    int clears = 0;
    void Apply(StepRuntime& r) override {
      // Overwrites the target unconditionally, so the first one can survive only if the composite
      // preserves it.
      r.UITarget = target;
      r.Focus.push_back(TutorialFocus::Circle(engine::Rect(0, 0, 1, 1), false, 0));
    }
    void Clear() override { ++clears; }
  };
  auto first = std::make_shared<SetTarget>();
  first->target = engine::HandleOf(ra);
  auto second = std::make_shared<SetTarget>();
  second->target = engine::HandleOf(rb);
  CompositeHighlight composite({first, nullptr, second});
  composite.Apply(rt);
  EXPECT_EQ(rt.UITarget, first->target);
  ASSERT_EQ(rt.Focus.size(), 2u);
  EXPECT_EQ(rt.Focus[0].Scale, 1.0f) << "a scale of 0 reads 1";
  composite.Clear();
  EXPECT_EQ(first->clears + second->clears, 2);
}

TEST_F(BlocksTest, StoredFlagsCacheReadsAndWriteThrough) {
  // Keeps the test away from the preferences really stored on the machine.
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  PlayerPrefsTutorialFlags flags("qv.tut.");
  EXPECT_FALSE(flags.WasShown("fire_cannon"));
  EXPECT_FALSE(flags.WasShown(""));
  flags.MarkShown("fire_cannon");
  EXPECT_TRUE(flags.WasShown("fire_cannon"));
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1);
  EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges()) << "saved at once";

  // Written past the flags object, under an id it has not read before, so no cached answer can
  // hide the value.
  engine::StoredPreferences::SetInt("qv.tut.other", 2);
  EXPECT_FALSE(flags.WasShown("other")) << "only 1 means shown";

  const std::vector<std::string> ids{"fire_cannon"};
  flags.ResetAll(&ids);
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.tut.fire_cannon"));
  // The id was cached as shown above, so this also proves that ResetAll corrects the cache and not
  // just the store.
  EXPECT_FALSE(flags.WasShown("fire_cannon"));
  const std::vector<std::string> none;
  // An empty list and a null list must both be accepted; these two calls only need to return.
  flags.ResetAll(&none);
  flags.ResetAll(nullptr);

  PlayerPrefsTutorialFlags unprefixed("");
  unprefixed.MarkShown("x");
  EXPECT_EQ(engine::StoredPreferences::GetInt("tut.x"), 1);
}

}  // namespace
}  // namespace tutorial_test
