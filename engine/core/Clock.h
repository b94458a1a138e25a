#pragma once
// Clocks behind the engine's time: real seconds since start-up, a high-resolution timer
// and the wall clocks (100 ns ticks since 0001-01-01). Headless runtimes use ManualClock,
// which advances only when told (each frame step advances it by the frame time).

#include <chrono>
#include <cstdint>

namespace engine {

inline constexpr std::int64_t TicksPerSecond = 10'000'000;

class IClock {
 public:
  virtual ~IClock() = default;
  virtual double RealSeconds() = 0;           // since start-up, read at call time
  virtual std::int64_t UtcTicks() = 0;        // wall clock, UTC
  virtual std::int64_t LocalOffsetTicks() = 0;  // local minus UTC
  virtual void OnFrameStep(double /*frameSeconds*/) {}
};

class ManualClock final : public IClock {
 public:
  // 2026-01-01 00:00:00 UTC, so tests see a stable, plausible date.
  static constexpr std::int64_t DefaultUtcTicks = 639028224000000000;

  double RealSeconds() override {
    const double now = real_;
    real_ += perRead_;
    return now;
  }
  std::int64_t UtcTicks() override { return utc_; }
  std::int64_t LocalOffsetTicks() override { return offset_; }
  void OnFrameStep(double frameSeconds) override { Advance(frameSeconds); }

  void Advance(double seconds) {
    real_ += seconds;
    utc_ += static_cast<std::int64_t>(seconds * static_cast<double>(TicksPerSecond));
  }
  void SetUtcTicks(std::int64_t ticks) { utc_ = ticks; }
  void SetLocalOffsetTicks(std::int64_t ticks) { offset_ = ticks; }
  // Each real-time read then advances the clock, so per-frame time budgets can run out.
  void SetAdvancePerRead(double seconds) { perRead_ = seconds; }

 private:
  double real_ = 0.0;
  double perRead_ = 0.0;
  std::int64_t utc_ = DefaultUtcTicks;
  std::int64_t offset_ = 0;
};

class SystemClock final : public IClock {
 public:
  SystemClock() : start_(std::chrono::steady_clock::now()) {}
  double RealSeconds() override;
  std::int64_t UtcTicks() override;
  std::int64_t LocalOffsetTicks() override;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
