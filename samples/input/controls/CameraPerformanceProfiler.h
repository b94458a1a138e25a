#pragma once
// While profiling, samples frame timing, frame rate and heap memory every frame, steps the
// platform's target frame rate through a list of rates keeping one summary per rate, shows
// live figures in the debug GUI, and composes a performance report and a frame-rate test
// report when it stops (written to the library log while _logDetailedStats is on).
//
// Timing samples are real time on the runtime's clock: a frame's sample is the time since
// the previous frame's, a physics step's the time since the previous step's, and the
// after-update sample the time from the frame's own sample to the end of its late calls.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "input/manipulation/cameras/iCameraController.h"

namespace CoreModules::InputManagerSystem::CameraControllers::Testing {

class FrameRateTestResult {
 public:
  int TargetFPS = 0;
  float AverageFPS = 0.0f, MinFPS = 0.0f, MaxFPS = 0.0f;
  float AverageUpdateTime = 0.0f;
  float AverageFixedUpdateTime = 0.0f;
  long long MemoryDelta = 0;
  int TotalFrames = 0;

  std::string ToString() const;
};

class CameraPerformanceProfiler : public engine::Component {
 public:
  bool _autoStartProfiling = false;
  int _frameCountToProfile = 300;
  bool _showOnScreenStats = true;
  bool _logDetailedStats = true;
  std::vector<iCameraController*> _camerasToProfile;
  std::vector<int> _targetFrameRates{30, 60, 120, 144};
  float _testDurationPerFrameRate = 5.0f;

  void StartProfiling();
  void StopProfiling();
  void ClearAllStats();
  void AddCameraToProfile(iCameraController* camera);
  void RemoveCameraFromProfile(iCameraController* camera);
  void RunFrameRateIndependenceTest() { StartProfiling(); }
  std::string GeneratePerformanceReport() const;
  std::string LogFrameRateTestResults() const;
  static std::string GetPerformanceRating(float timeMs);

  static float CalculateAverage(const std::vector<float>& samples);
  static float CalculateAverage(const std::vector<int>& samples);
  static float CalculateMin(const std::vector<float>& samples);
  static float CalculateMin(const std::vector<int>& samples);
  static float CalculateMax(const std::vector<float>& samples);
  static float CalculateMax(const std::vector<int>& samples);
  static float CalculateStdDev(const std::vector<float>& samples);

  bool IsProfiling() const { return _isProfiling; }
  int CurrentFrame() const { return _currentFrame; }
  const std::vector<std::pair<int, FrameRateTestResult>>& Results() const { return _frameRateResults; }
  const std::vector<float>& UpdateTimes() const { return _updateTimes; }
  const std::vector<float>& FrameTimes() const { return _frameTimes; }
  const std::vector<int>& ActualFrameRates() const { return _actualFrameRates; }
  // The live figures as drawn (empty while not shown).
  const std::string& LiveText() const { return _liveText; }
  // The reports composed at the last stop.
  const std::string& LastPerformanceReport() const { return _lastPerformanceReport; }
  const std::string& LastFrameRateReport() const { return _lastFrameRateReport; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;
  void OnGui() override;

 private:
  void SaveFrameRateTestResult();
  void ClearCurrentSamples();
  std::string BuildLiveText();

  bool _isProfiling = false;
  int _currentFrame = 0;
  int _targetFrameRateIndex = 0;
  float _frameRateTestTimer = 0.0f;
  double _lastFrameMark = -1.0, _lastStepMark = -1.0, _frameMark = -1.0;
  std::vector<float> _updateTimes, _fixedUpdateTimes, _lateUpdateTimes, _frameTimes;
  std::vector<int> _actualFrameRates;
  std::vector<long long> _memorySnapshots;
  long long _startMemory = 0, _endMemory = 0;
  std::vector<std::pair<int, FrameRateTestResult>> _frameRateResults;  // in the order first stored
  std::string _liveText;
  std::string _lastPerformanceReport, _lastFrameRateReport;
};

}  // namespace CoreModules::InputManagerSystem::CameraControllers::Testing
