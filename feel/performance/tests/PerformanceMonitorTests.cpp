/*
 * Drives the performance monitor by hand with chosen frame times and checks its step counts,
 * median, refresh timing and diagnostic text. Each Tick closes one frame; the text is rebuilt only
 * when enough time has gathered, so the text tests use a single tick of 0.25 s to force a refresh.
 * Pool and debris figures come from fakes placed in global holders, which the tests empty again
 * before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameServices.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Runtime.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/performance/AdaptiveQualityDirector.h"
#include "feel/performance/PerformanceMonitor.h"
#include "feel/performance/TimeAuthority.h"

namespace {

using namespace Quorvel::Performance;

// Steps are counted between ticks: three before the first and one before the second, so the last
// frame reads 1 while the peak stays 3.
TEST(PerformanceMonitorTest, PhysicsStepsAndTheirPeak) {
  PerformanceMonitor m(60);
  for (int i = 0; i < 3; ++i) m.CountPhysicsStep();
  m.Tick(0.016f, nullptr, nullptr);
  m.CountPhysicsStep();
  m.Tick(0.016f, nullptr, nullptr);
  EXPECT_EQ(m.PhysicsStepsLastFrame(), 1);
  EXPECT_EQ(m.PhysicsStepsPeak(), 3);
  m.ResetPeaks();
  EXPECT_EQ(m.PhysicsStepsPeak(), 0);
}

TEST(PerformanceMonitorTest, RefreshesWithTheRealElapsedTime) {
  PerformanceMonitor m(60);
  m.Tick(0.3f, nullptr, nullptr);
  EXPECT_NEAR(m.LastRefreshElapsed(), 0.3f, 1e-6f);
  EXPECT_FLOAT_EQ(m.MedianMs(), 300.0f);
  // Sixteen frames of 1/60 s add up to about 0.2667 s. The reading is the time really summed since
  // the last refresh, with nothing carried over from the 0.3 s tick.
  for (int i = 0; i < 16; ++i) m.Tick(1.0f / 60.0f, nullptr, nullptr);
  EXPECT_NEAR(m.LastRefreshElapsed(), 0.2667f, 0.001f) << "the interval plus its overshoot";
}

// Sampled zeros would pull the median down to 0, and a rate computed from no time would print as
// inf or nan.
TEST(PerformanceMonitorTest, AFrameOfNoTimeAddsNothing) {
  PerformanceMonitor m(60);
  m.SetTextEnabled(true);
  for (int i = 0; i < 100; ++i) m.Tick(0.0f, nullptr, nullptr);
  EXPECT_TRUE(m.Text().empty()) << "no refresh without time passing";
  m.Tick(0.25f, nullptr, nullptr);
  EXPECT_FLOAT_EQ(m.MedianMs(), 250.0f) << "the zero frames were not sampled";
  EXPECT_EQ(m.Text().find("nan"), std::string::npos);
  EXPECT_EQ(m.Text().find("inf"), std::string::npos);
}

// The five figures that appear in the text all differ, so a swapped pair would show in the pool
// line.
class FakePools final : public Quorvel::Core::Pooling::IPoolStatistics {
 public:
  int PoolCount() const override { return 2; }
  int TotalLive() const override { return 5; }
  int TotalIdle() const override { return 7; }
  int TotalInstantiated() const override { return 12; }
  int InstantiatedDuringPlay() const override { return 1; }
  int TotalRecycled() const override { return 0; }
};

// The expected figures follow from the inputs: one frame of 0.25 s is 4 FPS and 250.0 ms, a base
// of 0.02 is 20.0 ms, and the two counted steps stand beside the clock's limit of 3.
TEST(PerformanceMonitorTest, ComposesTheDiagnosticText) {
  engine::Runtime rt;
  FakePools pools;
  Quorvel::Core::GameServices::Register<Quorvel::Core::Pooling::IPoolStatistics>(&pools);
  PerformanceConfig config;
  AdaptiveQualityDirector director(&config, PerformanceTier::High);
  TimeAuthority time(0.02f, 3);
  PerformanceMonitor m(60);
  m.SetTextEnabled(true);
  for (int i = 0; i < 2; ++i) m.CountPhysicsStep();
  m.Tick(0.25f, &director, &time);
  const std::string text = m.Text();
  const std::string head =
      "FPS 4  (250.0 ms, xấu 250.0 ms)\n"
      "Bậc High (tự chỉnh)  scale 1.00  shadow 30\n"
      "Bước vật lý 2 / đỉnh 2 / trần 3  solver ≤ 32\n"
      "timeScale 1.00  step 20.0 ms  gốc 20.0 ms\n"
      "Pool 2: sống 5 / chờ 7 / đã tạo 12 / TRƯỢT 1\n"
      "GC ";
  // Compared only up to the GC label, because the number after it depends on the run; the ending
  // is checked apart.
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - 5), " KB/s") << "the last line has no break";
  // The locator still points at the local pools, so it is cleared before they go out of scope.
  Quorvel::Core::GameServices::Clear();
}

// Scheduling calls do nothing; the public counters let a test set exactly what the monitor will
// read.
class FakeDebris final : public Quorvel::Fx::IDebrisScheduler {
 public:
  void Submit(const Quorvel::Fx::DebrisRequest&) override {}
  void Register(Quorvel::Fx::IFxTickable*, engine::Handle<engine::Component>) override {}
  void Unregister(Quorvel::Fx::IFxTickable*) override {}
  void Tick(float, float) override {}
  int ShardAllowance() const override { return 0; }
  void CancelAll() override {}
  void Clear() override {}
  int LiveGroups() const override { return groups; }
  int LiveBodies() const override { return bodies; }
  int Queued() const override { return queued; }
  int Dropped() const override { return dropped; }
  int groups = 0, bodies = 0, queued = 0, dropped = 0;
};

// The queued and dropped parts appear only when they are not 0, and work that is merely queued is
// enough to show the line, with 0 groups and 0 bodies.
TEST(PerformanceMonitorTest, TheDebrisLineShowsTheSchedulersLiveQueuedAndDroppedWork) {
  struct Case {
    int groups, bodies, queued, dropped;
    const char* line;  // empty: no debris line
  };
  const Case cases[] = {
      {0, 0, 0, 0, ""},
      {3, 40, 0, 0, "Mảnh vỡ 3 cụm / 40 thân\n"},
      {0, 0, 2, 0, "Mảnh vỡ 0 cụm / 0 thân / chờ 2\n"},
      {1, 9, 0, 4, "Mảnh vỡ 1 cụm / 9 thân / bỏ 4\n"},
      {2, 17, 5, 1, "Mảnh vỡ 2 cụm / 17 thân / chờ 5 / bỏ 1\n"},
  };
  engine::Runtime rt;
  auto debris = std::make_shared<FakeDebris>();
  Quorvel::Fx::DebrisRuntime::SetCurrent(debris);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    *debris = FakeDebris();
    debris->groups = c.groups, debris->bodies = c.bodies, debris->queued = c.queued, debris->dropped = c.dropped;
    PerformanceMonitor m(60);
    m.SetTextEnabled(true);
    m.Tick(0.25f, nullptr, nullptr);
    const std::string& text = m.Text();
    const std::size_t gc = text.find("GC ");
    ASSERT_NE(gc, std::string::npos);
    // Between the step line and the last line.
    const std::size_t stepLine = text.find(" ms\n");
    ASSERT_NE(stepLine, std::string::npos);
    // The step line is the first to end in " ms" and a break, as the FPS line closes with a
    // bracket. Skipping those 4 characters leaves what stands before the GC label: the debris line
    // with its break, or nothing in the first case.
    EXPECT_EQ(text.substr(stepLine + 4, gc - stepLine - 4), c.line);
  }
  // The current scheduler is static, so the fake would otherwise stay set for later tests.
  Quorvel::Fx::DebrisRuntime::ResetStatics();
}

}  // namespace
