/*
 * Times sections with one continuously running stopwatch and keeps the results in a ring of frame
 * slots per section. A client enables the profiler, wraps work in BeginSection and EndSection, and
 * calls OnFrameEnd once per frame to move on to the next slot. GetMetrics reduces the rings to
 * averages and maxima, and GenerateReport prints them. While disabled, the recording calls return
 * early and leave the data alone. There is one current section and one start mark, so sections
 * must not nest or overlap.
 */
#include "input/core/InputPerformanceProfiler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "input/core/InputTime.h"

namespace CoreModules::InputManagerSystem {

namespace {

// Falls back to 0 when no runtime is current, so the timer is not consulted without one.
std::int64_t TimerNow() { return engine::Runtime::CurrentOrNull() ? engine::Time::TimerTicks() : 0; }

constexpr const char* kBorder = "╔══════════════════════════════════════════════════════════╗";
constexpr const char* kSeparator = "╠══════════════════════════════════════════════════════════╣";
constexpr const char* kClosing = "╚══════════════════════════════════════════════════════════╝";

}  // namespace

// Every runtime gets its own profiler as it is made.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<InputPerformanceProfiler>("input.profiler");

// Looks the profiler up on every call instead of caching it, so the answer follows whichever
// runtime is current. A runtime that lacks the extension also leads to std::logic_error.
InputPerformanceProfiler& InputPerformanceProfiler::Instance() {
  InputPerformanceProfiler* profiler = engine::Runtime::Current().FindExtension<InputPerformanceProfiler>();
  if (!profiler) throw std::logic_error("the runtime has no InputPerformanceProfiler");
  return *profiler;
}

// Enabling an already enabled profiler still discards its samples.
void InputPerformanceProfiler::Enable(bool enableDetailedLogs) {
  _enableDetailedLogs = enableDetailedLogs;
  _isEnabled = true;
  ResetSamples();
}

void InputPerformanceProfiler::Toggle() {
  if (_isEnabled) {
    Disable();
  } else {
    // Switching on this way empties the samples and turns the detailed-log flag off, whatever it
    // was before.
    Enable(false);
  }
}

// Also returns the stopwatch to zero and stops it; the next BeginSection starts it again.
void InputPerformanceProfiler::ResetSamples() {
  for (auto& ring : _samples) ring.fill(0.0f);
  _currentSampleIndex = 0;
  _totalFramesProfiled = 0;
  _estimatedAllocations = 0;
  _stopwatchAccumulated = 0;
  _stopwatchStartedAt = 0;
  _stopwatchRunning = false;
}

std::int64_t InputPerformanceProfiler::ElapsedTicks() const {
  return _stopwatchAccumulated + (_stopwatchRunning ? TimerNow() - _stopwatchStartedAt : 0);
}

void InputPerformanceProfiler::StartStopwatch() {
  // A running stopwatch keeps its original start, so repeated calls do not lose elapsed time.
  if (_stopwatchRunning) return;
  _stopwatchStartedAt = TimerNow();
  _stopwatchRunning = true;
}

void InputPerformanceProfiler::BeginSection(ProfilerSection section) {
  if (!_isEnabled) return;
  _currentSection = section;
  // The mark is read before the stopwatch starts, so the very first section begins at 0. Later
  // sections begin at whatever the running count has reached.
  _operationStartTicks = ElapsedTicks();
  StartStopwatch();
}

void InputPerformanceProfiler::EndSection() {
  if (!_isEnabled) return;
  // The stopwatch is left running; a section's length is the difference between two readings. At
  // 10,000,000 ticks per second, 25,000 ticks give 25,000 * 1000 / 10,000,000 = 2.5 ms.
  const std::int64_t ticks = ElapsedTicks() - _operationStartTicks;
  const double ms = static_cast<double>(ticks) * 1000.0 / static_cast<double>(engine::Time::TimerFrequency());
  RecordSample(_currentSection, static_cast<float>(ms));
}

void InputPerformanceProfiler::RecordSample(ProfilerSection section, float milliseconds) {
  const int s = static_cast<int>(section);
  if (s < 0 || s >= 4) return;
  // Each section has one value per frame slot, so timing the same section twice in a frame keeps
  // the later time, not the sum.
  _samples[static_cast<std::size_t>(s)][static_cast<std::size_t>(_currentSampleIndex)] = milliseconds;
}

float InputPerformanceProfiler::LastSample(ProfilerSection section) const {
  const int s = static_cast<int>(section);
  if (s < 0 || s >= 4) return 0.0f;
  // Steps back to the slot of the last finished frame. Adding the ring size first avoids a
  // negative index: from slot 0, (0 + 60 - 1) % 60 = 59. A sample recorded in the current frame
  // becomes visible here only after OnFrameEnd.
  const int last = (_currentSampleIndex + SAMPLE_FRAME_COUNT - 1) % SAMPLE_FRAME_COUNT;
  return _samples[static_cast<std::size_t>(s)][static_cast<std::size_t>(last)];
}

float InputPerformanceProfiler::MeasureAction(ProfilerSection section, const std::function<void()>& action) {
  // An empty function is skipped, as calling it would throw std::bad_function_call. The action
  // runs even while profiling is disabled.
  if (action) action();
  return _isEnabled ? LastSample(section) : 0.0f;
}

// Call this with no section open: on every 10,000th frame the count restarts from zero, and a
// start mark taken before that would no longer match.
void InputPerformanceProfiler::OnFrameEnd() {
  if (!_isEnabled) return;
  ++_totalFramesProfiled;
  _currentSampleIndex = (_currentSampleIndex + 1) % SAMPLE_FRAME_COUNT;
  if (_totalFramesProfiled % 10000 == 0) {
    // Keeps the tick count small over long sessions.
    _stopwatchAccumulated = 0;
    // StartStopwatch ignores a running stopwatch, so the flag must be cleared first for a new
    // start time to be taken.
    _stopwatchRunning = false;
    StartStopwatch();
  }
}

void InputPerformanceProfiler::RecordAllocation(int count) {
  if (!_isEnabled) return;
  const auto frame = static_cast<std::int64_t>(detail::FrameCount());
  // The first record in a new frame restarts the count. A frame with no records does not, so the
  // metrics then still show the count of the last frame that had some.
  if (frame != _lastAllocationFrame) {
    _estimatedAllocations = 0;
    _lastAllocationFrame = frame;
  }
  _estimatedAllocations += count;
}

PerformanceMetrics& InputPerformanceProfiler::GetMetrics() {
  // Until the ring has filled, only the first n slots have been passed. After 3 frames holding 1,
  // 2 and 3 ms, n is 3, giving an average of 2 and a maximum of 3; unused zeros would otherwise
  // drag the average down.
  const int n = static_cast<int>(std::min<std::int64_t>(_totalFramesProfiled, SAMPLE_FRAME_COUNT));
  std::array<float, 4> averages{};
  std::array<float, 4> maxima{};
  for (std::size_t s = 0; s < 4; ++s) {
    float sum = 0.0f;
    float max = 0.0f;
    for (int i = 0; i < n; ++i) {
      const float v = _samples[s][static_cast<std::size_t>(i)];
      sum += v;
      max = std::max(max, v);
    }
    averages[s] = n > 0 ? sum / static_cast<float>(n) : 0.0f;
    maxima[s] = n > 0 ? max : 0.0f;
  }
  // Indexes 0 to 3 follow the enum's numeric values, so reordering ProfilerSection means changing
  // these assignments too.
  _metrics.AverageInputProcessingMs = averages[0];
  _metrics.AverageGestureRecognitionMs = averages[1];
  _metrics.AverageEventDispatchMs = averages[2];
  _metrics.AverageRaycastMs = averages[3];
  _metrics.MaxInputProcessingMs = maxima[0];
  _metrics.MaxGestureRecognitionMs = maxima[1];
  _metrics.MaxEventDispatchMs = maxima[2];
  _metrics.MaxRaycastMs = maxima[3];
  _metrics.TotalAverageMs = averages[0] + averages[1] + averages[2] + averages[3];
  _metrics.EstimatedAllocationsPerFrame = _estimatedAllocations;
  _metrics.FramesProfiled = _totalFramesProfiled;
  ProfilerSection bottleneck = ProfilerSection::InputProcessing;
  float best = 0.0f;
  for (std::size_t s = 0; s < 4; ++s) {
    // The strict comparison lets the earlier section win a tie, and with no samples the bottleneck
    // stays InputProcessing.
    if (averages[s] > best) {
      best = averages[s];
      bottleneck = static_cast<ProfilerSection>(s);
    }
  }
  _metrics.Bottleneck = bottleneck;
  return _metrics;
}

std::string InputPerformanceProfiler::Assess(const PerformanceMetrics& m) {
  // Tests run from best to worst with exclusive limits. A total of 0.3 ms with 2 allocations
  // misses the first grade and lands on GOOD, while exactly 5 ms is CRITICAL.
  if (m.TotalAverageMs < 0.5f && m.EstimatedAllocationsPerFrame == 0) return "🟢 EXCELLENT - Zero allocation, < 0.5ms";
  if (m.TotalAverageMs < 1.0f) return "🟢 GOOD - Under 1ms budget";
  if (m.TotalAverageMs < 2.0f) return "🟡 ACCEPTABLE - Under 2ms";
  if (m.TotalAverageMs < 5.0f) return "🟠 WARNING - Consider optimization";
  return "🔴 CRITICAL - Needs immediate attention!";
}

std::string InputPerformanceProfiler::GenerateReport() {
  // Refills the shared record, so a caller holding the reference from GetMetrics sees it change
  // too.
  const PerformanceMetrics& m = GetMetrics();
  std::string r;
  const auto line = [&r](const std::string& text) {
    r += text;
    r += '\n';
  };
  line(kBorder);
  line("║        INPUT MANAGER PERFORMANCE REPORT                  ║");
  line(kSeparator);
  line(engine::Format("║ Frames Profiled: {0,40} ║", m.FramesProfiled));
  line(kSeparator);
  line("║ SECTION                    AVG (ms)    MAX (ms)          ║");
  line(kSeparator);
  line(engine::Format("║ Input Processing       {0,10:F3} {1,10:F3}          ║", m.AverageInputProcessingMs, m.MaxInputProcessingMs));
  line(engine::Format("║ Gesture Recognition    {0,10:F3} {1,10:F3}          ║", m.AverageGestureRecognitionMs,
                      m.MaxGestureRecognitionMs));
  line(engine::Format("║ Event Dispatch         {0,10:F3} {1,10:F3}          ║", m.AverageEventDispatchMs, m.MaxEventDispatchMs));
  line(engine::Format("║ Raycast                {0,10:F3} {1,10:F3}          ║", m.AverageRaycastMs, m.MaxRaycastMs));
  line(kSeparator);
  line(engine::Format("║ TOTAL AVERAGE          {0,10:F3} ms                      ║", m.TotalAverageMs));
  line(engine::Format("║ Est. Allocations/Frame {0,10}                        ║", m.EstimatedAllocationsPerFrame));
  line(kSeparator);
  line(engine::Format("║ BOTTLENECK: {0,-44} ║", m.Bottleneck));
  line(kSeparator);
  const std::string assessment = Assess(m);
  line(engine::Format("║ ASSESSMENT: {0,-44} ║", assessment));
  line(kClosing);
  return r;
}

}  // namespace CoreModules::InputManagerSystem
