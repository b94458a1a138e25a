#pragma once
// Diagnostic counters of the performance layer: frame-time median and about-90th
// percentile, physics steps per frame and their peak, heap growth per second; and, when
// switched on, a multi-line text (Vietnamese) composed from them and from the pool and
// effect services at most four times a second into a reused buffer. Nothing is allocated
// per frame while the text is off. Main thread only.

#include <cstdint>
#include <string>

#include "feel/performance/FrameSampler.h"

namespace Quorvel::Core::Pooling {
class IPoolStatistics;
}
namespace Quorvel::Fx {
class IFxDiagnostics;
}

namespace Quorvel::Performance {

class IPerformanceDirector;
class ITimeAuthority;

class PerformanceMonitor {
 public:
  static constexpr float RefreshInterval = 0.25f;

  explicit PerformanceMonitor(int sampleFrames);

  void CountPhysicsStep() { ++_stepsThisFrame; }
  void Tick(float unscaledDeltaTime, const IPerformanceDirector* director, const ITimeAuthority* time);
  // Called at every scene and level load: the peak and the window start again, and the
  // pool and effect services are looked up anew.
  void ResetPeaks();
  void Rebuild(const IPerformanceDirector* director, const ITimeAuthority* time);

  float MedianMs() const { return _medianMs; }
  float WorstMs() const { return _worstMs; }
  int PhysicsStepsLastFrame() const { return _physicsStepsLastFrame; }
  int PhysicsStepsPeak() const { return _physicsStepsPeak; }
  std::int64_t ManagedBytesPerSecond() const { return _managedBytesPerSecond; }
  const std::string& Text() const { return _builder; }
  bool TextEnabled() const { return _textEnabled; }
  void SetTextEnabled(bool value) { _textEnabled = value; }
  // Seconds elapsed at the last refresh (the interval plus its overshoot).
  float LastRefreshElapsed() const { return _lastElapsed; }

  // The heap in use, bytes (the C heap's allocated total; 0 where it cannot be read).
  static std::int64_t HeapBytes();

 private:
  std::string _builder;
  FrameSampler _frames;
  Core::Pooling::IPoolStatistics* _pools = nullptr;
  Fx::IFxDiagnostics* _fx = nullptr;
  float _refreshLeft = RefreshInterval;
  float _lastElapsed = 0.0f;
  std::int64_t _lastManagedBytes;
  int _stepsThisFrame = 0;
  float _medianMs = 0.0f;
  float _worstMs = 0.0f;
  int _physicsStepsLastFrame = 0;
  int _physicsStepsPeak = 0;
  std::int64_t _managedBytesPerSecond = 0;
  bool _textEnabled = false;
};

}  // namespace Quorvel::Performance
