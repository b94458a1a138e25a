#pragma once
// Measures how long the stages of input handling take: the last 60 frames of samples for
// four sections, turned into a metrics record, a bottleneck, an assessment and a boxed text
// report. One per runtime, made with it (a service of the runtime, never a process-wide
// object); samples exist only where a client records them (the manager's pipeline records
// none). Time comes from the runtime's high-resolution timer.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/format/EnumNames.h"

namespace CoreModules::InputManagerSystem {

enum class ProfilerSection { InputProcessing = 0, GestureRecognition = 1, EventDispatch = 2, Raycast = 3 };
QV_ENUM_NAMES(ProfilerSection, InputProcessing, GestureRecognition, EventDispatch, Raycast)

struct PerformanceMetrics {
  float AverageInputProcessingMs = 0.0f;
  float AverageGestureRecognitionMs = 0.0f;
  float AverageEventDispatchMs = 0.0f;
  float AverageRaycastMs = 0.0f;
  float MaxInputProcessingMs = 0.0f;
  float MaxGestureRecognitionMs = 0.0f;
  float MaxEventDispatchMs = 0.0f;
  float MaxRaycastMs = 0.0f;
  float TotalAverageMs = 0.0f;
  int EstimatedAllocationsPerFrame = 0;
  std::int64_t FramesProfiled = 0;
  ProfilerSection Bottleneck = ProfilerSection::InputProcessing;
};

class InputPerformanceProfiler final : public engine::RuntimeExtension {
 public:
  static constexpr int SAMPLE_FRAME_COUNT = 60;
  static constexpr float WARNING_THRESHOLD_MS = 2.0f;
  static constexpr float CRITICAL_THRESHOLD_MS = 5.0f;

  explicit InputPerformanceProfiler(engine::Runtime&) {}
  InputPerformanceProfiler(const InputPerformanceProfiler&) = delete;
  InputPerformanceProfiler& operator=(const InputPerformanceProfiler&) = delete;

  // The current runtime's profiler; throws std::logic_error without a runtime.
  static InputPerformanceProfiler& Instance();

  bool IsEnabled() const { return _isEnabled; }
  std::int64_t TotalFramesProfiled() const { return _totalFramesProfiled; }

  // Always starts from empty samples.
  void Enable(bool enableDetailedLogs = false);
  // Samples stay readable.
  void Disable() { _isEnabled = false; }
  void Toggle();
  void ResetSamples();

  void BeginSection(ProfilerSection section);
  void EndSection();
  // Runs the action; answers the section's last sample when enabled, else 0. It does not
  // time the action.
  float MeasureAction(ProfilerSection section, const std::function<void()>& action);
  void OnFrameEnd();
  void RecordAllocation(int count = 1);

  // The same record every call, refilled.
  PerformanceMetrics& GetMetrics();
  std::string GenerateReport();
  void LogReport() {}
  static std::string Assess(const PerformanceMetrics& metrics);

 private:
  std::int64_t ElapsedTicks() const;
  void StartStopwatch();
  void RecordSample(ProfilerSection section, float milliseconds);
  float LastSample(ProfilerSection section) const;

  // The stopwatch: ticks accumulated while stopped, plus the running span.
  std::int64_t _stopwatchAccumulated = 0;
  std::int64_t _stopwatchStartedAt = 0;
  bool _stopwatchRunning = false;
  std::int64_t _operationStartTicks = 0;
  ProfilerSection _currentSection = ProfilerSection::InputProcessing;
  std::array<std::array<float, SAMPLE_FRAME_COUNT>, 4> _samples{};
  int _currentSampleIndex = 0;
  std::int64_t _totalFramesProfiled = 0;
  bool _isEnabled = false;
  bool _enableDetailedLogs = false;
  int _estimatedAllocations = 0;
  std::int64_t _lastAllocationFrame = -1;
  PerformanceMetrics _metrics;
};

}  // namespace CoreModules::InputManagerSystem
