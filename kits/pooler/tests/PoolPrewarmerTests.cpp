/*
 * Checks how a prewarmer fills pools with idle instances: directly, through coroutines and through
 * tasks. The fixture creates three empty pools and writes the prewarmer's started, progress and
 * completed events into one journal, so a test can compare both idle counts and event order. Time
 * moves when a test steps the runtime or, with the manual clock set to advance, when the clock is
 * read. A warm-up does its first batch inside the starting call, which is why many checks come
 * before the first step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/format/Format.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/PoolPrewarmer.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::CancellationTokenSource;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolPrewarmer;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolTask;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PrewarmConfig;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::TaskStatus;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::WarmingStrategy;
using engine::Object;

class PoolPrewarmerTest : public PoolFixture {
 protected:
  // The pools start with no instances, so an idle count shows just what prewarming added. The
  // handlers are attached here, before a test starts a warm-up, because the started event and the
  // first progress event are already raised inside the starting call.
  PoolPrewarmerTest() {
    manager = PoolManager::Instance();
    manager->CreatePool("coins", &MakeTemplate("Coin"), 0, 0);
    manager->CreatePool("gems", &MakeTemplate("Gem"), 0, 0);
    manager->CreatePool("stars", &MakeTemplate("Star"), 0, 0);
    prewarmer = PoolPrewarmer::Instance();
    prewarmer->OnPrewarmStarted() += [this](const std::string& k, int n) {
      events.push_back("started " + k + " " + std::to_string(n));
    };
    prewarmer->OnPrewarmProgress() += [this](const std::string& k, float p) {
      events.push_back("progress " + k + " " + engine::ToString(p, "F2"));
    };
    prewarmer->OnPrewarmCompleted() += [this](const std::string& k) { events.push_back("completed " + k); };
  }

  // Every pass then warms exactly one batch.
  void OneBatchPerPass() {
    // Reading the clock moves it forward by more than the tiny budget set below, so the budget is
    // already spent when the first batch has been made. Without this, a pass could fit several
    // batches and the per-frame counts would not hold.
    rt.ManualClockOrNull()->SetAdvancePerRead(0.00001);
    prewarmer->_targetFrameTimeMs = 0.001f;
  }
  int Idle(const std::string& key) { return manager->GetPoolStatistics(key).second; }

  PoolManager* manager = nullptr;
  PoolPrewarmer* prewarmer = nullptr;
  Journal events;
};

TEST_F(PoolPrewarmerTest, TheInstanceJoinsThePoolManagersObject) {
  ASSERT_NE(prewarmer, nullptr);
  EXPECT_EQ(&prewarmer->Owner(), &manager->Owner());
  EXPECT_EQ(PoolPrewarmer::Instance(), prewarmer);
  // The fixture has already obtained the instance, so a component added to another object is a
  // duplicate and asks for its own destruction.
  auto& second = Object::Create("Other").AddComponent<PoolPrewarmer>();
  EXPECT_TRUE(second.DestroyRequested());
}

// One row of the strategy table. The length of idleAfterEachFrame also sets how many frames are
// run, so expectedEvents must list what has been raised by that point and nothing later.
struct StrategyCase {
  const char* name;
  WarmingStrategy strategy;
  int total;
  int batch;
  std::vector<int> idleAfterEachFrame;  // [0]: right after Prewarm
  Journal expectedEvents;
  // GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
  // of the raw bytes of the struct.
  friend void PrintTo(const StrategyCase& c, std::ostream* os) { *os << c.name; }
};

class StrategyTest : public PoolPrewarmerTest, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(StrategyTest, WarmsAsTheStrategySays) {
  const StrategyCase& c = GetParam();
  OneBatchPerPass();
  prewarmer->Prewarm(PrewarmConfig{"coins", c.total, c.batch, c.strategy});
  // Index 0 is checked without a step because Prewarm does its first work during the call.
  // Completion comes one frame after the last batch, so a row that expects it needs an extra
  // entry, as in {2, 4, 5, 5}.
  for (std::size_t frame = 0; frame < c.idleAfterEachFrame.size(); ++frame) {
    if (frame > 0) rt.Step();
    EXPECT_EQ(Idle("coins"), c.idleAfterEachFrame[frame]) << "frame " << frame;
  }
  EXPECT_EQ(events, c.expectedEvents);
}

// OverFrames with 5 in batches of 2 gives 2/5, 4/5 and 5/5. A batch of 0 falls back to 10, and
// that row stops before the completed event. Hybrid with 10 makes 3 at once without events and
// spreads the other 7, so frame 0 shows 3 + 2 = 5 and progress is counted against 7: 2/7 = 0.29.
// With a total of 1, the immediate part covers everything and no event is raised.
INSTANTIATE_TEST_SUITE_P(
    Strategies, StrategyTest,
    ::testing::Values(
        StrategyCase{"Immediate", WarmingStrategy::Immediate, 7, 2, {7, 7}, {}},
        StrategyCase{"OverFrames", WarmingStrategy::OverFrames, 5, 2, {2, 4, 5, 5},
                     {"started coins 5", "progress coins 0.40", "progress coins 0.80", "progress coins 1.00",
                      "completed coins"}},
        StrategyCase{"OverFramesDefaultBatch", WarmingStrategy::OverFrames, 25, 0, {10, 20, 25},
                     {"started coins 25", "progress coins 0.40", "progress coins 0.80", "progress coins 1.00"}},
        StrategyCase{"HybridTen", WarmingStrategy::Hybrid, 10, 2, {5, 7, 9, 10, 10},
                     {"started coins 7", "progress coins 0.29", "progress coins 0.57", "progress coins 0.86",
                      "progress coins 1.00", "completed coins"}},
        StrategyCase{"HybridOne", WarmingStrategy::Hybrid, 1, 2, {1, 1}, {}},
        StrategyCase{"HybridZero", WarmingStrategy::Hybrid, 0, 2, {0, 0}, {}},
        StrategyCase{"OnDemand", WarmingStrategy::OnDemand, 8, 2, {0, 0}, {}}),
    [](const ::testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.name); });

// Batches of 10, 10 and 5 fit into one pass, and progress is raised once for the pass, not once
// per batch. The wait set by _framesBetweenBatches also follows the last pass, which delays
// completion to the third step.
TEST_F(PoolPrewarmerTest, AGenerousBudgetWarmsEverythingInTheFirstPass) {
  prewarmer->_framesBetweenBatches = 2;
  Object& host = Object::Create("Host");
  host.AddComponent<Marker>().StartRoutine(prewarmer->PrewarmPoolCoroutine("coins", 25, 10));
  EXPECT_EQ(Idle("coins"), 25);
  EXPECT_EQ(events, (Journal{"started coins 25", "progress coins 1.00"}));
  rt.StepFrames(2);
  EXPECT_EQ(events.size(), 2u);
  rt.Step();
  EXPECT_EQ(events.back(), "completed coins") << "after framesBetweenBatches + 1 frames";
}

// An unknown key ends without any event, while a known pool with a count of 0 raises started and
// completed with no progress between them. Both happen before the first step.
TEST_F(PoolPrewarmerTest, UnknownKeysAndEmptyCountsRaiseWhatTheySay) {
  Object& host = Object::Create("Host");
  auto& runner = host.AddComponent<Marker>();
  runner.StartRoutine(prewarmer->PrewarmPoolCoroutine("nothing", 5, 1));
  runner.StartRoutine(prewarmer->PrewarmPoolCoroutine("gems", 0, 1));
  EXPECT_EQ(events, (Journal{"started gems 0", "completed gems"}));
}

// The share is reported after each finished pool as finished / total, here 1/3, 2/3 and 3/3. Gems
// are warmed although their config says OnDemand, since this path uses just the key, count and
// batch size.
TEST_F(PoolPrewarmerTest, MultiplePoolsWarmInOrderAndReportTheirShare) {
  OneBatchPerPass();
  std::vector<float> shares;
  Object& host = Object::Create("Host");
  host.AddComponent<Marker>().StartRoutine(prewarmer->PrewarmMultipleCoroutine(
      {PrewarmConfig{"coins", 2, 2, WarmingStrategy::Immediate}, PrewarmConfig{"gems", 4, 2, WarmingStrategy::OnDemand},
       PrewarmConfig{"stars", 1, 2, WarmingStrategy::Hybrid}},
      [&](float share) { shares.push_back(share); }));
  rt.StepFrames(10);
  EXPECT_EQ(Idle("coins"), 2);
  EXPECT_EQ(Idle("gems"), 4) << "each config's strategy is ignored";
  EXPECT_EQ(Idle("stars"), 1);
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_FLOAT_EQ(shares[0], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(shares[1], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(shares[2], 1.0f);
}

// Here the pace is one batch per frame without the helper that shrinks the time budget. The last
// batch is made on the second step, but the task still yields once more and completes on the
// third.
TEST_F(PoolPrewarmerTest, TheTaskWarmsOneBatchPerFrameAndCompletes) {
  std::vector<float> progress;
  PoolTask task = prewarmer->PrewarmPoolAsync("coins", 5, 2, {}, [&](float p) { progress.push_back(p); });
  EXPECT_EQ(Idle("coins"), 2) << "runs at once up to its first yield";
  EXPECT_FALSE(task.IsCompleted());
  rt.Step();
  EXPECT_EQ(Idle("coins"), 4);
  rt.Step();
  EXPECT_EQ(Idle("coins"), 5);
  EXPECT_FALSE(task.IsCompleted());
  rt.Step();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(events.back(), "completed coins");
  EXPECT_EQ(progress, (std::vector<float>{0.4f, 0.8f, 1.0f}));
}

// Three instances are made in the call and three on the first step. The token is looked at before
// the next batch, so cancelling keeps the 6 and raises no completed event.
TEST_F(PoolPrewarmerTest, ACancelledTaskStopsBeforeItsNextBatch) {
  CancellationTokenSource cts;
  PoolTask task = prewarmer->PrewarmPoolAsync("coins", 10, 3, cts.Token());
  rt.Step();
  EXPECT_EQ(Idle("coins"), 6);
  cts.Cancel();
  rt.StepFrames(3);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(Idle("coins"), 6) << "warmed instances stay";
  EXPECT_NE(events.back(), "completed coins");
}

// Pools are warmed one after another inside one task. Cancelling during gems ends the whole task,
// so stars is never started and the only share reported is the 1/3 from coins.
TEST_F(PoolPrewarmerTest, TheMultiTaskEndsWithTheOutcomeOfTheFailingPool) {
  CancellationTokenSource cts;
  std::vector<float> shares;
  PoolTask task = prewarmer->PrewarmMultipleAsync(
      {PrewarmConfig{"coins", 1, 5, {}}, PrewarmConfig{"gems", 9, 3, {}}, PrewarmConfig{"stars", 3, 3, {}}}, cts.Token(),
      [&](float s) { shares.push_back(s); });
  rt.StepFrames(3);
  EXPECT_EQ(Idle("coins"), 1);
  EXPECT_GT(Idle("gems"), 0);
  cts.Cancel();
  rt.StepFrames(5);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(Idle("stars"), 0);
  EXPECT_EQ(shares, (std::vector<float>{1.0f / 3.0f}));

  prewarmer->OnPrewarmProgress() += [](const std::string&, float) { throw std::runtime_error("handler failed"); };
  // The first batch and its progress event run inside this call, so the handler's exception is
  // already stored in the task when it returns, and no step is needed.
  PoolTask failing = prewarmer->PrewarmMultipleAsync({PrewarmConfig{"stars", 3, 3, {}}});
  EXPECT_TRUE(failing.IsFaulted()) << "handlers are called without a guard";
  EXPECT_NE(failing.Exception(), nullptr);
}

// Two instances are made in the call and two on the first step, which reports 4/6 = 0.67. The
// prewarmer is gone after that frame, yet the task goes on to 6 and completes without raising
// further events.
TEST_F(PoolPrewarmerTest, ATaskOutlivesItsPrewarmerWithoutEvents) {
  PoolTask task = prewarmer->PrewarmPoolAsync("coins", 6, 2);
  Object::Destroy(*prewarmer);
  rt.StepFrames(3);  // gone at the end of the first of them
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(Idle("coins"), 6);
  EXPECT_EQ(events.back(), "progress coins 0.67");
}

TEST_F(PoolPrewarmerTest, ATaskLeftWaitingWhenItsRuntimeEndsIsAbandoned) {
  // Declared outside the block so that the task handle can still be queried after the inner
  // runtime has been destroyed.
  PoolTask task;
  {
    // While this runtime exists, Instance() yields its own manager and prewarmer, not the ones the
    // fixture holds.
    engine::Runtime inner;
    PoolManager::Instance()->CreatePool("inner", &MakeTemplate("Inner"), 0, 0);
    task = PoolPrewarmer::Instance()->PrewarmPoolAsync("inner", 10, 1);
    EXPECT_FALSE(task.IsCompleted());
  }
  EXPECT_TRUE(task.IsCanceled());
  rt.StepFrames(2);  // nothing of the ended runtime runs here
}

}  // namespace
