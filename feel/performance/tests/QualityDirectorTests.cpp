/*
 * Checks the frame statistics and the tier decisions built on them. Frame times go in one at a
 * time through Tick; after a warm-up they are judged by their median in windows of 60. One bad
 * window lowers the tier, while raising it takes eight seconds of good ones. A tier change is
 * passed to the sinks in the order they were added and raises TierChanged. Time is simulated: a
 * duration is a number of frames times their length, so nothing here waits for a clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "feel/performance/AdaptiveQualityDirector.h"
#include "feel/performance/FrameSampler.h"

namespace {

using namespace Quorvel::Performance;

// With an even count the median is the upper of the two middle samples: 1 to 20 gives 11, not
// 10.5. The worst is not simply the maximum: for those 20 samples it is 18, with 19 and 20 ranked
// above it, while for five samples it is the largest.
TEST(FrameSamplerTest, MedianAndWorst) {
  struct Case {
    int capacity;
    std::vector<float> samples;
    float median, worst;
    int count;
  } cases[] = {
      {8, {5, 1, 4, 2, 3}, 3, 5, 5},
      {20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 11, 18, 20},
      {2, {9, 1, 2, 3, 4}, 3, 4, 4},  // capacity 2 holds 4; the oldest is overwritten
      {8, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FrameSampler s(c.capacity);
    for (float v : c.samples) s.Push(v);
    EXPECT_EQ(s.Count(), c.count);
    EXPECT_FLOAT_EQ(s.MedianMs(), c.median);
    EXPECT_FLOAT_EQ(s.WorstMs(), c.worst);
  }
  FrameSampler s(2);
  EXPECT_EQ(s.Capacity(), 4);
  for (int i = 0; i < 4; ++i) s.Push(1);
  EXPECT_TRUE(s.IsFull());
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
}

// The sorted samples are kept between reads: each push, and a clear, must be seen by the next.
TEST(FrameSamplerTest, ReadsBetweenPushesSeeEachNewSample) {
  FrameSampler s(4);
  s.Push(8);
  s.Push(2);
  EXPECT_FLOAT_EQ(s.MedianMs(), 8);
  EXPECT_FLOAT_EQ(s.WorstMs(), 8);
  s.Push(1);
  EXPECT_FLOAT_EQ(s.WorstMs(), 8);
  EXPECT_FLOAT_EQ(s.MedianMs(), 2);
  s.Push(0.5f);
  s.Push(0.25f);  // overwrites the 8
  // The four places now hold 2, 1, 0.5 and 0.25; sorted, the upper middle one is 1.
  EXPECT_FLOAT_EQ(s.MedianMs(), 1);
  EXPECT_FLOAT_EQ(s.WorstMs(), 2);
  s.Clear();
  EXPECT_FLOAT_EQ(s.MedianMs(), 0);
  s.Push(3);
  EXPECT_FLOAT_EQ(s.MedianMs(), 3);
  EXPECT_FLOAT_EQ(s.WorstMs(), 3);
}

// Records every apply in order, across sinks.
class RecordingSink final : public IPerformanceTierSink {
 public:
  RecordingSink(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  std::string_view Name() const override { return _name; }
  void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) override {
    // An entry reads as name, tier number and label, such as a:2:High, with a dash for the label
    // when there is no profile.
    _log.push_back(_name + ":" + std::to_string(static_cast<int>(tier)) + ":" + (profile ? profile->label : "-"));
  }
  void Restore() override { _log.push_back(_name + ":restore"); }

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

class DirectorTest : public ::testing::Test {
 protected:
  // Warm-up (2.5 s at 60 fps) then `windows` windows of 60 frames of `ms` each.
  void Run(AdaptiveQualityDirector& d, float ms, int windows, bool warm = true) {
    if (warm) {
      // 150 of these frames add up to 2.5 s; one more makes sure that rounding cannot leave the
      // warm-up unfinished.
      for (int i = 0; i < 151; ++i) d.Tick(1.0f / 60.0f);
    }
    for (int i = 0; i < windows * 60; ++i) d.Tick(ms / 1000.0f);
  }
  PerformanceConfig config;
  std::vector<std::string> applied;
};

TEST_F(DirectorTest, ABadWindowDropsOneTierAtOnce) {
  struct Case {
    float ms;
    // The limit lies somewhat above the 16.7 ms budget: a median of 20.8 ms is still tolerated,
    // 21.0 ms is not.
    PerformanceTier want;
  } cases[] = {{21.0f, PerformanceTier::Medium}, {20.8f, PerformanceTier::High}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    engine::LogCapture log;
    AdaptiveQualityDirector d(&config, PerformanceTier::High);
    Run(d, c.ms, 1);
    EXPECT_EQ(d.CurrentTier(), c.want);
    EXPECT_NEAR(d.MedianMs(), c.ms, 1e-3f);
  }
  engine::LogCapture log;
  AdaptiveQualityDirector d(&config, PerformanceTier::High);
  Run(d, 21.0f, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[Perf] Bậc → Medium (Medium) — trung vị 21.0 ms > ngân sách 16.7 ms"));
}

TEST_F(DirectorTest, NothingIsMeasuredDuringTheWarmUp) {
  AdaptiveQualityDirector d(&config, PerformanceTier::High);
  Run(d, 40.0f, 2, /*warm=*/false);  // 2.4 s of slow frames, all inside the warm-up
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::High);
  // Loading a level starts the warm-up again at its full length.
  d.NotifyLevelLoaded();
  EXPECT_FLOAT_EQ(d.WarmupLeft(), 2.5f);
}

