/*
 * Checks that work handed to the pool runs on a worker thread while its completion, and so its
 * continuations, waits for the main thread. The fixture owns a runtime that the tests step by
 * hand: WaitIdle lets the workers finish, then one Step delivers the results. Tests built on
 * TaskSource or FromResult need no step, because those tasks complete on the calling thread.
 * Faults must come out of Result as the exception type that was thrown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskPool.h"

namespace {

using engine::Task;
using engine::TaskPool;
using engine::TaskSource;

class TaskPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  // Every job handed over has finished; one frame delivers the completions.
  void Settle() {
    ASSERT_TRUE(TaskPool::WaitIdle());
    runtime.Step();
  }
  engine::Runtime runtime;
};

TEST_F(TaskPoolTest, WorkRunsOnAWorkerAndTheContinuationOnTheMainThread) {
  const auto mainId = std::this_thread::get_id();
  std::thread::id workId, continuationId;
  int seen = 0;
  auto task = TaskPool::Run([&] {
    workId = std::this_thread::get_id();
    return 21;
  });
  task.Then([&](const Task<int>& t) {
    continuationId = std::this_thread::get_id();
    seen = t.Result() * 2;
  });
  // No Step has run yet at the next two checks: the work is finished, but its completion is still
  // queued.
  ASSERT_TRUE(TaskPool::WaitIdle());
  EXPECT_FALSE(task.IsDone()) << "completion waits for the main-thread drain";
  EXPECT_EQ(seen, 0);
  runtime.Step();
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(seen, 42);
  EXPECT_NE(workId, mainId);
  EXPECT_EQ(continuationId, mainId);
}

TEST_F(TaskPoolTest, AnExceptionOfTheWorkFaultsTheTask) {
  auto task = TaskPool::Run([]() -> int { throw std::runtime_error("boom"); });
  Settle();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskPoolTest, ThenOnAFinishedTaskRunsAtOnce) {
  auto task = Task<std::string>::FromResult("ready");
  std::string got;
  task.Then([&](const Task<std::string>& t) { got = t.Result(); });
  EXPECT_EQ(got, "ready");
  // A default-constructed task has no result to give, so asking for one throws instead of waiting.
  EXPECT_THROW(Task<int>().Result(), std::logic_error);
}

Task<int> AddAfter(Task<int> a, Task<int> b, std::vector<std::string>& trace) {
  trace.push_back("start");
  const int x = co_await a;
  trace.push_back("after a");
  const int y = co_await b;
  trace.push_back("after b");
  co_return x + y;
}

TEST_F(TaskPoolTest, CoroutinesResumeWhenTheAwaitedTaskCompletes) {
  std::vector<std::string> trace;
  TaskSource<int> a;
  // The second argument is already finished, so only the first co_await suspends; the single
  // SetResult below carries the coroutine to its end with 2 + 5 = 7.
  auto sum = AddAfter(a.GetTask(), Task<int>::FromResult(5), trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  EXPECT_FALSE(sum.IsDone());
  a.SetResult(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "after a", "after b"}));
  ASSERT_TRUE(sum.IsDone());
  EXPECT_EQ(sum.Result(), 7);
  EXPECT_THROW(a.SetResult(3), std::logic_error);
}

Task<int> Rethrows(Task<int> inner) { co_return co_await inner + 1; }

TEST_F(TaskPoolTest, AFaultPassesThroughAnAwaitingCoroutine) {
  auto outer = Rethrows(TaskPool::Run([]() -> int { throw std::invalid_argument("bad"); }));
  Settle();
  ASSERT_TRUE(outer.IsFaulted());
  EXPECT_THROW(outer.Result(), std::invalid_argument);
}

TEST_F(TaskPoolTest, ManyJobsAllCompleteOnceEach) {
  std::atomic<int> ran{0};
  std::vector<Task<int>> tasks;
  // The index is captured by value because the loop may have moved on before a worker runs the
  // job; the counter is shared between workers, hence atomic.
  for (int i = 0; i < 64; ++i) tasks.push_back(TaskPool::Run([&ran, i] {
    ++ran;
    return i;
  }));
  Settle();
  EXPECT_EQ(ran.load(), 64);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(tasks[static_cast<std::size_t>(i)].Result(), i);
  EXPECT_EQ(TaskPool::Busy(), 0u);
  EXPECT_GE(TaskPool::WorkerCount(), 1u);
}

}  // namespace
