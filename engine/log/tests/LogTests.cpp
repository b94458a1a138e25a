#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/log/Log.h"

namespace {

struct Ctx : engine::ILogContext {
  std::string LogContextName() const override { return "Cannon"; }
  std::int64_t LogContextId() const override { return 42; }
};

TEST(Log, CaptureSeesExactEntriesWithContext) {
  engine::LogCapture capture;
  Ctx ctx;
  engine::Log::Warning("[Gameplay] No Cannon assigned. Cannot start.", &ctx);
  engine::Log::Exception(std::runtime_error("boom"));
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[Gameplay] No Cannon assigned. Cannot start."));
  EXPECT_EQ(capture.Entries()[0].contextName, "Cannon");
  EXPECT_EQ(capture.Entries()[0].contextId, 42);
  EXPECT_EQ(capture.Entries()[1].level, engine::LogLevel::Exception);
  EXPECT_EQ(capture.Entries()[1].message, "boom");
  EXPECT_FALSE(capture.Entries()[1].exceptionType.empty());
}

TEST(Log, ThrowingSinkDoesNotStopOthers) {
  const int bad = engine::Log::AddSink([](const engine::LogEntry&) { throw std::runtime_error("sink"); });
  engine::LogCapture capture;
  engine::Log::Info("still logged");
  engine::Log::RemoveSink(bad);
  EXPECT_EQ(capture.Count(engine::LogLevel::Information), 1u);
}

// A steady stream of lines (a vibration's, a frame's) costs no allocation once the texts have
// grown: to the standard error and to a sink alike.
TEST(Log, LinesOfTextAllocateNothingOnceGrown) {
  const bool echo = engine::Log::EchoToStderr();
  engine::Log::SetEchoToStderr(true);
  int seen = 0;
  const std::string expected = "[HapticKit] Vibrate a pattern of 12 steps, 840 ms";
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) { seen += e.message == expected; });
  engine::Log::Info(expected);  // the texts grow once
  const std::uint64_t before = bench::AllocationCount();
  engine::Log::Info(expected);
  engine::Log::Warning(expected);
  engine::Log::Error(expected);
  const std::uint64_t made = bench::AllocationCount() - before;
  engine::Log::RemoveSink(sink);
  engine::Log::SetEchoToStderr(echo);
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(seen, 4);
}

// A sink may write a line of its own, and add or remove sinks, while an entry reaches it:
// the entry every later sink sees is still its own.
TEST(Log, ASinkThatLogsOrRemovesSinksLeavesTheEntryWhole) {
  std::vector<std::string> seen;
  int self = 0;
  self = engine::Log::AddSink([&](const engine::LogEntry& e) {
    if (e.message != "outer") return;
    engine::Log::Warning("inner");
    engine::Log::RemoveSink(self);
  });
  engine::LogCapture capture;
  engine::Log::Info("outer");
  engine::Log::Info("after");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].message, "inner");
  EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(capture.Entries()[1].message, "outer");
  EXPECT_EQ(capture.Entries()[1].level, engine::LogLevel::Information);
  EXPECT_EQ(capture.Entries()[2].message, "after");
}

// Lines from two threads at once each reach the sinks whole (one of them may take the kept
// entry, the other an entry of its own).
TEST(Log, LinesFromTwoThreadsArriveWhole) {
  std::mutex mutex;
  int first = 0, second = 0, torn = 0;
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
    std::lock_guard lock(mutex);
    if (e.message == "[Files] a line written by the first thread") {
      ++first;
    } else if (e.message == "[Preferences] and another by the second") {
      ++second;
    } else {
      ++torn;
    }
  });
  const bool echo = engine::Log::EchoToStderr();
  engine::Log::SetEchoToStderr(false);
  constexpr int Lines = 500;
  std::thread other([] {
    for (int i = 0; i < Lines; ++i) engine::Log::Info("[Files] a line written by the first thread");
  });
  for (int i = 0; i < Lines; ++i) engine::Log::Warning("[Preferences] and another by the second");
  other.join();
  engine::Log::SetEchoToStderr(echo);
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(first, Lines);
  EXPECT_EQ(second, Lines);
  EXPECT_EQ(torn, 0);
}

}  // namespace
