/*
 * Ticks the time effects by hand in small steps and compares the scale with values worked out from
 * their curves. HitStopService combines a hit-stop, which freezes and then recovers, with slow
 * motion, which eases in, holds and eases out, and writes the result through the TimeAuthority to
 * the engine's time scale. Some tests drive the two channels directly to pin their merge rules.
 * The last test covers SlowMotionInterpolation, which switches rigid bodies to interpolation while
 * it is open and puts them back on Close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/director/HitStopService.h"
#include "feel/director/SlowMotionInterpolation.h"
#include "feel/performance/QualitySinks.h"
#include "feel/performance/TimeAuthority.h"

namespace {

using namespace Quorvel::Feel;
using Quorvel::Performance::PerformanceConfig;
using Quorvel::Performance::PerformanceTier;
using Quorvel::Performance::SlowMotionTierSink;
using Quorvel::Performance::TimeAuthority;

// Computes the expected eases independently of the code under test: 0.5 gives 0.5 and 0.75 gives
// 0.84375. The input is not clamped, so callers pass 0 to 1.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

class TimeServiceTest : public ::testing::Test {
 protected:
  // The authority keeps static state, so it is reset before and after each test. The members
  // already exist when this body runs and still exist when the destructor's body runs.
  TimeServiceTest() { TimeAuthority::ResetStatics(); }
  ~TimeServiceTest() override { TimeAuthority::ResetStatics(); }
  engine::Runtime rt;
  // The 0.02 is the base physics step that the expected fixed time steps are multiplied from.
  std::shared_ptr<TimeAuthority> time = std::make_shared<TimeAuthority>(0.02f, 3);
};

TEST_F(TimeServiceTest, AHitStopThenTheFinaleTraceTheTimeScale) {
  HitStopService service(0.06f, SlowMotionSettings::Default(), time, nullptr);
  std::vector<bool> edges;
  // Records each change of the slow-motion state, so a repeated or missing notice shows up in the
  // list.
  service.SlowMotionChanged() += [&](bool active) { edges.push_back(active); };
  service.Request(0.04f);
  struct Row {
    float expected;
    float step;
  };
  std::vector<Row> trace;
  // 0 for 0.04 s, then 1 − u² as u falls from 1 to 0 over 0.06 s.
  for (int i = 0; i < 4; ++i) trace.push_back({0.0f, 0.02f});
  for (int i = 1; i <= 6; ++i) {
    // After three of the six recovery ticks u is 0.5 and the scale 0.75. The curve leaves 0
    // quickly and flattens near 1.
    const float u = (6 - i) / 6.0f;
    trace.push_back({1 - u * u, 0.02f});
  }
  for (const Row& r : trace) {
    service.Tick(0.01f);
    EXPECT_NEAR(service.Scale(), r.expected, 1e-4f);
    // The service's own scale and the engine's are both checked, since Tick has to publish the
    // result as well as compute it.
    EXPECT_NEAR(engine::Time::TimeScale(), r.expected, 1e-4f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), r.step) << "a hit-stop alone keeps the base step";
  }
  // The finale: ease to 0.35 over 0.06 s, hold 0.4 s, ease back over 0.18 s.
  service.RequestSlowMotion(0.35f, 0.4f);
  // The run lasts 0.06 + 0.4 + 0.18 = 0.64 s, so 65 ticks end just after it.
  for (int i = 1; i <= 65; ++i) {
    service.Tick(0.01f);
    const float t = i * 0.01f;
    float want = 1.0f;
    if (t < 0.06f - 1e-5f) {
      // Halfway through the ease-in, at 0.03 s, the scale is 1 - 0.5 * 0.65 = 0.675.
      want = 1 + SmoothStep(t / 0.06f) * (0.35f - 1);
    } else if (t < 0.46f - 1e-5f) {
      want = 0.35f;
    } else if (t < 0.64f - 1e-5f) {
      want = 0.35f + SmoothStep((t - 0.46f) / 0.18f) * 0.65f;
    }
    ASSERT_NEAR(service.Scale(), want, 2e-3f) << t;
    if (service.SlowMotionActive()) {
      // In slow motion the physics step shrinks with the scale so that motion stays smooth: at
      // 0.35 it is 0.007 s. The factor does not go below 0.1.
      ASSERT_NEAR(engine::Time::FixedDeltaTime(), std::max(0.1f, service.Scale()) * 0.02f, 1e-5f) << t;
    }
  }
  EXPECT_FALSE(service.SlowMotionActive());
  EXPECT_FLOAT_EQ(service.Scale(), 1.0f);
  // One start and one end for the whole run; the hit-stop before it raises no notice.
  EXPECT_EQ(edges, (std::vector<bool>{true, false}));
}

TEST_F(TimeServiceTest, HitStopChannelRules) {
  HitStopChannel c(0.06f);
  c.Request(0.03f);
  // Holds do not add up: the freeze lasts 0.05 s, not 0.08 s, so it is still on after four ticks
  // and ends with the fifth.
  c.Request(0.05f);  // the longer hold wins
  for (int i = 0; i < 4; ++i) c.Advance(0.01f);
  EXPECT_TRUE(c.Holding());
  c.Advance(0.01f);
  EXPECT_FALSE(c.Holding());
  EXPECT_FLOAT_EQ(c.Scale(), 0.0f) << "the frame that ends the hold is still frozen";

  HitStopChannel big(0.06f);
  big.Request(0.04f);
  big.Advance(0.1f);  // overshoots by 0.06 s: nothing of the recovery is left
  EXPECT_FLOAT_EQ(big.Scale(), 0.0f);
  // The overshoot has already used up the 0.06 s recovery, so any further time brings the scale
  // straight to 1.
  big.Advance(0.01f);
  EXPECT_FLOAT_EQ(big.Scale(), 1.0f);
  EXPECT_FALSE(big.Active());

  HitStopChannel again(0.06f);
  again.Request(0.02f);
  again.Advance(0.02f);
  again.Advance(0.03f);  // halfway through the recovery
  // 0.03 s into a 0.06 s recovery u is 0.5, giving 1 - 0.25 = 0.75.
  EXPECT_NEAR(again.Scale(), 0.75f, 1e-5f);
  again.Request(0.02f);
  again.Advance(0.01f);
  EXPECT_FLOAT_EQ(again.Scale(), 0.0f) << "a request during recovery freezes again";
  again.Advance(0.01f);
  again.Advance(0.01f);
  // The second advance ended the new hold and the third is 0.01 s into a fresh recovery: u = 5/6,
  // scale about 0.306.
  EXPECT_NEAR(again.Scale(), 1 - (5.0f / 6) * (5.0f / 6), 1e-4f) << "and the recovery starts over";
  // No recovery length together with a zero time step is the case where a careless ratio would be
  // 0 / 0.
  HitStopChannel tiny(0.0f);
  tiny.Request(0.01f);
  tiny.Advance(0.01f);
  tiny.Advance(0.0f);
  EXPECT_TRUE(std::isfinite(tiny.Scale()));
}

TEST_F(TimeServiceTest, SlowMotionMergeExtendRestartAndRelease) {
  // Each step runs act if there is one, then advances, then compares, so wantScale is the value
  // after the advance. A null act just lets time pass.
  struct Step {
    const char* what;
    std::function<void(SlowMotionChannel&)> act;
    float advance;
    float wantScale;
    bool wantActive;
  };
  // Each run starts with a fresh channel. The Request arguments are depth, hold, ease-in and
  // ease-out.
  auto run = [](std::initializer_list<Step> steps) {
    SlowMotionChannel c;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      if (s.act) s.act(c);
      c.Advance(s.advance);
      // In the restart run the first request is 0.1 s into its 0.2 s ease-out, at 0.4 + 0.5 * 0.6
      // = 0.7. The new one eases from there, reaching 0.55 halfway. In the release run the scale
      // passes 0.65 at half the ease-out and about 0.89 at three quarters; a second release that
      // started the ease over would miss that value.
      EXPECT_NEAR(c.Scale(), s.wantScale, 1e-4f);
      EXPECT_EQ(c.Active(), s.wantActive);
    }
  };
  // Extend: 0.3 s asked 0.2 s into a 0.4 s hold (no eases) ends the hold 0.3 s later.
  run({{"start", [](auto& c) { c.Request(0.5f, 0.4f, 0, 0); }, 0.2f, 0.5f, true},
       {"extend", [](auto& c) { c.Request(0.5f, 0.3f, 0, 0); }, 0.29f, 0.5f, true},
       {"ends", nullptr, 0.02f, 1.0f, false}});
  // A shorter request changes nothing; a deeper one deepens at once.
  run({{"start", [](auto& c) { c.Request(0.5f, 0.4f, 0, 0); }, 0.2f, 0.5f, true},
       {"shorter", [](auto& c) { c.Request(0.5f, 0.1f, 0, 0); }, 0.15f, 0.5f, true},
       {"deeper", [](auto& c) { c.Request(0.2f, 0.01f, 0, 0); }, 0.01f, 0.2f, true},
       {"over at 0.4 s", nullptr, 0.05f, 1.0f, false}});
  // During the ease-out a request restarts the run from the current scale.
  run({{"start", [](auto& c) { c.Request(0.4f, 0.1f, 0, 0.2f); }, 0.2f, 0.4f + SmoothStep(0.5f) * 0.6f, true},
       {"restart", [](auto& c) { c.Request(0.4f, 0.1f, 0.1f, 0.2f); }, 0.05f,
        0.7f + SmoothStep(0.5f) * (0.4f - 0.7f), true}});
  // Release jumps to the ease-out from where it is; during the ease-out it does nothing.
  run({{"start", [](auto& c) { c.Request(0.3f, 1.0f, 0, 0.1f); }, 0.5f, 0.3f, true},
       {"release", [](auto& c) { c.Release(); }, 0.05f, 0.3f + SmoothStep(0.5f) * 0.7f, true},
       {"release again", [](auto& c) { c.Release(); }, 0.025f, 0.3f + SmoothStep(0.75f) * 0.7f, true},
       {"over", nullptr, 0.03f, 1.0f, false}});
  // Depths are clamped; no ease times never divide.
  run({{"too deep", [](auto& c) { c.Request(0.01f, 0.1f, 0, 0); }, 0.0f, SlowMotionChannel::MinDepth, true},
       {"holds at the floor", nullptr, 0.05f, SlowMotionChannel::MinDepth, true}});
}

TEST_F(TimeServiceTest, TheTierBudgetLimitsSlowMotion) {
  PerformanceConfig config;
  SlowMotionTierSink low;
  // The sink takes its limits from the Low profile: a scale floor of 0.6 and a hold factor that
  // turns 0.4 s into 0.24 s.
  low.Apply(PerformanceTier::Low, &config.Profile(PerformanceTier::Low));
  HitStopService service(0.06f, SlowMotionSettings::Default(), time, &low);
  service.RequestSlowMotion(0.35f, 0.4f);
  for (int i = 0; i < 10; ++i) service.Tick(0.01f);
  EXPECT_NEAR(service.Scale(), 0.6f, 1e-5f) << "Low keeps the scale at 0.6 or above";
  // The total is now 0.32 s, 0.02 s into the ease-out. With the full 0.4 s hold the scale would
  // still sit at 0.6.
  for (int i = 0; i < 22; ++i) service.Tick(0.01f);  // past 0.06 + 0.24 s
  EXPECT_GT(service.Scale(), 0.6f) << "and shortens the hold to 0.24 s";

  Quorvel::Performance::PerformanceTierProfile off;
  // A floor of 1 leaves no room to slow down, so the request is refused outright instead of
  // running at normal speed.
  off.slowMotionFloor = 1.0f;
  SlowMotionTierSink disabled;
  disabled.Apply(PerformanceTier::High, &off);
  HitStopService none(0.06f, SlowMotionSettings::Default(), time, &disabled);
  none.RequestSlowMotion(0.35f, 0.4f);
  HitStopService shallow(0.06f, time);
  // A depth this close to 1 is not worth a run, and a hold of 0 s has nothing to show; neither may
  // start slow motion.
  shallow.RequestSlowMotion(0.99f, 0.4f);
  shallow.RequestSlowMotion(0.5f, 0.0f);
  EXPECT_FALSE(none.SlowMotionActive());
  EXPECT_FALSE(shallow.SlowMotionActive());
}

TEST_F(TimeServiceTest, ABurstOfAHundredFinalesIsOneRun) {
  HitStopService service(0.06f, time);
  std::vector<bool> edges;
  service.SlowMotionChanged() += [&](bool a) { edges.push_back(a); };
  // All requests arrive before the first tick, so they meet a run that has just begun and merge
  // into it instead of queuing.
  for (int i = 0; i < 100; ++i) {
    service.RequestSlowMotion(0.35f, 0.4f);
    service.Request(0.04f);  // suppressed: slow motion is on
  }
  int ticks = 0;
  do {
    service.Tick(0.01f);
    // Also proves that the hit-stops were dropped, since a freeze would bring the scale to 0.
    ASSERT_GE(service.Scale(), 0.35f - 1e-5f);
  } while (service.SlowMotionActive() && ++ticks < 1000);
  EXPECT_LE(ticks, 65) << "one run of 0.06 + 0.4 + 0.18 s, not a hundred";
  EXPECT_EQ(edges, (std::vector<bool>{true, false}));
}

TEST_F(TimeServiceTest, HitStopsDuringSlowMotionFollowTheSuppressionRule) {
  // Both eases are 0, so the scale is at 0.5 from the first tick; the last argument turns
  // suppression of hit-stops on.
  HitStopService suppressed(0.06f, SlowMotionSettings(0, 0, true), time, nullptr);
  suppressed.RequestSlowMotion(0.5f, 1.0f);
  suppressed.Tick(0.01f);
  suppressed.Request(0.05f);
  suppressed.Tick(0.01f);
  EXPECT_FALSE(suppressed.IsFrozen());
  EXPECT_FLOAT_EQ(suppressed.Scale(), 0.5f);

  // Suppression is off here, so the hit-stop freezes time on top of the slow motion.
  HitStopService free(0.06f, SlowMotionSettings(0, 0.1f, false), time, nullptr);
  free.RequestSlowMotion(0.5f, 1.0f);
  free.Tick(0.05f);
  free.Request(0.05f);
  for (int i = 0; i < 5; ++i) free.Tick(0.01f);
  EXPECT_FLOAT_EQ(free.Scale(), 0.0f);
  // Six ticks cover the 0.06 s recovery, after which the slow motion's 0.5 is the whole scale
  // again.
  for (int i = 0; i < 6; ++i) free.Tick(0.01f);  // recovery: slow motion moves again
  free.Tick(0.04f);
  EXPECT_TRUE(free.SlowMotionActive()) << "slow motion waited out the freeze";
  EXPECT_NEAR(free.Scale(), 0.5f, 1e-5f);
}

TEST_F(TimeServiceTest, ResetCutsSlowMotionShortAndFramesOfNoTimeChangeNothing) {
  HitStopService service(0.06f, time);
  std::vector<bool> edges;
  service.SlowMotionChanged() += [&](bool a) { edges.push_back(a); };
  service.RequestSlowMotion(0.35f, 0.4f);
  // Past the 0.06 s ease-in, so the scale rests at the held depth before the empty frames.
  service.Tick(0.1f);
  for (int i = 0; i < 50; ++i) service.Tick(0.0f);
  EXPECT_NEAR(service.Scale(), 0.35f, 1e-5f);
  service.Request(0.04f);  // suppressed during slow motion
  service.Reset();
  EXPECT_EQ(edges, (std::vector<bool>{true, false}));
  // No tick follows Reset, so the call itself has to restore the engine's scale and report the end
  // of slow motion.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // Accepted this time, as slow motion is over; ticks of zero length then leave the hold
  // untouched.
  service.Request(0.04f);
  for (int i = 0; i < 50; ++i) service.Tick(0.0f);
  EXPECT_FLOAT_EQ(service.Scale(), 0.0f);
  EXPECT_TRUE(service.IsFrozen()) << "no time, no progress";
}

TEST_F(TimeServiceTest, SuspendedFreezesBothChannels) {
  HitStopService service(0.06f, time);
  service.RequestSlowMotion(0.35f, 0.4f);
  service.Tick(0.2f);
  service.SetSuspended(true);
  EXPECT_TRUE(time->Suspended());
  // Ten seconds of ticks, far longer than the whole run, must not move it while suspended.
  for (int i = 0; i < 100; ++i) service.Tick(0.1f);
  EXPECT_NEAR(service.Scale(), 0.35f, 1e-5f);
  service.SetSuspended(false);
  // The run has now used 0.2 + 0.1 = 0.3 s, still inside the hold that ends at 0.46 s.
  service.Tick(0.1f);
  EXPECT_NEAR(service.Scale(), 0.35f, 1e-5f) << "continues where it stopped";
  EXPECT_TRUE(service.SlowMotionActive());
}

// Stands in for a level's set of bodies. It holds handles, so a body destroyed during a test is
// skipped instead of leaving a dangling pointer.
class FakeStage {
 public:
  SlowMotionInterpolation::BodyCollector Collector() {
    // The collector captures this stage, which therefore has to outlive the
    // SlowMotionInterpolation using it.
    return [this](std::vector<engine::RigidBody*>& into, int max) { CollectBodies(into, max); };
  }
  void CollectBodies(std::vector<engine::RigidBody*>& into, int max) {
    into.clear();
    for (auto& h : bodies) {
      // Tested before adding, so a limit of 0 collects nothing. Dead handles do not count towards
      // the limit.
      if (static_cast<int>(into.size()) >= max) break;
      if (h) into.push_back(h.Get());
    }
  }
  std::vector<engine::Handle<engine::RigidBody>> bodies;
};

TEST_F(TimeServiceTest, InterpolationSwitchesTheStageBodiesWhileOpen) {
  FakeStage stage;
  SlowMotionInterpolation empty(stage.Collector(), 220);
  // With no body to switch, Open leaves it closed, and the Close that follows must be harmless.
  empty.Open();
  EXPECT_FALSE(empty.IsOpen());
  empty.Close();

  std::vector<engine::Object*> objects;
  for (int i = 0; i < 3; ++i) {
    engine::Object& o = engine::Object::Create("Body");
    o.AddComponent<engine::BoxCollider>();
    stage.bodies.push_back(engine::HandleOf(o.AddComponent<engine::RigidBody>()));
    objects.push_back(&o);
  }
  stage.bodies[2]->SetInterpolation(engine::BodyInterpolation::Interpolate);
  // The limit of 2 takes the first two bodies, so the third, already interpolating, is not looked
  // at.
  SlowMotionInterpolation interpolation(stage.Collector(), 2);
  interpolation.Open();
  ASSERT_TRUE(interpolation.IsOpen());
  EXPECT_EQ(interpolation.TouchedCount(), 2);
  EXPECT_EQ(stage.bodies[0]->Interpolation(), engine::BodyInterpolation::Interpolate);
  // Destroys a switched body while the interpolation is open; Close has to skip it and still
  // restore the first.
  engine::Object::DestroyImmediate(*objects[1]);
  rt.Step();
  interpolation.Close();
  EXPECT_FALSE(interpolation.IsOpen());
  EXPECT_EQ(stage.bodies[0]->Interpolation(), engine::BodyInterpolation::None);
  EXPECT_EQ(stage.bodies[2]->Interpolation(), engine::BodyInterpolation::Interpolate) << "beyond the cap: untouched";
  SlowMotionInterpolation none(stage.Collector(), 0);
  none.Open();
  EXPECT_FALSE(none.IsOpen());

  // A body that interpolated before the slow motion keeps interpolating after it.
  SlowMotionInterpolation all(stage.Collector(), 3);
  all.Open();
  ASSERT_TRUE(all.IsOpen());
  // Of the three handles one is dead and one already interpolates, which leaves only the first
  // body to switch and later restore.
  EXPECT_EQ(all.TouchedCount(), 1) << "only the body without interpolation is switched";
  all.Close();
  EXPECT_EQ(stage.bodies[0]->Interpolation(), engine::BodyInterpolation::None);
  EXPECT_EQ(stage.bodies[2]->Interpolation(), engine::BodyInterpolation::Interpolate);
}

}  // namespace
