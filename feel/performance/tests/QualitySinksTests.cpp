/*
 * Checks how a tier profile turns into engine settings and gameplay budgets, and how these are put
 * back. Each sink takes a profile through Apply, limits its values to what the display, the engine
 * or the authored budget allows, and undoes its work in Restore. Frame rate, render, physics,
 * effect and floor settings are written to state outside the sink, whereas the slow-motion and
 * hit-stop sinks answer questions from the last profile they were given. Since that outside state
 * is shared, values meant to come back are set before the sink is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/Graphics.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/contracts/TileFloorBudget.h"
#include "feel/performance/AdaptiveQualityDirector.h"
#include "feel/performance/QualitySinks.h"

namespace {

using namespace Quorvel::Performance;
using Quorvel::Feel::Background::TileFloorBudget;
using Quorvel::Fx::FxBudget;

// Sinks write to state that outlives them, so the fixture puts it back around each test. The
// runtime is a member: it exists before the constructor body runs and is still alive while the
// destructor body resets the budgets, which matters for those kept per runtime.
class SinksTest : public ::testing::Test {
 protected:
  SinksTest() { engine::RenderPipelineSettings::Active() = engine::RenderPipelineSettings{}; }
  ~SinksTest() override {
    engine::DeviceInfo::Reset();
    engine::RenderPipelineSettings::Active() = engine::RenderPipelineSettings{};
    FxBudget::Reset();
    TileFloorBudget::Reset();
    PhysicsQuality::Reset();
  }
  void SetRefresh(unsigned hz) {
    engine::DeviceProfile p;
    p.refreshRateNumerator = hz;
    engine::DeviceInfo::Set(p);
  }
  const PerformanceTierProfile& P(PerformanceTier t) { return config.Profile(t); }

  engine::Runtime rt;
  PerformanceConfig config;
};

TEST_F(SinksTest, FrameRateIsCappedAtTheDisplay) {
  struct Case {
    unsigned hz;
    int profileTarget;
    int want;
  } cases[] = {{120, 60, 60}, {120, 0, 120}, {50, 60, 50}, {60, 30, 30}};
  // The lower of display rate and profile target wins, and a target of 0 means the display's own
  // rate: 120 Hz with target 0 gives 120, 50 Hz with target 60 gives 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    SetRefresh(c.hz);
    engine::Time::SetTargetFrameRate(-1);
    int vsync = 1;
    // The knob's two functions refer to the local variable, which is declared first and so
    // outlives the sink.
    FrameRateSink sink(VSyncKnob{[&] { return vsync; }, [&](int v) { vsync = v; }});
    PerformanceTierProfile p;
    p.targetFrameRate = c.profileTarget;
    sink.Apply(PerformanceTier::High, &p);
    EXPECT_EQ(engine::Time::TargetFrameRate(), c.want);
    // Applying a frame rate target also turns vertical sync off; Restore must bring back both.
    EXPECT_EQ(vsync, 0);
    sink.Apply(PerformanceTier::High, nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), c.want) << "no profile: ignored";
    sink.Restore();
    EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
    EXPECT_EQ(vsync, 1);
  }
}

TEST_F(SinksTest, RenderSettingsFollowTheTierAndComeBack) {
  auto& active = engine::RenderPipelineSettings::Active();
  // A count that no tier here writes, so that it can be told apart from a tier's value both when
  // Low leaves it alone and after Restore.
  active.shadowCascadeCount = 3;
  RenderTierSink sink(&active);
  ASSERT_TRUE(sink.Valid());
  sink.Apply(PerformanceTier::Low, &P(PerformanceTier::Low));
  EXPECT_FLOAT_EQ(active.renderScale, 0.7f);
  EXPECT_FLOAT_EQ(active.shadowDistance, 0.0f);
  EXPECT_EQ(active.shadowCascadeCount, 3) << "no shadows: the cascades stay";
  sink.Apply(PerformanceTier::Medium, &P(PerformanceTier::Medium));
  EXPECT_EQ(active.shadowCascadeCount, 1);
  // Out-of-range values are clamped, not refused: scale 9 becomes 2 and shadow distance -3 becomes
  // 0, which means no shadows.
  PerformanceTierProfile wild;
  wild.renderScale = 9;
  wild.shadowDistance = -3;
  wild.shadowCascades = 9;
  sink.Apply(PerformanceTier::High, &wild);
  EXPECT_FLOAT_EQ(active.renderScale, 2.0f);
  EXPECT_FLOAT_EQ(active.shadowDistance, 0.0f);
  sink.Restore();
  EXPECT_FLOAT_EQ(active.renderScale, 1.0f);
  EXPECT_FLOAT_EQ(active.shadowDistance, 35.0f);
  EXPECT_EQ(active.shadowCascadeCount, 3);

  // The capture is opened before the sink is built, so that the warning about the null target is
  // caught. Such a sink stays usable: Apply and Restore simply do nothing.
  engine::LogCapture log;
  RenderTierSink none(nullptr);
  EXPECT_FALSE(none.Valid());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[Perf]"));
  none.Apply(PerformanceTier::Low, &P(PerformanceTier::Low));
  none.Restore();
  EXPECT_FLOAT_EQ(active.renderScale, 1.0f);
}

TEST_F(SinksTest, PhysicsNeverExceedsTheBootValues) {
  auto& world = engine::PhysicsWorld::Current();
  // Set before the sink is created, since this is the boot value that tiers may lower but not
  // exceed. Low brings 10 down to 6 and Medium to 8, while Ultra leaves it at 10.
  world.SetDefaultSolverIterations(10);
  PhysicsTierSink sink(3.0f);
  EXPECT_FLOAT_EQ(world.BounceThreshold(), 3.0f) << "written at creation";
  struct Case {
    PerformanceTier tier;
    int iterations;
    float sleep, bounciness;
  } cases[] = {{PerformanceTier::Low, 6, 0.12f, 0.65f},
               {PerformanceTier::Medium, 8, 0.08f, 0.8f},
               {PerformanceTier::High, 10, 0.06f, 1.0f},
               {PerformanceTier::Ultra, 10, 0.05f, 1.0f}};
  for (const Case& c : cases) {
    sink.Apply(c.tier, &P(c.tier));
    EXPECT_EQ(world.DefaultSolverIterations(), c.iterations);
    EXPECT_EQ(world.DefaultSolverVelocityIterations(), 1);
    EXPECT_FLOAT_EQ(world.SleepThreshold(), c.sleep);
    EXPECT_FLOAT_EQ(PhysicsQuality::BouncinessScale(), c.bounciness);
    // The ceiling is published as the profile states it, not cut to the boot value as the world's
    // own iteration count is.
    EXPECT_EQ(PhysicsQuality::IterationCeiling(), P(c.tier).solverIterationCeiling);
  }
  PerformanceTierProfile zero;
  zero.bodyBouncinessScale = 0;
  zero.sleepThreshold = 0;
  // Ultra, the last tier of the loop, already has a bounciness scale of 1. Going through Low sets
  // it to 0.65 first, so the 1.0 below must come from the zero profile itself.
  sink.Apply(PerformanceTier::Low, &P(PerformanceTier::Low));
  sink.Apply(PerformanceTier::High, &zero);
  EXPECT_FLOAT_EQ(PhysicsQuality::BouncinessScale(), 1.0f) << "a scale of 0 means unscaled";
  // A threshold of 0 is raised to a small positive minimum.
  EXPECT_FLOAT_EQ(world.SleepThreshold(), 0.001f);
  sink.Restore();
  EXPECT_EQ(world.DefaultSolverIterations(), 10);
  EXPECT_EQ(world.DefaultSolverVelocityIterations(), 1);
  EXPECT_FLOAT_EQ(world.SleepThreshold(), engine::PhysicsWorld::DefaultSleepThresholdValue);
  EXPECT_FLOAT_EQ(world.BounceThreshold(), engine::PhysicsWorld::DefaultBounceThresholdValue);
  EXPECT_EQ(PhysicsQuality::IterationCeiling(), PhysicsQuality::UncappedIterations);
}

TEST_F(SinksTest, EffectAndFloorBudgetsPerTier) {
  FxTierSink fx;
  TileFloorTierSink floor;
  struct Case {
    PerformanceTier tier;
    int effects;
    bool mesh;
    int groups, bodies, spawns, detail;
    bool reactions;
  } cases[] = {{PerformanceTier::Low, 5, false, 8, 32, 1, 0, false},
               {PerformanceTier::Medium, 8, true, 12, 56, 2, 1, true},
               {PerformanceTier::High, 12, true, 20, 96, 3, 2, true},
               {PerformanceTier::Ultra, 12, true, 24, 120, 3, 2, true}};  // a tier only lowers the authored 24/120/3
  // The sinks are not restored between tiers, so each row must hold whatever the tier before it
  // wrote: Medium, for instance, has to switch mesh debris and reactions on again after Low.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tier));
    fx.Apply(c.tier, &P(c.tier));
    floor.Apply(c.tier, &P(c.tier));
    EXPECT_EQ(FxBudget::Effective(12), c.effects);
    EXPECT_EQ(FxBudget::MeshDebrisEnabled, c.mesh);
    EXPECT_EQ(FxBudget::EffectiveDebrisGroups(), c.groups);
    EXPECT_EQ(FxBudget::EffectiveDebrisBodies(), c.bodies);
    EXPECT_EQ(FxBudget::EffectiveDebrisSpawnsPerFrame(), c.spawns);
    EXPECT_EQ(TileFloorBudget::DetailCeiling(), c.detail);
    EXPECT_EQ(TileFloorBudget::ReactionsEnabled(), c.reactions);
  }
  // Without a profile this sink does not ignore the call, as the frame rate sink does: an unknown
  // tier gets the lowest detail, and reactions stay on.
  floor.Apply(static_cast<PerformanceTier>(7), nullptr);
  EXPECT_EQ(TileFloorBudget::DetailCeiling(), 0);
  EXPECT_TRUE(TileFloorBudget::ReactionsEnabled());
  // Low is applied again so that Restore has lowered effect budgets to undo; after Ultra, the
  // effect limit would be 12 already.
  fx.Apply(PerformanceTier::Low, &P(PerformanceTier::Low));
  fx.Restore();
  floor.Restore();
  EXPECT_EQ(FxBudget::Effective(12), 12);
  EXPECT_TRUE(FxBudget::MeshDebrisEnabled);
  EXPECT_EQ(TileFloorBudget::DetailCeiling(), 2);
}

TEST_F(SinksTest, TheTileFloorBudgetBelongsToItsRuntime) {
  TileFloorTierSink floor;
  floor.Apply(PerformanceTier::Medium, &P(PerformanceTier::Medium));
  {
    // While it lives, the second runtime is the current one, and the same sink object writes to
    // its budget. The end of the block makes the outer runtime current again, with its Medium
    // values untouched.
    engine::Runtime second;
    EXPECT_EQ(TileFloorBudget::DetailCeiling(), TileFloorBudget::DetailFull) << "a new runtime starts at the full budget";
    EXPECT_TRUE(TileFloorBudget::ReactionsEnabled());
    floor.Apply(PerformanceTier::Low, &P(PerformanceTier::Low));
    EXPECT_EQ(TileFloorBudget::DetailCeiling(), TileFloorBudget::DetailMinimal);
    EXPECT_FALSE(TileFloorBudget::ReactionsEnabled());
  }
  EXPECT_EQ(TileFloorBudget::DetailCeiling(), TileFloorBudget::DetailReduced) << "the inner tier did not reach it";
  EXPECT_TRUE(TileFloorBudget::ReactionsEnabled());
}

TEST_F(SinksTest, FeelBudgetsFollowTheLastProfile) {
  SlowMotionTierSink slow;
  HitStopTierSink stops;
  // No profile yet: like the unbounded budgets.
  EXPECT_TRUE(slow.Enabled());
  EXPECT_FLOAT_EQ(slow.ClampScale(0.35f), 0.35f);
  EXPECT_FLOAT_EQ(slow.ClampDuration(0.4f), 0.4f);
  EXPECT_TRUE(slow.AllowInterpolation());
  EXPECT_TRUE(stops.Enabled());
  EXPECT_FLOAT_EQ(stops.ScaleDuration(0.04f), 0.04f);

  struct Case {
    PerformanceTier tier;
    float scale, duration;
    bool interpolation, stopsOn;
    // The stop column is what remains of a 0.04 s stop: Medium scales it by 0.6 to 0.024 s. Low
    // switches stops off but returns the duration unchanged, so a caller has to ask Enabled and
    // cannot rely on getting zero.
    float stop;
  } cases[] = {{PerformanceTier::Low, 0.6f, 0.24f, false, false, 0.04f},
               {PerformanceTier::Medium, 0.5f, 0.34f, true, true, 0.024f},
               {PerformanceTier::High, 0.35f, 0.4f, true, true, 0.04f},
               {PerformanceTier::Ultra, 0.35f, 0.4f, true, true, 0.04f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tier));
    slow.Apply(c.tier, &P(c.tier));
    stops.Apply(c.tier, &P(c.tier));
    EXPECT_TRUE(slow.Enabled());
    // The profile sets a lower bound on the time scale: a request for 0.35 becomes 0.6 on Low, a
    // milder slow motion, and passes unchanged on High.
    EXPECT_FLOAT_EQ(slow.ClampScale(0.35f), c.scale);
    EXPECT_FLOAT_EQ(slow.ClampDuration(0.4f), c.duration);
    EXPECT_EQ(slow.AllowInterpolation(), c.interpolation);
    EXPECT_EQ(stops.Enabled(), c.stopsOn);
    EXPECT_FLOAT_EQ(stops.ScaleDuration(0.04f), c.stop);
  }
  PerformanceTierProfile noSlow;
  // A floor above normal speed leaves no room for slowing down, so slow motion counts as disabled.
  noSlow.slowMotionFloor = 1.2f;
  slow.Apply(PerformanceTier::High, &noSlow);
  EXPECT_FALSE(slow.Enabled());
  slow.Restore();
  stops.Restore();
  EXPECT_TRUE(slow.Enabled());
  // 0.1 lies below the result of every tier above, so getting it back shows that no floor is left.
  EXPECT_FLOAT_EQ(slow.ClampScale(0.1f), 0.1f);
  EXPECT_TRUE(stops.Enabled());
}

TEST_F(SinksTest, EveryEngineValueComesBackAfterSeveralTierChanges) {
  SetRefresh(60);
  engine::Time::SetTargetFrameRate(-1);
  auto& world = engine::PhysicsWorld::Current();
  auto& render = engine::RenderPipelineSettings::Active();
  // The director starts at High, so each AddSink below already changes engine values, before any
  // tier change.
  AdaptiveQualityDirector director(&config, PerformanceTier::High);
  FrameRateSink frameRate;
  RenderTierSink renderSink(&render);
  PhysicsTierSink physics(0.0f);
  FxTierSink fx;
  TileFloorTierSink floor;
  SlowMotionTierSink slow;
  HitStopTierSink stops;
  // The list type is spelled out because the sinks are of different classes and no common pointer
  // type would be deduced.
  for (IPerformanceTierSink* s : std::initializer_list<IPerformanceTierSink*>{&frameRate, &renderSink, &physics, &fx,
                                                                               &floor, &slow, &stops}) {
    director.AddSink(s);
  }
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  // Several changes in a row, up and down, ending on Low. Restore has to return to the values from
  // before the first Apply; a sink that saved them anew at each change would put back those of
  // Medium.
  for (PerformanceTier t : {PerformanceTier::Low, PerformanceTier::Ultra, PerformanceTier::Medium, PerformanceTier::Low}) {
    director.ChangeTier(t, "test");
  }
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  EXPECT_FLOAT_EQ(render.renderScale, 0.7f);
  director.RestoreAll();
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
  EXPECT_FLOAT_EQ(render.renderScale, 1.0f);
  EXPECT_FLOAT_EQ(render.shadowDistance, 35.0f);
  EXPECT_EQ(world.DefaultSolverIterations(), engine::PhysicsWorld::DefaultSolverIterationCount);
  EXPECT_FLOAT_EQ(world.SleepThreshold(), engine::PhysicsWorld::DefaultSleepThresholdValue);
  EXPECT_EQ(FxBudget::MaxConcurrentEffectsOverride, 0);
  EXPECT_EQ(TileFloorBudget::DetailCeiling(), 2);
  // 32 is the ceiling that stands for uncapped iterations.
  EXPECT_EQ(PhysicsQuality::IterationCeiling(), 32);
  EXPECT_TRUE(stops.Enabled());
}

}  // namespace
