#include <gtest/gtest.h>

#include <vector>

#include "sdk/standins/StandinSupport.h"

namespace {

using Olvane::Sdk::Standins::StandinScheduler;

// No runtime runs here, so an answer is due at its delay.
class StandinSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { StandinScheduler::Clear(); }
  // Queued lambdas hold the fixture's address, so none may stay queued once it is destroyed.
  void TearDown() override { StandinScheduler::Clear(); }
  std::vector<int> ran;
  void Queue(double seconds, int id) {
    StandinScheduler::After(seconds, [this, id] { ran.push_back(id); });
  }
};

TEST_F(StandinSchedulerTest, RunsWhatIsDueInTimeOrderAndKeepsTheRest) {
  Queue(2.0, 2);
  Queue(1.0, 1);
  Queue(1.0, 11);  // same time: queued order
  StandinScheduler::RunDue(0.5);
  EXPECT_TRUE(ran.empty());
  StandinScheduler::RunDue(1.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 11}));
  EXPECT_EQ(StandinScheduler::Pending(), 1u);
  StandinScheduler::RunDue(3.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 11, 2}));
  EXPECT_EQ(StandinScheduler::Pending(), 0u);
}

TEST_F(StandinSchedulerTest, AnEarlierAnswerQueuedAfterALaterOneIsNotMissed) {
  // Each case: a frame sees only a later answer (or none), then an earlier one is queued.
  struct Case { bool queueLater; bool clearFirst; };
  // In the first case 10 is queued for 10.0 and RunDue(1.0) runs nothing; then 5 is queued for
  // 0.5, and the next RunDue(1.0) must run it and leave 10 pending.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    StandinScheduler::Clear();
    ran.clear();
    if (c.queueLater) Queue(10.0, 10);
    StandinScheduler::RunDue(1.0);
    if (c.clearFirst) StandinScheduler::Clear();
    Queue(0.5, 5);
    StandinScheduler::RunDue(1.0);
    EXPECT_EQ(ran, (std::vector<int>{5})) << c.queueLater << c.clearFirst;
    EXPECT_EQ(StandinScheduler::Pending(), c.queueLater && !c.clearFirst ? 1u : 0u);
  }
}

TEST_F(StandinSchedulerTest, AnAnswerMayQueueAnotherThatIsAlreadyDue) {
  StandinScheduler::After(0.0, [this] {
    ran.push_back(1);
    Queue(0.0, 2);
  });
  // A single call must run both, although 2 is queued only while 1 is running.
  StandinScheduler::RunDue(0.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
