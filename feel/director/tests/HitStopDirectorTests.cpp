/*
 * Sends stop requests through a HitStopDirector into a real HitStopService and measures how long
 * the service stays frozen. Two clocks run apart: the director reads the fixture's hand-set now
 * for its gaps, while HeldFor ticks the service. Measuring a hold therefore does not move the
 * director's time, and a test must add to now before the next request can clear the gap.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/director/HitStopDirector.h"
#include "feel/director/HitStopWeighting.h"
#include "feel/performance/QualitySinks.h"
#include "feel/performance/TimeAuthority.h"

namespace {

using namespace Quorvel::Feel;
using Quorvel::Performance::HitStopTierSink;
using Quorvel::Performance::PerformanceConfig;
using Quorvel::Performance::PerformanceTier;
using Quorvel::Performance::TimeAuthority;

class HitStopDirectorTest : public ::testing::Test {
 protected:
  // The hold the service was given (it is frozen for that long).
  float HeldFor() {
    // Counts 1 ms ticks until the freeze ends, so a result can be off by about one tick, hence the
    // 0.0015 tolerances. An unfrozen service gives 0, and the 1 s bound ends the loop if a freeze
    // never does.
    float held = 0.0f;
    while (service.IsFrozen() && held < 1.0f) {
      service.Tick(0.001f);
      held += 0.001f;
    }
    // Drops the recovery that follows the hold, so the next request meets an idle service.
    service.Reset();
    return held;
  }
  HitStopDirector Make(const Quorvel::Performance::IHitStopBudget* budget = nullptr) {
    // The lambda reads now at the time of the call, so later changes reach the director. It and
    // the pointers refer to fixture members, which must outlive the director.
    return HitStopDirector(&service, &config, budget, [this] { return now; });
  }

  engine::Runtime rt;
  std::shared_ptr<TimeAuthority> time = std::make_shared<TimeAuthority>(0.02f, 3);
  // Built from time, so it has to be declared after it.
  HitStopService service{0.06f, time};
  GameplayFeelConfig config;
  float now = 10.0f;
};

TEST_F(HitStopDirectorTest, TheVolleyBudgetCountsSecondsAndSpacing) {
  HitStopDirector d = Make();
  d.Request(HitStopMoment::Break, 0.004f);
  EXPECT_FALSE(service.IsFrozen()) << "below the audible stop";
  // Passes at the same moment as the refused 0.004 s request, so a dropped stop does not start the
  // gap.
  d.Request(HitStopMoment::FirstImpact, 0.04f);
  EXPECT_NEAR(HeldFor(), 0.04f, 0.0015f);
  now += 0.05f;
  d.Request(HitStopMoment::Break, 0.04f);
  EXPECT_FALSE(service.IsFrozen()) << "inside the 0.09 s gap";
  now += 0.1f;
  d.Request(HitStopMoment::Break, 0.05f);
  EXPECT_NEAR(HeldFor(), 0.05f, 0.0015f);
  // The two accepted stops spent 0.04 + 0.05 of the volley's 0.1 s, leaving 0.01 s for the next
  // request to be cut to.
  EXPECT_NEAR(d.SecondsLeft(), 0.01f, 1e-6f);
  now += 0.1f;
  d.Request(HitStopMoment::Break, 0.04f);
  EXPECT_NEAR(HeldFor(), 0.01f, 0.0015f) << "cut to what the volley has left";
  now += 0.1f;
  d.Request(HitStopMoment::Break, 0.04f);
  EXPECT_FALSE(service.IsFrozen()) << "nothing left";
  d.Request(HitStopMoment::FinishingBlow, 0.12f);
  EXPECT_NEAR(HeldFor(), 0.12f, 0.0015f) << "the finishing blow bypasses count, seconds and gap";
  // The new volley refills count and seconds, so the refusal 0.05 s later can come only from the
  // gap.
  d.BeginVolley();
  now += 0.05f;
  d.Request(HitStopMoment::Break, 0.02f);
  EXPECT_FALSE(service.IsFrozen()) << "the finishing blow set the gap too";
  d.Reset();
  d.Request(HitStopMoment::Break, 0.02f);
  EXPECT_TRUE(service.IsFrozen()) << "a reset clears the gap";
}

TEST_F(HitStopDirectorTest, ABurstOfAHundredHitsKeepsEveryLimit) {
  config.hitStopSecondsPerVolley = 0.0f;  // unlimited seconds: the count must hold on its own
  HitStopDirector d = Make();
  int accepted = 0;
  for (int frame = 0; frame < 10; ++frame) {
    for (int hit = 0; hit < 100; ++hit) {
      const bool before = service.IsFrozen();
      d.Request(HitStopMoment::Break, 0.03f);
      // Counts changes from running to frozen. Two acceptances in one frame would show as one here
      // but spend the count of three sooner, leaving the total below 3.
      if (!before && service.IsFrozen()) ++accepted;
    }
    if (service.IsFrozen()) HeldFor();
    now += 0.1f;
  }
  EXPECT_EQ(accepted, 3) << "three per volley, one per gap";
  EXPECT_EQ(d.BudgetLeft(), 0);

  config.hitStopSecondsPerVolley = 0.1f;
  HitStopDirector seconds = Make();
  float total = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    for (int hit = 0; hit < 100; ++hit) seconds.Request(HitStopMoment::FirstImpact, 0.06f);
    total += HeldFor();
    now += 0.1f;
  }
  // The first 0.06 s stop fits and the second is cut to 0.04 s; the extra 0.003 s covers the tick
  // error of the measured holds.
  EXPECT_LE(total, 0.1f + 0.003f);
}

TEST_F(HitStopDirectorTest, IntensityAndTheTierBudget) {
  config.hitStopIntensity = 0.0f;
  HitStopDirector silent = Make();
  silent.Request(HitStopMoment::FinishingBlow, 0.12f);
  EXPECT_FALSE(service.IsFrozen());

  config.hitStopIntensity = 1.0f;
  PerformanceConfig perf;
  HitStopTierSink low, medium;
  low.Apply(PerformanceTier::Low, &perf.Profile(PerformanceTier::Low));
  medium.Apply(PerformanceTier::Medium, &perf.Profile(PerformanceTier::Medium));
  HitStopDirector off = Make(&low);
  off.Request(HitStopMoment::FinishingBlow, 0.12f);
  EXPECT_FALSE(service.IsFrozen()) << "a disabled budget drops even the finishing blow";
  HitStopDirector scaled = Make(&medium);
  scaled.Request(HitStopMoment::FirstImpact, 0.04f);
  // The Medium tier scales the stop by 0.6: 0.04 s becomes 0.024 s.
  EXPECT_NEAR(HeldFor(), 0.024f, 0.0015f);
  // Without a service or without a configuration a request is dropped quietly; the final check
  // covers both directors.
  HitStopDirector nothing(nullptr, &config, nullptr, [this] { return now; });
  nothing.Request(HitStopMoment::FirstImpact, 0.04f);
  HitStopDirector unconfigured(&service, nullptr, nullptr, [this] { return now; });
  unconfigured.Request(HitStopMoment::FirstImpact, 0.04f);
  EXPECT_FALSE(service.IsFrozen());
}

TEST(HitStopWeightingTest, WeightStretchesTheStop) {
  struct Case {
    float weight, scale;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 1.125f}, {2, 1.25f}, {3, 1.25f}};
  // Up to 1 the scale equals the weight, with negatives raised to 0. Above 1 it climbs to the cap
  // at weight 2: 1.5 lies halfway between 1 and 1.25, giving 1.125.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HitStopWeighting::Scale(c.weight, 1.25f), c.scale) << c.weight;
  // A cap of 0 turns the limit off, so weight 3 passes unchanged.
  EXPECT_FLOAT_EQ(HitStopWeighting::Scale(3, 0), 3.0f);
  GameplayFeelConfig config;
  EXPECT_FLOAT_EQ(config.WeightStopScale(3) * config.firstHitStop, 0.05f);
}

}  // namespace
