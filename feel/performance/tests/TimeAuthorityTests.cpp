/*
 * Checks the object that owns the engine's time scale, fixed step and maximum frame time. A base
 * step and a step limit are clamped at creation; from then on the fixed step follows the scale,
 * and the maximum frame time is the base step times the limit. Suspension and pause requests both
 * block scale changes, and ResetScale ends either one. The default instance and the captured boot
 * step are kept per runtime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "feel/performance/TimeAuthority.h"

namespace {

using engine::Time;
using Quorvel::Performance::TimeAuthority;

// The default instance and boot step are dropped before and after each test, so no test starts
// from those of another.
class TimeAuthorityTest : public ::testing::Test {
 protected:
  TimeAuthorityTest() { TimeAuthority::ResetStatics(); }
  ~TimeAuthorityTest() override { TimeAuthority::ResetStatics(); }
  engine::Runtime rt;
};

TEST_F(TimeAuthorityTest, InstallClampsAndWritesTheSteps) {
  struct Case {
    float base;
    int steps;
    float wantBase;
    int wantSteps;
    float wantMax;
  } cases[] = {{0.001f, 20, 0.005f, 8, 0.04f}, {0.2f, 0, 0.05f, 1, 0.05f}, {0.02f, 3, 0.02f, 3, 0.06f}};
  // The base is held to 0.005–0.05 s and the steps to 1–8. The maximum uses the clamped values:
  // 0.001 s with 20 steps becomes 0.005 × 8 = 0.04 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const auto time = TimeAuthority::Install(c.base, c.steps);
    EXPECT_FLOAT_EQ(time->BaseFixedDelta(), c.wantBase);
    EXPECT_EQ(time->MaxStepsPerFrame(), c.wantSteps);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), c.wantMax);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.wantBase);
    EXPECT_EQ(TimeAuthority::Default(), time) << "the installed instance is the default";
  }
}

TEST_F(TimeAuthorityTest, ScalesAreClampedAndTheStepFollows) {
  TimeAuthority time(0.02f, 3);
  struct Case {
    float scale;
    bool follows;
    float wantScale;
    float wantStep;
  } cases[] = {
      {1.5f, true, 1.0f, 0.02f},     {-2.0f, true, 0.0f, 0.02f},    {0.0004f, true, 0.0004f, 0.02f},
      {0.001f, true, 0.001f, 0.002f}, {0.35f, true, 0.35f, 0.007f}, {0.05f, true, 0.05f, 0.002f},
      {0.35f, false, 0.35f, 0.02f},
  };
  // The step is base times scale, but at least 0.002 s: 0.02 × 0.35 gives 0.007, while 0.02 × 0.05
  // = 0.001 is raised to 0.002. A scale as close to zero as 0.0004 counts as a freeze and keeps
  // the base step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    time.SetStepFollowsScale(c.follows);
    time.SetScale(c.scale);
    EXPECT_FLOAT_EQ(time.Scale(), c.wantScale);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.wantScale);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.wantStep);
  }
}

TEST_F(TimeAuthorityTest, SuspendedIgnoresScalesUntilReset) {
  TimeAuthority time(0.02f, 3);
  time.SetScale(0.5f);
  time.SetSuspended(true);
  // Dropped, not stored for later: both the scale and the step of 0.01 s stay as they were.
  time.SetScale(0.1f);
  EXPECT_FLOAT_EQ(time.Scale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
  time.ResetScale();
  EXPECT_FALSE(time.Suspended());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.06f);
}

TEST_F(TimeAuthorityTest, TickRecomputesTheStepFromTheEnginesScale) {
  TimeAuthority time(0.02f, 3);
  Time::SetTimeScale(0.5f);  // someone else wrote it
  Time::SetMaximumDeltaTime(0.3f);
  // Tick goes by the scale found in the engine, not by its own: 0.02 × 0.5 gives 0.01 s. The
  // foreign maximum is replaced by 3 × 0.02 s.
  time.Tick();
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.06f);
  EXPECT_FLOAT_EQ(time.Scale(), 1.0f) << "its own scale is not touched";
}

// The steps are compared within the engine's tolerance: a value a hair off the one the
// authority would write is left as found, one further off is written over.
TEST_F(TimeAuthorityTest, TickLeavesAStepWithinToleranceAsFound) {
  struct Case {
    const char* name;
    float fixed;
    float max;
    bool kept;
  } cases[] = {{"exact", 0.01f, 0.06f, true},
               {"one step off", std::nextafter(0.01f, 1.0f), std::nextafter(0.06f, 0.0f), true},
               {"far off", 0.0101f, 0.0606f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeAuthority time(0.02f, 3);
    Time::SetTimeScale(0.5f);
    // Written after the authority is built, so that Tick finds exactly the values of this case.
    Time::SetFixedDeltaTime(c.fixed);
    Time::SetMaximumDeltaTime(c.max);
    time.Tick();
    // Compared exactly on purpose: EXPECT_FLOAT_EQ accepts neighbouring floats and could not tell
    // a kept value from a rewritten one.
    EXPECT_EQ(Time::FixedDeltaTime(), c.kept ? c.fixed : 0.01f);
    EXPECT_EQ(Time::MaximumDeltaTime(), c.kept ? c.max : 0.06f);
  }
}

TEST_F(TimeAuthorityTest, DefaultIsBuiltOnceFromTheBootStep) {
  Time::SetFixedDeltaTime(0.01f);
  // Takes the engine's fixed step of this moment, so it has to come after the step is set and
  // before the first call of Default, which builds the instance from it.
  TimeAuthority::CaptureBootStep();
  const auto first = TimeAuthority::Default();
  EXPECT_FLOAT_EQ(first->BaseFixedDelta(), 0.01f);
  EXPECT_EQ(first->MaxStepsPerFrame(), 3);
  EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.03f);
  EXPECT_EQ(TimeAuthority::Default(), first);
  TimeAuthority::ResetStatics();
  EXPECT_FLOAT_EQ(TimeAuthority::Default()->BaseFixedDelta(), 0.02f) << "nothing captured";
}

TEST_F(TimeAuthorityTest, ASecondRuntimeKeepsABootStepAndDefaultOfItsOwn) {
  Time::SetFixedDeltaTime(0.01f);
  TimeAuthority::CaptureBootStep();
  // The three steps differ, 0.03 s installed, 0.01 s captured and 0.02 s with nothing captured, so
  // each check below shows which source was used.
  const auto outer = TimeAuthority::Install(0.03f, 2);
  {
    engine::Runtime second;
    EXPECT_FLOAT_EQ(TimeAuthority::BootStep(), 0.02f) << "nothing captured in this runtime";
    const auto inner = TimeAuthority::Default();
    EXPECT_NE(inner, outer);
    EXPECT_FLOAT_EQ(inner->BaseFixedDelta(), 0.02f) << "built from its own boot step";
    TimeAuthority::ResetStatics();
  }
  EXPECT_EQ(TimeAuthority::Default(), outer) << "neither the inner default nor its reset reached the outer runtime";
  EXPECT_FLOAT_EQ(TimeAuthority::BootStep(), 0.01f);
}

TEST_F(TimeAuthorityTest, PauseRequestsFreezeAndPutBackTheScaleInForce) {
  TimeAuthority time(0.02f, 3);
  time.SetScale(0.35f);
  const int settings = time.RequestPause();
  // Each request gets its own ticket, and time runs again only when the last one is released.
  const int proximity = time.RequestPause();
  EXPECT_NE(settings, proximity);
  EXPECT_TRUE(time.IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << "a freeze keeps the base step";
  time.SetScale(1.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "writes wait while paused";
  time.ReleasePause(settings);
  // A plain counter would reach zero here and end the pause while the other ticket is still held.
  time.ReleasePause(settings);  // twice: nothing more
  EXPECT_TRUE(time.IsPaused());
  time.ReleasePause(proximity);
  EXPECT_FALSE(time.IsPaused());
  // The scale from before the first request comes back; the 1.0 set during the pause is not
  // applied afterwards.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.35f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.007f);

  const int stale = time.RequestPause();
  // A reset drops every open pause request, so the ticket above no longer stands for anything.
  time.ResetScale();
  EXPECT_FALSE(time.IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  time.SetScale(0.5f);
  time.ReleasePause(stale);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f) << "a ticket from before the reset does nothing";
}

}  // namespace
