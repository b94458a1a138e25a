#pragma once
// A developer overlay for the multi-finger hold recogniser: a help box with the simulation
// settings, optional frame figures, timed simulated holds and a test sequence that resets
// the recogniser between its steps. Holds are simulated only through its operations.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "input/gestures/MultiHoldInput.h"

namespace CoreModules::InputManagerSystem::Examples::Utilities {

class MultiHoldTestUtility : public engine::Component {
 public:
  engine::Handle<MultiHoldInput> _targetMultiHold;
  bool _showInstructions = true;
  int _simulatedFingerCount = 3;
  float _simulationDuration = 1.5f;
  bool _enablePerformanceMonitoring = false;
  bool _logPerformanceMetrics = false;
  float _performanceMonitorInterval = 1.0f;

  void Simulate2FingerHold() { SimulateMultiHold(2); }
  void Simulate3FingerHold() { SimulateMultiHold(3); }
  void Simulate4FingerHold() { SimulateMultiHold(4); }
  void Simulate5FingerHold() { SimulateMultiHold(5); }
  void SimulateMultiHold(int fingerCount);
  void StopCurrentSimulation();
  void StopAllSimulations();
  void ResetMultiHold();
  void StartPerformanceMonitoring();
  void StopPerformanceMonitoring();
  void TogglePerformanceMonitoring();
  void ValidateConfiguration() const;
  void RunTestSuite();

  bool SimulationActive() const { return _simulationActive; }
  int MonitoredFrames() const { return _frameCount; }
  // The boxes' texts as drawn; empty when the box is not drawn.
  std::string HelpText() const;
  std::string MetricsText() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;
  void OnDestroy() override;

 private:
  engine::Routine SimulatedHold();
  engine::Routine TestSequence();
  engine::Routine Monitor();

  bool _simulationActive = false;
  std::optional<engine::RoutineHandle> _simulationCoroutine, _performanceMonitorCoroutine;
  float _lastFrameTime = 0.0f;
  int _frameCount = 0;
  float _averageFrameTime = 0.0f;
  engine::Subscription _start, _holding, _complete, _canceled;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Utilities
