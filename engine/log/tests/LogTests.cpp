#include <gtest/gtest.h>

#include <stdexcept>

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

}  // namespace
