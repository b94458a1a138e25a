// The camera performance profiler.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "samples/input/controls/CameraPerformanceProfiler.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using CoreModules::InputManagerSystem::CameraControllers::Testing::CameraPerformanceProfiler;
using CoreModules::InputManagerSystem::CameraControllers::Testing::FrameRateTestResult;

class ProfilerTest : public controls_samples_test::SceneTest {
 protected:
  // Looks the component up anew at each call, so a test opens the scene first.
  CameraPerformanceProfiler& Profiler() { return Find<CameraPerformanceProfiler>(); }
};

TEST_F(ProfilerTest, TheBuiltinRunProfilesTwoRatesAndStopsAtItsFrameLimit) { ExpectBuiltinPasses("CameraProfiler", "profile"); }

TEST_F(ProfilerTest, LaterRatesCountMoreFramesAndAStopByTheLimitSavesNoResult) {
  Samples::SampleRun& r = Open("CameraProfiler");
  // Six seconds are 360 headless frames, enough to pass the limit of 300.
  r.Seconds(6.0f);
  const auto& results = Profiler().Results();
  // The third period, cut off by the limit after about 60 frames, adds no entry.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].first, 30);
  EXPECT_EQ(results[1].first, 60);
  EXPECT_NEAR(results[0].second.TotalFrames, 120, 1);
  // The count runs from the start of profiling, not from the switch: 120 frames at the first rate
  // and 120 more at the second.
  EXPECT_NEAR(results[1].second.TotalFrames, 240, 2);
  // The report covers the samples since the last switch (frames 241..300).
  EXPECT_NEAR(static_cast<int>(Profiler().FrameTimes().size()), 60, 2);
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
}

TEST_F(ProfilerTest, TimingSamplesAreTheRealFrameTimeNotTheStopwatchsOwnCost) {
  Samples::SampleRun& r = Open("CameraProfiler");
  r.Seconds(1.0f);
  // Headless frames are 1/60 s of real time on the runtime's clock.
  EXPECT_NEAR(CameraPerformanceProfiler::CalculateAverage(Profiler().UpdateTimes()), 1000.0f / 60.0f, 0.01f);
  EXPECT_NEAR(Profiler().FrameTimes().back(), 1000.0f / 60.0f, 1e-3f);
  // The whole part of 1 / delta: a float 1/60 s gives 59.99999, so 59.
  EXPECT_EQ(Profiler().ActualFrameRates().back(), 59);
  // Time scale 0: a zero delta records a rate of 0 instead of dividing by zero.
  engine::Time::SetTimeScale(0.0f);
  // The frames still advance while the delta is zero, so new samples are recorded.
  r.Step(3);
  EXPECT_EQ(Profiler().ActualFrameRates().back(), 0);
  EXPECT_EQ(Profiler().FrameTimes().back(), 0.0f);
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProfilerTest, AnEmptyRateListLeavesTheTargetRateAndOneResultGivesAReportWithoutFigures) {
  Samples::SampleRun& r = Open("CameraProfiler");
  // The scene's own run is ended first, so that the settings can be changed and profiling started
  // afresh.
  r.Play(Samples::SampleScript().Call("Stop"));
  CameraPerformanceProfiler& p = Profiler();
  p._targetFrameRates.clear();
  // A value that no rate list here contains, so any write by the profiler would show.
  engine::Time::SetTargetFrameRate(77);
  p.StartProfiling();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 77);
  r.Seconds(6.0f);
  EXPECT_FALSE(p.IsProfiling());
  // The frame limit still ends a run that has no rates.
  EXPECT_EQ(p.CurrentFrame(), 300);
  EXPECT_TRUE(p.Results().empty());
  EXPECT_TRUE(p.LastFrameRateReport().empty());

  p._targetFrameRates = {45};
  // With 0 the limit does not end the run before its first result. The 2.5 s are 150 frames, past
  // the 120 that one rate took above.
  p._frameCountToProfile = 0;
  p.StartProfiling();
  r.Seconds(2.5f);
  ASSERT_EQ(p.Results().size(), 1u);
  const std::string report = p.LastFrameRateReport();
  // The actual rate stays at 59 although 45 is the target, because headless frames keep their 1/60
  // s.
  EXPECT_NE(report.find("  Target: 45 FPS | Actual: 59.0 FPS (Min: 59.0, Max: 59.0) | Update: 16.667ms | Physics step: 20.000ms | "), std::string::npos)
      << report;
  EXPECT_NE(report.find("┌─── FRAME RATE INDEPENDENCE ANALYSIS"), std::string::npos);
  // One result gives the analysis heading, but not the averages.
  EXPECT_EQ(report.find("Average Update Time"), std::string::npos);
}

TEST_F(ProfilerTest, RatingsAndStatisticsFollowTheirBands) {
  struct Rating {
    float ms;
    const char* text;
  };
  // The upper bounds are exclusive: 0.1 already falls in the second band and 2.0 in the last.
  for (const Rating& c : {Rating{0.05f, "XUẤT SẮC (< 0.1ms)"}, Rating{0.1f, "RẤT TỐT (< 0.5ms)"}, Rating{0.7f, "TỐT (< 1.0ms)"},
                          Rating{1.99f, "CHẤP NHẬN ĐƯỢC (< 2.0ms)"}, Rating{2.0f, "CẦN TỐI ƯU (> 2.0ms)"}}) {
    EXPECT_EQ(CameraPerformanceProfiler::GetPerformanceRating(c.ms), c.text) << c.ms;
  }
  // Empty lists, and a deviation over a single value, give 0 instead of dividing by zero.
  EXPECT_EQ(CameraPerformanceProfiler::CalculateAverage(std::vector<float>{}), 0.0f);
  EXPECT_EQ(CameraPerformanceProfiler::CalculateMin(std::vector<int>{}), 0.0f);
  EXPECT_EQ(CameraPerformanceProfiler::CalculateStdDev(std::vector<float>{3.0f}), 0.0f);
  // The mean is 5 and the squared differences add up to 32; divided by all 8 values that is 4,
  // with root 2. Dividing by 7 would give about 2.14.
  EXPECT_FLOAT_EQ(CameraPerformanceProfiler::CalculateStdDev({2, 4, 4, 4, 5, 5, 7, 9}), 2.0f);
  FrameRateTestResult result;
  result.TargetFPS = 30;
  // One decimal turns 29.96 into 30.0, and 2048 bytes print as 2.00 KB. Fields left unset print as
  // zeros.
  result.AverageFPS = 29.96f;
  result.MemoryDelta = 2048;
  EXPECT_EQ(result.ToString(),
            "Target: 30 FPS | Actual: 30.0 FPS (Min: 0.0, Max: 0.0) | Update: 0.000ms | Physics step: 0.000ms | Memory Δ: 2.00 KB");
}

}  // namespace