TEST_F(DirectorTest, RisingNeedsEightSecondsOfGoodWindows) {
  AdaptiveQualityDirector d(&config, PerformanceTier::Medium);
  Run(d, 10.0f, 13);  // 13 × 0.6 s = 7.8 s
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::Medium);
  Run(d, 12.0f, 1, false);  // at or above 0.7 × 16.67 ms: the count starts again
  EXPECT_FLOAT_EQ(d.StableSeconds(), 0.0f);
  // Had the 12 ms window not cleared the count, the first of these windows would bring it past 8
  // s. Instead they reach 7.8 s again, and the single window after them makes 8.4 s.
  Run(d, 10.0f, 13, false);
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::Medium);
  Run(d, 10.0f, 1, false);
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::High);
}

TEST_F(DirectorTest, LowStaysLowAndUltraNeverRises) {
  AdaptiveQualityDirector low(&config, PerformanceTier::Low);
  Run(low, 50.0f, 3);
  EXPECT_EQ(low.CurrentTier(), PerformanceTier::Low);
  AdaptiveQualityDirector ultra(&config, PerformanceTier::Ultra);
  Run(ultra, 5.0f, 20);
  EXPECT_EQ(ultra.CurrentTier(), PerformanceTier::Ultra);
  // The 20 good windows last 6 s in total, yet the count stands at zero: good time is not gathered
  // at the top tier.
  EXPECT_FLOAT_EQ(ultra.StableSeconds(), 0.0f);
}

TEST_F(DirectorTest, AShotEverySecondHoldsTheTier) {
  AdaptiveQualityDirector d(&config, PerformanceTier::High);
  for (int i = 0; i < 151; ++i) d.Tick(1.0f / 60.0f);
  for (int frame = 0; frame < 60 * 8; ++frame) {
    // A guard lasts 1.5 s and is renewed after one, so it does not run out during these 12 s.
    if (frame % 40 == 0) d.GuardMoneyMoment();  // 40 frames of 25 ms: one second
    d.Tick(0.025f);
  }
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::High);
  EXPECT_GT(d.MedianMs(), 20.0f) << "the statistics still refresh";
  d.GuardMoneyMoment();
  for (int i = 0; i < 12; ++i) d.Tick(0.025f);  // 0.3 s later the guard is 1.2 s
  // The guard length is read from the config at the call: the new 1.0 s loses to the 1.2 s still
  // left, whereas a length remembered from construction would give 1.5 s.
  config.moneyMomentGuardSeconds = 1.0f;
  d.GuardMoneyMoment();
  EXPECT_NEAR(d.GuardLeft(), 1.2f, 1e-4f) << "the guard keeps the larger value";
}

TEST_F(DirectorTest, SinksFollowEveryChangeInOrder) {
  AdaptiveQualityDirector d(&config, PerformanceTier::High);
  RecordingSink a("a", applied), b("b", applied);
  d.AddSink(&a);
  d.AddSink(&b);
  // A sink gets the current tier as it is added. Adding it a second time, or adding null, does
  // nothing, so two entries are logged.
  d.AddSink(&a);
  d.AddSink(nullptr);
  EXPECT_EQ(applied, (std::vector<std::string>{"a:2:High", "b:2:High"}));
  int raised = 0;
  d.TierChanged() += [&](PerformanceTier, const PerformanceTierProfile&) { ++raised; };
  d.ChangeTier(PerformanceTier::High, "same");
  EXPECT_EQ(raised, 0);
  // Forcing a tier also switches the adaptive mode off, so the 60 ms frames at the end cannot
  // lower it.
  d.ForceTier(PerformanceTier::Ultra, "test");
  EXPECT_FALSE(d.AdaptiveEnabled());
  EXPECT_EQ(raised, 1);
  d.RestoreAll();
  EXPECT_EQ(applied, (std::vector<std::string>{"a:2:High", "b:2:High", "a:3:Ultra", "b:3:Ultra", "a:restore",
                                               "b:restore"}));
  Run(d, 60.0f, 2);
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::Ultra) << "a forced tier stays";
}

TEST_F(DirectorTest, ZeroAndNegativeFramesAreIgnored) {
  AdaptiveQualityDirector d(nullptr, PerformanceTier::High);
  for (int i = 0; i < 1000; ++i) d.Tick(0.0f);
  // Subtracting this frame would stretch the warm-up to 3.5 s. With a null config the warm-up is
  // still 2.5 s.
  d.Tick(-1.0f);
  EXPECT_FLOAT_EQ(d.WarmupLeft(), 2.5f);
  EXPECT_EQ(d.CurrentTier(), PerformanceTier::High);
}

}  // namespace
