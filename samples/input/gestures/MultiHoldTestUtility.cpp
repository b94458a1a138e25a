#include "samples/input/gestures/MultiHoldTestUtility.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples::Utilities {

void MultiHoldTestUtility::OnStart() {
  // A target assigned beforehand wins; otherwise the first recogniser found is used. With none,
  // the monitoring below still works.
  if (!_targetMultiHold)
    if (MultiHoldInput* found = engine::Runtime::Current().FindFirst<MultiHoldInput>()) _targetMultiHold = engine::HandleOf(*found);
  if (MultiHoldInput* target = _targetMultiHold.Get()) {
    // Listened to so the recogniser sees a subscriber, as a real overlay would; nothing shows.
    _start = target->OnMultiHoldStart().Listen([](int) {});
    _holding = target->OnMultiHolding().Listen([](int, float) {});
    _complete = target->OnMultiHoldComplete().Listen([](int, float) {});
    _canceled = target->OnMultiHoldCanceled().Listen([](int) {});
  }
  if (_enablePerformanceMonitoring) StartPerformanceMonitoring();
}

void MultiHoldTestUtility::OnDestroy() { StopAllSimulations(); }

void MultiHoldTestUtility::SimulateMultiHold(int) {
  if (!_targetMultiHold) return;
  // The old routine has to go first: when it ended it would empty the slot and clear the flag that
  // now belong to the new one.
  StopCurrentSimulation();
  _simulationCoroutine = StartRoutine(SimulatedHold());
}

engine::Routine MultiHoldTestUtility::SimulatedHold() {
  _simulationActive = true;
  float elapsed = 0.0f;
  while (elapsed < _simulationDuration) {
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // Empties its own slot on the way out, so a later stop does not act on a finished routine.
  _simulationCoroutine.reset();
  _simulationActive = false;
}

void MultiHoldTestUtility::StopCurrentSimulation() {
  if (_simulationCoroutine) StopRoutine(*_simulationCoroutine);
  _simulationCoroutine.reset();
  _simulationActive = false;
}

void MultiHoldTestUtility::StopAllSimulations() {
  StopCurrentSimulation();
  if (_performanceMonitorCoroutine) StopRoutine(*_performanceMonitorCoroutine);
  _performanceMonitorCoroutine.reset();
}

void MultiHoldTestUtility::ResetMultiHold() {
  if (MultiHoldInput* target = _targetMultiHold.Get()) target->ResetHold();
}

void MultiHoldTestUtility::StartPerformanceMonitoring() {
  // Calling this while monitoring restarts the routine instead of running two.
  if (_performanceMonitorCoroutine) StopRoutine(*_performanceMonitorCoroutine);
  _enablePerformanceMonitoring = true;
  _performanceMonitorCoroutine = StartRoutine(Monitor());
}

void MultiHoldTestUtility::StopPerformanceMonitoring() {
  if (_performanceMonitorCoroutine) StopRoutine(*_performanceMonitorCoroutine);
  _performanceMonitorCoroutine.reset();
  // Clearing the flag also halts the counting in OnUpdate and hides the metrics box. The figures
  // are kept, so a restart goes on from the old count and average.
  _enablePerformanceMonitoring = false;
}

void MultiHoldTestUtility::TogglePerformanceMonitoring() {
  if (_enablePerformanceMonitoring) StopPerformanceMonitoring();
  else StartPerformanceMonitoring();
}

void MultiHoldTestUtility::ValidateConfiguration() const {
  if (!_targetMultiHold) InputManagerSystemLog::Error("[MultiHoldTestUtility] No MultiHoldInput assigned!");
}

void MultiHoldTestUtility::RunTestSuite() { StartRoutine(TestSequence()); }

engine::Routine MultiHoldTestUtility::TestSequence() {
  for (int fingers : {2, 3, 4, 5}) {
    SimulateMultiHold(fingers);
    // The half second of slack lets the simulated hold end by itself before the reset. With the
    // default 1.5 s, a step takes 2 s plus the 1 s pause, so the four steps last about 12 s.
    co_await engine::WaitSeconds(_simulationDuration + 0.5f);
    ResetMultiHold();
    co_await engine::WaitSeconds(1.0f);
  }
}

engine::Routine MultiHoldTestUtility::Monitor() {
  while (_enablePerformanceMonitoring) co_await engine::WaitSeconds(_performanceMonitorInterval);
}

void MultiHoldTestUtility::OnUpdate() {
  if (!_enablePerformanceMonitoring) return;
  const float dt = engine::Time::DeltaTime();
  ++_frameCount;
  _lastFrameTime = dt;
  // Running mean without stored samples: the old mean is weighted by the frames before this one.
  // After frames of 0.02 s and 0.04 s it is (0.04 + 0.02 * 1) / 2 = 0.03. The count is raised
  // first, so the divisor is at least 1.
  _averageFrameTime = (dt + _averageFrameTime * static_cast<float>(_frameCount - 1)) / static_cast<float>(_frameCount);
}

std::string MultiHoldTestUtility::HelpText() const {
  if (!_showInstructions) return {};
  // The utility reads no keys, so its help lists none.
  return engine::Format("=== MULTI-HOLD TEST UTILITY ===\nCurrent Config: {0} fingers, {1:F1}s duration\nSimulation Active: {2}",
                        _simulatedFingerCount, _simulationDuration, _simulationActive ? "YES" : "NO");
}

std::string MultiHoldTestUtility::MetricsText() const {
  if (!_enablePerformanceMonitoring || !_logPerformanceMetrics) return {};
  // Zero frame time, as before the first counted frame, gives 0 instead of a division by zero. A
  // frame of 0.02 s reads as 50.0 FPS and 20.00 ms.
  const float fps = _lastFrameTime > 0.0f ? 1.0f / _lastFrameTime : 0.0f;
  const float avg = _averageFrameTime > 0.0f ? 1.0f / _averageFrameTime : 0.0f;
  return engine::Format("=== PERFORMANCE METRICS ===\nFPS: {0:F1} (avg: {1:F1})\nFrame Time: {2:F2}ms\nFrame Count: {3}", fps, avg,
                        _lastFrameTime * 1000.0f, _frameCount);
}

void MultiHoldTestUtility::OnGui() {
  if (const std::string help = HelpText(); !help.empty())
    engine::Gui::Label(engine::Rect(10, 10, 400, 300), help, engine::Color::white(), 16.0f);
  // Placed from the right edge: 250 in, 240 wide, which leaves a margin of 10.
  if (const std::string metrics = MetricsText(); !metrics.empty())
    engine::Gui::Label(engine::Rect(static_cast<float>(engine::Screen::Width()) - 250.0f, 10, 240, 150), metrics,
                       engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), 14.0f);
}

}  // namespace CoreModules::InputManagerSystem::Examples::Utilities
